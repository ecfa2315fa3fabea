/*
 * Keeps the panel's mode, lock and hidden flag, and derives the window styles and the indicator
 * from them. A setter stores the new state first, redraws if the look depends on it, and emits
 * `degisti` last, so listeners read the settled state. Styles and indicator are recomputed from
 * the mode and lock on each redraw.
 */
#include "panel/mod_denetimi.h"

#include <QPushButton>

#include <exception>
#include <utility>

#include "panel/gorunum.h"
#include "panel/kok_pencere.h"

namespace tarvix {

using panel::PanelModu;

ModDenetimi::ModDenetimi(platform::PencereBicemi& bicem, bool kilitli, QObject* ust)
    : QObject(ust), bicem_(bicem), kilitli_(kilitli) {
    setObjectName(QStringLiteral("mod_denetimi"));
}

// Only stores the pointers; the current state shows at the next `tazele`.
void ModDenetimi::pencereye_bagla(QWidget* kok, platform::PencereKimligi kimlik, QPushButton* kilit_dugmesi,
                                  BoyutTutamaci* tutamac) {
    kok_ = kok;
    kimlik_ = kimlik;
    kilit_dugmesi_ = kilit_dugmesi;
    tutamac_ = tutamac;
}

bool ModDenetimi::moda_gir(PanelModu mod) {
    // Read before `mod_` is overwritten: normal to `not_secimi` gives true, then `not_secimi` to
    // `not_yazimi` gives false.
    const bool normalden = mod_ == PanelModu::normal;
    mod_ = mod;
    if (normalden)
        tazele();
    else
        gostergeyi_tazele();  // a new stage of the same mode: the styles stay
    emit degisti();
    return normalden;
}

PanelModu ModDenetimi::normale_don() {
    const PanelModu eski = std::exchange(mod_, PanelModu::normal);
    if (eski != PanelModu::normal) tazele();
    // Emitted even if the mode was already normal.
    emit degisti();
    return eski;
}

void ModDenetimi::kilit_degistir() { kilit_ayarla(!kilitli_); }

void ModDenetimi::kilit_ayarla(bool kilitli) {
    if (kilitli == kilitli_) return;
    kilitli_ = kilitli;
    tazele();
    emit degisti();
}

void ModDenetimi::elle_gizli_ayarla(bool gizli) {
    if (gizli == elle_gizli_) return;
    elle_gizli_ = gizli;
    // The hidden flag feeds neither styles nor indicator, so nothing is redrawn.
    emit degisti();
}

void ModDenetimi::bicemi_uygula() {
    if (!kimlik_) return;
    const panel::Bicim b = panel::bicim_hesapla(mod_acik(), kilitli_);
    bicem_.panel_bicemi(kimlik_, b.etkinlesmez, b.gecirgen);
}

void ModDenetimi::tazele() {
    // A std::exception from the styling must not keep the indicator from following the state.
    try {
        bicemi_uygula();
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "pencere bicemi:" << e.what();
    }
    gostergeyi_tazele();
}

void ModDenetimi::gostergeyi_tazele() {
    if (!kok_ || !kilit_dugmesi_ || !tutamac_) return;
    const panel::Kenarlik k = panel::kenarlik_durumu(mod_, kilitli_);
    panel::boya(kok_, k.kenar);
    kilit_dugmesi_->setText(k.metin);
    kilit_dugmesi_->setStyleSheet(
        panel::dugme_bicemi(PanelSabitleri::UST_ARKA_PLAN, k.renk, "#222b39", PanelSabitleri::METIN, 8));
    if (k.tutamac) {
        tutamac_->koseye_yerles();
        tutamac_->show();
        // Keeps the grip above sibling widgets that would cover it.
        tutamac_->raise();
    } else {
        tutamac_->hide();
    }
}

}  // namespace tarvix
