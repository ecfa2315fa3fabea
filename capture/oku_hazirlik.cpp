#include "capture/oku_hazirlik.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>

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

}  // namespace

GriResim parlak_kanal(const Goruntu& resim) {
    GriResim gri;
    if (resim.bos() || resim.rgb.size() < static_cast<std::size_t>(resim.genislik) * resim.yukseklik * 3)
        return gri;
    gri.genislik = resim.genislik;
    gri.yukseklik = resim.yukseklik;
    const std::size_t n = static_cast<std::size_t>(gri.genislik) * gri.yukseklik;
    gri.piksel.resize(n);
    const std::uint8_t* p = resim.rgb.data();
    for (std::size_t i = 0; i < n; ++i, p += 3) gri.piksel[i] = std::max({p[0], p[1], p[2]});
    return gri;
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

int satir_adimi(const std::vector<int>& profil, int en_kisa, int en_uzun) {
    // Only the rows from the first ink to the last: the empty border would pass for a period.
    int bas = 0, son = static_cast<int>(profil.size());
    while (bas < son && profil[bas] == 0) ++bas;
    while (son > bas && profil[son - 1] == 0) --son;
    const int n = son - bas;
    en_uzun = std::min(en_uzun, n / 2);
    if (en_kisa < 1 || en_uzun < en_kisa) return 0;
    double ort = 0;
    for (int i = bas; i < son; ++i) ort += profil[i];
    ort /= n;
    std::vector<double> d(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) d[i] = profil[bas + i] - ort;

    // Pearson correlation of the profile with itself shifted by each lag, over their overlap.
    std::vector<double> r(static_cast<std::size_t>(en_uzun + 2), -1.0);
    for (int L = std::max(1, en_kisa - 1); L <= std::min(en_uzun + 1, n - 1); ++L) {
        double ab = 0, aa = 0, bb = 0;
        for (int i = 0; i + L < n; ++i) {
            ab += d[i] * d[i + L];
            aa += d[i] * d[i];
            bb += d[i + L] * d[i + L];
        }
        r[L] = aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : -1.0;
    }
    double en_iyi = -1;
    for (int L = en_kisa; L <= en_uzun; ++L) en_iyi = std::max(en_iyi, r[L]);
    // The first clear peak: multiples of the pitch correlate nearly as well, its fractions do not.
    // Lines of unequal ink (colours, lengths) can make a multiple correlate better than the pitch
    // itself, by chance, so a peak whose second and third multiples are peaks too is the pitch
    // whatever its height: a fraction's third multiple falls on the gap between lines.
    constexpr double ASGARI = 0.35;
    const auto tepe = [&](int L) { return r[L] >= ASGARI && r[L] >= r[L - 1] && r[L] >= r[L + 1]; };
    const auto yakinda_tepe = [&](int L) { return tepe(L - 1) || tepe(L) || tepe(L + 1); };
    for (int L = en_kisa; L <= en_uzun; ++L) {
        if (!tepe(L)) continue;
        if (r[L] >= 0.8 * en_iyi) return L;
        if (3 * L + 1 <= en_uzun && yakinda_tepe(2 * L) && yakinda_tepe(3 * L)) return L;
    }
    return 0;
}

namespace {

int ortanca(std::vector<int> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Height of the typical band: the median of the bands that are not specks (a third of the tallest).
int tipik_boy(const std::vector<SatirBandi>& bantlar) {
    int en_uzun = 0;
    for (const auto& b : bantlar) en_uzun = std::max(en_uzun, b.alt - b.ust);
    std::vector<int> anlamli;
    for (const auto& b : bantlar)
        if ((b.alt - b.ust) * 3 >= en_uzun) anlamli.push_back(b.alt - b.ust);
    return std::max(1, ortanca(anlamli));
}

}  // namespace

std::vector<SatirBandi> satirlari_bul(const GriResim& murekkep, int esik) {
    const int g = murekkep.genislik;
    const int y = murekkep.yukseklik;
    std::vector<int> profil(static_cast<std::size_t>(std::max(0, y)), 0);
    for (int r = 0; r < y; ++r)
        for (int c = 0; c < g; ++c)
            if (murekkep.at(c, r) >= esik) ++profil[r];

    // A row counts as text when it holds more than a couple of stray pixels.
    const int asgari = std::max(2, g / 400);
    std::vector<SatirBandi> bantlar;
    for (int r = 0; r < y;) {
        if (profil[r] < asgari) {
            ++r;
            continue;
        }
        int s = r;
        while (s < y && profil[s] >= asgari) ++s;
        bantlar.push_back({r, s, 0, 0});
        r = s;
    }
    if (bantlar.empty()) return bantlar;

    // Tightly spaced lines touch (descenders on the next line's ascenders, a blur filling the gap)
    // and form one tall band, up to a whole box of them. The chat's line pitch, the period of the ink
    // profile, says how many lines a band holds, and so does the typical band where lines stand
    // apart elsewhere in the box; a box of one or two lines has no period.
    const int adim = satir_adimi(profil, EN_KISA_ADIM, EN_UZUN_ADIM);
    const int tipik = tipik_boy(bantlar);
    const int boy_olcusu = adim > 0 ? adim : tipik;
    std::vector<SatirBandi> ayrik;
    for (const auto& b : bantlar) {
        const int boy = b.alt - b.ust;
        const int tipige_gore = boy >= tipik * 17 / 10 ? (boy + tipik / 2) / tipik : 1;
        const int parca = std::max(tipige_gore, adim > 0 ? (boy + adim / 2) / adim : 1);
        // Each cut at the thinnest row near where a cut is expected.
        int bas = b.ust;
        for (int i = 1; i < parca; ++i) {
            const int beklenen = b.ust + boy * i / parca;
            const int yari = std::max(1, boy_olcusu / 3);
            int kes = beklenen;
            for (int r = std::max(bas + 1, beklenen - yari); r <= std::min(b.alt - 1, beklenen + yari); ++r)
                if (profil[r] < profil[kes]) kes = r;
            ayrik.push_back({bas, kes, 0, 0});
            bas = kes;
        }
        ayrik.push_back({bas, b.alt, 0, 0});
    }

    // A speck just under a line is one of its low marks (an underscore, a comma) set apart by a
    // faint row: it joins that line. Specks anywhere else are dropped.
    const int satir_boyu = tipik_boy(ayrik);
    std::vector<SatirBandi> birlesik;
    const int yakin = std::max(2, satir_boyu / 4);
    for (const auto& b : ayrik) {
        if ((b.alt - b.ust) * 3 >= satir_boyu)
            birlesik.push_back(b);
        else if (!birlesik.empty() && b.ust - birlesik.back().alt <= yakin &&
                 (b.alt - birlesik.back().ust) * 2 <= satir_boyu * 3)
            birlesik.back().alt = b.alt;
    }

    std::vector<SatirBandi> sonuc;
    for (auto b : birlesik) {
        int sol = g, sag = 0;
        for (int r = b.ust; r < b.alt; ++r)
            for (int c = 0; c < g; ++c)
                if (murekkep.at(c, r) >= esik) {
                    sol = std::min(sol, c);
                    sag = std::max(sag, c + 1);
                }
        if (sag <= sol) continue;
        b.sol = sol;
        b.sag = sag;
        sonuc.push_back(b);
    }
    return sonuc;
}

std::vector<int> satir_sahipleri(const GriResim& murekkep, int esik, const std::vector<SatirBandi>& bantlar,
                                 int tasma) {
    const int g = murekkep.genislik;
    std::vector<int> sahip(murekkep.piksel.size(), -1);
    for (std::size_t i = 0; i < bantlar.size(); ++i) {
        // The band's rows, and the faint rows just outside it (an underscore or a comma dimmer than
        // the threshold over a bright part of the scene) up to halfway to the next band.
        const int ust = i == 0 ? bantlar[i].ust - tasma
                               : std::max(bantlar[i].ust - tasma, (bantlar[i - 1].alt + bantlar[i].ust + 1) / 2);
        const int alt = i + 1 == bantlar.size()
                            ? bantlar[i].alt + tasma
                            : std::min(bantlar[i].alt + tasma, (bantlar[i].alt + bantlar[i + 1].ust + 1) / 2);
        for (int r = std::max(0, ust); r < std::min(murekkep.yukseklik, alt); ++r)
            std::fill_n(sahip.begin() + static_cast<std::ptrdiff_t>(r) * g, g, static_cast<int>(i));
    }

    std::vector<int> etiket(murekkep.piksel.size(), -1);
    std::vector<int> yigin, parca;
    for (std::size_t i = 0; i + 1 < bantlar.size(); ++i) {
        // Lines apart by more than a faint row or two share no glyph.
        if (bantlar[i + 1].ust - bantlar[i].alt > 2) continue;
        const int kes = bantlar[i].alt;
        const int z0 = std::max(bantlar[i].ust, kes - tasma);
        const int z1 = std::min(bantlar[i + 1].alt, bantlar[i + 1].ust + tasma);
        const auto murekkep_mi = [&](int x, int y) { return murekkep.at(x, y) >= esik; };
        // The upper line's baseline and the lower line's x-height, where their dense body rows end
        // and begin: a mark on its own goes to the nearer one.
        const auto yogunluk = [&](int y) {
            int n = 0;
            for (int x = 0; x < g; ++x) n += murekkep_mi(x, y);
            return n;
        };
        const auto govde = [&](const SatirBandi& b, bool son_satir) {
            std::vector<int> p;
            for (int y = b.ust; y < b.alt; ++y) p.push_back(yogunluk(y));
            const int tepe = *std::max_element(p.begin(), p.end());
            int y = son_satir ? b.alt - 1 : b.ust;
            while (y > b.ust && y < b.alt - 1 && 2 * p[y - b.ust] < tepe) y += son_satir ? -1 : 1;
            return y;
        };
        const int taban = govde(bantlar[i], true);
        const int x_ust = govde(bantlar[i + 1], false);
        for (int y0 = z0; y0 < z1; ++y0)
            for (int x0 = 0; x0 < g; ++x0) {
                const std::size_t bas = static_cast<std::size_t>(y0) * g + x0;
                if (!murekkep_mi(x0, y0) || etiket[bas] == static_cast<int>(i)) continue;
                // One glyph part of the zone (8-connected), with the zone edges it reaches.
                parca.clear();
                yigin.assign(1, static_cast<int>(bas));
                etiket[bas] = static_cast<int>(i);
                int sol = x0, sag = x0, ust = y0, alt = y0;
                while (!yigin.empty()) {
                    const int p = yigin.back();
                    yigin.pop_back();
                    parca.push_back(p);
                    const int px = p % g, py = p / g;
                    sol = std::min(sol, px), sag = std::max(sag, px), ust = std::min(ust, py), alt = std::max(alt, py);
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = px + dx, ny = py + dy;
                            if (nx < 0 || nx >= g || ny < z0 || ny >= z1) continue;
                            const std::size_t q = static_cast<std::size_t>(ny) * g + nx;
                            if (etiket[q] == static_cast<int>(i) || !murekkep_mi(nx, ny)) continue;
                            etiket[q] = static_cast<int>(i);
                            yigin.push_back(static_cast<int>(q));
                        }
                }
                const bool yukari = ust == z0, asagi = alt == z1 - 1;
                if (yukari && asagi) {
                    // A descender on a tall letter: parted at their own thinnest row, where they
                    // touch, rather than at the cut across the whole line.
                    std::vector<int> sayi(static_cast<std::size_t>(z1 - z0), 0);
                    for (int p : parca) ++sayi[static_cast<std::size_t>(p / g - z0)];
                    int ince = std::clamp(kes, z0, z1 - 1);
                    for (int y = z0 + 1; y < z1 - 1; ++y) {
                        const int fark = sayi[y - z0] - sayi[ince - z0];
                        if (fark < 0 || (fark == 0 && std::abs(y - kes) < std::abs(ince - kes))) ince = y;
                    }
                    for (int p : parca) {
                        const int py = p / g;
                        sahip[static_cast<std::size_t>(p)] =
                            py < ince || (py == ince && ince < kes) ? static_cast<int>(i) : static_cast<int>(i + 1);
                    }
                    continue;
                }
                int kim;
                if (yukari)
                    kim = static_cast<int>(i);  // a descender of the upper line
                else if (asagi)
                    kim = static_cast<int>(i + 1);  // the top of a tall letter of the lower line
                else if (sag - sol + 1 >= 3 * (alt - ust + 1))
                    kim = static_cast<int>(i);  // a flat bar on its own: the upper line's underscore
                else  // a colon's dot, the dot of an i
                    kim = std::max(0, ust - taban) <= std::max(0, x_ust - alt) ? static_cast<int>(i)
                                                                               : static_cast<int>(i + 1);
                for (int p : parca) sahip[static_cast<std::size_t>(p)] = kim;
            }
    }
    return sahip;
}

}  // namespace tarvix::oku

namespace tarvix::oku {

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

GriResim satir_sayfasi(const GriResim& gri, const SatirBandi& bant, int pay, double alt_oran, double ust_oran) {
    const int sol = std::max(0, bant.sol - pay);
    const int sag = std::min(gri.genislik, bant.sag + pay);
    const int ust = std::max(0, bant.ust - pay);
    const int alt = std::min(gri.yukseklik, bant.alt + pay);
    GriResim s;
    if (sag <= sol || alt <= ust) return s;
    s.genislik = sag - sol;
    s.yukseklik = alt - ust;
    s.piksel.resize(static_cast<std::size_t>(s.genislik) * s.yukseklik);

    // Levels from the row itself: the median is the background, the top percent the text.
    std::array<int, 256> hist{};
    for (int y = bant.ust; y < bant.alt; ++y)
        for (int x = bant.sol; x < bant.sag; ++x) ++hist[gri.at(x, y)];
    const int n = (bant.alt - bant.ust) * (bant.sag - bant.sol);
    const auto yuzdelik = [&](double oran) {
        int birikim = 0;
        for (int v = 0; v < 256; ++v) {
            birikim += hist[v];
            if (birikim >= oran * n) return v;
        }
        return 255;
    };
    const double yazi_duzeyi = yuzdelik(0.98);
    // The background is taken column block by column block: a blob of the game scene behind one part
    // of a row must not wash out the text over the rest of it, nor the text over the blob.
    const int blok = std::max(8, 3 * (bant.alt - bant.ust));
    std::vector<double> merkezler, medyanlar;
    for (int b0 = sol; b0 < sag; b0 += blok) {
        const int b1 = std::min(sag, b0 + blok);
        std::array<int, 256> h{};
        int say = 0;
        for (int y = bant.ust; y < bant.alt; ++y)
            for (int x = b0; x < b1; ++x) {
                ++h[gri.at(x, y)];
                ++say;
            }
        int birikim = 0, medyan = 0;
        for (int v = 0; v < 256; ++v) {
            birikim += h[v];
            if (2 * birikim >= say) {
                medyan = v;
                break;
            }
        }
        merkezler.push_back((b0 + b1 - 1) / 2.0);
        medyanlar.push_back(medyan);
    }
    // Between block centres the level goes linearly: the scene's blobs fade out smoothly, and a
    // step at a block's edge would leave a grey patch that reads as a mark.
    std::vector<double> zeminler(static_cast<std::size_t>(s.genislik), 0.0);
    std::size_t j = 0;  // the block whose centre is at or left of x
    for (int x = sol; x < sag; ++x) {
        while (j + 1 < merkezler.size() && merkezler[j + 1] <= x) ++j;
        double z = medyanlar[j];
        if (j + 1 < merkezler.size() && x > merkezler[j])
            z += (x - merkezler[j]) / (merkezler[j + 1] - merkezler[j]) * (medyanlar[j + 1] - medyanlar[j]);
        zeminler[static_cast<std::size_t>(x - sol)] = z;
    }
    // Rows above and below the band stay white: the padding is only there to give Tesseract a
    // margin, and the ascenders and descenders of the neighbouring rows would read as marks.
    std::fill(s.piksel.begin(), s.piksel.end(), std::uint8_t{255});
    for (int y = bant.ust; y < bant.alt; ++y)
        for (int x = sol; x < sag; ++x) {
            const double zemin = zeminler[static_cast<std::size_t>(x - sol)];
            const double yazi = std::max(zemin + 8.0, yazi_duzeyi);
            const double alt_d = zemin + (yazi - zemin) * alt_oran;
            const double ust_d = std::max(alt_d + 1.0, zemin + (yazi - zemin) * ust_oran);
            const double koyu = std::clamp((gri.at(x, y) - alt_d) / (ust_d - alt_d), 0.0, 1.0);
            s.piksel[static_cast<std::size_t>(y - ust) * s.genislik + (x - sol)] =
                static_cast<std::uint8_t>(std::lround(255.0 * (1.0 - koyu)));
        }
    return s;
}

GriResim parlaklik(const Goruntu& resim) {
    GriResim gri;
    if (resim.bos() || resim.rgb.size() < static_cast<std::size_t>(resim.genislik) * resim.yukseklik * 3)
        return gri;
    gri.genislik = resim.genislik;
    gri.yukseklik = resim.yukseklik;
    const std::size_t n = static_cast<std::size_t>(gri.genislik) * gri.yukseklik;
    gri.piksel.resize(n);
    const std::uint8_t* p = resim.rgb.data();
    for (std::size_t i = 0; i < n; ++i, p += 3)
        gri.piksel[i] = static_cast<std::uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
    return gri;
}

int yazi_sonu(const GriResim& satir, int bas, int bosluk) {
    int son = std::clamp(bas, 0, std::max(0, satir.genislik - 1));
    for (int x = son; x < satir.genislik; ++x) {
        bool koyu = false;
        for (int y = 0; y < satir.yukseklik && !koyu; ++y) koyu = satir.at(x, y) < 100;
        if (koyu)
            son = x;
        else if (x - son > bosluk)
            break;
    }
    return son;
}

GriResim sol_parca(const GriResim& gri, int genislik) {
    genislik = std::clamp(genislik, 0, gri.genislik);
    GriResim s{genislik, gri.yukseklik, {}};
    s.piksel.resize(static_cast<std::size_t>(genislik) * gri.yukseklik);
    for (int y = 0; y < gri.yukseklik; ++y)
        std::copy_n(gri.piksel.begin() + static_cast<std::ptrdiff_t>(y) * gri.genislik, genislik,
                    s.piksel.begin() + static_cast<std::ptrdiff_t>(y) * genislik);
    return s;
}

GriResim boyutlandir(const GriResim& gri, int genislik, int yukseklik) {
    if (gri.genislik <= 0 || gri.yukseklik <= 0 || genislik <= 0 || yukseklik <= 0) return {};
    Goruntu renkli{gri.genislik, gri.yukseklik, std::vector<std::uint8_t>(gri.piksel.size() * 3)};
    for (std::size_t i = 0; i < gri.piksel.size(); ++i)
        renkli.rgb[3 * i] = renkli.rgb[3 * i + 1] = renkli.rgb[3 * i + 2] = gri.piksel[i];
    const Goruntu b = goruntu::boyutlandir(renkli, genislik, yukseklik, goruntu::Suzgec::bilineer);
    GriResim s{b.genislik, b.yukseklik, std::vector<std::uint8_t>(static_cast<std::size_t>(b.genislik) * b.yukseklik)};
    for (std::size_t i = 0; i < s.piksel.size(); ++i) s.piksel[i] = b.rgb[3 * i];
    return s;
}

GriResim iki_kat(const GriResim& gri) {
    GriResim s{gri.genislik * 2, gri.yukseklik * 2, {}};
    s.piksel.resize(static_cast<std::size_t>(s.genislik) * s.yukseklik);
    if (gri.genislik <= 0 || gri.yukseklik <= 0) return s;
    // Output pixel centres sit a quarter pixel either side of each source centre.
    // with weights 3/4 for the nearer source pixel and 1/4 for the one beyond it.
    const auto kaynak = [](int i, int n, int& yakin, int& uzak) {
        yakin = i / 2;
        uzak = std::clamp(yakin + (i % 2 == 0 ? -1 : 1), 0, n - 1);
    };
    for (int y = 0; y < s.yukseklik; ++y) {
        int y0, y1;
        kaynak(y, gri.yukseklik, y0, y1);
        for (int x = 0; x < s.genislik; ++x) {
            int x0, x1;
            kaynak(x, gri.genislik, x0, x1);
            const int t = 9 * gri.at(x0, y0) + 3 * gri.at(x1, y0) + 3 * gri.at(x0, y1) + gri.at(x1, y1);
            s.piksel[static_cast<std::size_t>(y) * s.genislik + x] = static_cast<std::uint8_t>((t + 8) / 16);
        }
    }
    return s;
}

bool yedi_gibi(const GriResim& sayfa, int sol, int ust, int sag, int alt) {
    sol = std::max(0, sol);
    ust = std::max(0, ust);
    sag = std::min(sayfa.genislik, sag);
    alt = std::min(sayfa.yukseklik, alt);
    if (sag - sol < 2 || alt - ust < 4) return false;
    constexpr std::uint8_t KOYU = 128;
    // Ink rows of the glyph, top to bottom, and the width each spans.
    std::vector<int> genislik;
    for (int y = ust; y < alt; ++y) {
        int ilk = -1, son = -1;
        for (int x = sol; x < sag; ++x)
            if (sayfa.at(x, y) < KOYU) {
                if (ilk < 0) ilk = x;
                son = x;
            }
        genislik.push_back(ilk < 0 ? 0 : son - ilk + 1);
    }
    const auto ilk_dolu = std::find_if(genislik.begin(), genislik.end(), [](int w) { return w > 0; });
    const auto son_dolu = std::find_if(genislik.rbegin(), genislik.rend(), [](int w) { return w > 0; });
    if (ilk_dolu == genislik.end()) return false;
    const int bas = int(ilk_dolu - genislik.begin());
    const int son = int(genislik.rend() - son_dolu) - 1;
    if (son - bas < 3) return false;
    // A blank row inside the glyph: the dot of a '?'.
    for (int i = bas; i <= son; ++i)
        if (genislik[i] == 0) return false;
    // The top bar of a 7 and of a 'Z' is wide; a 'Z' stands on one as wide, a 7 on a thin foot.
    const int ust_bar = *std::max_element(genislik.begin() + bas, genislik.begin() + bas + std::max(1, (son - bas + 1) / 4));
    return genislik[son] * 2 < ust_bar;
}

namespace {

// Preparation constants, in pixels of the chat image at its original size.
constexpr int SATIR_PAYI = 3;          // white margin around a row
constexpr double ZEMIN_ORANI = 0.4;    // ramp from background to text: white at or below 40 %
constexpr double YAZI_ORANI = 1.0;     // black at the text level
constexpr int SAG_UZATMA = 8;          // row heights searched to the right of the ink mask
// Rows of 9 to 24 px (the game's chat from small fonts to a 1.5 scaled desktop) are read at twice
// their pixels, smoothly, as the model was trained; rows outside that (a crop enlarged with a smooth
// filter, where no pixel blocks give its factor away) are brought to HEDEF_SATIR before doubling, so
// that the page row is the 36 px the network takes in.
constexpr int IKI_KAT_EN_KISA_SATIR = 9;
constexpr int IKI_KAT_EN_UZUN_SATIR = 24;
constexpr int HEDEF_SATIR = 18;

}  // namespace

std::vector<HazirSatir> satirlari_hazirla(const Goruntu& resim) {
    std::vector<HazirSatir> satirlar;
    // Everything happens at the size the game drew the chat: the nearest-neighbour enlargement of
    // the crop only adds blocks, which Tesseract takes for strokes, and costs the row finder time.
    const int k = blok_olcegi(resim);
    // Rows are found on the brightest channel, where every chat colour is bright, with the scene's
    // blobs taken off by a top-hat a little wider than the thickest stroke.
    const GriResim parlak = kucult(parlak_kanal(resim), k);
    const int pencere = std::max(5, parlak.yukseklik / 36) | 1;
    const GriResim murekkep = ust_sapka(parlak, pencere);
    const int esik = std::max(40, otsu_esigi(murekkep));
    const auto bantlar = satirlari_bul(murekkep, esik);
    if (bantlar.empty()) return satirlar;

    // The size the model reads best, decided by the height of the typical row.
    std::vector<int> boylar;
    for (const auto& b : bantlar) boylar.push_back(b.alt - b.ust);
    std::nth_element(boylar.begin(), boylar.begin() + static_cast<std::ptrdiff_t>(boylar.size() / 2), boylar.end());
    const int tipik = boylar[boylar.size() / 2];
    const bool iki_kat_boyu = tipik >= IKI_KAT_EN_KISA_SATIR && tipik <= IKI_KAT_EN_UZUN_SATIR;
    const double buyutme = iki_kat_boyu ? 2.0 : 2.0 * HEDEF_SATIR / std::max(1, tipik);

    // Where lines touch, each keeps its own descenders, underscores and tall letters across the cut.
    const int tasma = std::max(2, tipik * 2 / 5);
    const std::vector<int> sahip = satir_sahipleri(murekkep, esik / 2, bantlar, tasma);
    const int g = murekkep.genislik;

    const GriResim gri = kucult(parlaklik(resim), k);
    for (std::size_t i = 0; i < bantlar.size(); ++i) {
        const SatirBandi& b = bantlar[i];
        SatirBandi kb = b;
        const auto kendi_satiri = [&](int y) {
            for (int x = 0; x < g; ++x) {
                const std::size_t p = static_cast<std::size_t>(y) * g + x;
                if (sahip[p] == static_cast<int>(i) && murekkep.piksel[p] >= esik / 2) return true;
            }
            return false;
        };
        for (int y = std::max(0, b.ust - tasma); y < b.ust; ++y)
            if (kendi_satiri(y)) {
                kb.ust = y;
                break;
            }
        for (int y = std::min(murekkep.yukseklik, b.alt + tasma) - 1; y >= b.alt; --y)
            if (kendi_satiri(y)) {
                kb.alt = y + 1;
                break;
            }
        const int mask_sonu = kb.sag;
        const int boy = b.alt - b.ust;
        kb.sag = std::min(gri.genislik, kb.sag + SAG_UZATMA * boy);
        GriResim sayfa = satir_sayfasi(gri, kb, SATIR_PAYI, ZEMIN_ORANI, YAZI_ORANI);
        if (sayfa.piksel.empty()) continue;
        const int x0 = std::max(0, kb.sol - SATIR_PAYI);
        const int y0 = std::max(0, kb.ust - SATIR_PAYI);
        for (int y = kb.ust; y < kb.alt; ++y)
            for (int x = x0; x < x0 + sayfa.genislik; ++x)
                if (sahip[static_cast<std::size_t>(y) * g + x] != static_cast<int>(i))
                    sayfa.piksel[static_cast<std::size_t>(y - y0) * sayfa.genislik + (x - x0)] = 255;
        const int son = yazi_sonu(sayfa, mask_sonu - 1 - x0, boy * 3 / 2);
        sayfa = sol_parca(sayfa, son + 1 + SATIR_PAYI);
        HazirSatir h;
        h.sayfa = iki_kat_boyu ? iki_kat(sayfa)
                              : boyutlandir(sayfa, std::max(1, int(std::lround(sayfa.genislik * buyutme))),
                                            std::max(1, int(std::lround(sayfa.yukseklik * buyutme))));
        h.x0 = double(x0) * k;
        h.y0 = double(y0) * k;
        h.olcek = k * double(sayfa.genislik) / std::max(1, h.sayfa.genislik);
        h.bant = {b.ust * k, b.alt * k, b.sol * k, b.sag * k};
        satirlar.push_back(std::move(h));
    }
    return satirlar;
}

}  // namespace tarvix::oku
