#include "core/metin.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace tarvix::ortak_metin {

namespace {

// The Unicode blanks of `bosluk_mu`, as closed ranges.
constexpr std::pair<char32_t, char32_t> BOSLUKLAR[] = {
    {0x09, 0x0D}, {0x1C, 0x20}, {0x85, 0x85},     {0xA0, 0xA0},     {0x1680, 0x1680},
    {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};

bool devam_mi(unsigned char b, unsigned char alt = 0x80, unsigned char ust = 0xBF) { return b >= alt && b <= ust; }

std::string kacis(char32_t kod) {
    // Sixteen bytes hold even the longest 32-bit value, "\x{ffffffff}", at twelve characters and
    // the terminator.
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, "\\x{%x}", static_cast<unsigned>(kod));
    return tampon;
}

}  // namespace

bool bosluk_mu(char32_t kod) {
    for (const auto& [ilk, son] : BOSLUKLAR)
        if (kod >= ilk && kod <= son) return true;
    return false;
}

std::string bosluk_sinifi() {
    std::string sinif;
    for (const auto& [ilk, son] : BOSLUKLAR) sinif += ilk == son ? kacis(ilk) : kacis(ilk) + '-' + kacis(son);
    return sinif;
}

bool ascii_bosluk_mu(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string kirp(std::string_view utf8) {
    // `bas` equal to the size means no non-blank seen yet. For " a b " it becomes 1 and `son` ends
    // at 4, giving "a b"; an all-blank text leaves `bas` above `son` or, when empty, equal to it,
    // and gives an empty string.
    std::size_t bas = utf8.size(), son = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t kod;
        const std::size_t n = utf8_coz(utf8, i, kod);
        if (!bosluk_mu(kod)) {
            if (bas == utf8.size()) bas = i;
            son = i + n;
        }
        i += n;
    }
    return bas < son ? std::string(utf8.substr(bas, son - bas)) : std::string();
}

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view ascii_kirp(std::string_view metin) {
    while (!metin.empty() && ascii_bosluk_mu(metin.front())) metin.remove_prefix(1);
    while (!metin.empty() && ascii_bosluk_mu(metin.back())) metin.remove_suffix(1);
    return metin;
}

char ascii_kucuk(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ascii_kucuk(std::string_view metin) {
    std::string k(metin);
    for (char& c : k) c = ascii_kucuk(c);
    return k;
}

std::size_t utf8_coz(std::string_view s, std::size_t i, char32_t& kod) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char ilk = b(i);
    if (ilk < 0x80) {
        kod = ilk;
        return 1;
    }
    std::size_t uzunluk = 0;
    unsigned char alt = 0x80, ust = 0xBF;  // range of the second byte
    char32_t deger = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (ilk >= 0xC2 && ilk <= 0xDF) {
        uzunluk = 2;
        deger = ilk & 0x1F;
    } else if (ilk >= 0xE0 && ilk <= 0xEF) {
        uzunluk = 3;
        deger = ilk & 0x0F;
        // A lower second byte would be an overlong form of a code point below U+0800.
        if (ilk == 0xE0) alt = 0xA0;
        if (ilk == 0xED) ust = 0x9F;  // no encoded surrogates
    } else if (ilk >= 0xF0 && ilk <= 0xF4) {
        uzunluk = 4;
        deger = ilk & 0x07;
        // The two limits keep four-byte forms between U+10000 and U+10FFFF: below 0x90 after 0xF0
        // is overlong, above 0x8F after 0xF4 is out of range.
        if (ilk == 0xF0) alt = 0x90;
        if (ilk == 0xF4) ust = 0x8F;
    } else {
        // A stray continuation byte or an impossible lead byte is consumed alone.
        kod = YEDEK_KARAKTER;
        return 1;
    }
    std::size_t k = 1;
    for (; k < uzunluk; ++k) {
        if (i + k >= s.size()) break;
        const bool uygun = k == 1 ? devam_mi(b(i + k), alt, ust) : devam_mi(b(i + k));
        if (!uygun) break;
        // Each continuation byte adds six bits: C3 A9 starts with 3, then 3 << 6 | 0x29 gives
        // 0xE9.
        deger = (deger << 6) | (b(i + k) & 0x3F);
    }
    // Only the bytes that fitted are consumed, so the offending one is decoded afresh: E2 82 41
    // gives one U+FFFD for two bytes, then "A".
    if (k < uzunluk) {
        kod = YEDEK_KARAKTER;
        return k;
    }
    kod = deger;
    return uzunluk;
}

// Expects a valid code point, since surrogates and values above U+10FFFF are not filtered. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void utf8_ekle(std::string& cikti, char32_t kod) {
    if (kod < 0x80) {
        cikti += static_cast<char>(kod);
    } else if (kod < 0x800) {
        cikti += static_cast<char>(0xC0 | (kod >> 6));
        cikti += static_cast<char>(0x80 | (kod & 0x3F));
    } else if (kod < 0x10000) {
        cikti += static_cast<char>(0xE0 | (kod >> 12));
        cikti += static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
        cikti += static_cast<char>(0x80 | (kod & 0x3F));
    } else {
        cikti += static_cast<char>(0xF0 | (kod >> 18));
        cikti += static_cast<char>(0x80 | ((kod >> 12) & 0x3F));
        cikti += static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
        cikti += static_cast<char>(0x80 | (kod & 0x3F));
    }
}

std::string utf8_onar(std::string_view metin) {
    std::string cikti;
    // A first estimate only: one invalid byte grows into the three bytes of U+FFFD.
    cikti.reserve(metin.size());
    for (std::size_t i = 0; i < metin.size();) {
        char32_t kod;
        const std::size_t n = utf8_coz(metin, i, kod);
        if (kod == YEDEK_KARAKTER)
            utf8_ekle(cikti, YEDEK_KARAKTER);  // a genuine U+FFFD comes out the same
        else
            cikti.append(metin.substr(i, n));
        i += n;
    }
    return cikti;
}

std::size_t kod_noktasi_sayisi(std::string_view metin) {
    std::size_t sayi = 0;
    for (std::size_t i = 0; i < metin.size(); ++sayi) {
        char32_t kod;
        i += utf8_coz(metin, i, kod);
    }
    return sayi;
}

std::string yol_metni(const std::filesystem::path& yol) {
    // `u8string` gives UTF-8 on every platform, but in char8_t, hence the copy into a plain
    // string.
    const std::u8string u = yol.u8string();
    return std::string(u.begin(), u.end());
}

std::filesystem::path metin_yolu(std::string_view utf8) {
    // The char8_t string marks the bytes as UTF-8; a plain char string would be read in the native
    // narrow encoding on Windows.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace tarvix::ortak_metin

namespace tarvix {

std::string hata_ozeti(std::exception_ptr hata) {
    try {
        std::rethrow_exception(hata);
    } catch (const std::exception& e) {
        std::string tur = typeid(e).name();
#if defined(__GNUG__)
        int durum = 0;
        if (char* ad = abi::__cxa_demangle(tur.c_str(), nullptr, nullptr, &durum)) {
            if (durum == 0) tur = ad;
            std::free(ad);
        }
#endif
        for (const char* onek : {"class ", "struct ", "std::", "nlohmann::json_abi_v3_11_2::", "nlohmann::"})
            if (tur.starts_with(onek)) tur.erase(0, std::char_traits<char>::length(onek));
        return tur + ": " + e.what();
    } catch (...) {
        return "bilinmeyen hata: ayrintisi yok";
    }
}

}  // namespace tarvix
