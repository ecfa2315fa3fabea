#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <chrono>
#include <cstdio>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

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

// A folder that cannot be written (here: its parent is a file, which holds for root too) gives
// a window that names the folder and says what to do, not a silent exit.
TEST_F(Baslangic, YazilamayanKlasorPenceredeAnlatilir) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    std::ofstream(klasor / "dosya") << "x";
    const fs::path yazilamaz = klasor / "dosya" / "Tarvix";
    const std::string komut = "TARVIX_KLASOR='" + yazilamaz.string() + "' timeout 60 '" + TARVIX_IKILI + "' >'" +
                              (klasor / "cikti.txt").string() + "' 2>&1; echo $? >'" + (klasor / "durum").string() +
                              "'";
    std::thread surec([komut] { std::system(komut.c_str()); });

    // The window's text is not readable from outside; its title and the process's wait are.
    bool pencere = false;
    for (int i = 0; i < 150 && !pencere; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pencere = std::system("xdotool search --onlyvisible --name '^Tarvix$' >/dev/null 2>&1") == 0;
    }
    EXPECT_TRUE(pencere) << oku(klasor / "cikti.txt");
    if (const char* resim = std::getenv("TARVIX_EKRAN_RESMI"))
        std::system(("import -window root '" + std::string(resim) + "'").c_str());
    EXPECT_FALSE(fs::exists(klasor / "durum")) << "the program ended before the player read the window";
    // Activated first and pressed apart: a key aimed at the window would be released into a
    // window that the press has closed, which fails, and Return would stay held for later tests.
    std::system("xdotool search --onlyvisible --name '^Tarvix$' windowactivate --sync >/dev/null 2>&1");
    std::system("xdotool key --clearmodifiers Return >/dev/null 2>&1");
    surec.join();
    EXPECT_EQ(oku(klasor / "durum"), "1\n");
    EXPECT_NE(oku(klasor / "cikti.txt").find(yazilamaz.string()), std::string::npos) << oku(klasor / "cikti.txt");
}
