#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "core/ayar.h"

namespace fs = std::filesystem;

namespace {

std::string oku(const fs::path& p) {
    std::ifstream g(p, std::ios::binary);
    std::stringstream ss;
    ss << g.rdbuf();
    return ss.str();
}

// Starts tarvix without any display, so it stops right after loading the settings.
int baslat(const fs::path& klasor) {
    const std::string komut = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TARVIX_KLASOR='" +
                              klasor.string() + "' '" + TARVIX_IKILI + "' >'" + (klasor / "cikti.txt").string() +
                              "' 2>&1";
    return std::system(komut.c_str());
}

class Baslangic : public ::testing::Test {
protected:
    void SetUp() override {
        klasor = fs::temp_directory_path() / ("tarvix_baslangic_" + std::to_string(::getpid()));
        fs::remove_all(klasor);
        fs::create_directories(klasor);
    }
    void TearDown() override { fs::remove_all(klasor); }
    fs::path klasor;
};

}  // namespace

TEST_F(Baslangic, BosKlasordeVarsayilanAyarDosyasiYazilir) {
    const int durum = baslat(klasor);
    EXPECT_EQ(oku(klasor / "ayar.json"), oku(fs::path(TARVIX_TEST_VERI) / "varsayilan_ayar.json"));
    // Without a display it says so and ends with status 1 instead of crashing.
    EXPECT_TRUE(WIFEXITED(durum));
    EXPECT_EQ(WEXITSTATUS(durum), 1);
    EXPECT_NE(oku(klasor / "cikti.txt").find("Ekran bulunamadi"), std::string::npos);
}

TEST_F(Baslangic, BozukAyarDosyasiSaklanipYenilenir) {
    std::ofstream(klasor / "ayar.json", std::ios::binary) << "{\"panel\": ";
    baslat(klasor);
    EXPECT_EQ(oku(klasor / "ayar.json"), oku(fs::path(TARVIX_TEST_VERI) / "varsayilan_ayar.json"));
    int yedek = 0;
    for (const auto& e : fs::directory_iterator(klasor)) {
        const std::string ad = e.path().filename().string();
        if (ad.rfind("ayar.json.bozuk_", 0) == 0) {
            ++yedek;
            EXPECT_EQ(ad.size(), std::string("ayar.json.bozuk_").size() + 10);
            EXPECT_EQ(oku(e.path()), "{\"panel\": ");
        }
    }
    EXPECT_EQ(yedek, 1);
}
