#pragma once
// The panel's placement: its place and size (dragged on the top bar and resized at the grip while
// free, saved 450 ms after the last change), its opacity, staying on top, following the game
// (hidden while the game is not shown, over the game's window while it is), and screen fitting:
// on every show the panel is moved into the work area of its screen.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <functional>
#include <optional>

#include "core/ayarlar.h"
#include "core/parcalar.h"
#include "platform/on_plan.h"
#include "platform/pencere_bicemi.h"

class QMouseEvent;

namespace tarvix {

class BoyutTutamaci;
class KokPencere;
class ModDenetimi;

class PanelYerlesimi : public QObject {
    Q_OBJECT

public:
    // What the placement asks of the rest of the program.
    struct Sorular {
        std::function<OyunDurumu()> oyun_durumu;
        std::function<std::optional<platform::Dikdortgen>()> oyun_alani;  // the game's window, when shown
        std::function<bool()> ayar_penceresi_acik;  // the panel keeps out of its way meanwhile
    };
    PanelYerlesimi(AyarSahibi& ayar, platform::PencereBicemi& bicem, platform::OnPlan& on_plan,
                   const ModDenetimi& modlar, Sorular sorular, QObject* ust);
    ~PanelYerlesimi() override;

    // The window it places, from the saved place fitted into its screen; the drag and resize
    // handlers go onto the window and the grip.
    void pencereye_bagla(KokPencere* kok, platform::PencereKimligi kimlik, BoyutTutamaci* tutamac);
    // The panel is shown: staying on top and the visibility poll begin, and changes are saved.
    void baslat();
    // Closing: every timer stops and nothing more is done.
    void durdur();

    bool gizlendi() const { return gizlendi_; }
    double saydamlik() const { return saydamlik_; }
    bool oyuna_yapisik() const { return oyuna_yapisik_; }
    // A save of place, lock and opacity is pending.
    bool kayit_bekliyor() const { return kayit_gorevi_.isActive(); }

    // Platform calls: false (logged) when the system refused. Showing fits the panel first.
    bool gizle();
    bool goster();
    void gizlendi_ayarla(bool gizli);
    // The poll of the 300 ms timer: hides at once, shows again on the second wish in a row.
    void gorunurlugu_yokla();
    // The 500 ms step of staying on top; a refused call stops it for the rest of the run.
    void en_uste_getir();
    // An error (or a second Tarvix) keeps a panel that the game's state hides shown a while.
    void bir_sure_goster();
    // The work area the panel is fitted into: of the game's screen while the game is shown (only
    // its part over the game with `oyunun_ustunde`, where that leaves room for the smallest
    // panel), else of the screen under the panel's centre or the nearest one.
    QRect calisma_alani(bool oyunun_ustunde = true) const;
    void ekrana_sigdir();

    // Opacity from the settings window: clamped, applied and saved.
    void saydamlik_ayarla(double deger);
    // A change of the settings from elsewhere: applied, not saved again.
    void ayarlardan_al(const PanelAyari& ayar);
    void oyuna_yapisik_ayarla(bool acik) { oyuna_yapisik_ = acik; }
    void kaydet_zamanla();
    // Place, size, opacity and lock written now; a failure is logged only.
    void kaydet();

signals:
    void gizlendi_degisti(bool gizli);
    void saydamlik_degisti(double deger);
    // Before the panel hides, and after each step to the top: the tooltip follows.
    void gizlenecek();
    void uste_alindi();
    // The window moved or changed size.
    void yapilandirildi();

private:
    void _yapilandirildi();
    void _suruklemeyi_baslat(QMouseEvent* olay);
    void _surukle(QMouseEvent* olay);
    void _suruklemeyi_bitir();
    void _boyutlamayi_baslat(QMouseEvent* olay);
    void _boyutla(QMouseEvent* olay);
    void _boyutlamayi_bitir();
    bool _surukleme_serbest() const;

    AyarSahibi& ayar_;
    platform::PencereBicemi& bicem_;
    platform::OnPlan& on_plan_;
    const ModDenetimi& modlar_;
    Sorular sorular_;
    KokPencere* kok_ = nullptr;
    platform::PencereKimligi kimlik_ = 0;
    BoyutTutamaci* tutamac_ = nullptr;

    bool calisiyor_ = false;
    bool durdu_ = false;
    bool gizlendi_ = false;
    int gosterme_sayaci_ = 0;
    double saydamlik_;
    bool oyuna_yapisik_;
    QTimer ustte_tutma_gorevi_;
    QTimer gorunurluk_gorevi_;
    QTimer kayit_gorevi_;
    QTimer hata_gosterme_gorevi_;
    struct Surukleme {
        QPoint imlec, pencere;
    };
    struct Boyutlama {
        QPoint imlec;
        QSize boyut;
    };
    std::optional<Surukleme> surukleme_;
    std::optional<Boyutlama> boyutlama_;
};

}  // namespace tarvix
