// Goz over the X11 backends with the stand-in game under Xvfb: the game's window is found by
// class and process name, a frame of it is captured with the chat box drawn and a window on top
// left out, the chat crop is prepared from it, a closed game answers no frame, and another
// window carrying the game's title is never what is captured.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include "capture/goz.h"
#include "platform/x11/x11.h"
#include "platform/x11/yakalama_x11.h"
#include "sahte_oyun_yardimci.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace tarvix;
using namespace std::chrono_literals;

namespace {

constexpr std::array<int, 3> PARTI{120, 220, 255};

int yoksay(Display*, XErrorEvent*) { return 0; }

int renk_sayisi(const Goruntu& g, std::array<int, 3> renk, int sol, int ust, int sag, int alt) {
    int n = 0;
    for (int y = ust; y < alt; ++y)
        for (int x = sol; x < sag; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * g.genislik + x) * 3;
            n += g.rgb[i] == renk[0] && g.rgb[i + 1] == renk[1] && g.rgb[i + 2] == renk[2];
        }
    return n;
}

class GozX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok: masaustu testi atlandi";
        XSetErrorHandler(yoksay);
        d_ = XOpenDisplay(nullptr);
        ASSERT_NE(d_, nullptr);
        ASSERT_TRUE(klasor_.isValid());
        // The settings file of chat_kirp lives here, not beside the test binary.
        ::setenv("TARVIX_KLASOR", klasor_.path().toLocal8Bit().constData(), 1);
        // A copy under a name of its own makes the process name unique on a shared display.
        surec_adi_ = "sro_goz_" + std::to_string(::getpid()) + ".exe";
        const QString program = klasor_.filePath(QString::fromStdString(surec_adi_));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(test::sahte_oyun_yolu().string()), program));
        QFile sohbet(klasor_.filePath("sohbet.txt"));
        ASSERT_TRUE(sohbet.open(QIODevice::WriteOnly));
        sohbet.write("Hassan7(Party):yalla khalas 3ayez arou7\nCrix(Party):who wants to do unique hunt\n");
        sohbet.close();
        baslik_ = "SRO_Client_goz_" + std::to_string(::getpid());
        oyun_.emplace(program, QStringList{"--sohbet", sohbet.fileName(), "--baslik", QString::fromStdString(baslik_)});
        pencere_ = test::pencere_bekle(d_, baslik_);
        ASSERT_NE(pencere_, 0u) << "sahte oyun penceresi gorunmedi";
    }
    void TearDown() override {
        oyun_.reset();
        if (d_) XCloseDisplay(d_);
    }

    Display* d_ = nullptr;
    QTemporaryDir klasor_;
    std::string surec_adi_, baslik_;
    std::optional<test::SahteOyun> oyun_;
    Window pencere_ = 0;
    platform::x11::X11Pencereler pencereler_;
    platform::x11::X11Yakalama yakalama_;
};

// Settings naming the game by this process and class, for a finder of its own.
struct Oyun {
    Oyun(platform::Pencereler& pencereler, const std::string& surec_adi, const std::string& sinif)
        : ayarlar(belge(surec_adi, sinif), "/yok/ayar.json"), bulucu(pencereler, ayarlar) {}
    static Json belge(const std::string& surec_adi, const std::string& sinif) {
        Json b = varsayilan_belge();
        b["surec_adi"] = surec_adi;
        b["pencere_sinifi"] = sinif;
        return b;
    }
    AyarSahibi ayarlar;
    OyunPenceresi bulucu;
};

TEST_F(GozX11, OyunPenceresiniBulurKaresiniAlirSohbetiKirpar) {
    Oyun oyun(pencereler_, surec_adi_, "client");
    Goz goz(oyun.bulucu, yakalama_);
    ASSERT_EQ(goz.pencere_bul(), platform::PencereKimligi{pencere_});

    // A window over the chat box, like the overlay panel.
    int x = 0, y = 0;
    Window cocuk;
    XTranslateCoordinates(d_, pencere_, DefaultRootWindow(d_), 0, 0, &x, &y, &cocuk);
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = 0xff00ff;
    const Window ortu = XCreateWindow(d_, DefaultRootWindow(d_), x, y + 1150, 900, 215, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(d_, ortu);
    XSync(d_, False);

    // The stand-in may still be drawing its first frames.
    AlinanKare kare;
    for (int i = 0; i < 100; ++i) {
        kare = goz.kare_al(10.0);
        ASSERT_TRUE(kare);
        if (renk_sayisi(*kare, PARTI, 0, 1205, 450, 1205 + 2 * 17) > 0) break;
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(kare->genislik, 900);
    ASSERT_EQ(kare->yukseklik, 1365);
    EXPECT_GT(renk_sayisi(*kare, PARTI, 0, 1205, 450, 1205 + 2 * 17), 40);
    EXPECT_EQ(renk_sayisi(*kare, PARTI, 0, 1205 + 2 * 17, 900, 1365), 0);
    EXPECT_EQ(renk_sayisi(*kare, {255, 0, 255}, 0, 0, 900, 1365), 0);

    // The default preparation: nearest neighbour, factor 2, border 20, contrast 2.2.
    const Goruntu ocr = goz.chat_kirp(*kare, Ayarlar{});  // the default rectangle and scale
    ASSERT_EQ(ocr.genislik, 1880);
    ASSERT_EQ(ocr.yukseklik, 400);
    EXPECT_EQ(std::vector<std::uint8_t>(ocr.rgb.begin(), ocr.rgb.begin() + 40 * 3), std::vector<std::uint8_t>(40 * 3, 0));
    // The Party text stays the brightest thing in the image: its blue channel is at the top.
    int parlak = 0;
    for (int yy = 40; yy < 40 + 2 * 2 * 17; ++yy)
        for (int xx = 40; xx < 940; ++xx) parlak += ocr.rgb[(static_cast<std::size_t>(yy) * 1880 + xx) * 3 + 2] == 255;
    EXPECT_GT(parlak, 100);

    XDestroyWindow(d_, ortu);
    XSync(d_, False);
    goz.kapat();
}

TEST_F(GozX11, OnPencereOyunMu) {
    Oyun oyun(pencereler_, surec_adi_, "CLIENT");
    Goz goz(oyun.bulucu, yakalama_);
    QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(pencere_)});
    EXPECT_TRUE(goz.on_pencere_oyun_mu());
    Oyun baska_oyun(pencereler_, "baska_oyun.exe", "CLIENT");
    Goz baska(baska_oyun.bulucu, yakalama_);
    EXPECT_FALSE(baska.on_pencere_oyun_mu());
}

TEST_F(GozX11, KapananOyunKareVermezYenidenAcilaniBulur) {
    Oyun oyun(pencereler_, surec_adi_, "CLIENT");
    Goz goz(oyun.bulucu, yakalama_);
    ASSERT_TRUE(goz.kare_al(10.0));
    oyun_->bitir();
    // Whether the end report or the search sees it first, no frame comes, and at once.
    EXPECT_FALSE(goz.kare_al(30.0));
    EXPECT_FALSE(goz.kare_al(30.0));

    oyun_.emplace(klasor_.filePath(QString::fromStdString(surec_adi_)),
                  QStringList{"--baslik", QString::fromStdString(baslik_)});
    ASSERT_NE(test::pencere_bekle(d_, baslik_), 0u);
    EXPECT_TRUE(goz.kare_al(10.0));
}

// A folder window named after the game, opened before it: the read takes the game's own window,
// found by class and process and opened by its id.
TEST_F(GozX11, AyniBaslikliIkinciPencereYakalanmaz) {
    oyun_->bitir();
    oyun_.reset();
    const Window tuzak = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 40, 40, 300, 200, 0, 0, 0x00ff00);
    XStoreName(d_, tuzak, baslik_.c_str());
    XChangeProperty(d_, tuzak, XInternAtom(d_, "_NET_WM_NAME", False), XInternAtom(d_, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(baslik_.data()),
                    static_cast<int>(baslik_.size()));
    XMapRaised(d_, tuzak);
    XSync(d_, False);
    ASSERT_EQ(test::pencere_bekle(d_, baslik_), tuzak);

    oyun_.emplace(klasor_.filePath(QString::fromStdString(surec_adi_)),
                  QStringList{"--baslik", QString::fromStdString(baslik_)});
    Oyun oyun(pencereler_, surec_adi_, "CLIENT");
    Goz goz(oyun.bulucu, yakalama_);
    std::optional<platform::PencereKimligi> bulunan;
    for (int i = 0; i < 300 && !bulunan; ++i) {
        bulunan = goz.pencere_bul();
        if (!bulunan) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(bulunan) << "sahte oyun penceresi gorunmedi";
    EXPECT_NE(*bulunan, platform::PencereKimligi{tuzak});
    AlinanKare kare;
    for (int i = 0; i < 100 && !kare; ++i) kare = goz.kare_al(10.0);
    ASSERT_TRUE(kare);
    EXPECT_EQ(kare->genislik, 900);
    EXPECT_EQ(kare->yukseklik, 1365);
    EXPECT_EQ(renk_sayisi(*kare, {0, 255, 0}, 0, 0, std::min(kare->genislik, 300), std::min(kare->yukseklik, 200)),
              0);
    goz.kapat();
    XDestroyWindow(d_, tuzak);
    XSync(d_, False);
}

}  // namespace
