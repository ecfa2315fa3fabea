#include "platform/x11/yakalama_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xcomposite.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/hata.h"
#include "platform/x11/hata_tuzagi.h"

namespace tarvix::platform::x11 {

namespace {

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


// ---- Shared memory image ----------------------------------------------------------------------

// An image in a shared memory segment that the server writes into (MIT-SHM): the frame does not
// travel through the connection. The session keeps it for the next request: a new segment for
// each (made, attached, its pages faulted in by the server) cost ten times the copy itself.
class OrtakResim {
public:
    // resim() is nullptr when the server cannot attach the segment (a display on another machine).
    OrtakResim(Display* d, Visual* gorsel, int derinlik, int genislik, int yukseklik) : d_(d) {
        resim_ = XShmCreateImage(d, gorsel, static_cast<unsigned>(derinlik), ZPixmap, nullptr, &bolum_,
                                 static_cast<unsigned>(genislik), static_cast<unsigned>(yukseklik));
        if (!resim_) return;
        bolum_.shmid = ::shmget(IPC_PRIVATE, static_cast<std::size_t>(resim_->bytes_per_line) * resim_->height,
                                IPC_CREAT | 0600);
        void* adres = bolum_.shmid < 0 ? reinterpret_cast<void*>(-1) : ::shmat(bolum_.shmid, nullptr, 0);
        if (adres != reinterpret_cast<void*>(-1)) {
            bolum_.shmaddr = resim_->data = static_cast<char*>(adres);
            bolum_.readOnly = False;
            XHataTuzagi tuzak(d);
            XShmAttach(d, &bolum_);
            baglandi_ = tuzak.bitir() == 0;  // a round trip: the server has attached it, or refused
        }
        // Marked for removal at once: it goes with the last detach, even if this process dies.
        if (bolum_.shmid >= 0) ::shmctl(bolum_.shmid, IPC_RMID, nullptr);
        if (!baglandi_) birak();
    }
    ~OrtakResim() { birak(); }
    OrtakResim(const OrtakResim&) = delete;
    OrtakResim& operator=(const OrtakResim&) = delete;

    XImage* resim() const { return resim_; }

private:
    void birak() {
        if (baglandi_) XShmDetach(d_, &bolum_);
        baglandi_ = false;
        if (bolum_.shmaddr) ::shmdt(bolum_.shmaddr);
        bolum_.shmaddr = nullptr;
        if (resim_) {
            resim_->data = nullptr;  // not XDestroyImage's to free
            XDestroyImage(resim_);
            resim_ = nullptr;
        }
    }

    Display* d_;
    XShmSegmentInfo bolum_{0, -1, nullptr, False};
    XImage* resim_ = nullptr;
    bool baglandi_ = false;
};

// ---- The session -------------------------------------------------------------------------------

// Time the owner gets to draw into storage that is new (the session just opened, the window was
// mapped again or resized): until it has, the storage holds what the screen showed there,
// covering windows included.
constexpr std::chrono::milliseconds TAZELEME_SURESI{250};
// How often a waiting request looks again at a window that has nothing to read.
constexpr std::chrono::milliseconds YENIDEN_BAKMA{100};

using Saat = std::chrono::steady_clock;

class X11Oturum : public YakalamaOturumu {
public:
    X11Oturum(Display* d, Window w, const XWindowAttributes& o)
        : d_(d),
          w_(w),
          gorsel_(o.visual),
          derinlik_(o.depth),
          gorunur_(o.map_state == IsViewable),
          genislik_(o.width),
          yukseklik_(o.height),
          tazelendi_(Saat::now()),
          ortak_bellek_(XShmQueryExtension(d) != False) {}
    ~X11Oturum() override {
        ortak_.reset();
        ortak_bolge_.reset();
        XCloseDisplay(d_);  // the redirect ends with the connection
    }

    KareSonucu kare_al(Saat::time_point son_an, const KareGeldi& kare_geldi) override {
        return al(son_an, std::nullopt, kare_geldi);
    }

    // Only the part travels: for the chat box of a 900 x 1365 window a tenth of the frame.
    KareSonucu bolge_al(Saat::time_point son_an, int sol, int ust, int genislik, int yukseklik,
                        const KareGeldi& kare_geldi) override {
        return al(son_an, Bolge{sol, ust, genislik, yukseklik}, kare_geldi);
    }

private:
    struct Bolge {
        int sol, ust, genislik, yukseklik;
    };

    KareSonucu al(Saat::time_point son_an, std::optional<Bolge> bolge, const KareGeldi& kare_geldi) {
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
            switch (kare_ver(bolge, kare_geldi)) {
                case Okuma::verildi: return KareSonucu::verildi;
                case Okuma::kapandi: kapandi_ = true; return KareSonucu::kapandi;
                case Okuma::bos: break;
            }
            if (Saat::now() < tazelendi_ + TAZELEME_SURESI) continue;  // resized just now
            if (simdi >= son_an) return KareSonucu::zaman_asimi;
            // Nothing to read yet: its map or growth arrives as an event; a frame window of the
            // manager mapped again (another desktop) does not, so look again now and then.
            olay_bekle(std::min(son_an, Saat::now() + YENIDEN_BAKMA));
        }
    }

    enum class Okuma { verildi, bos, kapandi };

    // The window's structure events queued since the last request.
    void olaylari_isle() {
        while (XPending(d_)) {
            XEvent olay;
            XNextEvent(d_, &olay);
            if (olay.type == DestroyNotify && olay.xdestroywindow.window == w_) {
                kapandi_ = true;
            } else if (olay.type == UnmapNotify && olay.xunmap.window == w_) {
                gorunur_ = false;
            } else if (olay.type == MapNotify && olay.xmap.window == w_) {
                gorunur_ = true;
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

    // The map state and size come from the window's events, so that a request costs the server one
    // round trip for the image (and one to check it) and no more.
    Okuma kare_ver(const std::optional<Bolge>& bolge, const KareGeldi& kare_geldi) {
        if (!gorunur_ || genislik_ <= 0 || yukseklik_ <= 0) return Okuma::bos;
        // The asked part clipped to the window; the whole window without one.
        int x = 0, y = 0, w = genislik_, h = yukseklik_;
        if (bolge) {
            x = std::clamp(bolge->sol, 0, genislik_);
            y = std::clamp(bolge->ust, 0, yukseklik_);
            w = static_cast<int>(std::clamp<long long>(static_cast<long long>(bolge->sol) + std::max(bolge->genislik, 0),
                                                       0, genislik_)) - x;
            h = static_cast<int>(std::clamp<long long>(static_cast<long long>(bolge->ust) + std::max(bolge->yukseklik, 0),
                                                       0, yukseklik_)) - y;
            if (w <= 0 || h <= 0) {
                kare_geldi(KareGorunumu{nullptr, h, w, 4, 0});
                return Okuma::verildi;
            }
        }
        // Through shared memory where the server offers it (one image for whole frames, one for
        // parts, so that alternating requests keep both); otherwise through the connection.
        std::optional<OrtakResim>& ortak = bolge ? ortak_bolge_ : ortak_;
        if (ortak_bellek_ && !(ortak && ortak->resim()->width == w && ortak->resim()->height == h)) {
            ortak.reset();
            ortak.emplace(d_, gorsel_, derinlik_, w, h);
            if (!ortak->resim()) {
                ortak.reset();
                ortak_bellek_ = false;
            }
        }
        XImage* resim = nullptr;
        std::unique_ptr<XImage, int (*)(XImage*)> sahip(nullptr, [](XImage* r) { return XDestroyImage(r); });
        int kod = 0;
        {
            XHataTuzagi tuzak(d_);
            if (ortak) {
                if (XShmGetImage(d_, w_, ortak->resim(), x, y, AllPlanes)) resim = ortak->resim();
            } else {
                resim = XGetImage(d_, w_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
                sahip.reset(resim);
            }
            kod = tuzak.bitir();
        }
        if (kod == BadWindow) return Okuma::kapandi;
        if (!resim) {
            // The events may not have told yet: unmapped or resized just now, or hidden with the
            // manager's frame (another desktop). The server's own answer decides.
            XWindowAttributes o{};
            if (const Okuma d = durum(o); d != Okuma::verildi) return d;
            if (o.width != genislik_ || o.height != yukseklik_) {
                genislik_ = o.width;
                yukseklik_ = o.height;
                tazelendi_ = Saat::now();
                return Okuma::bos;
            }
            throw PlatformHatasi("XGetImage basarisiz (hata " + std::to_string(kod) + ")");
        }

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
    Visual* gorsel_;
    int derinlik_;
    bool gorunur_;  // viewable, as far as the events told
    int genislik_, yukseklik_;
    Saat::time_point tazelendi_;
    bool ortak_bellek_;  // MIT-SHM, until the server refuses a segment
    std::optional<OrtakResim> ortak_;
    std::optional<OrtakResim> ortak_bolge_;
    bool kapandi_ = false;
    std::vector<std::uint8_t> donusum_;
};

}  // namespace

std::unique_ptr<YakalamaOturumu> X11Yakalama::ac(PencereKimligi pencere) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) throw PlatformHatasi("X sunucusuna baglanilamadi");
    const auto w = static_cast<Window>(pencere);
    const std::string ad = std::to_string(pencere);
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
            throw PlatformHatasi("pencere yok: " + ad);
        }
    }
    return std::make_unique<X11Oturum>(d, w, o);
}

}  // namespace tarvix::platform::x11
