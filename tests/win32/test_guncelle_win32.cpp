// The update script on Windows: written in the OEM code page, short ASCII paths, and a generated
// script run by cmd that waits for a process to end, then replaces an installation and starts it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/win32.h"
#include "update/betik.h"
#include "win32_yardimci.h"

namespace tarvix {
namespace {

namespace fs = std::filesystem;
using win32_testi::bekle;

std::string oku(const fs::path& yol) {
    std::ifstream f(yol, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void yaz(const fs::path& yol, const std::string& icerik) {
    fs::create_directories(yol.parent_path());
    std::ofstream(yol, std::ios::binary) << icerik;
}

// A fresh folder in the temporary folder, removed at the end; its name holds Turkish letters.
class GeciciKlasor {
public:
    explicit GeciciKlasor(const std::wstring& ad)
        : yol_(platform::gecici_klasor() / (ad + L"-" + std::to_wstring(GetCurrentProcessId()))) {
        std::error_code e;
        fs::remove_all(yol_, e);
        fs::create_directories(yol_);
    }
    ~GeciciKlasor() {
        std::error_code e;
        fs::remove_all(yol_, e);
    }
    const fs::path& yol() const { return yol_; }

private:
    fs::path yol_;
};

// Puts a folder first on this process's PATH (inherited by what it starts) and restores it.
class YolOnEki {
public:
    explicit YolOnEki(const fs::path& klasor) {
        std::wstring eski(32768, L'\0');
        const DWORD n = GetEnvironmentVariableW(L"PATH", eski.data(), static_cast<DWORD>(eski.size()));
        eski_ = eski.substr(0, n < eski.size() ? n : 0);
        SetEnvironmentVariableW(L"PATH", (klasor.wstring() + L";" + eski_).c_str());
    }
    ~YolOnEki() { SetEnvironmentVariableW(L"PATH", eski_.c_str()); }

private:
    std::wstring eski_;
};

TEST(Win32Guncelle, BetikOemKodSayfasindaSatirSonlariDokunulmadan) {
    GeciciKlasor k(L"tarvix-oem-\u00e7");
    const fs::path dosya = k.yol() / L"betik.bat";
    const std::wstring metin = L"@echo off\r\nrem G\u00f6khan \u011f\u00fc \u4e2d\r\n";
    platform::win32::Win32Surec s;
    ASSERT_EQ(s.oem_olarak_yaz(dosya, platform::win32::utf8(metin)), std::nullopt);

    const std::string baytlar = oku(dosya);
    // One byte per character (an OEM code page), CR LF as given.
    ASSERT_EQ(baytlar.size(), metin.size());
    EXPECT_EQ(baytlar.substr(9, 2), "\r\n");
    EXPECT_EQ(baytlar.substr(baytlar.size() - 2), "\r\n");
    // Read back in the OEM code page, every character is itself or "?"; "ö" exists in every
    // Latin OEM code page and must survive, the Chinese one in none of them.
    const UINT oem = GetOEMCP();
    std::wstring geri(baytlar.size(), L'\0');
    ASSERT_EQ(MultiByteToWideChar(oem, 0, baytlar.data(), static_cast<int>(baytlar.size()), geri.data(),
                                  static_cast<int>(geri.size())),
              static_cast<int>(metin.size()));
    for (std::size_t i = 0; i < metin.size(); ++i)
        EXPECT_TRUE(geri[i] == metin[i] || geri[i] == L'?') << "konum " << i << " kod sayfasi " << oem;
    EXPECT_EQ(geri[16], L'\u00f6') << "kod sayfasi " << oem;
    EXPECT_EQ(geri[metin.size() - 3], L'?');
    if (GetACP() != oem) {
        // Not written in the ANSI code page: there "ö" is another byte.
        char ansi = 0;
        WideCharToMultiByte(GetACP(), 0, L"\u00f6", 1, &ansi, 1, nullptr, nullptr);
        EXPECT_NE(static_cast<unsigned char>(baytlar[16]), static_cast<unsigned char>(ansi));
    }
}

TEST(Win32Guncelle, KisaYolAsciiVeAyniKlasor) {
    GeciciKlasor k(L"tarvix-k\u0131sa yol \u015fekli");
    const fs::path uzun = k.yol() / L"\u00c7al\u0131\u015fma Klas\u00f6r\u00fc";
    fs::create_directories(uzun);
    platform::win32::Win32Surec s;
    const std::string kisa = guncelle::kisa_yol(uzun, s);
    for (unsigned char c : kisa) ASSERT_LT(c, 0x80) << kisa;
    EXPECT_TRUE(fs::equivalent(guncelle::metin_yolu(kisa), uzun)) << kisa;
    // A path that does not exist has no short form and stays as it is.
    EXPECT_EQ(guncelle::kisa_yol(uzun / L"yok", s), guncelle::yol_metni(uzun / L"yok"));
}

// The whole hand-over: the script waits while the program (a helper process) runs, then mirrors
// _internal, copies the executable and the extras, keeps the user's files and starts the new
// program (the helper again, which leaves a mark), then removes the unpacked folder and itself.
TEST(Win32Guncelle, BetikSurecBitinceKurulumuYeniler) {
    GeciciKlasor kok(L"tarvix-g\u00fcncelle %x");
    const fs::path yeni = kok.yol() / L"tarvix-yeni-\u011f";
    const fs::path kurulum = kok.yol() / L"Oyunlar %PATH%" / L"Tarvix \u00c7\u0131kt\u0131";
    const fs::path yardimci = win32_testi::arac_yolu(L"guncelle_yardimci.exe");

    fs::create_directories(yeni);
    fs::copy_file(yardimci, yeni / L"Tarvix.exe");
    yaz(yeni / L"_internal" / L"yeni.dll", "yeni");
    yaz(yeni / L"_internal" / L"ortak.dll", "ortak yeni");
    yaz(yeni / L"BENIOKU.txt", "oku beni");
    yaz(yeni / L"surucu" / L"yeni.sys", "surucu yeni");
    for (const wchar_t* f : {L"ayar.json", L"NOTLARIM.txt", L"onbellek.json", L"kayitlar\\2026-12-15.jsonl"})
        yaz(kurulum / f, "kullanici");
    yaz(kurulum / L"Tarvix.exe", "eski exe");
    yaz(kurulum / L"_internal" / L"eski.dll", "eski");
    yaz(kurulum / L"_internal" / L"ortak.dll", "ortak eski");
    yaz(kurulum / L"surucu" / L"eski.sys", "surucu eski");

    // The running program the script waits for.
    std::wstring komut = L"\"" + yardimci.wstring() + L"\" bekle";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(yardimci.c_str(), komut.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    CloseHandle(pi.hThread);

    // Wine 8's tasklist and robocopy are stubs and it has no timeout: stand-ins of ours go first
    // on the PATH that cmd inherits. cmd, find, copy, start, rd and del are Wine's own.
    const fs::path araclar = kok.yol() / L"araclar";
    fs::create_directories(araclar);
    for (const wchar_t* arac : {L"tasklist.exe", L"timeout.exe", L"robocopy.exe"})
        fs::copy_file(win32_testi::arac_yolu(L"guncelle_araclari.exe"), araclar / arac);
    YolOnEki yol_on_eki(araclar);

    platform::win32::Win32Surec s;
    platform::Surec* surec = &s;
    const fs::path betik = guncelle::bat_yolu(kok.yol(), pi.dwProcessId);
    const std::string metin = guncelle::bat_icerigi_uret(pi.dwProcessId, yeni, kurulum, *surec);
    ASSERT_EQ(guncelle::bat_yaz(betik, metin, *surec), std::nullopt);
    ASSERT_EQ(surec->ayrik_baslat({"cmd", "/c", guncelle::kisa_yol(betik, *surec)}), std::nullopt);

    // While the program runs, the script only waits.
    Sleep(3000);
    EXPECT_EQ(oku(kurulum / L"Tarvix.exe"), "eski exe");
    EXPECT_TRUE(fs::exists(yeni));

    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);

    const fs::path isaret = kurulum / L"calisti.txt";
    ASSERT_TRUE(bekle([&] { return fs::exists(isaret); }, std::chrono::seconds(90)))
        << "yeni program baslamadi; betik:\n" << oku(betik);
    EXPECT_TRUE(bekle([&] { return !fs::exists(yeni) && !fs::exists(betik); }, std::chrono::seconds(30)));

    EXPECT_TRUE(oku(kurulum / L"Tarvix.exe") == oku(yardimci)) << "Tarvix.exe degismedi";
    EXPECT_EQ(oku(kurulum / L"_internal" / L"yeni.dll"), "yeni") << metin;
    EXPECT_EQ(oku(kurulum / L"_internal" / L"ortak.dll"), "ortak yeni");
    EXPECT_FALSE(fs::exists(kurulum / L"_internal" / L"eski.dll"));  // mirrored
    EXPECT_EQ(oku(kurulum / L"BENIOKU.txt"), "oku beni");
    EXPECT_EQ(oku(kurulum / L"surucu" / L"yeni.sys"), "surucu yeni");
    EXPECT_EQ(oku(kurulum / L"surucu" / L"eski.sys"), "surucu eski");  // added to, never mirrored
    for (const wchar_t* f : {L"ayar.json", L"NOTLARIM.txt", L"onbellek.json", L"kayitlar\\2026-12-15.jsonl"})
        EXPECT_EQ(oku(kurulum / f), "kullanici") << fs::path(f).string();
}

}  // namespace
}  // namespace tarvix
