// A real read of a shipped chat image with the shipped models, through `--resim-oku` (chat crop, preparation,
// recognition, parsing, JSON output).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "capture/goruntu.h"
#include "capture/oku.h"
#include "capture/okuma_ornegi.h"
#include "capture/resim_oku.h"
#include "core/json_dosya.h"

namespace fs = std::filesystem;
using namespace tarvix;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// The settings file of these tests lives in a folder of their own; the folder is fixed at the first
// use of KLASOR, so it is chosen before any test runs.
const fs::path KLASOR = [] {
    auto k = fs::temp_directory_path() / ("tarvix_resim_oku_" + std::to_string(::getpid()));
    ::setenv("TARVIX_KLASOR", k.c_str(), 1);
    return k;
}();

class KlasorOrtami : public ::testing::Environment {
public:
    void SetUp() override { fs::create_directories(KLASOR); }
    void TearDown() override {
        std::error_code e;
        fs::remove_all(KLASOR, e);
    }
};
[[maybe_unused]] auto* const KLASOR_ORTAMI = ::testing::AddGlobalTestEnvironment(new KlasorOrtami);

const std::string ORNEK = std::string(TARVIX_TEST_VERI) + "/sohbet_017.png";

struct Cikti {
    int durum;
    std::string out;
    std::string err;
};

Cikti calistir(const std::vector<std::string>& argumanlar) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int durum = resim_oku_calistir(argumanlar);
    Cikti c{durum, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
    return c;
}

std::vector<Json> satirlar(const std::string& metin) {
    std::vector<Json> v;
    std::istringstream g(metin);
    for (std::string s; std::getline(g, s);) v.push_back(Json::parse(s));
    return v;
}

Json satir(const char* isim, const char* kanal, const char* mesaj) {
    return Json{{"isim", isim ? Json(isim) : Json(nullptr)}, {"kanal", kanal ? Json(kanal) : Json(nullptr)},
                {"mesaj", mesaj}};
}

// The line without its measured numbers.
Json anahtar(const Json& s) { return Json{{"isim", s["isim"]}, {"kanal", s["kanal"]}, {"mesaj", s["mesaj"]}}; }

}  // namespace

TEST(ResimOku, GercekOkuyucuOrnekSohbetiOkur) {
    const Cikti c = calistir({ORNEK});
    ASSERT_EQ(c.durum, 0) << c.err;
    const auto nesneler = satirlar(c.out);
    ASSERT_EQ(nesneler.size(), 1u) << c.out;
    const Json& j = nesneler[0];
    EXPECT_EQ(j["dosya"], ORNEK);
    EXPECT_TRUE(j["sure_ms"].is_number());
    std::vector<Json> okunan;
    for (const auto& s : j["satirlar"]) {
        EXPECT_TRUE(s["guven"].is_number());
        EXPECT_GE(s["guven"].get<double>(), 0.6);
        EXPECT_TRUE(s["sol"].is_number());
        okunan.push_back(anahtar(s));
    }
    // A few lines that any sound reading gets right: a system line, a long message whose overflow
    // row is joined to it, plain chat lines, and the trade line's message (the sender's letter case
    // is where the engine is least sure, so it is not pinned).
    EXPECT_THAT(okunan, Contains(satir(nullptr, nullptr, "You have gained 1250 experience points.")));
    EXPECT_THAT(okunan, Contains(satir("Dragonoid", "Whisper",
                                       "invite me pls if you want to join our guild we do unique hunts every night at nine")));
    EXPECT_THAT(okunan, Contains(satir("Crix", "Party", "need healer for jangan cave")));
    EXPECT_THAT(okunan, Contains(satir("Bob", "Private", "selam millet party var mi")));
    bool ticaret = false;
    for (const auto& s : okunan) ticaret = ticaret || s["mesaj"] == "WTS +7 Blade of Heaven 10k";
    EXPECT_TRUE(ticaret);
}

TEST(ResimOku, IsinanMotorIlkResmiSonrakilerGibiOkur) {
    // The engine warms up in the background; the first image is read once it is warm, with the same
    // result as any later read, and the warm-up's remaining time is reported on the first only.
    const Cikti c = calistir({ORNEK, ORNEK});
    ASSERT_EQ(c.durum, 0) << c.err;
    const auto nesneler = satirlar(c.out);
    ASSERT_EQ(nesneler.size(), 2u) << c.out;
    ASSERT_TRUE(nesneler[0].contains("isinma_ms")) << c.out;
    EXPECT_GE(nesneler[0]["isinma_ms"].get<double>(), 0.0);
    EXPECT_FALSE(nesneler[1].contains("isinma_ms"));
    EXPECT_FALSE(nesneler[0]["satirlar"].empty());
    EXPECT_EQ(nesneler[0]["satirlar"], nesneler[1]["satirlar"]);
}

TEST(ResimOku, KutuTamKareyiOnceKirpar) {
    // The sample placed as the chat box of a frame: cropping the box gives the same chat lines.
    const Cikti c = calistir({"--kutu", "0,0,900,40", ORNEK});
    ASSERT_EQ(c.durum, 0) << c.err;
    const auto nesneler = satirlar(c.out);
    ASSERT_EQ(nesneler.size(), 1u);
    std::vector<Json> okunan;
    for (const auto& s : nesneler[0]["satirlar"]) okunan.push_back(anahtar(s));
    EXPECT_THAT(okunan, Contains(satir(nullptr, nullptr, "You have gained 1250 experience points.")));
    EXPECT_THAT(okunan, ::testing::Not(Contains(satir("Crix", "Party", "need healer for jangan cave"))));
}

TEST(ResimOku, OkunamayanDosyaHataAkisinaYazilirDigerleriOkunurDurumBir) {
    const fs::path bozuk = KLASOR / "bozuk.png";
    { std::ofstream(bozuk) << "png degil"; }
    const Cikti c = calistir({bozuk.string(), ORNEK, (KLASOR / "yok.png").string()});
    EXPECT_EQ(c.durum, 1);
    EXPECT_THAT(c.err, HasSubstr("Resim okunamadi: " + bozuk.string()));
    EXPECT_THAT(c.err, HasSubstr("yok.png"));
    const auto nesneler = satirlar(c.out);
    ASSERT_EQ(nesneler.size(), 1u);
    EXPECT_EQ(nesneler[0]["dosya"], ORNEK);
}

TEST(ResimOku, HataliKomutSatiri) {
    for (const std::vector<std::string>& a : {std::vector<std::string>{}, {"--kutu"}, {"--kutu", "1,2,3", ORNEK},
                                              {"--kutu", "a,b,c,d", ORNEK}}) {
        const Cikti c = calistir(a);
        EXPECT_EQ(c.durum, 2);
        EXPECT_TRUE(c.out.empty());
        EXPECT_FALSE(c.err.empty());
    }
}

TEST(ResimOku, BozukSohbetModeliOkumayiDurdurmazEngOkur) {
    const fs::path veri = KLASOR / "bozuk_model";
    fs::create_directories(veri / "tessdata");
    { std::ofstream(veri / "tessdata" / "sohbet.traineddata") << "model degil"; }
    std::unique_ptr<OcrMotoru> motor;
    ASSERT_NO_THROW(motor = tesseract_motoru(2, false, veri));
    const auto resim = resim_yukle(ORNEK);
    ASSERT_TRUE(resim);
    Okuyucu okuyucu(std::move(motor));
    const auto okunan = okuyucu.oku(chat_kirp(*resim, Json::array({0, 0, resim->genislik, resim->yukseklik}), 2,
                                              goruntu::hazirlik_oku(Ayarlar{})),
                                    OkumaAyari{2, 0.6});
    bool sistem_satiri = false;
    for (const Satir& s : okunan) sistem_satiri = sistem_satiri || s.mesaj == "You have gained 1250 experience points.";
    EXPECT_TRUE(sistem_satiri);
}

TEST(OkumaOrnegi, AyniAndakiIkinciOrnekEskisininUstuneYazilmaz) {
    using namespace std::chrono;
    const auto an = sys_days{year{2027} / 1 / 2} + hours{10} + minutes{15} + seconds{30} + milliseconds{7};
    EXPECT_EQ(okuma_ornegi_adi(an), "20270102-101530-007");
    const fs::path klasor = fs::temp_directory_path() / ("tarvix_ornek_" + std::to_string(::getpid())) / "okuma_ornekleri";
    fs::remove_all(klasor.parent_path());
    const Goruntu kirpim{2, 1, {255, 0, 0, 0, 0, 255}};
    EXPECT_EQ(okuma_ornegi_kaydet(klasor, kirpim, "0.500\tilk\n", an), std::nullopt);
    EXPECT_EQ(okuma_ornegi_kaydet(klasor, kirpim, "0.700\tikinci\n", an), std::nullopt);
    EXPECT_EQ(ayar::dosyayi_oku(klasor / "20270102-101530-007.txt"), "0.500\tilk\n");
    EXPECT_EQ(ayar::dosyayi_oku(klasor / "20270102-101530-007-2.txt"), "0.700\tikinci\n");
    const auto resim = resim_yukle((klasor / "20270102-101530-007-2.png").string());
    ASSERT_TRUE(resim);
    EXPECT_EQ(resim->rgb, kirpim.rgb);
    // Nothing to save, or nowhere to save it: said, and no file left behind.
    EXPECT_TRUE(okuma_ornegi_kaydet(klasor, Goruntu{}, "x", an + seconds{1}).has_value());
    std::ofstream(klasor.parent_path() / "dosya") << "x";
    EXPECT_TRUE(okuma_ornegi_kaydet(klasor.parent_path() / "dosya" / "alt", kirpim, "x", an).has_value());
    EXPECT_EQ(std::distance(fs::directory_iterator(klasor), fs::directory_iterator()), 4);
    fs::remove_all(klasor.parent_path());
}
