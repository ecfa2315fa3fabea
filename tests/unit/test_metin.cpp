/*
 * Pins down how the text helpers treat valid, broken and unusual UTF-8: repair, decoding,
 * trimming, the set of blanks and lower-casing. Where one rule exists in two forms, such as
 * trimming for both string types or the regex class beside the predicate, the forms are held
 * against each other so that they cannot drift apart. The last helpers go by Qt's idea of a blank,
 * which differs slightly, and the tests fix that difference too.
 */
#include "core/metin.h"

#include <string>

#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/qmetin.h"

namespace tarvix::ortak_metin {
namespace {

// U+FFFD as UTF-8, which takes the place of whatever cannot be decoded.
const std::string YEDEK = "\xEF\xBF\xBD";

TEST(Utf8Onar, GecersizDizilerTekTekYedekOlur) {
    struct Durum {
        const char* ad;
        std::string girdi, beklenen;
        std::size_t kod_noktasi;
    };
    // A sequence that starts well but is cut short gives one replacement: F0 9F 98 before z
    // becomes a single U+FFFD. Bytes that can never form a character give one each, so the
    // overlong C0 80 E0 80 80 becomes five. The NUL case passes its length, since a plain literal
    // would end at the NUL.
    const Durum durumlar[] = {
        {"gecerli", "a\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80", "a\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80", 4},
        // A BOM and a genuine U+FFFD are ordinary characters.
        {"bom_ve_yedek", "\xEF\xBB\xBFx" + YEDEK, "\xEF\xBB\xBFx" + YEDEK, 3},
        {"nul", std::string("a\0b", 3), std::string("a\0b", 3), 3},
        {"tek_devam_bayti", "a\x80z", "a" + YEDEK + "z", 3},
        {"yarim_dizi_tek_yedek", "\xF0\x9F\x98z", YEDEK + "z", 2},
        {"sonda_yarim", "a\xE2\x82", "a" + YEDEK, 2},
        {"fazla_uzun", "\xC0\x80\xE0\x80\x80", YEDEK + YEDEK + YEDEK + YEDEK + YEDEK, 5},
        {"vekil", "\xED\xA0\x80", YEDEK + YEDEK + YEDEK, 3},
        {"aralik_disi", "\xF4\x90\x80\x80\xF5", YEDEK + YEDEK + YEDEK + YEDEK + YEDEK, 5},
        {"bos", "", "", 0},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(utf8_onar(d.girdi), d.beklenen) << d.ad;
        // Counted on the damaged input, so the count has to follow the same replacement rule as
        // the repair.
        EXPECT_EQ(kod_noktasi_sayisi(d.girdi), d.kod_noktasi) << d.ad;
    }
}

TEST(Utf8Coz, KodlaVeCozAyniKodNoktasi) {
    // Both sides of each change in encoded length: 7F is the last one-byte code point and 80 the
    // first with two, then 7FF and 800, FFFF and 10000, up to the highest one, 10FFFF.
    for (char32_t kod : {U'\0', U'A', U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\xFFFF', U'\x10000', U'\x10FFFF'}) {
        std::string s;
        utf8_ekle(s, kod);
        char32_t cozulen = 0;
        EXPECT_EQ(utf8_coz(s, 0, cozulen), s.size()) << static_cast<unsigned>(kod);
        EXPECT_EQ(cozulen, kod);
    }
}

TEST(Kirp, UnicodeVeAsciiBosluklari) {
    struct Durum {
        std::string girdi, unicode, ascii;
    };
    const Durum durumlar[] = {
        {" \t\r\n\v\fa b\t", "a b", "a b"},
        // No-break and ideographic space, NEL and the information separators are Unicode blanks only.
        {"\xC2\xA0x\xE3\x80\x80", "x", "\xC2\xA0x\xE3\x80\x80"},
        {"\x1C\x1Fx\xC2\x85", "x", "\x1C\x1Fx\xC2\x85"},
        // Zero-width space is no blank; broken bytes stay as they are.
        {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},
        {" \xFFx\xE2\x82 ", "\xFFx\xE2\x82", "\xFFx\xE2\x82"},
        {" \xE2\x80\xA8 ", "", "\xE2\x80\xA8"},
        {"", "", ""},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(kirp(d.girdi), d.unicode) << d.girdi;
        EXPECT_EQ(ascii_kirp(d.girdi), d.ascii) << d.girdi;
        // Both sides pass through the same conversion to QString, so broken bytes change alike and
        // only the trimming is compared.
        EXPECT_EQ(u8(kirp(QStringView(q(d.girdi)))), u8(q(d.unicode))) << d.girdi;
    }
}

TEST(BoslukSinifi, DesendeBoslukMuIleAyniKume) {
    const QRegularExpression sinif(q("^[" + bosluk_sinifi() + "]$"));
    ASSERT_TRUE(sinif.isValid()) << bosluk_sinifi();
    int bosluk_sayisi = 0;
    for (char32_t kod = 0; kod <= 0xFFFF; ++kod) {
        // Surrogates are halves of UTF-16 pairs and no characters of their own, so they are left
        // out.
        if (kod >= 0xD800 && kod <= 0xDFFF) continue;
        const bool eslesti = sinif.match(QString::fromUcs4(&kod, 1)).hasMatch();
        EXPECT_EQ(eslesti, bosluk_mu(kod)) << std::hex << static_cast<unsigned>(kod);
        bosluk_sayisi += eslesti;
    }
    // The loop alone would also pass if both forms lost or gained the same character; the fixed
    // total catches that.
    EXPECT_EQ(bosluk_sayisi, 29);
}

TEST(QtBosluklari, DoluMuVeBosluksuz) {
    EXPECT_FALSE(dolu_mu(" \t\xC2\xA0\xE3\x80\x80"));
    EXPECT_TRUE(dolu_mu(" x "));
    EXPECT_EQ(bosluksuz(" Ali\tVeli\xE3\x80\x80\xC3\x87 "), "AliVeli\xC3\x87");
    // Qt does not call the information separators blank, unlike `kirp`.
    EXPECT_TRUE(dolu_mu("\x1C"));
    EXPECT_EQ(bosluksuz("a\x1C"), "a\x1C");
    EXPECT_EQ(kirp("\x1C"), "");
}

TEST(AsciiKucuk, YalnizAsciiHarfler) {
    EXPECT_EQ(ascii_kucuk("Content-TYPE: İSTANBUL 7"), "content-type: \xC4\xB0stanbul 7");
    EXPECT_EQ(ascii_kucuk('I'), 'i');
}

TEST(KodNoktalari, QtOkumasi) {
    EXPECT_EQ(kod_noktalari("a\xC3\xA7\xF0\x9F\x98\x80"), std::u32string(U"a\u00E7\U0001F600"));
    // A byte that cannot be decoded becomes one U+FFFD here as well.
    EXPECT_EQ(kod_noktalari("a\xff"), std::u32string(U"a\uFFFD"));
    EXPECT_EQ(u8(std::u32string_view(U"a\u00E7\U0001F600")), "a\xC3\xA7\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace tarvix::ortak_metin
