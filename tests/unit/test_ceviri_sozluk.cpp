// Term dictionary (protect, restore, load) and translation cache (eviction, file form).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "translation/dil.h"
#include "translation/onbellek.h"
#include "translation/sozluk.h"
#include "unit/zorlu_ortam.h"

namespace fs = std::filesystem;
using namespace tarvix;

namespace {

class GeciciKlasor : public ::testing::Test {
protected:
    void SetUp() override {
        klasor = fs::temp_directory_path() /
                 ("tarvix_sozluk_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(klasor);
        fs::create_directories(klasor);
    }
    void TearDown() override { fs::remove_all(klasor); }
    fs::path yaz(const std::string& ad, const std::string& icerik) {
        std::ofstream(klasor / ad, std::ios::binary) << icerik;
        return klasor / ad;
    }
    static std::string oku(const fs::path& p) {
        std::ifstream g(p, std::ios::binary);
        std::stringstream ss;
        ss << g.rdbuf();
        return ss.str();
    }
    fs::path klasor;
};

const char* const SOZLUK = R"({
  "en_tr": {
    "spot": "nokta",
    "elixir": "iksir",
    "weapon elixir": "silah iksiri",
    "good game": "iyi oyundu",
    "party": "parti",
    "_not": "önemli not",
    "": "bos anahtar"
  },
  "tr_en": {
    "kolay gelsin": "good luck",
    "parti": "party",
    "iksir": "elixir"
  },
  "degismeyenler": ["GG", "  brb ", "", 7],
  "baska": "yok sayilir"
})";

class SozlukTesti : public GeciciKlasor {
protected:
    void SetUp() override {
        GeciciKlasor::SetUp();
        ASSERT_TRUE(sozluk.yukle(yaz("sozluk.json", SOZLUK)).empty());
    }
    Sozluk sozluk;
};

TEST_F(SozlukTesti, TerimlerYerTutucuylaKorunurVeGeriKonur) {
    struct Durum {
        const char* metin;
        const char* kaynak;
        const char* hedef;
        const char* motora;
        TerimKorunanlari korunanlar;
    };
    const Durum durumlar[] = {
        // whole-line entry after normalising blanks, case and final punctuation
        {"Kolay  gelsin!", "tr", "en", "TRVTERM0", {{"TRVTERM0", "good luck"}}},
        // whole-line keys never match inside a longer line
        {"kolay gelsin kanka", "tr", "en", "kolay gelsin kanka", {}},
        // in "en_tr" a key with blanks is an in-line term
        {"that was good game!", "en", "tr", "that was TRVTERM0!", {{"TRVTERM0", "iyi oyundu"}}},
        {"spot is full, SPOT?", "en", "tr", "TRVTERM0 is full, TRVTERM1?", {{"TRVTERM0", "nokta"}, {"TRVTERM1", "nokta"}}},
        {"spotlight spot_x", "en", "tr", "spotlight spot_x", {}},
        // the longest term wins
        {"sell weapon elixir", "en", "tr", "sell TRVTERM0", {{"TRVTERM0", "silah iksiri"}}},
        // never-change words come back as written, in both directions
        {"GG wp, Brb", "en", "tr", "TRVTERM0 wp, TRVTERM1", {{"TRVTERM0", "GG"}, {"TRVTERM1", "Brb"}}},
        {"gg parti", "tr", "en", "TRVTERM0 TRVTERM1", {{"TRVTERM0", "gg"}, {"TRVTERM1", "party"}}},
        // a term already in the target language is kept in the dictionary's form
        {"parti iksir", "en", "tr", "TRVTERM0 TRVTERM1", {{"TRVTERM0", "parti"}, {"TRVTERM1", "iksir"}}},
        // the value of a key that is no term is still a target term; the key itself is nothing
        {"Önemli not: _not", "en", "tr", "TRVTERM0: _not", {{"TRVTERM0", "önemli not"}}},
        // item links, also with misread brackets, in any direction
        {"wts \u2264Blue Stone= ok", "en", "tr", "wts TRVTERM0 ok", {{"TRVTERM0", "<Blue Stone>"}}},
        {"=Sword of Flame= < Seal of Star >", "ar", "tr", "TRVTERM0 TRVTERM1",
         {{"TRVTERM0", "<Sword of Flame>"}, {"TRVTERM1", "<Seal of Star>"}}},
        {"a <b> c=d=", "en", "tr", "a <b> c=d=", {}},
        // region forms of the codes name the same direction
        {"spot", "en-US", "TR", "TRVTERM0", {{"TRVTERM0", "nokta"}}},
        // a direction without entries protects item links only
        {"spot <Elixir>", "ar", "tr", "spot TRVTERM0", {{"TRVTERM0", "<Elixir>"}}},
    };
    for (const auto& d : durumlar) {
        const KorunmusMetin k = sozluk.uygula(d.metin, d.kaynak, d.hedef);
        EXPECT_EQ(k.metin, d.motora) << d.metin;
        EXPECT_EQ(k.korunanlar, d.korunanlar) << d.metin;
    }
}

TEST_F(SozlukTesti, GeriKoymaBoslukVeHarfBuyuklugunuHosGorur) {
    const TerimKorunanlari k = {{"TRVTERM0", "nokta"}, {"TRVTERM1", "<Blue Stone>"}};
    EXPECT_EQ(Sozluk::terimleri_geri_koy("TRVTERM0 dolu, Trvterm 1 var; TRVTERM12", k),
              "nokta dolu, <Blue Stone> var; TRVTERM12");
    // an engine that drops a placeholder loses the term, nothing else
    EXPECT_EQ(Sozluk::terimleri_geri_koy("dolu", k), "dolu");
    EXPECT_EQ(Sozluk::terimleri_geri_koy("TRVTERM0", {}), "TRVTERM0");
}

TEST_F(GeciciKlasor, SozlukYuklemeUyarilari) {
    struct Durum {
        const char* ad;
        const char* icerik;  // nullptr: no file
        std::vector<std::string> uyarilar;
    };
    const std::vector<Durum> durumlar = {
        {"yok.json", nullptr, {Sozluk::BULUNAMADI}},
        {"dizi.json", "[1, 2]", {Sozluk::BOZUK}},
        {"kirik.json", "{\"en_tr\": {", {Sozluk::BOZUK}},
        {"tr_en_yok.json", R"({"en_tr": {"spot": "nokta"}})", {Sozluk::BOZUK}},
        {"sayi.json", R"({"en_tr": {"spot": 5}, "tr_en": {}})", {Sozluk::BOZUK}},
        {"iyi.json", R"({"en_tr": {}, "tr_en": {}})", {}},
        // Invalid UTF-8 inside a term: the whole file is unusable, and says so.
        {"utf8.json", "{\"en_tr\": {\"sp\xffot\": \"nokta\"}, \"tr_en\": {}}", {Sozluk::BOZUK}},
        {"utf8_deger.json", "{\"en_tr\": {\"spot\": \"nok\xc3\"}, \"tr_en\": {}}", {Sozluk::BOZUK}},
    };
    for (const auto& d : durumlar) {
        const fs::path p = d.icerik ? yaz(d.ad, d.icerik) : klasor / d.ad;
        Sozluk s;
        EXPECT_EQ(s.yukle(p), d.uyarilar) << d.ad;
    }
}

// A player's dictionary of 100,000 terms loads and protects its terms like a small one (it once
// built one giant pattern that the regex engine refused, and was then silently ignored).
TEST_F(GeciciKlasor, YuzBinTerimliSozlukCalisir) {
    std::string icerik = R"({"degismeyenler": ["brb"], "tr_en": {"parti": "party"}, "en_tr": {)";
    for (int i = 0; i < 100000; ++i)
        icerik += (i ? ",\"" : "\"") + std::string("terim") + std::to_string(i) + "\": \"karsilik" + std::to_string(i) + "\"";
    icerik += R"(, "weapon elixir": "silah iksiri", "elixir": "iksir"}})";
    Sozluk s;
    ASSERT_EQ(s.yukle(yaz("sozluk.json", icerik)), std::vector<std::string>{});
    const KorunmusMetin k = s.uygula("Terim54321 and terim7, weapon elixir, brb; terim1x terim99999", "en", "tr");
    EXPECT_EQ(k.metin, "TRVTERM0 and TRVTERM1, TRVTERM2, TRVTERM3; terim1x TRVTERM4");
    EXPECT_EQ(k.korunanlar, (TerimKorunanlari{{"TRVTERM0", "karsilik54321"}, {"TRVTERM1", "karsilik7"},
                                              {"TRVTERM2", "silah iksiri"}, {"TRVTERM3", "brb"},
                                              {"TRVTERM4", "karsilik99999"}}));
}

// Word edges are whole characters: a letter outside the BMP touching a term is part of the word.
TEST_F(GeciciKlasor, TerimSinirlariVekilCiftleriniBolmez) {
    Sozluk s;
    ASSERT_TRUE(s.yukle(yaz("s.json", R"({"en_tr": {"spot": "nokta", "a\ud835\udc00": "harf"}, "tr_en": {}})")).empty());
    const std::string matematik_a = "\xF0\x9D\x90\x80";  // U+1D400, a letter
    EXPECT_EQ(s.uygula(matematik_a + "spot spot" + matematik_a, "en", "tr").metin,
              matematik_a + "spot spot" + matematik_a);
    EXPECT_EQ(s.uygula("(spot) a" + matematik_a + "!", "en", "tr").metin, "(TRVTERM0) TRVTERM1!");
}

// Hostile nesting in the data files and the cache: refused like any damaged file, never a crash
// on a 1 MB stack.
TEST_F(GeciciKlasor, DerinIcIceVeriDosyalariBozukSayilir) {
    const std::string derin = test::derin_json();
    const std::string derin_sozluk = R"({"en_tr": )" + derin + R"(, "tr_en": {}})";
    test::kucuk_yiginda([&] {
        Sozluk s;
        EXPECT_EQ(s.yukle(yaz("sozluk.json", derin_sozluk)), std::vector<std::string>{Sozluk::BOZUK});
        const DilListeleri l = dil_listelerini_yukle(yaz("diller.json", R"({"turkce": ["selamlar"], "x": )" + derin + "}"));
        EXPECT_EQ(l.turkce.count("selamlar"), 0u);
        Onbellek o;
        EXPECT_TRUE(o.yukle(yaz("onbellek.json", R"({"__sozluk_imzasi__": "i", "a": )" + derin + "}"), "i").bozuk);
    });
}

TEST_F(GeciciKlasor, BozukSozlukHicKullanilmazEsyaBaglantisiYineKorunur) {
    Sozluk s;
    s.yukle(yaz("s.json", R"({"en_tr": {"spot": "nokta"}, "degismeyenler": ["gg"]})"));
    const KorunmusMetin k = s.uygula("gg spot <Blue Stone>", "en", "tr");
    EXPECT_EQ(k.metin, "gg spot TRVTERM0");
    EXPECT_FALSE(s.terim("en_tr", QStringLiteral("spot")));
}

TEST_F(GeciciKlasor, ImzaSha1InIlkOnAltiHanesi) {
    EXPECT_EQ(sozluk_imzasi(yaz("abc.json", "abc")), "a9993e364706816a");
    EXPECT_EQ(sozluk_imzasi(klasor / "yok.json"), "sozluksuz");
}

// ---- Cache -----------------------------------------------------------------------------------

TEST(CeviriOnbellek, IlkEklenenCikarGuncellemeYeriniKorur) {
    Onbellek o;
    for (int i = 0; i < 5000; ++i) o.ekle("k" + std::to_string(i), "v");
    ASSERT_NE(o.bul("k0"), nullptr);  // served a moment ago: still the first to go
    o.ekle("k1", "yeni");             // a known key keeps its place
    o.ekle("y1", "v");
    EXPECT_EQ(o.bul("k0"), nullptr);
    ASSERT_NE(o.bul("k1"), nullptr);
    EXPECT_EQ(*o.bul("k1"), "yeni");
    o.ekle("y2", "v");
    EXPECT_EQ(o.bul("k1"), nullptr);
    EXPECT_EQ(o.boyut(), 5000u);
}

TEST_F(GeciciKlasor, OnbellekDosyasiImzaIleBaslarAyiracKacisliYazilir) {
    Onbellek o;
    o.ekle(Onbellek::anahtar("hi ", "en", "tr"), "selam ");
    o.ekle(Onbellek::anahtar("çay", "en", "tr"), "çay");
    o.kaydet(klasor / "onbellek.json", "0123456789abcdef");
    EXPECT_EQ(oku(klasor / "onbellek.json"),
              "{\n"
              "  \"__sozluk_imzasi__\": \"0123456789abcdef\",\n"
              "  \"hi \\u001fen\\u001ftr\": \"selam \",\n"
              "  \"çay\\u001fen\\u001ftr\": \"çay\"\n"
              "}");
    for (const auto& e : fs::directory_iterator(klasor))
        EXPECT_EQ(e.path().filename(), "onbellek.json") << "gecici dosya kaldi";

    Onbellek geri;
    EXPECT_FALSE(geri.yukle(klasor / "onbellek.json", "0123456789abcdef").bozuk);
    ASSERT_NE(geri.bul(std::string("hi \x1f" "en\x1f" "tr")), nullptr);
    EXPECT_EQ(geri.boyut(), 2u);
    // written under another dictionary: empty, without complaint
    EXPECT_FALSE(geri.yukle(klasor / "onbellek.json", "baska").bozuk);
    EXPECT_EQ(geri.boyut(), 0u);
}

TEST_F(GeciciKlasor, OnbellekYuklemesi) {
    Onbellek o;
    EXPECT_FALSE(o.yukle(klasor / "yok.json", "i").bozuk);
    EXPECT_TRUE(o.yukle(yaz("dizi.json", "[]"), "i").bozuk);
    EXPECT_TRUE(o.yukle(yaz("kirik.json", "{"), "i").bozuk);
    EXPECT_FALSE(o.yukle(yaz("imzasiz.json", R"({"a": "b"})"), "i").bozuk);
    EXPECT_EQ(o.boyut(), 0u);

    EXPECT_FALSE(o.yukle(yaz("karisik.json", R"({"a": "1", "__sozluk_imzasi__": "i", "b": "", "c": 3, "d": null, "e": "2"})"), "i").bozuk);
    EXPECT_EQ(o.boyut(), 2u);
    EXPECT_NE(o.bul("a"), nullptr);
    EXPECT_NE(o.bul("e"), nullptr);

    std::string buyuk = R"({"__sozluk_imzasi__": "i")";
    for (int i = 0; i < 5003; ++i) buyuk += ",\"k" + std::to_string(i) + "\": \"v\"";
    o.yukle(yaz("buyuk.json", buyuk + "}"), "i");
    EXPECT_EQ(o.boyut(), 5000u);
    EXPECT_EQ(o.bul("k2"), nullptr);
    EXPECT_NE(o.bul("k3"), nullptr);
}

}  // namespace
