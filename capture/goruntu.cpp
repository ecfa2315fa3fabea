#include "capture/goruntu.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>

#include <QString>

namespace tarvix {
namespace goruntu {

namespace {

// Fixed-point weights as the usual 8-bit resamplers use them: 22 fraction bits leave room for the
// sum of a few hundred taps of 255 without overflowing 32 bits.
constexpr int KESIR_BITLERI = 22;

// Guards against a factor in the settings file that would ask for gigabytes.
constexpr std::int64_t EN_BUYUK_KENAR_UZUNLUGU = 32767;
constexpr std::int64_t EN_BUYUK_PIKSEL = 64LL * 1024 * 1024;

double ikili_dogrusal(double x) {
    x = std::fabs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

double kubik(double x) {
    constexpr double a = -0.5;
    x = std::fabs(x);
    if (x < 1.0) return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
    if (x < 2.0) return (((x - 5.0) * x + 8.0) * x - 4.0) * a;
    return 0.0;
}

double sinc(double x) {
    if (x == 0.0) return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

double lanczos3(double x) { return (x > -3.0 && x < 3.0) ? sinc(x) * sinc(x / 3.0) : 0.0; }

struct Cekirdek {
    double (*islev)(double);
    double destek;
};

Cekirdek cekirdek(Suzgec s) {
    switch (s) {
        case Suzgec::lanczos: return {lanczos3, 3.0};
        case Suzgec::bikubik: return {kubik, 2.0};
        case Suzgec::bilineer: return {ikili_dogrusal, 1.0};
        case Suzgec::en_yakin: break;
    }
    return {ikili_dogrusal, 1.0};
}

// For every output position along one axis: the first source index, the tap count and the
// fixed-point weights (`genislik` slots per position).
struct Agirliklar {
    std::vector<int> bas;
    std::vector<int> sayi;
    std::vector<std::int32_t> k;
    int genislik = 0;
};

Agirliklar agirliklar(int giris, int cikis, Cekirdek c) {
    const double oran = static_cast<double>(giris) / cikis;
    const double suzgec_olcegi = std::max(oran, 1.0);
    const double destek = c.destek * suzgec_olcegi;
    const double ters = 1.0 / suzgec_olcegi;

    Agirliklar a;
    a.genislik = static_cast<int>(std::ceil(destek)) * 2 + 1;
    a.bas.resize(cikis);
    a.sayi.resize(cikis);
    a.k.assign(static_cast<std::size_t>(cikis) * a.genislik, 0);
    std::vector<double> w(a.genislik);
    for (int x = 0; x < cikis; ++x) {
        const double merkez = (x + 0.5) * oran;
        int ilk = std::max(static_cast<int>(merkez - destek + 0.5), 0);
        int son = std::min(static_cast<int>(merkez + destek + 0.5), giris);
        int n = std::min(son - ilk, a.genislik);
        double toplam = 0.0;
        for (int i = 0; i < n; ++i) {
            // Distance from the output pixel's centre to the source pixel's centre.
            w[i] = c.islev((i + ilk - merkez + 0.5) * ters);
            toplam += w[i];
        }
        a.bas[x] = ilk;
        a.sayi[x] = n;
        for (int i = 0; i < n; ++i) {
            const double v = (toplam != 0.0 ? w[i] / toplam : 0.0) * (1 << KESIR_BITLERI);
            a.k[static_cast<std::size_t>(x) * a.genislik + i] =
                static_cast<std::int32_t>(v < 0 ? std::trunc(v - 0.5) : std::trunc(v + 0.5));
        }
    }
    return a;
}

// Sums fit in 32 bits: the weights of one output pixel add up to 1 << KESIR_BITLERI, and even
// with Lanczos' negative lobes their absolute values stay under 2, so |sum| < 255 * 2^23.
inline std::uint8_t kes8(std::int32_t toplam) {
    const std::int32_t v = toplam >> KESIR_BITLERI;
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

Goruntu yatay(const Goruntu& g, int cikis, Cekirdek c) {
    const Agirliklar a = agirliklar(g.genislik, cikis, c);
    Goruntu s{cikis, g.yukseklik, std::vector<std::uint8_t>(static_cast<std::size_t>(cikis) * g.yukseklik * 3)};
    for (int y = 0; y < g.yukseklik; ++y) {
        const std::uint8_t* satir = g.rgb.data() + static_cast<std::size_t>(y) * g.genislik * 3;
        std::uint8_t* hedef = s.rgb.data() + static_cast<std::size_t>(y) * cikis * 3;
        for (int x = 0; x < cikis; ++x) {
            const std::int32_t* k = a.k.data() + static_cast<std::size_t>(x) * a.genislik;
            const std::uint8_t* p = satir + static_cast<std::size_t>(a.bas[x]) * 3;
            std::int32_t r = 1 << (KESIR_BITLERI - 1), gg = r, b = r;
            for (int i = 0; i < a.sayi[x]; ++i) {
                r += p[i * 3] * k[i];
                gg += p[i * 3 + 1] * k[i];
                b += p[i * 3 + 2] * k[i];
            }
            hedef[x * 3] = kes8(r);
            hedef[x * 3 + 1] = kes8(gg);
            hedef[x * 3 + 2] = kes8(b);
        }
    }
    return s;
}

Goruntu dikey(const Goruntu& g, int cikis, Cekirdek c) {
    const Agirliklar a = agirliklar(g.yukseklik, cikis, c);
    const std::size_t satir_boyu = static_cast<std::size_t>(g.genislik) * 3;
    Goruntu s{g.genislik, cikis, std::vector<std::uint8_t>(satir_boyu * cikis)};
    std::vector<std::int32_t> toplam(satir_boyu);
    for (int y = 0; y < cikis; ++y) {
        const std::int32_t* k = a.k.data() + static_cast<std::size_t>(y) * a.genislik;
        std::fill(toplam.begin(), toplam.end(), std::int32_t{1} << (KESIR_BITLERI - 1));
        // Row by row keeps the inner loop on contiguous memory.
        for (int i = 0; i < a.sayi[y]; ++i) {
            const std::uint8_t* kaynak = g.rgb.data() + static_cast<std::size_t>(a.bas[y] + i) * satir_boyu;
            const std::int32_t w = k[i];
            std::int32_t* t = toplam.data();
            for (std::size_t j = 0; j < satir_boyu; ++j) t[j] += kaynak[j] * w;
        }
        std::uint8_t* hedef = s.rgb.data() + static_cast<std::size_t>(y) * satir_boyu;
        for (std::size_t j = 0; j < satir_boyu; ++j) hedef[j] = kes8(toplam[j]);
    }
    return s;
}

// Source index of each output position: the pixel whose area holds the output pixel's centre.
std::vector<int> en_yakin_indisler(int giris, int cikis) {
    std::vector<int> v(cikis);
    const double oran = static_cast<double>(giris) / cikis;
    for (int x = 0; x < cikis; ++x)
        v[x] = std::min(static_cast<int>((x + 0.5) * oran), giris - 1);
    return v;
}

Goruntu en_yakin(const Goruntu& g, int genislik, int yukseklik) {
    const std::vector<int> sx = en_yakin_indisler(g.genislik, genislik);
    const std::vector<int> sy = en_yakin_indisler(g.yukseklik, yukseklik);
    const std::size_t satir_boyu = static_cast<std::size_t>(genislik) * 3;
    Goruntu s{genislik, yukseklik, std::vector<std::uint8_t>(satir_boyu * yukseklik)};
    for (int y = 0; y < yukseklik; ++y) {
        std::uint8_t* hedef = s.rgb.data() + y * satir_boyu;
        // Enlargement repeats rows: copy the row built just before when it has the same source.
        if (y > 0 && sy[y] == sy[y - 1]) {
            std::memcpy(hedef, hedef - satir_boyu, satir_boyu);
            continue;
        }
        const std::uint8_t* kaynak = g.rgb.data() + static_cast<std::size_t>(sy[y]) * g.genislik * 3;
        for (int x = 0; x < genislik; ++x) std::memcpy(hedef + x * 3, kaynak + sx[x] * 3, 3);
    }
    return s;
}

}  // namespace

Suzgec suzgec_coz(const Json& ad) {
    if (!ad.is_string()) return Suzgec::en_yakin;
    const QString k = QString::fromStdString(ad.get<std::string>()).toLower();
    if (k == u"lanczos") return Suzgec::lanczos;
    if (k == u"bicubic") return Suzgec::bikubik;
    if (k == u"bilinear") return Suzgec::bilineer;
    return Suzgec::en_yakin;
}

Hazirlik hazirlik_oku(const Ayarlar& ayarlar) {
    Hazirlik h;
    h.suzgec = suzgec_coz(ayarlar.ocr_yeniden_orneklem);
    h.kontrast = ayarlar.ocr_kontrast;
    h.kenar = static_cast<int>(ayarlar.ocr_kenar_dolgu);
    return h;
}

Goruntu kirp(const Goruntu& kaynak, int sol, int ust, int sag, int alt) {
    if (kaynak.genislik < 0 || kaynak.yukseklik < 0 ||
        kaynak.rgb.size() < static_cast<std::size_t>(kaynak.genislik) * kaynak.yukseklik * 3)
        throw std::invalid_argument("Goruntu boyutu verisiyle uyusmuyor: " + std::to_string(kaynak.genislik) + "x" +
                                    std::to_string(kaynak.yukseklik) + ", " + std::to_string(kaynak.rgb.size()) +
                                    " bayt");
    if (sol > sag) std::swap(sol, sag);
    if (ust > alt) std::swap(ust, alt);
    sol = std::clamp(sol, 0, std::max(kaynak.genislik, 0));
    sag = std::clamp(sag, 0, std::max(kaynak.genislik, 0));
    ust = std::clamp(ust, 0, std::max(kaynak.yukseklik, 0));
    alt = std::clamp(alt, 0, std::max(kaynak.yukseklik, 0));
    Goruntu s{sag - sol, alt - ust, {}};
    const std::size_t satir_boyu = static_cast<std::size_t>(s.genislik) * 3;
    s.rgb.resize(satir_boyu * s.yukseklik);
    // A crop of no width has no buffer to copy into (memcpy takes no null pointer, even for 0 bytes).
    for (int y = 0; satir_boyu > 0 && y < s.yukseklik; ++y)
        std::memcpy(s.rgb.data() + y * satir_boyu,
                    kaynak.rgb.data() + (static_cast<std::size_t>(ust + y) * kaynak.genislik + sol) * 3,
                    satir_boyu);
    return s;
}

Goruntu kenar_ekle(const Goruntu& kaynak, int kalinlik) {
    kalinlik = std::max(kalinlik, 0);
    const int w = std::max(kaynak.genislik, 0), h = std::max(kaynak.yukseklik, 0);
    Goruntu s{w + 2 * kalinlik, h + 2 * kalinlik, {}};
    s.rgb.assign(static_cast<std::size_t>(s.genislik) * s.yukseklik * 3, 0);
    for (int y = 0; w > 0 && y < h; ++y)
        std::memcpy(s.rgb.data() + (static_cast<std::size_t>(y + kalinlik) * s.genislik + kalinlik) * 3,
                    kaynak.rgb.data() + static_cast<std::size_t>(y) * w * 3, static_cast<std::size_t>(w) * 3);
    return s;
}

Goruntu boyutlandir(const Goruntu& kaynak, int genislik, int yukseklik, Suzgec suzgec) {
    genislik = std::max(genislik, 0);
    yukseklik = std::max(yukseklik, 0);
    if (kaynak.bos() || genislik == 0 || yukseklik == 0) {
        // Nothing to sample from: a black image of the asked size.
        return Goruntu{genislik, yukseklik,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(genislik) * yukseklik * 3, 0)};
    }
    if (genislik == kaynak.genislik && yukseklik == kaynak.yukseklik) return kaynak;
    if (suzgec == Suzgec::en_yakin) return en_yakin(kaynak, genislik, yukseklik);
    const Cekirdek c = cekirdek(suzgec);
    // Horizontal pass first, then vertical, each on 8-bit intermediate values.
    if (genislik != kaynak.genislik && yukseklik != kaynak.yukseklik)
        return dikey(yatay(kaynak, genislik, c), yukseklik, c);
    if (genislik != kaynak.genislik) return yatay(kaynak, genislik, c);
    return dikey(kaynak, yukseklik, c);
}

void kontrast_uygula(Goruntu& g, double c) {
    if (std::fabs(c - 1.0) <= 0.01 || g.bos()) return;
    const std::size_t n = static_cast<std::size_t>(g.genislik) * g.yukseklik;
    // Sum of 299 R + 587 G + 114 B: the exact mean luma is toplam / (1000 n).
    std::uint64_t toplam = 0;
    for (std::size_t i = 0; i < n; ++i)
        toplam += 299u * g.rgb[i * 3] + 587u * g.rgb[i * 3 + 1] + 114u * g.rgb[i * 3 + 2];
    // Rounded half up, in integers so that x.5 cannot be lost to floating point.
    const std::uint64_t m = (2 * toplam + 1000 * n) / (2000 * n);
    std::uint8_t tablo[256];
    for (int v = 0; v < 256; ++v) {
        const double d = static_cast<double>(m) + c * (v - static_cast<double>(m));
        tablo[v] = d <= 0.0 ? 0 : (d >= 255.0 ? 255 : static_cast<std::uint8_t>(d));
    }
    for (auto& v : g.rgb) v = tablo[v];
}

Goruntu hazirla(const Goruntu& kare, int sol, int ust, int sag, int alt, std::int64_t olcek,
                const Hazirlik& ayar) {
    const Goruntu cerceveli = kenar_ekle(kirp(kare, sol, ust, sag, alt), std::clamp(ayar.kenar, 0, EN_BUYUK_KENAR));
    // Held just past the longest side before multiplying: a scale of 2^62 must reach the size
    // check below, not wrap around to a small (or empty) image.
    const std::int64_t k = std::clamp<std::int64_t>(olcek, 1, EN_BUYUK_KENAR_UZUNLUGU + 1);
    const std::int64_t w = cerceveli.genislik * k, h = cerceveli.yukseklik * k;
    if (w > EN_BUYUK_KENAR_UZUNLUGU || h > EN_BUYUK_KENAR_UZUNLUGU || w * h > EN_BUYUK_PIKSEL)
        throw std::invalid_argument("Hazirlanan goruntu cok buyuk: " + std::to_string(w) + "x" +
                                    std::to_string(h) + " (ocr_olcek=" + std::to_string(olcek) + ")");
    Goruntu sonuc = boyutlandir(cerceveli, static_cast<int>(w), static_cast<int>(h), ayar.suzgec);
    kontrast_uygula(sonuc, ayar.kontrast);
    return sonuc;
}

}  // namespace goruntu

namespace {

int kutu_degeri(const Json& kutu, std::size_t i) {
    const auto v = ayar::tam_sayi(kutu[i]);
    if (!v) throw std::invalid_argument("chat_kutusu degeri sayi degil: " + kutu[i].dump());
    // Far outside any frame either way; clamping keeps the ordering and clipping exact.
    return static_cast<int>(std::clamp<std::int64_t>(*v, -(1LL << 30), 1LL << 30));
}

}  // namespace

namespace goruntu {

Kutu chat_kutusu_oku(const Json& kutu) {
    if (!kutu.is_array() || kutu.size() != 4)
        throw std::invalid_argument("chat_kutusu dort sayi degil: " + kutu.dump());
    return Kutu{kutu_degeri(kutu, 0), kutu_degeri(kutu, 1), kutu_degeri(kutu, 2), kutu_degeri(kutu, 3)};
}

Goruntu chat_bolgesi(const Goruntu& kare, const Ayarlar& ayarlar) {
    const Kutu k = chat_kutusu_oku(ayarlar.chat_kutusu);
    return kirp(kare, k.sol, k.ust, k.sag, k.alt);
}

Goruntu bolge_hazirla(const Goruntu& bolge, const Ayarlar& ayarlar) {
    return hazirla(bolge, 0, 0, bolge.genislik, bolge.yukseklik,
                   ayar::tam_sayi_ya_da(ayarlar.ocr_olcek, Ayarlar{}.ocr_olcek), hazirlik_oku(ayarlar));
}

std::uint64_t ozet(const Goruntu& g) {
    const std::string_view baytlar(reinterpret_cast<const char*>(g.rgb.data()), g.rgb.size());
    std::uint64_t h = std::hash<std::string_view>{}(baytlar);
    // The size too: two empty images of different shapes differ.
    h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(g.genislik)) << 32 |
          static_cast<std::uint32_t>(g.yukseklik)) * 0x9e3779b97f4a7c15ull;
    return h;
}

}  // namespace goruntu

Goruntu chat_kirp(const Goruntu& kare, const Json& kutu, const Json& olcek, const goruntu::Hazirlik& h) {
    const goruntu::Kutu k = goruntu::chat_kutusu_oku(kutu);
    return goruntu::hazirla(kare, k.sol, k.ust, k.sag, k.alt, ayar::tam_sayi_ya_da(olcek, Ayarlar{}.ocr_olcek), h);
}

Goruntu chat_kirp(const Goruntu& kare, const Ayarlar& ayarlar) {
    return chat_kirp(kare, ayarlar.chat_kutusu, ayarlar.ocr_olcek, goruntu::hazirlik_oku(ayarlar));
}

}  // namespace tarvix
