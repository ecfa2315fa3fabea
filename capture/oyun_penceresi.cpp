/*
 * Finds the game's window by class name and process file name, and remembers its id between calls.
 * bul tests the remembered id again and falls back to _ara, which scans the top-level windows;
 * both rely on oyun_penceresi_mi for the decision. onde_mi applies the same test to the foreground
 * window and does not touch the remembered id. kilit_ guards tutulan_, where 0 means that nothing
 * is remembered.
 */
#include "capture/oyun_penceresi.h"

#include <exception>
#include <vector>

#include <QLoggingCategory>
#include <QString>

namespace tarvix {

namespace {

Q_LOGGING_CATEGORY(lcOyunPenceresi, "tarvix.goz", QtInfoMsg)

QString katlanmis(const std::string& s) { return QString::fromStdString(s).toCaseFolded(); }

}  // namespace

std::string surec_dosya_adi(const std::string& yol) {
    const auto i = yol.find_last_of("\\/");
    // "C:\a\b.exe" gives "b.exe"; a path without a separator comes back whole, and one ending in a
    // separator gives an empty string.
    return i == std::string::npos ? yol : yol.substr(i + 1);
}

bool oyun_penceresi_adlari_mi(const std::string& sinif, const std::string& surec_yolu,
                              const std::string& pencere_sinifi, const std::string& surec_adi) {
    return katlanmis(sinif) == katlanmis(pencere_sinifi) &&
           katlanmis(surec_dosya_adi(surec_yolu)) == katlanmis(surec_adi);
}

bool oyun_penceresi_mi(platform::Pencereler& pencereler, platform::PencereKimligi pencere,
                       const std::string& pencere_sinifi, const std::string& surec_adi) {
    const std::string sinif = pencereler.sinif(pencere);
    // The process is opened only for windows of the right class.
    if (katlanmis(sinif) != katlanmis(pencere_sinifi)) return false;
    const std::uint32_t surec = pencereler.surec_kimligi(pencere);
    // An id of 0 means no process was found, so there is no path to ask for.
    if (surec == 0) return false;
    const auto yol = pencereler.surec_yolu(surec);
    return yol && oyun_penceresi_adlari_mi(sinif, *yol, pencere_sinifi, surec_adi);
}

std::optional<platform::PencereKimligi> OyunPenceresi::bul() {
    const AyarAnligi a = ayarlar_.anlik();
    const std::string& pencere_sinifi = a->pencere_sinifi;
    const std::string& surec_adi = a->surec_adi;
    // Held through the scan as well, so threads calling together do not each search and store
    // different windows.
    std::lock_guard kilit(kilit_);
    if (tutulan_ != 0) {
        try {
            // An id the system reused for another program's window fails the test.
            if (pencereler_.pencere_mi(tutulan_) &&
                oyun_penceresi_mi(pencereler_, tutulan_, pencere_sinifi, surec_adi))
                return tutulan_;
        } catch (const std::exception&) {
            // Gone between the two queries.
        }
        // Reached when the test fails or a query throws; forgetting the id first means that a
        // failed search leaves nothing stale behind.
        tutulan_ = 0;
    }
    const auto bulunan = _ara(pencere_sinifi, surec_adi);
    if (bulunan) tutulan_ = *bulunan;
    return bulunan;
}

std::optional<platform::PencereKimligi> OyunPenceresi::_ara(const std::string& pencere_sinifi,
                                                            const std::string& surec_adi) {
    std::vector<platform::PencereKimligi> liste;
    try {
        liste = pencereler_.ust_pencereler();
    } catch (const std::exception& e) {
        qCWarning(lcOyunPenceresi, "Oyun pencereleri taranamadi: %s", e.what());
        return std::nullopt;
    }
    // A hidden game window (a second client starting up) is taken only when no other is shown:
    // keys cannot reach it.
    std::optional<platform::PencereKimligi> gizli;
    // The first visible match ends the scan at once, while the first hidden one is only noted:
    // hidden A then visible B gives B, hidden A then hidden C gives A. The try sits inside the
    // loop so that one failing window does not stop the search.
    for (const auto pencere : liste) {
        try {
            if (!oyun_penceresi_mi(pencereler_, pencere, pencere_sinifi, surec_adi)) continue;
            if (pencereler_.gorunur_mu(pencere)) return pencere;
            if (!gizli) gizli = pencere;
        } catch (const std::exception&) {
            // A window that vanished or cannot be queried is not the game's.
        }
    }
    if (!gizli)
        qCWarning(lcOyunPenceresi, "Oyun penceresi bulunamadi (surec=%s, sinif=%s).", surec_adi.c_str(),
                  pencere_sinifi.c_str());
    return gizli;
}

bool OyunPenceresi::onde_mi() {
    try {
        const AyarAnligi a = ayarlar_.anlik();
        // The foreground window itself is tested, not tutulan_, so any window of the game counts
        // and no lock is needed.
        const auto on = pencereler_.on_pencere();
        return on != 0 && oyun_penceresi_mi(pencereler_, on, a->pencere_sinifi, a->surec_adi);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace tarvix
