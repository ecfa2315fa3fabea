// Global hotkeys registered without a window: they belong to the registering thread and arrive
// in its message queue as WM_HOTKEY.
#include <windows.h>

#include "platform/win32/win32.h"

namespace tarvix::platform::win32 {

void Win32KisayolSistemi::baslat() {
    // A thread has no message queue until it asks for one; a WM_QUIT posted before that would be
    // lost. Peeking creates it, and only then is the thread id published to bitir().
    MSG m;
    PeekMessageW(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    iplik_.store(GetCurrentThreadId());
}

bool Win32KisayolSistemi::kaydet(int kimlik, int degistirici, int tus) {
    return RegisterHotKey(nullptr, kimlik, static_cast<UINT>(degistirici), static_cast<UINT>(tus)) != 0;
}

void Win32KisayolSistemi::kaydi_sil(int kimlik) { UnregisterHotKey(nullptr, kimlik); }

int Win32KisayolSistemi::bekle(int& kimlik) {
    // A quit asked before the thread id was published never reached the queue: honour it here.
    if (bitsin_.load()) return 0;
    MSG m;
    for (;;) {
        const BOOL r = GetMessageW(&m, nullptr, 0, 0);
        if (r == 0) return 0;
        if (r < 0) return -1;
        if (m.message == WM_HOTKEY) {
            kimlik = static_cast<int>(m.wParam);
            return 1;
        }
        if (m.hwnd) DispatchMessageW(&m);
    }
}

void Win32KisayolSistemi::bitir() {
    // Flag first, then look for the thread: either bekle sees the flag or the message reaches it.
    bitsin_.store(true);
    if (const DWORD iplik = iplik_.load()) PostThreadMessageW(iplik, WM_QUIT, 0, 0);
}

}  // namespace tarvix::platform::win32
