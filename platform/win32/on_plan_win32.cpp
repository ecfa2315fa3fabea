// Bringing a window to the front. Windows lets only the foreground's owner hand over the
// foreground, so the try attaches our input queue to that window's thread for its duration.
#include <windows.h>

#include "platform/win32/win32.h"

namespace tarvix::platform::win32 {

namespace {
HWND hwnd_of(PencereKimligi p) { return reinterpret_cast<HWND>(p); }

// Under Wine with plain windows the X focus is the window manager's: Wine moves it itself only
// for windows the manager does not manage, and an activated window is managed. A client asks the
// manager to activate its window by mapping it from the iconic state (ICCCM), so the window is
// iconified and restored at once.
void pencere_yoneticisinden_iste(HWND h) {
    ShowWindow(h, SW_SHOWMINNOACTIVE);
    ShowWindow(h, SW_RESTORE);
    SetForegroundWindow(h);
}
}  // namespace

bool wine_altinda() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool Win32OnPlan::one_getir(PencereKimligi pencere) {
    const HWND h = hwnd_of(pencere);
    bool tamam = true;
    DWORD on_is_parcacigi = 0;
    bool baglandi = false;
    const DWORD biz = GetCurrentThreadId();
    if (IsIconic(h)) ShowWindow(h, SW_RESTORE);
    if (HWND on = GetForegroundWindow()) on_is_parcacigi = GetWindowThreadProcessId(on, nullptr);
    if (on_is_parcacigi != 0 && on_is_parcacigi != biz) baglandi = AttachThreadInput(biz, on_is_parcacigi, TRUE);
    AllowSetForegroundWindow(ASFW_ANY);
    if (!BringWindowToTop(h)) tamam = false;
    if (tamam && !SetForegroundWindow(h)) tamam = false;
    if (baglandi) AttachThreadInput(biz, on_is_parcacigi, FALSE);
    return tamam;
}

PencereKimligi Win32OnPlan::on_pencere() { return reinterpret_cast<PencereKimligi>(GetForegroundWindow()); }

bool Win32OnPlan::pencere_mi(PencereKimligi pencere) { return pencere != 0 && IsWindow(hwnd_of(pencere)); }

bool Win32OnPlan::one_al(PencereKimligi pencere) {
    one_getir(pencere);
    if (wine_altinda()) pencere_yoneticisinden_iste(hwnd_of(pencere));
    return GetForegroundWindow() == hwnd_of(pencere);
}

void Win32OnPlan::one_ver(PencereKimligi pencere) {
    if (pencere_mi(pencere)) one_getir(pencere);
}

}  // namespace tarvix::platform::win32
