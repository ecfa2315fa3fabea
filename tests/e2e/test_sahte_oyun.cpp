// The stand-in game's chat input, driven with real key presses (xdotool) under Xvfb: what the
// message sender relies on from the game. Each sent line must reach the --giden file.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <unistd.h>

#include "sahte_oyun_yardimci.h"

#include <X11/Xlib.h>

using namespace tarvix;

namespace {

int yoksay(Display*, XErrorEvent*) { return 0; }

// Runs xdotool while the event loop turns, so that this process can serve the clipboard.
void xdotool(const QStringList& argumanlar) {
    QProcess p;
    p.start("xdotool", argumanlar);
    p.waitForStarted();
    while (p.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        p.waitForFinished(20);
    }
}

class SahteOyunGirisi : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        static int argc = 1;
        static char ad[] = "test_sahte_oyun";
        static char* argv[] = {ad, nullptr};
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        uygulama_ = new QGuiApplication(argc, argv);
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok: masaustu testi atlandi";
        XSetErrorHandler(yoksay);
        d_ = XOpenDisplay(nullptr);
        ASSERT_NE(d_, nullptr);
        ASSERT_TRUE(klasor_.isValid());
        giden_ = klasor_.filePath("giden.txt");
    }
    void TearDown() override {
        oyun_.reset();
        if (d_) XCloseDisplay(d_);
    }
    void baslat(QStringList argumanlar) {
        baslik_ = "SRO_Client_giris_" + std::to_string(::getpid());
        argumanlar << "--giden" << giden_ << "--baslik" << QString::fromStdString(baslik_);
        oyun_.emplace(QString::fromStdString(test::sahte_oyun_yolu().string()), argumanlar);
        pencere_ = test::pencere_bekle(d_, baslik_);
        ASSERT_NE(pencere_, 0u);
        xdotool({"windowactivate", "--sync", QString::number(pencere_)});
    }
    // Real key presses (XTest) to the focused window: synthetic events to a window are ignored
    // by many programs.
    void tuslar(const QStringList& tuslar) {
        QStringList a{"key", "--delay", "30"};
        xdotool(a + tuslar);
    }
    void yaz(const QString& metin) { xdotool({"type", "--delay", "30", metin}); }
    // The lines sent so far, once `n` of them have arrived.
    QStringList giden(int n) {
        QElapsedTimer t;
        t.start();
        QStringList satirlar;
        while (t.elapsed() < 10000) {
            QFile f(giden_);
            if (f.open(QIODevice::ReadOnly)) {
                satirlar = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
                if (satirlar.size() >= n) break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return satirlar;
    }

    static QGuiApplication* uygulama_;
    Display* d_ = nullptr;
    QTemporaryDir klasor_;
    QString giden_;
    std::string baslik_;
    std::optional<test::SahteOyun> oyun_;
    Window pencere_ = 0;
};
QGuiApplication* SahteOyunGirisi::uygulama_ = nullptr;

TEST_F(SahteOyunGirisi, KanalIsaretleriVeDuzenleme) {
    baslat({"--oyuncu", "Ali"});
    // Enter opens, the text is typed, Enter sends; the mark chooses the channel.
    struct Durum {
        QString yazilan;
        QString beklenen;
    };
    const std::vector<Durum> durumlar{
        {"selam", "Ali(All):selam"},       {"#party var mi", "Ali(Party):party var mi"},
        {"@lonca", "Ali(Guild):lonca"},    {"%birlik", "Ali(Union):birlik"},
        {"&akademi", "Ali(Academy):akademi"}, {"$Crix naber", "Ali(Private):naber"},
    };
    for (const auto& d : durumlar) {
        tuslar({"Return"});
        yaz(d.yazilan);
        tuslar({"Return"});
    }
    // Backspace edits; in an empty line it does nothing; Escape drops the line.
    tuslar({"Return", "BackSpace"});
    yaz("hatq");
    tuslar({"BackSpace"});
    yaz("a");
    tuslar({"Return", "Return"});
    yaz("gitmeyecek");
    tuslar({"Escape"});
    // An empty line sends nothing. A last line marks the end of the input.
    tuslar({"Return", "Return", "Return"});
    yaz("son");
    tuslar({"Return"});

    QStringList beklenen;
    for (const auto& d : durumlar) beklenen << d.beklenen;
    beklenen << "Ali(All):hata" << "Ali(All):son";
    EXPECT_EQ(giden(static_cast<int>(beklenen.size())), beklenen);
}

TEST_F(SahteOyunGirisi, SonIsaretKalirPanoYapistirilir) {
    baslat({"--onek-kalsin"});
    tuslar({"Return"});
    yaz("#ilk");
    tuslar({"Return"});
    // The line opens holding "# "; the clipboard text (with non-ASCII letters) is pasted.
    QGuiApplication::clipboard()->setText(QStringLiteral("çağrı geliyor"));
    tuslar({"Return", "ctrl+v", "Return"});
    EXPECT_EQ(giden(2), (QStringList{"Tarvix(Party):ilk", QStringLiteral("Tarvix(Party):çağrı geliyor")}));
}

}  // namespace
