// Keys on Windows: encrypted with DPAPI for the current user (only this Windows account can
// decrypt them), kept base64-encoded in anahtarlar.dat beside the settings.
#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <string>

#include "platform/anahtar_kasasi.h"

namespace tarvix::platform {

namespace {

const char* const B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string b64(const BYTE* v, DWORD n) {
    std::string s;
    for (DWORD i = 0; i < n; i += 3) {
        const unsigned a = v[i], b = i + 1 < n ? v[i + 1] : 0, c = i + 2 < n ? v[i + 2] : 0;
        s += B64[a >> 2];
        s += B64[((a & 3) << 4) | (b >> 4)];
        s += i + 1 < n ? B64[((b & 15) << 2) | (c >> 6)] : '=';
        s += i + 2 < n ? B64[c & 63] : '=';
    }
    return s;
}

std::optional<std::string> b64_coz(const std::string& s) {
    std::string v;
    unsigned tampon = 0;
    int bit = 0;
    for (char ch : s) {
        if (ch == '=') break;
        const char* p = std::strchr(B64, ch);
        if (!p || !ch) return std::nullopt;
        tampon = (tampon << 6) | static_cast<unsigned>(p - B64);
        bit += 6;
        if (bit >= 8) {
            bit -= 8;
            v += static_cast<char>((tampon >> bit) & 0xFF);
        }
    }
    return v;
}

std::optional<std::string> sifrele(const std::string& acik) {
    DATA_BLOB giris{static_cast<DWORD>(acik.size()), reinterpret_cast<BYTE*>(const_cast<char*>(acik.data()))};
    DATA_BLOB cikis{};
    if (!CryptProtectData(&giris, L"Tarvix", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &cikis))
        return std::nullopt;
    std::string s = b64(cikis.pbData, cikis.cbData);
    LocalFree(cikis.pbData);
    return s;
}

std::optional<std::string> coz(const std::string& kayit) {
    std::optional<std::string> v = b64_coz(kayit);
    if (!v) return std::nullopt;
    DATA_BLOB giris{static_cast<DWORD>(v->size()), reinterpret_cast<BYTE*>(v->data())};
    DATA_BLOB cikis{};
    if (!CryptUnprotectData(&giris, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &cikis))
        return std::nullopt;
    std::string s(reinterpret_cast<const char*>(cikis.pbData), cikis.cbData);
    SecureZeroMemory(cikis.pbData, cikis.cbData);
    LocalFree(cikis.pbData);
    return s;
}

}  // namespace

std::unique_ptr<AnahtarKasasi> anahtar_kasasi_olustur(const std::filesystem::path& klasor) {
    return dosya_kasasi(klasor / "anahtarlar.dat",
                        "Anahtarlar Windows hesabınıza özel şifreyle (DPAPI) anahtarlar.dat dosyasında saklanır.",
                        {&sifrele, &coz});
}

}  // namespace tarvix::platform
