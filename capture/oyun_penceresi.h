#pragma once
// The game's main window, found by its class and process and then kept by its id: the one finder
// behind the capture, the message sender and the send's verification, so that a read and a send
// always act on the same window. Titles play no part: another window may carry the game's.

#include <mutex>
#include <optional>
#include <string>

#include "core/ayarlar.h"
#include "platform/pencereler.h"

namespace tarvix {

// The program's file name in a process path: its last component, after the last '\' or '/'.
std::string surec_dosya_adi(const std::string& yol);

// True when `sinif` equals `pencere_sinifi` and the last component of `surec_yolu` (after the
// last '\' or '/') equals `surec_adi`, both under Unicode case folding.
bool oyun_penceresi_adlari_mi(const std::string& sinif, const std::string& surec_yolu,
                              const std::string& pencere_sinifi, const std::string& surec_adi);

// The game's-window test on a live window: the class first, the process only for windows of the
// right class. Throws platform::PlatformHatasi when a query fails.
bool oyun_penceresi_mi(platform::Pencereler& pencereler, platform::PencereKimligi pencere,
                       const std::string& pencere_sinifi, const std::string& surec_adi);

class OyunPenceresi {
public:
    // The game is the settings' `pencere_sinifi` and `surec_adi`, read at every call, so that a
    // change takes effect at once. Both must outlive the finder. Safe to call from any thread.
    OyunPenceresi(platform::Pencereler& pencereler, const AyarSahibi& ayarlar)
        : pencereler_(pencereler), ayarlar_(ayarlar) {}

    // The game's window: the one found before while it exists and still passes the test (checked
    // on every call), else a fresh look in system order, visible windows first. nullopt when
    // there is none or the desktop cannot be enumerated (logged).
    std::optional<platform::PencereKimligi> bul();
    // True when the foreground window belongs to the game.
    bool onde_mi();

    platform::Pencereler& pencereler() { return pencereler_; }

private:
    std::optional<platform::PencereKimligi> _ara(const std::string& pencere_sinifi, const std::string& surec_adi);

    platform::Pencereler& pencereler_;
    const AyarSahibi& ayarlar_;
    std::mutex kilit_;
    platform::PencereKimligi tutulan_ = 0;
};

}  // namespace tarvix
