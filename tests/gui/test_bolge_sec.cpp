// The chat region selector without a game: the frame's scale and placement on the screen, the
// conversions both ways with clamping, the stored rectangle, the window's mouse and key handling
// on the offscreen Qt platform, and saving the selection with its preview.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "launcher/bolge_sec.h"

using namespace tarvix;
using namespace tarvix::bolge;
namespace fs = std::filesystem;

namespace {

// Tests the region selector in three layers: the conversion functions with tables of frame and
// screen sizes, the BolgeSecici window with synthetic mouse and key events, and secimi_kaydet
// writing into a temporary folder. The window and saving tests mostly take their frame from kare,
// whose pixel values encode their own coordinates, so a cropped image shows where it was cut. In
// the window tests surukle and fare deliver events to the widget, and the result is then read both
// in screen coordinates (secim) and in frame pixels (secilen_kutu). The conversion tests need no
// window and run without the fixture.
QApplication& uygulama() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both must
    // be static. The object is created once on the first call and not deleted, so it outlasts each
    // test.
    static int argc = 1;
    static char ad[] = "test_bolge_sec";
    static char* argv[] = {ad, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A frame of one colour with a marker pixel pattern: pixel (x, y) = (x % 256, y % 256, 7).
Goruntu kare(int g, int y) {
    // Three bytes per pixel, row after row without padding. The cast comes first so that the
    // product is computed in size_t, not int.
    Goruntu k{g, y, std::vector<std::uint8_t>(static_cast<std::size_t>(g) * y * 3)};
    for (int j = 0; j < y; ++j)
        for (int i = 0; i < g; ++i) {
            // In a frame 300 wide, pixel (10, 20) starts at byte (20 * 300 + 10) * 3 = 18030.
            auto* p = &k.rgb[(static_cast<std::size_t>(j) * g + i) * 3];
            p[0] = static_cast<std::uint8_t>(i % 256);
            p[1] = static_cast<std::uint8_t>(j % 256);
            p[2] = 7;
        }
    return k;
}

// sendEvent runs the widget's handler before it returns, so a test can check the state right after
// the call and the event can live on the stack. In a mouse event the button that caused it and the
// buttons held down are separate: a move has no causing button, but still reports the held one.
void fare(QWidget* w, QEvent::Type tur, QPointF konum, Qt::MouseButtons tuslar = Qt::LeftButton) {
    const Qt::MouseButton tus = tur == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tur, konum, w->mapToGlobal(konum), tus, tuslar, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The halfway move makes this a drag with more than one step. The release passes NoButton because
// the left button is no longer held at that moment.
void surukle(QWidget* w, QPointF bas, QPointF son) {
    fare(w, QEvent::MouseButtonPress, bas);
    fare(w, QEvent::MouseMove, (bas + son) / 2);
    fare(w, QEvent::MouseMove, son);
    fare(w, QEvent::MouseButtonRelease, son, Qt::NoButton);
}

}  // namespace

TEST(BolgeOlcegi, HicBuyutmezSigmayaniKuculturVeOrtalar) {
    struct Vaka {
        // Frame width and height, then screen width and height; the expected scale, displayed size
        // and margins follow.
        int kg, ky, eg, ey;
        double olcek;
        int gg, gy;
        double sol, ust;
    };
    for (const Vaka& d : {
             Vaka{1920, 1080, 1920, 1080, 1.0, 1920, 1080, 0, 0},
             Vaka{1920, 1080, 1280, 720, 2.0 / 3.0, 1280, 720, 0, 0},
             Vaka{900, 1365, 1920, 1440, 1.0, 900, 1365, 510, 37.5},
             Vaka{1000, 500, 800, 1000, 0.8, 800, 400, 0, 300},
             Vaka{5, 4, 2, 100, 0.4, 2, 2, 0, 49},  // 5 x 0.4 = 2, 4 x 0.4 = 1.6 -> 2
             Vaka{5, 1, 2, 100, 0.4, 2, 1, 0, 49.5},  // 0.4 rounds to 0, kept at 1
         }) {
        // The smaller of the two ratios decides, and it is capped at 1. For 1000x500 on 800x1000
        // the ratios are 0.8 and 2, so the scale is 0.8, the image 800 x 400 and the top margin
        // (1000 - 400) / 2 = 300.
        const Olcek o = olcek_hesapla(d.kg, d.ky, d.eg, d.ey);
        SCOPED_TRACE(std::to_string(d.kg) + "x" + std::to_string(d.ky) + " on " + std::to_string(d.eg) + "x" +
                     std::to_string(d.ey));
        EXPECT_DOUBLE_EQ(o.olcek, d.olcek);
        EXPECT_EQ(o.gosterim_genisligi, d.gg);
        EXPECT_EQ(o.gosterim_yuksekligi, d.gy);
        EXPECT_DOUBLE_EQ(o.sol_bosluk, d.sol);
        EXPECT_DOUBLE_EQ(o.ust_bosluk, d.ust);
    }
    // Displayed sizes round half to even: 2.5 -> 2, 3.5 -> 4.
    EXPECT_EQ(olcek_hesapla(10, 5, 5, 100).gosterim_yuksekligi, 2);
    // Width decides here: 3 / 6 = 0.5 and 7 x 0.5 = 3.5 goes up to 4, while the line above takes 5
    // x 0.5 = 2.5 down to 2. Rounding half up would give 3 there and fail.
    EXPECT_EQ(olcek_hesapla(6, 7, 3, 100).gosterim_yuksekligi, 4);
}

TEST(BolgeOlcegi, KucultulmusTumGorselSecimiKareninTamaminiVerir) {
    // The scale is 2/3, so one displayed pixel covers 1.5 frame pixels. The round trip below is
    // exact because its edges land on whole screen pixels: 1005 x 2/3 = 670 and 900 x 2/3 = 600.
    const Olcek o = olcek_hesapla(1920, 1080, 1280, 720);
    EXPECT_EQ(tuval_kutusunu_oyuna(o, {0, 0, 1280, 720}), (OyunKutusu{0, 0, 1920, 1080}));
    // Outside the image clamps to the frame.
    EXPECT_EQ(tuval_kutusunu_oyuna(o, {-50, -3, 5000, 721}), (OyunKutusu{0, 0, 1920, 1080}));
    // There and back keeps a rectangle at this scale's grid.
    EXPECT_EQ(tuval_kutusunu_oyuna(o, oyun_kutusunu_tuvale(o, {0, 1005, 900, 1080})), (OyunKutusu{0, 1005, 900, 1080}));
}

TEST(BolgeOlcegi, KayitliKutuSiralanirKareyeKirpilirEkranaTasinir) {
    // At scale 1 the conversion just adds the margins: 1205 + 37.5 = 1242.5. In the second check y
    // runs from 1300 to 1400 once ordered, is cut to 1365, and so ends at 1402.5.
    const Olcek o = olcek_hesapla(900, 1365, 1920, 1440);  // margins 510, 37.5
    EXPECT_EQ(oyun_kutusunu_tuvale(o, {0, 1205, 900, 1365}), (TuvalKutusu{510, 1242.5, 1410, 1402.5}));
    // Right-to-left, bottom-to-top and outside the frame: ordered and clamped.
    EXPECT_EQ(oyun_kutusunu_tuvale(o, {1000, 1400, -20, 1300}), (TuvalKutusu{510, 1337.5, 1410, 1402.5}));
}

TEST(BolgeOlcegi, NoktaGorselinIcindeKalir) {
    // Each axis is clamped by itself, and a point already inside keeps its fraction.
    const Olcek o = olcek_hesapla(200, 100, 400, 300);  // image at (100, 100)-(300, 200)
    EXPECT_EQ(sinirla(o, 10, 10), std::make_pair(100.0, 100.0));
    EXPECT_EQ(sinirla(o, 150.5, 120.25), std::make_pair(150.5, 120.25));
    EXPECT_EQ(sinirla(o, 1000, 299), std::make_pair(300.0, 200.0));
}

TEST(BolgeOlcegi, KayitliKutuDortTamSayiDegilseVarsayilan) {
    const std::array<long long, 4> varsayilan{0, 1205, 900, 1365};
    struct Vaka {
        Json kutu;
        std::array<long long, 4> beklenen;
    };
    // Reading is lenient per element but strict as a whole: the text "10" becomes 10, 20.9 is cut
    // to 20 and -3 passes unchanged, yet one unusable element or a wrong count discards the entire
    // rectangle for the default.
    for (const Vaka& d : {
             Vaka{Json::array({10, 20, 30, 40}), {10, 20, 30, 40}},
             Vaka{Json::array({"10", 20.9, -3, 40}), {10, 20, -3, 40}},
             Vaka{Json::array({10, 20, 30}), varsayilan},
             Vaka{Json::array({10, 20, 30, "kirk"}), varsayilan},
             Vaka{Json::array({10, 20, 30, nullptr}), varsayilan},
             Vaka{Json{{"sol", 1}}, varsayilan},
             Vaka{Json(), varsayilan},
         })
        EXPECT_EQ(kayitli_kutu_oku(d.kutu), d.beklenen) << d.kutu.dump();
}

TEST(BolgeOlcegi, Metinler) {
    EXPECT_EQ(boyut_metni({0, 1205, 900, 1365}), "900 x 160 piksel  |  (0, 1205) - (900, 1365)");
    EXPECT_EQ(kutu_metni({0, 1205, 900, 1365}), "[0, 1205, 900, 1365]");
}

class BolgeSeciciTesti : public ::testing::Test {
protected:
    // A QWidget cannot be constructed before the QApplication exists, so it is made ahead of each
    // test body.
    void SetUp() override { uygulama(); }
};

TEST_F(BolgeSeciciTesti, KenardanBaslayanSuruklemeGorselinKenarindanSecerVeEnterKaydeder) {
    // A 200 x 100 frame on a 400 x 300 screen lies at (100, 100).
    BolgeSecici s(kare(200, 100), Json::array({10, 10, 50, 50}), QSize(400, 300));
    s.show();
    EXPECT_EQ(s.secilen_kutu(), (OyunKutusu{10, 10, 50, 50}));
    EXPECT_EQ(s.boyut_yazisi(), "40 x 40 piksel  |  (10, 10) - (50, 50)");

    // A held-down Enter (auto-repeat) does not confirm.
    QKeyEvent tekrar(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", /*autorep=*/true);
    QApplication::sendEvent(&s, &tekrar);
    EXPECT_TRUE(s.isVisible());

    // The press at (20, 30) lies outside the image and is pulled to its corner (100, 100). Less
    // the margin of 100, the end point is (150.4, 49.6), which rounds to frame pixel (150, 50).
    surukle(&s, {20, 30}, {250.4, 149.6});
    EXPECT_EQ(s.secim(), (TuvalKutusu{100, 100, 250.4, 149.6})) << "the drawn rectangle stays on the image";
    EXPECT_EQ(s.secilen_kutu(), (OyunKutusu{0, 0, 150, 50}));
    EXPECT_EQ(s.boyut_yazisi(), "150 x 50 piksel  |  (0, 0) - (150, 50)");

    QTest::keyClick(&s, Qt::Key_Return);
    EXPECT_TRUE(s.onaylandi());
    EXPECT_FALSE(s.isVisible());
    // The confirmed selection is snapped to whole frame pixels.
    EXPECT_EQ(s.secim(), (TuvalKutusu{100, 100, 250, 150}));
}

TEST_F(BolgeSeciciTesti, TiklamaKayitliKutuyuKorurCiftTikOnuKaydeder) {
    // The stored corners are given in reverse, so the selection must come out ordered.
    BolgeSecici s(kare(200, 100), Json::array({60, 40, 10, 5}), QSize(400, 300));
    s.show();
    EXPECT_EQ(s.secilen_kutu(), (OyunKutusu{10, 5, 60, 40}));
    // Without a move between press and release the stored rectangle survives; a new selection
    // starts with motion, not with the press.
    fare(&s, QEvent::MouseButtonPress, {180, 170});
    fare(&s, QEvent::MouseButtonRelease, {180, 170}, Qt::NoButton);
    EXPECT_EQ(s.secilen_kutu(), (OyunKutusu{10, 5, 60, 40}));
    EXPECT_TRUE(s.isVisible());

    // The point is frame pixel (80, 70), outside the stored rectangle, so the confirmation does
    // not depend on where the double click lands.
    fare(&s, QEvent::MouseButtonDblClick, {180, 170});
    EXPECT_TRUE(s.onaylandi());
    EXPECT_EQ(s.secilen_kutu(), (OyunKutusu{10, 5, 60, 40}));
    EXPECT_FALSE(s.isVisible());
}

TEST_F(BolgeSeciciTesti, BaslangicaDonenSuruklemeGecersizKirmiziUyariPencereAcikKalir) {
    BolgeSecici s(kare(200, 100), Json::array({10, 10, 50, 50}), QSize(400, 300));
    s.show();
    surukle(&s, {150, 150}, {150, 150});  // out and back to the start
    // Screen (150, 150) is frame (50, 50). Because the pointer really moved, the stored rectangle
    // is replaced, here by one without width or height.
    fare(&s, QEvent::MouseButtonPress, {150, 150});
    fare(&s, QEvent::MouseMove, {170, 160});
    fare(&s, QEvent::MouseMove, {150, 150});
    fare(&s, QEvent::MouseButtonRelease, {150, 150}, Qt::NoButton);
    EXPECT_EQ(s.secilen_kutu(), (OyunKutusu{50, 50, 50, 50}));

    // Confirming an empty rectangle is refused: the window stays open and the size text gives way
    // to the warning in the error colour.
    QTest::keyClick(&s, Qt::Key_Enter);
    EXPECT_FALSE(s.onaylandi());
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.boyut_yazisi(), GECERSIZ_METNI);
    EXPECT_EQ(s.boyut_rengi(), HATA_RENGI);

    // The next motion brings the size text back.
    fare(&s, QEvent::MouseButtonPress, {150, 150});
    fare(&s, QEvent::MouseMove, {160, 170});
    EXPECT_EQ(s.boyut_yazisi(), "10 x 20 piksel  |  (50, 50) - (60, 70)");
    EXPECT_EQ(s.boyut_rengi(), SECIM_RENGI);
}

TEST_F(BolgeSeciciTesti, EscapeVeKapatmaIstegiOnaysizKapatir) {
    BolgeSecici s(kare(200, 100), Json::array({10, 10, 50, 50}), QSize(400, 300));
    s.show();
    QTest::keyClick(&s, Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(s.onaylandi());

    // A second window is needed because Escape has already closed the first one; close() takes the
    // route of a close request instead of a key.
    BolgeSecici t(kare(200, 100), Json::array({10, 10, 50, 50}), QSize(400, 300));
    t.show();
    t.close();
    EXPECT_FALSE(t.onaylandi());
}

TEST_F(BolgeSeciciTesti, KucultulenKareOrtadaCizilirKenarlarSiyah) {
    // 800 x 400 on 200 x 300: scale 1/4, image 200 x 100 at (0, 100).
    Goruntu k{800, 400, std::vector<std::uint8_t>(800 * 400 * 3)};
    // The buffer starts zeroed and the step of 3 touches the first byte of each pixel, so green
    // and blue stay 0.
    for (std::size_t i = 0; i < k.rgb.size(); i += 3) k.rgb[i] = 200;  // red
    BolgeSecici s(k, Json::array({0, 0, 0, 0}), QSize(200, 300));
    // The window is never shown, so its size is set by hand before grab renders it. The image
    // covers y 100 to 200, which puts the probes at 95 and 290 in the margins.
    s.resize(200, 300);
    const QImage ekran = s.grab().toImage();
    EXPECT_EQ(ekran.pixelColor(100, 150), QColor(200, 0, 0));
    EXPECT_EQ(ekran.pixelColor(100, 95), QColor(0, 0, 0));
    EXPECT_EQ(ekran.pixelColor(100, 290), QColor(0, 0, 0));
}

TEST(BolgeKaydi, TekAnahtarGuncellenirOnizlemeSecilenBolgedir) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const fs::path klasor = d.path().toStdString();
    // A key that this run did not load must survive: only chat_kutusu changes.
    std::ofstream(klasor / "ayar.json") << R"({"hedef_dil": "tr", "kendi_anahtarim": 5})";

    // No value means success. The temporary stream above has closed by the end of its statement,
    // so the save sees the complete file.
    ASSERT_EQ(secimi_kaydet(kare(300, 200), {10, 20, 110, 70}, klasor / "ayar.json", klasor / ONIZLEME_ADI),
              std::nullopt);
    const Json ayar = ayar::json_oku(klasor / "ayar.json", Json());
    EXPECT_EQ(ayar["chat_kutusu"], Json::array({10, 20, 110, 70}));
    EXPECT_EQ(ayar["kendi_anahtarim"], 5);

    const QImage onizleme(QString::fromStdString((klasor / ONIZLEME_ADI).string()));
    ASSERT_EQ(onizleme.size(), QSize(100, 50));
    // The right and bottom edges are exclusive: 110 - 10 = 100 columns, and preview pixel (99, 49)
    // is frame pixel (109, 69). Comparing exact colours requires a preview stored without loss.
    EXPECT_EQ(onizleme.pixelColor(0, 0), QColor(10, 20, 7));
    EXPECT_EQ(onizleme.pixelColor(99, 49), QColor(109, 69, 7));
}

TEST(BolgeKaydi, OnizlemeYazilamazsaHataAyarKaydiKalir) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const fs::path klasor = d.path().toStdString();
    // The folder "olmayan" does not exist and the save does not create it, so the preview fails.
    // The settings file did not exist either, but it is written and stays despite the returned
    // error.
    const auto hata = secimi_kaydet(kare(300, 200), {10, 20, 110, 70}, klasor / "ayar.json",
                                    klasor / "olmayan" / ONIZLEME_ADI);
    ASSERT_TRUE(hata.has_value());
    EXPECT_FALSE(hata->empty());
    EXPECT_EQ(ayar::json_oku(klasor / "ayar.json", Json())["chat_kutusu"], Json::array({10, 20, 110, 70}));
}
