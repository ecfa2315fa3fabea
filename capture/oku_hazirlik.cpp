#include "capture/oku_hazirlik.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <optional>

namespace tarvix::oku {

namespace {

// The lowest grey level at or below which the share `oran` of the histogram's `n` pixels lies.
int yuzdelik(const std::array<int, 256>& hist, int n, double oran) {
    int birikim = 0;
    for (int v = 0; v < 256; ++v)
        if ((birikim += hist[v]) >= oran * n) return v;
    return 255;
}

}  // namespace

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
    const double yazi_duzeyi = yuzdelik(hist, n, 0.98);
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

GriResim cevrili_yazi(const GriResim& gri, int kenar_koyulugu, int d) {
    const int g = gri.genislik, y = gri.yukseklik;
    GriResim s{g, y, std::vector<std::uint8_t>(gri.piksel.size(), 0)};
    // Distance from each pixel to the nearest rim in one direction along a line of `n` pixels
    // starting at index `bas`, `adim` apart.
    std::vector<int> sol(gri.piksel.size()), sag(gri.piksel.size()), ust(gri.piksel.size()), alt(gri.piksel.size());
    const auto tara = [&](std::vector<int>& uzaklik, std::size_t bas, int n, std::ptrdiff_t adim) {
        int son = -(1 << 20);
        for (int i = 0; i < n; ++i) {
            const std::size_t p = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(bas) + i * adim);
            if (gri.piksel[p] <= kenar_koyulugu) son = i;
            uzaklik[p] = i - son;
        }
    };
    for (int yy = 0; yy < y; ++yy) {
        tara(sol, std::size_t(yy) * g, g, 1);
        tara(sag, std::size_t(yy) * g + g - 1, g, -1);
    }
    for (int x = 0; x < g; ++x) {
        tara(ust, std::size_t(x), y, g);
        tara(alt, std::size_t(y - 1) * g + x, y, -g);
    }
    for (std::size_t p = 0; p < s.piksel.size(); ++p) {
        if (sol[p] == 0) continue;
        if ((sol[p] <= d && sag[p] <= d) || (ust[p] <= d && alt[p] <= d)) s.piksel[p] = 255;
    }
    return s;
}

namespace {

// Preparation constants, in pixels of the chat image at its original size.
constexpr int SATIR_PAYI = 3;          // white margin around a row
constexpr double ZEMIN_ORANI = 0.4;    // ramp from background to text: white at or below 40 %
constexpr double YAZI_ORANI = 1.0;     // black at the text level
// A colour channel is read instead of luma where its text stands out by this factor more.
constexpr double KANAL_USTUNLUGU = 1.25;
// Outlined glyphs: a rim pixel has at most this luma; a row whose band is between a twelfth and
// KENAR_EN_COK rims shows outlined text (a dark panel behind plain text makes nearly all of it rim).
constexpr int KENAR_KOYULUGU = 60;
constexpr double KENAR_EN_COK = 0.6;
constexpr int SAG_UZATMA = 8;          // row heights searched to the right of the ink mask
// Rows of 9 to 24 px (the game's chat from small fonts to a 1.5 scaled desktop) are read at twice
// their pixels, smoothly, as the model was trained; rows outside that (a crop enlarged with a smooth
// filter, where no pixel blocks give its factor away) are brought to HEDEF_SATIR before doubling, so
// that the page row is the 36 px the network takes in.
constexpr int IKI_KAT_EN_KISA_SATIR = 9;
constexpr int IKI_KAT_EN_UZUN_SATIR = 24;
constexpr int HEDEF_SATIR = 18;
constexpr int ZEMIN_PENCERESI = 7;   // side of the background's median window
constexpr int MUREKKEP_TABANI = 40;  // lowest colour distance that counts as ink

// The background's window for a core mask: two fifths of its line pitch, or of its inked height
// when it shows no pitch (one or two lines), odd.
int zemin_penceresi(const GriResim& cekirdek) {
    const int esik = std::max(MUREKKEP_TABANI, otsu_esigi(cekirdek));
    std::vector<int> profil(static_cast<std::size_t>(cekirdek.yukseklik), 0);
    for (int y = 0; y < cekirdek.yukseklik; ++y)
        for (int x = 0; x < cekirdek.genislik; ++x) profil[y] += cekirdek.at(x, y) >= esik;
    int boy = satir_adimi(profil, EN_KISA_ADIM, EN_UZUN_ADIM);
    if (boy == 0) {
        const auto ilk = std::find_if(profil.begin(), profil.end(), [](int n) { return n > 0; });
        const auto son = std::find_if(profil.rbegin(), profil.rend(), [](int n) { return n > 0; });
        boy = ilk == profil.end() ? 0 : static_cast<int>(profil.rend() - son - (ilk - profil.begin()));
    }
    return boy * 2 / 5 | 1;
}

// Text level minus background level (98th percentile minus median) of `gri` in columns [sol, sag)
// and rows [ust, alt).
int kontrast(const GriResim& gri, int sol, int ust, int sag, int alt) {
    std::array<int, 256> hist{};
    int n = 0;
    for (int y = ust; y < alt; ++y)
        for (int x = sol; x < sag; ++x) {
            ++hist[gri.at(x, y)];
            ++n;
        }
    int birikim = 0, medyan = -1;
    for (int v = 0; v < 256; ++v) {
        birikim += hist[v];
        if (medyan < 0 && 2 * birikim >= n) medyan = v;
        if (birikim >= 0.98 * n) return v - std::max(0, medyan);
    }
    return 0;
}

// What every row of one image is prepared with, at the size the game drew it.
struct SatirBaglami {
    const GriResim& murekkep;           // glyph cores
    GriResim gri;                       // luma
    GriResim parlak;                    // the brightest channel; empty for Tesseract's pages
    std::array<GriResim, 3> kanallar;   // red, green and blue
    GriResim cevrili;                   // pixels enclosed by dark rims (cevrili_yazi)
    const std::vector<int>& sahip;      // the row each pixel belongs to
    int esik, tasma, k;
    bool iki_kat_boyu;
    double buyutme;
};

// The picture a row's page is drawn from, for Tesseract: luma, unless one colour channel sets the
// row's text apart from the scene behind it clearly better (cyan text over grass, white over a
// yellow desert, where text and scene are alike in luma). Only brighter text counts: the dark rims
// of outlined glyphs are never taken for the text.
const GriResim& parlaklik_kaynagi(const SatirBaglami& c, const SatirBandi& b) {
    const GriResim* kaynak = &c.gri;
    double en_iyi = KANAL_USTUNLUGU * kontrast(c.gri, b.sol, b.ust, b.sag, b.alt);
    for (const GriResim& kanal : c.kanallar)
        if (const int k = kontrast(kanal, b.sol, b.ust, b.sag, b.alt); k > en_iyi) {
            en_iyi = k;
            kaynak = &kanal;
        }
    return *kaynak;
}

// How far most of a row's glyph cores stand out of the row's background in `gri`: the lower
// tenth of the cores less the median of the rest. Unlike the brightest pixels' contrast it holds
// for a row of two colours (yellow chat with a white item link), where a channel that shows only
// one of them must not win.
int cekirdek_kontrasti(const SatirBaglami& c, const GriResim& gri, const SatirBandi& b) {
    std::array<int, 256> yazi{}, zemin{};
    int n_yazi = 0, n_zemin = 0;
    for (int y = b.ust; y < b.alt; ++y)
        for (int x = b.sol; x < b.sag; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * gri.genislik + x;
            if (c.murekkep.piksel[p] >= c.esik) {
                ++yazi[gri.piksel[p]];
                ++n_yazi;
            } else if (c.murekkep.piksel[p] < c.esik / 2) {
                ++zemin[gri.piksel[p]];
                ++n_zemin;
            }
        }
    if (n_yazi == 0 || n_zemin == 0) return 0;
    return yuzdelik(yazi, n_yazi, 0.1) - yuzdelik(zemin, n_zemin, 0.5);
}

// The picture a row's page is drawn from, for the chat network: luma, unless the brightest channel
// or one colour channel sets most of the row's glyph cores apart from the scene clearly better (a
// violet item link beside white chat, yellow chat with a white link over a bright sky). Where most
// cores stand out in none of them (orange text over an orange scene), the cores say nothing and
// the brightest pixels choose, as for Tesseract.
const GriResim& ag_kaynagi(const SatirBaglami& c, const SatirBandi& b) {
    const GriResim* kaynak = &c.gri;
    const int luma = cekirdek_kontrasti(c, c.gri, b);
    double en_iyi = KANAL_USTUNLUGU * luma;
    int en_cok = luma;
    for (const GriResim* aday : {&c.parlak, &c.kanallar[0], &c.kanallar[1], &c.kanallar[2]}) {
        const int k = cekirdek_kontrasti(c, *aday, b);
        en_cok = std::max(en_cok, k);
        if (k > en_iyi) {
            en_iyi = k;
            kaynak = aday;
        }
    }
    return en_cok > 0 ? *kaynak : parlaklik_kaynagi(c, b);
}

// Whether a row's band shows the dark rims of outlined text.
bool cevrili_mi(const SatirBaglami& c, const SatirBandi& b) {
    int n = 0, kenar = 0;
    for (int y = b.ust; y < b.alt; ++y)
        for (int x = b.sol; x < b.sag; ++x) {
            ++n;
            kenar += c.gri.at(x, y) <= KENAR_KOYULUGU;
        }
    return kenar * 12 >= n && kenar <= KENAR_EN_COK * n;
}

// The first column of row `i`'s own ink in `kb`: where lines touch, the band's first column can be
// the underscore of the line above hanging into it, which would hide the indent of a continuation.
int kendi_solu(const SatirBaglami& c, const SatirBandi& kb, std::size_t i) {
    const int g = c.murekkep.genislik;
    int sol = kb.sag;
    for (int y = kb.ust; y < kb.alt; ++y)
        for (int x = kb.sol; x < sol; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * g + x;
            if (c.sahip[p] == static_cast<int>(i) && c.murekkep.piksel[p] >= c.esik) {
                sol = x;
                break;
            }
        }
    return sol < kb.sag ? sol : kb.sol;
}

// The page of row `i`: the band grown to its own glyph parts across the neighbours' cuts, other
// rows' pixels blanked, cut after the text's end, enlarged to the size the model reads.
std::optional<HazirSatir> satiri_hazirla(const SatirBaglami& c, const std::vector<SatirBandi>& bantlar, std::size_t i) {
    const SatirBandi& b = bantlar[i];
    const GriResim& murekkep = c.murekkep;
    const int g = murekkep.genislik;
    SatirBandi kb = b;
    const auto kendi_satiri = [&](int y) {
        for (int x = 0; x < g; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * g + x;
            if (c.sahip[p] == static_cast<int>(i) && murekkep.piksel[p] >= c.esik / 2) return true;
        }
        return false;
    };
    for (int y = std::max(0, b.ust - c.tasma); y < b.ust; ++y)
        if (kendi_satiri(y)) {
            kb.ust = y;
            break;
        }
    for (int y = std::min(murekkep.yukseklik, b.alt + c.tasma) - 1; y >= b.alt; --y)
        if (kendi_satiri(y)) {
            kb.alt = y + 1;
            break;
        }
    const GriResim& kaynak = c.parlak.piksel.empty() ? parlaklik_kaynagi(c, kb) : ag_kaynagi(c, kb);
    const bool cevrili = cevrili_mi(c, kb);
    const int mask_sonu = kb.sag;
    const int boy = b.alt - b.ust;
    kb.sag = std::min(c.gri.genislik, kb.sag + SAG_UZATMA * boy);
    GriResim sayfa = satir_sayfasi(kaynak, kb, SATIR_PAYI, ZEMIN_ORANI, YAZI_ORANI);
    if (sayfa.piksel.empty()) return std::nullopt;
    const int x0 = std::max(0, kb.sol - SATIR_PAYI);
    const int y0 = std::max(0, kb.ust - SATIR_PAYI);
    // Pixels of the neighbouring rows go white.
    const auto bosalt = [&](GriResim& p) {
        for (int y = kb.ust; y < kb.alt; ++y)
            for (int x = x0; x < x0 + p.genislik; ++x)
                if (c.sahip[static_cast<std::size_t>(y) * g + x] != static_cast<int>(i))
                    p.piksel[static_cast<std::size_t>(y - y0) * p.genislik + (x - x0)] = 255;
    };
    bosalt(sayfa);
    const int son = yazi_sonu(sayfa, mask_sonu - 1 - x0, boy * 3 / 2);
    sayfa = sol_parca(sayfa, son + 1 + SATIR_PAYI);
    const auto buyut = [&](const GriResim& p) {
        return c.iki_kat_boyu ? iki_kat(p)
                              : boyutlandir(p, std::max(1, int(std::lround(p.genislik * c.buyutme))),
                                            std::max(1, int(std::lround(p.yukseklik * c.buyutme))));
    };
    HazirSatir h;
    h.sayfa = buyut(sayfa);
    if (cevrili) {
        GriResim cs = satir_sayfasi(c.cevrili, kb, SATIR_PAYI, ZEMIN_ORANI, YAZI_ORANI);
        bosalt(cs);
        h.cevrili_sayfa = buyut(sol_parca(cs, sayfa.genislik));
    }
    h.x0 = double(x0) * c.k;
    h.y0 = double(y0) * c.k;
    h.olcek = c.k * double(sayfa.genislik) / std::max(1, h.sayfa.genislik);
    h.bant = {b.ust * c.k, b.alt * c.k, kendi_solu(c, kb, i) * c.k, b.sag * c.k};
    return h;
}

// Each colour channel of `resim` as a picture of its own.
std::array<GriResim, 3> kanallara_ayir(const Goruntu& resim) {
    std::array<GriResim, 3> kanallar;
    for (std::size_t ch = 0; ch < 3; ++ch) {
        GriResim& kanal = kanallar[ch];
        kanal.genislik = resim.genislik;
        kanal.yukseklik = resim.yukseklik;
        kanal.piksel.resize(static_cast<std::size_t>(resim.genislik) * resim.yukseklik);
        for (std::size_t p = 0; p < kanal.piksel.size(); ++p) kanal.piksel[p] = resim.rgb[3 * p + ch];
    }
    return kanallar;
}

}  // namespace

std::vector<HazirSatir> satirlari_hazirla(const Goruntu& resim, SayfaKaynagi kaynak) {
    std::vector<HazirSatir> satirlar;
    // Everything happens at the size the game drew the chat: the nearest-neighbour enlargement of
    // the crop only adds blocks, which Tesseract takes for strokes, and costs the row finder time.
    const int k = blok_olcegi(resim);
    // Rows are found on the glyph cores: each pixel's colour distance from the scene right behind
    // it (a running median a few strokes wide), where it is not darker than that scene. A core stands
    // out over a dark panel and over a bright scene alike, and the dark rims that outline and shadow
    // draw around it keep the rows of tight chat apart instead of joining them.
    const Goruntu kucuk = kucult(resim, k);
    const Alan alan = cerceve_ici(kucuk);
    GriResim murekkep = yazi_cekirdegi(kucuk, medyan_zemin(kucuk, alan, ZEMIN_PENCERESI));
    // Strokes of large text (an enlarged crop, a desktop scaled twice) fill the small window, whose
    // median then takes them for the scene: the window grows with the line pitch found.
    if (const int pencere = zemin_penceresi(murekkep); pencere > ZEMIN_PENCERESI)
        murekkep = yazi_cekirdegi(kucuk, medyan_zemin(kucuk, alan, pencere));
    const int esik = std::max(MUREKKEP_TABANI, otsu_esigi(murekkep));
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

    GriResim gri = parlaklik(kucuk);
    // A stroke is at most about a seventh of the row high.
    GriResim cevrili = cevrili_yazi(gri, KENAR_KOYULUGU, std::max(2, tipik / 7));
    GriResim parlak = kaynak == SayfaKaynagi::sohbet_agi ? parlak_kanal(kucuk) : GriResim{};
    const SatirBaglami c{murekkep, std::move(gri), std::move(parlak), kanallara_ayir(kucuk),
                         std::move(cevrili), sahip, esik, tasma, k, iki_kat_boyu, buyutme};
    for (std::size_t i = 0; i < bantlar.size(); ++i)
        if (auto h = satiri_hazirla(c, bantlar, i)) satirlar.push_back(std::move(*h));
    return satirlar;
}

}  // namespace tarvix::oku
