// What the panel tells and answers, on the offscreen Qt platform: its state for automatic
// reading, the row menu and tooltip, the row text size, hand edits, a second Tarvix, the tray
// menu, the empty list's hint and the settings window's controls for them.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>

#include <filesystem>
#include <fstream>

#include "core/klasorler.h"
#include "panel/hesap.h"
#include "panel/notlar.h"
#include "panel_ortami.h"

using namespace tarvix;
using tarvix::test::bekle;
using tarvix::test::etiket;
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

QAction* eylem(QMenu* menu, const char* ad) {
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(ad)) return a;
    return nullptr;
}

class PanelOlayTesti : public test::PanelTesti {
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

TEST_F(PanelOlayTesti, PanelDurumunuDegistikceBildirir) {
    // The controller's automatic reading looks only while the panel says it is free.
    Panel& p = kur({{"otomatik_oku", true}});
    EXPECT_TRUE(okumaya_acik());

    // Writing and notes.
    p.yazma_moduna_gec();
    ASSERT_FALSE(bildirilen.empty());
    EXPECT_TRUE(bildirilen.back().mod_acik);
    normale_don();
    EXPECT_TRUE(okumaya_acik());
    p.not_moduna_gec();
    EXPECT_TRUE(bildirilen.back().mod_acik);
    normale_don();
    EXPECT_EQ(modlar().mod(), panel::PanelModu::normal);
    EXPECT_TRUE(okumaya_acik());

    // Hidden with the hotkey, and while the settings window is open.
    p.gorunurluk_degistir();
    EXPECT_TRUE(bildirilen.back().elle_gizli);
    EXPECT_FALSE(okumaya_acik());
    p.gorunurluk_degistir();
    EXPECT_TRUE(okumaya_acik());
    p.ayarlar_ac();
    EXPECT_TRUE(bildirilen.back().ayar_penceresi_acik);
    ayarlari_kapat();
    EXPECT_TRUE(okumaya_acik());

    // A state told once is not told again: the lock is no part of it.
    const auto sayi = bildirilen.size();
    p.kilit_degistir();
    EXPECT_EQ(bildirilen.size(), sayi);

    // Closing.
    p.kapat();
    EXPECT_TRUE(bildirilen.back().kapaniyor);
}

TEST_F(PanelOlayTesti, SatirMenusuKopyalarVeNotAlir) {
    Panel& p = kur({{"panel", {{"kilitli", false}}}});
    const QTime once = QTime::currentTime().addSecs(-1);
    p.satir_ekle("Crix", "merhaba dostlar", "hello friends", std::string("Party"), false, "deepl");
    p.satir_ekle("Ali", "ikinci", "second", std::string("All"));
    QFrame* ilk = satirlar()[0];

    // The tooltip: the time of the read and the engine that translated, then the original text.
    QEvent giris(QEvent::Enter);
    QCoreApplication::sendEvent(ilk, &giris);
    QWidget* ipucu_penceresi = nullptr;
    ASSERT_TRUE(bekle([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("_ipucu")) ipucu_penceresi = w;
        return ipucu_penceresi != nullptr;
    }));
    const QString ipucu = ipucu_penceresi->findChild<QLabel*>()->text();
    const auto eslesme = QRegularExpression(QStringLiteral("^Okundu: (\\d\\d:\\d\\d:\\d\\d) · deepl\nhello friends$")).match(ipucu);
    ASSERT_TRUE(eslesme.hasMatch()) << ipucu.toStdString();
    const QTime okundu = QTime::fromString(eslesme.captured(1), QStringLiteral("HH:mm:ss"));
    EXPECT_LE(std::abs(once.secsTo(okundu)), 3) << ipucu.toStdString();
    QEvent cikis(QEvent::Leave);
    QCoreApplication::sendEvent(ilk, &cikis);

    // The menu, as a right click opens it.
    QTest::mouseClick(etiket(ilk, "_ceviri_etiketi"), Qt::RightButton, {}, QPoint(3, 3));
    ASSERT_TRUE(bekle([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList metinler;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) metinler << a->text();
    EXPECT_EQ(metinler, (QStringList{QStringLiteral("Çeviriyi kopyala"), QStringLiteral("Özgün metni kopyala"),
                                     QStringLiteral("Not al")}));
    eylem(menu, "ceviriyi_kopyala")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("merhaba dostlar"));
    EXPECT_EQ(durum_etiketi()->text(), QStringLiteral("Kopyalandı"));
    eylem(menu, "ozgun_metni_kopyala")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello friends"));

    // "Not al" goes straight to typing a note about that row.
    eylem(menu, "not_al")->trigger();
    menu->close();
    ASSERT_TRUE(bekle([&] { return modlar().mod() == panel::PanelModu::not_yazimi; }));
    auto* girdi = p.kok()->findChild<NotCercevesi*>()->findChild<QLineEdit*>();
    ASSERT_NE(girdi, nullptr);
    QTest::keyClicks(girdi, QStringLiteral("fiyat sor"));
    QTest::keyClick(girdi, Qt::Key_Return);
    ASSERT_EQ(baglam.size(), 1u);
    EXPECT_EQ(baglam[0].ceviri, "merhaba dostlar");
}

TEST_F(PanelOlayTesti, SagTikSatirMenusunuAcar) {
    Panel& p = kur({{"panel", {{"kilitli", false}}}});
    p.satir_ekle("Crix", "merhaba", "hello", std::string("All"));
    QWidget* ceviri = etiket(satirlar()[0], "_ceviri_etiketi");
    QTest::mouseClick(ceviri, Qt::RightButton, {}, QPoint(3, 3));
    ASSERT_TRUE(bekle([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("_satir_menusu"));
    menu->close();
    // A left click is no menu.
    olaylari_isle();
    QTest::mouseClick(ceviri, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(PanelOlayTesti, YaziBoyutuSatirlariVeYukseklikleriIzler) {
    Panel& p = kur({{"yazi_boyutu", 12}});
    p.satir_ekle("Crix", "uzun bir ceviri satiri ki sarilsin diye biraz daha uzatilmis bir metin", "long",
                 std::string("All"));
    olaylari_isle();
    QFrame* s = satirlar()[0];
    EXPECT_EQ(etiket(s, "_ceviri_etiketi")->font().pointSizeF(), 12);
    EXPECT_EQ(etiket(s, "baslik")->font().pointSizeF(), 10);
    EXPECT_EQ(etiket(s, "_ham_etiketi")->font().pointSizeF(), 10);
    const int once = s->sizeHint().height();

    liste().yazi_boyutu_ayarla(16);
    olaylari_isle();
    EXPECT_EQ(etiket(s, "_ceviri_etiketi")->font().pointSizeF(), 16);
    EXPECT_GT(s->sizeHint().height(), once);
    // A new row takes the size too; out of range is clamped.
    p.satir_ekle(std::nullopt, "ikinci", "second", std::nullopt);
    EXPECT_EQ(etiket(satirlar()[1], "_ceviri_etiketi")->font().pointSizeF(), 16);
    liste().yazi_boyutu_ayarla(40);
    EXPECT_EQ(liste().yazi_boyutu(), panel::YAZI_EN_BUYUK);
    liste().yazi_boyutu_ayarla(1);
    EXPECT_EQ(liste().yazi_boyutu(), panel::YAZI_EN_KUCUK);
}

// A hand edit of ayar.json reaches the running panel: the owner takes the file in (as its watch
// does) and tells the panel which keys changed.
TEST_F(PanelOlayTesti, ElleDuzenlenenAyarPaneleUlasir) {
    Panel& p = kur({{"yazi_boyutu", 10}});
    Json elle = ayar::yukle(dosya);
    elle["yazi_boyutu"] = 14;
    elle["panel"]["saydamlik"] = 0.5;
    elle["kisayol_oku"] = "ctrl+alt+r";
    ayar::json_yaz(dosya, elle);
    ASSERT_TRUE(harita->dosyadan_tazele());
    QCoreApplication::processEvents();
    EXPECT_EQ(liste().yazi_boyutu(), 14);
    EXPECT_NEAR(p.kok()->windowOpacity(), 0.5, 1.0 / 255);
    // The empty list's hint names the new read hotkey.
    EXPECT_TRUE(arac<QLabel>("_bos_ipucu")->text().contains(QStringLiteral("CTRL+ALT+R")));
}

// A second Tarvix started in the folder: the running panel comes forward, also from the hotkey's
// hiding, and says why.
TEST_F(PanelOlayTesti, IkinciTarvixPaneliOneGetirir) {
    ASSERT_TRUE(KLASOR_KURULDU);
    Panel& p = kur();
    p.gorunurluk_degistir();
    ASSERT_TRUE(p.elle_gizli_mi());
    std::filesystem::remove(ayar::UYANDIRMA_YOLU());
    std::ofstream(ayar::UYANDIRMA_YOLU()) << "1\n";
    ASSERT_TRUE(bekle([&] { return !p.elle_gizli_mi(); }));
    EXPECT_FALSE(yerlesim().gizlendi());
    EXPECT_EQ(durum_etiketi()->text(), QStringLiteral("Tarvix zaten açık; panel burada."));
    std::filesystem::remove(ayar::UYANDIRMA_YOLU());
}

TEST_F(PanelOlayTesti, TepsiMenusuGosterirGizlerAyarAcarKapatir) {
    Panel& p = kur();
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("tepsi_menusu")) menu = qobject_cast<QMenu*>(w);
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
    EXPECT_NE(test::ayar_penceresi(), nullptr);
    EXPECT_FALSE(p.elle_gizli_mi());
    eylem(menu, "tepsi_cik")->trigger();
    EXPECT_TRUE(bekle([&] { return kapaniyor == 1; }));
}

TEST_F(PanelOlayTesti, BosListeKisayollariGosterir) {
    Panel& p = kur({{"kisayol_oku", "ctrl+r"}});
    EXPECT_FALSE(arac("_bos_ipucu")->isHidden());
    EXPECT_EQ(arac<QLabel>("_bos_ipucu")->text(),
              QStringLiteral("Henüz satır yok. Sohbeti okumak için CTRL+R, oyuna yazmak için ALT+Y. Paneli taşımak "
                             "için ALT+K ile kilidi açın ve üst çubuktan sürükleyin; yerine koyunca ALT+K ile "
                             "yeniden kilitleyin."));
    p.satir_ekle("Crix", "merhaba", "hello", std::string("All"));
    EXPECT_TRUE(arac("_bos_ipucu")->isHidden());
}

// A text the parser refuses is registered by nobody, with no default in its place: the hint must
// not offer it (nor an empty one) as the key to press.
TEST_F(PanelOlayTesti, BosListeAnlasilmayanKisayoluSunmaz) {
    kur({{"kisayol_oku", "alt+alt"}, {"kisayol_yaz", ""}});
    EXPECT_EQ(arac<QLabel>("_bos_ipucu")->text(),
              QStringLiteral("Henüz satır yok. Sohbeti okumak için kısayol yok, oyuna yazmak için kısayol yok. "
                             "Paneli taşımak için ALT+K ile kilidi açın ve üst çubuktan sürükleyin; yerine koyunca "
                             "ALT+K ile yeniden kilitleyin. Eksik kısayolları ⚙ ayarlar penceresinden atayın."));
    const struct {
        const char *oku, *yaz, *kilit;
        QString beklenen;
    } durumlar[] = {
        {"ctrl+r", "alt+y", "ctrl+bilinmez",
         QStringLiteral("Henüz satır yok. Sohbeti okumak için CTRL+R, oyuna yazmak için ALT+Y. Paneli taşımak için "
                        "kilidi açacak kısayol yok. Eksik kısayolu ⚙ ayarlar penceresinden atayın.")},
        {"alt+", "alt+y", "alt+k",
         QStringLiteral("Henüz satır yok. Sohbeti okumak için kısayol yok, oyuna yazmak için ALT+Y. Paneli taşımak "
                        "için ALT+K ile kilidi açın ve üst çubuktan sürükleyin; yerine koyunca ALT+K ile yeniden "
                        "kilitleyin. Eksik kısayolu ⚙ ayarlar penceresinden atayın.")},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(panel::bos_liste_ipucu(d.oku, d.yaz, d.kilit).toStdString(), d.beklenen.toStdString()) << d.oku;
}

TEST_F(PanelOlayTesti, AyarPenceresiYeniAyarlariKaydeder) {
    Panel& p = kur({{"gizli_kanallar", {"Trade"}}});
    p.satir_ekle("Crix", "merhaba", "hello", std::string("All"));
    p.ayarlar_ac();
    AyarPenceresi* w = test::ayar_penceresi();
    ASSERT_NE(w, nullptr);

    auto* otomatik = w->findChild<QCheckBox*>(QStringLiteral("_otomatik_degiskeni"));
    auto* geri = w->findChild<QCheckBox*>(QStringLiteral("_geri_ceviri_degiskeni"));
    ASSERT_TRUE(otomatik && geri);
    EXPECT_FALSE(otomatik->isChecked());
    EXPECT_TRUE(geri->isChecked());
    otomatik->setChecked(true);
    geri->setChecked(false);

    // Hiding Global keeps a word the window does not offer.
    for (QCheckBox* k : w->findChildren<QCheckBox*>(QStringLiteral("kanal_kutusu")))
        if (k->text() == QStringLiteral("Global")) k->setChecked(true);

    auto* yazi = w->findChild<QSpinBox*>(QStringLiteral("_yazi_degiskeni"));
    ASSERT_NE(yazi, nullptr);
    EXPECT_EQ(yazi->value(), 10);
    yazi->setValue(13);
    EXPECT_EQ(etiket(satirlar()[0], "_ceviri_etiketi")->font().pointSizeF(), 13);

    const Json dosyada = ayar::yukle(dosya);
    EXPECT_EQ(dosyada["otomatik_oku"], true);
    EXPECT_EQ(dosyada["geri_ceviri"], false);
    EXPECT_EQ(dosyada["gizli_kanallar"], Json::array({"Trade", "Global"}));
    EXPECT_EQ(dosyada["yazi_boyutu"], 13);
    EXPECT_TRUE(harita->anlik()->otomatik_oku);

    // The region button closes the window and asks for the selector.
    w->findChild<QPushButton*>(QStringLiteral("_bolge_dugmesi"))->click();
    EXPECT_EQ(bolge_secimi, 1);
    EXPECT_EQ(test::ayar_penceresi(), nullptr);
}

}  // namespace
