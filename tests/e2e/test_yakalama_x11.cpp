// The X11 capture of the stand-in game under Xvfb: the chat box's pixels arrive, a window placed
// on top of the game does not reach them, a request waits for a minimised window to come back,
// and the end of the window is reported.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <thread>

#include "capture/goruntu.h"
#include "platform/hata.h"
#include "platform/x11/yakalama_x11.h"
#include "sahte_oyun_yardimci.h"
#include "tests/yakalama_yardimci.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace tarvix;

namespace {

using namespace std::chrono_literals;

const QByteArray SOHBET =
    "Hassan7(Party):yalla khalas 3ayez arou7\n"
    "Crix(Party):who wants to do unique hunt\n"
    "Bob(Party):tamam geliyorum hemen\n"
    "Kayra(Party):selam millet party var mi\n";

// Party lines are drawn in this colour; their glyph stems hold it exactly.
constexpr std::array<int, 3> PARTI{120, 220, 255};

int yoksay(Display*, XErrorEvent*) { return 0; }

using yakalama_testi::Istek;
using yakalama_testi::Kare;
using yakalama_testi::kare_iste;
using yakalama_testi::renk_sayisi;

Goruntu rgb_goruntu(const Kare& k) {
    Goruntu g{k.genislik, k.yukseklik, {}};
    g.rgb.reserve(static_cast<std::size_t>(k.genislik) * k.yukseklik * 3);
    for (int y = 0; y < k.yukseklik; ++y)
        for (int x = 0; x < k.genislik; ++x)
            for (int c : k.rgb(x, y)) g.rgb.push_back(static_cast<std::uint8_t>(c));
    return g;
}

// The first frame with the chat drawn: the stand-in may still be starting up. Chat-coloured
// pixels in the four line slots and none below them.
std::optional<Kare> sohbetli_kare(platform::YakalamaOturumu& oturum) {
    std::optional<Kare> kare;
    for (int i = 0; i < 100; ++i) {
        kare = kare_iste(oturum).kare;
        if (!kare) return kare;
        if (renk_sayisi(*kare, PARTI, 0, 1205, 450, 1205 + 4 * 17) > 0) return kare;
        std::this_thread::sleep_for(50ms);
    }
    return kare;
}

class YakalamaX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok: masaustu testi atlandi";
        XSetErrorHandler(yoksay);
        d_ = XOpenDisplay(nullptr);
        ASSERT_NE(d_, nullptr);
        ASSERT_TRUE(klasor_.isValid());
        sohbet_ = klasor_.filePath("sohbet.txt");
        QFile f(sohbet_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SOHBET);
        f.close();
        baslik_ = "SRO_Client_yakalama_" + std::to_string(::getpid());
        oyun_.emplace(QString::fromStdString(test::sahte_oyun_yolu().string()),
                      QStringList{"--sohbet", sohbet_, "--baslik", QString::fromStdString(baslik_)});
        pencere_ = test::pencere_bekle(d_, baslik_);
        ASSERT_NE(pencere_, 0u) << "sahte oyun penceresi gorunmedi";
    }
    void TearDown() override {
        oyun_.reset();
        if (d_) XCloseDisplay(d_);
    }

    Display* d_ = nullptr;
    QTemporaryDir klasor_;
    QString sohbet_;
    std::string baslik_;
    std::optional<test::SahteOyun> oyun_;
    Window pencere_ = 0;
};

TEST_F(YakalamaX11, SohbetKutusuPikselleri) {
    auto oturum = platform::x11::X11Yakalama().ac(pencere_);
    // The first frames may precede the stand-in's first paint; the chat lines show within a few.
    const std::optional<Kare> kare = sohbetli_kare(*oturum);
    ASSERT_TRUE(kare);
    ASSERT_EQ(kare->genislik, 900);
    ASSERT_EQ(kare->yukseklik, 1365);
    // Four Party lines at the top of the chat box, in the Party colour, nothing below them.
    EXPECT_GT(renk_sayisi(*kare, PARTI, 0, 1205, 450, 1205 + 4 * 17), 40);
    EXPECT_EQ(renk_sayisi(*kare, PARTI, 0, 1205 + 4 * 17, 900, 1365), 0);
    // The box is dark behind the text: its right end holds no text.
    for (const auto& [x, y] : {std::pair{895, 1210}, {895, 1360}, {700, 1300}})
        for (int c : kare->rgb(x, y)) EXPECT_LT(c, 110) << x << "," << y;
    // The prepared OCR image of the default rectangle has the chat box's size.
    const Goruntu ocr = goruntu::hazirla(rgb_goruntu(*kare), 0, 1205, 900, 1365, 2, goruntu::hazirlik_oku(Ayarlar{}));
    EXPECT_EQ(ocr.genislik, 1880);
    EXPECT_EQ(ocr.yukseklik, 400);
}

TEST_F(YakalamaX11, UstteKalanPencereKareyeGirmez) {
    // A solid magenta window over the chat box, above the game in the stacking order.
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
    std::this_thread::sleep_for(200ms);
    // The cover really is on screen over the chat box.
    XImage* ekran = XGetImage(d_, DefaultRootWindow(d_), x + 450, y + 1300, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(XGetPixel(ekran, 0, 0) & 0xffffff, 0xff00ffu);
    XDestroyImage(ekran);

    auto oturum = platform::x11::X11Yakalama().ac(pencere_);
    const std::optional<Kare> kare = sohbetli_kare(*oturum);
    ASSERT_TRUE(kare);
    EXPECT_EQ(renk_sayisi(*kare, {255, 0, 255}, 0, 0, kare->genislik, kare->yukseklik), 0);
    EXPECT_GT(renk_sayisi(*kare, PARTI, 0, 1205, 450, 1205 + 4 * 17), 40);
    XDestroyWindow(d_, ortu);
    XSync(d_, False);
}

TEST_F(YakalamaX11, SimgeyeKucultulmusPencereAcilincaKareVerir) {
    auto oturum = platform::x11::X11Yakalama().ac(pencere_);
    ASSERT_EQ(kare_iste(*oturum).sonuc, platform::KareSonucu::verildi);
    XIconifyWindow(d_, pencere_, DefaultScreen(d_));
    XSync(d_, False);
    // Unmapped: nothing to read until the deadline.
    Istek i;
    for (int n = 0; n < 100; ++n) {
        i = kare_iste(*oturum, 100ms);
        if (i.sonuc != platform::KareSonucu::verildi) break;
    }
    EXPECT_EQ(i.sonuc, platform::KareSonucu::zaman_asimi);
    EXPECT_FALSE(i.kare);

    // A request that is waiting takes the frame once the window is restored, long before its
    // deadline would answer a time-out.
    std::thread acici([this] {
        std::this_thread::sleep_for(300ms);
        Display* d = XOpenDisplay(nullptr);
        XMapWindow(d, pencere_);
        XCloseDisplay(d);
    });
    i = kare_iste(*oturum, 600s);
    acici.join();
    EXPECT_EQ(i.sonuc, platform::KareSonucu::verildi);
    ASSERT_TRUE(i.kare);
    EXPECT_EQ(i.kare->genislik, 900);
}

TEST_F(YakalamaX11, KapananPencereBildirilir) {
    auto oturum = platform::x11::X11Yakalama().ac(pencere_);
    ASSERT_EQ(kare_iste(*oturum).sonuc, platform::KareSonucu::verildi);
    oyun_->bitir();
    // The server may still be tearing the window down for a moment after the process is gone.
    Istek i;
    for (int n = 0; n < 100; ++n) {
        i = kare_iste(*oturum);
        if (i.sonuc != platform::KareSonucu::verildi) break;
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(i.sonuc, platform::KareSonucu::kapandi);
    // And it stays so.
    EXPECT_EQ(kare_iste(*oturum).sonuc, platform::KareSonucu::kapandi);
}

TEST_F(YakalamaX11, OlmayanPencereAcilmaz) {
    const Window gecen = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d_, gecen);
    XSync(d_, False);
    EXPECT_THROW(platform::x11::X11Yakalama().ac(gecen), platform::PlatformHatasi);
}

}  // namespace
