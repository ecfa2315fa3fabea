/*
 * Scales a grey page by area averaging, one axis at a time: for each axis a table of source cells
 * and weights is worked out once, then applied to every row and afterwards to every column.
 */
#include "capture/oku_ag_girdi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvix::oku {

namespace {

// For each of `hedef` output cells over `kaynak` source cells: the source cells it covers with
// the share of each, as (first cell, weights).
struct Kapsam {
    // The weights belong to consecutive source cells from `ilk` on and add up to 1 but for
    // rounding, so a flat area keeps its grey level.
    int ilk = 0;
    std::vector<float> agirlik;
};

std::vector<Kapsam> kapsamlar(int kaynak, int hedef) {
    std::vector<Kapsam> v(static_cast<std::size_t>(hedef));
    // Source cells per output cell, below 1 when enlarging. With 5 cells onto 2 it is 2.5: output
    // 0 takes cells 0, 1, 2 at 0.4, 0.4, 0.2, and output 1 takes cells 2, 3, 4 at 0.2, 0.4, 0.4.
    const double adim = double(kaynak) / hedef;
    for (int i = 0; i < hedef; ++i) {
        const double bas = i * adim, son = (i + 1) * adim;
        Kapsam& k = v[static_cast<std::size_t>(i)];
        k.ilk = std::min(kaynak - 1, static_cast<int>(std::floor(bas)));
        const int sonuncu = std::min(kaynak - 1, static_cast<int>(std::ceil(son)) - 1);
        // Runs at least once, so no output cell is left without a weight.
        for (int s = k.ilk; s <= std::max(k.ilk, sonuncu); ++s) {
            const double pay = std::min<double>(son, s + 1) - std::max<double>(bas, s);
            k.agirlik.push_back(static_cast<float>(std::max(0.0, pay) / adim));
        }
    }
    return v;
}

}  // namespace

GriResim ag_girdisi(const GriResim& sayfa) {
    if (sayfa.genislik <= 0 || sayfa.yukseklik <= 0 ||
        sayfa.piksel.size() < static_cast<std::size_t>(sayfa.genislik) * sayfa.yukseklik)
        return {};
    const int y = AG_YUKSEKLIGI;
    // A 300 x 24 page becomes 400 x 32; a page already 32 rows high passes through unchanged.
    const int g = std::max(1, static_cast<int>(std::lround(double(sayfa.genislik) * y / sayfa.yukseklik)));
    const std::vector<Kapsam> yatay = kapsamlar(sayfa.genislik, g), dikey = kapsamlar(sayfa.yukseklik, y);

    // Across first, into floats, then down.
    std::vector<float> ara(static_cast<std::size_t>(g) * sayfa.yukseklik);
    for (int r = 0; r < sayfa.yukseklik; ++r) {
        const std::uint8_t* satir = sayfa.piksel.data() + static_cast<std::size_t>(r) * sayfa.genislik;
        for (int x = 0; x < g; ++x) {
            const Kapsam& k = yatay[static_cast<std::size_t>(x)];
            float t = 0;
            for (std::size_t i = 0; i < k.agirlik.size(); ++i) t += k.agirlik[i] * satir[k.ilk + static_cast<int>(i)];
            ara[static_cast<std::size_t>(r) * g + x] = t;
        }
    }
    GriResim s{g, y, std::vector<std::uint8_t>(static_cast<std::size_t>(g) * y)};
    for (int r = 0; r < y; ++r) {
        const Kapsam& k = dikey[static_cast<std::size_t>(r)];
        for (int x = 0; x < g; ++x) {
            float t = 0;
            for (std::size_t i = 0; i < k.agirlik.size(); ++i)
                t += k.agirlik[i] * ara[static_cast<std::size_t>(k.ilk + static_cast<int>(i)) * g + x];
            // Rounding happens only here, since the first pass stays in floats.
            s.piksel[static_cast<std::size_t>(r) * g + x] =
                static_cast<std::uint8_t>(std::clamp(std::lround(t), 0L, 255L));
        }
    }
    return s;
}

}  // namespace tarvix::oku
