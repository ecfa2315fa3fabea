// Translation engines benchmark: for each engine alone in the chain, one batch of 8 new chat
// lines and one compose-bar preview against its loopback stand-in. Reports the requests each
// made, the characters of text sent and the bytes of the request bodies, and the median wall time
// of 15 rounds (loopback: the engine's cost in Tarvix itself, not the service's). Run by hand.

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "translation/cevir.h"
#include "unit/ceviri_sunucu.h"

namespace fs = std::filesystem;
using namespace tarvix;

namespace {

const std::vector<std::string> SATIRLAR = {
    "anyone selling sos blade at the spot", "lf pt for job cave",          "wts +7 sox glaive pm me",
    "where is the tiger girl spawn",        "need 2 more for uniq hunt",   "who wants to trade run to hotan",
    "gg wp guys, see you tomorrow",         "how much for the weapon elixir"};
const std::string ONIZLEME = "akşam lonca savaşına geliyor musun";
constexpr int TUR = 15;

struct Olcum {
    std::size_t istek = 0, karakter = 0, govde = 0;
    double saniye = 0;
};

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty. With the
// 15 rounds used here it returns index 7, the eighth smallest time.
double medyan(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Olcum olc(test::CeviriSunucusu& sunucu, const fs::path& klasor, const std::string& motor, bool onizleme,
          std::vector<double>& sureler) {
    // Each call starts without the cache file an earlier one may have left, since every round
    // sends the same texts again.
    fs::remove(klasor / "onbellek.json");
    Cevirmen c(klasor / "sozluk.json", klasor / "onbellek.json",
               {std::make_shared<WebCeviriIstemcisi>(sunucu.google_url(), sunucu.mymemory_url()), sistem_saati()});
    // The chain holds just the one engine under measurement. The four names below get their
    // loopback address here, while google and mymemory take theirs from the client built above.
    c.zincir_kur({{motor}, [&](const std::string& ad) {
                      MotorAyari a;
                      a.anahtar = test::CeviriSunucusu::ANAHTAR;
                      a.model = "yerel-model";
                      if (ad == "deepl") a.adres = sunucu.deepl_url();
                      if (ad == "microsoft") a.adres = sunucu.microsoft_url();
                      if (ad == "libretranslate") a.adres = sunucu.libretranslate_adresi();
                      if (ad == "dil_modeli") a.adres = sunucu.dil_modeli_adresi();
                      return motor_olustur(ad, a);
                  }});
    // Comes after the setup and right before the clock starts, so that neither building the chain
    // nor this call is timed.
    sunucu.temizle();
    const auto t0 = std::chrono::steady_clock::now();
    if (onizleme)
        c.cevir_sonuclu(ONIZLEME, "tr", "en");
    else
        c.toplu_cevir_sonuclu(SATIRLAR, "en", "tr");
    sureler.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    Olcum o;
    for (const auto& i : sunucu.istekler()) {
        ++o.istek;
        // Counted as QString units, not UTF-8 bytes: the "ş" of the preview text adds 1 here,
        // where std::string would count 2.
        o.karakter += QString::fromStdString(i.q).size();
        o.govde += i.govde.size();
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const fs::path klasor = fs::temp_directory_path() / ("tarvix_motor_bench_" + std::to_string(app.applicationPid()));
    fs::create_directories(klasor);
    // Both directions are empty, so no dictionary entry can answer a line. The temporary stream
    // closes at the end of this statement, so the file is complete before olc first uses it.
    std::ofstream(klasor / "sozluk.json") << R"({"en_tr": {}, "tr_en": {}})";
    test::CeviriSunucusu sunucu;
    sunucu.anahtar_iste(test::CeviriSunucusu::ANAHTAR, test::CeviriSunucusu::ANAHTAR);

    std::printf("| motor | 8 satir: istek | karakter | govde bayt | medyan ms | onizleme: istek | medyan ms |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const char* motor : {"google", "mymemory", "deepl", "microsoft", "libretranslate", "dil_modeli"}) {
        std::vector<double> toplu, tekli;
        Olcum t, o;
        for (int i = 0; i < TUR; ++i) {
            // The counts are overwritten each round, so the table shows those of the last one,
            // while the times of all rounds gather in the two vectors.
            t = olc(sunucu, klasor, motor, false, toplu);
            o = olc(sunucu, klasor, motor, true, tekli);
        }
        std::printf("| %s | %zu | %zu | %zu | %.2f | %zu | %.2f |\n", motor, t.istek, t.karakter, t.govde,
                    medyan(toplu) * 1000, o.istek, medyan(tekli) * 1000);
    }
    fs::remove_all(klasor);
    return 0;
}
