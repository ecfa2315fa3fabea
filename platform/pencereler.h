#pragma once
// Top-level windows of the desktop: enumeration, class, title, state, owning process, foreground.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/hata.h"

namespace tarvix::platform {

// Native window handle (HWND on Windows, X11 Window id); 0 means none.
using PencereKimligi = std::uintptr_t;

// A window's rectangle on the desktop, in the system's pixels.
struct Dikdortgen {
    int x = 0, y = 0, genislik = 0, yukseklik = 0;
};

class Pencereler {
public:
    virtual ~Pencereler() = default;

    // Top-level windows in the system's order. Throws PlatformHatasi when enumeration fails.
    virtual std::vector<PencereKimligi> ust_pencereler() = 0;
    // Window class (X11: the class part of WM_CLASS). Throws PlatformHatasi.
    virtual std::string sinif(PencereKimligi pencere) = 0;
    // Title as UTF-8, empty when it has none. Throws PlatformHatasi.
    virtual std::string baslik(PencereKimligi pencere) = 0;
    virtual bool gorunur_mu(PencereKimligi pencere) = 0;
    virtual bool simge_mi(PencereKimligi pencere) = 0;
    virtual bool pencere_mi(PencereKimligi pencere) = 0;
    // Id of the owning process, 0 when unknown.
    virtual std::uint32_t surec_kimligi(PencereKimligi pencere) = 0;
    // Full image path of a process (for a Wine process on X11: its Windows program path),
    // nullopt when the process cannot be queried.
    virtual std::optional<std::string> surec_yolu(std::uint32_t surec) = 0;
    // The foreground (active) window, 0 when there is none.
    virtual PencereKimligi on_pencere() = 0;
    // Where the window stands on the desktop (its client area on Windows, the window itself on
    // X11); nullopt when it cannot be asked (a backend without the query, a window gone).
    virtual std::optional<Dikdortgen> dikdortgen(PencereKimligi) { return std::nullopt; }
};

}  // namespace tarvix::platform
