#pragma once
// Window capture facility: a session holds one top-level window, found by its title, and takes a
// frame of it only when asked, on the asking thread. Nothing runs and nothing is polled between
// two requests.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tarvix::platform {

// One frame: B, G, R, A bytes, rows top to bottom; valid only during the call it is handed to.
struct KareGorunumu {
    const std::uint8_t* veri = nullptr;
    int yukseklik = 0;
    int genislik = 0;
    int kanal = 4;
    std::size_t satir_adimi = 0;  // bytes per row
};

enum class KareSonucu {
    verildi,      // the frame was handed over
    zaman_asimi,  // the window had nothing to read (unmapped, minimised, just opened) until the deadline
    kapandi,      // the window is gone; the session gives nothing more
};

class YakalamaOturumu {
public:
    using KareGeldi = std::function<void(const KareGorunumu&)>;
    virtual ~YakalamaOturumu() = default;  // ends the capture
    // Takes one frame of the window now and hands it to `kare_geldi` before returning. Waits, at
    // the latest until `son_an`, only while the window has nothing to read; a closing window ends
    // the wait at once. Throws PlatformHatasi when the capture fails while the window still exists.
    // One request at a time.
    virtual KareSonucu kare_al(std::chrono::steady_clock::time_point son_an, const KareGeldi& kare_geldi) = 0;
};

class YakalamaAraci {
public:
    virtual ~YakalamaAraci() = default;
    // Opens a session of the window with this title. Throws PlatformHatasi when there is no such
    // window or the capture cannot be set up.
    virtual std::unique_ptr<YakalamaOturumu> ac(const std::string& baslik) = 0;
};

}  // namespace tarvix::platform
