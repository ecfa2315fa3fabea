#pragma once
// The installation of a found release, written once for the launcher and the panel: download the
// archive into the temporary folder with progress, then hand it to the replacement script.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "core/metin.h"
#include "core/parcalar.h"

namespace tarvix {

// Where the archive of release `surum` is downloaded.
inline std::filesystem::path guncelleme_arsivi(const std::filesystem::path& gecici_klasor, const std::string& surum) {
    return gecici_klasor / ("tarvix-" + surum + ".zip");
}

// Downloads `kayit` and starts the replacement script, which waits for process `surec` to end.
// Reports whole download percentages through `ilerleme`. Empty when the script has started, else
// the user-facing error text. Never throws.
inline std::string guncellemeyi_indir_ve_kur(GuncelleyiciArayuzu& g, const GuncellemeKaydi& kayit,
                                             const std::filesystem::path& gecici_klasor,
                                             const std::filesystem::path& kurulum_klasoru, std::uint32_t surec,
                                             const std::function<void(int)>& ilerleme) {
    const std::filesystem::path arsiv_yolu = guncelleme_arsivi(gecici_klasor, kayit.surum);
    const std::string arsiv = ortak_metin::yol_metni(arsiv_yolu);
    try {
        g.indir(kayit.url, arsiv, kayit.boyut > 0 ? kayit.boyut : 0, ilerleme);
    } catch (const std::exception& e) {
        return std::string("İndirme başarısız: ") + e.what();
    }
    std::string hata;
    try {
        hata = g.kur_ve_yeniden_baslat(arsiv, ortak_metin::yol_metni(kurulum_klasoru), surec);
    } catch (const std::exception& e) {
        hata = e.what();
    }
    // A refused archive is of no further use, and one that failed its digest must not linger.
    if (!hata.empty()) {
        std::error_code e;
        std::filesystem::remove(arsiv_yolu, e);
    }
    return hata;
}

}  // namespace tarvix
