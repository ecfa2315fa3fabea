#include "platform/x11/yakalama_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <thread>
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

constexpr std::chrono::milliseconds ILK_KARE_GECIKMESI{250};

class X11Oturum : public YakalamaOturumu {
public:
    X11Oturum(Display* d, Window w, std::chrono::milliseconds aralik, YakalamaAraci::KareGeldi kare_geldi,
              YakalamaAraci::Kapandi kapandi)
        : d_(d), w_(w), aralik_(aralik), kare_geldi_(std::move(kare_geldi)), kapandi_(std::move(kapandi)) {
        uyandirici_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (uyandirici_ < 0) {
            XCloseDisplay(d_);
            throw PlatformHatasi("eventfd basarisiz");
        }
        is_ = std::thread([this] { calis(); });
    }
    ~X11Oturum() override { durdur(); }

    void durdur() override {
        if (dur_.exchange(true)) return;
        const std::uint64_t bir = 1;
        [[maybe_unused]] auto yazilan = ::write(uyandirici_, &bir, sizeof bir);
        if (is_.joinable()) is_.join();
        ::close(uyandirici_);
    }

private:
    void calis() {
        bool kapali = false;
        // Give the owner time to redraw into the redirected storage before the first frame.
        {
            pollfd p{uyandirici_, POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(ILK_KARE_GECIKMESI.count()));
        }
        while (!dur_.load()) {
            while (!kapali && XPending(d_)) {
                XEvent olay;
                XNextEvent(d_, &olay);
                if (olay.type == DestroyNotify && olay.xdestroywindow.window == w_) kapali = true;
            }
            if (!kapali) kapali = !kare_ver();
            if (kapali) {
                // Reported once; the session then idles until it is stopped.
                if (!dur_.load()) kapandi_();
                pollfd p{uyandirici_, POLLIN, 0};
                while (!dur_.load()) ::poll(&p, 1, -1);
                break;
            }
            pollfd p[2] = {{ConnectionNumber(d_), POLLIN, 0}, {uyandirici_, POLLIN, 0}};
            const auto son = std::chrono::steady_clock::now() + aralik_;
            // Sleep until the next frame, waking early for a destroyed window or a stop.
            while (!dur_.load()) {
                const auto kalan =
                    std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
                if (kalan.count() <= 0 || XPending(d_)) break;
                ::poll(p, 2, static_cast<int>(kalan.count()));
            }
        }
        XCloseDisplay(d_);
    }

    // Reads one frame and offers it. False when the window is gone.
    bool kare_ver() {
        XWindowAttributes o{};
        {
            XHataTuzagi tuzak(d_);
            const Status s = XGetWindowAttributes(d_, w_, &o);
            const int kod = tuzak.bitir();
            if (kod == BadWindow) return false;
            if (!s || kod) return true;
        }
        // Unmapped (minimised) windows have no pixels to read; wait for them.
        if (o.map_state != IsViewable || o.width <= 0 || o.height <= 0) return true;

        XImage* resim = nullptr;
        {
            XHataTuzagi tuzak(d_);
            resim = XGetImage(d_, w_, 0, 0, static_cast<unsigned>(o.width), static_cast<unsigned>(o.height),
                              AllPlanes, ZPixmap);
            const int kod = tuzak.bitir();
            if (kod == BadWindow) {
                if (resim) XDestroyImage(resim);
                return false;
            }
        }
        if (!resim) return true;

        KareGorunumu g;
        g.yukseklik = resim->height;
        g.genislik = resim->width;
        g.kanal = 4;
        if (resim->bits_per_pixel == 32 && resim->byte_order == LSBFirst && resim->red_mask == 0xff0000 &&
            resim->green_mask == 0xff00 && resim->blue_mask == 0xff) {
            // The usual 24/32-bit TrueColor layout is B, G, R, X in memory already.
            g.veri = reinterpret_cast<const std::uint8_t*>(resim->data);
            g.satir_adimi = static_cast<std::size_t>(resim->bytes_per_line);
            kare_geldi_(g);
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
            kare_geldi_(g);
        }
        XDestroyImage(resim);
        return true;
    }

    Display* d_;
    Window w_;
    std::chrono::milliseconds aralik_;
    YakalamaAraci::KareGeldi kare_geldi_;
    YakalamaAraci::Kapandi kapandi_;
    std::vector<std::uint8_t> donusum_;
    int uyandirici_ = -1;
    std::atomic<bool> dur_{false};
    std::thread is_;
};

}  // namespace

X11Yakalama::X11Yakalama(std::chrono::milliseconds aralik) : aralik_(aralik) {}

std::unique_ptr<YakalamaOturumu> X11Yakalama::baslat(const std::string& baslik, KareGeldi kare_geldi,
                                                     Kapandi kapandi) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) throw PlatformHatasi("X sunucusuna baglanilamadi");
    const Window w = baslikla_bul(d, baslik);
    if (!w) {
        XCloseDisplay(d);
        throw PlatformHatasi("basligi \"" + baslik + "\" olan pencere yok");
    }
    {
        XHataTuzagi tuzak(d);
        XSelectInput(d, w, StructureNotifyMask);
        // Off-screen storage of its own: what covers the window no longer reaches its pixels.
        int olay = 0, hata = 0, ana = 0, alt = 0;
        if (XCompositeQueryExtension(d, &olay, &hata) && XCompositeQueryVersion(d, &ana, &alt) &&
            (ana > 0 || alt >= 2))
            XCompositeRedirectWindow(d, w, CompositeRedirectAutomatic);
        // The new storage starts with what the screen showed there, covering windows included;
        // an exposure of the whole window makes its owner draw it afresh.
        XClearArea(d, w, 0, 0, 0, 0, True);
        if (tuzak.bitir() == BadWindow) {
            XCloseDisplay(d);
            throw PlatformHatasi("pencere kapandi: " + baslik);
        }
    }
    return std::make_unique<X11Oturum>(d, w, aralik_, std::move(kare_geldi), std::move(kapandi));
}

}  // namespace tarvix::platform::x11
