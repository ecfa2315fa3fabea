#pragma once
// Catching X protocol errors of our own requests. Xlib's default handler ends the process, and an
// error (another client holds a key, the window is already gone) is an answer we must act on.
// Errors raised while a trap is active on this thread are recorded; any other error goes on to
// the handler that was installed before ours, so other traps in the process keep working.

#include <X11/Xlib.h>

#include <atomic>
#include <mutex>

namespace tarvix::platform::x11 {

namespace tuzak_ic {
inline thread_local int* etkin = nullptr;
inline std::atomic<XErrorHandler> onceki{nullptr};
inline std::mutex kilit;

inline int isleyici(Display* d, XErrorEvent* e) {
    if (etkin) {
        if (*etkin == 0) *etkin = e->error_code;
        return 0;
    }
    const XErrorHandler sonraki = onceki.load();
    return sonraki ? sonraki(d, e) : 0;
}

// Installed again by every trap: a toolkit that sets its own handler later (Qt's xcb plugin
// does, on its Xlib connection) would otherwise silence our traps.
inline void kur() {
    std::lock_guard k(kilit);
    const XErrorHandler su_an = XSetErrorHandler(isleyici);
    if (su_an != isleyici) onceki.store(su_an);
}
}  // namespace tuzak_ic

class XHataTuzagi {
public:
    explicit XHataTuzagi(Display* d) : d_(d) {
        tuzak_ic::kur();
        dis_ = tuzak_ic::etkin;
        tuzak_ic::etkin = &kod_;
    }
    // Waits until the server has handled the requests made so far; answers the first error code
    // among them, or 0.
    int bitir() {
        if (etkin_) {
            XSync(d_, False);
            tuzak_ic::etkin = dis_;
            etkin_ = false;
        }
        return kod_;
    }
    ~XHataTuzagi() { bitir(); }
    XHataTuzagi(const XHataTuzagi&) = delete;
    XHataTuzagi& operator=(const XHataTuzagi&) = delete;

private:
    Display* d_;
    int* dis_;
    int kod_ = 0;
    bool etkin_ = true;
};

}  // namespace tarvix::platform::x11
