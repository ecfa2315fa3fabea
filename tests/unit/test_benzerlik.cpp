#include "core/benzerlik.h"

#include <string>

#include <gtest/gtest.h>

namespace tarvix {
namespace {

// "abab..." of length n: in a text of 200+ characters both letters are popular.
std::string ab(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "ab"[i % 2];
    return s;
}

struct Durum {
    const char* ad;
    std::string a, b;
    double oran;
};

// Expected ratios of the long and the tie cases are reference values from an independent
// implementation of the same algorithm.
TEST(Benzerlik, OranTablosu) {
    const std::string mesaj =
        "wts +7 blade of the dragon, selling elixirs and purification potions cheap, pm me in game or "
        "come to jangan south gate near the stable, also buying 11dg weapon stones and alchemy "
        "materials, party for job temple uniques tonight after server restart";
    std::string bozuk = mesaj;
    bozuk.replace(bozuk.find("blade"), 5, "bIade");
    bozuk.replace(bozuk.find("cheap"), 5, "chcap");
    bozuk.replace(bozuk.find("restart"), 7, "rcstart");

    const Durum durumlar[] = {
        {"iki bos", "", "", 1.0},
        {"bir bos", "", "abc", 0.0},
        {"ortak yok", "abc", "xyz", 0.0},
        {"ayni", "crix party hi", "crix party hi", 1.0},
        {"on harfte bir fark", "abcdefghij", "abcdefghiX", 0.9},
        {"dokuz harfte bir fark", "abcdefghi", "abcdefghX", 16.0 / 18.0},
        // Equal blocks: the one starting earliest in a wins, which leaves nothing on either side.
        {"esitlikte a'da erken", "bdb", "dab", 1.0 / 3.0},
        // Same start in a: the earliest in b wins, leaving "d" against "bd" on the right.
        {"esitlikte b'de erken", "dd", "dbd", 0.8},
        // Letters of a 201-character b are popular: only the single "x" can anchor a block.
        {"populer harfler", "x" + ab(200), ab(200) + "x", 2.0 / 402.0},
        // The rule starts at 200 characters in b.
        {"199 karakter", "x" + ab(198), ab(198) + "x", 396.0 / 398.0},
        {"200 karakter", "x" + ab(199), ab(199) + "x", 2.0 / 400.0},
        // The block found on "x" is widened back over the popular letters before it.
        {"populer komsulara genisleme", ab(200) + "x", ab(200) + "x", 1.0},
        // No block at all: the empty block at the start is widened over the whole text.
        {"hepsi populer", ab(200), ab(200), 1.0},
        {"uzun mesaj", mesaj, bozuk, 0.9676113360323887},
        {"uzun b kisa a", "x" + ab(50), ab(250) + "x", 0.006622516556291391},
        {"kisa b uzun a", ab(250) + "x", "x" + ab(50), 0.33112582781456956},
    };
    for (const Durum& d : durumlar) EXPECT_DOUBLE_EQ(benzerlik(d.a, d.b), d.oran) << d.ad;
}

TEST(Benzerlik, KodNoktalariUzerindenCalisir) {
    // One differing letter of eight, although "İ" takes two bytes.
    EXPECT_DOUBLE_EQ(benzerlik("İstanbul", "Istanbul"), 14.0 / 16.0);
    EXPECT_DOUBLE_EQ(benzerlik(std::u32string_view(U"İstanbul"), std::u32string_view(U"Istanbul")), 14.0 / 16.0);
    // A broken byte counts as one replacement character.
    EXPECT_DOUBLE_EQ(benzerlik("ab\xff", "abc"), 4.0 / 6.0);
    EXPECT_EQ(kod_noktalari("a\xffİ"), std::u32string(U"a\uFFFDİ"));
}

}  // namespace
}  // namespace tarvix
