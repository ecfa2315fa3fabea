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
#include <cstring>
#include <utility>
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

// The DLLs a module imports, read from its import table (the module is mapped, not run).
std::vector<std::wstring> iceri_aldiklari(const std::wstring& yol) {
    std::vector<std::wstring> adlar;
    const HMODULE m = LoadLibraryExW(yol.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (!m) return adlar;
    const auto* taban = reinterpret_cast<const unsigned char*>(m);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(taban);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(taban + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dizin = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dizin.VirtualAddress != 0) {
        for (auto* g = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(taban + dizin.VirtualAddress); g->Name; ++g) {
            const char* ad = reinterpret_cast<const char*>(taban + g->Name);
            adlar.emplace_back(ad, ad + strlen(ad));
        }
    }
    FreeLibrary(m);
    return adlar;
}

bool dosya_var(const std::wstring& yol) {
    const DWORD a = GetFileAttributesW(yol.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Why the program's DLL would not load: the first library in its import tree that neither the
// folder nor the system has, and the one that needs it. Empty when none is missing.
std::pair<std::wstring, std::wstring> eksik_kutuphane(const std::wstring& klasor, const std::wstring& ad) {
    std::vector<std::wstring> bakilacak{ad}, goruldu{ad};
    while (!bakilacak.empty()) {
        const std::wstring simdiki = bakilacak.back();
        bakilacak.pop_back();
        for (const std::wstring& gerek : iceri_aldiklari(klasor + L"\\" + simdiki)) {
            bool yeni = true;
            for (const auto& g : goruldu) yeni = yeni && lstrcmpiW(g.c_str(), gerek.c_str()) != 0;
            if (!yeni) continue;
            goruldu.push_back(gerek);
            // API sets are names, not files; the system resolves them.
            if (_wcsnicmp(gerek.c_str(), L"api-ms-", 7) == 0 || _wcsnicmp(gerek.c_str(), L"ext-ms-", 7) == 0) continue;
            if (dosya_var(klasor + L"\\" + gerek)) {
                bakilacak.push_back(gerek);
                continue;
            }
            const HMODULE sistem = LoadLibraryExW(gerek.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_SEARCH_SYSTEM32);
            if (sistem) {
                FreeLibrary(sistem);
                continue;
            }
            return {gerek, simdiki};
        }
    }
    return {};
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
    if (!program) {
        const DWORD kod = GetLastError();
        // Windows says only that "a module" was not found: name it, it is often not the program.
        const auto [eksik, gereken] = dosya_var(dll) ? eksik_kutuphane(ic, L"tarvix_program.dll")
                                                     : std::pair<std::wstring, std::wstring>{L"tarvix_program.dll", L""};
        if (!eksik.empty())
            return hata(L"Tarvix ba\u015flat\u0131lamad\u0131: " + eksik + L" bulunamad\u0131" +
                        (gereken.empty() ? L"" : L" (" + gereken + L" bunu istiyor)") + L".\n\n" + ic +
                        L" klas\u00f6r\u00fcnde olmal\u0131. Tarvix'i yeniden indirip kurun.");
        return hata(L"Tarvix baslatilamadi: " + dll + L" yuklenemedi (Windows hata kodu " + std::to_wstring(kod) +
                    L").\nTarvix'i yeniden indirip kurun.");
    }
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
