#include "capture/oku_maske.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace tarvix::oku {

namespace {

// One grey value per RGB pixel; empty for an image without (enough) pixels.
template <typename Donusum>
GriResim her_piksel(const Goruntu& resim, Donusum donustur) {
    GriResim gri;
    if (resim.bos() || resim.rgb.size() < static_cast<std::size_t>(resim.genislik) * resim.yukseklik * 3)
        return gri;
    gri.genislik = resim.genislik;
    gri.yukseklik = resim.yukseklik;
    const std::size_t n = static_cast<std::size_t>(gri.genislik) * gri.yukseklik;
    gri.piksel.resize(n);
    const std::uint8_t* p = resim.rgb.data();
    for (std::size_t i = 0; i < n; ++i, p += 3) gri.piksel[i] = donustur(p);
    return gri;
}

}  // namespace

GriResim parlak_kanal(const Goruntu& resim) {
    return her_piksel(resim, [](const std::uint8_t* p) { return std::max({p[0], p[1], p[2]}); });
}

int otsu_esigi(const GriResim& gri) {
    std::array<double, 256> hist{};
    for (std::uint8_t v : gri.piksel) hist[v] += 1;
    const double toplam = static_cast<double>(gri.piksel.size());
    if (toplam == 0) return 0;
    double tum_agirlik = 0;
    for (int i = 0; i < 256; ++i) tum_agirlik += i * hist[i];
    double arka = 0, arka_agirlik = 0, en_iyi = -1;
    int esik = 0;
    for (int t = 0; t < 256; ++t) {
        arka += hist[t];
        if (arka == 0) continue;
        const double on = toplam - arka;
        if (on == 0) break;
        arka_agirlik += t * hist[t];
        const double ort_arka = arka_agirlik / arka;
        const double ort_on = (tum_agirlik - arka_agirlik) / on;
        const double ara = arka * on * (ort_arka - ort_on) * (ort_arka - ort_on);
        if (ara > en_iyi) {
            en_iyi = ara;
            esik = t + 1;  // ink is strictly above the background class
        }
    }
    return esik;
}

int blok_olcegi(const Goruntu& resim) {
    if (resim.bos()) return 1;
    const int g = resim.genislik;
    const auto esit = [&](int x1, int y1, int x2, int y2) {
        const std::uint8_t* a = resim.rgb.data() + (static_cast<std::size_t>(y1) * g + x1) * 3;
        const std::uint8_t* b = resim.rgb.data() + (static_cast<std::size_t>(y2) * g + x2) * 3;
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
    };
    for (int k : {4, 3, 2}) {
        if (resim.genislik < 2 * k || resim.yukseklik < 2 * k) continue;
        bool uyar = true;
        for (int y = 0; y < resim.yukseklik && uyar; ++y)
            for (int x = 0; x < g; ++x)
                if (!esit(x, y, x - x % k, y - y % k)) {
                    uyar = false;
                    break;
                }
        if (uyar) return k;
    }
    return 1;
}

Goruntu kucult(const Goruntu& resim, int k) {
    if (k <= 1 || resim.bos()) return resim;
    Goruntu s;
    s.genislik = (resim.genislik + k - 1) / k;
    s.yukseklik = (resim.yukseklik + k - 1) / k;
    s.rgb.resize(static_cast<std::size_t>(s.genislik) * s.yukseklik * 3);
    for (int y = 0; y < s.yukseklik; ++y)
        for (int x = 0; x < s.genislik; ++x)
            std::copy_n(resim.rgb.data() + (static_cast<std::size_t>(y) * k * resim.genislik + std::size_t(x) * k) * 3, 3,
                        s.rgb.data() + (static_cast<std::size_t>(y) * s.genislik + x) * 3);
    return s;
}

Alan cerceve_ici(const Goruntu& resim) {
    Alan a{0, 0, resim.genislik, resim.yukseklik};
    if (resim.bos()) return a;
    const auto siyah = [&](int x, int y) {
        const std::uint8_t* p = resim.rgb.data() + (static_cast<std::size_t>(y) * resim.genislik + x) * 3;
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    };
    const auto satir_siyah = [&](int y) {
        for (int x = a.sol; x < a.sag; ++x)
            if (!siyah(x, y)) return false;
        return true;
    };
    const auto sutun_siyah = [&](int x) {
        for (int y = a.ust; y < a.alt; ++y)
            if (!siyah(x, y)) return false;
        return true;
    };
    while (a.ust < a.alt && satir_siyah(a.ust)) ++a.ust;
    while (a.alt > a.ust && satir_siyah(a.alt - 1)) --a.alt;
    while (a.sol < a.sag && sutun_siyah(a.sol)) ++a.sol;
    while (a.sag > a.sol && sutun_siyah(a.sag - 1)) --a.sag;
    if (a.sag <= a.sol || a.alt <= a.ust) return {0, 0, resim.genislik, resim.yukseklik};
    return a;
}

GriResim yazi_cekirdegi(const Goruntu& resim, const Goruntu& zemin) {
    // Darker than the background by more than JPEG's ripple: the rim or shadow, not text.
    constexpr int KOYULUK_PAYI = 24;
    GriResim gri;
    if (resim.bos() || zemin.rgb.size() != resim.rgb.size()) return gri;
    gri.genislik = resim.genislik;
    gri.yukseklik = resim.yukseklik;
    gri.piksel.resize(static_cast<std::size_t>(gri.genislik) * gri.yukseklik);
    for (std::size_t i = 0; i < gri.piksel.size(); ++i) {
        const std::uint8_t* p = &resim.rgb[3 * i];
        const std::uint8_t* z = &zemin.rgb[3 * i];
        const int fark = std::max({std::abs(p[0] - z[0]), std::abs(p[1] - z[1]), std::abs(p[2] - z[2])});
        const bool koyu = std::max({p[0], p[1], p[2]}) + KOYULUK_PAYI < std::max({z[0], z[1], z[2]});
        gri.piksel[i] = static_cast<std::uint8_t>(koyu ? 0 : fark);
    }
    return gri;
}

Goruntu medyan_zemin(const Goruntu& resim, const Alan& alan, int pencere) {
    Goruntu zemin{resim.genislik, resim.yukseklik, std::vector<std::uint8_t>(resim.rgb.size(), 0)};
    if (resim.bos() || alan.sag <= alan.sol || alan.alt <= alan.ust) return zemin;
    const int r = std::max(1, pencere / 2);
    const int yan = 2 * r + 1;
    const int orta = yan * yan / 2;  // the median has `orta` values below it
    const int g = alan.sag - alan.sol, y_boy = alan.alt - alan.ust;
    // One channel of `alan` with its edge pixels repeated r times on every side.
    const int dg = g + 2 * r;
    std::vector<std::uint8_t> duzlem(static_cast<std::size_t>(dg) * (y_boy + 2 * r));
    std::array<int, 256> h{};
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < y_boy + 2 * r; ++y) {
            const int ky = std::clamp(y - r, 0, y_boy - 1) + alan.ust;
            for (int x = 0; x < dg; ++x) {
                const int kx = std::clamp(x - r, 0, g - 1) + alan.sol;
                duzlem[static_cast<std::size_t>(y) * dg + x] = resim.rgb[(static_cast<std::size_t>(ky) * resim.genislik + kx) * 3 + c];
            }
        }
        // Huang's running histogram along each row: a column leaves, a column comes, and the median
        // moves by the counts that crossed it.
        for (int y = 0; y < y_boy; ++y) {
            h.fill(0);
            const std::uint8_t* ust = duzlem.data() + static_cast<std::size_t>(y) * dg;
            for (int dy = 0; dy < yan; ++dy)
                for (int dx = 0; dx < yan; ++dx) ++h[ust[dy * dg + dx]];
            int m = 0, alti = 0;
            while (alti + h[m] <= orta) alti += h[m++];
            std::uint8_t* cikti = zemin.rgb.data() + (static_cast<std::size_t>(y + alan.ust) * resim.genislik + alan.sol) * 3 + c;
            for (int x = 0;; ++x) {
                cikti[x * 3] = static_cast<std::uint8_t>(m);
                if (x + 1 >= g) break;
                for (int dy = 0; dy < yan; ++dy) {
                    const int cikan = ust[dy * dg + x], giren = ust[dy * dg + x + yan];
                    --h[cikan];
                    ++h[giren];
                    alti += (giren < m) - (cikan < m);
                }
                while (alti > orta) alti -= h[--m];
                while (alti + h[m] <= orta) alti += h[m++];
            }
        }
    }
    return zemin;
}

GriResim parlaklik(const Goruntu& resim) {
    return her_piksel(resim, [](const std::uint8_t* p) {
        return static_cast<std::uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
    });
}

}  // namespace tarvix::oku
