// Tarvix.exe: the small start-up program at the top of the install folder.
//
// The program itself (tarvix_program.dll), Qt and every other library lie in _internal. Windows
// resolves an executable's imports before any of its code runs, so a Tarvix.exe linked against Qt
// could not point the loader there; this one imports nothing but the system. It loads the program
// from _internal with that folder first in the DLL search (LOAD_WITH_ALTERED_SEARCH_PATH for the
// program's own imports, SetDllDirectory for what loads later, Qt's plugins among them) and runs
// it in this same process: the process stays Tarvix.exe, whose folder holds the player's files and
// which the updater waits for and replaces. Without _internal (a development build) the libraries
// are looked for beside Tarvix.exe.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring klasoru(const std::wstring& yol) {
    const auto ayrac = yol.find_last_of(L"\\/");
    return ayrac == std::wstring::npos ? std::wstring(L".") : yol.substr(0, ayrac);
}

std::wstring program_yolu() {
    std::wstring yol(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, yol.data(), static_cast<DWORD>(yol.size()));
        if (n == 0) return {};
        if (n < yol.size()) {
            yol.resize(n);
            return yol;
        }
        yol.resize(yol.size() * 2);
    }
}

bool klasor_var(const std::wstring& yol) {
    const DWORD a = GetFileAttributesW(yol.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string utf8(const wchar_t* s) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string sonuc(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s, -1, sonuc.data(), n, nullptr, nullptr);
    sonuc.resize(static_cast<std::size_t>(n) - 1);
    return sonuc;
}

int hata(const std::wstring& metin) {
    MessageBoxW(nullptr, metin.c_str(), L"Tarvix", MB_OK | MB_ICONERROR);
    return 1;
}

// Run from a command prompt (tarvix --resim-oku …), a windowed program has no output of its own:
// it borrows the prompt's console. Under Wine, or with redirected output, the handles exist already.
void konsolu_bagla() {
    const HANDLE cikis = GetStdHandle(STD_OUTPUT_HANDLE);
    if (cikis != nullptr && cikis != INVALID_HANDLE_VALUE) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    FILE* f = nullptr;
    _wfreopen_s(&f, L"CONOUT$", L"w", stdout);
    _wfreopen_s(&f, L"CONOUT$", L"w", stderr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring kendi = program_yolu();
    if (kendi.empty()) return hata(L"Tarvix baslatilamadi: kendi konumu okunamadi.");
    const std::wstring kok = klasoru(kendi);
    const std::wstring ic = klasor_var(kok + L"\\_internal") ? kok + L"\\_internal" : kok;
    // Only the system folder and ours: the working folder no longer takes part in the search.
    SetDllDirectoryW(ic.c_str());

    const std::wstring dll = ic + L"\\tarvix_program.dll";
    const HMODULE program = LoadLibraryExW(dll.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!program)
        return hata(L"Tarvix baslatilamadi: " + dll + L" yuklenemedi (Windows hata kodu " +
                    std::to_wstring(GetLastError()) + L").\nTarvix'i yeniden indirip kurun.");
    using Giris = int (*)(int, char**);
    const auto calistir = reinterpret_cast<Giris>(reinterpret_cast<void*>(GetProcAddress(program, "tarvix_calistir")));
    if (!calistir) return hata(L"Tarvix baslatilamadi: " + dll + L" bozuk (giris noktasi yok).");

    konsolu_bagla();
    // Arguments as UTF-8, as the program reads every text.
    int n = 0;
    wchar_t** genis = CommandLineToArgvW(GetCommandLineW(), &n);
    std::vector<std::string> metinler;
    for (int i = 0; i < n; ++i) metinler.push_back(utf8(genis[i]));
    LocalFree(genis);
    std::vector<char*> argv;
    for (auto& m : metinler) argv.push_back(m.data());
    argv.push_back(nullptr);
    return calistir(static_cast<int>(metinler.size()), argv.data());
}
