// No network: how long a read's batch and a preview wait before the player is told, with the
// real client and clock against a loopback port that refuses every connection. Five runs each;
// prints the median and the warning the status line shows.
//   bench_ag_yok

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "translation/cevir.h"

namespace fs = std::filesystem;
using namespace tarvix;

namespace {

double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    const fs::path klasor = fs::temp_directory_path() / "tarvix_ag_yok_bench";
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    const std::vector<std::string> satirlar = {"anyone selling elixirs", "lf party for the tiger girl",
                                               "wts blade plus seven", "brb going to town", "gg well played"};
    std::vector<double> toplu, tek;
    std::string uyari;
    for (int i = 0; i < 5; ++i) {
        fs::remove(klasor / "onbellek.json");
        auto istemci = std::make_shared<WebCeviriIstemcisi>("http://127.0.0.1:1/translate_a/single", "http://127.0.0.1:1/get",
                                                            CEVIRI_ZAMAN_ASIMI);
        Cevirmen c(klasor / "sozluk.json", klasor / "onbellek.json", {istemci, sistem_saati()});
        auto basla = std::chrono::steady_clock::now();
        c.toplu_cevir(satirlar, "en", "tr");
        toplu.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - basla).count());
        uyari = c.son_uyari().value_or("");
        basla = std::chrono::steady_clock::now();
        c.cevir_sonuclu("bu aksam bulusalim", "tr", "en");
        tek.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - basla).count());
    }
    std::printf("5 satirlik okuma: ortanca %.2f s\nonizleme: ortanca %.2f s\nuyari: %s\n", ortanca(toplu), ortanca(tek),
                uyari.c_str());
    fs::remove_all(klasor);
    return 0;
}
