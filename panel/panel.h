#pragma once
// The overlay panel: a small frameless, always-on-top window over the game that lists the
// translated chat rows and shows the status line. It holds no capture, OCR, translation or
// game-input logic: requests leave through `PanelOlaylari`, results come back as calls on `Panel`.
//
// The modes' frames and the settings window are widgets of their own that talk to the panel
// through signals: `YazmaCubugu` (yazma.h, the compose bar), `NotCercevesi` (notlar.h, the notes
// frame) and `AyarPenceresi` (ayarlar_penceresi.h). The panel holds one mode value and switches
// between them.
//
// Files: panel.cpp (window, status line, mode indicator, foreground, closing, event loop),
// liste.cpp (translation list), yerlesim.cpp (placement, lock, visibility, geometry save),
// modlar.cpp (writing and notes mode, the way back to normal), ayarlar.cpp (the settings
// window's opening, closing and saves). The pure rules live in hesap.h.

#include <QObject>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_dosya.h"
#include "core/parcalar.h"
#include "panel/ayarlar_penceresi.h"
#include "panel/hesap.h"
#include "platform/on_plan.h"
#include "platform/pencere_bicemi.h"

class QEventLoop;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class QMouseEvent;
class QMenu;
class QFileSystemWatcher;

namespace tarvix {

class KokPencere;
class BoyutTutamaci;
struct PanelSatiri;
class YazmaCubugu;
class NotCercevesi;
class Tepsi;

class Panel : public QObject, public PanelArayuzu, public PanelSabitleri {
public:
    // Builds and shows the panel at its saved place. A QApplication must exist. Throws when a
    // platform call fails during construction.
    Panel(AyarSahibi& ayar, PanelOlaylari olaylar, platform::PencereBicemi& bicem,
          platform::OnPlan& on_plan);
    ~Panel() override;

    // ---- Operations the controller calls (UI thread) ------------------------------------------
    void durum(const std::string& metin, DurumTuru tur) override;
    void durum(const std::string& metin) { durum(metin, BILGI); }
    void satir_ekle(const std::optional<std::string>& isim, const std::string& ceviri,
                    const std::string& mesaj, const std::optional<std::string>& kanal,
                    bool cevrilemedi = false, const std::string& motor = {}) override;
    void yeni_isaretlerini_temizle() override;
    void gecmiste_gez(int yon) override;
    void onizleme_goster(const CeviriSonucu& ceviri, std::int64_t nesil) override;
    void gonderilemedi(const std::string& turkce, const std::string& kanal, const std::string& hedef) override;
    void geri_ceviri_goster(const std::string& metin, std::int64_t nesil) override;
    void motor_denemesi_goster(const std::string& motor, const CeviriSonucu& sonuc) override;
    void guncelleme_bilgisi_ayarla(const GuncellemeKaydi& kayit) override;
    void guncelleme_ilerlemesi(int yuzde) override;
    bool gorunurluk_degistir() override;
    bool elle_gizli_mi() const { return _elle_gizli; }
    void yazma_moduna_gec() override;
    void kilit_degistir() override;
    void not_moduna_gec() override;
    void calistir() override;
    void kapat() override { _kapat(); }

    // Opens the settings window, or brings it forward; the top bar's gear button calls it.
    void ayarlar_ac();
    // Selects a channel of the compose bar's channel table; other identifiers are ignored.
    void kanal_sec(const std::string& kimlik);
    // The root window; null once the panel has closed.
    QWidget* kok() const;

    // ---- Steps of the panel, public for the tests and sample programs that drive it ----------
    // Closes the settings window and shows the panel again; nothing when it is not open.
    void _ayarlar_kapat();
    // The one way back to normal mode from writing or notes: the mode's frame closes and leaves
    // the bottom section, the list scrolls to its end, the window takes the normal mode's styles
    // and border, and the remembered window gets the foreground back. Nothing in normal mode.
    void _normale_don();
    // Row click handler: true when the click picked the row (and must go no further).
    bool _satira_tiklandi(PanelSatiri& satir);
    // Notes mode's typing stage, for the picked row or for none.
    void _not_yazma_asamasina_gec(const std::optional<SatirUclusu>& secili = std::nullopt, bool odak_al = true);
    void _kapat();
    // Hands the foreground back to `hwnd` and checks that it arrived (at most 12 x 25 ms).
    bool _one_geri_ver(platform::PencereKimligi hwnd);
    // Remembers the foreground window and takes the foreground (entering a mode).
    void _onu_al();
    // Gives the foreground back to the remembered window, if it still exists (leaving a mode).
    void _onu_geri_birak();
    void _gecmis_siniri_degistir(int sinir);
    // A settings key changed (a hand edit, another part): the panel takes the new value.
    void _ayar_degisti(const std::string& anahtar);
    void _saydamlik_degisti(const QString& deger);
    int _sarma_genisligi(std::optional<int> govde_genisligi = std::nullopt) const;

    // ---- Additions (eklentiler.cpp) ---------------------------------------------------------
    // The row menu's actions, for the row's right click.
    QMenu* _satir_menusu(const PanelSatiri& satir);
    // Notes mode's typing stage for this row, from any mode.
    void _satirdan_not_al(const SatirUclusu& veri);
    // Row text size in points (clamped); rows and their heights follow.
    void _yazi_boyutunu_uygula(int punto);
    int _yazi_boyutu_() const { return _yazi_boyutu; }
    // The tray's menu; null when the panel has none.
    QMenu* _tepsi_menusu() const;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    friend struct PanelDeneme;  // tests look inside
    friend struct YazmaDeneme;
    friend struct NotlarDeneme;
    friend struct AyarlarDeneme;

    // panel.cpp
    bool _mod_acik() const { return _mod != panel::PanelModu::normal; }
    void _agaci_kur();
    void _ust_cubugu_kur(QWidget* ust);
    void _kenarlik_guncelle();
    // The status text centred when it fits its label, else from the left.
    void _durum_hizala();

    // liste.cpp
    void _secimi_temizle();
    void _sona_kaydir();
    void _ipucunu_gizle();
    void _listeyi_kur(QVBoxLayout* ana);
    void _satir_sil(std::size_t i);
    void _gecmisi_kirp();
    void _secimi_ciz();
    void _secime_kaydir();
    void _satir_boya(PanelSatiri& satir, const char* renk);
    const char* _temel_renk(const PanelSatiri& satir) const;
    void _ipucu_planla(const QString& metin);
    void _ipucunu_goster();
    // The shown tooltip above the panel again.
    void _ipucunu_uste_al();
    void _govde_boyutlandi();
    void _kaydir_kesir(double kesir);
    void _tekerlek(int delta);
    PanelSatiri* _satir_bul(QObject* arac);

    // modlar.cpp
    void _yazma_cubugunu_kur(QWidget* ust);
    void _not_cercevesini_kur(QWidget* ust);
    void _notu_kaydet(const std::string& metin, const std::optional<SatirUclusu>& secili);
    // Docks a mode's frame in the bottom section, which grows to hold it.
    void _alt_cerceveyi_tak(QWidget* cerceve);
    // Sets the mode; from normal mode the selection ends and the window takes the mode's
    // styles (activatable, never click-through), else only the indicator follows.
    void _moda_gir(panel::PanelModu mod);
    // Takes the foreground for a mode that was entered and activates the window.
    void _onu_al_ve_etkinles();

    // yerlesim.cpp
    void _kaydet_zamanla();
    void _stil_uygula();
    // Styles and mode indicator after a change of mode or lock; a refused style call is logged.
    void _gorunumu_tazele();
    void _en_uste_getir();
    void _gorunurlugu_yokla();
    bool _gizle();
    // Shows the panel without activating it, fitted into its screen first.
    bool _goster();
    // The work area of the game's screen while the game is shown, else of the screen under the
    // panel's centre (or the nearest one); with `oyunun_ustunde`, only its part over the game
    // when that leaves room for the smallest panel.
    QRect _calisma_alani(bool oyunun_ustunde = true) const;
    // Moves the panel into that work area when any part of it is outside.
    void _ekrana_sigdir();
    void _yapilandirildi();
    void _suruklemeyi_baslat(QMouseEvent* olay);
    void _surukle(QMouseEvent* olay);
    void _suruklemeyi_bitir();
    void _boyutlamayi_baslat(QMouseEvent* olay);
    void _boyutla(QMouseEvent* olay);
    void _boyutlamayi_bitir();

    // ayarlar.cpp
    bool _ayar_penceresi_acik() const;
    // Saves and applies what the window changes, and answers its requests.
    void _ayar_penceresini_bagla(AyarPenceresi* pencere);
    // Single-key saves: the file first, then the map; the map changes even when the file fails.
    // Writes a setting; false (nothing changed, the failure shown) when the file cannot be written.
    bool _genel_ayari_kaydet(const std::string& anahtar, const Json& deger);
    bool _panel_alt_ayarini_kaydet(const std::string& anahtar, const Json& deger);
    // Global hotkeys off while the settings window captures a combination.
    void _kisayollari_duraklat(bool duraklat);
    void _panel_ayarini_kaydet();

    AyarSahibi& ayar;
    PanelOlaylari olaylar;
    platform::PencereBicemi& bicem_;
    platform::OnPlan& on_plan_;

    QPointer<KokPencere> kok_;
    platform::PencereKimligi _hwnd = 0;
    bool _hazir = false;
    bool _kapaniyor = false;
    bool _detay_acik = false;
    std::optional<platform::PencereKimligi> _onceki_on_pencere;
    QEventLoop* dongu_ = nullptr;

    // Widgets of the frame.
    QLabel* _durum_etiketi = nullptr;
    QLabel* _detay_etiketi = nullptr;
    QPushButton* _kilit_dugmesi = nullptr;
    QPushButton* _ayar_dugmesi = nullptr;
    QPushButton* _kapat_dugmesi = nullptr;
    QWidget* _alt_bolum = nullptr;  // holds the docked frame of writing or notes mode
    BoyutTutamaci* _boyut_tutamaci = nullptr;
    int _detay_sarma = 0;

    // Modes. The settings window is no mode of the panel: it opens over any mode, hides the panel
    // while it is open and leaves the mode as it was.
    panel::PanelModu _mod = panel::PanelModu::normal;
    std::string _varsayilan_kanal = "all";  // the compose bar's first channel
    YazmaCubugu* _yazma = nullptr;  // the compose bar, in the window's tree (docked while writing)
    NotCercevesi* _not = nullptr;  // the notes frame, in the window's tree (docked while typing)
    std::optional<GuncellemeKaydi> _guncelleme;  // the latest release record, for the window
    // The settings window while it is open: a top-level window of its own, not a child of the
    // panel; and the window that was in front when it opened, to give the foreground back to.
    QPointer<AyarPenceresi> _ayar_penceresi;
    std::optional<platform::PencereKimligi> _ayar_onceki_pencere;

    // Translation list.
    QScrollArea* _govde = nullptr;
    // The list's viewport, whose events the panel watches; compared by address only, since it may
    // be in the middle of its destruction when its last events arrive.
    QPointer<QWidget> _govde_gorunumu;
    QWidget* _satir_cercevesi = nullptr;
    QVBoxLayout* _satir_duzeni = nullptr;
    std::vector<std::unique_ptr<PanelSatiri>> _satirlar;
    std::vector<SatirUclusu> _son_satirlar;
    int _gecmis_siniri = 12;
    std::optional<int> _secim_indeksi;
    QTimer _ipucu_gorevi;
    QPointer<QWidget> _ipucu;
    QString _ipucu_metni;
    QPoint _ipucu_yeri;

    // Placement and lock.
    bool _kilitli = true;
    double _saydamlik = 0.85;
    bool _oyuna_yapisik = true;
    bool _gizlendi = false;
    bool _elle_gizli = false;
    bool _kisayollar_duraklatildi = false;
    int _gosterme_sayaci = 0;
    QTimer _ustte_tutma_gorevi;
    QTimer _gorunurluk_gorevi;
    QTimer _kayit_gorevi;
    // Running: an error came while the game was not in front (or a second Tarvix asked for the
    // panel), and the panel stays shown meanwhile.
    QTimer _hata_gosterme_gorevi;
    struct Surukleme {
        QPoint imlec, pencere;
    };
    struct Boyutlama {
        QPoint imlec;
        QSize boyut;
    };
    std::optional<Surukleme> _surukleme;
    std::optional<Boyutlama> _boyutlama;

    // eklentiler.cpp
    void _eklentileri_kur();
    // Every change of the hidden flag goes through here, so that the controller hears of it.
    void _gizlendi_ayarla(bool gizli);
    void _durumu_bildir();
    PanelDurumu _bildirilen_durum;
    void _satir_menusunu_ac(const PanelSatiri& satir, const QPoint& yer);
    QString _satir_ipucu(const PanelSatiri& satir) const;
    void _satir_yazilarini_ayarla(PanelSatiri& satir);
    void _bos_ipucunu_tazele();
    void _ek_ayar_baglantilari(AyarPenceresi* pencere);
    // A second Tarvix in the folder writes the wake file: the panel comes forward.
    void _uyandirmayi_izle();
    void _uyandirildi();
    QFileSystemWatcher* _uyandirma_izleyici = nullptr;
    QDateTime _uyandirma_zamani;  // the wake file's time when last taken in
    int _yazi_boyutu = 10;
    QLabel* _bos_ipucu = nullptr;  // the empty list's hint: the read and write hotkeys
    std::unique_ptr<Tepsi> _tepsi;
};

}  // namespace tarvix
