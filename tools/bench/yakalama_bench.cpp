// Cost of an open X11 capture session: CPU time of the process per second while nobody asks for
// a frame, and the time from a request to its frame (with the RGB copy Goz makes of it).
//
//   bench_yakalama_x11 WINDOW [seconds] [requests]    (a window id on $DISPLAY, decimal or 0x...,
//                                                       e.g. $(xdotool search --name SRO_Client))
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11/yakalama_x11.h"

using namespace std::chrono;

namespace {

double islemci_saniyesi() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// One request, timed; the frame is copied out as Goz does (R, G, B, no padding).
double kare_iste_ms(tarvix::platform::YakalamaOturumu& oturum, int& genislik, int& yukseklik) {
    std::vector<std::uint8_t> rgb;
    const auto b = steady_clock::now();
    const auto sonuc = oturum.kare_al(b + seconds(3), [&](const tarvix::platform::KareGorunumu& k) {
        rgb.resize(static_cast<std::size_t>(k.genislik) * k.yukseklik * 3);
        std::uint8_t* h = rgb.data();
        for (int y = 0; y < k.yukseklik; ++y) {
            const std::uint8_t* p = k.veri + y * k.satir_adimi;
            for (int x = 0; x < k.genislik; ++x, p += k.kanal, h += 3) {
                h[0] = p[2];
                h[1] = p[1];
                h[2] = p[0];
            }
        }
        genislik = k.genislik;
        yukseklik = k.yukseklik;
    });
    const double ms = duration<double, std::milli>(steady_clock::now() - b).count();
    if (sonuc != tarvix::platform::KareSonucu::verildi) {
        std::fprintf(stderr, "kare alinamadi\n");
        std::exit(1);
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "kullanim: %s PENCERE [saniye] [istek]\n", argv[0]);
        return 2;
    }
    const int saniye = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int istek = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;
    int genislik = 0, yukseklik = 0;

    const auto a = steady_clock::now();
    auto oturum = tarvix::platform::x11::X11Yakalama().ac(std::stoul(argv[1], nullptr, 0));
    const double acma = duration<double, std::milli>(steady_clock::now() - a).count();
    // The first request waits for the window to be drawn into its new off-screen storage.
    const double ilk = kare_iste_ms(*oturum, genislik, yukseklik);
    std::printf("open %.1f ms, first frame %.1f ms\n", acma, ilk);

    const double i0 = islemci_saniyesi();
    std::this_thread::sleep_for(seconds(saniye));
    const double i1 = islemci_saniyesi();
    std::printf("idle session: %.2f%% of one core over %d s\n", 100.0 * (i1 - i0) / saniye, saniye);

    // Requests apart, as reads come, and back to back (the capture's own cost, without waking
    // an idle X server and this process for each).
    for (const auto ara : {37ms, 0ms}) {
        std::vector<double> bekleme;
        for (int i = 0; i < istek; ++i) {
            bekleme.push_back(kare_iste_ms(*oturum, genislik, yukseklik));
            std::this_thread::sleep_for(ara);
        }
        std::sort(bekleme.begin(), bekleme.end());
        std::printf("frame %dx%d, %d requests %lld ms apart: median %.1f ms, min %.1f ms, max %.1f ms\n", genislik,
                    yukseklik, istek, static_cast<long long>(ara.count()), bekleme[bekleme.size() / 2],
                    bekleme.front(), bekleme.back());
    }
    return 0;
}
