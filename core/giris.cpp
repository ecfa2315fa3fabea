/*
 * Takes the start through its stages by calling the functions in GirisParcalari: the instance
 * lock, then either the region selector or settings, launcher, build and run. A stage can end the
 * start early, and the returned number becomes the exit status.
 */
#include "core/giris.h"

#include <algorithm>

#include "core/uygulama.h"

namespace tarvix {

namespace {

// An empty member is skipped and an exception dropped, so the exit status never depends on the
// splash. A full start calls this twice, so the member must bear repetition.
void splash_kapat(const GirisParcalari& p) {
    try {
        if (p.splash_kapat) p.splash_kapat();
    } catch (...) {
    }
}

}  // namespace

int giris(const std::vector<std::string>& argumanlar, const GirisParcalari& p, std::ostream& hata_akisi,
          std::ostream& cikis_akisi) {
    // The region selector saves the settings too, so it waits its turn like the program.
    bool tek = true;
    try {
        if (p.tek_ornek) tek = p.tek_ornek();
    } catch (...) {
        // No lock file (a read-only folder): the settings load says what is wrong.
    }
    if (!tek) {
        splash_kapat(p);
        hata_akisi << ZATEN_CALISIYOR << "\n";
        try {
            if (p.uyari_goster) p.uyari_goster(ZATEN_CALISIYOR);
        } catch (...) {
        }
        return 1;
    }

    if (std::find(argumanlar.begin(), argumanlar.end(), "--bolge") != argumanlar.end()) {
        splash_kapat(p);
        return p.bolge_sec();
    }

    Json ayarlar;
    try {
        ayarlar = p.ayar_yukle();
    } catch (...) {
        hata_akisi << hata_ozeti(std::current_exception()) << "\n";
        return 1;
    }
    splash_kapat(p);
    try {
        // Any answer but "baslat" ends with status 0; an exception gives 1.
        if (p.baslatici(ayarlar) != "baslat") return 0;
    } catch (...) {
        hata_akisi << hata_ozeti(std::current_exception()) << "\n";
        return 1;
    }

    std::function<void()> calistir;
    try {
        calistir = p.uygulama_kur();
    } catch (...) {
        hata_akisi << hata_ozeti(std::current_exception()) << "\n";
        cikis_akisi << "\nBaslatilamadi. Yukaridaki hatayi paylas.\n";
        cikis_akisi.flush();
        return 1;
    }
    splash_kapat(p);
    // Runs outside the try blocks, so an exception from here leaves giris and is not reported as a
    // failed start.
    calistir();
    return 0;
}

}  // namespace tarvix
