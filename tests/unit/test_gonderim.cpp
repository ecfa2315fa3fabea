/*
 * Tests the bookkeeping done after a chat message has gone out in parts. gorunme_durumu compares
 * the sent parts with the lines read back, and its verdict, or none at all, selects the text that
 * dogrulama_mesaji returns. kalan_metin works apart from that verdict: it takes the original text
 * and the parts already sent, and yields what is left to send.
 */
#include <gtest/gtest.h>

#include "denetim/gonderim.h"

using namespace tarvix::gonderim;

// Keys of the parts sent and of the lines read back (top to bottom).
TEST(Gonderim, GorunmeSonParcalaraVeSirayaBakar) {
    struct Durum {
        const char* ad;
        std::vector<std::string> parcalar, okunan;
        Gorunme beklenen;
    };
    // Missing leading parts are forgiven when the rest runs in order to the last part: cccc, dddd
    // out of four counts as goruldu. A gap after a part that was found does not, so aaaa, cccc is
    // only kismen.
    const std::vector<Durum> durumlar = {
        {"tek parca var", {"hello all"}, {"lfparty", "hello all"}, Gorunme::goruldu},
        {"tek parca yok", {"hello all"}, {"lfparty"}, Gorunme::gorulmedi},
        {"hepsi sirayla", {"aaaa", "bbbb", "cccc"}, {"aaaa", "bbbb", "cccc"}, Gorunme::goruldu},
        {"araya baskalari girdi", {"aaaa", "bbbb", "cccc"}, {"aaaa", "xxxx", "bbbb", "yyyy", "cccc", "zzzz"},
         Gorunme::goruldu},
        {"ilk ikisi kaydi", {"aaaa", "bbbb", "cccc", "dddd"}, {"xxxx", "cccc", "yyyy", "dddd"}, Gorunme::goruldu},
        {"hicbiri yok", {"aaaa", "bbbb"}, {"xxxx", "yyyy"}, Gorunme::gorulmedi},
        {"son parca yok", {"aaaa", "bbbb", "cccc"}, {"aaaa", "bbbb", "xxxx"}, Gorunme::kismen},
        {"ortadaki yok", {"aaaa", "bbbb", "cccc"}, {"aaaa", "xxxx", "cccc"}, Gorunme::kismen},
        // An older part below a newer one is no order the game writes.
        {"ters sira", {"aaaa", "bbbb"}, {"bbbb", "aaaa"}, Gorunme::kismen},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(gorunme_durumu(d.parcalar, d.okunan, 0.75), d.beklenen);
    }
}

TEST(Gonderim, DogrulamaMesajiGonderileniYinelemeyiOnermez) {
    EXPECT_EQ(dogrulama_mesaji("Mesaj 4 parca halinde gonderildi.", Gorunme::goruldu, 4),
              "Mesaj 4 parca halinde gonderildi — oyunda görüldü.");
    // Without a verdict the sending message passes through unchanged.
    EXPECT_EQ(dogrulama_mesaji("Mesaj oyuna gonderildi.", std::nullopt, 1), "Mesaj oyuna gonderildi.");
    EXPECT_EQ(dogrulama_mesaji("Mesaj oyuna gonderildi.", Gorunme::gorulmedi, 1), GORUNMEDI);
    EXPECT_EQ(dogrulama_mesaji("Mesaj 3 parca halinde gonderildi.", Gorunme::gorulmedi, 3), PARCALAR_GORUNMEDI);
    EXPECT_EQ(dogrulama_mesaji("Mesaj 3 parca halinde gonderildi.", Gorunme::kismen, 3), PARCALAR_GORUNMEDI);
}

TEST(Gonderim, KalanMetinGidenKelimelerdenSonrasidir) {
    // Parts are matched by words, so the double space does not matter, and the tab comes back as
    // one space.
    EXPECT_EQ(kalan_metin("we meet at  the gate\ttonight", {"we meet", "at the"}), "gate tonight");
    EXPECT_EQ(kalan_metin("we meet at the gate", {"we meet at the gate"}), "");
    EXPECT_EQ(kalan_metin("we meet at the gate", {}), "we meet at the gate");
    // A word cut between two parts is no word boundary of the text: nothing safe to resume from.
    EXPECT_EQ(kalan_metin("aaaaaabbbb cc", {"aaaaaa"}), std::nullopt);
}
