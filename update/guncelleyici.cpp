// The self-update functions behind the controller's interface.
#include <stdexcept>

#include "platform/fabrika.h"
#include "update/guncelle.h"

namespace tarvix::guncelle {

// The parts are handed in, so a caller can supply its own process services and folder. surec_ is
// dereferenced at install time and must not be null by then.
Guncelleyici::Guncelleyici(std::unique_ptr<platform::Surec> surec, std::filesystem::path gecici_klasor,
                           std::stop_token durdurma)
    : surec_(std::move(surec)), gecici_(std::move(gecici_klasor)), durdurma_(std::move(durdurma)) {}

Guncelleyici::Guncelleyici(std::stop_token durdurma)
    : Guncelleyici(platform::surec_olustur(), platform::gecici_klasor(), std::move(durdurma)) {}

DenetimSonucu Guncelleyici::denetle(const std::string& depo, const std::string& surum) {
    // The namespace must be spelled out, since the member of the same name hides the free
    // function. The request runs without the lock, which is taken just to store the digest.
    DenetimSonucu s = guncelle::denetle(depo, surum, 10.0, durdurma_);
    if (s.kayit) {
        std::lock_guard k(kilit_);
        adres_ozetleri_[s.kayit->url] = s.kayit->ozet;
    }
    return s;
}

void Guncelleyici::indir(const std::string& url, const std::string& yol, std::int64_t boyut,
                         const std::function<void(int)>& ilerleme) {
    {
        // Whatever was at this path before is gone now; so is its digest.
        std::lock_guard k(kilit_);
        // Erased before the download starts: if it throws, the path has no digest and an install
        // from it is refused.
        arsiv_ozetleri_.erase(yol);
    }
    guncelle::indir(url, metin_yolu(yol), boyut, ilerleme, 30.0, durdurma_);
    std::lock_guard k(kilit_);
    // Reached after a complete download. The url must be the exact text that denetle returned,
    // otherwise no digest is found and none is stored for the archive.
    if (auto o = adres_ozetleri_.find(url); o != adres_ozetleri_.end()) arsiv_ozetleri_[yol] = o->second;
}

std::string Guncelleyici::kur_ve_yeniden_baslat(const std::string& arsiv, const std::string& klasor,
                                                std::uint32_t surec) {
    std::string ozet;
    {
        std::lock_guard k(kilit_);
        // The key is the path text itself, so arsiv must be spelled as it was for indir. An
        // unknown path leaves ozet empty, which fails verification.
        if (auto o = arsiv_ozetleri_.find(arsiv); o != arsiv_ozetleri_.end()) ozet = o->second;
    }
    return kur_ve_yeniden_baslat(arsiv, ozet, klasor, surec);
}

std::string Guncelleyici::kur_ve_yeniden_baslat(const std::string& arsiv, const std::string& ozet,
                                                const std::string& klasor, std::uint32_t surec) {
    // Success becomes an empty string, an error its text. surec is the id of the process to wait
    // for, while surec_ holds the platform services.
    return guncelle::kur_ve_yeniden_baslat(metin_yolu(arsiv), ozet, metin_yolu(klasor), surec, *surec_, gecici_)
        .value_or(std::string());
}

}  // namespace tarvix::guncelle
