// Writing mode (the compose bar): its rules, and the bar itself on the offscreen Qt platform
// with recording platform fakes and a recording controller.

#include <QLineEdit>

#include <QKeySequence>

#include "core/qmetin.h"
#include "panel/yazma.h"
#include "panel_ortami.h"

using tarvix::test::bekle;

using namespace tarvix;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// ---- Rules -------------------------------------------------------------------------------------

TEST(NickOnerileri, SiraTekrarVeBosAdlar) {
    const std::vector<SatirUclusu> satirlar = {{"Ali", "", ""}, {std::nullopt, "", ""}, {"Bob", "", ""}};
    EXPECT_EQ(panel::nick_onerileri(Json::array({"Bob", "bob"}), satirlar), (std::vector<std::string>{"Bob", "Ali"}));
    // Blanks inside a name go; a name of blanks only and a stored null are skipped; a number is
    // taken by its text; absent targets leave the senders, newest first.
    EXPECT_EQ(panel::nick_onerileri(Json::array({" Kara  Kurt ", "  ", nullptr, 42}), {}),
              (std::vector<std::string>{"KaraKurt", "42"}));
    EXPECT_EQ(panel::nick_onerileri(Json(), satirlar), (std::vector<std::string>{"Bob", "Ali"}));
    // Case folding covers letters beyond ASCII; dotless ı and I stay apart, as Unicode folds them.
    EXPECT_EQ(panel::nick_onerileri(Json::array({"ÇAĞLA", "çağla", "IŞIK", "ışık"}), {}),
              (std::vector<std::string>{"ÇAĞLA", "IŞIK", "ışık"}));
}

TEST(NickOnerileri, EnFazlaAltiAd) {
    std::vector<SatirUclusu> satirlar;
    for (int i = 0; i < 9; ++i) satirlar.push_back({"Oyuncu" + std::to_string(i), "", ""});
    const auto adlar = panel::nick_onerileri(Json::array({"Hedef"}), satirlar);
    EXPECT_EQ(adlar, (std::vector<std::string>{"Hedef", "Oyuncu8", "Oyuncu7", "Oyuncu6", "Oyuncu5", "Oyuncu4"}));
    EXPECT_EQ(panel::nick_onerileri(Json::array({"a", "b", "c"}), {}, 2).size(), 2u);
}

TEST(YazmaKurallari, KanallarVeOnizlemeSatiri) {
    EXPECT_EQ(panel::sonraki_kanal("ozel"), "all");
    EXPECT_EQ(panel::sonraki_kanal("all"), "party");
    EXPECT_EQ(panel::sonraki_kanal("yok"), "all");
    EXPECT_EQ(panel::kanal_kimligi("  PARTY "), "party");
    EXPECT_EQ(panel::kanal_kimligi("Özel"), std::nullopt);
    EXPECT_EQ(panel::kanal_dugme_metni(ayar::KANALLAR().back()), Q("$ÖZEL"));
    EXPECT_EQ(panel::kanal_dugme_metni(ayar::KANALLAR().front()), Q("ALL"));
    // Academy's mark is no shortcut letter.
    for (const ayar::Kanal& k : ayar::KANALLAR())
        EXPECT_TRUE(QKeySequence::mnemonic(panel::kanal_dugme_metni(k)).isEmpty()) << k.kimlik;
    EXPECT_EQ(panel::kanal_dugme_metni(ayar::KANALLAR()[4]), Q("&&ACADEMY"));

    struct Durum {
        const char* kanal;
        const char* hedef;
        std::optional<std::string> onizlenen;
        const char* metin;
        const char* renk;
    };
    const Durum durumlar[] = {
        {"all", "", std::nullopt, "(ALL — onek yok)… · Enter: İngilizce önizleme", PanelSabitleri::SOLUK},
        {"party", "", std::nullopt, "# … · Enter: İngilizce önizleme", PanelSabitleri::SOLUK},
        {"party", "", "selam", "# selam", PanelSabitleri::METIN},
        {"ozel", "", "selam", "ÖZEL mesaj icin once bir oyuncu adi sec ya da yaz.", PanelSabitleri::UYARI},
        {"ozel", "Kara Kurt", std::nullopt, "$KaraKurt … · Enter: İngilizce önizleme", PanelSabitleri::SOLUK},
    };
    for (const auto& d : durumlar) {
        const auto s = panel::onizleme_satiri(d.kanal, ortak_metin::bosluksuz(d.hedef), d.onizlenen);
        EXPECT_EQ(s.metin, Q(d.metin)) << d.kanal;
        EXPECT_STREQ(s.renk, d.renk) << d.kanal;
    }
    EXPECT_EQ(panel::gonderim_engeli("ozel", ""), std::string(panel::OZEL_HEDEF_GEREKLI));
    EXPECT_EQ(panel::gonderim_engeli("ozel", "Ali"), std::nullopt);
    EXPECT_EQ(panel::gonderim_engeli("ozel", " Ali "), std::nullopt);
    EXPECT_EQ(panel::gonderim_engeli("ozel", "Kara Kurt"), Q("Oyuncu adı boşluk içeremez: \"Kara Kurt\"").toStdString());
    EXPECT_EQ(panel::gonderim_engeli("ozel", "SekizSekizSekiz16"),
              Q("Oyuncu adı en çok 16 karakter olabilir: \"SekizSekizSekiz16\"").toStdString());
    EXPECT_EQ(panel::gonderim_engeli("ozel", "ÇağlaÇağlaÇağla1"), std::nullopt);  // 16 letters
    // The target is ignored on other channels.
    EXPECT_EQ(panel::gonderim_engeli("party", ""), std::nullopt);
    EXPECT_EQ(panel::onizleme_sarma_genisligi(std::nullopt), 380);
    EXPECT_EQ(panel::onizleme_sarma_genisligi(150), 160);
    EXPECT_EQ(panel::onizleme_sarma_genisligi(500), 470);
}

// ---- The compose bar ---------------------------------------------------------------------------

struct Istek {
    std::string metin;
    std::int64_t nesil;
};
struct Gonderim {
    std::string metin, kanal, hedef;
    bool operator==(const Gonderim&) const = default;
};

constexpr platform::PencereKimligi OYUN = 77;

class YazmaTesti : public test::PanelTesti {
protected:
    void SetUp() override {
        PanelTesti::SetUp();
        olaylar.onizleme_istendi = [this](const std::string& m, std::int64_t n) { istekler.push_back({m, n}); };
        olaylar.gonder_istendi = [this](const std::string& m, const std::string& k, const std::string& h,
                                        const CeviriSonucu& e) {
            gonderimler.push_back({m, k, h});
            onaylananlar.push_back(e.metin);
        };
        on_plan.on = OYUN;
        on_plan.pencereler = {OYUN};
    }

    Panel& kur(Json ayarlar = Json::object()) {
        PanelTesti::kur(std::move(ayarlar));
        on_plan.pencereler.insert(hwnd());
        return *panel;
    }
    // The compose bar and its widgets, by their names.
    YazmaCubugu& y() { return *panel->kok()->findChild<YazmaCubugu*>(); }
    bool acik() { return modlar().mod() == panel::PanelModu::yazma; }
    QLineEdit* girdi() { return arac<QLineEdit>("_girdi"); }
    QLineEdit* hedef() { return arac<QLineEdit>("_hedef_girdisi"); }
    QLabel* onizleme() { return arac<QLabel>("_onizleme_etiketi"); }
    QLabel* geri_ceviri() { return arac<QLabel>("_geri_ceviri_etiketi"); }
    QLabel* yer_tutucu() { return arac<QLabel>("_yer_tutucu"); }
    QWidget* hedef_seridi() { return arac("_hedef_seridi"); }
    QPushButton* gonder() { return arac<QPushButton>("_gonder_dugmesi"); }
    QPushButton* iptal() { return arac<QPushButton>("_iptal_dugmesi"); }
    QPushButton* kilit_dugmesi() { return arac<QPushButton>("_kilit_dugmesi"); }
    QString onizleme_satiri() { return onizleme()->text(); }
    QString onizleme_rengi() { return onizleme()->palette().color(QPalette::WindowText).name(); }
    std::int64_t nesil() { return y().onizleme()._onizleme_nesli; }
    bool gonder_bekliyor() { return y().onizleme()._gonder_bekliyor; }
    bool zamanlayici() { return test::bul<QTimer>(&y(), "otomatik_onizleme_gorevi")->isActive(); }
    // The channel chosen: the one whose button is underlined.
    std::string kanal() {
        std::string secili;
        for (auto& [k, d] : kanal_dugmeleri())
            if (d->font().underline()) secili = k;
        return secili;
    }
    // The private target as the entry holds it, without whitespace.
    std::string ozel_hedef() { return hedef()->text().simplified().remove(QLatin1Char(' ')).toStdString(); }
    std::vector<QPushButton*> nick_dugmeleri() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<QPushButton*> v;
        for (QPushButton* d : arac("_nick_kutusu")->findChildren<QPushButton*>(QStringLiteral("nick_dugmesi")))
            v.push_back(d);
        return v;
    }
    QPushButton* nick_dugmesi(std::size_t i) { return nick_dugmeleri().at(i); }
    std::vector<QString> nickler() {
        std::vector<QString> v;
        for (QPushButton* d : nick_dugmeleri()) v.push_back(d->text());
        return v;
    }
    // The channel strip's buttons in table order, with their channels.
    std::vector<std::pair<std::string, QPushButton*>> kanal_dugmeleri() {
        std::vector<std::pair<std::string, QPushButton*>> v;
        const auto dugmeler = arac("_kanal_seridi")->findChildren<QPushButton*>(QStringLiteral("kanal_dugmesi"));
        for (qsizetype i = 0; i < dugmeler.size() && i < static_cast<qsizetype>(ayar::KANALLAR().size()); ++i)
            v.emplace_back(ayar::KANALLAR()[static_cast<std::size_t>(i)].kimlik, dugmeler[i]);
        return v;
    }
    QPushButton* kanal_dugmesi(const std::string& kimlik) {
        for (auto& [k, d] : kanal_dugmeleri())
            if (k == kimlik) return d;
        return nullptr;
    }
    // A listed row of `isim`, whose sender the private channel offers.
    void son_satir_ekle(std::optional<std::string> isim) { panel->satir_ekle(std::move(isim), "c", "m", std::nullopt); }
    // Types like a user: each key press and release reaches the entry.
    void yaz(const char* metin) { QTest::keyClicks(girdi(), QString::fromLatin1(metin)); }
    // Lets the automatic preview fire and returns the request it made.
    Istek otomatik_istek() {
        const std::size_t once = istekler.size();
        EXPECT_TRUE(bekle([&] { return istekler.size() > once; }));
        return istekler.empty() ? Istek{} : istekler.back();
    }
    void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

    std::vector<Istek> istekler;
    std::vector<Gonderim> gonderimler;
    std::vector<std::string> onaylananlar;  // the English each send carried
};

TEST_F(YazmaTesti, AcilistaOnPlanAlinirKapanistaOyunaVerilir) {
    Panel& p = kur();
    const auto h = std::to_string(hwnd());
    p.yazma_moduna_gec();
    EXPECT_TRUE(acik());
    EXPECT_EQ(onizleme_satiri(), Q("Enter: İngilizce önizleme"));
    EXPECT_EQ(onizleme_rengi(), QString(Panel::SOLUK));
    EXPECT_EQ(kilit_dugmesi()->text(), Q("YAZMA"));
    EXPECT_TRUE(y().isVisible());
    EXPECT_TRUE(yer_tutucu()->isVisible());
    EXPECT_EQ(yer_tutucu()->text(), Q("Türkçe yaz…"));
    // Drawn in the bar's quiet grey on the entry's colour.
    const QImage resim = yer_tutucu()->grab().toImage();
    EXPECT_EQ(resim.pixelColor(1, 1).name(), Q("#202936"));
    bool soluk = false;
    for (int y = 0; y < resim.height() && !soluk; ++y)
        for (int x = 0; x < resim.width() && !soluk; ++x) soluk = resim.pixelColor(x, y).name() == Q(PanelSabitleri::SOLUK);
    EXPECT_TRUE(soluk);
    // The panel becomes activatable, stops letting clicks through, and takes the foreground.
    EXPECT_EQ(bicem.cagrilar.back(), "panel_bicemi " + h + " 0 0");
    EXPECT_EQ(on_plan.on, hwnd());
    EXPECT_EQ(nesil(), 1);

    yaz("a");
    EXPECT_FALSE(yer_tutucu()->isVisible());
    EXPECT_EQ(onizleme_satiri(), Q("(ALL — onek yok)… · Enter: İngilizce önizleme"));

    QTest::keyClick(girdi(), Qt::Key_Escape);
    EXPECT_FALSE(acik());
    EXPECT_FALSE(y().isVisible());
    EXPECT_EQ(kilit_dugmesi()->text(), Q("KİLİTLİ"));
    EXPECT_EQ(bicem.cagrilar.back(), "panel_bicemi " + h + " 1 1");
    EXPECT_EQ(on_plan.on, OYUN);
    EXPECT_FALSE(zamanlayici());  // the pending preview went with it
    EXPECT_TRUE(istekler.empty());

    // The text stays until the next opening empties it, which is a new generation.
    EXPECT_EQ(girdi()->text(), Q("a"));
    p.yazma_moduna_gec();
    EXPECT_EQ(girdi()->text(), QString());
    EXPECT_EQ(nesil(), 2);
    EXPECT_EQ(onizleme_satiri(), Q("Enter: İngilizce önizleme"));

    // Escape in the target entry closes too; a game window closed meanwhile gets nothing.
    p.kanal_sec("ozel");
    on_plan.pencereler.erase(OYUN);
    const auto verilen = std::count(on_plan.cagrilar.begin(), on_plan.cagrilar.end(), "one_ver 77");
    QTest::keyClick(hedef(), Qt::Key_Escape);
    EXPECT_FALSE(acik());
    EXPECT_EQ(std::count(on_plan.cagrilar.begin(), on_plan.cagrilar.end(), "one_ver 77"), verilen);
}

TEST_F(YazmaTesti, OtomatikOnizlemeVeEskiNesillerDusurulur) {
    Panel& p = kur();
    p.yazma_moduna_gec();
    yaz("mer");
    // Armed by the key releases; nothing is asked before it fires.
    EXPECT_TRUE(zamanlayici());
    EXPECT_TRUE(istekler.empty());
    yaz("haba");
    const Istek ilk = otomatik_istek();
    EXPECT_EQ(ilk.metin, "merhaba");
    EXPECT_EQ(ilk.nesil, 2);
    EXPECT_EQ(istekler.size(), 1u);  // one request per pause
    EXPECT_EQ(onizleme_satiri(), Q("İngilizce önizleme hazırlanıyor…"));
    EXPECT_EQ(onizleme_rengi(), QString(Panel::NOTR));

    // Edited and paused again: a second request; the first answer is stale now.
    yaz(" dunya");
    const Istek ikinci = otomatik_istek();
    EXPECT_EQ(ikinci.metin, "merhaba dunya");
    EXPECT_EQ(ikinci.nesil, 3);
    p.onizleme_goster({"hello"}, ilk.nesil);
    EXPECT_EQ(onizleme_satiri(), Q("İngilizce önizleme hazırlanıyor…"));

    p.onizleme_goster({"hello world"}, ikinci.nesil);
    EXPECT_EQ(onizleme_satiri(), Q("İngilizce: hello world  ·  Enter/Gönder: onayla"));
    EXPECT_EQ(onizleme_rengi(), QString(Panel::AKSAN));
    // The same answer again is dropped (nothing is waiting any more).
    p.onizleme_goster({"again"}, ikinci.nesil);
    EXPECT_EQ(onizleme_satiri(), Q("İngilizce: hello world  ·  Enter/Gönder: onayla"));

    // A key that changes nothing arms the timer, but a previewed text is not asked again.
    QTest::keyClick(girdi(), Qt::Key_Shift);
    EXPECT_TRUE(zamanlayici());
    EXPECT_TRUE(bekle([&] { return !zamanlayici(); }));
    EXPECT_EQ(istekler.size(), 2u);
    // Enter does not arm it.
    enter(girdi());
    EXPECT_FALSE(zamanlayici());

    // Enter on the previewed text sent it at once and closed writing mode.
    EXPECT_EQ(gonderimler, (std::vector<Gonderim>{{"merhaba dunya", "all", ""}}));
    EXPECT_EQ(onaylananlar, std::vector<std::string>{"hello world"});  // the English on show
    EXPECT_FALSE(acik());
    EXPECT_EQ(on_plan.on, OYUN);
}

TEST_F(YazmaTesti, OnizlemedenOnceEnterBekleyipGonderir) {
    Panel& p = kur();
    p.yazma_moduna_gec();
    girdi()->setText("  selam  ");
    enter(girdi());
    ASSERT_EQ(istekler.size(), 1u);
    EXPECT_EQ(istekler[0].metin, "selam");  // trimmed
    EXPECT_EQ(onizleme_satiri(), Q("Çeviri bekleniyor, hazır olunca gönderilecek…"));
    EXPECT_EQ(onizleme_rengi(), QString(Panel::UYARI));
    EXPECT_TRUE(gonder_bekliyor());
    // Confirming again only repeats the waiting message.
    enter(girdi());
    EXPECT_EQ(istekler.size(), 1u);

    // A preview for another text (the user edited meanwhile) is dropped; the send stays wanted
    // and goes out with the edited text once its own preview arrives.
    girdi()->setText("selam millet");
    p.onizleme_goster({"hi"}, istekler[0].nesil);
    EXPECT_TRUE(gonderimler.empty());
    EXPECT_TRUE(gonder_bekliyor());
    yaz(" ");  // a key release arms the automatic preview
    const Istek yeni = otomatik_istek();
    EXPECT_EQ(yeni.metin, "selam millet");
    p.onizleme_goster({"hi everyone"}, yeni.nesil);
    EXPECT_EQ(onizleme_satiri(), Q("Gönderiliyor: hi everyone"));
    EXPECT_EQ(gonderimler, (std::vector<Gonderim>{{"selam millet", "all", ""}}));
    EXPECT_EQ(onaylananlar, std::vector<std::string>{"hi everyone"});
    EXPECT_FALSE(acik());

    // Arriving after writing mode closed: dropped.
    p.onizleme_goster({"late"}, yeni.nesil);
    EXPECT_EQ(gonderimler.size(), 1u);

    // An empty message is neither previewed nor sent.
    p.yazma_moduna_gec();
    girdi()->setText("   ");
    QTest::mouseClick(gonder(), Qt::LeftButton);
    EXPECT_EQ(onizleme_satiri(), Q("Önce Türkçe bir cümle yazın."));
    EXPECT_EQ(onizleme_rengi(), QString(Panel::UYARI));
    EXPECT_EQ(istekler.size(), 2u);
    EXPECT_TRUE(acik());
    // The cancel button closes.
    QTest::mouseClick(iptal(), Qt::LeftButton);
    EXPECT_FALSE(acik());
}

TEST_F(YazmaTesti, OzelKanalHedefsizGonderilmez) {
    Panel& p = kur();
    p.yazma_moduna_gec();
    p.kanal_sec("ozel");
    EXPECT_TRUE(hedef_seridi()->isVisible());
    EXPECT_TRUE(hedef()->hasFocus());
    EXPECT_EQ(onizleme_satiri(), Q("ÖZEL mesaj icin once bir oyuncu adi sec ya da yaz."));
    EXPECT_EQ(onizleme_rengi(), QString(Panel::UYARI));

    // Enter without a preview: waiting first; the arriving preview is refused for the target.
    girdi()->setText("naber");
    girdi()->setFocus();
    enter(girdi());
    EXPECT_EQ(onizleme_satiri(), Q("Çeviri bekleniyor, hazır olunca gönderilecek…"));
    p.onizleme_goster({"how are you"}, istekler.back().nesil);
    EXPECT_EQ(onizleme_satiri(), Q("ÖZEL mesaj icin once bir oyuncu adi sec ya da yaz."));
    EXPECT_TRUE(gonderimler.empty());
    EXPECT_FALSE(gonder_bekliyor());
    EXPECT_TRUE(acik());
    EXPECT_TRUE(hedef()->hasFocus());

    // Enter on the previewed text repeats the refusal.
    girdi()->setFocus();
    enter(girdi());
    EXPECT_EQ(onizleme_satiri(), Q("ÖZEL mesaj icin once bir oyuncu adi sec ya da yaz."));
    EXPECT_TRUE(hedef()->hasFocus());
    EXPECT_TRUE(gonderimler.empty());

    // A name the game cannot have is refused before anything is sent: blanks inside, or longer
    // than a game name.
    for (const char* ad : {"Kara Kurt", "CokUzunBirOyuncuAdi"}) {
        hedef()->setText(Q(ad));
        girdi()->setFocus();
        enter(girdi());
        EXPECT_TRUE(gonderimler.empty()) << ad;
        EXPECT_TRUE(onizleme_satiri().startsWith(Q("Oyuncu adı"))) << onizleme_satiri().toStdString();
        EXPECT_EQ(onizleme_rengi(), QString(Panel::UYARI));
        EXPECT_TRUE(hedef()->hasFocus());
    }

    // Enter in the target entry goes to the message.
    hedef()->setText(Q("KaraKurt"));
    EXPECT_EQ(onizleme_satiri(), Q("$KaraKurt naber"));
    EXPECT_EQ(onizleme_rengi(), QString(Panel::METIN));
    enter(hedef());
    EXPECT_TRUE(girdi()->hasFocus());
    EXPECT_TRUE(gonderimler.empty());
    enter(girdi());
    EXPECT_EQ(gonderimler, (std::vector<Gonderim>{{"naber", "ozel", "KaraKurt"}}));
    EXPECT_FALSE(acik());

    // Leaving writing mode ends the private message: the next opening starts on the default
    // channel with no target, so that the next message cannot go to a left-over name.
    p.yazma_moduna_gec();
    EXPECT_EQ(kanal(), "all");
    EXPECT_TRUE(hedef()->text().isEmpty());
    EXPECT_FALSE(hedef_seridi()->isVisible());
    p.kanal_sec("ozel");
    hedef()->setText(Q("Yanlis"));
    QTest::keyClick(girdi(), Qt::Key_Escape);
    p.yazma_moduna_gec();
    EXPECT_EQ(kanal(), "all");
    EXPECT_EQ(ozel_hedef(), "");
}

TEST_F(YazmaTesti, CevrilemeyenOnizlemeGonderilmezMetinKalir) {
    Panel& p = kur();
    p.yazma_moduna_gec();
    girdi()->setText("selam millet");
    enter(girdi());
    ASSERT_EQ(istekler.size(), 1u);
    // The send waited for this preview; a failed one is shown and not sent.
    p.onizleme_goster({"selam millet", "Google: baglanti kurulamadi"}, istekler[0].nesil);
    EXPECT_EQ(onizleme_satiri(), Q("Çeviri yapılamadı, gönderilmez: Google: baglanti kurulamadi  ·  Enter: yeniden dene"));
    EXPECT_EQ(onizleme_rengi(), QString(Panel::UYARI));
    EXPECT_TRUE(gonderimler.empty());
    EXPECT_FALSE(gonder_bekliyor());
    EXPECT_TRUE(acik());
    EXPECT_EQ(girdi()->text(), Q("selam millet"));

    // Enter asks again; a translation that arrives then is sent.
    enter(girdi());
    ASSERT_EQ(istekler.size(), 2u);
    p.onizleme_goster({"hello everyone"}, istekler[1].nesil);
    EXPECT_EQ(gonderimler, (std::vector<Gonderim>{{"selam millet", "all", ""}}));

    // When the controller refuses the send after all, the text, channel and target come back.
    p.gonderilemedi("naber", "ozel", "Ali");
    EXPECT_TRUE(acik());
    EXPECT_EQ(girdi()->text(), Q("naber"));
    EXPECT_EQ(kanal(), "ozel");
    EXPECT_EQ(ozel_hedef(), "Ali");
    EXPECT_TRUE(girdi()->hasFocus());

    // A message the player began while the failed one was on its way stays as it is.
    girdi()->setText("yeni mesaj");
    p.gonderilemedi("eski mesaj", "party", "");
    EXPECT_EQ(girdi()->text(), Q("yeni mesaj"));
    EXPECT_EQ(kanal(), "ozel");
}

TEST_F(YazmaTesti, KanalSeridiVeCtrlTab) {
    Panel& p = kur({{"varsayilan_kanal", " PARTY "}});
    p.yazma_moduna_gec();
    EXPECT_EQ(kanal(), "party");
    std::vector<QString> yazilar;
    for (auto& [k, d] : kanal_dugmeleri()) yazilar.push_back(d->text());
    // "&&" shows one "&" on a button, never a shortcut letter.
    EXPECT_EQ(yazilar, (std::vector<QString>{"ALL", "#PARTY", "@GUILD", "%UNION", "&&ACADEMY", Q("$ÖZEL")}));
    EXPECT_TRUE(kanal_dugmesi("party")->font().underline());
    EXPECT_FALSE(kanal_dugmesi("all")->font().underline());
    EXPECT_FALSE(hedef_seridi()->isVisible());

    // A preview shown, then the channel changes: the new prefix in front of the Turkish text.
    girdi()->setText("selam");
    enter(girdi());
    p.onizleme_goster({"hello"}, istekler.back().nesil);
    EXPECT_EQ(gonderimler, (std::vector<Gonderim>{{"selam", "party", ""}}));

    p.yazma_moduna_gec();
    yaz("selam");
    ASSERT_EQ(otomatik_istek().metin, "selam");
    p.onizleme_goster({"hello"}, istekler.back().nesil);
    QTest::mouseClick(kanal_dugmesi("guild"), Qt::LeftButton);
    EXPECT_EQ(onizleme_satiri(), Q("@ selam"));
    EXPECT_TRUE(kanal_dugmesi("guild")->font().underline());
    EXPECT_FALSE(kanal_dugmesi("party")->font().underline());

    // Ctrl+Tab walks the table and wraps; the focus stays in the entry.
    const char* beklenen[] = {"union", "academy", "ozel", "all", "party"};
    for (const char* k : beklenen) {
        if (!girdi()->hasFocus()) girdi()->setFocus();
        QTest::keyClick(girdi(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(kanal(), k);
    }
    EXPECT_TRUE(girdi()->hasFocus());
    // Unknown identifiers are ignored.
    p.kanal_sec("dunya");
    EXPECT_EQ(kanal(), "party");
}

TEST_F(YazmaTesti, OneriDugmeleriSonHedeflerdenVeSatirlardan) {
    Panel& p = kur({{"son_ozel_hedefler", {"Bob", "bob"}}});
    son_satir_ekle("Ali");
    son_satir_ekle(std::nullopt);
    son_satir_ekle("Bob");
    p.kanal_sec("ozel");
    p.yazma_moduna_gec();
    EXPECT_EQ(nickler(), (std::vector<QString>{"Bob", "Ali"}));

    // Rows that arrive meanwhile do not change them until "ozel" is selected again.
    son_satir_ekle("Veli");
    EXPECT_EQ(nickler().size(), 2u);
    p.kanal_sec("ozel");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nickler(), (std::vector<QString>{"Bob", "Veli", "Ali"}));

    QTest::mouseClick(nick_dugmesi(2), Qt::LeftButton);
    EXPECT_EQ(hedef()->text(), Q("Ali"));
    EXPECT_EQ(ozel_hedef(), "Ali");
    EXPECT_EQ(onizleme_satiri(), Q("$Ali … · Enter: İngilizce önizleme"));
    // The name is picked: typing goes on in the message.
    EXPECT_TRUE(girdi()->hasFocus());
}

TEST_F(YazmaTesti, GizlemekYazmaModunuKapatirAcmakGeriGetirir) {
    Panel& p = kur();
    p.yazma_moduna_gec();
    EXPECT_FALSE(p.gorunurluk_degistir());
    EXPECT_FALSE(acik());
    EXPECT_TRUE(p.elle_gizli_mi());
    // The write hotkey on a hidden panel shows it again and opens.
    p.yazma_moduna_gec();
    EXPECT_FALSE(p.elle_gizli_mi());
    EXPECT_TRUE(acik());
    // Once the panel is closing, nothing opens and no answer is taken.
    normale_don();
    p.kapat();
    p.yazma_moduna_gec();
    EXPECT_FALSE(acik());
    p.onizleme_goster({"x"}, nesil());
    EXPECT_TRUE(gonderimler.empty());
}

}  // namespace

// The back-translation is asked only once the preview arrived, with the preview's generation, and
// shown only while that preview still answers the entry.
TEST_F(YazmaTesti, GeriCeviriOnizlemeninNesliniIzler) {
    std::vector<Istek> geri_istekler;
    olaylar.geri_ceviri_istendi = [&](const std::string& m, std::int64_t n) { geri_istekler.push_back({m, n}); };
    Panel& p = kur();
    p.yazma_moduna_gec();
    yaz("merhaba");
    const Istek ilk = otomatik_istek();
    EXPECT_TRUE(geri_istekler.empty());
    p.onizleme_goster({"hello"}, ilk.nesil);
    ASSERT_EQ(geri_istekler.size(), 1u);
    EXPECT_EQ(geri_istekler[0].metin, "hello");
    EXPECT_EQ(geri_istekler[0].nesil, ilk.nesil);
    EXPECT_TRUE(geri_ceviri()->isHidden());

    // An answer for another generation is dropped; the right one shows in grey.
    p.geri_ceviri_goster("eski", ilk.nesil - 1);
    EXPECT_TRUE(geri_ceviri()->isHidden());
    p.geri_ceviri_goster("merhaba", ilk.nesil);
    EXPECT_FALSE(geri_ceviri()->isHidden());
    EXPECT_EQ(geri_ceviri()->text(), Q("Geri çeviri: merhaba"));
    EXPECT_EQ(geri_ceviri()->palette().color(QPalette::WindowText).name(), QString(Panel::SOLUK));

    // Editing the text takes it away; a late answer for the old preview stays away.
    yaz(" dunya");
    EXPECT_TRUE(geri_ceviri()->isHidden());
    p.geri_ceviri_goster("merhaba", ilk.nesil);
    EXPECT_TRUE(geri_ceviri()->isHidden());

    // An answer that arrives after the text changed but before a new preview is dropped too.
    const Istek ikinci = otomatik_istek();
    p.onizleme_goster({"hello world"}, ikinci.nesil);
    yaz("!");
    p.geri_ceviri_goster("merhaba dunya", ikinci.nesil);
    EXPECT_TRUE(geri_ceviri()->isHidden());
}
