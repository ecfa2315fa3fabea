// The panel's translation list on the offscreen Qt platform: the bounded history, row headers
// and wrapping, history navigation, scrolling, the wheel and tooltips.

#include <QScrollBar>
#include <QWheelEvent>

#include "panel_ortami.h"

using namespace tarvix;
using namespace tarvix::test;

namespace {

TEST_F(PanelTesti, GecmisSiniriEskiSatirlariYokEder) {
    Panel& p = kur({{"gecmis_satir", 3}});
    satirlar_ekle(1);
    QPointer<QFrame> ilk = satirlar().front();
    satirlar_ekle(4);
    EXPECT_TRUE(ilk.isNull());
    ASSERT_EQ(satirlar().size(), 3u);
    EXPECT_EQ(arac<QScrollArea>("_govde")->widget()->findChildren<QFrame*>(QStringLiteral("satir")).size(), 3);
    ASSERT_EQ(liste().son_satirlar().size(), 3u);
    EXPECT_EQ(liste().son_satirlar().front().ceviri, "ceviri 1");
    EXPECT_EQ(liste().son_satirlar().back().ham, "message 3");
    EXPECT_EQ(etiket(satirlar().back(), "_ceviri_etiketi")->text(), QStringLiteral("ceviri 3"));

    // A lower limit from the settings window trims at once and ends the selection.
    p.gecmiste_gez(-1);
    liste().gecmis_siniri_ayarla(1);
    EXPECT_EQ(satirlar().size(), 1u);
    EXPECT_EQ(liste().son_satirlar().size(), 1u);
    EXPECT_FALSE(secim());
}

TEST_F(PanelTesti, SatirBasligiVeSarmaGenisligi) {
    Panel& p = kur({{"panel", {{"genislik", 440}}}});
    p.satir_ekle(std::nullopt, "merhaba", "hello", std::nullopt);
    p.satir_ekle(std::string(), "parti", "party", std::string("Party"));
    p.satir_ekle(std::string("Ali"), "selam", "hi", std::string("guild"));
    QCoreApplication::processEvents();
    const auto s = satirlar();
    EXPECT_EQ(etiket(s[0], "baslik"), nullptr);
        ASSERT_NE(etiket(s[1], "baslik"), nullptr);
    EXPECT_EQ(etiket(s[1], "baslik")->text(), QStringLiteral("PARTY"));
    EXPECT_EQ(etiket(s[2], "baslik")->text(), QStringLiteral("Ali · GUILD"));
    EXPECT_EQ(renk(s[2]->findChild<QFrame*>("_serit")), QString(Panel::YENI_SERIT));
    // A line left untranslated says so in the warning colour; its record keeps the message.
    p.satir_ekle(std::string("Zed"), "brb going to town", "brb going to town", std::nullopt, true);
    EXPECT_EQ(etiket(satirlar().back(), "_ceviri_etiketi")->text(), QStringLiteral("çevrilemedi · brb going to town"));
    EXPECT_EQ(renk(etiket(satirlar().back(), "_ceviri_etiketi"), QPalette::WindowText), QString(Panel::UYARI));
    EXPECT_EQ(liste().son_satirlar().back().ceviri, "brb going to town");
    // Chat text is shown as written, never as markup.
    p.satir_ekle(std::string("<b>X</b>"), "<i>a</i>", "<img src=x>", std::nullopt);
    for (const char* ad : {"_ceviri_etiketi", "baslik", "_ham_etiketi"})
        EXPECT_EQ(etiket(satirlar().back(), ad)->textFormat(), Qt::PlainText) << ad;

    // The text wraps at the list area's width less 40, and follows it when the panel grows.
    const int alan = arac<QScrollArea>("_govde")->viewport()->width();
    EXPECT_EQ(alan, 440 - 2);
    EXPECT_EQ(etiket(s[0], "_ceviri_etiketi")->width(), alan - 40);
    p.kok()->resize(600, 380);
    QCoreApplication::processEvents();
    EXPECT_EQ(etiket(s[0], "_ceviri_etiketi")->width(), 600 - 2 - 40);
    EXPECT_EQ(etiket(s[1], "_ham_etiketi")->width(), 600 - 2 - 40);
    // The rows fit inside the area: nothing is cut at the right.
    EXPECT_LE(s[0]->geometry().right(), arac<QScrollArea>("_govde")->viewport()->width());
}

TEST_F(PanelTesti, GecmisteGezmeSecimVeSeritler) {
    Panel& p = kur();
    satirlar_ekle(3);
    p.yeni_isaretlerini_temizle();
    satirlar_ekle(1);  // the latest batch: row 3
    const auto s = satirlar();
    auto seritler = [&] {
        std::vector<QString> v;
        for (QFrame* r : s) v.push_back(renk(r->findChild<QFrame*>("_serit")));
        return v;
    };
    const QString mavi = Panel::YENI_SERIT, bos = Panel::YENI_SERIT_BOSTA, altin = Panel::SECIM_SERIT;
    EXPECT_EQ(seritler(), (std::vector<QString>{bos, bos, bos, mavi}));

    p.gecmiste_gez(+1);  // down without a selection: nothing
    EXPECT_FALSE(secim());
    p.gecmiste_gez(-1);  // up: the newest row
    EXPECT_EQ(secim(), 3);
    EXPECT_EQ(seritler(), (std::vector<QString>{bos, bos, bos, altin}));
    EXPECT_TRUE(etiket(s[3], "_ham_etiketi")->isVisible());
    EXPECT_EQ(etiket(s[3], "_ham_etiketi")->text(), QStringLiteral("message 0"));

    p.gecmiste_gez(-1);
    EXPECT_EQ(secim(), 2);
    // The former selection is blue again: it belongs to the latest batch.
    EXPECT_EQ(seritler(), (std::vector<QString>{bos, bos, altin, mavi}));
    EXPECT_FALSE(etiket(s[3], "_ham_etiketi")->isVisible());

    // A new batch begins: the selected row keeps its gold stripe.
    p.yeni_isaretlerini_temizle();
    EXPECT_EQ(seritler(), (std::vector<QString>{bos, bos, altin, bos}));

    for (int i = 0; i < 5; ++i) p.gecmiste_gez(-1);
    EXPECT_EQ(secim(), 0);  // stops at the oldest row
    for (int i = 0; i < 4; ++i) p.gecmiste_gez(+1);
    EXPECT_FALSE(secim());  // down from the newest row: live view
    EXPECT_FALSE(etiket(s[3], "_ham_etiketi")->isVisible());

    // Writing mode blocks the history hotkeys.
    p.yazma_moduna_gec();
    p.gecmiste_gez(-1);
    EXPECT_FALSE(secim());
}

TEST_F(PanelTesti, SecimeVeSonaKaydirma) {
    Panel& p = kur({{"panel", {{"yukseklik", 190}}}, {"gecmis_satir", 20}});
    satirlar_ekle(12);
    QScrollBar* cubuk = arac<QScrollArea>("_govde")->verticalScrollBar();
    ASSERT_TRUE(bekle([&] { return cubuk->maximum() > 0 && cubuk->value() == cubuk->maximum(); }))
        << "new rows scroll the list to its end";

    auto gorunur_mu = [&](int i) {
        const QWidget* r = satirlar()[static_cast<std::size_t>(i)];
        const int ust = cubuk->value(), alt = ust + arac<QScrollArea>("_govde")->viewport()->height();
        return r->y() >= ust && r->y() + r->height() <= alt;
    };
    for (int i = 0; i < 11; ++i) p.gecmiste_gez(-1);
    ASSERT_EQ(secim(), 1);
    ASSERT_TRUE(bekle([&] { return gorunur_mu(1); })) << "the selected row is scrolled into view";
    EXPECT_LT(cubuk->value(), cubuk->maximum());

    // Stepping down to the live view leaves the list where it is.
    for (int i = 0; i < 11; ++i) p.gecmiste_gez(+1);
    ASSERT_FALSE(secim());
    const int deger = cubuk->value();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(cubuk->value(), deger);

    // A row added while one is selected ends the selection and scrolls to the newest row.
    p.gecmiste_gez(-1);
    p.gecmiste_gez(-1);
    for (int i = 0; i < 11; ++i) p.gecmiste_gez(-1);
    ASSERT_TRUE(bekle([&] { return cubuk->value() < cubuk->maximum(); }));
    satirlar_ekle(1);
    EXPECT_FALSE(secim());
    EXPECT_TRUE(bekle([&] { return cubuk->value() == cubuk->maximum(); }));
}

TEST_F(PanelTesti, TekerlekYalnizcaKilitAcikkenKaydirir) {
    Panel& p = kur({{"panel", {{"yukseklik", 190}}}, {"gecmis_satir", 20}});
    satirlar_ekle(12);
    QScrollBar* cubuk = arac<QScrollArea>("_govde")->verticalScrollBar();
    ASSERT_TRUE(bekle([&] { return cubuk->maximum() > 0 && cubuk->value() == cubuk->maximum(); }));
    const int son = cubuk->value();
    auto cevir = [&](QWidget* hedef, int delta) {
        QWheelEvent olay(QPointF(10, 10), hedef->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(hedef, &olay);
    };
    cevir(arac<QScrollArea>("_govde")->viewport(), 120);  // locked: the wheel belongs to the game
    EXPECT_EQ(cubuk->value(), son);

    p.kilit_degistir();
    const int adim = arac<QScrollArea>("_govde")->viewport()->height() / 10;
    cevir(arac<QScrollArea>("_govde")->viewport(), 120);
    EXPECT_EQ(cubuk->value(), son - adim);
    cevir(etiket(satirlar().back(), "_ceviri_etiketi"), 120);  // on a row as well
    EXPECT_EQ(cubuk->value(), son - 2 * adim);
    cevir(arac<QScrollArea>("_govde")->viewport(), -120);
    EXPECT_EQ(cubuk->value(), son - adim);
}

TEST_F(PanelTesti, IpucuKilitliykenGosterilmez) {
    Panel& p = kur();
    p.satir_ekle(std::string("Ali"), "ceviri", "original message", std::nullopt);
    QFrame* satir = satirlar().front();
    auto uzerine_gel = [&] {
        QEvent giris(QEvent::Enter);
        QCoreApplication::sendEvent(satir, &giris);
    };
    auto ipucu = []() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("_ipucu")) return w;
        return nullptr;
    };
    uzerine_gel();
    ASSERT_TRUE(bekle([&] { return !gorev("ipucu_gorevi")->isActive(); }));
    EXPECT_EQ(ipucu(), nullptr);

    p.kilit_degistir();
    bicem.cagrilar.clear();
    uzerine_gel();
    ASSERT_TRUE(bekle([&] { return !gorev("ipucu_gorevi")->isActive(); }));
    ASSERT_NE(ipucu(), nullptr);
    EXPECT_TRUE(ipucu()->isVisible());
    EXPECT_TRUE(ipucu()->findChild<QLabel*>()->text().endsWith(QStringLiteral("\noriginal message")));
    EXPECT_EQ(bicem.sayi("arac_penceresi_yap"), 1);
    // Above the always-on-top panel, also after the panel's next step to the top.
    const std::string ipucu_ustte = "en_ustte_tut " + std::to_string(ipucu()->winId()) + " 1";
    EXPECT_EQ(bicem.sayi(ipucu_ustte), 1);
    yerlesim().en_uste_getir();
    EXPECT_EQ(bicem.cagrilar.back(), ipucu_ustte);

    // Leaving the row removes it, and so does hiding the panel.
    QEvent cikis(QEvent::Leave);
    QCoreApplication::sendEvent(satir, &cikis);
    EXPECT_EQ(ipucu(), nullptr);
    uzerine_gel();
    ASSERT_TRUE(bekle([&] { return ipucu() != nullptr; }));
    p.gorunurluk_degistir();
    EXPECT_EQ(ipucu(), nullptr);
}

}  // namespace
