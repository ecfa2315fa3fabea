// Top-level windows over Xlib and EWMH, owning processes through _NET_WM_PID, the X-Resource
// extension and /proc.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

#include "platform/x11/hata_tuzagi.h"
#include "platform/x11/x11.h"

namespace tarvix::platform::x11 {

namespace {

// Answers questions about top-level windows and their processes, asking the X server afresh on
// each call. Except for surec_yolu, which reads only /proc, the public methods take the lock, get
// the connection from baglanti and then read properties or attributes under an error trap, so that
// a vanished window becomes an ordinary result. Where the window manager publishes no EWMH
// property, they fall back to older sources such as the root's children, WM_NAME or the input
// focus. A lost connection noticed by denetle makes the call throw, and the next call connects
// again.
enum AtomNo {
    NET_CLIENT_LIST_STACKING,
    NET_CLIENT_LIST,
    NET_WM_NAME,
    UTF8_STRING_,
    COMPOUND_TEXT_,
    NET_WM_PID,
    WM_STATE_,
    NET_WM_STATE,
    NET_WM_STATE_HIDDEN,
    NET_ACTIVE_WINDOW,
    ATOM_SAYISI
};

// Same order as AtomNo: XInternAtoms fills the atom array by position, so a name inserted in only
// one of the two lists shifts the meaning of those after it.
const char* ATOM_ADLARI[ATOM_SAYISI] = {
    "_NET_CLIENT_LIST_STACKING",
    "_NET_CLIENT_LIST",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "COMPOUND_TEXT",
    "_NET_WM_PID",
    "WM_STATE",
    "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN",
    "_NET_ACTIVE_WINDOW",
};

struct XSerbest {
    void operator()(void* p) const {
        if (p) XFree(p);
    }
};

// One window property as the server keeps it. `tur` is None when the window has no such property.
struct Ozellik {
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0;
    std::unique_ptr<unsigned char, XSerbest> veri;

    // Format-32 items arrive as C longs, whatever the wire size.
    const unsigned long* uzunlar() const { return reinterpret_cast<const unsigned long*>(veri.get()); }
    // Gives an empty string unless the items are bytes. The length comes from adet, so zero bytes
    // inside the value are kept.
    std::string metin() const {
        return bicim == 8 && veri ? std::string(reinterpret_cast<const char*>(veri.get()), adet) : std::string();
    }
};

std::string onaltilik(PencereKimligi pencere) {
    char s[32];
    std::snprintf(s, sizeof s, "0x%lx", static_cast<unsigned long>(pencere));
    return s;
}

std::string latin1_utf8(const std::string& s) {
    std::string sonuc;
    // Unsigned matters: as a signed char, a byte from 0x80 up would be negative and take the ASCII
    // branch.
    for (unsigned char c : s) {
        if (c < 0x80) {
            sonuc += static_cast<char>(c);
        } else {
            // Latin-1 codes equal the first 256 Unicode code points, so two bytes are enough: 0xE9
            // gives 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
            sonuc += static_cast<char>(0xC0 | (c >> 6));
            sonuc += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return sonuc;
}

// Wine's loader runs every Windows program; the program itself is argv[0].
bool wine_yukleyicisi_mi(const std::string& ad) {
    return ad == "wine" || ad == "wine64" || ad == "wine-preloader" || ad == "wine64-preloader";
}

// The connection-lost hooks. Xlib's defaults end the process; for our connections they return,
// so that the call fails with an exception and the next call opens a new connection. The
// process-wide hook passes other connections on to the hook that was there before.
std::mutex bizim_kilit;
// Shared by all X11Pencereler objects, each of which has a lock of its own; hence the separate
// bizim_kilit.
std::set<Display*> bizim_baglantilar;
XIOErrorHandler onceki_io = nullptr;

// Returning is only half of it: Xlib then calls the connection's exit handler, which ends the
// process unless baglanti has replaced it with baglanti_koptu.
int io_hatasi(Display* d) {
    {
        std::lock_guard k(bizim_kilit);
        if (bizim_baglantilar.count(d)) return 0;
    }
    return onceki_io ? onceki_io(d) : 0;
}

void baglanti_koptu(Display*, void* bayrak) { *static_cast<bool*>(bayrak) = true; }

}  // namespace

struct X11Pencereler::Ic {
    std::mutex kilit;
    Display* d = nullptr;
    bool koptu = false;
    std::array<Atom, ATOM_SAYISI> atom{};
    bool xres = false;  // XResQueryClientIds (X-Resource 1.2) is there

    ~Ic() { kapat(); }

    // The close can still talk to the server, so the connection stays in the set until it is done,
    // and a loss found then is recognised as ours. It runs outside bizim_kilit because io_hatasi
    // takes that lock. koptu is cleared last, since the close may set it.
    void kapat() {
        if (d) {
            XCloseDisplay(d);
            std::lock_guard k(bizim_kilit);
            bizim_baglantilar.erase(d);
        }
        d = nullptr;
        koptu = false;
    }

    // The caller holds kilit. A connection marked as lost is replaced here, and the atoms and xres
    // are asked for again, because they belong to the server that gave them.
    Display* baglanti() {
        if (d && koptu) kapat();
        if (d) return d;
        static std::once_flag io_kuruldu;
        // Once per process: a second installation would get io_hatasi back as the earlier hook,
        // and it would then call itself without end for a foreign connection.
        std::call_once(io_kuruldu, [] { onceki_io = XSetIOErrorHandler(io_hatasi); });
        d = XOpenDisplay(nullptr);
        if (!d) {
            const char* ad = std::getenv("DISPLAY");
            throw PlatformHatasi(std::string("X ekranina baglanilamadi (DISPLAY=") + (ad ? ad : "") + ")");
        }
        {
            std::lock_guard k(bizim_kilit);
            bizim_baglantilar.insert(d);
        }
        // Xlib keeps the address of koptu, so this Ic must stay in place while the connection is
        // open.
        XSetIOErrorExitHandler(d, baglanti_koptu, &koptu);
        // False creates names the server does not know yet, so a missing window manager does not
        // leave None entries in the array.
        XInternAtoms(d, const_cast<char**>(ATOM_ADLARI), ATOM_SAYISI, False, atom.data());
        int olay = 0, hata = 0, ana = 0, ara = 0;
        // Versions 1.2 and 2.0 pass, 1.1 does not.
        xres = XResQueryExtension(d, &olay, &hata) && XResQueryVersion(d, &ana, &ara) &&
               (ana > 1 || (ana == 1 && ara >= 2));
        denetle();
        return d;
    }

    // After requests: a lost connection is a failure of this call.
    void denetle() {
        if (koptu) {
            kapat();
            throw PlatformHatasi("X sunucusuyla baglanti koptu");
        }
    }

    // nullopt when the window is gone (or the request failed).
    std::optional<Ozellik> oku(Window w, Atom ad, Atom tur = AnyPropertyType, long uzunluk = 1 << 20) {
        // A live window without the property gives tur None; a property of another type gives its
        // real type and no items. Callers therefore check tur, bicim or adet before using the
        // data. uzunluk counts 32-bit units, so the default allows 4 MiB.
        Ozellik o;
        unsigned long kalan = 0;
        unsigned char* veri = nullptr;
        XHataTuzagi tuzak(d);
        const int durum = XGetWindowProperty(d, w, ad, 0, uzunluk, False, tur, &o.tur, &o.bicim, &o.adet, &kalan, &veri);
        // Owned before the checks, so the early return and a throw from denetle both free it.
        o.veri.reset(veri);
        // Closing the trap syncs with the server, which may be what uncovers a lost connection;
        // denetle has to come after it.
        const int hata = tuzak.bitir();
        denetle();
        if (durum != Success || hata != 0) return std::nullopt;
        return o;
    }

    // The window exists; its attributes.
    std::optional<XWindowAttributes> nitelikler(Window w) {
        XWindowAttributes a{};
        XHataTuzagi tuzak(d);
        const Status tamam = XGetWindowAttributes(d, w, &a);
        const int hata = tuzak.bitir();
        denetle();
        if (!tamam || hata != 0) return std::nullopt;
        return a;
    }

    // nullopt stands for a vanished window as well as for one without WM_STATE; compared with
    // IconicState, both are simply false.
    std::optional<long> wm_state(Window w) {
        auto o = oku(w, atom[WM_STATE_], atom[WM_STATE_], 2);
        if (!o || o->bicim != 32 || o->adet < 1) return std::nullopt;
        return static_cast<long>(o->uzunlar()[0]);
    }
};

X11Pencereler::X11Pencereler() : ic_(std::make_unique<Ic>()) {}

X11Pencereler::~X11Pencereler() = default;

std::vector<PencereKimligi> X11Pencereler::ust_pencereler() {
    std::lock_guard k(ic_->kilit);
    Display* d = ic_->baglanti();
    const Window kok = DefaultRootWindow(d);

    // The window manager's stacking list, reversed: topmost first, as Windows enumerates. Its
    // plain client list (mapping order) when there is no stacking list.
    for (AtomNo liste : {NET_CLIENT_LIST_STACKING, NET_CLIENT_LIST}) {
        auto o = ic_->oku(kok, ic_->atom[liste], XA_WINDOW);
        if (!o || o->tur != XA_WINDOW || o->bicim != 32) continue;
        // A list of the right type with no items is a valid answer: the result is empty and the
        // next source is not tried.
        std::vector<PencereKimligi> v(o->uzunlar(), o->uzunlar() + o->adet);
        if (liste == NET_CLIENT_LIST_STACKING) std::reverse(v.begin(), v.end());
        return v;
    }

    // No EWMH manager: the root's children, also bottom to top.
    Window kok_donen = 0, ust = 0;
    Window* cocuklar = nullptr;
    unsigned int adet = 0;
    XHataTuzagi tuzak(d);
    const Status tamam = XQueryTree(d, kok, &kok_donen, &ust, &cocuklar, &adet);
    // Takes the list over at once, so the throws below do not leak it.
    std::unique_ptr<Window, XSerbest> sahip(cocuklar);
    tuzak.bitir();
    ic_->denetle();
    if (!tamam) throw PlatformHatasi("XQueryTree basarisiz");
    // Without children the pointer is null and adet is 0; the two iterators are then equal and the
    // result is empty.
    std::vector<PencereKimligi> v(std::make_reverse_iterator(cocuklar + adet), std::make_reverse_iterator(cocuklar));
    return v;
}

// Answers the class part of WM_CLASS. XGetClassHint fails alike for a window without the hint and
// for one that is gone; the trapped error code separates them, giving an empty string for the
// first and an exception for the second.
std::string X11Pencereler::sinif(PencereKimligi pencere) {
    std::lock_guard k(ic_->kilit);
    Display* d = ic_->baglanti();
    XClassHint ipucu{};
    XHataTuzagi tuzak(d);
    const Status var = XGetClassHint(d, static_cast<Window>(pencere), &ipucu);
    std::unique_ptr<char, XSerbest> ad(ipucu.res_name), sinif(ipucu.res_class);
    const int hata = tuzak.bitir();
    ic_->denetle();
    if (hata != 0) throw PlatformHatasi("pencere yok: " + onaltilik(pencere));
    return var && sinif ? std::string(sinif.get()) : std::string();
}

// Prefers the UTF-8 _NET_WM_NAME, then reads WM_NAME and converts it by its type. A window with
// neither has an empty title, while a vanished one throws.
std::string X11Pencereler::baslik(PencereKimligi pencere) {
    std::lock_guard k(ic_->kilit);
    ic_->baglanti();
    const Window w = static_cast<Window>(pencere);
    auto ad = ic_->oku(w, ic_->atom[NET_WM_NAME], ic_->atom[UTF8_STRING_]);
    if (!ad) throw PlatformHatasi("pencere yok: " + onaltilik(pencere));
    if (ad->tur == ic_->atom[UTF8_STRING_] && ad->bicim == 8) return ad->metin();

    auto eski = ic_->oku(w, XA_WM_NAME);
    if (!eski) throw PlatformHatasi("pencere yok: " + onaltilik(pencere));
    if (eski->tur == None || eski->bicim != 8) return {};
    if (eski->tur == XA_STRING) return latin1_utf8(eski->metin());
    if (eski->tur == ic_->atom[COMPOUND_TEXT_]) {
        // Only borrows the bytes; eski still owns and frees them.
        XTextProperty tp{eski->veri.get(), eski->tur, eski->bicim, eski->adet};
        char** liste = nullptr;
        int n = 0;
        if (Xutf8TextPropertyToTextList(ic_->d, &tp, &liste, &n) == Success && liste) {
            std::string s = n > 0 && liste[0] ? liste[0] : "";
            XFreeStringList(liste);
            return s;
        }
    }
    return eski->metin();  // UTF8_STRING, or the bytes as they are
}

bool X11Pencereler::gorunur_mu(PencereKimligi pencere) {
    std::lock_guard k(ic_->kilit);
    ic_->baglanti();
    const Window w = static_cast<Window>(pencere);
    auto a = ic_->nitelikler(w);
    if (!a) return false;
    // Like WS_VISIBLE: shown by its program, even when minimised (the manager unmaps those).
    if (a->map_state != IsUnmapped) return true;
    // Unmapped and not iconic means withdrawn or never shown, which counts as not visible.
    return ic_->wm_state(w) == IconicState;
}

// Either sign is enough: the iconic WM_STATE or the hidden entry among the EWMH states. A vanished
// window gives false.
bool X11Pencereler::simge_mi(PencereKimligi pencere) {
    std::lock_guard k(ic_->kilit);
    ic_->baglanti();
    const Window w = static_cast<Window>(pencere);
    if (ic_->wm_state(w) == IconicState) return true;
    auto durum = ic_->oku(w, ic_->atom[NET_WM_STATE], XA_ATOM);
    if (!durum || durum->tur != XA_ATOM || durum->bicim != 32) return false;
    const auto* ilk = durum->uzunlar();
    return std::find(ilk, ilk + durum->adet, ic_->atom[NET_WM_STATE_HIDDEN]) != ilk + durum->adet;
}

std::optional<Dikdortgen> X11Pencereler::dikdortgen(PencereKimligi pencere) {
    std::lock_guard k(ic_->kilit);
    Display* d = ic_->baglanti();
    const Window w = static_cast<Window>(pencere);
    auto a = ic_->nitelikler(w);
    if (!a) return std::nullopt;
    int x = 0, y = 0;
    Window cocuk = 0;
    // The attributes hold a position relative to the parent, which may be the manager's frame, so
    // the window's own corner is translated to the root. A client at (4, 24) inside a borderless
    // frame at (100, 200) gives (104, 224). The size is that of the client without the frame.
    if (!XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &cocuk)) return std::nullopt;
    return Dikdortgen{x, y, a->width, a->height};
}

bool X11Pencereler::pencere_mi(PencereKimligi pencere) {
    std::lock_guard k(ic_->kilit);
    ic_->baglanti();
    // 0 is X's None and names no window, so the server is not asked about it.
    return pencere != 0 && ic_->nitelikler(static_cast<Window>(pencere)).has_value();
}

// 0 means unknown, and is also the answer for a vanished window.
std::uint32_t X11Pencereler::surec_kimligi(PencereKimligi pencere) {
    std::lock_guard k(ic_->kilit);
    Display* d = ic_->baglanti();
    const Window w = static_cast<Window>(pencere);
    auto pid = ic_->oku(w, ic_->atom[NET_WM_PID], XA_CARDINAL, 1);
    if (!pid) return 0;
    if (pid->tur == XA_CARDINAL && pid->bicim == 32 && pid->adet == 1 && pid->uzunlar()[0] > 0)
        return static_cast<std::uint32_t>(pid->uzunlar()[0]);
    if (!ic_->xres) return 0;

    // The server knows the process of a local client that did not say it.
    XResClientIdSpec istek{w, XRES_CLIENT_ID_PID_MASK};
    long adet = 0;
    XResClientIdValue* kimlikler = nullptr;
    XHataTuzagi tuzak(d);
    const Status durum = XResQueryClientIds(d, 1, &istek, &adet, &kimlikler);
    const int hata = tuzak.bitir();
    std::uint32_t sonuc = 0;
    if (durum == Success && hata == 0) {
        // Stops at the first positive id; XResGetClientPid gives -1 for an entry that holds no
        // process id.
        for (long i = 0; i < adet && sonuc == 0; ++i) {
            const pid_t p = XResGetClientPid(&kimlikler[i]);
            if (p > 0) sonuc = static_cast<std::uint32_t>(p);
        }
    }
    // Freed before denetle, which may throw.
    if (kimlikler) XResClientIdsDestroy(adet, kimlikler);
    ic_->denetle();
    return sonuc;
}

std::optional<std::string> X11Pencereler::surec_yolu(std::uint32_t surec) {
    // Only /proc: no display needed.
    if (surec == 0) return std::nullopt;
    const std::filesystem::path klasor = "/proc/" + std::to_string(surec);
    std::error_code hata;
    std::string yol = std::filesystem::read_symlink(klasor / "exe", hata).string();
    // Covers a process that has ended and one whose exe link this user may not read.
    if (hata || yol.empty()) return std::nullopt;
    // A program replaced on disk while it runs (an update) keeps its path with this mark.
    constexpr std::string_view silinmis = " (deleted)";
    // "/opt/oyun (deleted)" loses its last 10 characters and becomes "/opt/oyun". This comes
    // before the Wine test, which compares the bare file name.
    if (yol.ends_with(silinmis)) yol.resize(yol.size() - silinmis.size());

    if (wine_yukleyicisi_mi(std::filesystem::path(yol).filename().string())) {
        std::ifstream f(klasor / "cmdline", std::ios::binary);
        std::string arguman0;
        // Arguments in cmdline end with a zero byte, so reading up to the first one gives argv[0]
        // with any spaces intact. Under Wine this may be a Windows path. If it is empty or
        // unreadable, the loader's own path is the answer.
        if (f && std::getline(f, arguman0, '\0') && !arguman0.empty()) return arguman0;
    }
    return yol;
}

PencereKimligi X11Pencereler::on_pencere() {
    std::lock_guard k(ic_->kilit);
    Display* d = ic_->baglanti();
    auto etkin = ic_->oku(DefaultRootWindow(d), ic_->atom[NET_ACTIVE_WINDOW], XA_WINDOW, 1);
    // A manager that reports no active window stores 0 here; that is returned as it is, without
    // looking at the focus.
    if (etkin && etkin->tur == XA_WINDOW && etkin->bicim == 32 && etkin->adet == 1) return etkin->uzunlar()[0];

    // No EWMH manager: the top-level window holding the input focus.
    Window odak = 0;
    int geri = 0;
    // One trap spans the whole climb, since a window can vanish between two steps.
    XHataTuzagi tuzak(d);
    XGetInputFocus(d, &odak, &geri);
    const Window kok = DefaultRootWindow(d);
    Window w = odak;
    // The focus is often on an inner window, so this climbs until the parent is the root. With
    // root > A > B and the focus on B, the first step moves to A and the second stops there.
    while (w != None && w != PointerRoot && w != kok) {
        Window k2 = 0, ust = 0;
        Window* cocuklar = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &k2, &ust, &cocuklar, &n)) break;
        if (cocuklar) XFree(cocuklar);
        if (ust == kok) break;
        w = ust;
    }
    tuzak.bitir();
    ic_->denetle();
    // No focus, focus that follows the pointer and focus on the root itself all give 0, as none of
    // them names a top-level window.
    return w == None || w == PointerRoot || w == kok ? 0 : w;
}

}  // namespace tarvix::platform::x11
