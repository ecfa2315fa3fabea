// Notes mode: the hint rule, the selection and typing stages, saving and closing.

#include <QLineEdit>
#include <QScrollArea>

#include "panel/notlar.h"
#include "notlar_ayarlar_ortam.h"

using namespace tarvix;

namespace {

TEST(NotIpucu, AltmisKarakterSiniri) {
    const QString altmis(60, QLatin1Char('a'));
    const QString altmis_bir(61, QLatin1Char('b'));
    // Turkish letters are one character each, never two bytes.
    const QString turkce_altmis = QString(60, QChar(0x015F));
    // Sixty characters pass unchanged; the sixty-first cuts the text to 57 plus a one-character
    // ellipsis, 58 in all. The Turkish cases would fail if length were measured in UTF-8 bytes,
    // where 60 such letters take 120.
    const struct {
        QString girdi, beklenen;
    } durumlar[] = {
        {altmis, altmis},
        {altmis_bir, QString(57, QLatin1Char('b')) + QStringLiteral("…")},
        {turkce_altmis, turkce_altmis},
        {turkce_altmis + QStringLiteral("ğ"), QString(57, QChar(0x015F)) + QStringLiteral("…")},
        {QString(), QString()},
    };
    for (const auto& d : durumlar) EXPECT_EQ(panel::ipucu_kisalt(d.girdi), d.beklenen) << d.girdi.size();

    // Without a row the hint is a plain instruction; with one it quotes the translation,
    // "Merhaba", not the original "hello".
    EXPECT_EQ(panel::not_ipucu(std::nullopt), QStringLiteral("Notunu yaz, Enter'a bas."));
    EXPECT_EQ(panel::not_ipucu(SatirUclusu{std::nullopt, "Merhaba", "hello"}),
              QStringLiteral("Seçilen: Merhaba  ·  neyi yanlış, doğrusu ne?"));
}

class NotModuTesti : public test::PanelOrtami {
protected:
    void SetUp() override {
        PanelOrtami::SetUp();
        olaylar.not_alindi = [this](const std::string& m, const std::vector<SatirUclusu>& s) {
            notlar.emplace_back(m, s);
            return yanit;
        };
    }
    bool acik() { return panel::not_modu_mu(modlar().mod()); }
    bool secimde() { return modlar().mod() == panel::PanelModu::not_secimi; }
    bool yazmada() { return modlar().mod() == panel::PanelModu::not_yazimi; }
    QLineEdit* girdi() { return arac<QLineEdit>("_not_girdisi"); }
    QLabel* ipucu() { return arac<QLabel>("_not_ipucu"); }
    QWidget* cerceve() { return arac("_not_cercevesi"); }
    QString durum() { return durum_etiketi()->text(); }
    QLabel* ceviri(std::size_t i) { return test::etiket(satirlar().at(i), "_ceviri_etiketi"); }
    void yaz_ve_enter(const QString& metin) {
        girdi()->setText(metin);
        QTest::keyClick(girdi(), Qt::Key_Return);
        test::olaylari_isle();
    }

    std::vector<std::pair<std::string, std::vector<SatirUclusu>>> notlar;
    bool yanit = true;
};

// Empty list: straight to typing; the context is what is listed when the note is saved.
TEST_F(NotModuTesti, BosListeDogrudanYazmaAsamasi) {
    kur();
    panel->not_moduna_gec();
    test::olaylari_isle();
    ASSERT_TRUE(yazmada());
    EXPECT_EQ(ipucu()->text(), QStringLiteral("Notunu yaz, Enter'a bas."));
    EXPECT_EQ(test::renk(ipucu(), QPalette::WindowText), QColor(PanelSabitleri::SOLUK).name());
    EXPECT_TRUE(cerceve()->isVisible());
    EXPECT_EQ(durum(), QStringLiteral("Notu yaz ve Enter'a bas."));

    satirlar_ekle(1);  // arrives while the note is typed
    yaz_ve_enter(QStringLiteral("  yanlis ceviri  "));
    ASSERT_EQ(notlar.size(), 1u);
    EXPECT_EQ(notlar[0].first, "yanlis ceviri");
    ASSERT_EQ(notlar[0].second.size(), 1u);
    EXPECT_EQ(notlar[0].second[0].ceviri, "ceviri 0");
    EXPECT_FALSE(acik());
    EXPECT_FALSE(cerceve()->isVisible());
    EXPECT_EQ(durum(), QStringLiteral("Not kaydedildi."));
    EXPECT_TRUE(on_verildi(test::OYUN));
}

// Rows listed: selection stage with hover, a click picks the row, the note carries that row only.
TEST_F(NotModuTesti, SecimAsamasiSatirSecerVeKaydeder) {
    kur();
    satirlar_ekle(3);
    QTest::mouseClick(ceviri(0), Qt::LeftButton);  // outside notes mode: nothing
    EXPECT_FALSE(acik());

    panel->not_moduna_gec();
    test::olaylari_isle();
    ASSERT_TRUE(secimde());
    EXPECT_FALSE(cerceve()->isVisible());
    EXPECT_EQ(durum(), QStringLiteral("Hatalı satıra tıkla · vazgeçmek için Esc"));
    panel->not_moduna_gec();  // the hotkey again changes nothing
    EXPECT_TRUE(secimde());

    QFrame* s = satirlar()[1];
    QEvent giris(QEvent::Enter);
    QCoreApplication::sendEvent(s, &giris);
    EXPECT_EQ(test::renk(s), QColor(PanelSabitleri::SATIR_VURGU).name());

    QTest::mouseClick(ceviri(1), Qt::LeftButton);
    test::olaylari_isle();
    ASSERT_TRUE(yazmada());
    EXPECT_EQ(test::renk(s), QColor(PanelSabitleri::SATIR_ARKA_PLAN).name());
    EXPECT_EQ(ipucu()->text(), QStringLiteral("Seçilen: ceviri 1  ·  neyi yanlış, doğrusu ne?"));
    EXPECT_TRUE(cerceve()->isVisible());

    girdi()->setText(QStringLiteral("dogrusu: merhaba"));
    QTest::mouseClick(arac("_kaydet_dugmesi"), Qt::LeftButton);
    test::olaylari_isle();
    ASSERT_EQ(notlar.size(), 1u);
    ASSERT_EQ(notlar[0].second.size(), 1u);
    EXPECT_EQ(notlar[0].second[0].isim, std::optional<std::string>("Oyuncu1"));
    EXPECT_EQ(notlar[0].second[0].ceviri, "ceviri 1");
    EXPECT_EQ(notlar[0].second[0].ham, "message 1");
}

// Without a picked row the note carries every listed row, oldest first.
TEST_F(NotModuTesti, SatirSecilmedenTumSatirlar) {
    kur();
    panel->not_moduna_gec();  // nothing listed: straight to typing, no row picked
    satirlar_ekle(2);
    yaz_ve_enter(QStringLiteral("hepsi"));
    ASSERT_EQ(notlar.size(), 1u);
    ASSERT_EQ(notlar[0].second.size(), 2u);
    EXPECT_EQ(notlar[0].second[0].ceviri, "ceviri 0");
    EXPECT_EQ(notlar[0].second[1].ceviri, "ceviri 1");
}

TEST_F(NotModuTesti, EscHerYerdenKapatirVeOnuGeriVerir) {
    kur();
    satirlar_ekle(2);
    panel->not_moduna_gec();
    ASSERT_TRUE(secimde());
    EXPECT_EQ(on_plan.on, hwnd());  // the panel took the foreground
    // Escape delivered to the list area, not to any entry.
    QTest::keyClick(arac("_govde"), Qt::Key_Escape);
    test::olaylari_isle();
    EXPECT_FALSE(acik());
    EXPECT_EQ(durum(), QStringLiteral("Hazır"));  // the mode's hint goes with it
    EXPECT_TRUE(on_verildi(test::OYUN));
    EXPECT_EQ(on_plan.on, test::OYUN);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(test::renk(satirlar()[i]), QColor(PanelSabitleri::SATIR_ARKA_PLAN).name());
    // Once closed, Escape on the panel no longer reaches notes mode, and a new opening works.
    QTest::keyClick(arac("_govde"), Qt::Key_Escape);
    panel->not_moduna_gec();
    EXPECT_TRUE(secimde());
}

TEST_F(NotModuTesti, BosNotUyariVerirModAcikKalir) {
    kur();
    panel->not_moduna_gec();
    yaz_ve_enter(QStringLiteral("   "));
    EXPECT_TRUE(notlar.empty());
    EXPECT_TRUE(yazmada());
    EXPECT_EQ(ipucu()->text(), QStringLiteral("Önce bir şey yaz."));
    EXPECT_EQ(test::renk(ipucu(), QPalette::WindowText), QColor(PanelSabitleri::UYARI).name());
    QTest::mouseClick(arac("_not_iptal_dugmesi"), Qt::LeftButton);
    EXPECT_FALSE(acik());
    EXPECT_TRUE(notlar.empty());
}

// A missing callback, a false answer and a throwing call all end in the error status, and the
// note stays in its field so that nothing typed is lost.
TEST_F(NotModuTesti, KaydedilemeyenNotHataDurumu) {
    enum Tur { yok, yanlis, firlatir };
    for (Tur tur : {yok, yanlis, firlatir}) {
        SCOPED_TRACE(tur);
        olaylar.not_alindi = nullptr;
        if (tur == yanlis) olaylar.not_alindi = [](const std::string&, const std::vector<SatirUclusu>&) { return false; };
        if (tur == firlatir)
            olaylar.not_alindi = [](const std::string&, const std::vector<SatirUclusu>&) -> bool {
                throw std::runtime_error("disk dolu");
            };
        kur();
        panel->not_moduna_gec();
        yaz_ve_enter(QStringLiteral("not"));
        EXPECT_TRUE(acik());
        EXPECT_TRUE(yazmada());
        EXPECT_EQ(girdi()->text(), QStringLiteral("not"));
        EXPECT_EQ(ipucu()->text(), QStringLiteral("Not kaydedilemedi; yazdığınız duruyor — Enter ile yeniden deneyin."));
        EXPECT_EQ(durum(), QStringLiteral("Not kaydedilemedi."));
        EXPECT_EQ(test::renk(durum_etiketi(), QPalette::WindowText), QColor(PanelSabitleri::HATA).name());
        panel.reset();
        test::olaylari_isle();
    }
}

TEST_F(NotModuTesti, YazmaModuNotuKapatirGizliPanelOnceGorunur) {
    kur();
    panel->not_moduna_gec();
    girdi()->setText(QStringLiteral("yarim not"));
    panel->yazma_moduna_gec();
    EXPECT_FALSE(acik());
    EXPECT_EQ(modlar().mod(), panel::PanelModu::yazma);
    EXPECT_FALSE(cerceve()->isVisible());
    normale_don();

    panel->gorunurluk_degistir();  // hidden by hotkey
    ASSERT_TRUE(panel->elle_gizli_mi());
    panel->not_moduna_gec();
    EXPECT_FALSE(panel->elle_gizli_mi());
    EXPECT_TRUE(yazmada());
    EXPECT_TRUE(girdi()->text().isEmpty());  // the dropped note is not kept
    // Hiding by hotkey closes notes mode.
    panel->gorunurluk_degistir();
    EXPECT_FALSE(acik());
}

}  // namespace
