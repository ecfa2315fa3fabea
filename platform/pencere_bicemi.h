#pragma once
// Overlay window behaviour set on a native window handle, without recreating the window.

#include "platform/pencereler.h"

namespace tarvix::platform {

class PencereBicemi {
public:
    virtual ~PencereBicemi() = default;
    // Tool window without taskbar entry that never takes activation.
    virtual void arac_penceresi_yap(PencereKimligi pencere) = 0;
    // Mouse clicks pass through the window (locked panel) or reach it.
    virtual void tiklama_gecirgen(PencereKimligi pencere, bool gecirgen) = 0;
    virtual void en_ustte_tut(PencereKimligi pencere, bool ustte) = 0;
    virtual void etkinlestirmeden_goster(PencereKimligi pencere) = 0;
    virtual void gizle(PencereKimligi pencere) = 0;
    // A taskbar button for a frameless window (the launcher).
    virtual void gorev_cubugu_dugmesi(PencereKimligi pencere, bool goster) = 0;
};

}  // namespace tarvix::platform
