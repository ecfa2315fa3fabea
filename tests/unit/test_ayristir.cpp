#include "capture/ayristir.h"

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <gtest/gtest.h>

namespace tarvix {
namespace {

using std::nullopt;
using Metin = std::optional<std::string>;

struct AyristirmaDurumu {
    std::string metin;
    Metin isim;
    Metin kanal;
    std::string mesaj;
};

TEST(Ayristir, SatirTablosu) {
    const std::string on_yedi_harf = "Abcdefghijklmnopq";
    const AyristirmaDurumu durumlar[] = {
        // Complete frame.
        {"Noobinator(Party):collect 500 purification and get 30k sp", "Noobinator", "Party",
         "collect 500 purification and get 30k sp"},
        {"Crix[Party}:TS 10k", "Crix", "Party", "WTS 10k"},
        {"Crix (Party) : hi", "Crix", "Party", "hi"},
        {"Crix(Party)j:hi", "Crix", "Party", "hi"},
        {"Crix(Partyl:hi", "Crix", "Partyl", "hi"},
        {"Crix(Global Chat):hi", "Crix", "Global Chat", "hi"},
        {"Crix(Party):", "Crix", "Party", ""},
        // Opening bracket lost, known channel word.
        {"NoobinatorParty):collect", "Noobinator", "Party", "collect"},
        {"CrixGuild]:hello", "Crix", "Guild", "hello"},
        {"AliFRoM):hi", "Ali", "FRoM", "hi"},
        {"Marshall: hi", "Marsh", "all", "hi"},
        {"Pluto: hi", "Plu", "to", "hi"},
        // Opening bracket lost, any capitalised channel word.
        {"CrixMyChannel):hello", "Crix", "MyChannel", "hello"},
        // No channel.
        {"Crix: hello there", "Crix", nullopt, "hello there"},
        {"Warning: server restart", "Warning", nullopt, "server restart"},
        // Tolerant patterns.
        {"Crix.Party):hi", "Crix", "Party", "hi"},
        {"Crix(Party)Xhi", "Crix", "Party", "hi"},
        {"Crix(Party)join him", "Crix", "Party", "oin him"},
        {"Noobinator Party):hi", "Noobina", "to", "Party):hi"},
        // No pattern: the whole text, untrimmed, is the message.
        {"second time.", nullopt, nullopt, "second time."},
        {" second time. ", nullopt, nullopt, " second time. "},
        {"x: hi", nullopt, nullopt, "x: hi"},
        {on_yedi_harf + ": hi", nullopt, nullopt, on_yedi_harf + ": hi"},
        {"Crix  Union):x", nullopt, nullopt, "Crix  Union):x"},
        {"", nullopt, nullopt, ""},
        // Unicode white space around the message and a final line feed.
        {"Crix(Party):\u3000hi\u00a0\n", "Crix", "Party", "hi"},
        {"Crix(Party):\x1chi\x1f", "Crix", "Party", "hi"},
        {"Crix(Party):hi\nthere", nullopt, nullopt, "Crix(Party):hi\nthere"},
        // Names in any script. Under ignore case "i" also matches "İ" and "ı" (in a channel word, in the
        // letter read for a separator); name and channel come back as written.
        {"Çağrı(Party):selam", "Çağrı", "Party", "selam"},
        {"CrixGUİLD):hi", "Crix", "GUİLD", "hi"},
        {"İlkerGuıld):hi", "İlker", "Guıld", "hi"},
        {"Crix(Party)İhi", "Crix", "Party", "hi"},
    };
    for (const auto& d : durumlar) {
        const Satir s = _ayristir(d.metin, 0.5);
        EXPECT_EQ(s.isim, d.isim) << d.metin;
        EXPECT_EQ(s.kanal, d.kanal) << d.metin;
        EXPECT_EQ(s.mesaj, d.mesaj) << d.metin;
    }
}

TEST(Ayristir, HamGuvenVeSolAktarilir) {
    EXPECT_EQ(_ayristir("Crix(Party):TS hi", 0.75, 42.0),
              (Satir{"Crix(Party):TS hi", "Crix", "Party", "WTS hi", 0.75, 42.0}));
    EXPECT_EQ(_ayristir("TS 10k", 0.5).sol, 0.0);
}

TEST(Ayristir, TicaretOnarimiYalnizMesajaDokunur) {
    const Satir s = _ayristir("TS(Party):TS now", 1.0);
    EXPECT_EQ(s.isim, "TS");
    EXPECT_EQ(s.mesaj, "WTS now");
    // An unparsed line is repaired as a whole.
    EXPECT_EQ(_ayristir("TS 10k, VTB 5k", 1.0).mesaj, "WTS 10k, WTB 5k");
}

TEST(Ayristir, BozukVeAsiriGirdilerdeCokmez) {
    // Broken UTF-8 becomes replacement characters and the record holds valid UTF-8 only.
    const Satir bozuk = _ayristir("Crix(Party):h\xffi\xed\xa0\x80", 1.0);
    EXPECT_EQ(bozuk.isim, "Crix");
    EXPECT_EQ(bozuk.mesaj, QString::fromUtf8("h\xffi\xed\xa0\x80").toStdString());
    EXPECT_EQ(bozuk.ham, "Crix(Party):" + bozuk.mesaj);
    EXPECT_EQ(QString::fromStdString(bozuk.mesaj).toStdString(), bozuk.mesaj);

    const Satir kontrol = _ayristir(std::string("Crix(Party):\x01\x1b[0m\0hi", 20), 1.0);
    EXPECT_EQ(kontrol.isim, "Crix");
    EXPECT_EQ(kontrol.mesaj, std::string("\x01\x1b[0m\0hi", 8));

    const std::string uzun_mesaj(100000, 'a');
    EXPECT_EQ(_ayristir("Crix(Party):" + uzun_mesaj, 1.0).mesaj, uzun_mesaj);

    // So much backtracking that the engine gives up: the text stays whole instead of a guess.
    const std::string bosluklar = "a(" + std::string(100000, ' ');
    const Satir vazgecilen = _ayristir(bosluklar, 1.0);
    EXPECT_EQ(vazgecilen.isim, nullopt);
    EXPECT_EQ(vazgecilen.mesaj, bosluklar);
}

TEST(TicaretOneki, OnarimTablosu) {
    const std::pair<const char*, const char*> durumlar[] = {
        {"TS 10k", "WTS 10k"},   {"VTS elixir", "WTS elixir"}, {"TTB this", "WTB this"},
        {"YTT that", "WTT that"}, {"VVTS", "WTS"},              {"TS/TB", "WTS/WTB"},
        {"Tb sword", "WTB sword"}, {"Tt and tT", "WTT and WTT"},
        // Left alone: all lower case, already right, or not a whole word.
        {"tb tt vtb", "tb tt vtb"}, {"WTS wTs Wtb", "WTS wTs Wtb"}, {"TST T.S _TB", "TST T.S _TB"},
        {"ÇTS TSé", "ÇTS TSé"},
    };
    for (const auto& [girdi, beklenen] : durumlar) EXPECT_EQ(ticaret_onekini_onar(girdi), beklenen) << girdi;
}

TEST(Normalize, KarsilastirmaAnahtari) {
    const std::pair<std::string, std::string> durumlar[] = {
        {"Hello, World!", "helloworld"},
        {"WTS +7 Blade", "wts7blade"},
        {"!!! ... ???", ""},
        {"", ""},
        // "İ" lower-cases to "i" plus a combining dot, and the dot is no letter.
        {"İSTANBUL Ağır Çekim", "istanbulağırçekim"},
        {"e\u0301 x² Ⅻ", "ex²ⅻ"},
        {"a\xff\tb", "ab"},
    };
    for (const auto& [girdi, beklenen] : durumlar) EXPECT_EQ(normalize(girdi), beklenen) << girdi;
}

Satir satir(std::optional<std::string> isim, std::string mesaj, double sol, double guven = 0.9) {
    return Satir{(isim ? *isim + "(Party):" : "") + mesaj, isim, isim ? Metin("Party") : nullopt, mesaj,
                 guven, sol};
}

TEST(DevamlariBirlestir, GirintiliSatirOncekineEklenir) {
    // Scale 2: threshold 40 + 20 = 60.
    const auto sonuc = devamlari_birlestir(
        {satir("Ali", "first", 40), satir("Crix", "selling +7 blade and", 40, 0.9),
         satir(nullopt, " some elixirs ", 80, 0.6), satir(nullopt, "cheap", 61, 0.8)},
        2);
    ASSERT_EQ(sonuc.size(), 2u);
    EXPECT_EQ(sonuc[0], satir("Ali", "first", 40));
    EXPECT_EQ(sonuc[1].ham, "Crix(Party):selling +7 blade and  some elixirs  cheap");
    EXPECT_EQ(sonuc[1].mesaj, "selling +7 blade and  some elixirs cheap");
    EXPECT_EQ(sonuc[1].isim, "Crix");
    EXPECT_EQ(sonuc[1].kanal, "Party");
    EXPECT_EQ(sonuc[1].sol, 40);
    EXPECT_EQ(sonuc[1].guven, 0.6);
}

TEST(DevamlariBirlestir, BirlesmeyenDurumlar) {
    struct Durum {
        const char* ad;
        std::vector<Satir> satirlar;
        double olcek;
    };
    const Durum durumlar[] = {
        {"tek satir", {satir(nullopt, "x", 90)}, 1},
        {"soldaki sistem mesaji", {satir("Ali", "hi", 0), satir(nullopt, "Server restart", 0)}, 1},
        {"onceki mesaj bos", {satir("Ali", "", 0), satir(nullopt, "more", 30)}, 1},
        {"hepsi ayni hizada", {satir("Ali", "hi", 30), satir(nullopt, "a", 30), satir(nullopt, "b", 30)}, 1},
        {"esik dahil degil", {satir("Ali", "hi", 0), satir(nullopt, "more", 20)}, 2},
        {"gonderenli girintili satir", {satir("Ali", "hi", 0), satir("Crix", "yo", 50)}, 1},
        // A scale below 1 does not shrink the threshold.
        {"kucuk olcek", {satir("Ali", "hi", 0), satir(nullopt, "more", 10)}, 0.5},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(devamlari_birlestir(d.satirlar, d.olcek), d.satirlar) << d.ad;
    EXPECT_TRUE(devamlari_birlestir({}, 2).empty());
}

TEST(OkunurAnahtar, OkuyucununBilmedigiHarflerKatlanirYaDaDuser) {
    const std::pair<const char*, const char*> durumlar[] = {
        {"Café “olé” naïve", "cafeolenaive"},
        {"Şişli'de İyi Günler ığ", "sislideiyigunlerig"},
        {"ﬁne 2×3 ½", "fine2312"},
        {"WTS +7 Blade", "wts7blade"},
        {"Привет مرحبا", ""},
    };
    for (const auto& [girdi, beklenen] : durumlar) EXPECT_EQ(okunur_anahtar(girdi), beklenen) << girdi;
    // What the reader produced keeps its key.
    EXPECT_EQ(okunur_anahtar("cafe ole naive"), okunur_anahtar("Café “olé” naïve"));
}

}  // namespace
}  // namespace tarvix
