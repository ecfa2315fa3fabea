// The region selector on a real desktop: it captures the stand-in game's frame, a rectangle is
// dragged over it with xdotool and confirmed with Enter, and the settings file and the preview
// hold that rectangle. Without a game it ends with 1 before opening any window.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "core/json_dosya.h"
#include "sahte_oyun_yardimci.h"

using namespace tarvix;

namespace {

constexpr const char* SECICI_BASLIGI = "Tarvix - Chat bolgesini sec";
constexpr const char* BILDIRIM_BASLIGI = "Tarvix - Chat bolgesi";

int yoksay(Display*, XErrorEvent*) { return 0; }

class BolgeE2e : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok: masaustu testi atlandi";
        XSetErrorHandler(yoksay);
        d_ = XOpenDisplay(nullptr);
        ASSERT_NE(d_, nullptr);
        // A key left held down by an earlier desktop test would confirm the selector at once.
        QProcess::execute("xdotool", {"keyup", "Return", "KP_Enter"});
        ASSERT_TRUE(klasor_.isValid());
        surec_adi_ = "sro_bolge_" + std::to_string(::getpid()) + ".exe";
        // A stored rectangle that is not four whole numbers: the selector starts from the default.
        std::ofstream(yol("ayar.json")) << R"({"surec_adi": ")" << surec_adi_ << R"(", "chat_kutusu": [1, 2, "x"]})";
    }
    void TearDown() override {
        if (secici_.state() != QProcess::NotRunning) {
            secici_.kill();
            secici_.waitForFinished(10000);
        }
        oyun_.reset();
        if (d_) XCloseDisplay(d_);
    }

    std::filesystem::path yol(const char* ad) const { return klasor_.filePath(ad).toStdString(); }

    void oyunu_baslat() {
        const QString program = klasor_.filePath(QString::fromStdString(surec_adi_));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(test::sahte_oyun_yolu().string()), program));
        const std::string baslik = "SRO_Client_bolge_" + std::to_string(::getpid());
        oyun_.emplace(program, QStringList{"--baslik", QString::fromStdString(baslik)});
        ASSERT_NE(test::pencere_bekle(d_, baslik), 0u) << "sahte oyun penceresi gorunmedi";
    }

    void seciciyi_baslat() {
        auto ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert("TARVIX_KLASOR", klasor_.path());
        secici_.setProcessEnvironment(ortam);
        secici_.start(BOLGE_SURUCU, {});
        ASSERT_TRUE(secici_.waitForStarted(10000));
    }

    // Waits for the window that tells the outcome and closes it as a player would, with Enter.
    void bildirimi_kapat() {
        const Window w = test::pencere_bekle(d_, BILDIRIM_BASLIGI, std::chrono::seconds(60));
        ASSERT_NE(w, 0u) << "sonuc penceresi gorunmedi: " << secici_.readAllStandardError().toStdString();
        xdotool({"windowactivate", "--sync", QString::number(w)});
        xdotool({"key", "Return"});
    }

    static void xdotool(const QStringList& argumanlar) {
        ASSERT_EQ(QProcess::execute("xdotool", argumanlar), 0) << argumanlar.join(' ').toStdString();
    }

    Display* d_ = nullptr;
    QTemporaryDir klasor_;
    std::string surec_adi_;
    std::optional<test::SahteOyun> oyun_;
    QProcess secici_;
};

}  // namespace

TEST_F(BolgeE2e, SuruklenenDikdortgenChatKutusuVeOnizlemeOlur) {
    oyunu_baslat();
    seciciyi_baslat();
    const Window w = test::pencere_bekle(d_, SECICI_BASLIGI, std::chrono::seconds(60));
    ASSERT_NE(w, 0u) << "secici acilmadi: " << secici_.readAllStandardError().toStdString();

    // Full-screen over the whole root; the 900 x 1365 frame fits a 1920 x 1440 screen unscaled.
    XWindowAttributes kok{};
    XGetWindowAttributes(d_, DefaultRootWindow(d_), &kok);
    if (kok.width < 900 || kok.height < 1365) GTEST_SKIP() << "ekran kareden kucuk";
    int x0 = 0, y0 = 0;
    Window cocuk;
    // Give the window manager a moment to make it full-screen.
    for (int i = 0; i < 100; ++i) {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, w, &a);
        XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &x0, &y0, &cocuk);
        if (a.width == kok.width && a.height == kok.height && x0 == 0 && y0 == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(x0, 0);
    ASSERT_EQ(y0, 0);
    const double sol = (kok.width - 900) / 2.0, ust = (kok.height - 1365) / 2.0;
    // Screen points and the frame pixels they fall on (half to even, as the selector reads them).
    auto kare_x = [&](int x) { return static_cast<int>(std::nearbyint(x - sol)); };
    auto kare_y = [&](int y) { return static_cast<int>(std::nearbyint(y - ust)); };
    const int bx = static_cast<int>(sol) + 120, by = static_cast<int>(ust) + 1000;
    const int sx = bx + 600, sy = by + 250;

    xdotool({"windowactivate", "--sync", QString::number(w)});
    xdotool({"mousemove", QString::number(bx), QString::number(by), "sleep", "0.3", "mousedown", "1", "sleep", "0.2",
             "mousemove", QString::number(bx + 200), QString::number(by + 100), "sleep", "0.2", "mousemove",
             QString::number(sx), QString::number(sy), "sleep", "0.3", "mouseup", "1", "sleep", "0.3"});
    // A plain key (XTest) goes to the focused selector; a key sent to a window that closes on it
    // could leave Return held down on the server.
    xdotool({"key", "Return"});

    // The outcome is told in a window of its own, which the player closes.
    bildirimi_kapat();
    ASSERT_TRUE(secici_.waitForFinished(60000));
    const QString cikis = QString::fromUtf8(secici_.readAllStandardOutput());
    EXPECT_EQ(secici_.exitCode(), 0) << secici_.readAllStandardError().toStdString();

    const Json beklenen = Json::array({kare_x(bx), kare_y(by), kare_x(sx), kare_y(sy)});
    const Json ayar = ayar::json_oku(yol("ayar.json"), Json());
    EXPECT_EQ(ayar["chat_kutusu"], beklenen);
    EXPECT_EQ(ayar["surec_adi"], surec_adi_);
    EXPECT_TRUE(cikis.contains(QString::fromStdString("Chat kutusu kaydedildi: [" + std::to_string(kare_x(bx)) + ", " +
                                                      std::to_string(kare_y(by)) + ", " + std::to_string(kare_x(sx)) +
                                                      ", " + std::to_string(kare_y(sy)) + "]")))
        << cikis.toStdString();

    const qsizetype i = cikis.indexOf("Onizleme kaydedildi: ");
    ASSERT_GE(i, 0) << cikis.toStdString();
    const QString onizleme_yolu = cikis.mid(i + 21).section('\n', 0, 0);
    const QImage onizleme(onizleme_yolu);
    ASSERT_FALSE(onizleme.isNull()) << onizleme_yolu.toStdString();
    EXPECT_EQ(onizleme.size(), QSize(kare_x(sx) - kare_x(bx), kare_y(sy) - kare_y(by)));
    QFile::remove(onizleme_yolu);
}

TEST_F(BolgeE2e, OyunYoksaSeciciAcilmazPencereSoyler1IleBiter) {
    seciciyi_baslat();
    bildirimi_kapat();
    ASSERT_TRUE(secici_.waitForFinished(60000));
    EXPECT_EQ(secici_.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(secici_.readAllStandardError()).contains("Silkroad Online penceresi bulunamadi"));
    EXPECT_EQ(test::pencere_bekle(d_, SECICI_BASLIGI, std::chrono::milliseconds(200)), 0u);
    // Nothing was saved: the broken rectangle is still there.
    EXPECT_EQ(ayar::json_oku(yol("ayar.json"), Json())["chat_kutusu"], Json::array({1, 2, "x"}));
}
