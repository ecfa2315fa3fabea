// Starting other programs for the self-update: short paths, files in the console's OEM code page,
// and a detached start of the command interpreter.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cwctype>

#include "platform/hata.h"
#include "platform/win32/win32.h"

namespace tarvix::platform::win32 {

namespace {

// One argument quoted the way the C runtime's command-line parser reads it back.
std::wstring arguman_tirnakla(const std::wstring& a, bool hep = false) {
    if (!hep && !a.empty() && a.find_first_of(L" \t\n\v\"") == std::wstring::npos) return a;
    std::wstring s = L"\"";
    std::size_t ters = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++ters;
            continue;
        }
        // Backslashes only escape when a quote follows them.
        s.append(c == L'"' ? ters * 2 + 1 : ters, L'\\');
        ters = 0;
        s += c;
    }
    s.append(ters * 2, L'\\');
    return s + L"\"";
}

std::wstring kucuk(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

bool cmd_mi(const std::wstring& program) { return kucuk(program) == L"cmd" || kucuk(program) == L"cmd.exe"; }

std::wstring sistem_cmd() {
    wchar_t klasor[MAX_PATH + 1];
    const UINT n = GetSystemDirectoryW(klasor, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH) return L"cmd.exe";
    return std::wstring(klasor, n) + L"\\cmd.exe";
}

// UTF-16 to the bytes of code page `cp`; unrepresentable characters become '?'.
std::string kod_sayfasina(const std::wstring& metin, UINT cp) {
    if (metin.empty()) return {};
    if (metin.size() > static_cast<std::size_t>(INT_MAX)) throw PlatformHatasi("metin cok uzun");
    if (cp == CP_UTF8) return utf8(metin);
    const int n = static_cast<int>(metin.size());
    // No best-fit mapping: "ğ" silently turned into "g" would name another, existing path.
    DWORD bayrak = WC_NO_BEST_FIT_CHARS;
    const char* yedek = "?";
    int gereken = WideCharToMultiByte(cp, bayrak, metin.data(), n, nullptr, 0, yedek, nullptr);
    if (gereken <= 0) {
        // Some code pages take neither flags nor a default character.
        bayrak = 0;
        yedek = nullptr;
        gereken = WideCharToMultiByte(cp, bayrak, metin.data(), n, nullptr, 0, yedek, nullptr);
    }
    if (gereken <= 0) throw PlatformHatasi(hata_metni("WideCharToMultiByte", GetLastError()));
    std::string sonuc(static_cast<std::size_t>(gereken), '\0');
    WideCharToMultiByte(cp, bayrak, metin.data(), n, sonuc.data(), gereken, yedek, nullptr);
    return sonuc;
}

}  // namespace

std::filesystem::path Win32Surec::kisa_yol(const std::filesystem::path& yol) {
    if (yol.empty()) return yol;
    wchar_t tampon[1024];
    const DWORD n = GetShortPathNameW(yol.c_str(), tampon, 1024);
    if (n == 0 || n >= 1024) return yol;
    return std::filesystem::path(std::wstring(tampon, n));
}

std::optional<std::string> Win32Surec::oem_olarak_yaz(const std::filesystem::path& yol, const std::string& metin) {
    std::string baytlar;
    try {
        UINT cp = GetOEMCP();
        if (cp == 0 || !IsValidCodePage(cp)) cp = GetACP();
        baytlar = kod_sayfasina(utf16(metin), cp);
    } catch (const PlatformHatasi& e) {
        return std::string(e.what());
    }
    HANDLE dosya = CreateFileW(yol.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (dosya == INVALID_HANDLE_VALUE) return hata_metni("CreateFileW", GetLastError());
    std::size_t yazilan = 0;
    std::optional<std::string> hata;
    while (yazilan < baytlar.size()) {
        const DWORD parca = static_cast<DWORD>(std::min<std::size_t>(baytlar.size() - yazilan, 1 << 20));
        DWORD n = 0;
        if (!WriteFile(dosya, baytlar.data() + yazilan, parca, &n, nullptr) || n == 0) {
            hata = hata_metni("WriteFile", GetLastError());
            break;
        }
        yazilan += n;
    }
    if (!CloseHandle(dosya) && !hata) hata = hata_metni("CloseHandle", GetLastError());
    return hata;
}

std::optional<std::string> Win32Surec::ayrik_baslat(const std::vector<std::string>& argumanlar) {
    if (argumanlar.empty()) return std::string("baslatilacak program yok");
    std::vector<std::wstring> a;
    try {
        for (const auto& s : argumanlar) a.push_back(utf16(s));
    } catch (const PlatformHatasi& e) {
        return std::string(e.what());
    }

    std::wstring program;
    std::wstring komut;
    if (cmd_mi(a[0])) {
        // The interpreter from the system folder, never one found in the current folder. After
        // "/c" cmd drops the first and the last quote of the rest when it holds more than two, so
        // the rest is wrapped in one more pair and reaches it exactly as quoted here. Every argument
        // of the rest is quoted, since "&", "(" or "^" in a path mean something to cmd.
        program = sistem_cmd();
        komut = arguman_tirnakla(program);
        std::size_t i = 1;
        for (; i < a.size(); ++i) {
            komut += L" " + arguman_tirnakla(a[i]);
            if (kucuk(a[i]) == L"/c" || kucuk(a[i]) == L"/k") break;
        }
        if (i + 1 < a.size()) {
            std::wstring geri;
            for (std::size_t j = i + 1; j < a.size(); ++j) geri += (geri.empty() ? L"" : L" ") + arguman_tirnakla(a[j], true);
            komut += L" \"" + geri + L"\"";
        }
    } else {
        for (const auto& s : a) komut += (komut.empty() ? L"" : L" ") + arguman_tirnakla(s);
    }

    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const wchar_t* uygulama = program.empty() ? nullptr : program.c_str();
    // Out of our job where that is allowed: a job that ends its processes with us would take the
    // updater down while it waits for us to exit.
    const DWORD bayraklar = CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT;
    BOOL tamam = CreateProcessW(uygulama, komut.data(), nullptr, nullptr, FALSE, bayraklar | CREATE_BREAKAWAY_FROM_JOB,
                                nullptr, nullptr, &si, &pi);
    if (!tamam && GetLastError() == ERROR_ACCESS_DENIED)
        tamam = CreateProcessW(uygulama, komut.data(), nullptr, nullptr, FALSE, bayraklar, nullptr, nullptr, &si, &pi);
    if (!tamam) return hata_metni("CreateProcessW", GetLastError());
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return std::nullopt;
}

}  // namespace tarvix::platform::win32
