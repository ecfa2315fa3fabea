// Language guess, the worth-translating filter and Arabizi detection and rewriting.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>

#include "translation/arabizi.h"
#include "translation/dil.h"

namespace fs = std::filesystem;
using namespace tarvix;

namespace {

DilListeleri yerlesik() { return dil_listelerini_yukle("/yok/diller.json"); }

fs::path gecici_dosya(const std::string& ad, const std::string& icerik) {
    const fs::path p = fs::temp_directory_path() /
                       ("tarvix_dil_" + std::to_string(QCoreApplication::applicationPid()) + ad);
    std::ofstream(p, std::ios::binary) << icerik;
    return p;
}

TEST(CeviriDil, CevrilmeyeDegerEnAzIkiHarf) {
    for (const char* m : {"", "?", "5", "a", "12:30", "!!! ...", "_", "3 4 5"}) EXPECT_FALSE(cevrilmeye_deger(m)) << m;
    for (const char* m : {"ok", "a b", "lvl80", "ğü", "x1y"}) EXPECT_TRUE(cevrilmeye_deger(m)) << m;
}

TEST(CeviriDil, DilTahminiYerlesikListelerle) {
    const DilListeleri l = yerlesik();
    struct Durum {
        const char* metin;
        const char* tahmin;
    };
    const Durum durumlar[] = {
        {"selam", ""},                 // one Turkish word is below the threshold
        {"güzel", "tr"},               // a special letter alone is evidence 2
        {"thanks for the party", "en"},
        {"at the", "en"},              // "at" counts for both: en 2 against tr 1
        {"tamam evet", "tr"},
        {"tamam ok", ""},
        {"THANKS FOR", "en"},          // lower-cased before the look-up
        {"lvl80 party", ""},
        {"party parti", ""},           // 1 against 1
        {"ŞİMDİ gel", "tr"},           // capital special letters count too
        {"you you", "en"},             // repeats count
        {"12:30 !!", ""},
        {"", ""},
    };
    for (const auto& d : durumlar) EXPECT_EQ(dil_tahmini(d.metin, l), d.tahmin) << d.metin;
}

TEST(CeviriDil, DillerDosyasiListeleriGenisletirOrtakKelimeleriCikarir) {
    const fs::path p = gecici_dosya("iyi.json", R"({"turkce": ["Hadi", "the", 5], "ingilizce": ["lets"], "baska": 1})");
    const DilListeleri l = dil_listelerini_yukle(p);
    EXPECT_EQ(dil_tahmini("hadi gel", l), "tr");       // added, lower-cased
    EXPECT_EQ(dil_tahmini("at the", l), "");           // "at" and "the" now in both lists: removed from both
    EXPECT_EQ(dil_tahmini("lets go", l), "en");
    EXPECT_EQ(l.turkce.count("5"), 0u);

    const fs::path bozuk = gecici_dosya("bozuk.json", "{ bu json degil");
    EXPECT_EQ(dil_tahmini("at the", dil_listelerini_yukle(bozuk)), "en");

    // "ingilizce" is no list: the Turkish words stay added, but nothing is removed.
    const fs::path yarim = gecici_dosya("yarim.json", R"({"turkce": ["the"], "ingilizce": "x"})");
    const DilListeleri y = dil_listelerini_yukle(yarim);
    EXPECT_EQ(y.turkce.count("the"), 1u);
    EXPECT_EQ(y.ingilizce.count("the"), 1u);
    for (const auto& d : {p, bozuk, yarim}) fs::remove(d);
}

TEST(CeviriArabizi, Algilama) {
    struct Durum {
        const char* metin;
        bool arabizi;
    };
    const Durum durumlar[] = {
        {"htl3 mn el party", true},         // token htl3 2, weak mn and el 1 each
        {"3andi 500 quest", true},          // one sure word, short line
        {"yalla khalas 3ayez arou7", true},
        {"3andi", true},                    // a sure word is no letter-digit evidence on top
        {"abc3 def5", true},                // only the first long token counts: 2
        {"yalla we go to the spot", false}, // 6 words need 3; one sure word gives 2
        {"yalla yalla yalla go now", false},// a repeated sure word counts once
        {"lol ok brb", false},
        {"lvl80 party", false},             // 8 is not one of 2, 3, 5, 6, 7
        {"ab3 cd5", false},                 // tokens shorter than 4 characters
        {"a333 x", false},                  // a token needs 2 letters
        {"la la la", false},                // a weak word counts once
        {"mn el", true},
        {"", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(arabizi_mi(d.metin), d.arabizi) << d.metin;
}

TEST(CeviriArabizi, ArapYazisinaKodNoktalariyla) {
    struct Durum {
        const char* metin;
        const char* arapca;
        LatinKorunanlar korunanlar;
    };
    const Durum durumlar[] = {
        {"htl3 mn el party", "\u0647\u062A\u0644\u0639 \u0645\u0646 \u0627\u0644 TRVLAT0", {{"TRVLAT0", "party"}}},
        {"3andi 500 quest", "\u0639\u0646\u062F\u064A 500 TRVLAT0", {{"TRVLAT0", "quest"}}},
        {"yalla khalas 3ayez arou7",
         "\u064A\u0644\u0627 \u062E\u0644\u0627\u0635 \u0639\u0627\u064A\u0632 \u0623\u0631\u0648\u062D",
         {}},
        // a kept word stays Latin although the word table has a form for it
        {"min", "TRVLAT0", {{"TRVLAT0", "min"}}},
        // kept words are held as written; numbering follows the text
        // a stretch ends with a letter, so the closing apostrophe stays outside
        {"Party, 'GG' ok!", "TRVLAT0, TRVLAT1' TRVLAT2!", {{"TRVLAT0", "Party"}, {"TRVLAT1", "'GG"}, {"TRVLAT2", "ok"}}},
        {"inshallah", "\u0627\u0646 \u0634\u0627\u0621 \u0627\u0644\u0644\u0647", {}},
        // two-character entries before single ones, digit with apostrophe, "x" as two letters
        {"shx", "\u0634\u0643\u0633", {}},
        {"7'ara", "\u062E\u0627\u0631\u0627", {}},
        {"sa7bi", "\u0633\u0627\u062D\u0628\u064A", {}},
        // digits 0, 1, 4, 8 and a lone apostrophe have no entry and stay
        {"a1'4", "\u06271'4", {}},
        // digits without a letter and non-Latin text are no stretch
        {"500 ğ?", "500 ğ?", {}},
        {"Yalla", "\u064A\u0644\u0627", {}},
    };
    for (const auto& d : durumlar) {
        const ArapYazisi a = arap_yazisina(d.metin);
        EXPECT_EQ(a.metin, d.arapca) << d.metin;
        EXPECT_EQ(a.korunanlar, d.korunanlar) << d.metin;
    }
}

TEST(CeviriArabizi, LatinKelimelerGeriKonur) {
    const LatinKorunanlar k = {{"TRVLAT0", "party"}, {"TRVLAT1", "quest"}};
    EXPECT_EQ(latin_kelimeleri_geri_koy("TRVLAT0 ve trvlat 1, TRVLAT7", k), "party ve quest, TRVLAT7");
    EXPECT_EQ(latin_kelimeleri_geri_koy("TRVLAT0", {}), "TRVLAT0");
}

}  // namespace
