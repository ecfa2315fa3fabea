#pragma once
// The settings window's "Çeviri motorları" section: the engine order, each engine's key (masked;
// stored in the key store, never in ayar.json), address, model, region or e-mail, the channels
// kept on this machine, and a "Dene" button per engine that shows the engine's answer to a
// sample sentence or its exact error. Like the window it keeps no copy of the settings: it shows
// the owner's snapshot and writes each field through the owner's typed members.

#include <map>
#include <string>

#include <QWidget>

#include "core/ayarlar.h"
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
        std::map<std::string, bool> anahtar_kayitli;  // per engine name
        std::string saklama;                          // how the keys are kept; empty: no store
    };
    MotorBolumu(AyarSahibi& ayar, Baslangic b, QWidget* ust);

    // The answer of a try of `motor`.
    void deneme_sonucu(const std::string& motor, const CeviriSonucu& sonuc);
    // The key of `motor` was stored or removed (`hata` empty), or not.
    void anahtar_sonucu(const std::string& motor, const std::optional<std::string>& hata);

signals:
    // A field could not be written to the settings file; it shows the stored value again.
    void yazilamadi();
    // A key typed for `motor`; empty: the key is to be forgotten.
    void anahtar_girildi(const std::string& motor, const std::string& anahtar);
    void deneme_istendi(const std::string& motor);

private:
    struct Motor {
        QLineEdit* anahtar = nullptr;
        QPushButton* dene = nullptr;
        QLabel* sonuc = nullptr;
    };
    // A text field of the engine section: the member it shows and writes, its object name and hint.
    struct Alan {
        std::string Ayarlar::*uye;
        const char* ad;
        const char* ipucu;
    };
    QLineEdit* girdi(const QString& metin, const QString& ipucu, const char* nesne);
    void motor_satiri(const char* ad, const char* gorunen, const std::map<std::string, bool>& kayitli, bool anahtarli,
                      std::initializer_list<Alan> alanlar);
    // Writes `uye`; false (the failure told) when the file could not be written.
    template <class T>
    bool yaz(T Ayarlar::*uye, T deger) {
        try {
            ayar_.degistir(uye, std::move(deger));
            return true;
        } catch (const std::exception&) {
            emit yazilamadi();
            return false;
        }
    }
    void sonuc_yaz(const std::string& motor, const QString& metin, bool hata);

    AyarSahibi& ayar_;
    QLineEdit* sira_ = nullptr;
    QLabel* sira_bilgisi_ = nullptr;
    std::map<std::string, Motor> motorlar_;
    bool saklanabilir_ = false;
};

}  // namespace tarvix
