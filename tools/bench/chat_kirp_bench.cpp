// Time of the chat crop and preparation on the read path: a 900x1365 frame, the default
// rectangle (0, 1205, 900, 1365), factor 2, border 20 -> 1880x400, for each resampling filter.
// `chat_kirp` reads ayar.json each time; `hazirla` is the same work without the file.
//
//   bench_chat_kirp [rounds]     (build in Release for figures)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "capture/goruntu.h"
#include "core/ayar.h"
#include "core/klasorler.h"

using namespace tarvix;
using Saat = std::chrono::steady_clock;

namespace {

template <class F>
void olc(const char* ad, int tur, F&& is) {
    std::vector<double> ms;
    for (int i = 0; i < tur; ++i) {
        const auto t0 = Saat::now();
        is();
        ms.push_back(std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    double toplam = 0;
    for (double v : ms) toplam += v;
    std::printf("%-28s median %7.2f ms  mean %7.2f ms  min %7.2f ms\n", ad, ms[ms.size() / 2], toplam / tur, ms.front());
}

}  // namespace

int main(int argc, char** argv) {
    const int tur = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    // A settings file of our own, so the user's file is neither read nor written.
    const auto klasor = std::filesystem::temp_directory_path() / ("tarvix_bench_kirp_" + std::to_string(::getpid()));
    std::filesystem::create_directories(klasor);
    ::setenv("TARVIX_KLASOR", klasor.c_str(), 1);

    Goruntu kare{900, 1365, std::vector<std::uint8_t>(900 * 1365 * 3)};
    std::mt19937 r(1205);
    for (auto& b : kare.rgb) b = static_cast<std::uint8_t>(r());
    const Json kutu = Json::array({0, 1205, 900, 1365});

    for (const char* suzgec : {"nearest", "bilinear", "bicubic", "lanczos"}) {
        Json a = ayar::yukle();
        a["ocr_yeniden_orneklem"] = suzgec;
        ayar::json_yaz(ayar::AYAR_YOLU(), a);
        const Ayarlar ayarlar = ayarlari_oku(a);
        Goruntu s;
        olc((std::string("chat_kirp ") + suzgec).c_str(), tur, [&] { s = chat_kirp(kare, ayarlar); });
        if (s.genislik != 1880 || s.yukseklik != 400) std::printf("  unexpected size %dx%d\n", s.genislik, s.yukseklik);
        const goruntu::Hazirlik h = goruntu::hazirlik_oku(ayarlar);
        olc((std::string("hazirla ") + suzgec).c_str(), tur,
            [&] { s = goruntu::hazirla(kare, 0, 1205, 900, 1365, 2, h); });
    }
    olc("ayar::yukle", tur, [] { (void)ayar::yukle(); });
    std::filesystem::remove_all(klasor);
    return 0;
}
