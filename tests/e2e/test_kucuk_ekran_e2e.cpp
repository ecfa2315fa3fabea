// The real tarvix binary on small screens: a private X server of 1366x768 and one of 1920x1080,
// each with openbox, and a fresh folder. The default place (40, 900) is below both screens'
// edges; the panel must come up whole inside the screen, its compose entry included.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <thread>

#include "okuma_yardimci.h"
#include "x11_yardimci.h"

using namespace tarvix;
using namespace std::chrono_literals;

namespace {

// Xvfb and openbox on a display number of their own, ended with the object.
class OzelEkran {
public:
    // Tries display numbers from 140 up to 199 and stops at the first that yields a name. If none
    // does, or Xvfb can't be started, ad_ stays empty and openbox isn't launched, so callers must
    // check ad() first.
    OzelEkran(int genislik, int yukseklik) {
        for (int n = 140; n < 200 && ad_.isEmpty(); ++n) {
            // A socket or a lock file marks the number as taken by another server, so it is passed
            // over.
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            sunucu_.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                                   QStringLiteral("%1x%2x24").arg(genislik).arg(yukseklik),
                                                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!sunucu_.waitForStarted(5000)) return;
            const std::string ad = ":" + std::to_string(n);
            // A started process doesn't accept clients yet; a trial connection shows when the
            // server does.
            test::bekle(
                [&] {
                    if (Display* d = XOpenDisplay(ad.c_str())) {
                        XCloseDisplay(d);
                        return true;
                    }
                    return sunucu_.state() != QProcess::Running;
                },
                10s);
            if (sunucu_.state() == QProcess::Running) ad_ = QString::fromStdString(ad);
        }
        if (ad_.isEmpty()) return;
        // DISPLAY is changed in openbox's copy of the environment only; the test's own is left
        // alone here.
        auto ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("DISPLAY"), ad_);
        pencere_yoneticisi_.setProcessEnvironment(ortam);
        pencere_yoneticisi_.start(QStringLiteral("openbox"), {});
        pencere_yoneticisi_.waitForStarted(5000);
        // Being started doesn't mean openbox manages windows yet, hence the pause.
        std::this_thread::sleep_for(500ms);
    }
    // The window manager goes first, since it is a client of the server. Each gets three seconds
    // to end by itself before it is killed.
    ~OzelEkran() {
        for (QProcess* p : {&pencere_yoneticisi_, &sunucu_}) {
            p->terminate();
            if (!p->waitForFinished(3000)) p->kill();
            p->waitForFinished(3000);
        }
    }
    const QString& ad() const { return ad_; }

private:
    QProcess sunucu_, pencere_yoneticisi_;
    QString ad_;
};

TEST(KucukEkran, PanelEkraninIcindeAcilir) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "Xvfb ya da openbox yok";
    // At 900 with a height of 380 the panel would end at 1280, past 1080; on the 768 screen even
    // its top would be outside.
    for (const auto& [genislik, yukseklik] : {std::pair{1366, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(genislik) + "x" + std::to_string(yukseklik));
        // Declared before the folder and the panel's process, so it is destroyed after them and
        // the display outlives its client.
        OzelEkran ekran(genislik, yukseklik);
        ASSERT_FALSE(ekran.ad().isEmpty()) << "X sunucusu baslamadi";
        QTemporaryDir klasor;
        ASSERT_TRUE(klasor.isValid());
        // No game here: a panel that sticks to the game would stay hidden.
        QFile ayar(klasor.filePath(QStringLiteral("ayar.json")));
        ASSERT_TRUE(ayar.open(QIODevice::WriteOnly));
        ayar.write(R"({"panel": {"oyuna_yapisik": false}})");
        // Closing flushes the settings to disk before tarvix starts.
        ayar.close();

        // Must precede the start of tarvix below.
        qputenv("DISPLAY", ekran.ad().toUtf8());
        test::Tarvix tarvix(QStringLiteral(TARVIX_IKILI), klasor.path(), QStringLiteral("http://127.0.0.1:1/a"),
                            QStringLiteral("http://127.0.0.1:1/b"), klasor.filePath(QStringLiteral("cikti.txt")));
        Display* d = XOpenDisplay(ekran.ad().toUtf8().constData());
        ASSERT_NE(d, nullptr);
        Window panel = 0;
        // The lambda also stores the window it finds; 0 means not there yet.
        ASSERT_TRUE(test::bekle([&] { return (panel = test::surec_penceresi(d, tarvix.kimlik())) != 0; }, 20s));
        const test::Dikdortgen yer = test::ekrandaki_yeri(d, panel);
        EXPECT_GE(yer.x, 0);
        EXPECT_GE(yer.y, 0);
        EXPECT_LE(yer.x + yer.genislik, genislik);
        EXPECT_LE(yer.y + yer.yukseklik, yukseklik) << "panelin alti ekranin disinda: y " << yer.y;
        // The exact size rules out a panel that fits only by shrinking: at 380 high, y can be at
        // most 388 on the 768 screen and 700 on the 1080 one.
        EXPECT_EQ(yer.genislik, 440);
        EXPECT_EQ(yer.yukseklik, 380);
        XCloseDisplay(d);
    }
}

}  // namespace
