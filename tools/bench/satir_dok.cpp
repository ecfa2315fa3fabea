// tarvix-satir-dok: writes the row pages the line reader hands to the engine, one PGM per row
// (OUT/<image>_<row>.pgm), and prints where each row lies in the prepared image: for looking at
// what the engine was given when a line is misread. With --ag, the pages the chat network reads
// instead of Tesseract's.
//
//     tarvix-satir-dok [--ag] OUT RESIM.png...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "capture/oku_hazirlik.h"
#include "capture/resim_oku.h"
#include "core/ayar.h"
#include "core/ayarlar.h"

int main(int argc, char** argv) {
    const bool ag = argc > 1 && std::string(argv[1]) == "--ag";
    const auto kaynak = ag ? tarvix::oku::SayfaKaynagi::sohbet_agi : tarvix::oku::SayfaKaynagi::tesseract;
    if (ag) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::cerr << "Kullanim: tarvix-satir-dok [--ag] CIKTI_KLASORU RESIM.png...\n";
        return 2;
    }
    const std::filesystem::path cikti = argv[1];
    std::filesystem::create_directories(cikti);
    // The settings `--resim-oku` reads with, so that the pages are the ones the benchmark read.
    const tarvix::Ayarlar ayarlar = tarvix::ayarlari_oku(tarvix::ayar::yukle());
    for (int i = 2; i < argc; ++i) {
        const auto resim = tarvix::resim_yukle(argv[i]);
        if (!resim) {
            std::cerr << "Resim okunamadi: " << argv[i] << '\n';
            return 1;
        }
        const tarvix::Goruntu hazir = tarvix::okunacak_hale_getir(*resim, std::nullopt, ayarlar);
        const auto satirlar = tarvix::oku::satirlari_hazirla(hazir, kaynak);
        const std::string ad = std::filesystem::path(argv[i]).stem().string();
        std::printf("%s: %zu satir (hazir resim %dx%d)\n", argv[i], satirlar.size(), hazir.genislik, hazir.yukseklik);
        for (std::size_t s = 0; s < satirlar.size(); ++s) {
            const auto& sayfa = satirlar[s].sayfa;
            char son[32];
            std::snprintf(son, sizeof son, "_%02zu.pgm", s);
            std::ofstream f(cikti / (ad + son), std::ios::binary);
            f << "P5\n" << sayfa.genislik << ' ' << sayfa.yukseklik << "\n255\n";
            f.write(reinterpret_cast<const char*>(sayfa.piksel.data()), static_cast<std::streamsize>(sayfa.piksel.size()));
            const auto& b = satirlar[s].bant;
            std::printf("  %02zu: satir %d-%d, sutun %d-%d, sayfa %dx%d\n", s, b.ust, b.alt, b.sol, b.sag, sayfa.genislik,
                        sayfa.yukseklik);
        }
    }
    return 0;
}
