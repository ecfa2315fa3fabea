// The panel and its settings window on small screens: two virtual screens of the offscreen Qt
// platform, 1366 x 768 (primary) and 1920 x 1080 to its right, as laptops and common monitors
// have them. A saved or default place below a screen's edge comes back into that screen's work
// area, at construction and on every show.

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "panel_ortami.h"

using namespace tarvix;
using namespace tarvix::test;

namespace {

// Before the application exists: the platform reads its screens from this file.
const bool EKRANLAR_KURULDU = [] {
    // One file per process: ctest runs the cases of this file side by side.
    const QString ad = QStringLiteral("tarvix_kucuk_ekranlar_%1.json").arg(QCoreApplication::applicationPid());
    const QString yol = QString::fromStdString((fs::temp_directory_path() / ad.toStdString()).string());
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(R"({"screens": [
        {"name": "dizustu", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "dpr": 1},
        {"name": "ikinci", "x": 1366, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1}]})");
    f.close();
    static const std::string silinecek = yol.toStdString();
    std::atexit([] { std::remove(silinecek.c_str()); });
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + yol).toUtf8());
    return true;
}();

const QRect DIZUSTU(0, 0, 1366, 768);
const QRect IKINCI(1366, 0, 1920, 1080);

TEST_F(PanelTesti, PanelKucukEkranaSigar) {
    ASSERT_TRUE(EKRANLAR_KURULDU);
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    struct Durum {
        const char* ad;
        Json panel;
        QRect beklenen;
    };
    const std::vector<Durum> durumlar = {
        {"varsayilan yer", Json::object(), QRect(40, 768 - 380, 440, 380)},
        {"ikinci ekranin altinda", {{"x", 1500}, {"y", 1000}}, QRect(1500, 1080 - 380, 440, 380)},
        {"iki ekranin da disinda", {{"x", -900}, {"y", -500}}, QRect(0, 0, 440, 380)},
        {"ekrandan buyuk", {{"x", -200}, {"y", 0}, {"genislik", 1800}, {"yukseklik", 900}}, QRect(0, 0, 1366, 768)},
        {"sigan yer degismez", {{"x", 200}, {"y", 300}}, QRect(200, 300, 440, 380)},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Panel& p = kur({{"panel", d.panel}});
        EXPECT_EQ(p.kok()->geometry(), d.beklenen);
        EXPECT_TRUE(DIZUSTU.contains(p.kok()->geometry()) || IKINCI.contains(p.kok()->geometry()));
    }

    // Moved off the screen while hidden (a screen taken away, another resolution): the next
    // show brings it back.
    Panel& p = kur();
    p.gorunurluk_degistir();
    p.kok()->setGeometry(60, 700, 440, 380);
    p.gorunurluk_degistir();
    EXPECT_EQ(p.kok()->geometry(), QRect(60, 768 - 380, 440, 380));
}

// While the game is shown the panel goes over it, on the game's screen.
TEST_F(PanelTesti, PanelGorunenOyununUstuneGelir) {
    ASSERT_TRUE(EKRANLAR_KURULDU);
    std::optional<platform::Dikdortgen> oyun = platform::Dikdortgen{1500, 100, 1280, 720};
    olaylar.oyun_alani = [&] { return oyun; };
    Panel& p = kur();  // the default place, on the other screen
    EXPECT_EQ(p.kok()->geometry(), QRect(1500, 100 + 720 - 380, 440, 380));

    // A game too small for the panel: its screen only.
    oyun = platform::Dikdortgen{1400, 50, 300, 150};
    p.gorunurluk_degistir();
    p.kok()->setGeometry(40, 900, 440, 380);
    p.gorunurluk_degistir();
    EXPECT_TRUE(IKINCI.contains(p.kok()->geometry()));
    EXPECT_EQ(p.kok()->geometry(), QRect(1366, 1080 - 380, 440, 380));

    // No game shown: the screen under the panel.
    oyun.reset();
    p.gorunurluk_degistir();
    p.kok()->setGeometry(40, 900, 440, 380);
    p.gorunurluk_degistir();
    EXPECT_EQ(p.kok()->geometry(), QRect(40, 768 - 380, 440, 380));
}

TEST_F(PanelTesti, AyarPenceresiEkranaSigar) {
    ASSERT_TRUE(EKRANLAR_KURULDU);
    Panel& p = kur();  // at the bottom of the small screen
    p.ayarlar_ac();
    olaylari_isle();
    AyarPenceresi* pencere = test::ayar_penceresi();
    ASSERT_NE(pencere, nullptr);
    EXPECT_TRUE(DIZUSTU.contains(pencere->geometry())) << pencere->geometry().y() << "+" << pencere->height();
    // Right edges together while it fits.
    EXPECT_EQ(pencere->geometry().right(), p.kok()->geometry().right());
    ayarlari_kapat();
}

}  // namespace
