// Foreground through the EWMH window manager, on a display connection of our own.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>

#include "platform/x11/hata_tuzagi.h"
#include "platform/x11/yaz_x11.h"

namespace tarvix::platform::x11 {

namespace {

// _NET_ACTIVE_WINDOW source indication of a pager: managers honour it without focus-stealing
// checks, as Windows honours AllowSetForegroundWindow.
constexpr long KAYNAK_SAYFALAYICI = 2;

// Reads WM_STATE, whose first item is the state; the second, the icon window, is not used. A
// window without the property, or with one of another type, yields no items and counts as not
// minimised. Runs inside one_getir's error trap, so a window that is gone gives false here too.
bool simge_mi(Display* d, Window w) {
    const Atom wm_state = XInternAtom(d, "WM_STATE", False);
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    bool simge = false;
    if (XGetWindowProperty(d, w, wm_state, 0, 2, False, wm_state, &tur, &bicim, &adet, &kalan, &veri) == Success &&
        veri) {
        if (bicim == 32 && adet >= 1) simge = reinterpret_cast<long*>(veri)[0] == IconicState;
        XFree(veri);
    }
    return simge;
}

}  // namespace

// All methods share this one connection, so kilit serialises them. d is opened once, at
// construction, and stays null when that fails; the methods test it before use.
struct X11OnPlan::Ic {
    std::mutex kilit;
    Display* d = XOpenDisplay(nullptr);
};

X11OnPlan::X11OnPlan() : ic_(std::make_unique<Ic>()) {}

X11OnPlan::~X11OnPlan() {
    if (ic_->d) XCloseDisplay(ic_->d);
}

bool X11OnPlan::kullanilabilir() { return ic_->d != nullptr; }

// Works in two steps, each under its own error trap: restore, activate and raise, then the input
// focus. False does not mean that nothing happened, as the window may be raised already when the
// focus step gives up.
bool X11OnPlan::one_getir(PencereKimligi pencere) {
    std::lock_guard k(ic_->kilit);
    Display* d = ic_->d;
    if (!d) return false;
    const Window w = static_cast<Window>(pencere);
    const Window kok = DefaultRootWindow(d);
    XHataTuzagi tuzak(d);
    if (simge_mi(d, w)) XMapWindow(d, w);  // the restore; the request below de-iconifies as well

    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = KAYNAK_SAYFALAYICI;
    e.xclient.data.l[1] = CurrentTime;
    e.xclient.data.l[2] = 0;
    // EWMH requests go to the root window with both substructure masks, because that is where the
    // window manager listens.
    XSendEvent(d, kok, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XRaiseWindow(d, w);
    if (tuzak.bitir() != 0) return false;

    // The focus can be set only on a viewable window; right after a restore it may not be yet.
    XWindowAttributes o{};
    XHataTuzagi odak_tuzagi(d);
    if (!XGetWindowAttributes(d, w, &o) || o.map_state != IsViewable) return false;
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    return odak_tuzagi.bitir() == 0;
}

// Returns 0 when the property is missing, has another type or names no window. A missing display
// or an X error throws instead, whereas one_getir reports both as false.
PencereKimligi X11OnPlan::on_pencere() {
    std::lock_guard k(ic_->kilit);
    Display* d = ic_->d;
    if (!d) throw PlatformHatasi("X ekrani yok");
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    PencereKimligi on = 0;
    XHataTuzagi tuzak(d);
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &tur, &bicim, &adet, &kalan, &veri) == Success &&
        veri) {
        if (tur == XA_WINDOW && bicim == 32 && adet == 1) on = static_cast<PencereKimligi>(reinterpret_cast<Window*>(veri)[0]);
        XFree(veri);
    }
    if (const int h = tuzak.bitir()) throw PlatformHatasi("_NET_ACTIVE_WINDOW okunamadi (hata " + std::to_string(h) + ")");
    return on;
}

bool X11OnPlan::pencere_mi(PencereKimligi pencere) {
    std::lock_guard k(ic_->kilit);
    if (!ic_->d || pencere == 0) return false;
    XWindowAttributes o{};
    XHataTuzagi tuzak(ic_->d);
    const bool var = XGetWindowAttributes(ic_->d, static_cast<Window>(pencere), &o);
    return tuzak.bitir() == 0 && var;
}

bool X11OnPlan::one_al(PencereKimligi pencere) { return one_getir(pencere); }

void X11OnPlan::one_ver(PencereKimligi pencere) {
    // Both calls lock the non-recursive kilit themselves, so it must not be held here. A window
    // that disappears between them makes one_getir return false, which is dropped.
    if (pencere_mi(pencere)) one_getir(pencere);
}

}  // namespace tarvix::platform::x11
