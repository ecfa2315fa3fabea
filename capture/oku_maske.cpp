#include "capture/oku_maske.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tarvix::oku {

namespace {

// Running minimum or maximum over a window of `k` samples centred on each sample, in O(n) with the
// van Herk / Gil-Werman prefix and suffix blocks. Outside the line the edge sample repeats.
template <typename Secici>
void pencere_suz(const std::uint8_t* girdi, std::uint8_t* cikti, int n, int k, std::ptrdiff_t adim,
                 std::vector<std::uint8_t>& ara, Secici sec) {
    const int yari = k / 2;
    const int uzun = n + 2 * yari;
    const int blok = (uzun + k - 1) / k * k;
    ara.resize(static_cast<std::size_t>(blok) * 3);
    std::uint8_t* dolu = ara.data();
    std::uint8_t* on = dolu + blok;
    std::uint8_t* son = on + blok;
    for (int i = 0; i < blok; ++i) {
        const int kaynak = std::clamp(i - yari, 0, n - 1);
        dolu[i] = girdi[kaynak * adim];
    }
    for (int b = 0; b < blok; b += k) {
        on[b] = dolu[b];
        for (int i = 1; i < k; ++i) on[b + i] = sec(on[b + i - 1], dolu[b + i]);
        son[b + k - 1] = dolu[b + k - 1];
        for (int i = k - 2; i >= 0; --i) son[b + i] = sec(son[b + i + 1], dolu[b + i]);
    }
    // Window of output x covers padded samples x .. x + k - 1.
    for (int x = 0; x < n; ++x) cikti[x * adim] = sec(son[x], on[x + k - 1]);
}

template <typename Secici>
GriResim kare_suz(const GriResim& gri, int k, Secici sec) {
    GriResim yatay = gri;
    std::vector<std::uint8_t> ara;
    const int g = gri.genislik;
    const int y = gri.yukseklik;
    for (int r = 0; r < y; ++r) {
        const std::size_t bas = static_cast<std::size_t>(r) * g;
        pencere_suz(gri.piksel.data() + bas, yatay.piksel.data() + bas, g, k, 1, ara, sec);
    }
    GriResim sonuc = yatay;
    for (int c = 0; c < g; ++c)
        pencere_suz(yatay.piksel.data() + c, sonuc.piksel.data() + c, y, k, g, ara, sec);
    return sonuc;
}

const auto en_kucuk = [](std::uint8_t a, std::uint8_t b) { return std::min(a, b); };
const auto en_buyuk = [](std::uint8_t a, std::uint8_t b) { return std::max(a, b); };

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

GriResim ust_sapka(const GriResim& gri, int pencere) {
    if (gri.genislik <= 0 || gri.yukseklik <= 0) return gri;
    pencere = std::max(1, pencere | 1);
    const GriResim acilis = kare_suz(kare_suz(gri, pencere, en_kucuk), pencere, en_buyuk);
    GriResim sonuc = gri;
    for (std::size_t i = 0; i < sonuc.piksel.size(); ++i)
        sonuc.piksel[i] = static_cast<std::uint8_t>(gri.piksel[i] - acilis.piksel[i]);
    return sonuc;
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

GriResim kucult(const GriResim& gri, int k) {
    if (k <= 1) return gri;
    GriResim s;
    s.genislik = (gri.genislik + k - 1) / k;
    s.yukseklik = (gri.yukseklik + k - 1) / k;
    s.piksel.resize(static_cast<std::size_t>(s.genislik) * s.yukseklik);
    for (int y = 0; y < s.yukseklik; ++y)
        for (int x = 0; x < s.genislik; ++x) s.piksel[static_cast<std::size_t>(y) * s.genislik + x] = gri.at(x * k, y * k);
    return s;
}

GriResim parlaklik(const Goruntu& resim) {
    return her_piksel(resim, [](const std::uint8_t* p) {
        return static_cast<std::uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
    });
}

}  // namespace tarvix::oku
