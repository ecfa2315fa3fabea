/*
 * Answers window queries from the list the test fills in. The getters for a window's properties go
 * through bul, which throws for an id that is not listed, while pencere_mi and surec_yolu treat an
 * unknown id as an ordinary answer.
 */
#include "platform/sahte/sahte.h"

namespace tarvix::platform::sahte {

const SahtePencereler::Pencere& SahtePencereler::bul(PencereKimligi pencere) const {
    // Scans in list order, so with a duplicated id the first entry answers.
    for (const auto& [kimlik, p] : pencereler)
        if (kimlik == pencere) return p;
    throw PlatformHatasi("pencere yok: " + std::to_string(pencere));
}

std::vector<PencereKimligi> SahtePencereler::ust_pencereler() {
    // Counted before the scripted failure, so failed enumerations are included.
    ++numaralandirma_sayisi;
    if (numaralandirma_bozuk) throw PlatformHatasi("EnumWindows basarisiz");
    std::vector<PencereKimligi> v;
    // Entries with gorunur false or simge true are listed as well.
    for (const auto& [kimlik, p] : pencereler) v.push_back(kimlik);
    return v;
}

std::string SahtePencereler::sinif(PencereKimligi pencere) { return bul(pencere).sinif; }
std::string SahtePencereler::baslik(PencereKimligi pencere) { return bul(pencere).baslik; }
bool SahtePencereler::gorunur_mu(PencereKimligi pencere) { return bul(pencere).gorunur; }
bool SahtePencereler::simge_mi(PencereKimligi pencere) { return bul(pencere).simge; }

bool SahtePencereler::pencere_mi(PencereKimligi pencere) {
    for (const auto& [kimlik, p] : pencereler)
        if (kimlik == pencere) return true;
    return false;
}

std::uint32_t SahtePencereler::surec_kimligi(PencereKimligi pencere) { return bul(pencere).surec; }

std::optional<std::string> SahtePencereler::surec_yolu(std::uint32_t surec) {
    auto it = surec_yollari.find(surec);
    if (it == surec_yollari.end()) return std::nullopt;
    return it->second;
}

PencereKimligi SahtePencereler::on_pencere() { return on; }

}  // namespace tarvix::platform::sahte
