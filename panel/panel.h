#pragma once
// The overlay panel: a small frameless, always-on-top window over the game that lists the
// translated chat rows and shows the status line. It holds no capture, OCR, translation or
// game-input logic: requests leave through `PanelOlaylari`, results come back as calls on `Panel`.
//
// `Panel` composes parts that each do one job, talking through signals:
//   `SatirListesi` (satir_listesi.h)  the translation list, its tooltip, row menu and text size
//   `PanelYerlesimi` (yerlesim.h)     place, size, opacity, staying on top, following the game
//   `ModDenetimi` (mod_denetimi.h)    normal, writing and notes mode, lock, hidden by hand, and the
//                                     window styles and indicator that follow them
//   `OnPlanDevri` (on_plan_devri.h)   taking the foreground and handing it back
//   `YazmaCubugu` (yazma.h)           the compose bar
//   `NotCercevesi` (notlar.h)         the notes frame
//   `AyarPenceresi` (ayarlar_penceresi.h) the settings window, opened in place of the panel
//   `Tepsi` (tepsi.h)                 the tray icon and its menu
// The panel's own files: panel.cpp (the window, status line, the state it tells, settings
// changes, closing, the event loop), mod_gecisleri.cpp (entering and leaving writing and notes
// mode), ayar_baglantisi.cpp (the settings window's opening, requests and saves), uyandirma.cpp
// (a second Tarvix asking for the panel). The pure rules live in hesap.h.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

#include "core/ayarlar.h"
#include "core/json_dosya.h"
#include "core/parcalar.h"
#include "panel/ayarlar_penceresi.h"
#include "panel/hesap.h"
#include "panel/kok_pencere.h"
#include "panel/on_plan_devri.h"
#include "platform/on_plan.h"
#include "platform/pencere_bicemi.h"

class QEventLoop;
class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tarvix {

class ModDenetimi;
class NotCercevesi;
class PanelYerlesimi;
class SatirListesi;
class Tepsi;
class YazmaCubugu;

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
    void guncelleme_sonucu(const std::string& metin, DurumTuru tur) override;
    bool gorunurluk_degistir() override;
    bool elle_gizli_mi() const;
    void yazma_moduna_gec() override;
    void kilit_degistir() override;
    void not_moduna_gec() override;
    void calistir() override;
    // Saves the panel's place, tells the controller and ends the event loop; the window goes.
    void kapat() override;

    // Opens the settings window, or brings it forward; the top bar's gear button calls it.
    void ayarlar_ac();
    // Selects a channel of the compose bar's channel table; other identifiers are ignored.
    void kanal_sec(const std::string& kimlik);
    // The root window; null once the panel has closed.
    QWidget* kok() const;

private:
    // panel.cpp
    void _parcalari_bagla();
    void _agaci_kur();
    void _ust_cubugu_kur(QWidget* ust);
    // The status text centred when it fits its label, else from the left.
    void _durum_hizala();
    void _durumu_bildir();
    // A settings key changed (a hand edit, another part): the panel and its parts take it.
    void _ayar_degisti(const std::string& anahtar);

    // mod_gecisleri.cpp
    void _yazma_cubugunu_kur(QWidget* ust);
    void _not_cercevesini_kur(QWidget* ust);
    // Docks a mode's frame in the bottom section, which grows to hold it.
    void _alt_cerceveyi_tak(QWidget* cerceve);
    // The one way back to normal mode from writing or notes: the mode's frame closes and leaves
    // the bottom section, the list scrolls to its end, the window takes the normal mode's styles
    // and border, and the remembered window gets the foreground back. Nothing in normal mode.
    void _normale_don();
    // Enters `mod`; from normal mode the selection ends.
    void _moda_gir(panel::PanelModu mod);
    // Takes the foreground for a mode that was entered and activates the window.
    void _onu_al_ve_etkinles();
    // Notes mode's typing stage, for the picked row or for none.
    void _not_yazma_asamasina_gec(const std::optional<SatirUclusu>& secili, bool odak_al);
    // Notes mode's typing stage for this row, from any mode.
    void _satirdan_not_al(const SatirUclusu& veri);
    void _notu_kaydet(const std::string& metin, const std::optional<SatirUclusu>& secili);

    // ayar_baglantisi.cpp
    bool _ayar_penceresi_acik() const;
    // Closes the settings window and shows the panel again; nothing when it is not open.
    void _ayarlar_kapat();
    void _ayar_penceresini_bagla(AyarPenceresi* pencere);
    void _motor_istekleri_bagla(AyarPenceresi* pencere);
    // Global hotkeys off while the settings window captures a combination.
    void _kisayollari_duraklat(bool duraklat);

    // uyandirma.cpp: a second Tarvix in the folder writes the wake file; the panel comes forward.
    void _uyandirmayi_izle();
    void _uyandirildi();

    AyarSahibi& ayar;
    PanelOlaylari olaylar;
    platform::PencereBicemi& bicem_;
    OnPlanDevri on_plan_;

    // The parts, children of the panel.
    ModDenetimi* modlar_ = nullptr;
    PanelYerlesimi* yerlesim_ = nullptr;
    SatirListesi* liste_ = nullptr;

    QPointer<KokPencere> kok_;
    platform::PencereKimligi _hwnd = 0;
    bool _kapaniyor = false;
    QEventLoop* dongu_ = nullptr;

    // Widgets of the frame.
    QLabel* _durum_etiketi = nullptr;
    QLabel* _detay_etiketi = nullptr;
    QPushButton* _kilit_dugmesi = nullptr;
    QWidget* _alt_bolum = nullptr;  // holds the docked frame of writing or notes mode
    BoyutTutamaci* _boyut_tutamaci = nullptr;

    YazmaCubugu* _yazma = nullptr;  // the compose bar, in the window's tree (docked while writing)
    NotCercevesi* _not = nullptr;  // the notes frame, in the window's tree (docked while typing)
    std::optional<GuncellemeKaydi> _guncelleme;  // the latest release record, for the window
    // The settings window while it is open: a top-level window of its own, not a child of the
    // panel; and the window that was in front when it opened, to give the foreground back to.
    // It is no mode of the panel: it opens over any mode, hides the panel while it is open and
    // leaves the mode as it was.
    QPointer<AyarPenceresi> _ayar_penceresi;
    std::optional<platform::PencereKimligi> _ayar_onceki_pencere;
    bool _kisayollar_duraklatildi = false;
    PanelDurumu _bildirilen_durum;

    QFileSystemWatcher* _uyandirma_izleyici = nullptr;
    QDateTime _uyandirma_zamani;  // the wake file's time when last taken in
    std::unique_ptr<Tepsi> _tepsi;
};

}  // namespace tarvix
