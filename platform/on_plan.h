#pragma once
// Bringing a window to the front and handing the foreground back.

#include "platform/pencereler.h"

namespace tarvix::platform {

class OnPlan {
public:
    virtual ~OnPlan() = default;
    // False when the window functions cannot be used here at all.
    virtual bool kullanilabilir() { return true; }
    // One foreground try: restore if minimised, attach input, allow, bring to top, set
    // foreground, detach (X11: _NET_ACTIVE_WINDOW request, raise, input focus). A failing step
    // ends the try quietly; the answer says whether every step went through. Whether the window
    // is in front is for the caller to read (on_pencere), since it can take a moment.
    virtual bool one_getir(PencereKimligi pencere) = 0;
    // The foreground (active) window, 0 when there is none. Throws PlatformHatasi.
    virtual PencereKimligi on_pencere() = 0;
    // The window still exists.
    virtual bool pencere_mi(PencereKimligi pencere) = 0;
    // The panel takes the foreground (for typing); false when the system refused.
    virtual bool one_al(PencereKimligi pencere) = 0;
    // Hands the foreground back to `pencere` (the window that had it before); failures are quiet.
    virtual void one_ver(PencereKimligi pencere) = 0;
};

}  // namespace tarvix::platform
