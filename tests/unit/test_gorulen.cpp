/*
 * Tests the memory that tells new chat lines from ones already read. Sender and message are
 * compared together, and a few misread letters are tolerated in longer texts but not in a name as
 * short as Bob. yeni_mi both answers and remembers, so the order of calls is part of each test:
 * earlier lines go in first, then the line in question.
 */
#include <gtest/gtest.h>

#include "capture/gorulen.h"

using namespace tarvix;

namespace {

Satir satir(std::optional<std::string> isim, std::string mesaj) {
    Satir s;
    s.isim = std::move(isim);
    s.mesaj = std::move(mesaj);
    return s;
}

}  // namespace

// Each case: the lines already listed, then one line read later and whether it is new.
TEST(GorulenSatirlar, GonderenVeMesajBirlikteSayilir) {
    struct Durum {
        const char* ad;
        std::vector<Satir> onceki;
        Satir sonraki;
        bool yeni;
    };
    const std::vector<Durum> durumlar = {
        {"ayni satir yeniden okundu", {satir("Crix", "brb going to town")}, satir("Crix", "brb going to town"), false},
        {"mesajda bir harf oynadi", {satir("Crix", "brb going to town")}, satir("Crix", "brb goinq to town"), false},
        {"dort harfli adda bir harf", {satir("Crix", "brb going to town")}, satir("Crlx", "brb going to town"), false},
        {"uzun adda iki harf", {satir("DarkInferno", "kanka bana da yer ac")}, satir("Darklnfern0", "kanka bana da yer ac"),
         false},
        {"baska oyuncu ayni sozu yazdi", {satir("Crix", "brb going to town")}, satir("Veli", "brb going to town"), true},
        {"kisa mesaj baska oyuncudan", {satir("Bob", "gg")}, satir("Rob", "gg"), true},
        {"gonderensiz satir gonderenli satirdan ayri", {satir(std::nullopt, "Party invitation sent")},
         satir("Crix", "Party invitation sent"), true},
        {"iki gonderensiz ayni satir", {satir(std::nullopt, "You have gained 120 experience points.")},
         satir(std::nullopt, "You have gained 120 experience points."), false},
        {"ayni oyuncunun baska sozu", {satir("Crix", "brb going to town")}, satir("Crix", "back, where is the party"),
         true},
        {"tek harf hic gosterilmez", {}, satir("Ali", "k"), false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GorulenSatirlar bellek;
        // Each earlier line must itself count as new, otherwise the final answer would prove
        // nothing about the pair.
        for (const Satir& s : d.onceki) ASSERT_TRUE(bellek.yeni_mi(s));
        // False does not only mean a repeat: the single letter is turned down even though the
        // memory is empty.
        EXPECT_EQ(bellek.yeni_mi(d.sonraki), d.yeni);
    }
}

TEST(GorulenSatirlar, PencereEnEskiyiUnutur) {
    GorulenSatirlar bellek(3);
    for (const char* m : {"first line here", "second line here", "third line here", "fourth line here"})
        ASSERT_TRUE(bellek.yeni_mi(satir("Ali", m)));
    // The fourth line pushed the first out of a window of three, so it is new again. This call
    // stores it once more, leaving third, fourth and first, which is why the fourth is still known
    // below.
    EXPECT_TRUE(bellek.yeni_mi(satir("Ali", "first line here")));
    EXPECT_FALSE(bellek.yeni_mi(satir("Ali", "fourth line here")));
}
