// Key strokes through the XTest extension on a display connection of our own.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <map>
#include <mutex>

#include "platform/x11/hata_tuzagi.h"
#include "platform/x11/yaz_x11.h"

namespace tarvix::platform::x11 {

// Sends single key presses and releases to the X server as XTest events. A successful yukle has to
// come first: tus, gecerli_klavye and klavye_otomatik_sec throw while there is no connection. The
// mutex guards the connection and the selected device number, which is only remembered; tus sends
// the same core-keyboard event whichever number is selected.
struct X11Klavye::Ic {
    mutable std::mutex kilit;
    Display* d = nullptr;
    bool denendi = false;
    std::optional<std::string> yukleme_hatasi;
    int secili = 0;
};

X11Klavye::X11Klavye() : ic_(std::make_unique<Ic>()) {}

X11Klavye::~X11Klavye() {
    if (ic_->d) XCloseDisplay(ic_->d);
}

std::optional<std::string> X11Klavye::yukle(const std::filesystem::path&, const std::filesystem::path&) {
    std::lock_guard k(ic_->kilit);
    // The first attempt is final: its error, or its success, is repeated to later callers, so a
    // display that appears afterwards is not picked up by this object.
    if (ic_->denendi) return ic_->yukleme_hatasi;
    ic_->denendi = true;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        ic_->yukleme_hatasi = "X ekranina baglanilamadi";
        return ic_->yukleme_hatasi;
    }
    int olay = 0, hata = 0, ana = 0, yan = 0;
    if (!XTestQueryExtension(d, &olay, &hata, &ana, &yan)) {
        XCloseDisplay(d);
        ic_->yukleme_hatasi = "XTest uzantisi yok";
        return ic_->yukleme_hatasi;
    }
    // Set only after XTest has answered, so a non-null d stands for both the connection and the
    // extension.
    ic_->d = d;
    return std::nullopt;
}

bool X11Klavye::yuklu() const {
    std::lock_guard k(ic_->kilit);
    return ic_->d != nullptr;
}

bool X11Klavye::baglam_gecerli() {
    std::lock_guard k(ic_->kilit);
    return ic_->d != nullptr;
}

std::string X11Klavye::donanim_kimligi(int aygit) {
    // The XTest device is the one core keyboard, whatever the number.
    return aygit >= 1 && aygit <= 9 ? "XTEST" : "";
}

int X11Klavye::gecerli_klavye() {
    std::lock_guard k(ic_->kilit);
    if (!ic_->d) throw PlatformHatasi("X ekrani yok");
    return ic_->secili;
}

void X11Klavye::klavye_sec(int aygit) {
    std::lock_guard k(ic_->kilit);
    ic_->secili = aygit;
}

void X11Klavye::klavye_otomatik_sec() {
    std::lock_guard k(ic_->kilit);
    if (!ic_->d) throw PlatformHatasi("X ekrani yok");
    ic_->secili = 1;
}

void X11Klavye::tus(const std::string& ad, bool basili) {
    static const std::map<std::string, KeySym> TUSLAR = {
        {"enter", XK_Return}, {"backspace", XK_BackSpace}, {"ctrl", XK_Control_L},
        {"v", XK_v},          {"shift", XK_Shift_L},       {"alt", XK_Alt_L},
    };
    std::lock_guard k(ic_->kilit);
    if (!ic_->d) throw PlatformHatasi("X ekrani yok");
    const auto it = TUSLAR.find(ad);
    if (it == TUSLAR.end()) throw PlatformHatasi("bilinmeyen tus: " + ad);
    // The table names symbols, while the server wants a key of the current keyboard mapping; 0
    // means no key carries the symbol.
    const KeyCode kod = XKeysymToKeycode(ic_->d, it->second);
    if (kod == 0) throw PlatformHatasi("tus kodu yok: " + ad);
    XHataTuzagi tuzak(ic_->d);
    const bool gitti = XTestFakeKeyEvent(ic_->d, kod, basili ? True : False, CurrentTime);
    // bitir waits for the server, so a refusal is known here and the event has been handled before
    // tus returns. A press stays down until the caller sends the matching release.
    if (const int h = tuzak.bitir(); h != 0 || !gitti)
        throw PlatformHatasi("XTestFakeKeyEvent basarisiz (hata " + std::to_string(h) + ")");
}

}  // namespace tarvix::platform::x11
