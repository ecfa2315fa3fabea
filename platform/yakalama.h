#pragma once
// Window capture facility: frames of one top-level window, delivered on the facility's thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tarvix::platform {

// One delivered frame: B, G, R, A bytes, rows top to bottom; valid only during the callback.
struct KareGorunumu {
    const std::uint8_t* veri = nullptr;
    int yukseklik = 0;
    int genislik = 0;
    int kanal = 4;
    std::size_t satir_adimi = 0;  // bytes per row
};

class YakalamaOturumu {
public:
    virtual ~YakalamaOturumu() = default;
    virtual void durdur() = 0;
};

class YakalamaAraci {
public:
    virtual ~YakalamaAraci() = default;
    using KareGeldi = std::function<void(const KareGorunumu&)>;
    using Kapandi = std::function<void()>;
    // Starts capturing the window with this title on the facility's own thread.
    // Throws PlatformHatasi when the capture cannot be started.
    virtual std::unique_ptr<YakalamaOturumu> baslat(const std::string& baslik, KareGeldi kare_geldi,
                                                    Kapandi kapandi) = 0;
};

}  // namespace tarvix::platform
