#pragma once
// The panel's mode control: normal, writing or notes mode (two stages), the lock, and hidden by
// hand. It gives the window the styles of its state (activatable only in a mode, clicks passing
// through only when locked in normal mode) and draws the mode indicator (border colour, the lock
// button's word, the resize grip in free mode). Every change is told by `degisti`.

#include <QObject>

#include "panel/hesap.h"
#include "platform/pencere_bicemi.h"

class QPushButton;
class QWidget;

namespace tarvix {

class BoyutTutamaci;

class ModDenetimi : public QObject {
    Q_OBJECT

public:
    ModDenetimi(platform::PencereBicemi& bicem, bool kilitli, QObject* ust);

    // The window it styles and the indicator's widgets; until then only the state changes.
    void pencereye_bagla(QWidget* kok, platform::PencereKimligi kimlik, QPushButton* kilit_dugmesi,
                         BoyutTutamaci* tutamac);

    panel::PanelModu mod() const { return mod_; }
    bool mod_acik() const { return mod_ != panel::PanelModu::normal; }
    bool kilitli() const { return kilitli_; }
    bool elle_gizli() const { return elle_gizli_; }

    // Enters `mod`; from normal mode the window takes the mode's styles, else (a new stage of
    // the same mode) only the indicator follows. True when it came from normal mode.
    bool moda_gir(panel::PanelModu mod);
    // Back to normal mode, with its styles; the mode that ended (normal when none was open).
    panel::PanelModu normale_don();
    void kilit_degistir();
    void kilit_ayarla(bool kilitli);
    void elle_gizli_ayarla(bool gizli);

    // The window's styles for the state; throws what the platform throws.
    void bicemi_uygula();
    // Styles (a refused call is logged) and indicator.
    void tazele();
    // The indicator alone.
    void gostergeyi_tazele();

signals:
    void degisti();

private:
    platform::PencereBicemi& bicem_;
    QWidget* kok_ = nullptr;
    platform::PencereKimligi kimlik_ = 0;
    QPushButton* kilit_dugmesi_ = nullptr;
    BoyutTutamaci* tutamac_ = nullptr;
    panel::PanelModu mod_ = panel::PanelModu::normal;
    bool kilitli_;
    bool elle_gizli_ = false;
};

}  // namespace tarvix
