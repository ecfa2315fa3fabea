// The OCR reader's rules (order, confidence, malformed boxes, joining) with a scripted engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <thread>

#include "capture/oku.h"
#include "capture/oku_onarim.h"

namespace fs = std::filesystem;
using namespace tarvix;
using ::testing::ElementsAre;
using ::testing::Eq;
using ::testing::Field;
using ::testing::Optional;

namespace {

// Hands back a scripted list of boxes (or nothing, or an exception) and records its calls.
class SahteMotor : public OcrMotoru {
public:
    // Without a value the engine has no result at all, which is different from an empty list of
    // boxes.
    std::optional<std::vector<OcrKutusu>> cevap;
    bool firlat = false;
    int cagri = 0;
    // Stays -1 until the reader sets a thread count.
    int is_parcacigi = -1;

    std::optional<std::vector<OcrKutusu>> tani(const Goruntu&) override {
        // Counted before the throw, so a call that crashes is counted too.
        ++cagri;
        if (firlat) throw std::runtime_error("motor coktu");
        return cevap;
    }
    void is_parcacigi_ayarla(int sayi) override { is_parcacigi = sayi; }
};

// An axis-aligned box from its left edge and vertical centre.
OcrKutusu kutu(double sol, double merkez, std::string metin, double guven = 0.9) {
    OcrKutusu k;
    // The corners run clockwise from the top left, 300 wide and 16 high: a box at 40 with centre
    // 30 spans x from 40 to 340 and y from 22 to 38. The vertical centre is what rows are ordered
    // by.
    k.koseler = std::vector<Nokta>{{sol, merkez - 8}, {sol + 300, merkez - 8}, {sol + 300, merkez + 8}, {sol, merkez + 8}};
    k.metin = std::move(metin);
    k.guven = guven;
    return k;
}

Goruntu resim() {
    Goruntu g;
    g.genislik = 4;
    g.yukseklik = 2;
    // Three bytes per pixel, so 4 x 2 pixels need 24 bytes. The reader compares this size with the
    // dimensions before it uses the image.
    g.rgb.assign(4 * 2 * 3, 0);
    return g;
}

struct Kurulum {
    SahteMotor* motor;
    std::unique_ptr<Okuyucu> okuyucu;
    OkumaAyari ayar;
    std::vector<Satir> oku(const Goruntu& g) { return okuyucu->oku(g, ayar); }
};

// A reader reading with threshold `esik` and scale 2.
Kurulum okuyucu(std::vector<OcrKutusu> kutular, double esik = 0.6) {
    auto m = std::make_unique<SahteMotor>();
    auto* ham = m.get();
    ham->cevap = std::move(kutular);
    return {ham, std::make_unique<Okuyucu>(std::move(m)), OkumaAyari{2, esik}};
}

std::vector<std::string> mesajlar(const std::vector<Satir>& satirlar) {
    std::vector<std::string> v;
    for (const auto& s : satirlar) v.push_back(s.mesaj);
    return v;
}

}  // namespace

TEST(Okuyucu, AlttanBaslayanKutularYukaridanAsagiyaVeAyristirilmisCikar) {
    auto k = okuyucu({kutu(40, 90, "Crix(Union):brb 5 min"), kutu(40, 50, "You have gained 1250 experience points."),
                      kutu(40, 10, "DarkHunter(Whisper):tamam geliyorum hemen")});
    const auto satirlar = k.oku(resim());
    ASSERT_EQ(satirlar.size(), 3u);
    EXPECT_THAT(satirlar[0].isim, Optional(std::string("DarkHunter")));
    EXPECT_THAT(satirlar[0].kanal, Optional(std::string("Whisper")));
    EXPECT_EQ(satirlar[0].mesaj, "tamam geliyorum hemen");
    EXPECT_EQ(satirlar[1].isim, std::nullopt);
    EXPECT_EQ(satirlar[2].mesaj, "brb 5 min");
    EXPECT_DOUBLE_EQ(satirlar[2].sol, 40.0);
    EXPECT_DOUBLE_EQ(satirlar[2].guven, 0.9);
}

TEST(Okuyucu, EsitMerkezlerMotorSirasiniKorurMerkezsizKutuSonaGider) {
    OcrKutusu merkezsiz = kutu(0, 0, "cc: merkezsiz");
    merkezsiz.koseler = std::vector<Nokta>{{5, std::numeric_limits<double>::quiet_NaN()}, {9, 1}};
    OcrKutusu kosesiz_liste = kutu(0, 0, "dd: bos");
    kosesiz_liste.koseler = std::vector<Nokta>{};
    auto k = okuyucu({merkezsiz, kutu(40, 30, "ab: ikinci"), kosesiz_liste, kutu(40, 30, "aa: birinci"),
                      kutu(40, 10, "zz: ilk")});
    const auto satirlar = k.oku(resim());
    EXPECT_THAT(mesajlar(satirlar), ElementsAre("ilk", "ikinci", "birinci", "merkezsiz", "bos"));
    // A left edge that cannot be computed is 0.0 (a NaN x), the smallest x otherwise.
    OcrKutusu nan_x = kutu(0, 50, "ee: x yok");
    nan_x.koseler = std::vector<Nokta>{{std::numeric_limits<double>::quiet_NaN(), 50}, {70, 50}};
    auto k2 = okuyucu({nan_x});
    EXPECT_DOUBLE_EQ(k2.oku(resim()).at(0).sol, 0.0);
}

TEST(Okuyucu, GuvenEsigineEsitOlanKullanilirAltindakiAtilir) {
    // A line in the chat's frame (sender and channel) needs two thirds of the threshold, 0.4;
    // anything else the threshold itself.
    struct Durum {
        const char* metin;
        double guven;
        bool kullanilir;
    };
    for (const Durum d : {Durum{"You have received 12500 gold.", 0.59, false}, Durum{"Crix: selam", 0.59, false},
                          Durum{"You have received 12500 gold.", 0.6, true}, Durum{"Crix(Party):selam", 0.6, true},
                          Durum{"Crix(Party):selam", 0.59, true}, Durum{"Crix(Party):selam", 0.4, true},
                          Durum{"Crix(Party):selam", 0.39, false}, Durum{"Crix(Party):selam", 0.0, false}}) {
        auto k = okuyucu({kutu(40, 10, d.metin, d.guven)});
        EXPECT_EQ(k.oku(resim()).size(), d.kullanilir ? 1u : 0u) << d.metin << ' ' << d.guven;
        // A dropped line is not lost without a trace: the reading counts it.
        EXPECT_EQ(k.okuyucu->son_okuma().bulunan, 1) << d.guven;
        EXPECT_EQ(k.okuyucu->son_okuma().dusuk_guven, d.kullanilir ? 0 : 1) << d.metin << ' ' << d.guven;
    }
}

TEST(Okuyucu, SayimHerOkumadaYenidenBaslarBozukKutuSayilmaz) {
    OcrKutusu guvensiz = kutu(40, 40, "b: guvensiz");
    guvensiz.guven.reset();
    auto k = okuyucu({kutu(40, 10, "Crix(Party):ust", 0.3), guvensiz, kutu(40, 60, "Bob(All):alt", 0.9)});
    EXPECT_THAT(mesajlar(k.oku(resim())), ElementsAre("alt"));
    EXPECT_EQ(k.okuyucu->son_okuma().bulunan, 2);
    EXPECT_EQ(k.okuyucu->son_okuma().dusuk_guven, 1);
    // An empty image: nothing found, nothing dropped, not the last image's counts.
    EXPECT_TRUE(k.oku(tarvix::Goruntu{}).empty());
    EXPECT_EQ(k.okuyucu->son_okuma().bulunan, 0);
    EXPECT_EQ(k.okuyucu->son_okuma().dusuk_guven, 0);
}

TEST(Okuyucu, BozukKutularAtlanirDigerleriKullanilir) {
    OcrKutusu kosesiz = kutu(40, 20, "a: kosesiz");
    kosesiz.koseler.reset();
    OcrKutusu metinsiz = kutu(40, 30, "");
    metinsiz.metin.reset();
    OcrKutusu guvensiz = kutu(40, 40, "b: guvensiz");
    guvensiz.guven.reset();
    OcrKutusu nan_guven = kutu(40, 50, "c: nan");
    nan_guven.guven = std::numeric_limits<double>::quiet_NaN();
    auto k = okuyucu({kutu(40, 10, "Crix(Party):ust"), kosesiz, metinsiz, guvensiz, nan_guven,
                      kutu(40, 60, "Bob(All):alt")});
    EXPECT_THAT(mesajlar(k.oku(resim())), ElementsAre("ust", "alt"));
}

TEST(Okuyucu, YanYanaIkiKutuTekSatirOlur) {
    // Sender part and message part of one row, read as two boxes in reading order: the right one has
    // no sender and lies beyond the indent (40 + 10 x 2), so it continues the left one.
    auto k = okuyucu({kutu(40, 50, "Bob(All):hi"), kutu(40, 30, "Crix(Party):need healer", 0.95),
                      kutu(420, 30, "for jangan cave", 0.8)});
    const auto satirlar = k.oku(resim());
    ASSERT_EQ(satirlar.size(), 2u);
    EXPECT_THAT(satirlar[0].isim, Optional(std::string("Crix")));
    EXPECT_EQ(satirlar[0].mesaj, "need healer for jangan cave");
    EXPECT_DOUBLE_EQ(satirlar[0].guven, 0.8);
    EXPECT_EQ(satirlar[0].ham, "Crix(Party):need healer for jangan cave");
    // At the indent threshold itself the box stays a line of its own.
    auto sinirda = okuyucu({kutu(40, 10, "Crix(Party):need healer"), kutu(60, 10, "for jangan cave")});
    EXPECT_EQ(sinirda.oku(resim()).size(), 2u);
}

TEST(Okuyucu, YaziYoksaMotorCokerseYaDaResimBossaBosListe) {
    auto hic = okuyucu({});
    hic.motor->cevap.reset();
    EXPECT_TRUE(hic.oku(resim()).empty());

    auto bos_liste = okuyucu({});
    EXPECT_TRUE(bos_liste.oku(resim()).empty());

    auto coken = okuyucu({kutu(40, 10, "Crix(Party):x")});
    coken.motor->firlat = true;
    EXPECT_TRUE(coken.oku(resim()).empty());
    EXPECT_EQ(coken.motor->cagri, 1);

    // No pixels, or fewer bytes than the size claims: the engine is not even asked.
    auto k = okuyucu({kutu(40, 10, "Crix(Party):x")});
    EXPECT_TRUE(k.oku(Goruntu{}).empty());
    Goruntu kisa = resim();
    kisa.rgb.resize(5);
    EXPECT_TRUE(k.oku(kisa).empty());
    EXPECT_EQ(k.motor->cagri, 0);
}

TEST(Okuyucu, MotoraIslemcilerinUcteBiriEnAzIkiIsParcacigiVerilir) {
    auto k = okuyucu({});
    // The count of processors differs between machines, so this only checks that the reader passes
    // on the computed value. The table below checks the computation itself.
    EXPECT_EQ(k.motor->is_parcacigi, ocr_is_parcacigi(std::thread::hardware_concurrency()));
    // The division drops the remainder: 8 processors still give 2 threads, 9 give 3 and 16 give 5.
    // An unknown count arrives as 0 and gets the minimum of 2.
    struct Durum {
        unsigned islemci;
        int beklenen;
    };
    for (const Durum d : {Durum{0, 2}, Durum{1, 2}, Durum{2, 2}, Durum{8, 2}, Durum{9, 3}, Durum{16, 5}})
        EXPECT_EQ(ocr_is_parcacigi(d.islemci), d.beklenen) << d.islemci;
}

// Gives each test an empty folder named after it. The folder is removed beforehand as well, so
// that files left by an aborted run cannot affect the result.
class OkuGeciciKlasor : public ::testing::Test {
protected:
    void SetUp() override {
        klasor = fs::temp_directory_path() /
                 ("tarvix_oku_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(klasor);
        fs::create_directories(klasor);
    }
    void TearDown() override { fs::remove_all(klasor); }
    fs::path yaz(const std::string& metin) {
        const auto yol = klasor / "ayar.json";
        // The stream is a temporary and closes at the end of this statement, so the text is in the
        // file before the path is returned.
        std::ofstream(yol, std::ios::binary) << metin;
        return yol;
    }
    fs::path klasor;
};

// The threshold is the read's own: the same reader reads by the settings each job hands it.
TEST(Okuyucu, EsikHerOkumaninAyarlarindanGelir) {
    auto motor = std::make_unique<SahteMotor>();
    motor->cevap = std::vector<OcrKutusu>{kutu(40, 10, "Crix: a", 0.85), kutu(40, 30, "Bob: b", 0.95)};
    Okuyucu okuyucu(std::move(motor));
    Ayarlar ayarlar;
    ayarlar.guven_esigi = 0.9;
    EXPECT_THAT(mesajlar(okuyucu.oku(resim(), ayarlar)), ElementsAre("b"));
    ayarlar.guven_esigi = 0.5;
    EXPECT_THAT(mesajlar(okuyucu.oku(resim(), ayarlar)), ElementsAre("a", "b"));
}

TEST_F(OkuGeciciKlasor, TessdataOnceVeriKlasorundenSonraOrtamDegiskenindenAranir) {
    const auto veri = klasor / "veri";
    const auto onek = klasor / "onek";
    fs::create_directories(veri / "tessdata");
    fs::create_directories(onek / "tessdata");
    // Both tessdata folders exist already but are empty, so existing is not enough; the folder
    // must hold eng.traineddata. From here the files are added from the weakest place to the
    // strongest, and each new one has to win over those before it: tessdata under the prefix, the
    // prefix itself, then the data folder.
    EXPECT_EQ(tessdata_klasoru(veri, nullptr), std::nullopt);
    std::ofstream(onek / "tessdata" / "eng.traineddata") << "x";
    EXPECT_THAT(tessdata_klasoru(veri, onek.c_str()), Optional(onek / "tessdata"));
    std::ofstream(onek / "eng.traineddata") << "x";
    EXPECT_THAT(tessdata_klasoru(veri, onek.c_str()), Optional(onek));
    std::ofstream(veri / "tessdata" / "eng.traineddata") << "x";
    EXPECT_THAT(tessdata_klasoru(veri, onek.c_str()), Optional(veri / "tessdata"));
    // An empty prefix counts as not set.
    EXPECT_EQ(tessdata_klasoru(klasor / "bos", ""), std::nullopt);
}

TEST_F(OkuGeciciKlasor, SohbetModeliYalnizVeriKlasorununTessdataKlasorundeAranir) {
    const auto veri = klasor / "veri";
    fs::create_directories(veri / "tessdata");
    // Two near misses: the right folder with another model, and the right model one folder too
    // high. Neither may be taken.
    std::ofstream(veri / "tessdata" / "eng.traineddata") << "x";
    std::ofstream(veri / "sohbet.traineddata") << "x";
    EXPECT_EQ(sohbet_modeli_klasoru(veri), std::nullopt);
    fs::create_directories(veri / "tessdata" / "sohbet.traineddata");  // a folder is no model
    EXPECT_EQ(sohbet_modeli_klasoru(veri), std::nullopt);
    // The folder has to go first, since a file cannot be created under the same name.
    fs::remove(veri / "tessdata" / "sohbet.traineddata");
    std::ofstream(veri / "tessdata" / "sohbet.traineddata") << "x";
    EXPECT_THAT(sohbet_modeli_klasoru(veri), Optional(veri / "tessdata"));
}

TEST(BirlesikMotor, SatirTesseractDahaEminseOnunOkumasiniAlir) {
    // Rows at y 20 to 180 as the network read them; Tesseract's boxes over the same
    // image.
    auto ag = std::make_unique<SahteMotor>();
    auto tess = std::make_unique<SahteMotor>();
    ag->cevap = std::vector<OcrKutusu>{kutu(0, 20, "ag bir", 0.80), kutu(0, 40, "ag iki", 0.80),
                                       kutu(0, 60, "ag uc", 0.80), kutu(0, 80, "ag dort", 0.95),
                                       kutu(0, 100, "sell 2x [Lucky Stone] 7k", 0.80),
                                       kutu(0, 140, "whois going", 0.95), kutu(0, 160, "lf job party", 0.70)};
    // The network's confidence in each letter: unsure between "who" and "is", and of the 8.
    ag->cevap->at(5).harf_guvenleri = {1, 1, 0.4f, 0.5f, 1, 1, 1, 1, 1, 1, 1};
    ag->cevap->push_back(kutu(0, 180, "Dark8ird pm me", 0.95));
    ag->cevap->back().harf_guvenleri = {1, 1, 1, 1, 0.3f, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    ag->cevap->push_back(kutu(0, 200, "Q8_Hunter pn", 0.80));
    ag->cevap->back().harf_guvenleri = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f};
    tess->cevap = std::vector<OcrKutusu>{
        kutu(4, 21, "tess bir", 0.75),                                   // surer by more than -0.1: taken
        kutu(4, 41, "tess iki", 0.65),                                   // not: the network's stays
        kutu(4, 58, "tess uc a", 0.99), kutu(150, 62, "tess uc b", 0.99),  // two boxes in one band: neither
        kutu(4, 101, "sell 2x 7k", 0.99),  // surer, but a part of the row short: its page lost the link
        kutu(4, 120, "tess sahne", 0.99),                                // no row of the network there
        kutu(4, 141, "who is going", 0.70),  // not taken, but its blank is: the network was unsure there
        kutu(4, 161, "lfjob party", 0.90),   // taken as it is
        kutu(4, 181, "DarkBird pm ne", 0.70),  // its B where the network was unsure; the n where it was sure
        kutu(4, 201, "Q8 Hunter pm", 0.95),    // taken, but for the underscore the network was sure of
    };
    auto* ag_ham = ag.get();
    auto* tess_ham = tess.get();
    auto motor = birlesik_motor(std::move(ag), std::move(tess), -0.1);
    motor->is_parcacigi_ayarla(5);
    EXPECT_EQ(ag_ham->is_parcacigi + tess_ham->is_parcacigi, 5);
    EXPECT_EQ(ag_ham->is_parcacigi, 1);  // Tesseract is the slower: it gets the most
    const auto kutular = motor->tani(resim());
    ASSERT_TRUE(kutular);
    std::vector<std::string> metinler;
    for (const auto& k : *kutular) metinler.push_back(*k.metin);
    EXPECT_THAT(metinler, ElementsAre("tess bir", "ag iki", "ag uc", "ag dort", "sell 2x [Lucky Stone] 7k",
                                      "who is going", "lfjob party", "DarkBird pm me", "Q8_Hunter pm"));
    EXPECT_DOUBLE_EQ(*(*kutular)[0].guven, 0.75);

    // One engine finding nothing, or failing, leaves the other's reading; both failing fails.
    auto a2 = std::make_unique<SahteMotor>();
    auto t2 = std::make_unique<SahteMotor>();
    t2->cevap = std::vector<OcrKutusu>{kutu(0, 20, "yalniz tess", 0.9)};
    auto* a2_ham = a2.get();
    auto* t2_ham = t2.get();
    auto m2 = birlesik_motor(std::move(a2), std::move(t2), -0.1);
    const auto tek_metin = [&] {
        const auto k = m2->tani(resim());
        return k && k->size() == 1 ? *(*k)[0].metin : std::string("?");
    };
    EXPECT_EQ(tek_metin(), "yalniz tess");
    a2_ham->firlat = true;
    EXPECT_EQ(tek_metin(), "yalniz tess");
    a2_ham->firlat = false;
    a2_ham->cevap = std::vector<OcrKutusu>{kutu(0, 20, "yalniz ag", 0.9)};
    t2_ham->firlat = true;
    EXPECT_EQ(tek_metin(), "yalniz ag");
    a2_ham->firlat = true;
    EXPECT_THROW(m2->tani(resim()), std::runtime_error);
}

// The repair works on the raw line before it is parsed, so it has to judge by position and frame
// whether a piece is a sender, a channel or message text. Many cases are therefore there to show
// what must stay unchanged.
TEST(OcrOnarim, IsimBosluklariVeIlKarisikligi) {
    struct Durum {
        const char* girdi;
        const char* beklenen;
    };
    for (const Durum d : {Durum{"LadyM oon(Union):hi", "LadyMoon(Union):hi"},
                          Durum{"Ahm et_TR (Pa rty):x", "Ahmet_TR(Pa rty):x"},
                          Durum{"Crix (Party):hi", "Crix (Party):hi"},
                          // Not a channel of the game, or no frame: a system message keeps its words.
                          Durum{"Server notice (GM): restart", "Server notice (GM): restart"},
                          Durum{"Party member joined the party.", "Party member joined the party."},
                          Durum{"IIkay(Guild):WITT If", "Ilkay(Guild):WITT If"},
                          Durum{"llkay(All):hi", "Ilkay(All):hi"},
                          Durum{"tlkay(Global):lvl 80", "Ilkay(Global):lvl 80"},
                          Durum{"tlkay:hi", "Ilkay:hi"},
                          Durum{"tl dr: no", "tl dr: no"},
                          Durum{"Crix(All):tlkay(x):", "Crix(All):tlkay(x):"},
                          // The chat's l-abbreviations; "If" opening a sentence stays English.
                          Durum{"Ivl 80 nuker If party", "lvl 80 nuker lf party"},
                          Durum{"If you want Iol", "If you want lol"},
                          Durum{"lvI 80, IvI 90, pI", "lvl 80, lvl 90, pl"},
                          // A name in camel case keeps the I that opens its next part.
                          Durum{"DarkInferno(All):heIp", "DarkInferno(All):help"},
                          Durum{"CouncilImmov_:hi", "CouncilImmov_:hi"},
                          Durum{"tIkay(All):hi", "Ilkay(All):hi"},
                          Durum{"WTB I pc, hi AI", "WTB I pc, hi AI"},
                          // Stray strokes and the 7 in a sender name, only where a name stands.
                          Durum{"Hassan/7(Party):x", "Hassan7(Party):x"},
                          Durum{"Hassan? (Global):x", "Hassan7 (Global):x"},
                          Durum{"Hassan?:kolay", "Hassan7:kolay"},
                          Durum{"Really? :)", "Really? :)"},
                          Durum{"Crix(All):moon stone? pm", "Crix(All):moon stone? pm"},
                          // A channel frame that lost its colon gets it back; other frames do not.
                          Durum{"Ghost_x( Guild) WTB x", "Ghost_x(Guild):WTB x"},
                          Durum{"DarkHunter(Academy)-yalla", "DarkHunter(Academy):yalla"},
                          Durum{"Server notice (GM) restart", "Server notice (GM) restart"}}) {
        EXPECT_EQ(ocr_metnini_onar(d.girdi), d.beklenen) << d.girdi;
    }
}

// Trace of the first case: the first word is taken from the first reading with 80 against 60, the
// second from the second reading with 75 against 40, and the third is a tie at 70, so "pis" from
// the first reading stays although the other one has "pls".
TEST(OcrOnarim, IkiOkumaKelimeKelimeBirlesir) {
    using K = std::vector<OkunanKelime>;
    // Each word from the reading surer of it; a tie keeps the first reading.
    EXPECT_THAT(okumalari_birlestir(K{{"Crix(Union):yalla", 80}, {"arou?", 40}, {"pis", 70}},
                                    K{{"Crit{Union):yalla", 60}, {"arou7", 75}, {"pls", 70}}),
                Optional(std::string("Crix(Union):yalla arou7 pis")));
    // Readings that split the row into different words are not mixed.
    EXPECT_EQ(okumalari_birlestir(K{{"pm", 90}, {"me", 90}}, K{{"pmme", 95}}), std::nullopt);
    // Two readings without words give no value, not an empty string.
    EXPECT_EQ(okumalari_birlestir(K{}, K{}), std::nullopt);
}

TEST(OcrOnarim, ZayifParcalarDigerOkumadanAlinir) {
    struct Durum {
        const char* a;
        std::vector<float> guven;
        const char* b;
        const char* beklenen;
    };
    const float s = 0.99f, z = 0.3f;  // sure, unsure
    for (const Durum& d : {
             Durum{"Dark8ird", {s, s, s, s, z, s, s, s}, "DarkBird", "DarkBird"},          // a letter
             Durum{"Dark8ird", {s, s, s, s, s, s, s, s}, "DarkBird", "Dark8ird"},          // sure: stays
             Durum{"whois", {s, s, z, z, s}, "who is", "who is"},                          // a blank between
             Durum{"who  is", {s, s, s, z, s, s, s}, "who is", "who is"},                  // a byte dropped
             Durum{"rn8", {z, z, s}, "m8", "m8"},                                          // two for one
             Durum{"ab", {z, s}, "xab", "xab"},                                            // at the start
             Durum{"ab", {s, z}, "abx", "abx"},                                            // at the end
             Durum{"abc", {z, s, s}, "", "abc"},                                           // b read nothing
             Durum{"Dark", {s, z, s, s}, "Moon", "Dark"},                                  // not a letter or two
             Durum{"abc", {s, s}, "xyz", "abc"},                                           // confidences do not fit
         })
        EXPECT_EQ(zayif_parcalari_al(d.a, d.guven, d.b, 0.7), d.beklenen) << d.a << " / " << d.b;

    // The other way round: b stays but for the short parts a was sure of.
    for (const Durum& d : {
             Durum{"Q8_Hunter", {s, s, s, s, s, s, s, s, s}, "Q8 Hunter", "Q8_Hunter"},  // a sure underscore
             Durum{"Dark8ird", {s, s, s, s, z, s, s, s}, "DarkBird", "DarkBird"},       // unsure: b's
             Durum{"pm", {s, s}, "prn", "pm"},                                          // one for two
             Durum{"pmme", {s, s, s, s}, "pm me", "pm me"},                             // only b's: stays
             Durum{"Dark", {s, s, s, s}, "Moon", "Moon"},                               // a longer part
             Durum{"abc", {s, s}, "xyz", "xyz"},                                        // confidences do not fit
         })
        EXPECT_EQ(emin_parcalari_al(d.a, d.guven, d.b, 0.98), d.beklenen) << d.a << " / " << d.b;
}

TEST(OcrOnarim, KanalOyunKanalinaOturtulur) {
    struct Durum {
        const char* girdi;
        const char* beklenen;
    };
    for (const Durum d : {Durum{"G lobal", "Global"}, Durum{"Whispen", "Whisper"}, Durum{"vvhisper", "Whisper"},
                          Durum{"pary", "Party"}, Durum{"Partyl", "Party"}, Durum{"al", "All"}, Durum{"to", "TO"},
                          Durum{"FRoM", "FRoM"}, Durum{"MyChannel", "MyChannel"}, Durum{"Global Chat", "Global Chat"},
                          Durum{"Pa", "Pa"}}) {
        EXPECT_EQ(kanal_duzelt(d.girdi), d.beklenen) << d.girdi;
    }
    // In the reader: the parsed channel is snapped, the sender is left alone.
    auto k = okuyucu({kutu(40, 10, "Dragonoid(G lobal):spot dolu")});
    const auto satirlar = k.oku(resim());
    ASSERT_EQ(satirlar.size(), 1u);
    EXPECT_THAT(satirlar[0].isim, Optional(std::string("Dragonoid")));
    EXPECT_THAT(satirlar[0].kanal, Optional(std::string("Global")));
}
