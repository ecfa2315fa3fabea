#pragma once
// The settings window's "Çeviri motorları" section: the engine order, each engine's key (masked;
// stored in the key store, never in ayar.json), address, model, region or e-mail, the channels
// kept on this machine, and a "Dene" button per engine that shows the engine's answer to a
// sample sentence or its exact error. Like the window it writes nothing itself: changes leave as
// signals.

#include <map>
#include <string>

#include <QWidget>

#include "core/json_dosya.h"
#include "core/turler.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvix {

class MotorBolumu : public QWidget {
    Q_OBJECT

public:
    struct Baslangic {
        Json ayarlar;
        std::map<std::string, bool> anahtar_kayitli;  // per engine name
        std::string saklama;                          // how the keys are kept; empty: no store
    };
    MotorBolumu(Baslangic b, QWidget* ust);

    // The answer of a try of `motor`.
    void deneme_sonucu(const std::string& motor, const CeviriSonucu& sonuc);
    // The key of `motor` was stored or removed (`hata` empty), or not.
    void anahtar_sonucu(const std::string& motor, const std::optional<std::string>& hata);

signals:
    void ayar_degisti(const std::string& anahtar, const Json& deger);
    // A key typed for `motor`; empty: the key is to be forgotten.
    void anahtar_girildi(const std::string& motor, const std::string& anahtar);
    void deneme_istendi(const std::string& motor);

private:
    friend struct AyarlarDeneme;  // tests look inside

    struct Motor {
        QLineEdit* anahtar = nullptr;
        QPushButton* dene = nullptr;
        QLabel* sonuc = nullptr;
    };
    QLineEdit* girdi(const std::string& anahtar, const QString& ipucu, const std::string& nesne);
    void motor_satiri(const char* ad, const char* gorunen, const std::map<std::string, bool>& kayitli, bool anahtarli,
                      std::initializer_list<std::pair<const char*, const char*>> alanlar);
    void sonuc_yaz(const std::string& motor, const QString& metin, bool hata);

    Json ayarlar_;
    QLineEdit* sira_ = nullptr;
    QLabel* sira_bilgisi_ = nullptr;
    std::map<std::string, Motor> motorlar_;
    bool saklanabilir_ = false;
};

}  // namespace tarvix
