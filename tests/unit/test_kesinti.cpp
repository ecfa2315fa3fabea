// Crash safety of saving: a driver process saves ayar.json through the settings owner,
// onbellek.json through the cache and appends to the daily log, and is killed with SIGKILL at
// random moments. After every kill each file must be whole (old or new content, never a mix), the
// next start must need no repair, and nothing saved before may be lost.
//
// TARVIX_KESINTI_TUR sets the number of kills (default 60); TARVIX_KESINTI_TOHUM the random seed.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kesinti_ortak.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace tarvix;

struct Surec {
    pid_t pid = -1;
    int cikis = -1;  // read end of its standard output
};

Surec baslat(const std::vector<std::string>& argumanlar) {
    int boru[2];
    if (pipe(boru) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t eylemler;
    posix_spawn_file_actions_init(&eylemler);
    posix_spawn_file_actions_adddup2(&eylemler, boru[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&eylemler, boru[0]);
    std::vector<char*> argv;
    std::string yol = TARVIX_KESINTI_SURUCU;
    argv.push_back(yol.data());
    std::vector<std::string> kopya = argumanlar;
    for (auto& a : kopya) argv.push_back(a.data());
    argv.push_back(nullptr);
    Surec s;
    const int hata = posix_spawn(&s.pid, yol.c_str(), &eylemler, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&eylemler);
    close(boru[1]);
    if (hata != 0) throw std::runtime_error("surucu baslatilamadi");
    s.cikis = boru[0];
    return s;
}

// Blocks until the driver says it has loaded its files; false when it ended before that.
bool hazir_bekle(const Surec& s) {
    std::string okunan;
    char c;
    while (read(s.cikis, &c, 1) == 1) {
        okunan += c;
        if (okunan.ends_with("hazir\n")) return true;
    }
    return false;
}

// The exit status as waitpid gives it.
int bitir(Surec& s) {
    int durum = 0;
    waitpid(s.pid, &durum, 0);
    close(s.cikis);
    return durum;
}

fs::path gecici_klasor(const std::string& ad) {
    const fs::path k = fs::temp_directory_path() / (ad + "-" + std::to_string(getpid()));
    fs::remove_all(k);
    fs::create_directories(k);
    return k;
}

bool onarim_kopyasi_var(const fs::path& klasor) {
    for (const auto& g : fs::directory_iterator(klasor))
        if (g.path().filename().string().find(".bozuk_") != std::string::npos) return true;
    return false;
}

int ortam_sayisi(const char* ad, int varsayilan) {
    const char* d = std::getenv(ad);
    return d && *d ? std::atoi(d) : varsayilan;
}

TEST(Kesinti, RastgeleAnlardaOldurulenKayitDosyalariSaglamBirakir) {
    const fs::path klasor = gecici_klasor("tarvix-kesinti");
    const int tur = ortam_sayisi("TARVIX_KESINTI_TUR", 60);
    const auto tohum = static_cast<unsigned>(ortam_sayisi("TARVIX_KESINTI_TOHUM", static_cast<int>(std::random_device{}())));
    std::mt19937 rastgele(tohum);
    std::uniform_int_distribution<int> bekleme_us(0, 20000);
    SCOPED_TRACE("TARVIX_KESINTI_TOHUM=" + std::to_string(tohum));

    kesinti::Durum onceki_onbellek, onceki_kayit;
    for (int i = 0; i < tur; ++i) {
        SCOPED_TRACE("oldurme " + std::to_string(i + 1));
        Surec s = baslat({klasor.string()});
        const bool hazir = hazir_bekle(s);
        if (hazir) {
            std::this_thread::sleep_for(std::chrono::microseconds(bekleme_us(rastgele)));
            kill(s.pid, SIGKILL);
        }
        const int durum = bitir(s);
        // It only ends by the kill; an exit of its own means it found its files damaged on start.
        ASSERT_TRUE(hazir && WIFSIGNALED(durum) && WTERMSIG(durum) == SIGKILL)
            << "surucu kendi bitti, cikis durumu " << durum;

        const kesinti::Durum ayar = kesinti::ayar_durumu(klasor / "ayar.json");
        const kesinti::Durum onbellek = kesinti::onbellek_durumu(klasor / "onbellek.json");
        const kesinti::Durum kayit = kesinti::kayit_durumu(klasor / "kayitlar");
        ASSERT_EQ(ayar.hata, "");
        ASSERT_EQ(onbellek.hata, "");
        ASSERT_EQ(kayit.hata, "");
        ASSERT_GE(onbellek.adet, onceki_onbellek.adet) << "kaydedilmis onbellek girdileri kayboldu";
        ASSERT_GE(kayit.adet, onceki_kayit.adet);
        onceki_onbellek = onbellek;
        onceki_kayit = kayit;
    }
    std::printf("%d oldurme; sonunda %zu kayit satiri, %zu onbellek girdisi\n", tur, onceki_kayit.adet,
                onceki_onbellek.adet);
    EXPECT_FALSE(onarim_kopyasi_var(klasor)) << "bir baslangic ayar.json'u onarmak zorunda kaldi";
    // The kills fell while saving, not before the first save.
    EXPECT_GT(onceki_kayit.adet, 0u);
    EXPECT_GT(onceki_onbellek.adet, 0u);
    fs::remove_all(klasor);
}

}  // namespace
