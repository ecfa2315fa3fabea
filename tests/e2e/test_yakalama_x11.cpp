// The X11 capture of the stand-in game under Xvfb: the chat box's pixels arrive, a window placed
// on top of the game does not reach them, and the end of the window is reported.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "capture/goruntu.h"
#include "platform/hata.h"
#include "platform/x11/yakalama_x11.h"
#include "sahte_oyun_yardimci.h"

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

// Collects frames offered by a capture session on request.
class Toplayici {
public:
    platform::YakalamaAraci::KareGeldi kare_geldi() {
        return [this](const platform::KareGorunumu& k) {
            std::lock_guard l(m_);
            ++gelen_;
            if (!istek_) return;
            Goruntu g{k.genislik, k.yukseklik, std::vector<std::uint8_t>(static_cast<std::size_t>(k.genislik) * k.yukseklik * 3)};
            for (int y = 0; y < k.yukseklik; ++y)
                for (int x = 0; x < k.genislik; ++x) {
                    const std::uint8_t* p = k.veri + y * k.satir_adimi + static_cast<std::size_t>(x) * k.kanal;
                    std::uint8_t* h = g.rgb.data() + (static_cast<std::size_t>(y) * k.genislik + x) * 3;
                    h[0] = p[2];
                    h[1] = p[1];
                    h[2] = p[0];
                }
            kare_ = std::move(g);
            istek_ = false;
            c_.notify_all();
        };
    }
    platform::YakalamaAraci::Kapandi kapandi() {
        return [this] {
            std::lock_guard l(m_);
            kapandi_ = true;
            c_.notify_all();
        };
    }
    std::optional<Goruntu> kare(std::chrono::seconds sure = 15s) {
        std::unique_lock l(m_);
        kare_.reset();
        istek_ = true;
        c_.wait_for(l, sure, [this] { return kare_.has_value() || kapandi_; });
        istek_ = false;
        return std::move(kare_);
    }
    bool kapanmayi_bekle(std::chrono::seconds sure = 15s) {
        std::unique_lock l(m_);
        return c_.wait_for(l, sure, [this] { return kapandi_; });
    }

private:
    std::mutex m_;
    std::condition_variable c_;
    bool istek_ = false;
    bool kapandi_ = false;
    int gelen_ = 0;
    std::optional<Goruntu> kare_;
};

std::array<int, 3> piksel(const Goruntu& g, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * g.genislik + x) * 3;
    return {g.rgb[i], g.rgb[i + 1], g.rgb[i + 2]};
}

int renk_sayisi(const Goruntu& g, std::array<int, 3> renk, int sol, int ust, int sag, int alt) {
    int n = 0;
    for (int y = ust; y < alt; ++y)
        for (int x = sol; x < sag; ++x) n += piksel(g, x, y) == renk;
    return n;
}

// The first frame with the chat drawn: the stand-in may still be starting up. Chat-coloured
// pixels in the four line slots and none below them.
std::optional<Goruntu> sohbetli_kare(Toplayici& t) {
    std::optional<Goruntu> kare;
    for (int i = 0; i < 100; ++i) {
        kare = t.kare();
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
    platform::x11::X11Yakalama yakalama(20ms);
    Toplayici t;
    auto oturum = yakalama.baslat(baslik_, t.kare_geldi(), t.kapandi());
    // The first frames may precede the stand-in's first paint; the chat lines show within a few.
    const std::optional<Goruntu> kare = sohbetli_kare(t);
    ASSERT_TRUE(kare);
    ASSERT_EQ(kare->genislik, 900);
    ASSERT_EQ(kare->yukseklik, 1365);
    // Four Party lines at the top of the chat box, in the Party colour, nothing below them.
    EXPECT_GT(renk_sayisi(*kare, PARTI, 0, 1205, 450, 1205 + 4 * 17), 40);
    EXPECT_EQ(renk_sayisi(*kare, PARTI, 0, 1205 + 4 * 17, 900, 1365), 0);
    // The box is dark behind the text: its right end holds no text.
    for (const auto& [x, y] : {std::pair{895, 1210}, {895, 1360}, {700, 1300}})
        for (int c : piksel(*kare, x, y)) EXPECT_LT(c, 110) << x << "," << y;
    // The prepared OCR image of the default rectangle has the chat box's size.
    const Goruntu ocr = goruntu::hazirla(*kare, 0, 1205, 900, 1365, 2, goruntu::hazirlik_oku(Ayarlar{}));
    EXPECT_EQ(ocr.genislik, 1880);
    EXPECT_EQ(ocr.yukseklik, 400);
    oturum->durdur();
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

    platform::x11::X11Yakalama yakalama(20ms);
    Toplayici t;
    auto oturum = yakalama.baslat(baslik_, t.kare_geldi(), t.kapandi());
    const std::optional<Goruntu> kare = sohbetli_kare(t);
    ASSERT_TRUE(kare);
    EXPECT_EQ(renk_sayisi(*kare, {255, 0, 255}, 0, 0, kare->genislik, kare->yukseklik), 0);
    EXPECT_GT(renk_sayisi(*kare, PARTI, 0, 1205, 450, 1205 + 4 * 17), 40);
    oturum->durdur();
    XDestroyWindow(d_, ortu);
    XSync(d_, False);
}

TEST_F(YakalamaX11, PencereKapaninaBildirilir) {
    platform::x11::X11Yakalama yakalama(20ms);
    Toplayici t;
    auto oturum = yakalama.baslat(baslik_, t.kare_geldi(), t.kapandi());
    ASSERT_TRUE(t.kare());
    oyun_->bitir();
    EXPECT_TRUE(t.kapanmayi_bekle());
    oturum->durdur();
}

TEST_F(YakalamaX11, BilinmeyenBaslikBaslamaz) {
    platform::x11::X11Yakalama yakalama;
    Toplayici t;
    EXPECT_THROW(yakalama.baslat(baslik_ + "_yok", t.kare_geldi(), t.kapandi()), platform::PlatformHatasi);
}

}  // namespace
