#pragma once
// Window capture facility: a session holds one top-level window, named by its id, and takes a
// frame of it only when asked, on the asking thread. Nothing runs and nothing is polled between
// two requests.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/pencereler.h"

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
    // Like `kare_al`, for the window's columns [sol, sol + genislik) and rows [ust, ust + yukseklik)
    // only, clipped to the window as goruntu::kirp clips (a part wholly outside it is handed over
    // with no pixels, one of its sides 0). A
    // backend that can read a part of the window reads only that; this one cuts it out of a frame.
    virtual KareSonucu bolge_al(std::chrono::steady_clock::time_point son_an, int sol, int ust, int genislik,
                                int yukseklik, const KareGeldi& kare_geldi) {
        return kare_al(son_an, [&](const KareGorunumu& k) { kare_geldi(bolge_gorunumu(k, sol, ust, genislik, yukseklik)); });
    }

    // How this session reads its window, for the log (empty until the first frame, or when the
    // backend has one way only).
    virtual std::string yontem() const { return {}; }

    // The part of `k` as a view into the same bytes: both edges of each side clamped to the frame.
    static KareGorunumu bolge_gorunumu(const KareGorunumu& k, int sol, int ust, int genislik, int yukseklik) {
        const auto sinirla = [](long long v, int ust_sinir) { return std::clamp<long long>(v, 0, std::max(ust_sinir, 0)); };
        const long long x0 = sinirla(sol, k.genislik), y0 = sinirla(ust, k.yukseklik);
        const long long x1 = sinirla(static_cast<long long>(sol) + std::max(genislik, 0), k.genislik);
        const long long y1 = sinirla(static_cast<long long>(ust) + std::max(yukseklik, 0), k.yukseklik);
        KareGorunumu g = k;
        g.genislik = static_cast<int>(x1 - x0);
        g.yukseklik = static_cast<int>(y1 - y0);
        if (g.genislik > 0 && g.yukseklik > 0)
            g.veri = k.veri + static_cast<std::size_t>(y0) * k.satir_adimi + static_cast<std::size_t>(x0) * k.kanal;
        return g;
    }
};

class YakalamaAraci {
public:
    virtual ~YakalamaAraci() = default;
    // Opens a session of this window. Throws PlatformHatasi when there is no such window or the
    // capture cannot be set up.
    virtual std::unique_ptr<YakalamaOturumu> ac(PencereKimligi pencere) = 0;
};

}  // namespace tarvix::platform
