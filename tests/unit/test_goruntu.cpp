// Chat crop and preparation: pixel-exact fixtures for crop, border, the four filters and contrast,
// and the settings that chat_kirp reads from the file at every call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "capture/goruntu.h"
#include "core/ayar.h"
#include "core/klasorler.h"

namespace fs = std::filesystem;
using namespace tarvix;
using goruntu::Suzgec;

namespace {

using Piksel = std::array<int, 3>;

// Pixels are given row by row. Their number is not checked against w * h, and each channel is
// narrowed to a byte, so callers must pass a matching count and values within 0..255.
Goruntu yap(int w, int h, const std::vector<Piksel>& pikseller) {
    Goruntu g{w, h, {}};
    for (const auto& p : pikseller)
        for (int c : p) g.rgb.push_back(static_cast<std::uint8_t>(c));
    return g;
}

std::vector<Piksel> pikseller(const Goruntu& g) {
    std::vector<Piksel> v;
    // Testing i + 2 against the size, rather than subtracting from it, keeps an empty buffer from
    // wrapping the unsigned arithmetic, and skips an incomplete last pixel.
    for (std::size_t i = 0; i + 2 < g.rgb.size(); i += 3) v.push_back({g.rgb[i], g.rgb[i + 1], g.rgb[i + 2]});
    return v;
}

Piksel piksel(const Goruntu& g, int x, int y) {
    // Rows follow each other without padding, three bytes a pixel: in an image 10 wide, (2, 3)
    // starts at byte (3 * 10 + 2) * 3 = 96. Nothing checks the bounds, so x and y must lie inside
    // the image.
    const std::size_t i = (static_cast<std::size_t>(y) * g.genislik + x) * 3;
    return {g.rgb[i], g.rgb[i + 1], g.rgb[i + 2]};
}

// Each pixel's value encodes its position, so a wrong row or column shows.
Goruntu desenli(int w, int h) {
    Goruntu g{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
            // Column and row each go into one byte, so positions stay distinct only up to 256 in
            // either direction; the images built here are far smaller.
            g.rgb[i] = static_cast<std::uint8_t>(x);
            g.rgb[i + 1] = static_cast<std::uint8_t>(y);
            g.rgb[i + 2] = 77;
        }
    return g;
}

// ---- Resampling -------------------------------------------------------------------------------

// Expected values come from an independent floating-point reference that weighs every source
// pixel by the filter at the distance between pixel centres and rounds each pass.
struct BoyutDurumu {
    // Doubles as the generated test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* ad;
    Suzgec suzgec;
    int w, h;
    std::vector<Piksel> giris;
    int W, H;
    std::vector<Piksel> beklenen;
};

class Boyutlandirma : public ::testing::TestWithParam<BoyutDurumu> {};

TEST_P(Boyutlandirma, KaynakDegerleriyleAyni) {
    const auto& d = GetParam();
    const Goruntu s = goruntu::boyutlandir(yap(d.w, d.h, d.giris), d.W, d.H, d.suzgec);
    ASSERT_EQ(s.genislik, d.W);
    ASSERT_EQ(s.yukseklik, d.H);
    EXPECT_EQ(pikseller(s), d.beklenen);
}

const Piksel A{10, 200, 0}, B{250, 40, 128};
// A source of one row has nothing to blend with vertically, so doubling its height must give the
// same row twice.
std::vector<Piksel> iki_satir(std::vector<Piksel> satir) {
    auto v = satir;
    v.insert(v.end(), satir.begin(), satir.end());
    return v;
}
std::vector<Piksel> gri(std::vector<int> v) {
    std::vector<Piksel> p;
    for (int x : v) p.push_back({x, x, x});
    return p;
}

// Bilinear, 2 to 4: the second target pixel has its centre at 0.75 in the source, between centres
// 0.5 and 1.5, so red is 10 * 0.75 + 250 * 0.25 = 70. Shrinking 6 to 2 weighs the first four
// pixels 2/3, 1, 2/3, 1/3: (30 + 60 + 53.3) / 2.67 = 53.75, rounded to 54. Bicubic and Lanczos
// overshoot at the edge (green 214 from 200) and are held within 0..255.
INSTANTIATE_TEST_SUITE_P(
    Suzgecler, Boyutlandirma,
    ::testing::Values(
        BoyutDurumu{"en_yakin", Suzgec::en_yakin, 2, 1, {A, B}, 4, 2, iki_satir({A, A, B, B})},
        BoyutDurumu{"bilineer", Suzgec::bilineer, 2, 1, {A, B}, 4, 2,
                    iki_satir({A, {70, 160, 32}, {190, 80, 96}, B})},
        BoyutDurumu{"bikubik", Suzgec::bikubik, 2, 1, {A, B}, 4, 2,
                    iki_satir({{0, 214, 0}, {60, 167, 27}, {200, 73, 101}, {255, 26, 139}})},
        BoyutDurumu{"lanczos", Suzgec::lanczos, 2, 1, {A, B}, 4, 2,
                    iki_satir({{0, 228, 0}, {66, 163, 30}, {194, 77, 98}, {255, 12, 150}})},
        // Three lobes reach two source pixels away, vertically as well.
        BoyutDurumu{"lanczos_dikey", Suzgec::lanczos, 1, 4, gri({0, 255, 0, 100}), 1, 8,
                    gri({0, 63, 217, 229, 58, 0, 65, 123})},
        // Shrinking widens the support by the ratio (3 here).
        BoyutDurumu{"kucultme_bilineer", Suzgec::bilineer, 6, 1, gri({0, 30, 90, 160, 220, 255}), 2, 1,
                    gri({54, 198})},
        BoyutDurumu{"kucultme_bikubik", Suzgec::bikubik, 6, 1, gri({0, 30, 90, 160, 220, 255}), 2, 1,
                    gri({48, 203})},
        BoyutDurumu{"kucultme_lanczos", Suzgec::lanczos, 6, 1, gri({0, 30, 90, 160, 220, 255}), 2, 1,
                    gri({44, 207})}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

TEST(Boyutlandirma, EnYakinTamKatlaPikselTekrari) {
    const Goruntu g = desenli(5, 3);
    const Goruntu s = goruntu::boyutlandir(g, 15, 9, Suzgec::en_yakin);
    // At a whole factor of three, integer division leads each 3 x 3 block back to its one source
    // pixel.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 15; ++x) ASSERT_EQ(piksel(s, x, y), piksel(g, x / 3, y / 3)) << x << "," << y;
}

TEST(SuzgecAdi, HarfBuyuklugunuGozetmezBilinmeyenEnYakin) {
    EXPECT_EQ(goruntu::suzgec_coz("LANCZOS"), Suzgec::lanczos);
    EXPECT_EQ(goruntu::suzgec_coz("Bicubic"), Suzgec::bikubik);
    EXPECT_EQ(goruntu::suzgec_coz("bilinear"), Suzgec::bilineer);
    EXPECT_EQ(goruntu::suzgec_coz("nearest"), Suzgec::en_yakin);
    // An unknown name, a number and a null all fall back to en_yakin instead of throwing.
    EXPECT_EQ(goruntu::suzgec_coz("box"), Suzgec::en_yakin);
    EXPECT_EQ(goruntu::suzgec_coz(3), Suzgec::en_yakin);
    EXPECT_EQ(goruntu::suzgec_coz(nullptr), Suzgec::en_yakin);
}

// ---- Crop and border --------------------------------------------------------------------------

struct KirpDurumu {
    const char* ad;
    // Corners may come in either order, and the higher one is exclusive: 2 to 6 covers columns 2
    // to 5, a width of 4.
    int sol, ust, sag, alt;
    int w, h;     // expected size
    int x0, y0;   // expected source of the top-left pixel
};

class Kirpma : public ::testing::TestWithParam<KirpDurumu> {};

TEST_P(Kirpma, SiralarVeKirpar) {
    const auto& d = GetParam();
    const Goruntu g = desenli(10, 8);
    const Goruntu s = goruntu::kirp(g, d.sol, d.ust, d.sag, d.alt);
    ASSERT_EQ(s.genislik, d.w);
    ASSERT_EQ(s.yukseklik, d.h);
    // The buffer length is checked before pixels are read, and for results without width or height
    // it is the only check on the data, since the loops below do not run.
    ASSERT_EQ(s.rgb.size(), static_cast<std::size_t>(d.w) * d.h * 3);
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) ASSERT_EQ(piksel(s, x, y), piksel(g, d.x0 + x, d.y0 + y));
}

// Edges are held within the 10 x 8 frame after sorting: -3..4 by 6..20 becomes 0..4 by 6..8, so 4
// x 2 pixels from (0, 6). A box wholly to the right, 20..30, collapses to 10..10 and loses its
// width but keeps its height of 4.
INSTANTIATE_TEST_SUITE_P(
    Kutular, Kirpma,
    ::testing::Values(KirpDurumu{"duz", 2, 3, 6, 5, 4, 2, 2, 3},
                      KirpDurumu{"sagdan_sola_alttan_uste", 6, 5, 2, 3, 4, 2, 2, 3},
                      KirpDurumu{"kismen_disarida", -3, 6, 4, 20, 4, 2, 0, 6},
                      KirpDurumu{"tamamen_disarida", 20, 1, 30, 5, 0, 4, 0, 0},
                      KirpDurumu{"ustte_disarida", 1, -9, 5, -2, 4, 0, 0, 0},
                      // Found by fuzzing: rows of no width were copied from a null buffer.
                      KirpDurumu{"sifir_genislik", 4, 1, 4, 5, 0, 4, 0, 0}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

TEST(Kenar, SiyahCerceveIcerigiOrtalar) {
    const Goruntu g = desenli(3, 2);
    const Goruntu s = goruntu::kenar_ekle(g, 2);
    ASSERT_EQ(s.genislik, 7);
    ASSERT_EQ(s.yukseklik, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            // The border of 2 shifts the content by 2 both ways, so the 3 x 2 image fills columns
            // 2 to 4 and rows 2 to 3 of the 7 x 6 result.
            const bool ic = x >= 2 && x < 5 && y >= 2 && y < 4;
            EXPECT_EQ(piksel(s, x, y), ic ? piksel(g, x - 2, y - 2) : (Piksel{0, 0, 0})) << x << "," << y;
        }
}

TEST(Kenar, GenisligiOlmayanGoruntuYalnizCerceveOlur) {
    // An image may have height but no width, as a crop outside the frame does. The border still
    // grows both sides, 0 + 2 by 3 + 2, and all 30 bytes are black.
    const Goruntu bos{0, 3, {}};
    const Goruntu s = goruntu::kenar_ekle(bos, 0);
    EXPECT_EQ(s.genislik, 0);
    EXPECT_EQ(s.yukseklik, 3);
    EXPECT_TRUE(s.rgb.empty());
    const Goruntu c = goruntu::kenar_ekle(bos, 1);
    EXPECT_EQ(c.genislik, 2);
    EXPECT_EQ(c.yukseklik, 5);
    EXPECT_EQ(c.rgb, std::vector<std::uint8_t>(2 * 5 * 3, 0));
}

// ---- Contrast ---------------------------------------------------------------------------------

struct KontrastDurumu {
    const char* ad;
    std::vector<Piksel> giris;
    double c;
    std::vector<Piksel> beklenen;
};

class Kontrast : public ::testing::TestWithParam<KontrastDurumu> {};

TEST_P(Kontrast, OrtalamaGriEtrafinda) {
    const auto& d = GetParam();
    Goruntu g = yap(static_cast<int>(d.giris.size()), 1, d.giris);
    // Works in place. Each channel becomes m + c * (v - m), cut to a whole number and held within
    // 0..255: with m = 95 and c = 1.5, 200 gives 252.5 -> 252 and 0 gives -47.5 -> 0. Applying
    // 1.005 would turn 50 into 49.775 -> 49, so the unchanged pixels show that factors this close
    // to 1 are skipped.
    goruntu::kontrast_uygula(g, d.c);
    EXPECT_EQ(pikseller(g), d.beklenen);
}

// (100,100,100) and (200,50,0): luma 100 and 89.15, mean 94.575 -> m = 95.
INSTANTIATE_TEST_SUITE_P(
    Degerler, Kontrast,
    ::testing::Values(
        KontrastDurumu{"kirpma_ve_kesme", {{100, 100, 100}, {200, 50, 0}}, 1.5, {{102, 102, 102}, {252, 27, 0}}},
        KontrastDurumu{"bin_yuz_iki_uygulanir", {{100, 100, 100}, {200, 50, 0}}, 1.02, {{100, 100, 100}, {202, 49, 0}}},
        KontrastDurumu{"bin_yuz_bes_degismez", {{100, 100, 100}, {200, 50, 0}}, 1.005, {{100, 100, 100}, {200, 50, 0}}},
        KontrastDurumu{"dokuz_yuz_doksan_bes_degismez", {{100, 100, 100}, {200, 50, 0}}, 0.995, {{100, 100, 100}, {200, 50, 0}}},
        // Mean 0.5 rounds up to 1: 0 -> -1 -> 0 and 1 stays 1 (rounding down would give 0 and 2).
        KontrastDurumu{"yarim_yukari_yuvarlanir", {{0, 0, 0}, {1, 1, 1}}, 2.0, {{0, 0, 0}, {1, 1, 1}}},
        KontrastDurumu{"ters_kontrast", {{100, 100, 100}, {200, 50, 0}}, -1.0, {{90, 90, 90}, {0, 140, 190}}}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// ---- chat_kirp with the settings file ---------------------------------------------------------

class ChatKirp : public ::testing::Test {
protected:
    // Points the settings at a temporary folder before the first test of this suite, so ayarla
    // writes there. The process id keeps runs side by side from sharing one settings file.
    static void SetUpTestSuite() {
        klasor_ = fs::temp_directory_path() / ("tarvix_goruntu_" + std::to_string(::getpid()));
        fs::create_directories(klasor_);
        ::setenv("TARVIX_KLASOR", klasor_.c_str(), 1);
    }
    static void TearDownTestSuite() {
        std::error_code e;
        fs::remove_all(klasor_, e);
    }
    // Removing the file returns each test to the defaults, so no test depends on what an earlier
    // one saved. The error code overload accepts that the file may not exist yet.
    void SetUp() override {
        std::error_code e;
        fs::remove(ayar::AYAR_YOLU(), e);
    }
    // Overlays the given keys on the current settings and saves the whole. Calls within one test
    // therefore add up: a later change of contrast keeps the border and filter set before it.
    static void ayarla(const Json& degisiklik) {
        Json a = ayar::yukle();
        for (const auto& [k, v] : degisiklik.items()) a[k] = v;
        ayar::json_yaz(ayar::AYAR_YOLU(), a);
    }
    // The crop with what the settings file holds now.
    static Goruntu ayarli_kirp(const Goruntu& kare, const Json& kutu, const Json& olcek) {
        return chat_kirp(kare, kutu, olcek, goruntu::hazirlik_oku(ayarlari_oku(ayar::yukle())));
    }
    static fs::path klasor_;
};
fs::path ChatKirp::klasor_;

TEST_F(ChatKirp, VarsayilanlarlaOcrBoyutu) {
    const Goruntu kare{1000, 1400, std::vector<std::uint8_t>(1000 * 1400 * 3, 128)};
    // The crop is 900 x 160. The default border of 20 a side is added before scaling, (900 + 40) *
    // 2 = 1880 and (160 + 40) * 2 = 400; scaling first would give a width of 1840.
    const Goruntu s = ayarli_kirp(kare, Json::array({0, 1205, 900, 1365}), 2);
    EXPECT_EQ(s.genislik, 1880);
    EXPECT_EQ(s.yukseklik, 400);
}

TEST_F(ChatKirp, KenarBuyutmeVeKontrastBirlikte) {
    // One white pixel on a black frame: border 1, factor 2, contrast 2.
    ayarla({{"ocr_kenar_dolgu", 1}, {"ocr_kontrast", 2.0}});
    const Goruntu kare = yap(2, 1, {{255, 255, 255}, {9, 9, 9}});
    // The 1 x 1 crop grows to 3 x 3 with its border and to 6 x 6 by scaling, so white covers
    // columns and rows 2 to 3. The filter stays at its default, which has to keep that edge hard,
    // and the border counts towards the mean grey.
    const Goruntu s = ayarli_kirp(kare, Json::array({0, 0, 1, 1}), 2);
    ASSERT_EQ(s.genislik, 6);
    ASSERT_EQ(s.yukseklik, 6);
    // Mean grey = 255 * 4 / 36 = 28.3 -> 28; black -> 0, white -> 28 + 2 * 227 -> 255.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool ic = x >= 2 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(piksel(s, x, y), ic ? (Piksel{255, 255, 255}) : (Piksel{0, 0, 0})) << x << "," << y;
        }
}

TEST_F(ChatKirp, OlcekTamSayiyaKesilirEnAzBir) {
    ayarla({{"ocr_kenar_dolgu", 0}, {"ocr_kontrast", 1.0}});
    const Goruntu kare = desenli(4, 3);
    const Json kutu = Json::array({0, 0, 4, 3});
    // Scales below one are raised to 1, 2.7 is cut to 2 and numeric text is read as a number,
    // while text that is no number gives 2. With no border the size is an exact multiple.
    for (const auto& [olcek, k] : std::vector<std::pair<Json, int>>{{0, 1}, {-1, 1}, {2.7, 2}, {"3", 3}, {"x", 2}}) {
        const Goruntu s = ayarli_kirp(kare, kutu, olcek);
        EXPECT_EQ(s.genislik, 4 * k) << olcek.dump();
        EXPECT_EQ(s.yukseklik, 3 * k) << olcek.dump();
    }
}

TEST_F(ChatKirp, DisaridakiKutuSadeceSiyahKenar) {
    const Goruntu kare{50, 40, std::vector<std::uint8_t>(50 * 40 * 3, 200)};
    // The box starts beyond the 50 columns, so the crop is 0 x 30 and only the default border
    // remains: 40 x 70. The frame is filled with 200, so a single pixel taken from it would break
    // the count of zeros.
    const Goruntu s = ayarli_kirp(kare, Json::array({60, 0, 90, 30}), 1);
    EXPECT_EQ(s.genislik, 40);
    EXPECT_EQ(s.yukseklik, 70);
    EXPECT_EQ(std::count(s.rgb.begin(), s.rgb.end(), 0), static_cast<long>(s.rgb.size()));
}

TEST_F(ChatKirp, KutuDegerleriKesilirVeSiralanir) {
    ayarla({{"ocr_kenar_dolgu", 0}, {"ocr_kontrast", 1.0}});
    const Goruntu kare = desenli(10, 8);
    // The values are cut to 6, 5, 2 and 3, numeric text included, and then sorted into columns 2
    // to 6 and rows 3 to 5.
    const Goruntu s = ayarli_kirp(kare, Json::array({6.9, 5.2, 2.7, "3"}), 1);
    ASSERT_EQ(s.genislik, 4);
    ASSERT_EQ(s.yukseklik, 2);
    EXPECT_EQ(piksel(s, 0, 0), piksel(kare, 2, 3));
}

TEST_F(ChatKirp, BozukKutuFirlatir) {
    const Goruntu kare = desenli(4, 4);
    // A box needs exactly four values that can be read as numbers. Unlike the scale, it has no
    // fallback.
    for (const Json& kutu : {Json::array({0, 0, 4}), Json::array({0, 0, 4, 4, 4}), Json::array({0, "a", 4, 4}),
                             Json::array({0, nullptr, 4, 4}), Json("0,0,4,4"), Json(nullptr)})
        EXPECT_THROW(ayarli_kirp(kare, kutu, 1), std::invalid_argument) << kutu.dump();
}

TEST_F(ChatKirp, VerisiEksikKareOkunmazFirlatir) {
    Goruntu kare = desenli(10, 10);
    // The frame still claims 10 x 10 but holds 270 of its 300 bytes, so the last row would be read
    // past the end of the buffer.
    kare.rgb.resize(10 * 9 * 3);
    EXPECT_THROW(ayarli_kirp(kare, Json::array({0, 0, 10, 10}), 1), std::invalid_argument);
}

TEST_F(ChatKirp, AsiriOlcekFirlatirBellegiTuketmez) {
    const Goruntu kare = desenli(10, 10);
    // With the default border each side would be 50 * 100000 = 5 million pixels, about 75
    // terabytes in all. The expected exception is invalid_argument, not a failed allocation.
    EXPECT_THROW(ayarli_kirp(kare, Json::array({0, 0, 10, 10}), 100000), std::invalid_argument);
    // 4 x 2^62 wraps to 0 in 64 bits: an empty image that reads nothing, unless the scale is held
    // before the multiplication.
    ayarla({{"ocr_kenar_dolgu", 0}});
    for (const Json& olcek : {Json(std::int64_t{1} << 62), Json(INT64_MAX), Json("4611686018427387904")})
        EXPECT_THROW(ayarli_kirp(kare, Json::array({0, 0, 4, 4}), olcek), std::invalid_argument) << olcek.dump();
}

TEST_F(ChatKirp, DosyadakiDegisiklikSonrakiKirpmadaGecerli) {
    const Goruntu kare = yap(2, 1, {A, B});
    const Json kutu = Json::array({0, 0, 2, 1});
    ayarla({{"ocr_kenar_dolgu", 0}, {"ocr_kontrast", 1.0}, {"ocr_yeniden_orneklem", "nearest"}});
    EXPECT_EQ(pikseller(ayarli_kirp(kare, kutu, 2)), iki_satir({A, A, B, B}));

    // Only the filter changes, and its name in capitals is accepted; border 0 and contrast 1.0
    // remain from the call above.
    ayarla({{"ocr_yeniden_orneklem", "BILINEAR"}});
    EXPECT_EQ(pikseller(ayarli_kirp(kare, kutu, 2)), iki_satir({A, {70, 160, 32}, {190, 80, 96}, B}));

    ayarla({{"ocr_kontrast", 1.02}});
    const Goruntu k = ayarli_kirp(kare, kutu, 2);
    EXPECT_NE(pikseller(k), iki_satir({A, {70, 160, 32}, {190, 80, 96}, B}));

    // The border comes from the file too, clamped to 0..200.
    ayarla({{"ocr_kenar_dolgu", 3}, {"ocr_kontrast", 1.0}});
    // The border counts on both sides of the two columns: 2 + 2 * 3 = 8. Below, -5 is raised to 0
    // and gives 2, and 5000 is lowered to 200 and gives 402.
    EXPECT_EQ(ayarli_kirp(kare, kutu, 1).genislik, 8);
    ayarla({{"ocr_kenar_dolgu", -5}});
    EXPECT_EQ(ayarli_kirp(kare, kutu, 1).genislik, 2);
    ayarla({{"ocr_kenar_dolgu", 5000}});
    EXPECT_EQ(ayarli_kirp(kare, kutu, 1).genislik, 402);
    ayarla({{"ocr_kenar_dolgu", "bes"}});
    // Text that is no number brings back the default of 20, not 0: 2 + 2 * 20 = 42.
    EXPECT_EQ(ayarli_kirp(kare, kutu, 1).genislik, 42);
}

}  // namespace
