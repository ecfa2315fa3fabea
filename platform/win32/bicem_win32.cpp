// Overlay window behaviour by extended styles, SetWindowPos and ShowWindow on the top-level HWND.
#include <windows.h>

#include "platform/hata.h"
#include "platform/win32/win32.h"

namespace tarvix::platform::win32 {

namespace {

HWND hwnd_of(PencereKimligi pencere) { return reinterpret_cast<HWND>(pencere); }

[[noreturn]] void hata(const char* cagri) { throw PlatformHatasi(hata_metni(cagri, GetLastError())); }

void pencere_olmali(HWND h, const char* cagri) {
    if (!IsWindow(h)) throw PlatformHatasi(hata_metni(cagri, ERROR_INVALID_WINDOW_HANDLE));
}

LONG_PTR stil_oku(HWND h) {
    SetLastError(0);
    const LONG_PTR stil = GetWindowLongPtrW(h, GWL_EXSTYLE);
    if (stil == 0 && GetLastError() != 0) hata("GetWindowLongPtrW");
    return stil;
}

void stil_yaz(HWND h, LONG_PTR stil) {
    // 0 is also a valid previous value: only a set error code tells a failure.
    SetLastError(0);
    if (SetWindowLongPtrW(h, GWL_EXSTYLE, stil) == 0 && GetLastError() != 0) hata("SetWindowLongPtrW");
}

// Changes only the bits named; the toolkit owns the others (WS_EX_LAYERED for its opacity).
void bitleri_degistir(HWND h, LONG_PTR kur, LONG_PTR temizle) {
    const LONG_PTR eski = stil_oku(h);
    const LONG_PTR yeni = (eski & ~temizle) | kur;
    if (yeni != eski) stil_yaz(h, yeni);
}

// WS_EX_TRANSPARENT passes the mouse through only on a layered window. A toolkit may drop the
// layered bit at full opacity; a layered window without attributes is not drawn at all, so one
// we make layered gets a constant, fully opaque alpha. An already layered window is left to its
// owner.
void katmanli_yap(HWND h) {
    const LONG_PTR stil = stil_oku(h);
    if (stil & WS_EX_LAYERED) return;
    stil_yaz(h, stil | WS_EX_LAYERED);
    if (!SetLayeredWindowAttributes(h, 0, 255, LWA_ALPHA)) hata("SetLayeredWindowAttributes");
}

void en_uste(HWND h, HWND konum) {
    if (!SetWindowPos(h, konum, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE)) hata("SetWindowPos");
}

}  // namespace

void Win32PencereBicemi::panel_bicemi(PencereKimligi pencere, bool etkinlesmez, bool gecirgen) {
    const HWND h = hwnd_of(pencere);
    if (gecirgen) katmanli_yap(h);
    const LONG_PTR kur = WS_EX_TOOLWINDOW | (etkinlesmez ? WS_EX_NOACTIVATE : 0) | (gecirgen ? WS_EX_TRANSPARENT : 0);
    const LONG_PTR temizle = (etkinlesmez ? 0 : WS_EX_NOACTIVATE) | (gecirgen ? 0 : WS_EX_TRANSPARENT);
    bitleri_degistir(h, kur, temizle);
}

void Win32PencereBicemi::arac_penceresi_yap(PencereKimligi pencere) {
    bitleri_degistir(hwnd_of(pencere), WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, 0);
}

void Win32PencereBicemi::tiklama_gecirgen(PencereKimligi pencere, bool gecirgen) {
    const HWND h = hwnd_of(pencere);
    if (gecirgen) katmanli_yap(h);
    bitleri_degistir(h, gecirgen ? WS_EX_TRANSPARENT : 0, gecirgen ? 0 : WS_EX_TRANSPARENT);
}

void Win32PencereBicemi::en_ustte_tut(PencereKimligi pencere, bool ustte) {
    const HWND h = hwnd_of(pencere);
    if (ustte && wine_altinda()) {
        const auto on = reinterpret_cast<PencereKimligi>(GetForegroundWindow());
        if (on != son_on_pencere_) yeniden_dizilecek_ = 2;
        son_on_pencere_ = on;
        if (yeniden_dizilecek_ > 0) {
            --yeniden_dizilecek_;
            en_uste(h, HWND_NOTOPMOST);  // still above every window that is not topmost
        }
    }
    en_uste(h, ustte ? HWND_TOPMOST : HWND_NOTOPMOST);
}

void Win32PencereBicemi::etkinlestirmeden_goster(PencereKimligi pencere) {
    const HWND h = hwnd_of(pencere);
    pencere_olmali(h, "ShowWindow");
    // ShowWindow answers the previous visibility, not success.
    ShowWindow(h, SW_SHOWNOACTIVATE);
    en_uste(h, HWND_TOPMOST);
}

void Win32PencereBicemi::gizle(PencereKimligi pencere) {
    const HWND h = hwnd_of(pencere);
    pencere_olmali(h, "ShowWindow");
    ShowWindow(h, SW_HIDE);
}

void Win32PencereBicemi::gorev_cubugu_dugmesi(PencereKimligi pencere, bool goster) {
    const HWND h = hwnd_of(pencere);
    const LONG_PTR eski = stil_oku(h);
    const LONG_PTR yeni = goster ? (eski & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW
                                 : (eski & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW;
    if (yeni == eski) return;
    // The taskbar takes up the change only when the window is shown anew. A hidden window stays
    // hidden: showing it here would put it on the screen before its owner wants it.
    const bool gorunur = IsWindowVisible(h) != 0;
    if (gorunur) ShowWindow(h, SW_HIDE);
    stil_yaz(h, yeni);
    if (gorunur) ShowWindow(h, SW_SHOW);
}

}  // namespace tarvix::platform::win32
