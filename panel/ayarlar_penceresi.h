#pragma once
// The settings window: a small frameless window that the panel's gear button opens in place of
// the panel. It changes the opacity, the history length, stick-to-game, send verification, the
// plain-letters switch, automatic reading, back-translation, the row text size, the hidden
// channels and the seven global hotkeys (set by pressing the new combination), shows the version
// with the update check and installation, starts notes mode and opens the chat region selector.
//
// The window holds its controls and the capture state and keeps no copy of the settings: it shows
// the owner's snapshot and writes each change through the owner's typed members. A write that
// fails puts the controls back to the stored values and says so. What the panel applies to itself
// (opacity, history length, text size, stick-to-game) leaves as a signal once it is written; the
// opacity the panel saves with its place. The rules live in ayar_kurallari.h.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QPoint>
#include <QWidget>

#include "core/ayarlar.h"
#include "core/json_dosya.h"
#include "core/parcalar.h"
#include "panel/ayar_kurallari.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace tarvix {

class MotorBolumu;

class AyarPenceresi : public QWidget {
    Q_OBJECT

public:
    // What the window shows when it opens besides the settings: the panel's own values as it
    // applies them, the release record, and who answers its requests.
    struct Baslangic {
        double saydamlik = 1.0;
        int gecmis_siniri = 12;
        bool oyuna_yapisik = true;
        std::optional<GuncellemeKaydi> guncelleme;
        // Whether anyone takes the update button's requests; without, the button does nothing.
        bool kurulabilir = false;
        bool denetlenebilir = false;
        // The engine section: engines with a stored key, how keys are kept (empty: no store).
        std::map<std::string, bool> anahtar_kayitli;
        std::string anahtar_saklama;
    };
    AyarPenceresi(AyarSahibi& ayar, Baslangic baslangic);
    ~AyarPenceresi() override;

    // A release record arrived (or changed): the update button follows it.
    void guncelleme_bilgisi_ayarla(const std::optional<GuncellemeKaydi>& kayit);
    // The download the update button started, in percent, on the window's info line.
    void guncelleme_ilerlemesi_goster(int yuzde);
    // The check's or install's answer on the window's info line; after a failed install the
    // button can be pressed again.
    void guncelleme_sonucu_goster(const QString& metin, DurumTuru tur);
    // What the panel itself applies of its settings, as the window's controls show it.
    struct Gosterilen {
        double saydamlik = 1.0;
        int gecmis_siniri = 12;
        bool oyuna_yapisik = true;
    };
    // `anahtar` changed (a hand edit of ayar.json, another part): the controls show the new
    // values without writing anything back; a hotkey being captured keeps its capture.
    void ayar_goster(const std::string& anahtar, const Gosterilen& gosterilen);
    // The engine section's answers: a try of `motor`, the storing of its key.
    void motor_denemesi_bitti(const std::string& motor, const CeviriSonucu& sonuc);
    void motor_anahtari_kaydedildi(const std::string& motor, const std::optional<std::string>& hata);

signals:
    // A change could not be written to the settings file (the window has said so).
    void yazilamadi();
    // The opacity slider moved; the panel applies and saves it.
    void saydamlik_degisti(double deger);
    // Written: the panel applies them.
    void gecmis_siniri_degisti(int sinir);
    void oyuna_yapisiklik_degisti(bool acik);
    // A captured hotkey was saved; the hotkey listener must take the new set.
    void kisayollar_degisti();
    // A hotkey capture began (true) or ended (false). While it runs the global hotkeys must be
    // off, or the combination pressed would run its action instead of reaching the window.
    void kisayol_yakalaniyor(bool yakalaniyor);
    void guncelleme_kurulmak_istendi();
    void guncelleme_denetlenmek_istendi();
    void not_al_istendi();
    // Row text size in points, written.
    void yazi_boyutu_degisti(int punto);
    // The chat region selector is wanted.
    void bolge_secimi_istendi();
    // The engine section: a key typed for `motor`, a try of `motor`.
    void motor_anahtari_girildi(const std::string& motor, const std::string& anahtar);
    void motor_denenmek_istendi(const std::string& motor);
    // The close button, the title bar's ×, Escape outside a capture, or the system's close.
    void kapatma_istendi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void closeEvent(QCloseEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    // ayarlar_penceresi_kur.cpp
    void _kur(const Baslangic& b);
    void _baslik_seridini_kur(QVBoxLayout* duzen, QWidget* ic);
    void _ayar_izgarasini_kur(QVBoxLayout* duzen, QWidget* ic, const Baslangic& b);
    void _saydamlik_kaydiricisini_kur(QWidget* ic, double saydamlik);
    void _gecmis_kutusunu_kur(QWidget* ic, int gecmis_siniri);
    void _kisayol_listesini_kur(QVBoxLayout* duzen, QWidget* ic);
    void _alt_bolumu_kur(QVBoxLayout* duzen, QWidget* ic);
    // Writes one member through the owner; false when the file could not be written (the
    // controls are back at the stored values and the window says so).
    template <class Uye, class D>
    bool _yaz(Uye uye, D&& deger) {
        try {
            ayar_.degistir(uye, std::forward<D>(deger));
            return true;
        } catch (const std::exception&) {
            _yazilamadi();
            return false;
        }
    }
    bool _kisayol_yaz(const std::string& anahtar, const std::string& metin);
    void _yazilamadi();
    // The check boxes, hidden channels and hotkey buttons (but the one being captured) show the
    // stored values.
    void _secimleri_goster();
    void _kisayolu_goster(const std::string& anahtar);
    void _bilgi_yaz(const QString& metin, DurumTuru tur);
    void _guncelleme_dugmesini_tazele();
    void _guncelleme_dugmesine_basildi();
    void _gecmis_sinirini_uygula();
    QPushButton* _kisayol_dugmesi(const std::string& anahtar) const;
    void _yakalamayi_baslat(const std::string& anahtar);
    // Ends a capture, the button showing its stored hotkey again; `bitti` false: another capture
    // begins at once, so the hotkeys stay off.
    void _yakalamayi_iptal_et(bool bitti = true);
    bool _tus_basildi(QKeyEvent* olay);
    // A check box that shows and writes `uye` (ayarlar_penceresi_kur.cpp).
    QCheckBox* _ayar_kutusu(const QString& metin, QWidget* ic, const char* ad, bool Ayarlar::*uye);
    // Automatic reading, back-translation, text size, hidden channels and the region button.
    void _ek_ayarlari_kur(QVBoxLayout* duzen, QWidget* ic);
    void _gizli_kanallari_kaydet();
    void _motor_bolumunu_kur(QVBoxLayout* duzen, QWidget* ic, const Baslangic& b);

    AyarSahibi& ayar_;
    std::optional<GuncellemeKaydi> _guncelleme;
    bool _kurulabilir = false;
    bool _denetlenebilir = false;
    std::optional<std::string> _yakalanan_anahtar;
    struct Surukleme {
        QPoint imlec, pencere;
    };
    std::optional<Surukleme> _surukleme;

    std::vector<std::pair<std::string, QPushButton*>> _kisayol_dugmeleri;
    QPushButton* _guncelleme_dugmesi = nullptr;
    QLabel* _bilgi = nullptr;
    QSlider* _saydamlik_kaydirici = nullptr;
    QSpinBox* _gecmis_degiskeni = nullptr;
    QCheckBox* _yapisik_degiskeni = nullptr;
    QPushButton* _not_al_dugmesi = nullptr;
    QSpinBox* _yazi_degiskeni = nullptr;
    std::vector<std::pair<std::string, QCheckBox*>> _kanal_kutulari;  // the channel word, its box
    std::vector<std::pair<QCheckBox*, bool Ayarlar::*>> _kutular;    // each check box, its member
    QPushButton* _bolge_dugmesi = nullptr;
    MotorBolumu* _motor_bolumu = nullptr;
};

}  // namespace tarvix
