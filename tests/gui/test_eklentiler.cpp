// The panel's additions on the offscreen Qt platform: automatic reading's pulse, the row menu and
// tooltip, the row text size, the tray menu, the empty list's hint and the settings window's
// controls for them.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

#include <filesystem>
#include <fstream>

#include "core/klasorler.h"
#include "panel/notlar.h"
#include "panel_ortami.h"

using namespace tarvix;
using tarvix::test::bekle;
using tarvix::test::olaylari_isle;

namespace {

// The program's folder, where a second Tarvix leaves its wake file: one of this process's own,
// set before anything asks for it.
const bool KLASOR_KURULDU = [] {
    const auto klasor = std::filesystem::temp_directory_path() /
                        ("tarvix_eklenti_klasoru_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(klasor);
    qputenv("TARVIX_KLASOR", QByteArray::fromStdString(klasor.string()));
    return true;
}();

// Drives the panel's additions through the handles a user has: menu actions, mouse clicks,
// checkboxes and the tray. EklentiTesti puts its own callbacks into olaylar, so a request from the
// panel shows up as a counter or as recorded rows. Each test builds its panel with kur from the
// settings it passes, looks inside through ic(), and checks effects on the widgets, the clipboard
// or the settings file. eylem finds an action by object name, which leaves the tests independent
// of the visible label, and gives null when none matches.
QAction* eylem(QMenu* menu, const char* ad) {
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(ad)) return a;
    return nullptr;
}

class EklentiTesti : public test::PanelTesti {
protected:
    void SetUp() override {
        PanelTesti::SetUp();
        olaylar.durumu_degisti = [this](const PanelDurumu& d) { bildirilen.push_back(d); };
        olaylar.bolge_sec_istendi = [this] { ++bolge_secimi; };
        olaylar.not_alindi = [this](const std::string&, const std::vector<SatirUclusu>& s) {
            baglam = s;
            return true;
        };
    }
    std::vector<SatirUclusu> baglam;  // the rows of the last note
    std::vector<PanelDurumu> bildirilen;  // each state the panel told
    bool okumaya_acik() const { return bildirilen.empty() || bildirilen.back().okumaya_acik(); }
    int bolge_secimi = 0;
};

TEST_F(EklentiTesti, PanelDurumunuDegistikceBildirir) {
    // The controller's automatic reading looks only while the panel says it is free.
    Panel& p = kur({{"otomatik_oku", true}});
    EXPECT_TRUE(okumaya_acik());

    // Writing and notes.
    p.yazma_moduna_gec();
    ASSERT_FALSE(bildirilen.empty());
    EXPECT_TRUE(bildirilen.back().mod_acik);
    p._normale_don();
    EXPECT_TRUE(okumaya_acik());
    p.not_moduna_gec();
    EXPECT_TRUE(bildirilen.back().mod_acik);
    p._normale_don();
    EXPECT_EQ(ic().mod(), panel::PanelModu::normal);
    EXPECT_TRUE(okumaya_acik());

    // Hidden with the hotkey, and while the settings window is open.
    p.gorunurluk_degistir();
    EXPECT_TRUE(bildirilen.back().elle_gizli);
    EXPECT_FALSE(okumaya_acik());
    p.gorunurluk_degistir();
    EXPECT_TRUE(okumaya_acik());
    p.ayarlar_ac();
    EXPECT_TRUE(bildirilen.back().ayar_penceresi_acik);
    p._ayarlar_kapat();
    EXPECT_TRUE(okumaya_acik());

    // A state told once is not told again.
    const auto sayi = bildirilen.size();
    p._normale_don();
    EXPECT_EQ(bildirilen.size(), sayi);

    // Closing.
    p._kapat();
    EXPECT_TRUE(bildirilen.back().kapaniyor);
}

TEST_F(EklentiTesti, SatirMenusuKopyalarVeNotAlir) {
    Panel& p = kur();
    p.satir_ekle("Crix", "merhaba dostlar", "hello friends", std::string("Party"), false, "deepl");
    p.satir_ekle("Ali", "ikinci", "second", std::string("All"));
    const PanelSatiri& ilk = *ic().satirlar()[0];

    // The tooltip: the time of the read and the engine that translated, then the original text.
    const QString ipucu = ic().satir_ipucu(ilk);
    EXPECT_TRUE(ipucu.startsWith(QStringLiteral("Okundu: ") + ilk.okundu.toString(QStringLiteral("HH:mm:ss")) +
                                 QStringLiteral(" · deepl\n")))
        << ipucu.toStdString();
    EXPECT_TRUE(ipucu.endsWith(QStringLiteral("\nhello friends"))) << ipucu.toStdString();

    QMenu* menu = p._satir_menusu(ilk);
    QStringList metinler;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) metinler << a->text();
    EXPECT_EQ(metinler, (QStringList{QStringLiteral("Çeviriyi kopyala"), QStringLiteral("Özgün metni kopyala"),
                                     QStringLiteral("Not al")}));
    eylem(menu, "ceviriyi_kopyala")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("merhaba dostlar"));
    EXPECT_EQ(ic().durum_etiketi()->text(), QStringLiteral("Kopyalandı"));
    eylem(menu, "ozgun_metni_kopyala")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello friends"));

    // "Not al" goes straight to typing a note about that row.
    eylem(menu, "not_al")->trigger();
    ASSERT_TRUE(bekle([&] { return ic().mod() == panel::PanelModu::not_yazimi; }));
    auto* girdi = p.kok()->findChild<NotCercevesi*>()->findChild<QLineEdit*>();
    ASSERT_NE(girdi, nullptr);
    QTest::keyClicks(girdi, QStringLiteral("fiyat sor"));
    QTest::keyClick(girdi, Qt::Key_Return);
    ASSERT_EQ(baglam.size(), 1u);
    EXPECT_EQ(baglam[0].ceviri, "merhaba dostlar");
    delete menu;
}

TEST_F(EklentiTesti, SagTikSatirMenusunuAcar) {
    Panel& p = kur({{"panel", {{"kilitli", false}}}});
    p.satir_ekle("Crix", "merhaba", "hello", std::string("All"));
    QWidget* etiket = ic().satirlar()[0]->_ceviri_etiketi;
    // The click goes to the label inside the row, so a right click on a child widget has to open
    // the row's menu too.
    QTest::mouseClick(etiket, Qt::RightButton, {}, QPoint(3, 3));
    ASSERT_TRUE(bekle([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("_satir_menusu"));
    menu->close();
    // A left click is no menu.
    olaylari_isle();
    QTest::mouseClick(etiket, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(EklentiTesti, YaziBoyutuSatirlariVeYukseklikleriIzler) {
    Panel& p = kur({{"yazi_boyutu", 12}});
    p.satir_ekle("Crix", "uzun bir ceviri satiri ki sarilsin diye biraz daha uzatilmis bir metin", "long",
                 std::string("All"));
    olaylari_isle();
    PanelSatiri& s = *ic().satirlar()[0];
    // The setting applies to the translation; the header and the original text are two points
    // smaller, 12 - 2 = 10.
    EXPECT_EQ(s._ceviri_etiketi->font().pointSizeF(), 12);
    EXPECT_EQ(s.baslik->font().pointSizeF(), 10);
    EXPECT_EQ(s._ham_etiketi->font().pointSizeF(), 10);
    // Taken before the change, because the row must grow with its font: the height is compared,
    // not fixed, since it depends on the platform's font metrics.
    const int once = s.cerceve->sizeHint().height();

    p._yazi_boyutunu_uygula(16);
    olaylari_isle();
    EXPECT_EQ(s._ceviri_etiketi->font().pointSizeF(), 16);
    EXPECT_GT(s.cerceve->sizeHint().height(), once);
    // A new row takes the size too; out of range is clamped.
    p.satir_ekle(std::nullopt, "ikinci", "second", std::nullopt);
    EXPECT_EQ(ic().satirlar()[1]->_ceviri_etiketi->font().pointSizeF(), 16);
    // 40 and 1 lie beyond the two limits, and the stored size ends on the nearer limit instead of
    // the request being ignored.
    p._yazi_boyutunu_uygula(40);
    EXPECT_EQ(p._yazi_boyutu_(), panel::YAZI_EN_BUYUK);
    p._yazi_boyutunu_uygula(1);
    EXPECT_EQ(p._yazi_boyutu_(), panel::YAZI_EN_KUCUK);
}

// A hand edit of ayar.json reaches the running panel: the owner takes the file in (as its watch
// does) and tells the panel which keys changed.
TEST_F(EklentiTesti, ElleDuzenlenenAyarPaneleUlasir) {
    Panel& p = kur({{"yazi_boyutu", 10}});
    Json elle = ayar::yukle(dosya);
    elle["yazi_boyutu"] = 14;
    elle["panel"]["saydamlik"] = 0.5;
    ayar::json_yaz(dosya, elle);
    ASSERT_TRUE(harita->dosyadan_tazele());
    QCoreApplication::processEvents();
    EXPECT_EQ(p._yazi_boyutu_(), 14);
    EXPECT_NEAR(p.kok()->windowOpacity(), 0.5, 1.0 / 255);
}

// A second Tarvix started in the folder: the running panel comes forward, also from the hotkey's
// hiding, and says why.
TEST_F(EklentiTesti, IkinciTarvixPaneliOneGetirir) {
    ASSERT_TRUE(KLASOR_KURULDU);
    Panel& p = kur();
    p.gorunurluk_degistir();
    ASSERT_TRUE(p.elle_gizli_mi());
    std::filesystem::remove(ayar::UYANDIRMA_YOLU());
    std::ofstream(ayar::UYANDIRMA_YOLU()) << "1\n";
    ASSERT_TRUE(bekle([&] { return !p.elle_gizli_mi(); }));
    EXPECT_FALSE(ic().gizlendi());
    EXPECT_EQ(ic().durum_etiketi()->text(), QStringLiteral("Tarvix zaten açık; panel burada."));
    std::filesystem::remove(ayar::UYANDIRMA_YOLU());
}

TEST_F(EklentiTesti, TepsiMenusuGosterirGizlerAyarAcarKapatir) {
    Panel& p = kur();
    QMenu* menu = p._tepsi_menusu();
    ASSERT_NE(menu, nullptr);
    // Hidden with the hotkey, the tray brings the panel back.
    ASSERT_FALSE(p.gorunurluk_degistir());
    EXPECT_TRUE(p.elle_gizli_mi());
    eylem(menu, "tepsi_goster_gizle")->trigger();
    EXPECT_FALSE(p.elle_gizli_mi());
    eylem(menu, "tepsi_goster_gizle")->trigger();
    EXPECT_TRUE(p.elle_gizli_mi());
    // The settings open on a visible panel.
    eylem(menu, "tepsi_ayarlar")->trigger();
    EXPECT_NE(ic().ayar_penceresi(), nullptr);
    EXPECT_FALSE(p.elle_gizli_mi());
    eylem(menu, "tepsi_cik")->trigger();
    EXPECT_TRUE(bekle([&] { return kapaniyor == 1; }));
}

TEST_F(EklentiTesti, BosListeKisayollariGosterir) {
    Panel& p = kur({{"kisayol_oku", "ctrl+r"}});
    EXPECT_FALSE(ic().bos_ipucu()->isHidden());
    EXPECT_EQ(ic().bos_ipucu()->text(),
              QStringLiteral("Henüz satır yok. Sohbeti okumak için CTRL+R, oyuna yazmak için ALT+Y. Paneli taşımak "
                             "için ALT+K ile kilidi açın ve üst çubuktan sürükleyin; yerine koyunca ALT+K ile "
                             "yeniden kilitleyin."));
    p.satir_ekle("Crix", "merhaba", "hello", std::string("All"));
    EXPECT_TRUE(ic().bos_ipucu()->isHidden());
}

TEST_F(EklentiTesti, AyarPenceresiYeniAyarlariKaydeder) {
    // "Trade" is the stored word that must survive. The row added next gives the text size control
    // something to act on.
    Panel& p = kur({{"gizli_kanallar", {"Trade"}}});
    p.satir_ekle("Crix", "merhaba", "hello", std::string("All"));
    p.ayarlar_ac();
    AyarPenceresi* w = ic().ayar_penceresi();
    ASSERT_NE(w, nullptr);

    auto* otomatik = w->findChild<QCheckBox*>(QStringLiteral("_otomatik_degiskeni"));
    auto* geri = w->findChild<QCheckBox*>(QStringLiteral("_geri_ceviri_degiskeni"));
    ASSERT_TRUE(otomatik && geri);
    EXPECT_FALSE(otomatik->isChecked());
    EXPECT_TRUE(geri->isChecked());
    // There is no save step in this test: each change to a control has to reach the file and the
    // running settings by itself.
    otomatik->setChecked(true);
    geri->setChecked(false);

    // Hiding Global keeps a word the window does not offer.
    for (QCheckBox* k : w->findChildren<QCheckBox*>(QStringLiteral("kanal_kutusu")))
        if (k->text() == QStringLiteral("Global")) k->setChecked(true);

    auto* yazi = w->findChild<QSpinBox*>(QStringLiteral("_yazi_degiskeni"));
    ASSERT_NE(yazi, nullptr);
    EXPECT_EQ(yazi->value(), 10);
    yazi->setValue(13);
    EXPECT_EQ(ic().satirlar()[0]->_ceviri_etiketi->font().pointSizeF(), 13);

    // Read back from disk, so a value held just in memory would not pass. "Global" is appended
    // after the existing "Trade"; the snapshot check further down covers the running settings.
    const Json dosyada = ayar::yukle(dosya);
    EXPECT_EQ(dosyada["otomatik_oku"], true);
    EXPECT_EQ(dosyada["geri_ceviri"], false);
    EXPECT_EQ(dosyada["gizli_kanallar"], Json::array({"Trade", "Global"}));
    EXPECT_EQ(dosyada["yazi_boyutu"], 13);
    EXPECT_TRUE(harita->anlik()->otomatik_oku);

    // The region button closes the window and asks for the selector.
    w->findChild<QPushButton*>(QStringLiteral("_bolge_dugmesi"))->click();
    // The request arrives once, and the closing is checked through ic() rather than through w.
    EXPECT_EQ(bolge_secimi, 1);
    EXPECT_EQ(ic().ayar_penceresi(), nullptr);
}

}  // namespace
