// The key store on Windows: a key written with DPAPI reads back, in this store and a new one, the
// file never holds it in the clear, and a damaged record reads as no key.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/anahtar_kasasi.h"

namespace fs = std::filesystem;
using namespace tarvix::platform;

TEST(AnahtarKasasiWin32, DpapiIleSaklarAcikMetinBirakmaz) {
    const fs::path klasor = fs::temp_directory_path() / ("tarvix_anahtar_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    auto kasa = anahtar_kasasi_olustur(klasor);
    EXPECT_NE(kasa->nasil().find("DPAPI"), std::string::npos);
    EXPECT_FALSE(kasa->yaz("deepl", "gizli-anahtar-42:fx"));
    EXPECT_EQ(kasa->oku("deepl"), "gizli-anahtar-42:fx");
    EXPECT_EQ(anahtar_kasasi_olustur(klasor)->oku("deepl"), "gizli-anahtar-42:fx");

    std::ifstream f(klasor / "anahtarlar.dat", std::ios::binary);
    std::stringstream icerik;
    icerik << f.rdbuf();
    f.close();
    EXPECT_FALSE(icerik.str().empty());
    EXPECT_EQ(icerik.str().find("gizli-anahtar"), std::string::npos);

    std::ofstream(klasor / "anahtarlar.dat", std::ios::binary) << R"({"deepl": "AAAAbozuk"})";
    EXPECT_EQ(kasa->oku("deepl"), "");
    fs::remove_all(klasor);
}
