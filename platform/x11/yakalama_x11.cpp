#include "platform/x11/yakalama_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <poll.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/hata.h"
#include "platform/x11/hata_tuzagi.h"

namespace tarvix::platform::x11 {

namespace {

// ---- Finding the window by title ---------------------------------------------------------------

std::string baslik_oku(Display* d, Window w) {
    const Atom net_wm_name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    if (XGetWindowProperty(d, w, net_wm_name, 0, 4096, False, utf8, &tur, &bicim, &adet, &kalan, &veri) ==
            Success &&
        veri) {
        std::string s(reinterpret_cast<char*>(veri), adet);
        XFree(veri);
        if (tur == utf8 && bicim == 8) return s;
    }
    XTextProperty ozellik{};
    if (!XGetWMName(d, w, &ozellik) || !ozellik.value) return {};
    std::string s;
    char** liste = nullptr;
    int n = 0;
    if (Xutf8TextPropertyToTextList(d, &ozellik, &liste, &n) >= Success && liste && n > 0) {
        s = liste[0];
        XFreeStringList(liste);
    } else {
        s.assign(reinterpret_cast<char*>(ozellik.value), ozellik.nitems);
    }
    XFree(ozellik.value);
    return s;
}

std::vector<Window> ust_pencereler(Display* d) {
    const Window kok = DefaultRootWindow(d);
    std::vector<Window> v;
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    const Atom liste = XInternAtom(d, "_NET_CLIENT_LIST", False);
    if (XGetWindowProperty(d, kok, liste, 0, 1 << 16, False, XA_WINDOW, &tur, &bicim, &adet, &kalan, &veri) ==
            Success &&
        veri) {
        if (tur == XA_WINDOW && bicim == 32) {
            const auto* p = reinterpret_cast<const unsigned long*>(veri);
            v.assign(p, p + adet);
        }
        XFree(veri);
    }
    if (!v.empty()) return v;
    // No window manager list: the children of the root and, under a reparenting manager that
    // keeps no list, their children.
    Window r = 0, ebeveyn = 0, *cocuklar = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, kok, &r, &ebeveyn, &cocuklar, &n)) return v;
    for (unsigned int i = 0; i < n; ++i) {
        v.push_back(cocuklar[i]);
        Window* torunlar = nullptr;
        unsigned int m = 0;
        if (XQueryTree(d, cocuklar[i], &r, &ebeveyn, &torunlar, &m)) {
            v.insert(v.end(), torunlar, torunlar + m);
            if (torunlar) XFree(torunlar);
        }
    }
    if (cocuklar) XFree(cocuklar);
    return v;
}

Window baslikla_bul(Display* d, const std::string& baslik) {
    for (const Window w : ust_pencereler(d)) {
        XHataTuzagi tuzak(d);
        const std::string b = baslik_oku(d, w);
        // A window that vanished meanwhile is passed over.
        if (tuzak.bitir() == 0 && b == baslik) return w;
    }
    return 0;
}

// Shift that brings the lowest bit of `maske` to bit 0, and the width of the mask.
int kaydirma(unsigned long maske) { return maske ? std::countr_zero(maske) : 0; }
int genislik(unsigned long maske) { return std::popcount(maske); }

std::uint8_t kanal_degeri(unsigned long piksel, unsigned long maske) {
    if (!maske) return 0;
    const unsigned long v = (piksel & maske) >> kaydirma(maske);
    const int bit = genislik(maske);
    if (bit >= 8) return static_cast<std::uint8_t>(v >> (bit - 8));
    const unsigned long en_buyuk = (1ul << bit) - 1;
    return static_cast<std::uint8_t>((v * 255 + en_buyuk / 2) / en_buyuk);
}


// ---- The session -------------------------------------------------------------------------------

// Time the owner gets to draw into storage that is new (the session just opened, the window was
// mapped again or resized): until it has, the storage holds what the screen showed there,
// covering windows included.
constexpr std::chrono::milliseconds TAZELEME_SURESI{250};

using Saat = std::chrono::steady_clock;

class X11Oturum : public YakalamaOturumu {
public:
    X11Oturum(Display* d, Window w, int genislik, int yukseklik)
        : d_(d), w_(w), genislik_(genislik), yukseklik_(yukseklik), tazelendi_(Saat::now()) {}
    ~X11Oturum() override { XCloseDisplay(d_); }  // the redirect ends with the connection

    KareSonucu kare_al(Saat::time_point son_an, const KareGeldi& kare_geldi) override {
        for (;;) {
            olaylari_isle();
            if (kapandi_) return KareSonucu::kapandi;
            const auto simdi = Saat::now();
            const auto hazir = tazelendi_ + TAZELEME_SURESI;
            if (simdi < hazir) {
                if (son_an < hazir) {
                    olay_bekle(son_an);
                    olaylari_isle();
                    return kapandi_ ? KareSonucu::kapandi : KareSonucu::zaman_asimi;
                }
                olay_bekle(hazir);
                continue;
            }
            switch (kare_ver(kare_geldi)) {
                case Okuma::verildi: return KareSonucu::verildi;
                case Okuma::kapandi: kapandi_ = true; return KareSonucu::kapandi;
                case Okuma::bos: break;
            }
            if (simdi >= son_an) return KareSonucu::zaman_asimi;
            // Nothing to read yet: its map (or growth) arrives as an event.
            olay_bekle(son_an);
        }
    }

private:
    enum class Okuma { verildi, bos, kapandi };

    // The window's structure events queued since the last request.
    void olaylari_isle() {
        while (XPending(d_)) {
            XEvent olay;
            XNextEvent(d_, &olay);
            if (olay.type == DestroyNotify && olay.xdestroywindow.window == w_) {
                kapandi_ = true;
            } else if (olay.type == MapNotify && olay.xmap.window == w_) {
                tazelendi_ = Saat::now();
            } else if (olay.type == ConfigureNotify && olay.xconfigure.window == w_ &&
                       (olay.xconfigure.width != genislik_ || olay.xconfigure.height != yukseklik_)) {
                genislik_ = olay.xconfigure.width;
                yukseklik_ = olay.xconfigure.height;
                tazelendi_ = Saat::now();
            }
        }
    }

    // Sleeps until `an` or until an event of the window arrives.
    void olay_bekle(Saat::time_point an) {
        const auto kalan = std::chrono::ceil<std::chrono::milliseconds>(an - Saat::now()).count();
        if (kalan <= 0) return;
        pollfd p{ConnectionNumber(d_), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(std::min<long long>(kalan, 1 << 30)));
    }

    // The window's attributes; Okuma::verildi when it has pixels to read.
    Okuma durum(XWindowAttributes& o) {
        XHataTuzagi tuzak(d_);
        const Status s = XGetWindowAttributes(d_, w_, &o);
        const int kod = tuzak.bitir();
        if (kod == BadWindow) return Okuma::kapandi;
        if (!s || kod) throw PlatformHatasi("XGetWindowAttributes basarisiz (hata " + std::to_string(kod) + ")");
        // An unmapped (minimised) window has no pixels to read.
        if (o.map_state != IsViewable || o.width <= 0 || o.height <= 0) return Okuma::bos;
        return Okuma::verildi;
    }

    Okuma kare_ver(const KareGeldi& kare_geldi) {
        XWindowAttributes o{};
        if (const Okuma d = durum(o); d != Okuma::verildi) return d;

        XImage* resim = nullptr;
        {
            XHataTuzagi tuzak(d_);
            resim = XGetImage(d_, w_, 0, 0, static_cast<unsigned>(o.width), static_cast<unsigned>(o.height),
                              AllPlanes, ZPixmap);
            const int kod = tuzak.bitir();
            if (kod == BadWindow) {
                if (resim) XDestroyImage(resim);
                return Okuma::kapandi;
            }
            if (!resim) {
                // Unmapped between the two requests (minimised just now) is no error.
                if (const Okuma d = durum(o); d != Okuma::verildi) return d;
                throw PlatformHatasi("XGetImage basarisiz (hata " + std::to_string(kod) + ")");
            }
        }
        std::unique_ptr<XImage, int (*)(XImage*)> sahip(resim, [](XImage* r) { return XDestroyImage(r); });

        KareGorunumu g;
        g.yukseklik = resim->height;
        g.genislik = resim->width;
        g.kanal = 4;
        if (resim->bits_per_pixel == 32 && resim->byte_order == LSBFirst && resim->red_mask == 0xff0000 &&
            resim->green_mask == 0xff00 && resim->blue_mask == 0xff) {
            // The usual 24/32-bit TrueColor layout is B, G, R, X in memory already.
            g.veri = reinterpret_cast<const std::uint8_t*>(resim->data);
            g.satir_adimi = static_cast<std::size_t>(resim->bytes_per_line);
        } else {
            donusum_.resize(static_cast<std::size_t>(resim->width) * resim->height * 4);
            std::uint8_t* h = donusum_.data();
            for (int y = 0; y < resim->height; ++y)
                for (int x = 0; x < resim->width; ++x, h += 4) {
                    const unsigned long p = XGetPixel(resim, x, y);
                    h[0] = kanal_degeri(p, resim->blue_mask);
                    h[1] = kanal_degeri(p, resim->green_mask);
                    h[2] = kanal_degeri(p, resim->red_mask);
                    h[3] = 255;
                }
            g.veri = donusum_.data();
            g.satir_adimi = static_cast<std::size_t>(resim->width) * 4;
        }
        kare_geldi(g);
        return Okuma::verildi;
    }

    Display* d_;
    Window w_;
    int genislik_, yukseklik_;
    Saat::time_point tazelendi_;
    bool kapandi_ = false;
    std::vector<std::uint8_t> donusum_;
};

}  // namespace

std::unique_ptr<YakalamaOturumu> X11Yakalama::ac(const std::string& baslik) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) throw PlatformHatasi("X sunucusuna baglanilamadi");
    const Window w = baslikla_bul(d, baslik);
    if (!w) {
        XCloseDisplay(d);
        throw PlatformHatasi("basligi \"" + baslik + "\" olan pencere yok");
    }
    XWindowAttributes o{};
    {
        XHataTuzagi tuzak(d);
        // Its end, its map and its size arrive as events, read at the next request.
        XSelectInput(d, w, StructureNotifyMask);
        // Off-screen storage of its own: what covers the window no longer reaches its pixels.
        int olay = 0, hata = 0, ana = 0, alt = 0;
        if (XCompositeQueryExtension(d, &olay, &hata) && XCompositeQueryVersion(d, &ana, &alt) &&
            (ana > 0 || alt >= 2))
            XCompositeRedirectWindow(d, w, CompositeRedirectAutomatic);
        // The new storage starts with what the screen showed there, covering windows included;
        // an exposure of the whole window makes its owner draw it afresh.
        XClearArea(d, w, 0, 0, 0, 0, True);
        XGetWindowAttributes(d, w, &o);
        if (tuzak.bitir() == BadWindow) {
            XCloseDisplay(d);
            throw PlatformHatasi("pencere kapandi: " + baslik);
        }
    }
    return std::make_unique<X11Oturum>(d, w, o.width, o.height);
}

}  // namespace tarvix::platform::x11
