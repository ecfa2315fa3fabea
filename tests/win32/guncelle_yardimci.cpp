// Stand-in for a process of the update tests. "bekle": waits until it is ended, standing in for
// the running program the script waits for. Without arguments: writes "calisti.txt" beside itself
// and ends, standing in for the new Tarvix.exe that the script starts.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR komut, int) {
    if (std::wstring(komut).find(L"bekle") != std::wstring::npos) {
        Sleep(INFINITE);
        return 0;
    }
    std::wstring yol(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, yol.data(), static_cast<DWORD>(yol.size()));
    if (n == 0 || n >= yol.size()) return 1;
    yol.resize(n);
    yol = yol.substr(0, yol.find_last_of(L'\\') + 1) + L"calisti.txt";
    HANDLE f = CreateFileW(yol.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 2;
    DWORD yazilan = 0;
    WriteFile(f, "calisti", 7, &yazilan, nullptr);
    CloseHandle(f);
    return 0;
}
