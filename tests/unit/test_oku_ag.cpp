// The chat recognition network: its input scaling, the model file's checks, and the shipped model
// reading the pages of a real chat image alike with both matrix products.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "capture/goruntu.h"
#include "capture/oku.h"
#include "capture/oku_ag.h"
#include "capture/oku_ag_girdi.h"
#include "capture/oku_hazirlik.h"
#include "capture/resim_oku.h"
#include "core/ayar.h"
#include "core/json_dosya.h"
#include "core/klasorler.h"

using namespace tarvix;
using namespace tarvix::oku;
using ::testing::HasSubstr;

namespace {

void u32(std::string& s, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) s += char((x >> (8 * i)) & 0xff);
}

// A model file of the smallest network: one convolution of two channels, features of four, one
// context convolution, the characters "ab". Every weight is 0 and every bias 0 except the output
// layer's, which is `cikis_sapmasi` for the blank, 'a' and 'b'.
std::string kucuk_model(const std::vector<float>& cikis_sapmasi, std::string baslik = {}, int ek_agirlik = 0,
                        std::uint32_t surum = 1) {
    if (baslik.empty())
        baslik = R"({"yukseklik":32,"kenar":4,"kanallar":[2],"havuzlar":[[4,2]],"ozellik":4,"baglam":[1],)"
                 R"("karakterler":"ab"})";
    std::string s = "TARVIXAG";
    u32(s, surum);
    u32(s, std::uint32_t(baslik.size()));
    s += baslik;
    // conv 2x1x3x3 + 2, feature 4x(2*8) + 4, context 4x4x3 + 4, output 3x4 + 3
    const int sifirlar = 18 + 2 + 64 + 4 + 48 + 4 + 12 + ek_agirlik;
    for (int i = 0; i < sifirlar; ++i) s += std::string(2, '\0');
    for (float f : cikis_sapmasi) {
        // float16 of small whole numbers
        std::uint32_t b;
        std::memcpy(&b, &f, 4);
        const std::uint32_t us = ((b >> 23) & 0xff), kesir = (b >> 13) & 0x3ff;
        const std::uint16_t h = f == 0 ? 0 : std::uint16_t(((b >> 16) & 0x8000) | ((us - 127 + 15) << 10) | kesir);
        s += char(h & 0xff);
        s += char(h >> 8);
    }
    return s;
}

GriResim beyaz(int g, int y) { return GriResim{g, y, std::vector<std::uint8_t>(std::size_t(g) * y, 255)}; }

}  // namespace

TEST(AgGirdisi, SayfaAgBoyunaAlanOrtalamasiylaGetirilir) {
    // A 64-high page of 2x2 checks halves to even grey; a 16-high page doubles; a page of one
    // pixel is a 32 x 32 square of its value; an empty page stays empty.
    GriResim dama = beyaz(100, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 100; ++x) dama.piksel[std::size_t(y) * 100 + x] = (x + y) % 2 ? 0 : 200;
    const GriResim a = ag_girdisi(dama);
    ASSERT_EQ(a.yukseklik, AG_YUKSEKLIGI);
    EXPECT_EQ(a.genislik, 50);
    for (std::uint8_t p : a.piksel) EXPECT_EQ(p, 100);

    GriResim kucuk = beyaz(30, 16);
    kucuk.piksel[0] = 0;
    const GriResim b = ag_girdisi(kucuk);
    EXPECT_EQ(b.genislik, 60);
    EXPECT_EQ(b.at(0, 0), 0);
    EXPECT_EQ(b.at(1, 1), 0);
    EXPECT_EQ(b.at(2, 2), 255);

    const GriResim c = ag_girdisi(GriResim{1, 1, {77}});
    EXPECT_EQ(c.genislik, 32);
    for (std::uint8_t p : c.piksel) EXPECT_EQ(p, 77);

    EXPECT_TRUE(ag_girdisi(GriResim{}).piksel.empty());
    EXPECT_TRUE(ag_girdisi(GriResim{10, 10, std::vector<std::uint8_t>(5)}).piksel.empty());
}

TEST(SohbetAgi, ModelDosyasiDenetlenir) {
    std::string hata;
    // The blank's bias high: nothing read; 'b' high: one run of b, one character.
    auto bos = SohbetAgi::yukle(kucuk_model({4, 0, 0}), &hata);
    ASSERT_TRUE(bos) << hata;
    EXPECT_EQ(bos->oku(beyaz(80, 20)).metin, "");
    EXPECT_EQ(bos->oku(beyaz(80, 20)).guven, 0.0);
    auto b = SohbetAgi::yukle(kucuk_model({0, 0, 4}), &hata);
    ASSERT_TRUE(b) << hata;
    const AgOkumasi o = b->oku(beyaz(80, 20));
    EXPECT_EQ(o.metin, "b");
    ASSERT_EQ(o.guvenler.size(), 1u);
    // softmax of (0, 0, 4): e^4 / (2 + e^4)
    EXPECT_NEAR(o.guven, std::exp(4.0) / (2 + std::exp(4.0)), 1e-3);
    EXPECT_EQ(b->oku(GriResim{}).metin, "");

    struct Durum {
        const char* ad;
        std::string veri;
        const char* neden;
    };
    const std::string iyi = kucuk_model({0, 0, 4});
    const Durum durumlar[] = {
        {"bos", "", "ag modeli degil"},
        {"baska dosya", "PNG\r\n\x1a\n" + std::string(40, 'x'), "ag modeli degil"},
        {"surum", kucuk_model({0, 0, 4}, {}, 0, 2), "surumu"},
        {"kesik baslik", iyi.substr(0, 30), "basligi kesik"},
        {"json degil", kucuk_model({0, 0, 4}, "{yukseklik"), "basligi okunamadi"},
        {"baska yukseklik",
         kucuk_model({0, 0, 4}, R"({"yukseklik":48,"kenar":4,"kanallar":[2],"havuzlar":[[4,2]],"ozellik":4,)"
                                R"("baglam":[1],"karakterler":"ab"})"),
         "bu agi tanimlamiyor"},
        {"havuz sayisi",
         kucuk_model({0, 0, 4}, R"({"yukseklik":32,"kenar":4,"kanallar":[2],"havuzlar":[],"ozellik":4,)"
                                R"("baglam":[1],"karakterler":"ab"})"),
         "bu agi tanimlamiyor"},
        {"eksik agirlik", iyi.substr(0, iyi.size() - 2), "agirlik sayisi"},
        {"fazla agirlik", kucuk_model({0, 0, 4}, {}, 1), "agirlik sayisi"},
    };
    for (const auto& d : durumlar) {
        hata.clear();
        EXPECT_FALSE(SohbetAgi::yukle(d.veri, &hata)) << d.ad;
        EXPECT_THAT(hata, HasSubstr(d.neden)) << d.ad;
    }
}

TEST(SohbetAgi, BozukModelMotorKurulurkenHataVerir) {
    const auto yol = std::filesystem::temp_directory_path() / "tarvix_bozuk_ag.ag";
    { std::ofstream(yol) << "TARVIXAG bozuk"; }
    EXPECT_THROW(ag_motoru(2, yol), std::runtime_error);
    EXPECT_THROW(ag_motoru(2, yol.string() + ".yok"), std::runtime_error);
    std::filesystem::remove(yol);
}

TEST(SohbetAgi, GercekModelIkiCarpimlaAyniOkur) {
    // The shipped model over the rows of a real chat image: the processor's fastest product and the
    // SSE2 one read every row alike, and the rows read as text.
    const auto yol = sohbet_agi_yolu(ayar::VERI_KLASOR());
    ASSERT_TRUE(yol) << "sohbet agi kurulu degil";
    const std::string veri = ayar::dosyayi_oku(*yol);
    const auto hizli = SohbetAgi::yukle(veri);
    const auto temel = SohbetAgi::yukle(veri, nullptr, AgCarpimi::temel);
    ASSERT_TRUE(hizli && temel);
    const auto resim = resim_yukle(std::string(TARVIX_TEST_VERI) + "/sohbet_017.png");
    ASSERT_TRUE(resim);
    const Goruntu hazir = chat_kirp(*resim, Json::array({0, 0, resim->genislik, resim->yukseklik}), 2,
                                    goruntu::hazirlik_oku(Ayarlar{}));
    const auto satirlar = satirlari_hazirla(hazir, SayfaKaynagi::sohbet_agi);
    ASSERT_GE(satirlar.size(), 5u);
    bool deneyim = false;
    for (const HazirSatir& s : satirlar) {
        const AgOkumasi a = hizli->oku(s.sayfa), b = temel->oku(s.sayfa);
        EXPECT_EQ(a.metin, b.metin);
        EXPECT_NEAR(a.guven, b.guven, 1e-4);
        deneyim = deneyim || a.metin == "You have gained 1250 experience points.";
    }
    EXPECT_TRUE(deneyim);
}

TEST(SohbetAgi, CtcBosKazansaDaOlasiBoslukOkunur) {
    // Classes: blank, 'a', ' ', 'b'. Each column gives the probabilities of the four; the scores
    // are their logarithms, so that the softmax gives them back.
    const std::vector<std::string> karakterler{"a", " ", "b"};
    const std::vector<float> A{0.05f, 0.9f, 0.03f, 0.02f}, B{0.05f, 0.02f, 0.03f, 0.9f}, BOSLUK{0.1f, 0.05f, 0.8f, 0.05f};
    const auto bos = [](float bosluk) { return std::vector<float>{0.95f - bosluk, 0.03f, bosluk, 0.02f}; };
    struct Durum {
        std::vector<std::vector<float>> sutunlar;
        std::string metin;
        float bosluk_guveni;  // the confidence of the text's space; 0 for none
    };
    const std::vector<Durum> durumlar{
        {{A, bos(0.3f), B}, "a b", 0.3f},             // a likely space the blank won
        {{A, bos(0.05f), B}, "ab", 0},                // too unlikely
        {{A, A, bos(0.0f), A}, "aa", 0},              // the blank parts a doubled letter
        {{A, bos(0.3f), bos(0.4f), B}, "a b", 0.3f},  // one space for a run of them
        {{A, BOSLUK, bos(0.3f), B}, "a b", 0.8f},     // next to a space read anyway
        {{A, bos(0.3f), bos(0.0f), BOSLUK, B}, "a b", 0.8f},  // before one, blanks between
        {{bos(0.3f), A, bos(0.3f)}, "a", 0},          // nothing before or after the text
    };
    for (const Durum& d : durumlar) {
        const int n = int(d.sutunlar.size());
        std::vector<float> skor(std::size_t(4) * n);
        for (int x = 0; x < n; ++x)
            for (int s = 0; s < 4; ++s) skor[std::size_t(s) * n + x] = std::log(d.sutunlar[x][s]);
        const AgOkumasi o = ctc_coz(skor.data(), std::size_t(n), n, karakterler);
        EXPECT_EQ(o.metin, d.metin);
        ASSERT_EQ(o.guvenler.size(), o.metin.size()) << d.metin;
        if (d.bosluk_guveni > 0) EXPECT_NEAR(o.guvenler[1], d.bosluk_guveni, 1e-4) << d.metin;
    }
}
