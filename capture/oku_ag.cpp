// The chat network's forward pass. Every layer is a matrix product: a 3x3 convolution over its
// input unrolled into columns (im2col), the feature layer over the flattened rows, the context
// convolutions over their unrolled neighbours. The product has an AVX2/FMA kernel, chosen at run
// time where the processor has it, and an SSE2 one that every x86-64 processor runs.

#include "capture/oku_ag.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define TARVIX_AG_X86 1
#endif

#include "capture/oku_ag_girdi.h"
#include "core/json_dosya.h"

namespace tarvix::oku {

namespace {

constexpr int SERIT = 16;  // columns of the product's kernel; every matrix row is padded to it

int serit_genisligi(int n) { return (n + SERIT - 1) / SERIT * SERIT; }

// A row-major matrix whose rows are padded to SERIT columns with zeros.
struct Matris {
    int satir = 0, sutun = 0, adim = 0;
    std::vector<float> v;
    Matris() = default;
    Matris(int s, int n) : satir(s), sutun(n), adim(serit_genisligi(n)), v(std::size_t(s) * adim, 0.0f) {}
    float* operator[](int i) { return v.data() + std::size_t(i) * adim; }
    const float* operator[](int i) const { return v.data() + std::size_t(i) * adim; }
};

// C = A * B + bias (per row of C), and with `relu` every negative value of C set to 0 as it is
// stored. A: m x k (row-major, dense), B: k x n padded, C: m x n padded.
using Carpim = void (*)(const float* a, const Matris& b, const float* sapma, Matris& c, bool relu);

void carp_temel(const float* a, const Matris& b, const float* sapma, Matris& c, bool relu) {
    const int k = b.satir;
    for (int i = 0; i < c.satir; ++i) {
        float* ci = c[i];
        for (int j = 0; j < c.adim; ++j) ci[j] = sapma[i];
        const float* ai = a + std::size_t(i) * k;
        for (int p = 0; p < k; ++p) {
            const float x = ai[p];
            if (x == 0.0f) continue;
            const float* bp = b[p];
#ifdef TARVIX_AG_X86
            const __m128 xx = _mm_set1_ps(x);
            for (int j = 0; j < c.adim; j += 4)
                _mm_storeu_ps(ci + j, _mm_add_ps(_mm_loadu_ps(ci + j), _mm_mul_ps(xx, _mm_loadu_ps(bp + j))));
#else
            for (int j = 0; j < c.adim; ++j) ci[j] += x * bp[j];
#endif
        }
        if (relu)
            for (int j = 0; j < c.adim; ++j) ci[j] = std::max(ci[j], 0.0f);
    }
}

#ifdef TARVIX_AG_X86
// Four rows of C at a time, sixteen columns a step: eight accumulators stay in registers while
// the inner dimension runs. The loop over B's sixteen-column strips is the outer one: a strip
// (k x 16) stays in the first-level cache while every row of C is computed from it, where sweeping
// all of B for every four rows of C fetched it again and again from further out.
__attribute__((target("avx2,fma"))) void carp_avx2(const float* a, const Matris& b, const float* sapma, Matris& c,
                                                   bool relu) {
    const int k = b.satir;
    const __m256 taban = relu ? _mm256_setzero_ps() : _mm256_set1_ps(-INFINITY);
    for (int j = 0; j < c.adim; j += SERIT) {
        int i = 0;
        for (; i + 4 <= c.satir; i += 4) {
            const float* a0 = a + std::size_t(i) * k;
            const float* a1 = a0 + k;
            const float* a2 = a1 + k;
            const float* a3 = a2 + k;
            __m256 c00 = _mm256_set1_ps(sapma[i]), c01 = c00;
            __m256 c10 = _mm256_set1_ps(sapma[i + 1]), c11 = c10;
            __m256 c20 = _mm256_set1_ps(sapma[i + 2]), c21 = c20;
            __m256 c30 = _mm256_set1_ps(sapma[i + 3]), c31 = c30;
            for (int p = 0; p < k; ++p) {
                const float* bp = b[p] + j;
                const __m256 b0 = _mm256_loadu_ps(bp), b1 = _mm256_loadu_ps(bp + 8);
                __m256 x = _mm256_broadcast_ss(a0 + p);
                c00 = _mm256_fmadd_ps(x, b0, c00);
                c01 = _mm256_fmadd_ps(x, b1, c01);
                x = _mm256_broadcast_ss(a1 + p);
                c10 = _mm256_fmadd_ps(x, b0, c10);
                c11 = _mm256_fmadd_ps(x, b1, c11);
                x = _mm256_broadcast_ss(a2 + p);
                c20 = _mm256_fmadd_ps(x, b0, c20);
                c21 = _mm256_fmadd_ps(x, b1, c21);
                x = _mm256_broadcast_ss(a3 + p);
                c30 = _mm256_fmadd_ps(x, b0, c30);
                c31 = _mm256_fmadd_ps(x, b1, c31);
            }
            _mm256_storeu_ps(c[i] + j, _mm256_max_ps(c00, taban));
            _mm256_storeu_ps(c[i] + j + 8, _mm256_max_ps(c01, taban));
            _mm256_storeu_ps(c[i + 1] + j, _mm256_max_ps(c10, taban));
            _mm256_storeu_ps(c[i + 1] + j + 8, _mm256_max_ps(c11, taban));
            _mm256_storeu_ps(c[i + 2] + j, _mm256_max_ps(c20, taban));
            _mm256_storeu_ps(c[i + 2] + j + 8, _mm256_max_ps(c21, taban));
            _mm256_storeu_ps(c[i + 3] + j, _mm256_max_ps(c30, taban));
            _mm256_storeu_ps(c[i + 3] + j + 8, _mm256_max_ps(c31, taban));
        }
        for (; i < c.satir; ++i) {
            const float* ai = a + std::size_t(i) * k;
            __m256 c0 = _mm256_set1_ps(sapma[i]), c1 = c0;
            for (int p = 0; p < k; ++p) {
                const __m256 x = _mm256_broadcast_ss(ai + p);
                c0 = _mm256_fmadd_ps(x, _mm256_loadu_ps(b[p] + j), c0);
                c1 = _mm256_fmadd_ps(x, _mm256_loadu_ps(b[p] + j + 8), c1);
            }
            _mm256_storeu_ps(c[i] + j, _mm256_max_ps(c0, taban));
            _mm256_storeu_ps(c[i] + j + 8, _mm256_max_ps(c1, taban));
        }
    }
}
#endif

Carpim carpim_sec() {
#ifdef TARVIX_AG_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return carp_avx2;
#endif
    return carp_temel;
}

float yarim_kesin(std::uint16_t h) {
    const std::uint32_t isaret = std::uint32_t(h & 0x8000u) << 16;
    const int us = (h >> 10) & 0x1f;
    const std::uint32_t kesir = h & 0x3ffu;
    float f;
    if (us == 0) {
        f = std::ldexp(float(kesir), -24);  // zero and subnormals
    } else if (us == 31) {
        f = kesir ? std::nanf("") : INFINITY;
    } else {
        const std::uint32_t b = isaret | (std::uint32_t(us - 15 + 127) << 23) | (kesir << 13);
        std::memcpy(&f, &b, 4);
        return f;
    }
    return isaret ? -f : f;
}

}  // namespace

struct SohbetAgi::Agirliklar {
    struct Evrisim {
        int giris = 0, cikis = 0, havuz_y = 1, havuz_x = 1;
        std::vector<float> w, b;  // w: cikis x (giris * 9)
    };
    struct Baglam {
        int genislik = 0;  // dilation
        std::vector<float> w, b;  // w: F x (F * 3)
    };
    int yukseklik = 0, kenar = 0, ozellik = 0, kalan_satir = 0;
    std::vector<Evrisim> evrisimler;
    std::vector<float> ozellik_w, ozellik_b;
    std::vector<Baglam> baglamlar;
    std::vector<float> cikis_w, cikis_b;
    std::vector<std::string> karakterler;  // UTF-8, one per class after the blank
    Carpim carp = carp_temel;
};

std::optional<SohbetAgi> SohbetAgi::yukle(std::string_view veri, std::string* hata, AgCarpimi carpim) {
    const auto ret = [&](const char* neden) -> std::optional<SohbetAgi> {
        if (hata) *hata = neden;
        return std::nullopt;
    };
    constexpr std::string_view BUYU = "TARVIXAG";
    if (veri.size() < BUYU.size() + 8 || veri.substr(0, BUYU.size()) != BUYU) return ret("ag modeli degil");
    const auto u32 = [&](std::size_t yer) {
        std::uint32_t x = 0;
        for (int i = 3; i >= 0; --i) x = (x << 8) | static_cast<unsigned char>(veri[yer + std::size_t(i)]);
        return x;
    };
    if (u32(8) != 1) return ret("ag modelinin surumu bilinmiyor");
    const std::uint32_t baslik_boyu = u32(12);
    if (baslik_boyu > veri.size() - 16) return ret("ag modelinin basligi kesik");
    auto a = std::make_shared<Agirliklar>();
    std::size_t sayi = 0;  // float16 weights the header asks for
    try {
        const Json b = ayar::json_coz(veri.substr(16, baslik_boyu));
        a->yukseklik = b.at("yukseklik").get<int>();
        a->kenar = b.at("kenar").get<int>();
        a->ozellik = b.at("ozellik").get<int>();
        const auto kanallar = b.at("kanallar").get<std::vector<int>>();
        const auto havuzlar = b.at("havuzlar").get<std::vector<std::vector<int>>>();
        const auto baglam = b.at("baglam").get<std::vector<int>>();
        const auto karakterler = b.at("karakterler").get<std::string>();
        if (a->yukseklik != AG_YUKSEKLIGI || a->kenar < 0 || a->kenar > 64 || kanallar.empty() ||
            kanallar.size() != havuzlar.size() || kanallar.size() > 8 || a->ozellik <= 0 || a->ozellik > 1024 ||
            baglam.size() > 8 || karakterler.empty())
            return ret("ag modelinin basligi bu agi tanimlamiyor");
        int giris = 1, satir = a->yukseklik;
        for (std::size_t i = 0; i < kanallar.size(); ++i) {
            if (kanallar[i] <= 0 || kanallar[i] > 512 || havuzlar[i].size() != 2 || havuzlar[i][0] < 1 ||
                havuzlar[i][0] > 4 || havuzlar[i][1] < 1 || havuzlar[i][1] > 4)
                return ret("ag modelinin basligi bu agi tanimlamiyor");
            a->evrisimler.push_back({giris, kanallar[i], havuzlar[i][0], havuzlar[i][1], {}, {}});
            sayi += std::size_t(kanallar[i]) * giris * 9 + std::size_t(kanallar[i]);
            giris = kanallar[i];
            satir /= havuzlar[i][0];
        }
        if (satir < 1) return ret("ag modelinin basligi bu agi tanimlamiyor");
        a->kalan_satir = satir;
        sayi += std::size_t(a->ozellik) * giris * satir + std::size_t(a->ozellik);
        for (int d : baglam) {
            if (d < 1 || d > 64) return ret("ag modelinin basligi bu agi tanimlamiyor");
            a->baglamlar.push_back({d, {}, {}});
            sayi += std::size_t(a->ozellik) * a->ozellik * 3 + std::size_t(a->ozellik);
        }
        // Characters are single UTF-8 sequences.
        for (std::size_t i = 0; i < karakterler.size();) {
            const unsigned char c = static_cast<unsigned char>(karakterler[i]);
            const std::size_t n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
            a->karakterler.push_back(karakterler.substr(i, n));
            i += n;
        }
        sayi += (a->karakterler.size() + 1) * std::size_t(a->ozellik) + a->karakterler.size() + 1;
    } catch (const std::exception&) {
        return ret("ag modelinin basligi okunamadi");
    }
    const std::size_t bas = 16 + std::size_t(baslik_boyu);
    if (veri.size() - bas != sayi * 2) return ret("ag modelinin agirlik sayisi tutmuyor");
    std::size_t yer = bas;
    const auto al = [&](std::vector<float>& v, std::size_t n) {
        v.resize(n);
        for (std::size_t i = 0; i < n; ++i, yer += 2)
            v[i] = yarim_kesin(std::uint16_t(static_cast<unsigned char>(veri[yer]) |
                                             (static_cast<unsigned char>(veri[yer + 1]) << 8)));
    };
    for (auto& e : a->evrisimler) {
        al(e.w, std::size_t(e.cikis) * e.giris * 9);
        al(e.b, std::size_t(e.cikis));
    }
    al(a->ozellik_w, std::size_t(a->ozellik) * a->evrisimler.back().cikis * a->kalan_satir);
    al(a->ozellik_b, std::size_t(a->ozellik));
    for (auto& b : a->baglamlar) {
        al(b.w, std::size_t(a->ozellik) * a->ozellik * 3);
        al(b.b, std::size_t(a->ozellik));
    }
    al(a->cikis_w, (a->karakterler.size() + 1) * std::size_t(a->ozellik));
    al(a->cikis_b, a->karakterler.size() + 1);
    a->carp = carpim == AgCarpimi::temel ? carp_temel : carpim_sec();
    return SohbetAgi(std::move(a));
}

namespace {

// The 3x3 neighbourhoods of a C x (h x w) activation as columns: row ci * 9 + ky * 3 + kx holds
// input pixel (y + ky - 1, x + kx - 1) of channel ci for every output pixel, 0 past the edge.
void acik_sutunlar(const Matris& g, int kanal, int h, int w, Matris& c) {
    for (int ci = 0; ci < kanal; ++ci)
        for (int ky = 0; ky < 3; ++ky)
            for (int kx = 0; kx < 3; ++kx) {
                float* r = c[ci * 9 + ky * 3 + kx];
                const float* kaynak = g[ci];
                const int dx = kx - 1;
                for (int y = 0; y < h; ++y) {
                    const int sy = y + ky - 1;
                    float* hedef = r + std::size_t(y) * w;
                    if (sy < 0 || sy >= h) {
                        std::fill(hedef, hedef + w, 0.0f);
                        continue;
                    }
                    // The row shifted by dx, with a zero where it runs past either edge.
                    const float* s = kaynak + std::size_t(sy) * w;
                    if (dx < 0) {
                        hedef[0] = 0.0f;
                        std::copy(s, s + w - 1, hedef + 1);
                    } else if (dx > 0) {
                        std::copy(s + 1, s + w, hedef);
                        hedef[w - 1] = 0.0f;
                    } else {
                        std::copy(s, s + w, hedef);
                    }
                }
            }
}

}  // namespace

AgOkumasi SohbetAgi::oku(const GriResim& sayfa) const {
    AgOkumasi sonuc;
    const GriResim girdi = ag_girdisi(sayfa);
    if (girdi.piksel.empty()) return sonuc;
    const Agirliklar& a = *a_;
    int h = a.yukseklik, w = girdi.genislik + 2 * a.kenar;

    // Channels as rows, each h x w pixels: ink, 0 for white.
    Matris f(1, h * w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < girdi.genislik; ++x)
            f[0][y * w + a.kenar + x] = (255.0f - girdi.at(x, y)) / 255.0f;
    int kanal = 1;
    for (const auto& e : a.evrisimler) {
        Matris sutunlar(kanal * 9, h * w);
        acik_sutunlar(f, kanal, h, w, sutunlar);
        Matris cikis(e.cikis, h * w);
        a.carp(e.w.data(), sutunlar, e.b.data(), cikis, true);
        kanal = e.cikis;
        if (e.havuz_y > 1 || e.havuz_x > 1) {
            const int h2 = h / e.havuz_y, w2 = w / e.havuz_x;
            if (h2 < 1 || w2 < 1) return sonuc;
            Matris havuz(kanal, h2 * w2);
            // The new matrix starts at 0, and after ReLU every value is at least 0.
            for (int c = 0; c < kanal; ++c)
                for (int y = 0; y < h2; ++y) {
                    float* hedef = havuz[c] + std::size_t(y) * w2;
                    for (int dy = 0; dy < e.havuz_y; ++dy) {
                        const float* s = cikis[c] + std::size_t(y * e.havuz_y + dy) * w;
                        if (e.havuz_x == 1) {
                            for (int x = 0; x < w2; ++x) hedef[x] = std::max(hedef[x], s[x]);
                        } else {
                            for (int x = 0; x < w2; ++x)
                                for (int dx = 0; dx < e.havuz_x; ++dx)
                                    hedef[x] = std::max(hedef[x], s[x * e.havuz_x + dx]);
                        }
                    }
                }
            f = std::move(havuz);
            h = h2;
            w = w2;
        } else {
            f = std::move(cikis);
        }
    }
    const int t = w;

    // Each column's channels and rows as one vector, channel-major.
    Matris duz(kanal * h, t);
    for (int c = 0; c < kanal; ++c)
        for (int y = 0; y < h; ++y) std::copy_n(f[c] + std::size_t(y) * w, t, duz[c * h + y]);
    Matris oz(a.ozellik, t);
    a.carp(a.ozellik_w.data(), duz, a.ozellik_b.data(), oz, true);
    // Past the row's end the padding columns must stay 0, as the edge of a convolution sees them.
    const auto sonu_sil = [t](Matris& m) {
        for (int i = 0; i < m.satir; ++i) std::fill(m[i] + t, m[i] + m.adim, 0.0f);
    };
    sonu_sil(oz);
    for (const auto& b : a.baglamlar) {
        Matris sutunlar(a.ozellik * 3, t);
        for (int ci = 0; ci < a.ozellik; ++ci)
            for (int k = 0; k < 3; ++k) {
                // Feature ci shifted by (k - 1) dilations; the new matrix is 0 where that runs
                // past either end.
                float* r = sutunlar[ci * 3 + k];
                const int kay = (k - 1) * b.genislik;
                const int bas = std::max(0, -kay), son = std::min(t, t - kay);
                if (bas < son) std::copy(oz[ci] + bas + kay, oz[ci] + son + kay, r + bas);
            }
        Matris ek(a.ozellik, t);
        a.carp(b.w.data(), sutunlar, b.b.data(), ek, true);
        for (int i = 0; i < a.ozellik; ++i)
            for (int x = 0; x < t; ++x) oz[i][x] += ek[i][x];
    }
    const int sinif = int(a.karakterler.size()) + 1;
    Matris skor(sinif, t);
    a.carp(a.cikis_w.data(), oz, a.cikis_b.data(), skor, false);

    return ctc_coz(skor[0], std::size_t(skor.adim), t, a.karakterler);
}

AgOkumasi ctc_coz(const float* skor, std::size_t adim, int sutun, const std::vector<std::string>& karakterler) {
    AgOkumasi sonuc;
    const int sinif = int(karakterler.size()) + 1;
    const auto p = [&](int s, int x) { return skor[std::size_t(s) * adim + std::size_t(x)]; };
    const auto bosluk_yeri = std::find(karakterler.begin(), karakterler.end(), std::string(" "));
    const int bosluk = bosluk_yeri == karakterler.end() ? -1 : int(bosluk_yeri - karakterler.begin()) + 1;
    int onceki = 0;
    bool silik_sonda = false;  // the text ends in a space the blank won
    for (int x = 0; x < sutun; ++x) {
        int en_iyi = 0;
        float en_yuksek = p(0, x);
        for (int s = 1; s < sinif; ++s)
            if (p(s, x) > en_yuksek) en_yuksek = p(s, x), en_iyi = s;
        double pay = 0;
        for (int s = 0; s < sinif; ++s) pay += std::exp(double(p(s, x)) - en_yuksek);
        const float olasilik = float(1.0 / pay);
        // Tight spacing leaves a word gap a column or two, where the blank outscores the space
        // that is still likely: the space is read there, as unsure as it is, so that the merge
        // with Tesseract's reading keeps it only where Tesseract does not read the words joined.
        if (en_iyi == 0 && bosluk > 0 && onceki != bosluk && !sonuc.metin.empty() && sonuc.metin.back() != ' ') {
            const double bosluk_olasiligi = std::exp(double(p(bosluk, x)) - en_yuksek) / pay;
            if (bosluk_olasiligi >= SILIK_BOSLUK_OLASILIGI) {
                sonuc.metin += ' ';
                sonuc.guvenler.push_back(float(bosluk_olasiligi));
                onceki = bosluk;
                silik_sonda = true;
                continue;
            }
        }
        // A space the network reads after one the blank won, with blanks between, is that space.
        const bool ayni_bosluk = en_iyi == bosluk && silik_sonda;
        if (en_iyi != 0 && en_iyi != onceki && !ayni_bosluk) {
            sonuc.metin += karakterler[std::size_t(en_iyi - 1)];
            sonuc.guvenler.push_back(olasilik);
            silik_sonda = false;
        } else if (en_iyi != 0 && !sonuc.guvenler.empty()) {
            silik_sonda = false;  // the space the blank won is one the network reads too
            sonuc.guvenler.back() = std::max(sonuc.guvenler.back(), olasilik);
        }
        onceki = en_iyi;
    }
    if (silik_sonda) {  // it stands before nothing
        sonuc.metin.pop_back();
        sonuc.guvenler.pop_back();
    }
    double toplam = 0;
    for (float g : sonuc.guvenler) toplam += g;
    sonuc.guven = sonuc.guvenler.empty() ? 0.0 : toplam / double(sonuc.guvenler.size());
    return sonuc;
}

}  // namespace tarvix::oku
