#pragma once
// Helpers of the read-path desktop test and the panel benchmark: the real tarvix binary started
// beside the stand-in game, its panel window found by process id, screen pixels and the daily
// activity log read back.
// Qt before Xlib: Xlib's macros (Status, Bool) break Qt's headers.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarvix::test {

// The X window that carries `_NET_WM_PID` == `pid` and is viewable (Qt keeps unmapped helper
// windows too); searched two levels below the root, so under a reparenting window manager.
// With `gorunur_sart` false, the first such window whatever its map state.
inline Window surec_penceresi(Display* d, long pid, bool gorunur_sart = true) {
    const Atom net_wm_pid = XInternAtom(d, "_NET_WM_PID", False);
    auto pid_oku = [&](Window w) -> long {
        Atom tur = None;
        int bicim = 0;
        unsigned long adet = 0, kalan = 0;
        unsigned char* veri = nullptr;
        long sonuc = -1;
        if (XGetWindowProperty(d, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &tur, &bicim, &adet, &kalan, &veri) ==
                Success &&
            veri) {
            if (adet == 1 && bicim == 32) sonuc = static_cast<long>(*reinterpret_cast<unsigned long*>(veri));
            XFree(veri);
        }
        return sonuc;
    };
    Window r, e, *cocuklar = nullptr;
    unsigned int n = 0;
    Window bulunan = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &r, &e, &cocuklar, &n)) return 0;
    for (unsigned int i = 0; i < n && !bulunan; ++i) {
        std::vector<Window> adaylar{cocuklar[i]};
        Window* torunlar = nullptr;
        unsigned int m = 0;
        if (XQueryTree(d, cocuklar[i], &r, &e, &torunlar, &m)) {
            adaylar.insert(adaylar.end(), torunlar, torunlar + m);
            if (torunlar) XFree(torunlar);
        }
        for (Window w : adaylar) {
            if (pid_oku(w) != pid) continue;
            XWindowAttributes o{};
            if (!XGetWindowAttributes(d, w, &o) || o.c_class != InputOutput) continue;
            if (gorunur_sart && o.map_state != IsViewable) continue;
            // Qt's hidden helper windows are tiny; the panel is at least 400 x 190.
            if (o.width < 100 || o.height < 100) continue;
            bulunan = w;
            break;
        }
    }
    if (cocuklar) XFree(cocuklar);
    return bulunan;
}

inline bool gorunur_mu(Display* d, Window w) {
    XWindowAttributes o{};
    return XGetWindowAttributes(d, w, &o) && o.map_state == IsViewable;
}

// A window's rectangle in root coordinates.
struct Dikdortgen {
    int x = 0, y = 0, genislik = 0, yukseklik = 0;
};
inline Dikdortgen ekrandaki_yeri(Display* d, Window w) {
    XWindowAttributes o{};
    Dikdortgen s;
    if (!XGetWindowAttributes(d, w, &o)) return s;
    Window cocuk;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &s.x, &s.y, &cocuk);
    s.genislik = o.width;
    s.yukseklik = o.height;
    return s;
}

// Pixels of a screen rectangle (as shown: read from the root window, without a compositor the
// panel's opacity does not blend) whose three channels are all at least `esik`: text in the
// panel's light colours on its dark background.
inline int acik_piksel_sayisi(Display* d, Dikdortgen alan, int esik = 0xd0) {
    if (alan.genislik <= 0 || alan.yukseklik <= 0) return 0;
    XImage* resim = XGetImage(d, DefaultRootWindow(d), alan.x, alan.y, static_cast<unsigned>(alan.genislik),
                              static_cast<unsigned>(alan.yukseklik), AllPlanes, ZPixmap);
    if (!resim) return 0;
    int n = 0;
    for (int y = 0; y < alan.yukseklik; ++y)
        for (int x = 0; x < alan.genislik; ++x) {
            const unsigned long p = XGetPixel(resim, x, y);
            const int r = static_cast<int>((p & resim->red_mask) >> 16), g = static_cast<int>((p & resim->green_mask) >> 8),
                      b = static_cast<int>(p & resim->blue_mask);
            n += r >= esik && g >= esik && b >= esik;
        }
    XDestroyImage(resim);
    return n;
}

// The raw pixels of a screen rectangle, for telling whether something in it has changed.
inline std::vector<unsigned long> pikseller(Display* d, Dikdortgen alan) {
    std::vector<unsigned long> s;
    XImage* resim = XGetImage(d, DefaultRootWindow(d), alan.x, alan.y, static_cast<unsigned>(alan.genislik),
                              static_cast<unsigned>(alan.yukseklik), AllPlanes, ZPixmap);
    if (!resim) return s;
    s.reserve(static_cast<std::size_t>(alan.genislik) * alan.yukseklik);
    for (int y = 0; y < alan.yukseklik; ++y)
        for (int x = 0; x < alan.genislik; ++x) s.push_back(XGetPixel(resim, x, y));
    XDestroyImage(resim);
    return s;
}

inline Window aktif_pencere(Display* d) {
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    Window w = 0;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &tur, &bicim, &adet, &kalan, &veri) == Success &&
        veri) {
        if (adet == 1) w = static_cast<Window>(*reinterpret_cast<unsigned long*>(veri));
        XFree(veri);
    }
    return w;
}

// Whether another client holds a passive grab of Alt+`tus` on the root window: a grab of our own
// is refused then. A free key is released again at once. Only for keys the caller does not use
// itself: the other client would be refused the key while we hold it.
inline bool alt_tusu_alinmis_mi(Display* d, KeySym tus) {
    static bool reddedildi;
    reddedildi = false;
    XSync(d, False);
    auto onceki = XSetErrorHandler([](Display*, XErrorEvent* e) {
        if (e->error_code == BadAccess) reddedildi = true;
        return 0;
    });
    const KeyCode kod = XKeysymToKeycode(d, tus);
    XGrabKey(d, kod, Mod1Mask, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    const bool alinmis = reddedildi;
    if (!alinmis) XUngrabKey(d, kod, Mod1Mask, DefaultRootWindow(d));
    XSync(d, False);
    XSetErrorHandler(onceki);
    return alinmis;
}

// Every record of the daily activity logs in `klasor`/kayitlar, in file and line order.
inline std::vector<nlohmann::ordered_json> kayitlari_oku(const std::filesystem::path& klasor) {
    std::vector<std::filesystem::path> dosyalar;
    std::error_code h;
    for (const auto& g : std::filesystem::directory_iterator(klasor / "kayitlar", h))
        if (g.path().extension() == ".jsonl") dosyalar.push_back(g.path());
    std::sort(dosyalar.begin(), dosyalar.end());
    std::vector<nlohmann::ordered_json> kayitlar;
    for (const auto& yol : dosyalar) {
        std::ifstream g(yol, std::ios::binary);
        std::string satir;
        while (std::getline(g, satir)) {
            if (!satir.empty() && satir.back() == '\r') satir.pop_back();
            if (satir.empty()) continue;
            // A line still being written is skipped until it is whole.
            auto j = nlohmann::ordered_json::parse(satir, nullptr, false);
            if (!j.is_discarded()) kayitlar.push_back(std::move(j));
        }
    }
    return kayitlar;
}

// tarvix --panel with its own settings folder and translation endpoints; ended with the object.
class Tarvix {
public:
    Tarvix(const QString& program, const QString& klasor, const QString& google_url, const QString& mymemory_url,
           const QString& cikti_dosyasi) {
        auto ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert("TARVIX_KLASOR", klasor);
        ortam.insert("TARVIX_GOOGLE_URL", google_url);
        ortam.insert("TARVIX_MYMEMORY_URL", mymemory_url);
        // The start-up release check is refused at once on loopback instead of going out.
        ortam.insert("TARVIX_GITHUB_API_URL", "http://127.0.0.1:1");
        ortam.remove("QT_QPA_PLATFORM");
        surec_.setProcessEnvironment(ortam);
        surec_.setProgram(program);
        surec_.setArguments({"--panel"});
        surec_.setStandardOutputFile(cikti_dosyasi, QIODevice::Append);
        surec_.setStandardErrorFile(cikti_dosyasi, QIODevice::Append);
        surec_.start();
        surec_.waitForStarted(10000);
    }
    ~Tarvix() { bitir(); }
    void bitir() {
        if (surec_.state() == QProcess::NotRunning) return;
        surec_.terminate();
        if (!surec_.waitForFinished(5000)) {
            surec_.kill();
            surec_.waitForFinished(5000);
        }
    }
    bool calisiyor() const { return surec_.state() == QProcess::Running; }
    qint64 kimlik() const { return surec_.processId(); }

private:
    QProcess surec_;
};

}  // namespace tarvix::test
