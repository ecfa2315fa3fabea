// The panel window on the offscreen Qt platform, with recording platform fakes: construction,
// status line, lock, geometry save, closing, scheduling, visibility, foreground, drag and resize.

#include <QThread>

#include <atomic>

#include "panel_ortami.h"
#include "panel/gorunum.h"

using namespace tarvix;
using namespace tarvix::test;

namespace {

TEST_F(PanelTesti, KurulusKayitliYerVeKilitliStil) {
    Panel& p = kur({{"panel", {{"x", -3000}, {"y", 120}, {"genislik", 300}, {"yukseklik", 500},
                               {"saydamlik", 0.1}}}});
    QWidget* kok = p.kok();
    // The smallest size; the place far left of the screen comes back to its edge.
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(kok->geometry(), QRect(alan.left(), 120, 400, 500));
    EXPECT_EQ(kok->minimumSize(), QSize(400, 190));
    EXPECT_NEAR(kok->windowOpacity(), 0.35, 1.0 / 255);  // the toolkit keeps 8 bits
    EXPECT_TRUE(kok->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(kok->windowFlags() & Qt::WindowStaysOnTopHint);

    const auto h = std::to_string(hwnd());
    ASSERT_NE(hwnd(), 0u);
    // Locked by default: never activated, clicks pass through; topmost without activation.
    EXPECT_GE(bicem.sayi("panel_bicemi " + h + " 1 1"), 1);
    EXPECT_EQ(bicem.sayi("panel_bicemi"), bicem.sayi("panel_bicemi " + h + " 1 1"));
    EXPECT_GE(bicem.sayi("en_ustte_tut " + h + " 1"), 1);
    EXPECT_TRUE(gorev("ustte_tutma_gorevi")->isActive());
    EXPECT_TRUE(gorev("gorunurluk_gorevi")->isActive());

    EXPECT_EQ(arac<QPushButton>("_kilit_dugmesi")->text(), QStringLiteral("KİLİTLİ"));
    EXPECT_EQ(renk(kok), QString(Panel::KAPALI_KENAR));
    EXPECT_FALSE(arac("_boyut_tutamaci")->isVisible());
    EXPECT_EQ(durum_etiketi()->text(), QStringLiteral("Hazır"));
    // Construction itself writes nothing.
    EXPECT_FALSE(yerlesim().kayit_bekliyor());

    // A refused platform call fails the construction and leaves no window behind.
    auto paneller = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == QStringLiteral("TarvixPaneli");
        return n;
    };
    const int once = paneller();
    bicem.bozuk.insert("panel_bicemi");
    EXPECT_THROW(Panel(*harita, olaylar, bicem, on_plan), platform::PlatformHatasi);
    EXPECT_EQ(paneller(), once);
}

TEST_F(PanelTesti, DurumSatiriVeDetaySeridi) {
    Panel& p = kur({{"panel", {{"genislik", 500}}}});
    struct Adim {
        std::string metin;
        DurumTuru tur;
        const char* renk;
        bool detay;
    };
    const Adim adimlar[] = {
        {"Baglanti yok", DurumTuru::uyari, Panel::UYARI, true},
        {"Okunuyor...", DurumTuru::bilgi, Panel::NOTR, false},  // a short "bilgi" removes the strip
        {"Kisa hata", DurumTuru::hata, Panel::HATA, true},
        {std::string(43, 'x'), DurumTuru::bilgi, Panel::NOTR, true},
        {std::string(42, 'x'), DurumTuru::bilgi, Panel::NOTR, false},
    };
    for (const auto& a : adimlar) {
        p.durum(a.metin, a.tur);
        EXPECT_EQ(durum_etiketi()->text(), QString::fromStdString(a.metin));
        EXPECT_EQ(renk(durum_etiketi(), QPalette::WindowText), QString(a.renk)) << a.metin;
        EXPECT_EQ(!arac<QLabel>("_detay_etiketi")->isHidden(), a.detay) << a.metin;
        EXPECT_EQ(arac<QLabel>("_detay_etiketi")->isVisible(), a.detay) << a.metin;
        if (a.detay) {
            EXPECT_EQ(arac<QLabel>("_detay_etiketi")->text(), QString::fromStdString(a.metin));
            EXPECT_EQ(renk(arac<QLabel>("_detay_etiketi"), QPalette::WindowText), QString(a.renk));
            EXPECT_EQ(arac<QLabel>("_detay_etiketi")->maximumWidth() - 18, 500 - 24);
        }
    }
    // A long status never widens the panel; it is shown from its beginning, a short one centred.
    p.durum(std::string(400, 'y'), DurumTuru::bilgi);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.kok()->width(), 500);
    EXPECT_TRUE(durum_etiketi()->alignment() & Qt::AlignLeft);
    p.durum("Hazır", DurumTuru::bilgi);
    EXPECT_TRUE(durum_etiketi()->alignment() & Qt::AlignHCenter);
}

// The title bar has room for part of a long status only: what it draws ends at a whole word with
// "…", and the tooltip and the strip below keep the whole text.
TEST_F(PanelTesti, BasliktakiDurumSozcuktenKesilir) {
    Panel& p = kur({{"panel", {{"genislik", 300}}}});
    const QString metin = QStringLiteral("Oyun penceresi bulunamadi ya da simge durumunda. Oyunu açıp yeniden deneyin.");
    p.durum(metin.toStdString(), DurumTuru::hata);
    QCoreApplication::processEvents();
    EXPECT_EQ(durum_etiketi()->toolTip(), metin);
    auto* etiket = dynamic_cast<panel::KisalanEtiket*>(durum_etiketi());
    ASSERT_NE(etiket, nullptr);
    const QString gosterilen = etiket->gosterilen();
    ASSERT_TRUE(gosterilen.endsWith(QStringLiteral("…"))) << gosterilen.toStdString();
    const QString bas = gosterilen.chopped(1);
    EXPECT_TRUE(metin.startsWith(bas) && metin[bas.size()].isSpace()) << gosterilen.toStdString();
    EXPECT_GT(bas.size(), 10);  // the room is used, not thrown away
    EXPECT_LE(etiket->fontMetrics().horizontalAdvance(gosterilen), etiket->contentsRect().width());
    EXPECT_EQ(etiket->text(), metin);
    EXPECT_EQ(arac<QLabel>("_detay_etiketi")->text(), metin);
    // A status that fits needs no tooltip.
    p.durum("Hazır", DurumTuru::bilgi);
    EXPECT_EQ(etiket->gosterilen(), QStringLiteral("Hazır"));
    EXPECT_TRUE(etiket->toolTip().isEmpty());
}

TEST_F(PanelTesti, KilitDegistirmeBicimGostergeVeKayit) {
    Panel& p = kur();
    const auto h = std::to_string(hwnd());
    bicem.cagrilar.clear();

    p.kilit_degistir();
    EXPECT_EQ(bicem.cagrilar, std::vector<std::string>{"panel_bicemi " + h + " 1 0"});
    EXPECT_EQ(arac<QPushButton>("_kilit_dugmesi")->text(), QStringLiteral("SERBEST"));
    EXPECT_EQ(renk(p.kok()), QString(Panel::AKSAN));
    ASSERT_TRUE(arac("_boyut_tutamaci")->isVisible());
    EXPECT_EQ(arac("_boyut_tutamaci")->geometry().bottomRight(), p.kok()->rect().bottomRight());
    EXPECT_TRUE(yerlesim().kayit_bekliyor());
    ASSERT_TRUE(bekle([&] { return dosyadaki_panel()["kilitli"] == false; }));
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "panel")["kilitli"], false);

    p.kilit_degistir();
    EXPECT_EQ(bicem.cagrilar.back(), "panel_bicemi " + h + " 1 1");
    EXPECT_EQ(arac<QPushButton>("_kilit_dugmesi")->text(), QStringLiteral("KİLİTLİ"));
    EXPECT_FALSE(arac("_boyut_tutamaci")->isVisible());

    // A refused style call does not stop the toggle.
    bicem.bozuk.insert("panel_bicemi");
    p.kilit_degistir();
    EXPECT_EQ(arac<QPushButton>("_kilit_dugmesi")->text(), QStringLiteral("SERBEST"));
}

TEST_F(PanelTesti, GeometriKaydiSonDegisikliktenSonraYazilir) {
    Panel& p = kur({{"panel", {{"x", 10}, {"y", 20}, {"kilitli", true}}}, {"oyun_suresi", 5}});
    p.kok()->move(100, 200);
    QCoreApplication::processEvents();
    p.kok()->move(150, 250);
    QCoreApplication::processEvents();
    // Nothing is written while the moves keep coming.
    EXPECT_TRUE(yerlesim().kayit_bekliyor());
    EXPECT_EQ(dosyadaki_panel()["x"], 10);
    yerlesim().saydamlik_ayarla(0.856);
    EXPECT_NEAR(p.kok()->windowOpacity(), 0.856, 1.0 / 255);

    ASSERT_TRUE(bekle([&] { return !yerlesim().kayit_bekliyor(); }));
    const Json panel_ayari = dosyadaki_panel();
    EXPECT_EQ(panel_ayari["x"], 150);
    EXPECT_EQ(panel_ayari["y"], 250);
    EXPECT_EQ(panel_ayari["genislik"], 440);
    EXPECT_EQ(panel_ayari["yukseklik"], 380);
    EXPECT_EQ(panel_ayari["saydamlik"].dump(), "0.86");
    EXPECT_EQ(panel_ayari["kilitli"], true);
    EXPECT_EQ(panel_ayari["oyuna_yapisik"], true);  // other keys as the file has them
    EXPECT_EQ(ayar::yukle(dosya)["oyun_suresi"], 5);
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "panel")["x"], 150);

    // A settings file that cannot be written leaves the in-memory map as it was.
    fs::remove(dosya);
    fs::create_directories(dosya);  // a folder where the file should be
    p.kok()->move(300, 300);
    ASSERT_TRUE(bekle([&] { return !yerlesim().kayit_bekliyor(); }));
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "panel")["x"], 150);
}

TEST_F(PanelTesti, KapanisSirasi) {
    std::vector<std::string> sira;
    olaylar.kapaniyor = [&] { sira.push_back("kapaniyor x=" + dosyadaki_panel()["x"].dump()); };
    Panel& q = kur({{"panel", {{"x", 10}}}});
    QPointer<QWidget> kok = q.kok();
    q.kok()->move(77, 88);
    QCoreApplication::processEvents();
    ASSERT_TRUE(yerlesim().kayit_bekliyor());

    // Closing during the wait cancels the timer and saves at once, before `kapaniyor`.
    q.kapat();
    q.kapat();
    EXPECT_EQ(sira, std::vector<std::string>{"kapaniyor x=77"});
    EXPECT_FALSE(yerlesim().kayit_bekliyor());
    EXPECT_FALSE(gorev("ustte_tutma_gorevi")->isActive());
    EXPECT_FALSE(gorev("gorunurluk_gorevi")->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kok.isNull());
    EXPECT_EQ(q.kok(), nullptr);

    // Calls that arrive late change nothing and do not crash.
    q.satir_ekle(std::nullopt, "x", "y", std::nullopt);
    q.durum("gec", DurumTuru::hata);
    q.kilit_degistir();
    q.gecmiste_gez(-1);
    EXPECT_TRUE(q.gorunurluk_degistir());
    EXPECT_EQ(liste().satir_sayisi(), 0u);
    q.calistir();  // returns at once
}

TEST_F(PanelTesti, CalistirKapatDugmesiyleBiterHataliKapaniyorDahil) {
    olaylar.kapaniyor = [this] {
        ++kapaniyor;
        throw std::runtime_error("kapanis bozuk");
    };
    Panel& p = kur();
    QPointer<QWidget> kok = p.kok();
    auto* kapat = p.kok()->findChild<QPushButton*>(QStringLiteral("_kapat_dugmesi"));
    ASSERT_NE(kapat, nullptr);
    EXPECT_EQ(kapat->text(), QStringLiteral("×"));
    QTimer::singleShot(0, [kapat] { kapat->click(); });
    p.calistir();  // returns when the close button ends the loop, even though kapaniyor throws
    EXPECT_EQ(kapaniyor, 1);
    EXPECT_TRUE(kok.isNull());
}

TEST_F(PanelTesti, GorunurlukYoklamasiOyunuIzler) {
    Panel& p = kur();
    const auto h = std::to_string(hwnd());
    bicem.cagrilar.clear();

    oyun = OyunDurumu::arkada;
    yerlesim().gorunurlugu_yokla();  // hidden on the first poll that wants it
    EXPECT_TRUE(yerlesim().gizlendi());
    EXPECT_EQ(bicem.cagrilar, std::vector<std::string>{"gizle " + h});

    oyun = OyunDurumu::onde;
    yerlesim().gorunurlugu_yokla();  // first wish to show: wait
    EXPECT_TRUE(yerlesim().gizlendi());
    yerlesim().gorunurlugu_yokla();  // second in a row: shown
    EXPECT_FALSE(yerlesim().gizlendi());
    EXPECT_EQ(bicem.cagrilar.back(), "etkinlestirmeden_goster " + h);

    // Behind again, then one show wish interrupted by a hide wish: the count starts over.
    oyun = OyunDurumu::arkada;
    yerlesim().gorunurlugu_yokla();
    oyun = OyunDurumu::onde;
    yerlesim().gorunurlugu_yokla();
    oyun = OyunDurumu::arkada;
    yerlesim().gorunurlugu_yokla();
    oyun = OyunDurumu::onde;
    yerlesim().gorunurlugu_yokla();
    EXPECT_TRUE(yerlesim().gizlendi());

    // An error while the game is minimised shows the panel at once, for a while.
    oyun = OyunDurumu::arkada;
    yerlesim().gorunurlugu_yokla();
    ASSERT_TRUE(yerlesim().gizlendi());
    p.durum("Oyun penceresi bulunamadi ya da simge durumunda.", tarvix::HATA);
    EXPECT_FALSE(yerlesim().gizlendi());
    EXPECT_EQ(bicem.cagrilar.back(), "etkinlestirmeden_goster " + h);
    yerlesim().gorunurlugu_yokla();
    EXPECT_FALSE(yerlesim().gizlendi());
    EXPECT_TRUE(gorev("hata_gosterme_gorevi")->isActive());
    p.durum("Okunuyor...", BILGI);  // good news never does
    oyun = OyunDurumu::onde;

    // Each of these keeps the panel visible although the game may be behind another window.
    struct Durum {
        const char* aciklama;
        std::function<OyunDurumu()> oyun_durumu;
        bool panel_onde;
    };
    const Durum durumlar[] = {
        {"no game", [] { return OyunDurumu::yok; }, false},
        {"no question", nullptr, false},
        {"question fails", []() -> OyunDurumu { throw std::runtime_error("bozuk"); }, false},
        {"panel in front", [this] { return oyun; }, true},
    };
    for (const auto& d : durumlar) {
        olaylar.oyun_durumu = d.oyun_durumu;
        oyun = OyunDurumu::onde;
        on_plan.on = 0;
        panel = std::make_unique<Panel>(*harita, olaylar, bicem, on_plan);
        if (d.panel_onde) on_plan.on = hwnd();
        oyun = OyunDurumu::arkada;
        bicem.cagrilar.clear();
        yerlesim().gorunurlugu_yokla();
        yerlesim().gorunurlugu_yokla();
        EXPECT_FALSE(yerlesim().gizlendi()) << d.aciklama;
        EXPECT_EQ(bicem.sayi("gizle"), 0) << d.aciklama;
    }

    // Stick-to-game off: always shown, the game is not even asked.
    int soruldu = 0;
    olaylar.oyun_durumu = [&] {
        ++soruldu;
        return OyunDurumu::arkada;
    };
    harita->degistir("panel", Json{{"oyuna_yapisik", false}});
    panel = std::make_unique<Panel>(*harita, olaylar, bicem, on_plan);
    yerlesim().gorunurlugu_yokla();
    EXPECT_FALSE(yerlesim().gizlendi());
    EXPECT_EQ(soruldu, 0);

    // A failing hide leaves the state as it was, so the next poll tries again.
    harita->degistir("panel", Json::object());
    olaylar.oyun_durumu = [this] { return oyun; };
    oyun = OyunDurumu::onde;
    panel = std::make_unique<Panel>(*harita, olaylar, bicem, on_plan);
    oyun = OyunDurumu::arkada;
    bicem.bozuk.insert("gizle");
    yerlesim().gorunurlugu_yokla();
    EXPECT_FALSE(yerlesim().gizlendi());
    bicem.bozuk.clear();
    yerlesim().gorunurlugu_yokla();
    EXPECT_TRUE(yerlesim().gizlendi());
}

TEST_F(PanelTesti, KisayolIleGizleVeGoster) {
    Panel& p = kur();
    const auto h = std::to_string(hwnd());
    EXPECT_FALSE(p.gorunurluk_degistir());
    EXPECT_TRUE(p.elle_gizli_mi());
    EXPECT_TRUE(yerlesim().gizlendi());
    EXPECT_EQ(bicem.cagrilar.back(), "gizle " + h);
    // The poll keeps a panel hidden by the user hidden, whatever the game does.
    oyun = OyunDurumu::onde;
    yerlesim().gorunurlugu_yokla();
    yerlesim().gorunurlugu_yokla();
    EXPECT_TRUE(yerlesim().gizlendi());

    bicem.bozuk.insert("etkinlestirmeden_goster");
    EXPECT_TRUE(p.gorunurluk_degistir());  // the user's wish counts even if showing failed
    EXPECT_TRUE(yerlesim().gizlendi());
    bicem.bozuk.clear();
    yerlesim().gorunurlugu_yokla();
    yerlesim().gorunurlugu_yokla();
    EXPECT_FALSE(yerlesim().gizlendi());
    EXPECT_FALSE(p.elle_gizli_mi());
}

TEST_F(PanelTesti, EnUsteGetirmeIlkHatadaDurur) {
    kur();
    ASSERT_TRUE(gorev("ustte_tutma_gorevi")->isActive());
    yerlesim().en_uste_getir();
    EXPECT_TRUE(gorev("ustte_tutma_gorevi")->isActive());
    bicem.bozuk.insert("en_ustte_tut");
    yerlesim().en_uste_getir();
    EXPECT_FALSE(gorev("ustte_tutma_gorevi")->isActive());
}

// The foreground hand-over of a mode: the window that had it gets it back, checked, only while it
// still exists and only when it really was another window.
TEST(OnPlanDevri, AlinanOnGeriVerilir) {
    platform::sahte::SahteOnPlan on_plan;
    OnPlanDevri devir(on_plan);
    constexpr platform::PencereKimligi PANEL = 7, OYUN = 55;
    on_plan.pencereler = {OYUN, PANEL};
    on_plan.on = OYUN;
    devir.al(PANEL);
    EXPECT_EQ(on_plan.on, PANEL);
    on_plan.cagrilar.clear();
    devir.geri_birak();
    EXPECT_EQ(on_plan.cagrilar, std::vector<std::string>{"one_ver 55"});
    EXPECT_EQ(on_plan.on, OYUN);
    devir.geri_birak();  // given back once only
    EXPECT_EQ(on_plan.cagrilar.size(), 1u);

    // The game window closed in the meantime: nobody is given the foreground.
    devir.al(PANEL);
    on_plan.pencereler = {PANEL};
    on_plan.cagrilar.clear();
    devir.geri_birak();
    EXPECT_TRUE(on_plan.cagrilar.empty());

    // Taking the foreground while the panel already has it remembers nothing.
    on_plan.on = PANEL;
    on_plan.pencereler = {OYUN, PANEL};
    devir.al(PANEL);
    on_plan.cagrilar.clear();
    devir.geri_birak();
    EXPECT_TRUE(on_plan.cagrilar.empty());
    EXPECT_EQ(devir.ondeki(PANEL), std::nullopt);
    on_plan.on = OYUN;
    EXPECT_EQ(devir.ondeki(PANEL), OYUN);

    // Handing over reports whether the window really got the foreground.
    EXPECT_TRUE(devir.ver(OYUN));
    on_plan.one_ver_reddet = true;
    on_plan.on = PANEL;
    EXPECT_FALSE(devir.ver(OYUN));
    on_plan.sorgu_bozuk = true;
    EXPECT_FALSE(devir.ver(OYUN));
    EXPECT_EQ(devir.ondeki(PANEL), std::nullopt);
}

// Writing mode takes the foreground from the game and gives it back when it ends.
TEST_F(PanelTesti, ModOnuAlirVeGeriVerir) {
    Panel& p = kur();
    on_plan.pencereler = {55, hwnd()};
    on_plan.on = 55;
    p.yazma_moduna_gec();
    EXPECT_EQ(on_plan.on, hwnd());
    on_plan.cagrilar.clear();
    QTest::keyClick(arac("_girdi"), Qt::Key_Escape);
    EXPECT_EQ(on_plan.cagrilar, std::vector<std::string>{"one_ver 55"});
    EXPECT_EQ(on_plan.on, 55u);
}

TEST_F(PanelTesti, SuruklemeVeBoyutlama) {
    Panel& p = kur({{"panel", {{"x", 100}, {"y", 100}, {"kilitli", true}}}});
    QWidget* kok = p.kok();
    auto* baslik = kok->findChild<QLabel*>(QStringLiteral("baslik"));
    ASSERT_NE(baslik, nullptr);
    auto surukle = [&](QWidget* w, QPoint fark) {
        const QPoint bas(5, 5);
        QTest::mousePress(w, Qt::LeftButton, {}, bas);
        QMouseEvent hareket(QEvent::MouseMove, QPointF(bas + fark), w->mapToGlobal(QPointF(bas + fark)),
                            Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w, &hareket);
        QTest::mouseRelease(w, Qt::LeftButton, {}, bas + fark);
    };

    surukle(baslik, {30, 40});  // locked: no drag
    EXPECT_EQ(kok->pos(), QPoint(100, 100));

    p.kilit_degistir();
    surukle(baslik, {30, 40});
    EXPECT_EQ(kok->pos(), QPoint(130, 140));
    surukle(kok->findChild<QPushButton*>(QStringLiteral("_kilit_dugmesi")), {30, 40});
    EXPECT_EQ(kok->pos(), QPoint(130, 140)) << "a press on a button starts no drag";

    // The grip resizes and stops at the smallest panel; the window does not move.
    surukle(arac("_boyut_tutamaci"), {60, 20});
    EXPECT_EQ(kok->size(), QSize(500, 400));
    surukle(arac("_boyut_tutamaci"), {-1000, -1000});
    EXPECT_EQ(kok->size(), QSize(400, 190));
    EXPECT_EQ(kok->pos(), QPoint(130, 140));
    EXPECT_EQ(arac("_boyut_tutamaci")->geometry().bottomRight(), kok->rect().bottomRight());

    // Locking in the middle of a drag stops it at once.
    QTest::mousePress(baslik, Qt::LeftButton, {}, QPoint(5, 5));
    p.kilit_degistir();
    QMouseEvent hareket(QEvent::MouseMove, QPointF(50, 50), baslik->mapToGlobal(QPointF(50, 50)),
                        Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(baslik, &hareket);
    EXPECT_EQ(kok->pos(), QPoint(130, 140));
    QTest::mouseRelease(baslik, Qt::LeftButton, {}, QPoint(50, 50));
}

}  // namespace
