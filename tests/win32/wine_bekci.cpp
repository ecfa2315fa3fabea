// Keeps one Wine session up for a whole run of scripts/test-win32. Wine starts its service
// processes and the desktop with the first program of a session and ends them a while after the
// last one; started from a test, they would inherit the test's output and keep CTest waiting.
// Started first, with its output silenced, this program owns them until the run ends.
//
//   wine_bekci.exe HAZIR_DOSYASI   the file is created once the session is up
#include <windows.h>
#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    GetDesktopWindow();  // the desktop comes up now, not with the first test
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv && argc > 1) {
        HANDLE f = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    }
    Sleep(INFINITE);
    return 0;
}
