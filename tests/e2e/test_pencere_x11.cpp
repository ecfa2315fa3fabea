// X11Pencereler on a real X server: windows made by the test stand for the game's.
// GoogleTest before Xlib: Xlib's macros (None, Bool, Status) break gtest's templates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/fabrika.h"
#include "platform/x11/x11.h"
#include "x11_yardimci.h"

extern char** environ;

namespace tarvix {
namespace {

namespace fs = std::filesystem;
using platform::PencereKimligi;
using platform::PlatformHatasi;
using platform::x11::X11Pencereler;
using test::bekle;
using test::XBaglanti;

struct PencereAyari {
    const char* net_wm_name = nullptr;  // UTF-8
    const char* wm_name = nullptr;      // Latin-1 (STRING)
    bool net_wm_pid = true;
};

// A top-level window of the stand-in game's class, mapped and managed by the window manager.
Window oyun_penceresi(Display* d, const PencereAyari& ayar) {
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 20, 20, 400, 300, 0, 0, 0);
    XClassHint ipucu{const_cast<char*>("sro_client.exe"), const_cast<char*>("CLIENT")};
    XSetClassHint(d, w, &ipucu);
    if (ayar.net_wm_name) {
        XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(ayar.net_wm_name),
                        static_cast<int>(std::strlen(ayar.net_wm_name)));
    }
    if (ayar.wm_name) {
        XChangeProperty(d, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(ayar.wm_name), static_cast<int>(std::strlen(ayar.wm_name)));
    }
    if (ayar.net_wm_pid) {
        long pid = getpid();
        XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&pid), 1);
    }
    XMapWindow(d, w);
    XSync(d, False);
    return w;
}

bool listede(X11Pencereler& p, Window w) {
    const auto l = p.ust_pencereler();
    return std::find(l.begin(), l.end(), w) != l.end();
}

std::ptrdiff_t sira(const std::vector<PencereKimligi>& l, Window w) {
    auto it = std::find(l.begin(), l.end(), w);
    return it == l.end() ? -1 : it - l.begin();
}

class X11PencereTesti : public testing::Test {
protected:
    void SetUp() override {
        X_EKRANI_GEREK();
        ASSERT_TRUE(x) << "X ekranina baglanilamadi";
    }
    Window ac(const PencereAyari& ayar) {
        Window w = oyun_penceresi(*x, ayar);
        pencereler.push_back(w);
        EXPECT_TRUE(bekle([&] { return listede(p, w); })) << "pencere yoneticisi pencereyi listelemedi";
        return w;
    }
    void TearDown() override {
        if (!x) return;
        for (Window w : pencereler) XDestroyWindow(*x, w);
        XSync(*x, False);
    }

    XBaglanti x;
    X11Pencereler p;
    std::vector<Window> pencereler;
};

TEST_F(X11PencereTesti, OyunPenceresiniTanir) {
    const Window w = ac({.net_wm_name = "SRO_Client \xc4\x9f\xc3\xbc\xc5\x9f", .wm_name = "SRO_Client"});
    auto fabrikadan = platform::pencereler_olustur();

    EXPECT_THAT(fabrikadan->ust_pencereler(), testing::Contains(w));
    EXPECT_EQ(p.sinif(w), "CLIENT");
    EXPECT_EQ(p.baslik(w), "SRO_Client \xc4\x9f\xc3\xbc\xc5\x9f");  // _NET_WM_NAME wins over WM_NAME
    EXPECT_TRUE(p.pencere_mi(w));
    EXPECT_TRUE(bekle([&] { return p.gorunur_mu(w); }));
    EXPECT_FALSE(p.simge_mi(w));
    EXPECT_EQ(p.surec_kimligi(w), static_cast<std::uint32_t>(getpid()));
    EXPECT_EQ(p.surec_yolu(getpid()), fs::read_symlink("/proc/self/exe").string());
    // Its place on the screen, for the panel to sit over it.
    const auto yer = p.dikdortgen(w);
    ASSERT_TRUE(yer);
    EXPECT_EQ(yer->genislik, 400);
    EXPECT_EQ(yer->yukseklik, 300);
    Window cocuk = 0;
    int sol = 0, ust = 0;
    XTranslateCoordinates(*x, w, DefaultRootWindow(*x), 0, 0, &sol, &ust, &cocuk);
    EXPECT_EQ(yer->x, sol);
    EXPECT_EQ(yer->y, ust);
}

// A client that sets neither _NET_WM_PID nor _NET_WM_NAME: the server names its process, and the
// Latin-1 WM_NAME arrives as UTF-8.
TEST_F(X11PencereTesti, PidsizVeEskiBaslikliPencere) {
    const Window w = ac({.wm_name = "Oyun \xe9\xfc", .net_wm_pid = false});
    EXPECT_EQ(p.baslik(w), "Oyun \xc3\xa9\xc3\xbc");
    EXPECT_EQ(p.surec_kimligi(w), static_cast<std::uint32_t>(getpid()));
}

// Minimised counts as visible (the manager unmaps it, Windows keeps WS_VISIBLE), so that the game
// lookup finds a minimised game and restores it; a withdrawn window is not visible.
TEST_F(X11PencereTesti, SimgeVeGizliDurumlari) {
    const Window w = ac({.net_wm_name = "SRO_Client"});
    ASSERT_TRUE(bekle([&] { return p.gorunur_mu(w); }));

    XIconifyWindow(*x, w, DefaultScreen(*x));
    XSync(*x, False);
    EXPECT_TRUE(bekle([&] { return p.simge_mi(w); }));
    EXPECT_TRUE(p.gorunur_mu(w));

    XMapWindow(*x, w);
    XSync(*x, False);
    EXPECT_TRUE(bekle([&] { return !p.simge_mi(w); }));

    XWithdrawWindow(*x, w, DefaultScreen(*x));
    XSync(*x, False);
    EXPECT_TRUE(bekle([&] { return !p.gorunur_mu(w); }));
    EXPECT_FALSE(p.simge_mi(w));
    EXPECT_TRUE(p.pencere_mi(w));
}

TEST_F(X11PencereTesti, OnPencereEtkinPencere) {
    const Window a = ac({.net_wm_name = "A"});
    const Window b = ac({.net_wm_name = "B"});
    for (Window w : {a, b, a}) {
        test::xdotool("windowactivate --sync " + std::to_string(w));
        EXPECT_TRUE(bekle([&] { return p.on_pencere() == w; })) << std::hex << w << " " << p.on_pencere();
    }
}

// Topmost first, as EnumWindows: the window raised last comes first.
TEST_F(X11PencereTesti, SiraUsttekiIlk) {
    const Window a = ac({.net_wm_name = "A"});
    const Window b = ac({.net_wm_name = "B"});
    for (auto [ust, alt] : {std::pair{a, b}, std::pair{b, a}}) {
        test::xdotool("windowraise " + std::to_string(ust));
        EXPECT_TRUE(bekle([&] {
            const auto l = p.ust_pencereler();
            return sira(l, ust) >= 0 && sira(l, alt) >= 0 && sira(l, ust) < sira(l, alt);
        })) << std::hex << ust;
    }
}

TEST_F(X11PencereTesti, KapananPencereCokmedenHataVerir) {
    const Window w = ac({.net_wm_name = "SRO_Client"});
    pencereler.clear();
    XDestroyWindow(*x, w);
    XSync(*x, False);

    EXPECT_THROW(p.sinif(w), PlatformHatasi);
    EXPECT_THROW(p.baslik(w), PlatformHatasi);
    EXPECT_FALSE(p.pencere_mi(w));
    EXPECT_FALSE(p.gorunur_mu(w));
    EXPECT_FALSE(p.simge_mi(w));
    EXPECT_EQ(p.surec_kimligi(w), 0u);
    EXPECT_FALSE(p.dikdortgen(w));
    EXPECT_TRUE(bekle([&] { return !listede(p, w); }));
    EXPECT_FALSE(p.pencere_mi(0));
    // The connection is still good after the errors.
    EXPECT_NO_THROW(p.on_pencere());
}

// Restores an environment variable when the test ends.
class OrtamDegiskeni {
public:
    explicit OrtamDegiskeni(const char* ad) : ad_(ad) {
        if (const char* d = std::getenv(ad)) eski_ = d;
    }
    ~OrtamDegiskeni() {
        if (eski_) setenv(ad_, eski_->c_str(), 1);
        else unsetenv(ad_);
    }

private:
    const char* ad_;
    std::optional<std::string> eski_;
};

TEST(X11PencereEkransiz, KurulurCagrilarHataVerir) {
    OrtamDegiskeni ekran("DISPLAY");
    unsetenv("DISPLAY");
    X11Pencereler p;
    EXPECT_THROW(p.ust_pencereler(), PlatformHatasi);
    EXPECT_THROW(p.sinif(1), PlatformHatasi);
    EXPECT_THROW(p.on_pencere(), PlatformHatasi);
    EXPECT_THROW(p.gorunur_mu(1), PlatformHatasi);
    // Process paths need no display.
    EXPECT_TRUE(p.surec_yolu(getpid()).has_value());
}

// A private X server without a window manager, started by the test; DISPLAY points at it while
// the object lives.
class OzelXSunucu {
public:
    OzelXSunucu() : ekran_("DISPLAY") {
        int boru[2];
        if (pipe(boru) != 0) return;
        const std::string fd = std::to_string(boru[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t eylem;
        posix_spawn_file_actions_init(&eylem);
        posix_spawn_file_actions_addopen(&eylem, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "Xvfb", &eylem, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&eylem);
        close(boru[1]);
        std::string numara;
        char c;
        while (pid_ > 0 && read(boru[0], &c, 1) == 1 && c != '\n') numara += c;
        close(boru[0]);
        if (!numara.empty()) setenv("DISPLAY", (":" + numara).c_str(), 1);
        hazir_ = !numara.empty();
    }
    ~OzelXSunucu() { durdur(); }
    bool hazir() const { return hazir_; }
    void durdur() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
    }

private:
    OrtamDegiskeni ekran_;
    pid_t pid_ = 0;
    bool hazir_ = false;
};

bool xvfb_var() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// Without EWMH lists and _NET_ACTIVE_WINDOW: the root's children topmost first, and the
// top-level window that holds the focus (also when a child of it has it).
TEST(X11PencereEkransiz, PencereYoneticisizSunucu) {
    if (!xvfb_var()) GTEST_SKIP() << "Xvfb yok";
    OzelXSunucu sunucu;
    ASSERT_TRUE(sunucu.hazir());
    XBaglanti x;
    ASSERT_TRUE(x);
    const Window a = oyun_penceresi(*x, {.net_wm_name = "A"});
    const Window b = oyun_penceresi(*x, {.net_wm_name = "B"});
    const Window cocuk = XCreateSimpleWindow(*x, b, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(*x, cocuk);
    XRaiseWindow(*x, a);
    XSetInputFocus(*x, cocuk, RevertToParent, CurrentTime);
    XSync(*x, False);

    X11Pencereler p;
    const auto l = p.ust_pencereler();
    EXPECT_EQ(sira(l, a), 0);
    EXPECT_EQ(sira(l, b), 1);
    EXPECT_EQ(sira(l, cocuk), -1);
    EXPECT_EQ(p.on_pencere(), b);
}

TEST(X11PencereEkransiz, SunucuGidinceSurecAyaktaKalir) {
    if (!xvfb_var()) GTEST_SKIP() << "Xvfb yok";
    OzelXSunucu sunucu;
    ASSERT_TRUE(sunucu.hazir());
    X11Pencereler p;
    EXPECT_NO_THROW(p.ust_pencereler());

    // Xlib's own handling would end the process here.
    sunucu.durdur();
    EXPECT_THROW(p.ust_pencereler(), PlatformHatasi);
    EXPECT_THROW(p.on_pencere(), PlatformHatasi);  // a new connection fails as well
}

// A running copy of `sleep` under a chosen file name and argv[0]; killed at the end.
class Surec {
public:
    Surec(const fs::path& program, const std::string& arguman0) {
        const char* argv[] = {arguman0.c_str(), "60", nullptr};
        if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        // posix_spawn returns while exec is still laying out the new arguments.
        bekle([&] {
            std::ifstream f("/proc/" + std::to_string(pid_) + "/cmdline");
            return f.get() != std::ifstream::traits_type::eof();
        });
    }
    ~Surec() { bitir(); }
    void bitir() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
};

// A game under Wine runs as Wine's loader; its program is argv[0], a Windows path.
TEST(X11PencereSurecYolu, WineSureciProgramYolunuVerir) {
    const fs::path klasor = fs::temp_directory_path() / ("tarvix_pencere_" + std::to_string(getpid()));
    fs::create_directories(klasor);
    const std::string oyun = "C:\\Oyunlar\\Silkroad\\sro_client.exe";
    struct Durum {
        const char* dosya;
        bool silinsin;  // replaced on disk while running, as by an update
        bool wine;
    };
    for (const Durum& d : {Durum{"wine", false, true}, Durum{"wine64", false, true},
                           Durum{"wine-preloader", false, true}, Durum{"wine64-preloader", true, true},
                           Durum{"sro_client", false, false}, Durum{"sro_client_eski", true, false}}) {
        SCOPED_TRACE(d.dosya);
        const fs::path program = klasor / d.dosya;
        fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
        Surec s(program, oyun);
        ASSERT_GT(s.pid(), 0);
        if (d.silinsin) fs::remove(program);
        X11Pencereler p;
        EXPECT_EQ(p.surec_yolu(s.pid()), d.wine ? oyun : program.string());
        const pid_t pid = s.pid();
        s.bitir();
        EXPECT_FALSE(p.surec_yolu(pid).has_value());
    }
    fs::remove_all(klasor);
}

}  // namespace
}  // namespace tarvix
