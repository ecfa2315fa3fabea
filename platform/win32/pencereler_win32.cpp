// Window enumeration and queries over user32; process image paths over kernel32.
#include <windows.h>

#include <exception>

#include "platform/win32/win32.h"

namespace tarvix::platform::win32 {

namespace {

HWND hwnd_of(PencereKimligi pencere) { return reinterpret_cast<HWND>(pencere); }

struct Toplayici {
    std::vector<PencereKimligi> pencereler;
    std::exception_ptr hata;
};

BOOL CALLBACK topla(HWND hwnd, LPARAM veri) {
    auto* t = reinterpret_cast<Toplayici*>(veri);
    // An exception must not cross the system's frames; keep it and stop.
    try {
        t->pencereler.push_back(reinterpret_cast<PencereKimligi>(hwnd));
        return TRUE;
    } catch (...) {
        t->hata = std::current_exception();
        return FALSE;
    }
}

// Closes a kernel handle on every path.
class Tutamac {
public:
    explicit Tutamac(HANDLE h) : h_(h) {}
    ~Tutamac() {
        if (h_) CloseHandle(h_);
    }
    Tutamac(const Tutamac&) = delete;
    Tutamac& operator=(const Tutamac&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

}  // namespace

std::vector<PencereKimligi> Win32Pencereler::ust_pencereler() {
    Toplayici t;
    // The callback never stops early, so FALSE means the enumeration itself failed.
    const BOOL tamam = EnumWindows(topla, reinterpret_cast<LPARAM>(&t));
    if (t.hata) std::rethrow_exception(t.hata);
    if (!tamam) throw PlatformHatasi(hata_metni("EnumWindows", GetLastError()));
    return std::move(t.pencereler);
}

std::string Win32Pencereler::sinif(PencereKimligi pencere) {
    // Class names are at most 256 characters.
    wchar_t ad[257];
    const int n = GetClassNameW(hwnd_of(pencere), ad, 257);
    if (n <= 0) throw PlatformHatasi(hata_metni("GetClassNameW", GetLastError()));
    return utf8(std::wstring_view(ad, static_cast<std::size_t>(n)));
}

std::string Win32Pencereler::baslik(PencereKimligi pencere) {
    HWND hwnd = hwnd_of(pencere);
    if (!IsWindow(hwnd)) throw PlatformHatasi(hata_metni("GetWindowTextW", ERROR_INVALID_WINDOW_HANDLE));
    // One spare unit: a filled buffer means the title grew after it was measured; read it again.
    int kapasite = GetWindowTextLengthW(hwnd) + 2;
    for (;;) {
        std::wstring metin(static_cast<std::size_t>(kapasite), L'\0');
        SetLastError(ERROR_SUCCESS);
        const int n = GetWindowTextW(hwnd, metin.data(), kapasite);
        if (n == 0) {
            const DWORD kod = GetLastError();
            if (kod != ERROR_SUCCESS) throw PlatformHatasi(hata_metni("GetWindowTextW", kod));
            return {};
        }
        if (n < kapasite - 1 || kapasite >= 65536) {
            metin.resize(static_cast<std::size_t>(n));
            return utf8(metin);
        }
        kapasite *= 2;
    }
}

bool Win32Pencereler::gorunur_mu(PencereKimligi pencere) { return IsWindowVisible(hwnd_of(pencere)) != FALSE; }

bool Win32Pencereler::simge_mi(PencereKimligi pencere) { return IsIconic(hwnd_of(pencere)) != FALSE; }

bool Win32Pencereler::pencere_mi(PencereKimligi pencere) { return IsWindow(hwnd_of(pencere)) != FALSE; }

std::optional<Dikdortgen> Win32Pencereler::dikdortgen(PencereKimligi pencere) {
    // The client area, where the game draws: the title bar and borders of a windowed game stay
    // out of it.
    RECT r{};
    POINT sol_ust{0, 0};
    if (!GetClientRect(hwnd_of(pencere), &r) || !ClientToScreen(hwnd_of(pencere), &sol_ust)) return std::nullopt;
    return Dikdortgen{sol_ust.x, sol_ust.y, r.right - r.left, r.bottom - r.top};
}

std::uint32_t Win32Pencereler::surec_kimligi(PencereKimligi pencere) {
    DWORD surec = 0;
    if (GetWindowThreadProcessId(hwnd_of(pencere), &surec) == 0) return 0;
    return surec;
}

std::optional<std::string> Win32Pencereler::surec_yolu(std::uint32_t surec) {
    if (surec == 0) return std::nullopt;
    Tutamac islem(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, surec));
    if (!islem.get()) return std::nullopt;
    constexpr DWORD kapasite = 32768;
    std::wstring yol(kapasite, L'\0');
    DWORD boyut = kapasite;
    if (!QueryFullProcessImageNameW(islem.get(), 0, yol.data(), &boyut)) return std::nullopt;
    yol.resize(boyut);
    try {
        return utf8(yol);
    } catch (const PlatformHatasi&) {
        return std::nullopt;
    }
}

PencereKimligi Win32Pencereler::on_pencere() { return reinterpret_cast<PencereKimligi>(GetForegroundWindow()); }

}  // namespace tarvix::platform::win32
