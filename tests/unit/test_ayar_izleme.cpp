// The settings owner's watch of ayar.json on a Qt event loop: saves in place (Notepad, nano),
// saves in several writes with pauses between them, and a file left with a mistake in it.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "core/ayar.h"
#include "core/ayarlar.h"
#include "core/json_dosya.h"

namespace fs = std::filesystem;
using namespace tarvix;
using namespace std::chrono_literals;

namespace {

QCoreApplication& uygulama() {
    static int argc = 1;
    static char ad[] = "test_ayar";
    static char* argv[] = {ad, nullptr};
    static QCoreApplication u(argc, argv);
    return u;
}

class Izleme : public ::testing::Test {
protected:
    void SetUp() override {
        uygulama();
        klasor = fs::temp_directory_path() /
                 ("tarvix_izleme_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(klasor);
        fs::create_directories(klasor);
        yol = klasor / "ayar.json";
        sahip.emplace(yol);
        sahip->degistir("panel", "x", 5);
        sahip->dosyayi_izle([this](AyarSahibi::DosyaOlayi o) {
            olaylar.push_back(o);
            x_degerleri.push_back(sahip->anlik()->panel.x);
        });
        Json d = ayar::yukle(yol);
        d["gecmis_satir"] = 30;
        duzenlenen = ayar::json_metni(d);
    }
    void TearDown() override {
        sahip.reset();
        fs::remove_all(klasor);
    }

    // Runs the event loop for `sure`, or until `kosul` holds.
    template <class K>
    bool olaylari_isle(std::chrono::milliseconds sure, K kosul) {
        const auto son = std::chrono::steady_clock::now() + sure;
        while (std::chrono::steady_clock::now() < son) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (kosul()) return true;
            std::this_thread::sleep_for(5ms);
        }
        return kosul();
    }
    void olaylari_isle(std::chrono::milliseconds sure) {
        olaylari_isle(sure, [] { return false; });
    }

    // Writes into the file as it is (same inode, no rename), as Notepad and nano save.
    void yerinde_yaz(const std::string& metin) {
        const int fd = ::open(yol.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, metin.data(), metin.size()), static_cast<ssize_t>(metin.size()));
        ::close(fd);
    }
    std::vector<fs::path> bozuklar() const {
        std::vector<fs::path> v;
        for (const auto& e : fs::directory_iterator(klasor))
            if (e.path().filename().string().starts_with("ayar.json.bozuk_")) v.push_back(e.path());
        return v;
    }

    fs::path klasor, yol;
    std::optional<AyarSahibi> sahip;
    std::string duzenlenen;  // the file with gecmis_satir 30
    std::vector<AyarSahibi::DosyaOlayi> olaylar;
    std::vector<std::int64_t> x_degerleri;  // panel.x at every notice
};

TEST_F(Izleme, YerindeKaydedilenDosyaAlinir) {
    olaylari_isle(100ms);
    yerinde_yaz(duzenlenen);
    ASSERT_TRUE(olaylari_isle(5s, [&] { return sahip->anlik()->gecmis_satir == 30; }));
    EXPECT_EQ(olaylar, std::vector{AyarSahibi::DosyaOlayi::degisti});

    // The watch stays on the file after a save of the owner's own (a rename) and after a
    // replacing save by another program.
    sahip->degistir("yazi_boyutu", 12);
    Json d = ayar::yukle(yol);
    d["gecmis_satir"] = 40;
    ayar::json_yaz(yol, d);
    ASSERT_TRUE(olaylari_isle(5s, [&] { return sahip->anlik()->gecmis_satir == 40; }));
    d["gecmis_satir"] = 20;
    olaylari_isle(100ms);
    yerinde_yaz(ayar::json_metni(d));
    EXPECT_TRUE(olaylari_isle(5s, [&] { return sahip->anlik()->gecmis_satir == 20; }));
}

// An editor that moves the old file aside, creates the new one and writes it in two parts with
// pauses between them: the settings never fall back to the defaults and the edit comes in.
TEST_F(Izleme, ParcaParcaKaydedilenDosyaAyarlariSifirlamaz) {
    for (const auto ara : {0ms, 60ms, 300ms}) {
        SCOPED_TRACE(ara.count());
        olaylari_isle(100ms);
        fs::rename(yol, klasor / "ayar.json~");
        std::FILE* f = std::fopen(yol.c_str(), "wb");
        ASSERT_TRUE(f);
        const std::size_t yari = duzenlenen.size() / 2;
        std::fwrite(duzenlenen.data(), 1, yari, f);
        std::fflush(f);
        olaylari_isle(ara);
        std::fwrite(duzenlenen.data() + yari, 1, duzenlenen.size() - yari, f);
        std::fclose(f);
        fs::remove(klasor / "ayar.json~");
        ASSERT_TRUE(olaylari_isle(5s, [&] { return sahip->anlik()->gecmis_satir == 30; }));
        olaylari_isle(700ms);  // past the second look
        EXPECT_EQ(sahip->anlik()->panel.x, 5);
        EXPECT_EQ(std::count(x_degerleri.begin(), x_degerleri.end(), 5), static_cast<long>(x_degerleri.size()));
        EXPECT_EQ(std::count(olaylar.begin(), olaylar.end(), AyarSahibi::DosyaOlayi::cozulemedi), 0);
        EXPECT_TRUE(bozuklar().empty());
        EXPECT_EQ(ayar::yukle(yol)["gecmis_satir"], 30);
        // The next round edits again.
        sahip->degistir("gecmis_satir", 12);
        olaylar.clear();
        x_degerleri.clear();
    }
}

TEST_F(Izleme, YanlisYazilmisDosyaBirKezSoylenirVeDuzelinceAlinir) {
    olaylari_isle(100ms);
    const std::string yanlis = duzenlenen.substr(0, duzenlenen.size() - 1) + ",}";
    yerinde_yaz(yanlis);
    olaylari_isle(1500ms);
    EXPECT_EQ(olaylar, std::vector{AyarSahibi::DosyaOlayi::cozulemedi});
    EXPECT_TRUE(sahip->cozulemiyor());
    EXPECT_EQ(sahip->anlik()->panel.x, 5);
    EXPECT_EQ(ayar::dosyayi_oku(yol), yanlis);
    EXPECT_TRUE(bozuklar().empty());

    yerinde_yaz(duzenlenen);
    ASSERT_TRUE(olaylari_isle(5s, [&] { return sahip->anlik()->gecmis_satir == 30; }));
    EXPECT_EQ(olaylar.back(), AyarSahibi::DosyaOlayi::degisti);
    EXPECT_FALSE(sahip->cozulemiyor());
}

}  // namespace
