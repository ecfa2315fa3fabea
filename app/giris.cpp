#include "app/giris.h"

#include <algorithm>
#include <fstream>

#include "core/metin.h"
#include "platform/surec.h"

namespace tarvix {

namespace {

void splash_kapat(const GirisParcalari& p) {
    try {
        if (p.splash_kapat) p.splash_kapat();
    } catch (...) {
    }
}

void hata_goster(const GirisParcalari& p, const std::string& metin) {
    try {
        if (p.hata_goster) p.hata_goster(metin);
    } catch (...) {
        // No window to be had: the console text is all there is.
    }
}

}  // namespace

std::string klasor_yazilamiyor_metni(const std::filesystem::path& klasor, const std::string& ayrinti) {
    return "Tarvix bu klasöre yazamıyor:\n" + ortak_metin::yol_metni(klasor) +
           "\n\nAyarlar, çeviri önbelleği ve kayıtlar bu klasörde tutulur. Tarvix klasörünü yazabildiğiniz "
           "bir yere (örneğin Belgeler ya da Masaüstü) taşıyın ya da bu klasörün yazma iznini açın, sonra "
           "Tarvix'i yeniden başlatın.\n\nAyrıntı: " +
           ayrinti;
}

std::string baslatilamadi_metni(const std::string& ayrinti) {
    return "Tarvix başlatılamadı.\n\n" + ayrinti +
           "\n\nSorun sürerse bu pencerenin metnini paylaşın; çözmemize yardımcı olur.";
}

std::string kilit_alinamadi_metni(const std::filesystem::path& klasor, const std::string& ayrinti) {
    return "Tarvix başlatılamadı: bu klasördeki tarvix.kilit açılamıyor.\n" + ortak_metin::yol_metni(klasor) +
           "\n\nBu dosya, aynı klasörde iki Tarvix'in birden çalışıp aynı ayarları ve kayıtları bozmasını "
           "önler. Bu adda bir klasör ya da açılamayan bir dosya varsa silin, sonra Tarvix'i yeniden "
           "başlatın.\n\nAyrıntı: " +
           ayrinti;
}

bool klasor_yazilabilir_mi(const std::filesystem::path& klasor) {
    std::error_code hata;
    if (!std::filesystem::is_directory(klasor, hata)) return false;
    const std::filesystem::path deneme =
        klasor / (".tarvix-yazma-denemesi-" + std::to_string(platform::kendi_surec_kimligi()));
    const bool yazildi = static_cast<bool>(std::ofstream(deneme, std::ios::binary));
    std::filesystem::remove(deneme, hata);
    return yazildi;
}

int giris(const std::vector<std::string>& argumanlar, const GirisParcalari& p, std::ostream& hata_akisi,
          std::ostream& cikis_akisi) {
    // The region selector runs beside a running program: it writes only `chat_kutusu`, by a
    // single-key update of the file, which the running program's settings owner takes in at once.
    if (std::find(argumanlar.begin(), argumanlar.end(), "--bolge") != argumanlar.end()) {
        splash_kapat(p);
        return p.bolge_sec();
    }

    bool tek = true;
    try {
        if (p.tek_ornek) tek = p.tek_ornek();
    } catch (...) {
        // Without the lock a second Tarvix would write the same files. Only where nothing can be
        // written at all is there nothing to guard, and the settings load says what to do.
        const std::string ozet = hata_ozeti(std::current_exception());
        if (!p.klasor_yazilabilir || p.klasor_yazilabilir()) {
            splash_kapat(p);
            hata_akisi << ozet << "\n";
            hata_goster(p, kilit_alinamadi_metni(p.klasor, ozet));
            return 1;
        }
    }
    if (!tek) {
        splash_kapat(p);
        try {
            if (p.calisani_uyandir) p.calisani_uyandir();
        } catch (...) {
            // The message below still tells the player where to look.
        }
        hata_akisi << ZATEN_CALISIYOR << "\n";
        hata_goster(p, ZATEN_CALISIYOR);
        return 1;
    }

    Json ayarlar;
    try {
        ayarlar = p.ayar_yukle();
    } catch (...) {
        const std::string ozet = hata_ozeti(std::current_exception());
        hata_akisi << ozet << "\n";
        splash_kapat(p);
        hata_goster(p, klasor_yazilamiyor_metni(p.klasor, ozet));
        return 1;
    }
    splash_kapat(p);
    try {
        if (p.baslatici(ayarlar) != "baslat") return 0;
    } catch (...) {
        const std::string ozet = hata_ozeti(std::current_exception());
        hata_akisi << ozet << "\n";
        hata_goster(p, baslatilamadi_metni(ozet));
        return 1;
    }

    std::function<void()> calistir;
    try {
        calistir = p.uygulama_kur();
    } catch (...) {
        const std::string ozet = hata_ozeti(std::current_exception());
        hata_akisi << ozet << "\n";
        cikis_akisi << "\nBaslatilamadi. Yukaridaki hatayi paylas.\n";
        cikis_akisi.flush();
        splash_kapat(p);
        hata_goster(p, baslatilamadi_metni(ozet));
        return 1;
    }
    splash_kapat(p);
    calistir();
    return 0;
}

}  // namespace tarvix
