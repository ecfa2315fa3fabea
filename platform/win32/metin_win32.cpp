// Text conversions between the W functions' UTF-16 and our UTF-8, and error texts.
#include <windows.h>

#include <climits>

#include "platform/win32/win32.h"

namespace tarvix::platform::win32 {

std::string utf8(std::wstring_view metin) {
    if (metin.empty()) return {};
    if (metin.size() > static_cast<std::size_t>(INT_MAX)) throw PlatformHatasi("metin cok uzun");
    const int n = static_cast<int>(metin.size());
    const int gereken = WideCharToMultiByte(CP_UTF8, 0, metin.data(), n, nullptr, 0, nullptr, nullptr);
    if (gereken <= 0) throw PlatformHatasi(hata_metni("WideCharToMultiByte", GetLastError()));
    std::string sonuc(static_cast<std::size_t>(gereken), '\0');
    WideCharToMultiByte(CP_UTF8, 0, metin.data(), n, sonuc.data(), gereken, nullptr, nullptr);
    return sonuc;
}

std::wstring utf16(std::string_view metin) {
    if (metin.empty()) return {};
    if (metin.size() > static_cast<std::size_t>(INT_MAX)) throw PlatformHatasi("metin cok uzun");
    const int n = static_cast<int>(metin.size());
    const int gereken = MultiByteToWideChar(CP_UTF8, 0, metin.data(), n, nullptr, 0);
    if (gereken <= 0) throw PlatformHatasi(hata_metni("MultiByteToWideChar", GetLastError()));
    std::wstring sonuc(static_cast<std::size_t>(gereken), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, metin.data(), n, sonuc.data(), gereken);
    return sonuc;
}

std::string hata_metni(const char* cagri, unsigned long kod) {
    std::string sonuc = std::string(cagri) + " basarisiz (hata " + std::to_string(kod);
    wchar_t* aciklama = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, kod, 0, reinterpret_cast<wchar_t*>(&aciklama), 0, nullptr);
    if (n > 0 && aciklama) {
        std::wstring_view metin(aciklama, n);
        while (!metin.empty() && (metin.back() == L'\r' || metin.back() == L'\n' || metin.back() == L' '))
            metin.remove_suffix(1);
        try {
            sonuc += ": " + utf8(metin);
        } catch (const PlatformHatasi&) {
        }
    }
    if (aciklama) LocalFree(aciklama);
    return sonuc + ")";
}

}  // namespace tarvix::platform::win32
