#include "capture/oku_satirlar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tarvix::oku {

int satir_adimi(const std::vector<int>& profil, int en_kisa, int en_uzun) {
    // Only the rows from the first ink to the last: the empty border would pass for a period.
    int bas = 0, son = static_cast<int>(profil.size());
    while (bas < son && profil[bas] == 0) ++bas;
    while (son > bas && profil[son - 1] == 0) --son;
    const int n = son - bas;
    en_uzun = std::min(en_uzun, n / 2);
    if (en_kisa < 1 || en_uzun < en_kisa) return 0;
    // Counts are clipped at the median of the inked rows: a long line and a short one then have the
    // same shape, and the period is that of the lines rather than of their lengths.
    std::vector<int> dolu;
    for (int i = bas; i < son; ++i)
        if (profil[i] > 0) dolu.push_back(profil[i]);
    std::nth_element(dolu.begin(), dolu.begin() + static_cast<std::ptrdiff_t>(dolu.size() / 2), dolu.end());
    const int tavan = dolu[dolu.size() / 2];
    double ort = 0;
    for (int i = bas; i < son; ++i) ort += std::min(profil[i], tavan);
    ort /= n;
    std::vector<double> d(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) d[i] = std::min(profil[bas + i], tavan) - ort;

    // Pearson correlation of the profile with itself shifted by each lag, over their overlap; up to
    // three times the longest pitch, for the multiples of a candidate that still overlap by a line.
    const int son_gecikme = std::min(3 * en_uzun + 2, n - 1);
    std::vector<double> r(static_cast<std::size_t>(std::max(son_gecikme, en_uzun + 1) + 2), -1.0);
    for (int L = std::max(1, en_kisa - 1); L <= son_gecikme; ++L) {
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
        if (4 * L + 1 <= n && 3 * L + 1 <= son_gecikme && yakinda_tepe(2 * L) && yakinda_tepe(3 * L)) return L;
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

namespace {

// Each pixel of a band's rows goes to that band, with the faint rows just outside it (an
// underscore or a comma dimmer than the threshold over a bright part of the scene) up to halfway
// to the next band; -1 elsewhere.
std::vector<int> bantlara_ver(const GriResim& murekkep, const std::vector<SatirBandi>& bantlar, int tasma) {
    const int g = murekkep.genislik;
    std::vector<int> sahip(murekkep.piksel.size(), -1);
    for (std::size_t i = 0; i < bantlar.size(); ++i) {
        const int ust = i == 0 ? bantlar[i].ust - tasma
                               : std::max(bantlar[i].ust - tasma, (bantlar[i - 1].alt + bantlar[i].ust + 1) / 2);
        const int alt = i + 1 == bantlar.size()
                            ? bantlar[i].alt + tasma
                            : std::min(bantlar[i].alt + tasma, (bantlar[i].alt + bantlar[i + 1].ust + 1) / 2);
        for (int r = std::max(0, ust); r < std::min(murekkep.yukseklik, alt); ++r)
            std::fill_n(sahip.begin() + static_cast<std::ptrdiff_t>(r) * g, g, static_cast<int>(i));
    }
    return sahip;
}

// A line's baseline (`son_satir`) or x-height: where its dense body rows end or begin.
int govde_siniri(const GriResim& murekkep, int esik, const SatirBandi& b, bool son_satir) {
    std::vector<int> p;
    for (int y = b.ust; y < b.alt; ++y) {
        int n = 0;
        for (int x = 0; x < murekkep.genislik; ++x) n += murekkep.at(x, y) >= esik;
        p.push_back(n);
    }
    const int tepe = *std::max_element(p.begin(), p.end());
    int y = son_satir ? b.alt - 1 : b.ust;
    while (y > b.ust && y < b.alt - 1 && 2 * p[y - b.ust] < tepe) y += son_satir ? -1 : 1;
    return y;
}

// The zone between two touching lines, rows z0 to z1 (exclusive), and the glyph parts found in it.
struct Bolge {
    const GriResim& murekkep;
    int esik, z0, z1;
    int damga;               // marks a pixel as taken in `etiket` for this zone
    std::vector<int>& etiket;
    std::vector<int> yigin;

    bool murekkep_mi(int x, int y) const { return murekkep.at(x, y) >= esik; }

    // One glyph part from `bas` (8-connected) into `parca`, with its bounding box.
    void parca_topla(int bas, std::vector<int>& parca, int& sol, int& sag, int& ust, int& alt) {
        const int g = murekkep.genislik;
        parca.clear();
        yigin.assign(1, bas);
        etiket[static_cast<std::size_t>(bas)] = damga;
        sol = sag = bas % g;
        ust = alt = bas / g;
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
                    if (etiket[q] == damga || !murekkep_mi(nx, ny)) continue;
                    etiket[q] = damga;
                    yigin.push_back(static_cast<int>(q));
                }
        }
    }
};

// A descender on a tall letter: parted at their own thinnest row, where they touch, rather than
// at the cut `kes` across the whole line.
void inceden_bol(const std::vector<int>& parca, int g, int z0, int z1, int kes, int ustteki, std::vector<int>& sahip) {
    std::vector<int> sayi(static_cast<std::size_t>(z1 - z0), 0);
    for (int p : parca) ++sayi[static_cast<std::size_t>(p / g - z0)];
    int ince = std::clamp(kes, z0, z1 - 1);
    for (int y = z0 + 1; y < z1 - 1; ++y) {
        const int fark = sayi[y - z0] - sayi[ince - z0];
        if (fark < 0 || (fark == 0 && std::abs(y - kes) < std::abs(ince - kes))) ince = y;
    }
    for (int p : parca) {
        const int py = p / g;
        sahip[static_cast<std::size_t>(p)] = py < ince || (py == ince && ince < kes) ? ustteki : ustteki + 1;
    }
}

}  // namespace

std::vector<int> satir_sahipleri(const GriResim& murekkep, int esik, const std::vector<SatirBandi>& bantlar,
                                 int tasma) {
    const int g = murekkep.genislik;
    std::vector<int> sahip = bantlara_ver(murekkep, bantlar, tasma);
    std::vector<int> etiket(murekkep.piksel.size(), -1);
    std::vector<int> parca;
    for (std::size_t i = 0; i + 1 < bantlar.size(); ++i) {
        // Lines apart by more than a faint row or two share no glyph.
        if (bantlar[i + 1].ust - bantlar[i].alt > 2) continue;
        const int ustteki = static_cast<int>(i);
        const int kes = bantlar[i].alt;
        Bolge bolge{murekkep, esik, std::max(bantlar[i].ust, kes - tasma),
                    std::min(bantlar[i + 1].alt, bantlar[i + 1].ust + tasma), ustteki, etiket, {}};
        // The upper line's baseline and the lower line's x-height: a mark on its own goes to the
        // nearer one.
        const int taban = govde_siniri(murekkep, esik, bantlar[i], true);
        const int x_ust = govde_siniri(murekkep, esik, bantlar[i + 1], false);
        for (int y0 = bolge.z0; y0 < bolge.z1; ++y0)
            for (int x0 = 0; x0 < g; ++x0) {
                const std::size_t bas = static_cast<std::size_t>(y0) * g + x0;
                if (!bolge.murekkep_mi(x0, y0) || etiket[bas] == ustteki) continue;
                int sol, sag, ust, alt;
                bolge.parca_topla(static_cast<int>(bas), parca, sol, sag, ust, alt);
                const bool yukari = ust == bolge.z0, asagi = alt == bolge.z1 - 1;
                if (yukari && asagi) {
                    inceden_bol(parca, g, bolge.z0, bolge.z1, kes, ustteki, sahip);
                    continue;
                }
                int kim;
                if (yukari)
                    kim = ustteki;  // a descender of the upper line
                else if (asagi)
                    kim = ustteki + 1;  // the top of a tall letter of the lower line
                else if (sag - sol + 1 >= 3 * (alt - ust + 1))
                    kim = ustteki;  // a flat bar on its own: the upper line's underscore
                else  // a colon's dot, the dot of an i
                    kim = std::max(0, ust - taban) <= std::max(0, x_ust - alt) ? ustteki : ustteki + 1;
                for (int p : parca) sahip[static_cast<std::size_t>(p)] = kim;
            }
    }
    return sahip;
}

}  // namespace tarvix::oku
