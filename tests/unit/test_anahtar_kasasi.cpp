// The key store's file: keys kept, removed, readable by the owner only, a damaged file read as
// empty; the forced file store where a Secret Service might run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/anahtar_kasasi.h"

namespace fs = std::filesystem;
using namespace tarvix::platform;

namespace {

// Gives each test an empty folder of its own, named after the process, so no key is left over from
// an earlier test.
class AnahtarKasasiTesti : public ::testing::Test {
protected:
    void SetUp() override {
        klasor = fs::temp_directory_path() / ("tarvix_anahtar_" + std::to_string(::getpid()));
        fs::remove_all(klasor);
        fs::create_directories(klasor);
    }
    void TearDown() override { fs::remove_all(klasor); }
    std::string dosya_metni(const fs::path& yol) {
        std::ifstream f(yol);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    fs::path klasor;
};

TEST_F(AnahtarKasasiTesti, DosyaSaklarSilerYalnizcaSahibiOkur) {
    const fs::path yol = klasor / "anahtarlar.json";
    auto k = dosya_kasasi(yol, "dosya");
    EXPECT_EQ(k->oku("deepl"), "");
    // yaz() gives a value that tests as false when the key was stored.
    EXPECT_FALSE(k->yaz("deepl", "d-1:fx"));
    EXPECT_FALSE(k->yaz("microsoft", "m-2"));
    // A second store on the same path finds the key, so it was written to the file and not just
    // remembered by `k`.
    EXPECT_EQ(dosya_kasasi(yol, "dosya")->oku("deepl"), "d-1:fx");
    EXPECT_EQ((fs::status(yol).permissions() & (fs::perms::group_all | fs::perms::others_all)), fs::perms::none);
    // Writing an empty text removes that key and leaves the other one alone.
    EXPECT_FALSE(k->yaz("deepl", ""));
    EXPECT_EQ(k->oku("deepl"), "");
    EXPECT_EQ(k->oku("microsoft"), "m-2");
    // The name with ".yeni" must not be left behind beside the real file after writing.
    EXPECT_FALSE(fs::exists(klasor / "anahtarlar.json.yeni"));

    // The temporary stream closes at the end of the statement, so the damaged text is on disk
    // before the next read. The same store then finds nothing, and can still write a new key over
    // the damage.
    std::ofstream(yol) << "{bozuk";
    EXPECT_EQ(k->oku("microsoft"), "");
    EXPECT_FALSE(k->yaz("deepl", "yeni"));
    EXPECT_EQ(k->oku("deepl"), "yeni");
}

TEST_F(AnahtarKasasiTesti, DonusumDosyadaAcikAnahtarBirakmaz) {
    const fs::path yol = klasor / "anahtarlar.dat";
    // The first function is applied on writing, the second on reading. Reversing stands in for
    // encryption: "gizli-anahtar" lies in the file as "rathana-ilzig".
    AnahtarDonusumu ters{[](const std::string& s) -> std::optional<std::string> { return std::string(s.rbegin(), s.rend()); },
                         [](const std::string& s) -> std::optional<std::string> {
                             if (s == "okunamaz") return std::nullopt;
                             return std::string(s.rbegin(), s.rend());
                         }};
    auto k = dosya_kasasi(yol, "donusumlu", ters);
    EXPECT_FALSE(k->yaz("deepl", "gizli-anahtar"));
    EXPECT_EQ(k->oku("deepl"), "gizli-anahtar");
    EXPECT_EQ(dosya_metni(yol).find("gizli-anahtar"), std::string::npos);
    // A stored value that can't be converted back reads like a missing key.
    std::ofstream(yol) << R"({"deepl": "okunamaz"})";
    EXPECT_EQ(k->oku("deepl"), "");
}

TEST_F(AnahtarKasasiTesti, SecilenDosyaKasasiKlasordedir) {
    ::setenv("TARVIX_ANAHTAR_KASASI", "dosya", 1);
    // The variable matters only while the store is created; it is removed right after, so the next
    // test chooses for itself.
    auto k = anahtar_kasasi_olustur(klasor);
    ::unsetenv("TARVIX_ANAHTAR_KASASI");
    EXPECT_FALSE(k->yaz("dil_modeli", "sk-1"));
    EXPECT_TRUE(fs::exists(klasor / "anahtarlar.json"));
    EXPECT_NE(k->nasil().find("yalnızca sizin okuyabildiğiniz"), std::string::npos);
}

// A session bus that does not answer, or answers without a Secret Service: the file, said so.
TEST_F(AnahtarKasasiTesti, GizliServisYoksaDosyaKasasi) {
    const char* eski = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied, because the pointer from getenv may no longer hold the old text after setenv. `eski`
    // is later used only to tell an unset variable from a set one.
    const std::string eski_deger = eski ? eski : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (klasor / "yok.soket").string()).c_str(), 1);
    auto k = anahtar_kasasi_olustur(klasor);
    // Restored before the checks, so a failing one can't leave the wrong bus address behind.
    if (eski) ::setenv("DBUS_SESSION_BUS_ADDRESS", eski_deger.c_str(), 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_NE(k->nasil().find("anahtarlar.json"), std::string::npos) << k->nasil();
    EXPECT_FALSE(k->yaz("deepl", "d-3"));
    EXPECT_EQ(k->oku("deepl"), "d-3");
}

}  // namespace
