#pragma once
// Helpers of the capture tests on both backends (X11 under Xvfb, Win32 under Wine): one request
// to a session, its frame copied out, and colours counted in it.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/yakalama.h"

namespace tarvix::yakalama_testi {

// One frame as B, G, R, A rows without padding.
struct Kare {
    int genislik = 0, yukseklik = 0;
    std::vector<std::uint8_t> bgra;
    std::array<int, 3> rgb(int x, int y) const {
        const std::uint8_t* p = bgra.data() + (static_cast<std::size_t>(y) * genislik + x) * 4;
        return {p[2], p[1], p[0]};
    }
};

// What one request answered, and its frame.
struct Istek {
    platform::KareSonucu sonuc;
    std::optional<Kare> kare;
};

inline Istek kare_iste(platform::YakalamaOturumu& oturum,
                       std::chrono::milliseconds sure = std::chrono::seconds(15)) {
    Istek i;
    i.sonuc = oturum.kare_al(std::chrono::steady_clock::now() + sure, [&](const platform::KareGorunumu& k) {
        Kare g{k.genislik, k.yukseklik, std::vector<std::uint8_t>(static_cast<std::size_t>(k.genislik) * k.yukseklik * 4)};
        for (int y = 0; y < k.yukseklik; ++y)
            std::copy_n(k.veri + y * k.satir_adimi, static_cast<std::size_t>(k.genislik) * 4,
                        g.bgra.data() + static_cast<std::size_t>(y) * k.genislik * 4);
        i.kare = std::move(g);
    });
    return i;
}

// Pixels of exactly this colour in the rectangle [sol, sag) x [ust, alt).
inline int renk_sayisi(const Kare& k, std::array<int, 3> renk, int sol, int ust, int sag, int alt) {
    int n = 0;
    for (int y = ust; y < alt; ++y)
        for (int x = sol; x < sag; ++x) n += k.rgb(x, y) == renk;
    return n;
}

}  // namespace tarvix::yakalama_testi
