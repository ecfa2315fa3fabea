// Stand-ins for the console tools of the update script that Wine 8 does not have: its tasklist and
// robocopy are stubs that do nothing, and timeout is missing. The test copies this program under
// each of the three names into a folder first on PATH; it acts by the name it was started as and
// does only what the script asks of each tool.
//
//   tasklist /FI "PID eq <n>"                 one line with <n> while that process runs, else INFO
//   timeout /t <n> /nobreak                    waits <n> seconds
//   robocopy <from> <to> (/MIR | /E) [quiet]  copies the tree; /MIR also deletes what <from> lacks
#include <windows.h>

#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::wstring kucuk(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

int tasklist(const std::vector<std::wstring>& a) {
    DWORD pid = 0;
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
        if (kucuk(a[i]) == L"/fi" && kucuk(a[i + 1]).rfind(L"pid eq ", 0) == 0) pid = std::wcstoul(a[i + 1].c_str() + 7, nullptr, 10);
    bool calisiyor = false;
    if (HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, pid)) {
        calisiyor = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
        CloseHandle(h);
    }
    if (calisiyor)
        std::printf("\r\nImage Name                     PID\r\n========================= ========\r\nprogram.exe %8lu\r\n",
                    static_cast<unsigned long>(pid));
    else
        std::printf("INFO: No tasks are running which match the specified criteria.\r\n");
    return 0;
}

int timeout(const std::vector<std::wstring>& a) {
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
        if (kucuk(a[i]) == L"/t") Sleep(std::wcstoul(a[i + 1].c_str(), nullptr, 10) * 1000);
    return 0;
}

int robocopy(const std::vector<std::wstring>& a) {
    if (a.size() < 2) return 16;
    const fs::path kaynak = a[0], hedef = a[1];
    bool ayna = false;
    for (const auto& s : a) ayna = ayna || kucuk(s) == L"/mir";
    std::error_code e;
    if (!fs::is_directory(kaynak, e)) return 16;
    fs::create_directories(hedef, e);
    for (const auto& g : fs::recursive_directory_iterator(kaynak, e)) {
        const fs::path karsi = hedef / g.path().lexically_relative(kaynak);
        if (g.is_directory()) {
            fs::create_directories(karsi, e);
        } else if (!CopyFileW(g.path().c_str(), karsi.c_str(), FALSE)) {
            // (std::filesystem's overwrite_existing fails on mingw; CopyFileW replaces.)
            std::fprintf(stderr, "robocopy: CopyFileW hata %lu\n", GetLastError());
            return 16;
        }
        if (e) {
            std::fprintf(stderr, "robocopy: %s\n", e.message().c_str());
            return 16;
        }
    }
    if (ayna) {
        std::vector<fs::path> fazla;
        for (const auto& g : fs::recursive_directory_iterator(hedef, e))
            if (!fs::exists(kaynak / g.path().lexically_relative(hedef))) fazla.push_back(g.path());
        for (const auto& f : fazla) fs::remove_all(f, e);
    }
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    wchar_t yol[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, yol, MAX_PATH);
    const std::wstring ad = kucuk(fs::path(yol).stem().wstring());
    const std::vector<std::wstring> a(argv + 1, argv + argc);
    if (ad == L"tasklist") return tasklist(a);
    if (ad == L"timeout") return timeout(a);
    if (ad == L"robocopy") return robocopy(a);
    return 2;
}
