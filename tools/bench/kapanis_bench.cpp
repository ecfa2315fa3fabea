// Closing during a translation that hangs: a batch of chat lines goes to a loopback service that
// accepts every request and never answers; after a moment the program's stop is requested. Prints
// the time from the stop request to the batch's return (median and maximum over the rounds), which
// is what closing the program waits for. Run by hand.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "translation/cevir.h"

namespace fs = std::filesystem;
using namespace tarvix;
using Saat_ = std::chrono::steady_clock;

int main(int argc, char** argv) {
    const int tur = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::mutex m;
    std::condition_variable kosul;
    bool birak = false;
    std::atomic<int> gelen{0}, askida_olan{0};
    httplib::Server sunucu;
    auto askida = [&](const httplib::Request&, httplib::Response& c) {
        ++gelen;
        ++askida_olan;
        std::unique_lock k(m);
        kosul.wait(k, [&] { return birak; });
        --askida_olan;
        c.status = 503;
    };
    // Between rounds the held requests are let go, so the server's workers are free again.
    auto serbest_birak = [&](bool b) {
        {
            std::lock_guard k(m);
            birak = b;
        }
        kosul.notify_all();
    };
    sunucu.Get(".*", askida);
    sunucu.Post(".*", askida);
    const int port = sunucu.bind_to_any_port("127.0.0.1");
    std::thread dinle([&] { sunucu.listen_after_bind(); });
    const std::string kok = "http://127.0.0.1:" + std::to_string(port);

    const fs::path klasor = fs::temp_directory_path() / ("tarvix_kapanis_" + std::to_string(::getpid()));
    fs::create_directories(klasor);
    const std::vector<std::string> satirlar{"anyone selling a shield", "lf party for jangan", "wts elixir cheap",
                                            "need help at the cave", "where is the stall", "gg wp all",
                                            "pm me price", "brb five minutes"};
    std::vector<double> sureler;
    for (int i = 0; i < tur; ++i) {
        std::stop_source kapanis;
        Cevirmen c(klasor / "yok_sozluk.json", klasor / ("onbellek" + std::to_string(i) + ".json"),
                   CevirmenParcalari{std::make_shared<WebCeviriIstemcisi>(kok + "/translate_a/single", kok + "/get",
                                                                          CEVIRI_ZAMAN_ASIMI, kapanis.get_token()),
                                     sistem_saati(kapanis.get_token())});
        gelen = 0;
        std::atomic<bool> bitti{false};
        Saat_::time_point bitis;
        std::thread is([&] {
            c.toplu_cevir(satirlar, "en", "tr");
            bitis = Saat_::now();
            bitti = true;
        });
        while (gelen == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto istek = Saat_::now();
        kapanis.request_stop();
        is.join();
        sureler.push_back(std::chrono::duration<double, std::milli>(bitis - istek).count());
        serbest_birak(true);
        while (askida_olan > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        serbest_birak(false);
    }
    serbest_birak(true);
    sunucu.stop();
    dinle.join();
    fs::remove_all(klasor);
    std::sort(sureler.begin(), sureler.end());
    std::printf("stop -> batch returned: median %.1f ms, max %.1f ms over %d rounds (service never answers)\n",
                sureler[sureler.size() / 2], sureler.back(), tur);
    return 0;
}
