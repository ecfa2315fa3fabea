// Notes mode: the hint rule, the selection and typing stages, saving and closing.

#include <QLineEdit>
#include <QScrollArea>

#include "panel/notlar.h"
#include "notlar_ayarlar_ortam.h"

namespace tarvix {

struct NotlarDeneme {
    Panel& p;
    bool acik() const { return panel::not_modu_mu(p._mod); }
    bool secimde() const { return p._mod == panel::PanelModu::not_secimi; }
    bool yazmada() const { return p._mod == panel::PanelModu::not_yazimi; }
    QLineEdit* girdi() const { return p._not->_not_girdisi; }
    QLabel* ipucu() const { return p._not->_not_ipucu; }
    QWidget* cerceve() const { return p._not; }
    QPushButton* kaydet() const { return p._not->_kaydet_dugmesi; }
    QPushButton* iptal() const { return p._not->_iptal_dugmesi; }
    QString durum() const { return p._durum_etiketi->text(); }
    QString durum_rengi() const { return test::renk(p._durum_etiketi, QPalette::WindowText); }
    PanelSatiri& satir(std::size_t i) const { return *p._satirlar[i]; }
    QWidget* govde() const { return p._govde; }
    platform::PencereKimligi hwnd() const { return p._hwnd; }
    bool elle_gizli() const { return p._elle_gizli; }
    bool yazma_acik() const { return p._mod == panel::PanelModu::yazma; }
};

}  // namespace tarvix

using namespace tarvix;

namespace {

TEST(NotIpucu, AltmisKarakterSiniri) {
    const QString altmis(60, QLatin1Char('a'));
    const QString altmis_bir(61, QLatin1Char('b'));
    // Turkish letters are one character each, never two bytes.
    const QString turkce_altmis = QString(60, QChar(0x015F));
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
    NotlarDeneme ic() { return NotlarDeneme{*panel}; }
    void yaz_ve_enter(const QString& metin) {
        ic().girdi()->setText(metin);
        QTest::keyClick(ic().girdi(), Qt::Key_Return);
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
    ASSERT_TRUE(ic().yazmada());
    EXPECT_EQ(ic().ipucu()->text(), QStringLiteral("Notunu yaz, Enter'a bas."));
    EXPECT_EQ(test::renk(ic().ipucu(), QPalette::WindowText), QColor(PanelSabitleri::SOLUK).name());
    EXPECT_TRUE(ic().cerceve()->isVisible());
    EXPECT_EQ(ic().durum(), QStringLiteral("Notu yaz ve Enter'a bas."));

    satirlar_ekle(1);  // arrives while the note is typed
    yaz_ve_enter(QStringLiteral("  yanlis ceviri  "));
    ASSERT_EQ(notlar.size(), 1u);
    EXPECT_EQ(notlar[0].first, "yanlis ceviri");
    ASSERT_EQ(notlar[0].second.size(), 1u);
    EXPECT_EQ(notlar[0].second[0].ceviri, "ceviri 0");
    EXPECT_FALSE(ic().acik());
    EXPECT_FALSE(ic().cerceve()->isVisible());
    EXPECT_EQ(ic().durum(), QStringLiteral("Not kaydedildi."));
    EXPECT_TRUE(on_verildi(test::OYUN));
}

// Rows listed: selection stage with hover, a click picks the row, the note carries that row only.
TEST_F(NotModuTesti, SecimAsamasiSatirSecerVeKaydeder) {
    kur();
    satirlar_ekle(3);
    QTest::mouseClick(ic().satir(0)._ceviri_etiketi, Qt::LeftButton);  // outside notes mode: nothing
    EXPECT_FALSE(ic().acik());

    panel->not_moduna_gec();
    test::olaylari_isle();
    ASSERT_TRUE(ic().secimde());
    EXPECT_FALSE(ic().cerceve()->isVisible());
    EXPECT_EQ(ic().durum(), QStringLiteral("Hatalı satıra tıkla · vazgeçmek için Esc"));
    panel->not_moduna_gec();  // the hotkey again changes nothing
    EXPECT_TRUE(ic().secimde());

    PanelSatiri& s = ic().satir(1);
    QEvent giris(QEvent::Enter);
    QCoreApplication::sendEvent(s.cerceve, &giris);
    EXPECT_EQ(test::renk(s.cerceve), QColor(PanelSabitleri::SATIR_VURGU).name());

    QTest::mouseClick(s._ceviri_etiketi, Qt::LeftButton);
    test::olaylari_isle();
    ASSERT_TRUE(ic().yazmada());
    EXPECT_EQ(test::renk(s.cerceve), QColor(PanelSabitleri::SATIR_ARKA_PLAN).name());
    EXPECT_EQ(ic().ipucu()->text(), QStringLiteral("Seçilen: ceviri 1  ·  neyi yanlış, doğrusu ne?"));
    EXPECT_TRUE(ic().cerceve()->isVisible());

    ic().girdi()->setText(QStringLiteral("dogrusu: merhaba"));
    QTest::mouseClick(ic().kaydet(), Qt::LeftButton);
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
    satirlar_ekle(2);
    panel->not_moduna_gec();
    panel->_not_yazma_asamasina_gec();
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
    ASSERT_TRUE(ic().secimde());
    EXPECT_EQ(on_plan.on, ic().hwnd());  // the panel took the foreground
    // Escape delivered to the list area, not to any entry.
    QTest::keyClick(ic().govde(), Qt::Key_Escape);
    test::olaylari_isle();
    EXPECT_FALSE(ic().acik());
    EXPECT_EQ(ic().durum(), QStringLiteral("Hazır"));  // the mode's hint goes with it
    EXPECT_TRUE(on_verildi(test::OYUN));
    EXPECT_EQ(on_plan.on, test::OYUN);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(test::renk(ic().satir(i).cerceve), QColor(PanelSabitleri::SATIR_ARKA_PLAN).name());
    // Once closed, Escape on the panel no longer reaches notes mode, and a new opening works.
    QTest::keyClick(ic().govde(), Qt::Key_Escape);
    panel->not_moduna_gec();
    EXPECT_TRUE(ic().secimde());
}

TEST_F(NotModuTesti, BosNotUyariVerirModAcikKalir) {
    kur();
    panel->not_moduna_gec();
    yaz_ve_enter(QStringLiteral("   "));
    EXPECT_TRUE(notlar.empty());
    EXPECT_TRUE(ic().yazmada());
    EXPECT_EQ(ic().ipucu()->text(), QStringLiteral("Önce bir şey yaz."));
    EXPECT_EQ(test::renk(ic().ipucu(), QPalette::WindowText), QColor(PanelSabitleri::UYARI).name());
    QTest::mouseClick(ic().iptal(), Qt::LeftButton);
    EXPECT_FALSE(ic().acik());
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
        EXPECT_TRUE(ic().acik());
        EXPECT_TRUE(ic().yazmada());
        EXPECT_EQ(ic().girdi()->text(), QStringLiteral("not"));
        EXPECT_EQ(ic().ipucu()->text(), QStringLiteral("Not kaydedilemedi; yazdığınız duruyor — Enter ile yeniden deneyin."));
        EXPECT_EQ(ic().durum(), QStringLiteral("Not kaydedilemedi."));
        EXPECT_EQ(ic().durum_rengi(), QColor(PanelSabitleri::HATA).name());
        panel.reset();
        test::olaylari_isle();
    }
}

TEST_F(NotModuTesti, YazmaModuNotuKapatirGizliPanelOnceGorunur) {
    kur();
    panel->not_moduna_gec();
    ic().girdi()->setText(QStringLiteral("yarim not"));
    panel->yazma_moduna_gec();
    EXPECT_FALSE(ic().acik());
    EXPECT_TRUE(ic().yazma_acik());
    EXPECT_FALSE(ic().cerceve()->isVisible());
    panel->_normale_don();

    panel->gorunurluk_degistir();  // hidden by hotkey
    ASSERT_TRUE(ic().elle_gizli());
    panel->not_moduna_gec();
    EXPECT_FALSE(ic().elle_gizli());
    EXPECT_TRUE(ic().yazmada());
    EXPECT_TRUE(ic().girdi()->text().isEmpty());  // the dropped note is not kept
    // Hiding by hotkey closes notes mode.
    panel->gorunurluk_degistir();
    EXPECT_FALSE(ic().acik());
}

}  // namespace
