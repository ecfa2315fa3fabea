// The panel's pure rules: no window, no display.

#include <gtest/gtest.h>

#include "panel/hesap.h"

using namespace tarvix;
using namespace tarvix::panel;

namespace {

TEST(PanelHesap, GezinmeHedefi) {
    struct Durum {
        std::optional<int> mevcut;
        int yon, adet;
        std::optional<int> beklenen;
    };
    const std::optional<int> yok;
    const Durum durumlar[] = {
        {yok, -1, 0, yok},  // empty list: nothing
        {yok, -1, 5, 4},    // up without selection: the newest row
        {3, -1, 5, 2},      {0, -1, 5, 0},  // stops at the oldest row
        {4, +1, 5, yok},    // down from the newest row: back to the live view
        {yok, +1, 5, yok},  // down never starts a selection
        {2, +1, 5, 3},      {2, 0, 5, 3},  // direction 0 counts as down
        {7, -1, 5, 4},      {-1, -1, 5, 4},  // an index outside the rows counts as none
        {7, +1, 5, yok},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(gezinme_hedefi(d.mevcut, d.yon, d.adet), d.beklenen)
            << "mevcut=" << d.mevcut.value_or(-99) << " yon=" << d.yon << " adet=" << d.adet;
}

TEST(PanelHesap, KaydirmaHedefi) {
    struct Durum {
        double ust, alt, g_ust, g_alt, toplam;
        std::optional<double> beklenen;
    };
    const std::optional<double> yok;
    const Durum durumlar[] = {
        {100, 150, 50, 250, 1000, yok},            // fully visible: no scrolling
        {100, 150, 100, 150, 1000, yok},           // exactly fitting is visible too
        {240, 290, 50, 250, 1000, 0.09},           // sticks out below: bottom meets the view's bottom
        {30, 80, 50, 250, 1000, 0.03},             // above the view: top meets the view's top
        {300, 600, 50, 250, 1000, 0.3},            // taller than the view: top to the top
        {300, 350, 50, 50, 1000, 0.3},             // no window at all
        {10, 20, 0, 5, 0, yok},                    // nothing to scroll
        {900, 1400, 0, 100, 1000, 0.9},
        {-50, 10, 0, 100, 1000, 0.0},              // clamped into [0, 1]
    };
    for (const auto& d : durumlar) {
        const auto k = kaydirma_hedefi(d.ust, d.alt, d.g_ust, d.g_alt, d.toplam);
        ASSERT_EQ(k.has_value(), d.beklenen.has_value()) << d.ust << ".." << d.alt;
        if (k) {
            EXPECT_NEAR(*k, *d.beklenen, 1e-9) << d.ust << ".." << d.alt;
        }
    }
}

TEST(PanelHesap, DurumRengiVeDetayKurali) {
    EXPECT_STREQ(durum_rengi(DurumTuru::bilgi), PanelSabitleri::NOTR);
    EXPECT_STREQ(durum_rengi(DurumTuru::uyari), PanelSabitleri::UYARI);
    EXPECT_STREQ(durum_rengi(DurumTuru::hata), PanelSabitleri::HATA);

    const std::string kirk_iki(42, 'a');
    EXPECT_FALSE(detay_gerekli(kirk_iki, DurumTuru::bilgi));
    EXPECT_TRUE(detay_gerekli(kirk_iki + "b", DurumTuru::bilgi));
    EXPECT_TRUE(detay_gerekli("kisa", DurumTuru::uyari));
    EXPECT_TRUE(detay_gerekli("", DurumTuru::hata));
    // Characters, not bytes: 42 Turkish letters take 84 bytes.
    std::string turkce;
    for (int i = 0; i < 42; ++i) turkce += "ş";
    EXPECT_FALSE(detay_gerekli(turkce, DurumTuru::bilgi));
    EXPECT_TRUE(detay_gerekli(turkce + "ı", DurumTuru::bilgi));

    EXPECT_EQ(detay_sarma_genisligi(440), 416);
    EXPECT_EQ(detay_sarma_genisligi(100), 160);
}

// Measured in characters: the ellipsis is one, so a width of n holds n characters.
TEST(PanelHesap, SozcukteKisalt) {
    const auto olc = [](const QString& s) { return static_cast<int>(s.size()); };
    const QString metin = QStringLiteral("Oyun penceresi bulunamadi ya da simge durumunda.");
    const struct {
        QString metin;
        int genislik;
        QString beklenen;
    } durumlar[] = {
        {metin, 100, metin},                                        // fits: whole, no ellipsis
        {metin, static_cast<int>(metin.size()), metin},             // exactly fits
        {metin, 42, QStringLiteral("Oyun penceresi bulunamadi ya da simge…")},
        {metin, 38, QStringLiteral("Oyun penceresi bulunamadi ya da simge…")},  // "simge" and "…" just fit
        {metin, 37, QStringLiteral("Oyun penceresi bulunamadi ya da…")},
        {QStringLiteral("Hata: bağlantı, yeniden deneyin"), 16, QStringLiteral("Hata: bağlantı…")},  // comma dropped
        {QStringLiteral("Güncelleme — sunucu yanıt vermedi"), 15, QStringLiteral("Güncelleme…")},   // dash too
        {QStringLiteral("Çokuzunbirsözcük ve devamı"), 8, QStringLiteral("Çokuzun…")},  // first word cut inside
        {QStringLiteral("abc"), 0, QStringLiteral("…")},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(sozcukte_kisalt(d.metin, d.genislik, olc).toStdString(), d.beklenen.toStdString()) << d.genislik;
}

TEST(PanelHesap, AyarlarVarsayilanVeSinirlar) {
    const PanelAyarlari bos = panel_ayarlarini_oku(Json::object());
    EXPECT_TRUE(bos.kilitli);
    EXPECT_DOUBLE_EQ(bos.saydamlik, 0.85);
    EXPECT_TRUE(bos.oyuna_yapisik);
    EXPECT_EQ(bos.gecmis_siniri, 12);
    EXPECT_EQ(bos.varsayilan_kanal, "all");
    EXPECT_EQ(std::tie(bos.x, bos.y, bos.genislik, bos.yukseklik), std::make_tuple(40, 800, 440, 380));

    const PanelAyarlari a = panel_ayarlarini_oku(Json::parse(R"({
        "panel": {"genislik": 300, "yukseklik": 100, "saydamlik": 0.1, "x": -5000, "y": "77",
                  "kilitli": false, "oyuna_yapisik": false},
        "gecmis_satir": 0, "varsayilan_kanal": "  PARTY "})"));
    EXPECT_EQ(a.genislik, 400);
    EXPECT_EQ(a.yukseklik, 190);
    EXPECT_DOUBLE_EQ(a.saydamlik, 0.35);
    EXPECT_EQ(a.x, -5000);  // off the screen, used as it is
    EXPECT_EQ(a.y, 77);
    EXPECT_FALSE(a.kilitli);
    EXPECT_FALSE(a.oyuna_yapisik);
    EXPECT_EQ(a.gecmis_siniri, 3);  // as the settings window limits it
    EXPECT_EQ(panel_ayarlarini_oku(Json{{"gecmis_satir", 100000}}).gecmis_siniri, 50);
    EXPECT_EQ(a.varsayilan_kanal, "party");

    struct Saydam {
        const char* deger;
        double beklenen;
    };
    for (const Saydam s : {Saydam{"5", 1.0}, {"\"0.5\"", 0.5}, {"\"yarim\"", 0.85}, {"null", 0.85}})
        EXPECT_DOUBLE_EQ(panel_ayarlarini_oku(Json{{"panel", {{"saydamlik", Json::parse(s.deger)}}}}).saydamlik,
                         s.beklenen)
            << s.deger;

    EXPECT_EQ(kanal_coz(Json("Guild")), "guild");
    EXPECT_EQ(kanal_coz(Json("ozel")), "ozel");
    EXPECT_EQ(kanal_coz(Json("xyz")), "all");
    EXPECT_EQ(kanal_coz(Json(5)), "all");
    // A panel map of the wrong type counts as empty.
    EXPECT_EQ(panel_ayarlarini_oku(Json{{"panel", "bozuk"}}).genislik, 440);
    // A width no window system can hold is kept within reach.
    EXPECT_LE(panel_ayarlarini_oku(Json{{"panel", {{"genislik", 1e12}}}}).genislik, 10000);

    EXPECT_DOUBLE_EQ(iki_basamak(0.856), 0.86);
    EXPECT_EQ(Json(iki_basamak(0.856)).dump(), "0.86");
}

TEST(PanelHesap, SarmaGenisligi) {
    const Json panel{{"genislik", 500}};
    EXPECT_EQ(sarma_genisligi(438, panel), 398);
    EXPECT_EQ(sarma_genisligi(150, panel), 140);
    // No size yet: the saved panel width, else 440.
    EXPECT_EQ(sarma_genisligi(1, panel), 460);
    EXPECT_EQ(sarma_genisligi(0, Json()), 400);
}

TEST(PanelHesap, ModGostergesiBicimVeGorunurluk) {
    using S = PanelSabitleri;
    struct Durum {
        PanelModu mod;
        bool kilitli;
        const char* kenar;
        const char* metin;
        const char* renk;
        bool tutamac;
    };
    const Durum durumlar[] = {
        {PanelModu::not_secimi, true, "#3a996f", "SATIR SEÇ", "#5fd6a0", false},
        {PanelModu::not_yazimi, false, "#3a996f", "NOT YAZ", "#5fd6a0", false},
        {PanelModu::yazma, true, S::AKSAN, "YAZMA", S::AKSAN, false},
        {PanelModu::yazma, false, S::AKSAN, "YAZMA", S::AKSAN, false},  // no grip while writing
        {PanelModu::normal, true, S::KAPALI_KENAR, "KİLİTLİ", S::SOLUK, false},
        {PanelModu::normal, false, S::AKSAN, "SERBEST", S::AKSAN, true},
    };
    for (const auto& d : durumlar) {
        const Kenarlik k = kenarlik_durumu(d.mod, d.kilitli);
        EXPECT_STREQ(k.kenar, d.kenar) << d.metin;
        EXPECT_EQ(k.metin, QString::fromUtf8(d.metin));
        EXPECT_STREQ(k.renk, d.renk) << d.metin;
        EXPECT_EQ(k.tutamac, d.tutamac) << d.metin;
    }

    EXPECT_EQ(bicim_hesapla(true, true).etkinlesmez, false);
    EXPECT_EQ(bicim_hesapla(true, true).gecirgen, false);
    EXPECT_EQ(bicim_hesapla(false, true).etkinlesmez, true);
    EXPECT_EQ(bicim_hesapla(false, true).gecirgen, true);
    EXPECT_EQ(bicim_hesapla(false, false).gecirgen, false);

    // stick-to-game, mode open, game state, panel in front -> shown
    EXPECT_TRUE(gorunur_istenir(true, false, OyunDurumu::onde, false));
    EXPECT_TRUE(gorunur_istenir(true, false, OyunDurumu::yok, false));
    EXPECT_FALSE(gorunur_istenir(true, false, OyunDurumu::arkada, false));
    EXPECT_TRUE(gorunur_istenir(true, false, OyunDurumu::arkada, true));
    EXPECT_TRUE(gorunur_istenir(true, true, OyunDurumu::arkada, false));
    EXPECT_TRUE(gorunur_istenir(false, false, OyunDurumu::arkada, false));
}

TEST(PanelHesap, BaslikVeYaziAilesi) {
    const std::optional<std::string> yok;
    EXPECT_EQ(baslik_metni(yok, yok), QString());
    EXPECT_EQ(baslik_metni(std::string(), std::string()), QString());
    EXPECT_EQ(baslik_metni(yok, std::string("Party")), QStringLiteral("PARTY"));
    EXPECT_EQ(baslik_metni(std::string("Ali"), std::string("guild")), QStringLiteral("Ali · GUILD"));
    EXPECT_EQ(baslik_metni(std::string("Ali"), yok), QStringLiteral("Ali"));

    EXPECT_EQ(yazi_ailesi_sec({"DejaVu Sans", "Segoe UI"}), QStringLiteral("Segoe UI"));
    EXPECT_EQ(yazi_ailesi_sec({"DejaVu Sans", "Liberation Sans", "C059"}), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(yazi_ailesi_sec({"C059"}), QString());
}

}  // namespace
