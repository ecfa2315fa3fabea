/*
 * Turns hotkey registrations given as Windows key codes and modifier bits into key grabs on the X
 * root window, and reports presses by the caller's id. baslat comes first: it opens the connection
 * and reads the modifier layout that kaydet uses to build its masks and bekle to compare event
 * state. kaydet leaves the translated key code and mask in kayitlar_, and bekle looks incoming
 * presses up in that list. bitir touches only an atomic flag and an eventfd, so it can end a bekle
 * blocked in poll without using the Display.
 */
#include "platform/x11/kisayollar_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "platform/x11/hata_tuzagi.h"

namespace tarvix::platform::x11 {

namespace {

// Windows modifier bits as the settings store writes them.
constexpr int MOD_ALT = 0x1;
constexpr int MOD_CONTROL = 0x2;
constexpr int MOD_SHIFT = 0x4;
constexpr int MOD_WIN = 0x8;
constexpr int MOD_NOREPEAT = 0x4000;

// Which ModN bits carry Alt, Super, NumLock and ScrollLock depends on the keyboard map.
struct DegistiriciBitleri {
    unsigned int alt = Mod1Mask;
    unsigned int win = Mod4Mask;
    unsigned int num = Mod2Mask;
    unsigned int kaydirma = 0;  // Scroll_Lock is seldom a modifier at all
};

// Scans only Mod1 to Mod5, since Shift, Lock and Control have fixed masks. A role found on none of
// them keeps its default from the struct, so Alt stays Mod1 when the map lists no Alt key.
DegistiriciBitleri degistiricileri_bul(Display* d) {
    DegistiriciBitleri b;
    XModifierKeymap* harita = XGetModifierMapping(d);
    if (!harita) return b;
    unsigned int alt = 0, win = 0, num = 0, kaydirma = 0;
    for (int mod = Mod1MapIndex; mod <= Mod5MapIndex; ++mod) {
        for (int i = 0; i < harita->max_keypermod; ++i) {
            // The map is one flat array with max_keypermod slots per modifier, and 0 marks an
            // empty slot. With 4 slots each, Mod4 (index 6) starts at entry 24.
            const KeyCode kod = harita->modifiermap[mod * harita->max_keypermod + i];
            if (!kod) continue;
            const KeySym s = XkbKeycodeToKeysym(d, kod, 0, 0);
            // The index doubles as the bit number of the mask: Mod1MapIndex is 3, and 1 << 3 is
            // Mod1Mask.
            const unsigned int bit = 1u << mod;
            if (s == XK_Alt_L || s == XK_Alt_R || s == XK_Meta_L || s == XK_Meta_R) alt |= bit;
            if (s == XK_Super_L || s == XK_Super_R) win |= bit;
            if (s == XK_Num_Lock) num |= bit;
            if (s == XK_Scroll_Lock) kaydirma |= bit;
        }
    }
    XFreeModifiermap(harita);
    // On unsigned values x & -x keeps the lowest set bit: Mod1 and Mod4 together, 0x48, give 0x08.
    if (alt) b.alt = alt & -alt;  // the lowest bit when a key sits on several modifiers
    if (win) b.win = win & -win;
    if (num) b.num = num & -num;
    b.kaydirma = kaydirma & -kaydirma;
    return b;
}

}  // namespace

unsigned long tus_sembolu(int sanal_tus) {
    // The keysym is the lowercase one ('C' gives XK_a + 2, XK_c); Shift travels in the modifier
    // mask instead.
    if (sanal_tus >= 'A' && sanal_tus <= 'Z') return XK_a + (sanal_tus - 'A');
    if (sanal_tus >= '0' && sanal_tus <= '9') return XK_0 + (sanal_tus - '0');
    if (sanal_tus >= 0x70 && sanal_tus <= 0x7B) return XK_F1 + (sanal_tus - 0x70);
    switch (sanal_tus) {
        case 0x20: return XK_space;
        case 0x0D: return XK_Return;
        case 0x09: return XK_Tab;
        case 0x2D: return XK_Insert;
        case 0x2E: return XK_Delete;
        case 0x24: return XK_Home;
        case 0x23: return XK_End;
        case 0x21: return XK_Prior;
        case 0x22: return XK_Next;
        case 0x25: return XK_Left;
        case 0x26: return XK_Up;
        case 0x27: return XK_Right;
        case 0x28: return XK_Down;
        default: return 0;
    }
}

struct X11KisayolSistemi::Ic {
    Display* d = nullptr;
    Window kok = 0;
    DegistiriciBitleri bitler;
    // Auto-repeat: keys held down now, and the time of the last release of each key (without
    // detectable auto-repeat the server sends release + press with one timestamp per repeat).
    std::set<unsigned int> basili;
    std::map<unsigned int, Time> son_birakma;
};

X11KisayolSistemi::X11KisayolSistemi() : ic_(new Ic) {
    // Made here and not in baslat, so a bitir that comes before baslat can already leave its
    // wake-up.
    uyandirici_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

X11KisayolSistemi::~X11KisayolSistemi() {
    if (ic_->d) XCloseDisplay(ic_->d);
    if (uyandirici_ >= 0) ::close(uyandirici_);
    delete ic_;
}

void X11KisayolSistemi::baslat() {
    // A second call after success does nothing; after a failed open d is still null, so another
    // call tries again.
    if (ic_->d) return;
    ic_->d = XOpenDisplay(nullptr);
    if (!ic_->d) {
        std::fprintf(stderr, "tarvix.kisayol: X ekranina baglanilamadi; kisayollar calismayacak\n");
        return;
    }
    ic_->kok = DefaultRootWindow(ic_->d);
    ic_->bitler = degistiricileri_bul(ic_->d);
    Bool destekli = False;
    XkbSetDetectableAutoRepeat(ic_->d, True, &destekli);
}

std::vector<unsigned int> X11KisayolSistemi::kilit_cesitleri() const {
    // A grab matches its modifiers exactly, so CapsLock, NumLock or ScrollLock being on would
    // hide the hotkey: grab every combination of them as well.
    std::vector<unsigned int> kilitler{LockMask, ic_->bitler.num};
    if (ic_->bitler.kaydirma) kilitler.push_back(ic_->bitler.kaydirma);
    std::vector<unsigned int> cesitler;
    // Each bit of secim switches one lock mask on, so two locks give 4 variants and three give 8.
    // With Lock 0x2 and NumLock 0x10 the result is 0, 0x2, 0x10 and 0x12.
    for (unsigned int secim = 0; secim < (1u << kilitler.size()); ++secim) {
        unsigned int m = 0;
        for (std::size_t i = 0; i < kilitler.size(); ++i)
            if (secim & (1u << i)) m |= kilitler[i];
        cesitler.push_back(m);
    }
    return cesitler;
}

bool X11KisayolSistemi::kaydet(int kimlik, int degistirici, int tus) {
    if (!ic_->d) return false;
    const KeySym sembol = tus_sembolu(tus);
    if (!sembol) return false;
    const KeyCode kod = XKeysymToKeycode(ic_->d, sembol);
    if (!kod) return false;

    unsigned int m = 0;
    if (degistirici & MOD_ALT) m |= ic_->bitler.alt;
    if (degistirici & MOD_CONTROL) m |= ControlMask;
    if (degistirici & MOD_SHIFT) m |= ShiftMask;
    if (degistirici & MOD_WIN) m |= ic_->bitler.win;

    // The same combination twice in one listener is refused, as the system refuses it on Windows;
    // X would simply let this client grab it again.
    for (const auto& k : kayitlar_)
        if (k.tus_kodu == kod && k.degistiriciler == m) return false;

    // No-repeat has no X modifier bit, so it is kept beside the mask and applied in bekle.
    const Kayit kayit{kimlik, kod, m, (degistirici & MOD_NOREPEAT) != 0};
    // XGrabKey reports a refusal only as a later protocol error, so one trap spans the whole batch
    // and its bitir waits for all the answers.
    XHataTuzagi tuzak(ic_->d);
    for (unsigned int kilit : kilit_cesitleri())
        XGrabKey(ic_->d, kod, m | kilit, ic_->kok, False, GrabModeAsync, GrabModeAsync);
    if (tuzak.bitir() != 0) {
        // BadAccess: another client holds some variant. Release the ones we did get.
        kavramayi_birak(kayit);
        return false;
    }
    kayitlar_.push_back(kayit);
    return true;
}

// Walks the same variants as kaydet, so each grab has its release. It also serves a half-finished
// batch, because ungrabbing a combination this client does not hold has no effect.
void X11KisayolSistemi::kavramayi_birak(const Kayit& kayit) {
    XHataTuzagi tuzak(ic_->d);
    for (unsigned int kilit : kilit_cesitleri())
        XUngrabKey(ic_->d, kayit.tus_kodu, kayit.degistiriciler | kilit, ic_->kok);
    tuzak.bitir();
}

// Removes every entry with this id, as kaydet does not check ids for duplicates; an unknown id
// changes nothing.
void X11KisayolSistemi::kaydi_sil(int kimlik) {
    if (!ic_->d) return;
    for (auto it = kayitlar_.begin(); it != kayitlar_.end();) {
        if (it->kimlik == kimlik) {
            kavramayi_birak(*it);
            it = kayitlar_.erase(it);
        } else {
            ++it;
        }
    }
}

// Blocks until there is an answer: 1 with kimlik set for a press, 0 after bitir, -1 without a
// connection or eventfd or when polling fails.
int X11KisayolSistemi::bekle(int& kimlik) {
    if (!ic_->d || uyandirici_ < 0) return -1;
    Display* d = ic_->d;
    const unsigned int anlamli = ShiftMask | ControlMask | ic_->bitler.alt | ic_->bitler.win |
                                 Mod1Mask | Mod3Mask | Mod4Mask | Mod5Mask;
    const unsigned int yoksayilan = LockMask | ic_->bitler.num | ic_->bitler.kaydirma;
    for (;;) {
        if (bitsin_.load()) return 0;
        // Drain Xlib's queue before polling: events already read from the socket, for instance
        // during a trap's XSync, would not make the descriptor readable again.
        while (XPending(d)) {
            XEvent olay;
            XNextEvent(d, &olay);
            if (olay.type == KeyRelease) {
                ic_->basili.erase(olay.xkey.keycode);
                ic_->son_birakma[olay.xkey.keycode] = olay.xkey.time;
                continue;
            }
            if (olay.type != KeyPress) continue;
            const unsigned int kod = olay.xkey.keycode;
            // Must be tested before the insert below, or every press would count as a repeat. A
            // release at time 5000 followed by a press at 5000 is caught by the second test,
            // although the release took the key out of basili.
            const bool tekrar = ic_->basili.count(kod) > 0 ||
                                (ic_->son_birakma.count(kod) && ic_->son_birakma[kod] == olay.xkey.time);
            ic_->basili.insert(kod);
            // Ctrl+Alt with NumLock on arrives as 0x1C on the default layout; dropping 0x10 leaves
            // 0x0C, the mask kaydet stored. Mouse button bits fall away too.
            const unsigned int durum = olay.xkey.state & anlamli & ~yoksayilan;
            for (const auto& k : kayitlar_) {
                if (k.tus_kodu != kod || k.degistiriciler != durum) continue;
                // No later entry can match, since kaydet admits a key and mask only once.
                if (tekrar && k.tekrarsiz) break;
                kimlik = k.kimlik;
                return 1;
            }
        }
        pollfd p[2] = {{ConnectionNumber(d), POLLIN, 0}, {uyandirici_, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (p[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return -1;
        if (p[1].revents & POLLIN) {
            // Reading resets the eventfd counter; otherwise poll would return at once on every
            // round. The flag itself is tested at the top of the loop.
            std::uint64_t sayi = 0;
            [[maybe_unused]] auto okunan = ::read(uyandirici_, &sayi, sizeof sayi);
        }
    }
}

void X11KisayolSistemi::bitir() {
    // The flag is set before the write: the other way round, bekle could consume the wake-up,
    // still see false and go back to sleep.
    bitsin_.store(true);
    if (uyandirici_ >= 0) {
        const std::uint64_t bir = 1;
        [[maybe_unused]] auto yazilan = ::write(uyandirici_, &bir, sizeof bir);
    }
}

}  // namespace tarvix::platform::x11
