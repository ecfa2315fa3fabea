#pragma once
// Overlay window behaviour set on a native window handle, without recreating the window.

#include "platform/pencereler.h"

namespace tarvix::platform {

// Every call may be made before the window is first shown (X11: set the properties on the
// unmapped window) and throws PlatformHatasi when the system refuses it.
class PencereBicemi {
public:
    virtual ~PencereBicemi() = default;
    // The overlay panel's styles in one step: always a tool window without taskbar entry;
    // `etkinlesmez`: it is never activated and never takes the keyboard focus when clicked;
    // `gecirgen`: every mouse event falls through to the window below.
    // Win32: one GetWindowLongPtrW/SetWindowLongPtrW of GWL_EXSTYLE that changes only
    // WS_EX_TOOLWINDOW (set), WS_EX_NOACTIVATE and WS_EX_TRANSPARENT.
    // X11: skip-taskbar state, WM_HINTS input = !etkinlesmez, an empty XFixes input region while
    // `gecirgen` (the default region otherwise).
    // Backends should override it in one step; this fallback covers the normal modes only and
    // refuses to make a window activatable (writing and notes modes).
    virtual void panel_bicemi(PencereKimligi pencere, bool etkinlesmez, bool gecirgen) {
        if (!etkinlesmez) throw PlatformHatasi("panel_bicemi: etkinlestirilebilir pencere desteklenmiyor");
        arac_penceresi_yap(pencere);
        tiklama_gecirgen(pencere, gecirgen);
    }
    // Tool window without taskbar entry that never takes activation.
    virtual void arac_penceresi_yap(PencereKimligi pencere) = 0;
    // Mouse clicks pass through the window (locked panel) or reach it.
    virtual void tiklama_gecirgen(PencereKimligi pencere, bool gecirgen) = 0;
    // Win32: SetWindowPos(HWND_TOPMOST or HWND_NOTOPMOST, SWP_NOMOVE | SWP_NOSIZE |
    // SWP_NOACTIVATE). X11: _NET_WM_STATE_ABOVE and a raise without focus.
    virtual void en_ustte_tut(PencereKimligi pencere, bool ustte) = 0;
    // Win32: ShowWindow(SW_SHOWNOACTIVATE), then SetWindowPos(HWND_TOPMOST, SWP_NOMOVE |
    // SWP_NOSIZE | SWP_NOACTIVATE). X11: map and raise without giving the focus.
    virtual void etkinlestirmeden_goster(PencereKimligi pencere) = 0;
    // Win32: ShowWindow(SW_HIDE). X11: unmap.
    virtual void gizle(PencereKimligi pencere) = 0;
    // A taskbar button for a frameless window (the launcher).
    virtual void gorev_cubugu_dugmesi(PencereKimligi pencere, bool goster) = 0;
};

}  // namespace tarvix::platform
