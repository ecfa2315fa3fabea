#include "platform/x11/bicem_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/hata.h"
#include "platform/x11/hata_tuzagi.h"

namespace tarvix::platform::x11 {

namespace {

constexpr long NET_WM_STATE_REMOVE = 0;
constexpr long NET_WM_STATE_ADD = 1;
constexpr long KAYNAK_UYGULAMA = 1;  // source indication: a normal application

std::vector<Atom> atomlari_oku(Display* d, Window w, Atom ozellik) {
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    std::vector<Atom> atomlar;
    if (XGetWindowProperty(d, w, ozellik, 0, 1024, False, XA_ATOM, &tur, &bicim, &adet, &kalan, &veri) ==
            Success &&
        veri) {
        if (tur == XA_ATOM && bicim == 32) {
            const auto* a = reinterpret_cast<const unsigned long*>(veri);  // format 32 is long
            atomlar.assign(a, a + adet);
        }
        XFree(veri);
    }
    return atomlar;
}

Window pencere_ozelligi(Display* d, Window w, Atom ozellik) {
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    Window sonuc = 0;
    if (XGetWindowProperty(d, w, ozellik, 0, 1, False, XA_WINDOW, &tur, &bicim, &adet, &kalan, &veri) ==
            Success &&
        veri) {
        if (tur == XA_WINDOW && bicim == 32 && adet == 1) sonuc = *reinterpret_cast<const unsigned long*>(veri);
        XFree(veri);
    }
    return sonuc;
}

}  // namespace

struct X11PencereBicemi::Ic {
    Display* d = nullptr;
    bool xfixes = false;
    Atom net_wm_state = 0;
    Atom kullanici_zamani = 0;
    Atom kullanici_zamani_penceresi = 0;

    Atom atom(const char* ad) const { return XInternAtom(d, ad, False); }

    // Runs `istek` under an error trap; a refusal becomes PlatformHatasi naming `cagri`.
    template <class Istek>
    void dene(const char* cagri, PencereKimligi pencere, Istek istek) {
        XHataTuzagi tuzak(d);
        istek();
        if (const int kod = tuzak.bitir()) {
            char metin[128] = {};
            XGetErrorText(d, kod, metin, sizeof metin);
            throw PlatformHatasi(std::string(cagri) + " basarisiz (pencere " + std::to_string(pencere) + ": " +
                                 metin + ")");
        }
    }

    // Mapped on the screen. A window that is gone counts as unmapped; the request that follows
    // reports it.
    bool eslenmis(Window w) {
        XHataTuzagi tuzak(d);
        XWindowAttributes n{};
        const bool sonuc = XGetWindowAttributes(d, w, &n) && n.map_state != IsUnmapped;
        return tuzak.bitir() == 0 && sonuc;
    }
};

X11PencereBicemi::X11PencereBicemi() : ic_(new Ic) {
    ic_->d = XOpenDisplay(nullptr);
    if (!ic_->d) {
        delete ic_;
        throw PlatformHatasi("XOpenDisplay basarisiz: X ekrani yok");
    }
    // XFixes answers version-2 requests (input regions) only after the version was asked.
    int olay = 0, hata = 0, ana = 2, alt = 0;
    ic_->xfixes = XFixesQueryExtension(ic_->d, &olay, &hata) && XFixesQueryVersion(ic_->d, &ana, &alt) && ana >= 2;
    ic_->net_wm_state = ic_->atom("_NET_WM_STATE");
    ic_->kullanici_zamani = ic_->atom("_NET_WM_USER_TIME");
    ic_->kullanici_zamani_penceresi = ic_->atom("_NET_WM_USER_TIME_WINDOW");
}

X11PencereBicemi::~X11PencereBicemi() {
    XCloseDisplay(ic_->d);
    delete ic_;
}

X11PencereBicemi::Durumlar& X11PencereBicemi::durum(PencereKimligi pencere) {
    auto it = durumlar_.find(pencere);
    if (it != durumlar_.end()) return it->second;
    // Structure events of the window tell when the manager takes it, and when it is gone.
    XHataTuzagi tuzak(ic_->d);
    XSelectInput(ic_->d, pencere, StructureNotifyMask);
    if (tuzak.bitir() != 0) throw PlatformHatasi("XSelectInput basarisiz (pencere " + std::to_string(pencere) + ")");
    return durumlar_[pencere];
}

void X11PencereBicemi::olaylari_isle() {
    while (XPending(ic_->d)) {
        XEvent e;
        XNextEvent(ic_->d, &e);
        const Window w = e.xany.window;
        auto it = durumlar_.find(w);
        if (it == durumlar_.end()) continue;
        if (e.type == DestroyNotify && e.xdestroywindow.window == w) {
            durumlar_.erase(it);
        } else if ((e.type == ReparentNotify || e.type == MapNotify) && it->second.gecirgen) {
            try {
                giris_bolgesi(w, true);
            } catch (const PlatformHatasi&) {
                // gone meanwhile: its DestroyNotify follows
            }
        }
    }
}

void X11PencereBicemi::durum_ayarla(PencereKimligi pencere, const char* durum, bool acik) {
    Display* d = ic_->d;
    const Window w = pencere;
    const Atom a = ic_->atom(durum);
    ic_->dene("_NET_WM_STATE", pencere, [&] {
        if (ic_->eslenmis(w)) {
            // A managed window's state belongs to the window manager: ask it.
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = ic_->net_wm_state;
            e.xclient.format = 32;
            e.xclient.data.l[0] = acik ? NET_WM_STATE_ADD : NET_WM_STATE_REMOVE;
            e.xclient.data.l[1] = static_cast<long>(a);
            e.xclient.data.l[3] = KAYNAK_UYGULAMA;
            XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        } else {
            // Before mapping the client writes the property itself; the manager reads it at map.
            std::vector<Atom> atomlar = atomlari_oku(d, w, ic_->net_wm_state);
            const bool var = std::find(atomlar.begin(), atomlar.end(), a) != atomlar.end();
            if (var == acik) return;
            if (acik)
                atomlar.push_back(a);
            else
                atomlar.erase(std::remove(atomlar.begin(), atomlar.end(), a), atomlar.end());
            XChangeProperty(d, w, ic_->net_wm_state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(atomlar.data()), static_cast<int>(atomlar.size()));
        }
    });
}

void X11PencereBicemi::giris_ipucu(PencereKimligi pencere, bool giris) {
    Display* d = ic_->d;
    const Window w = pencere;
    ic_->dene("XSetWMHints", pencere, [&] {
        // Input = False: the window manager never gives it the keyboard focus, so a click on the
        // panel leaves the focus with the game.
        XWMHints* ipucu = XGetWMHints(d, w);
        XWMHints bos{};
        XWMHints* h = ipucu ? ipucu : &bos;
        h->flags |= InputHint;
        h->input = giris ? True : False;
        XSetWMHints(d, w, h);
        if (ipucu) XFree(ipucu);
    });
}

void X11PencereBicemi::gorev_cubugundan_cikar(PencereKimligi pencere) {
    durum(pencere).gorev_cubugunda_yok = true;
    durum_ayarla(pencere, "_NET_WM_STATE_SKIP_TASKBAR", true);
    durum_ayarla(pencere, "_NET_WM_STATE_SKIP_PAGER", true);
}

void X11PencereBicemi::panel_bicemi(PencereKimligi pencere, bool etkinlesmez, bool gecirgen) {
    giris_ipucu(pencere, !etkinlesmez);
    gorev_cubugundan_cikar(pencere);
    tiklama_gecirgen(pencere, gecirgen);
}

void X11PencereBicemi::arac_penceresi_yap(PencereKimligi pencere) {
    giris_ipucu(pencere, false);
    gorev_cubugundan_cikar(pencere);
}

void X11PencereBicemi::giris_bolgesi(PencereKimligi pencere, bool bos) {
    Display* d = ic_->d;
    ic_->dene("XFixesSetWindowShapeRegion", pencere, [&] {
        // An empty input region lets every pointer event through to what lies below; None
        // restores the default region (the whole window).
        if (bos) {
            const XserverRegion bolge = XFixesCreateRegion(d, nullptr, 0);
            XFixesSetWindowShapeRegion(d, pencere, ShapeInput, 0, 0, bolge);
            XFixesDestroyRegion(d, bolge);
        } else {
            XFixesSetWindowShapeRegion(d, pencere, ShapeInput, 0, 0, None);
        }
    });
}

void X11PencereBicemi::tiklama_gecirgen(PencereKimligi pencere, bool gecirgen) {
    if (!ic_->xfixes) throw PlatformHatasi("XFixesSetWindowShapeRegion basarisiz: XFixes 2 yok");
    olaylari_isle();
    giris_bolgesi(pencere, gecirgen);
    durum(pencere).gecirgen = gecirgen;
}

void X11PencereBicemi::en_ustte_tut(PencereKimligi pencere, bool ustte) {
    olaylari_isle();
    durum(pencere).ustte = ustte;
    durum_ayarla(pencere, "_NET_WM_STATE_ABOVE", ustte);
    // Like SetWindowPos(HWND_TOPMOST) repeated: back on top of windows raised since.
    if (ustte && ic_->eslenmis(pencere)) ic_->dene("XRaiseWindow", pencere, [&] { XRaiseWindow(ic_->d, pencere); });
}

void X11PencereBicemi::etkinlestirmeden_goster(PencereKimligi pencere) {
    Display* d = ic_->d;
    const Window w = pencere;
    olaylari_isle();
    Durumlar& durum = this->durum(pencere);
    durum.ustte = true;
    if (!ic_->eslenmis(w)) {
        durum_ayarla(pencere, "_NET_WM_STATE_ABOVE", true);
        if (durum.gorev_cubugunda_yok) {
            durum_ayarla(pencere, "_NET_WM_STATE_SKIP_TASKBAR", true);
            durum_ayarla(pencere, "_NET_WM_STATE_SKIP_PAGER", true);
        }
    }
    ic_->dene("XMapRaised", pencere, [&] {
        // User time 0 tells the window manager not to focus the window when it maps. Toolkits
        // may keep the time on a separate window named by _NET_WM_USER_TIME_WINDOW.
        Window zaman = pencere_ozelligi(d, w, ic_->kullanici_zamani_penceresi);
        if (!zaman) zaman = w;
        const unsigned long sifir = 0;
        XChangeProperty(d, zaman, ic_->kullanici_zamani, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&sifir), 1);
        XMapRaised(d, w);
    });
    if (ic_->eslenmis(w)) {
        durum_ayarla(pencere, "_NET_WM_STATE_ABOVE", true);
    } else if (durum.gecirgen) {
        // Let the manager take the window, then set its input region again (see Durumlar);
        // a slower manager is caught up with by the next call.
        for (int i = 0; i < 25 && !ic_->eslenmis(w); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    olaylari_isle();
}

void X11PencereBicemi::gizle(PencereKimligi pencere) {
    Display* d = ic_->d;
    ic_->dene("XWithdrawWindow", pencere, [&] { XWithdrawWindow(d, pencere, DefaultScreen(d)); });
}

void X11PencereBicemi::gorev_cubugu_dugmesi(PencereKimligi pencere, bool goster) {
    durum(pencere).gorev_cubugunda_yok = !goster;
    durum_ayarla(pencere, "_NET_WM_STATE_SKIP_TASKBAR", !goster);
}

}  // namespace tarvix::platform::x11
