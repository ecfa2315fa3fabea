// Saves files the way the running program does, over and over, until it is killed: the crash-safety
// test kills it at random moments and checks what it left. Each save writes a document that tells
// by itself whether it is whole, and each run continues from what the files hold.
//
//   kesinti_surucu <folder>    ayar.json, onbellek.json and the daily log, forever
//
// After loading it prints "hazir" on its standard output, so the test kills it while it saves.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ayarlar.h"
#include "kesinti_ortak.h"
#include "log/kayit.h"
#include "translation/onbellek.h"

using namespace tarvix;
namespace fs = std::filesystem;

namespace {

void hazir() {
    std::fputs("hazir\n", stdout);
    std::fflush(stdout);
}

// The next list of recent private targets: one longer than the one in force, back to one at the end.
Json sonraki_hedefler(const Ayarlar& a) {
    return kesinti::hedef_listesi((a.son_ozel_hedefler.size() % kesinti::EN_UZUN_LISTE) + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("kullanim: kesinti_surucu <klasor>\n", stderr);
        return 2;
    }
    // Its notes about another writer's changes are expected here and only fill the test's output.
    setenv("QT_LOGGING_RULES", "tarvix.*=false", 1);
    const fs::path klasor = argv[1];
    AyarSahibi ayarlar(klasor / "ayar.json");

    // The files as the last run left them; a damaged one ends the run (the test reports it).
    const auto onbellek_yolu = klasor / "onbellek.json";
    const kesinti::Durum onceki_onbellek = kesinti::onbellek_durumu(onbellek_yolu);
    const kesinti::Durum onceki_kayit = kesinti::kayit_durumu(klasor / "kayitlar");
    if (!onceki_onbellek.hata.empty() || !onceki_kayit.hata.empty()) return 3;
    Onbellek onbellek;
    if (onbellek.yukle(onbellek_yolu, kesinti::IMZA).bozuk) return 3;
    Kayitci kayitci(klasor / "kayitlar", true, klasor / "NOTLARIM.txt");
    std::size_t sira = onceki_kayit.adet;
    std::size_t girdi = onceki_onbellek.adet;
    hazir();
    for (;;) {
        ayarlar.guncelle("son_ozel_hedefler", sonraki_hedefler);
        onbellek.ekle(kesinti::girdi_anahtari(girdi), kesinti::girdi_cevirisi(girdi));
        ++girdi;
        onbellek.kaydet(onbellek_yolu, kesinti::IMZA);
        kayitci.oku_kaydet("Crix", "Party", kesinti::kayit_ham(sira), "hello", "merhaba", "google");
        ++sira;
    }
}
