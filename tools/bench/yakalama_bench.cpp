// Cost of an open X11 capture session: CPU time of the process per second while frames are only
// offered (nobody wants them), and the wait from a request to its frame.
//
//   bench_yakalama_x11 TITLE [seconds]     (a window with that title on $DISPLAY, e.g. the
//                                           stand-in game: sro_client.exe)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "kullanim: %s BASLIK [saniye]\n", argv[0]);
        return 2;
    }
    const int saniye = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::mutex m;
    std::condition_variable c;
    bool istek = false, geldi = false;
    int boyut = 0;
    long teklif = 0;
    tarvix::platform::x11::X11Yakalama yakalama;
    auto oturum = yakalama.baslat(
        argv[1],
        [&](const tarvix::platform::KareGorunumu& k) {
            std::lock_guard l(m);
            ++teklif;
            if (!istek) return;
            // What Goz does with a wanted frame: one RGB copy.
            std::vector<std::uint8_t> rgb(static_cast<std::size_t>(k.genislik) * k.yukseklik * 3);
            for (int y = 0; y < k.yukseklik; ++y)
                for (int x = 0; x < k.genislik; ++x)
                    for (int i = 0; i < 3; ++i)
                        rgb[(static_cast<std::size_t>(y) * k.genislik + x) * 3 + i] =
                            k.veri[y * k.satir_adimi + static_cast<std::size_t>(x) * k.kanal + 2 - i];
            boyut = k.genislik * 10000 + k.yukseklik;
            istek = false;
            geldi = true;
            c.notify_all();
        },
        [] {});
    std::this_thread::sleep_for(500ms);
    const double i0 = islemci_saniyesi();
    long t0;
    {
        std::lock_guard l(m);
        t0 = teklif;
    }
    std::this_thread::sleep_for(seconds(saniye));
    const double i1 = islemci_saniyesi();
    long t1;
    {
        std::lock_guard l(m);
        t1 = teklif;
    }
    std::printf("idle session: %.1f%% of one core, %.1f frames offered per second\n", 100.0 * (i1 - i0) / saniye,
                static_cast<double>(t1 - t0) / saniye);

    std::vector<double> bekleme;
    for (int i = 0; i < 20; ++i) {
        const auto b = steady_clock::now();
        std::unique_lock l(m);
        istek = true;
        geldi = false;
        c.wait(l, [&] { return geldi; });
        bekleme.push_back(duration<double, std::milli>(steady_clock::now() - b).count());
        l.unlock();
        std::this_thread::sleep_for(37ms);
    }
    std::sort(bekleme.begin(), bekleme.end());
    std::printf("frame %dx%d: wait median %.1f ms, max %.1f ms\n", boyut / 10000, boyut % 10000,
                bekleme[bekleme.size() / 2], bekleme.back());
    oturum->durdur();
    return 0;
}
