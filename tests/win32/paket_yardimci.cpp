// What the packaged-program test (paket_testi.py) cannot do from Linux inside Wine's desktop:
//
//   paket_yardimci.exe one <class>      bring the top-level window of that class to the front
//   paket_yardimci.exe tus alt+o        press a combination (alt, ctrl, shift + a letter, a digit,
//                                       enter, escape, up, down)
//   paket_yardimci.exe yaz <text>       type the text as characters
//   paket_yardimci.exe pano             print the clipboard's text (UTF-8)
//   paket_yardimci.exe var <title>      exit 0 when a visible top-level window has that title
//   paket_yardimci.exe yer <title>      print that window's rectangle on the desktop
//   paket_yardimci.exe kapat <title>    ask that window to close (WM_CLOSE, as its title bar would)
//   paket_yardimci.exe bekle <title>    wait (up to a minute, looking every 5 ms) until a visible
//                                       window has that title; exit 0 then, 1 after the minute
//   paket_yardimci.exe metin <title>    print the texts of that window's controls (a message box's
//                                       message among them), one a line, UTF-8
//   paket_yardimci.exe sira             print the titles of the visible top-level windows that have
//                                       one, in the stacking order, the topmost first, one a line
//
// Exit status 0 on success, 1 when the window, the combination or the clipboard is not there.
#include <windows.h>

#include <cstdio>
#include <cwctype>
#include <string>
#include <vector>

namespace {

INPUT tus(WORD vk, bool birak) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = birak ? KEYEVENTF_KEYUP : 0;
    return i;
}

WORD sanal_tus(const std::wstring& ad) {
    if (ad == L"alt") return VK_MENU;
    if (ad == L"ctrl") return VK_CONTROL;
    if (ad == L"shift") return VK_SHIFT;
    if (ad == L"enter") return VK_RETURN;
    if (ad == L"escape") return VK_ESCAPE;
    if (ad == L"up") return VK_UP;
    if (ad == L"down") return VK_DOWN;
    if (ad.size() == 1 && iswalnum(ad[0])) return static_cast<WORD>(towupper(ad[0]));
    return 0;
}

int tusa_bas(const std::wstring& birlesim) {
    std::vector<WORD> tuslar;
    std::size_t bas = 0;
    for (;;) {
        const auto arti = birlesim.find(L'+', bas);
        const WORD vk = sanal_tus(birlesim.substr(bas, arti == std::wstring::npos ? std::wstring::npos : arti - bas));
        if (!vk) return 1;
        tuslar.push_back(vk);
        if (arti == std::wstring::npos) break;
        bas = arti + 1;
    }
    std::vector<INPUT> girdiler;
    for (WORD vk : tuslar) girdiler.push_back(tus(vk, false));
    for (auto it = tuslar.rbegin(); it != tuslar.rend(); ++it) girdiler.push_back(tus(*it, true));
    return SendInput(static_cast<UINT>(girdiler.size()), girdiler.data(), sizeof(INPUT)) == girdiler.size() ? 0 : 1;
}

int yaz(const std::wstring& metin) {
    std::vector<INPUT> girdiler;
    for (wchar_t c : metin) {
        for (bool birak : {false, true}) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wScan = c;
            i.ki.dwFlags = KEYEVENTF_UNICODE | (birak ? KEYEVENTF_KEYUP : 0);
            girdiler.push_back(i);
        }
    }
    return SendInput(static_cast<UINT>(girdiler.size()), girdiler.data(), sizeof(INPUT)) == girdiler.size() ? 0 : 1;
}

int one_getir(const std::wstring& sinif) {
    const HWND h = FindWindowW(sinif.c_str(), nullptr);
    if (!h) return 1;
    for (int i = 0; i < 100; ++i) {
        SetForegroundWindow(h);
        if (GetForegroundWindow() == h) return 0;
        Sleep(50);
    }
    return 1;
}

int pano() {
    if (!OpenClipboard(nullptr)) return 1;
    int sonuc = 1;
    if (HANDLE v = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* metin = static_cast<const wchar_t*>(GlobalLock(v))) {
            const int n = WideCharToMultiByte(CP_UTF8, 0, metin, -1, nullptr, 0, nullptr, nullptr);
            std::string s(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
            WideCharToMultiByte(CP_UTF8, 0, metin, -1, s.data(), n, nullptr, nullptr);
            std::fwrite(s.data(), 1, s.size() - 1, stdout);
            GlobalUnlock(v);
            sonuc = 0;
        }
    }
    CloseClipboard();
    return sonuc;
}

// The first visible top-level window with this title (Qt keeps hidden windows of the same name).
HWND gorunur_bul(const std::wstring& baslik) {
    struct Arama {
        const std::wstring* baslik;
        HWND bulunan;
    } arama{&baslik, nullptr};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto* a = reinterpret_cast<Arama*>(l);
            wchar_t metin[256] = {};
            GetWindowTextW(h, metin, 256);
            if (IsWindowVisible(h) && *a->baslik == metin) {
                a->bulunan = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&arama));
    return arama.bulunan;
}

int var(const std::wstring& baslik) { return gorunur_bul(baslik) ? 0 : 1; }

// Prints "left top right bottom" of the window, in screen (= Wine desktop) coordinates.
int yer(const std::wstring& baslik) {
    RECT r{};
    const HWND h = gorunur_bul(baslik);
    if (!h || !GetWindowRect(h, &r)) return 1;
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    return 0;
}

int bekle(const std::wstring& baslik) {
    for (int i = 0; i < 12000; ++i) {
        if (gorunur_bul(baslik)) return 0;
        Sleep(5);
    }
    return 1;
}

int kapat(const std::wstring& baslik) {
    const HWND h = gorunur_bul(baslik);
    return h && PostMessageW(h, WM_CLOSE, 0, 0) ? 0 : 1;
}

// Prints the window's text as one UTF-8 line.
void metnini_yaz(HWND h) {
    wchar_t t[4096] = {};
    GetWindowTextW(h, t, 4096);
    const int n = WideCharToMultiByte(CP_UTF8, 0, t, -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, t, -1, s.data(), n, nullptr, nullptr);
    std::printf("%s\n", s.c_str());
}

int metin(const std::wstring& baslik) {
    const HWND h = gorunur_bul(baslik);
    if (!h) return 1;
    EnumChildWindows(
        h,
        [](HWND c, LPARAM) -> BOOL {
            metnini_yaz(c);
            return TRUE;
        },
        0);
    return 0;
}

// EnumWindows walks the top-level windows from the top of the stacking order down.
int sira() {
    EnumWindows(
        [](HWND h, LPARAM) -> BOOL {
            if (IsWindowVisible(h) && GetWindowTextLengthW(h) > 0) metnini_yaz(h);
            return TRUE;
        },
        0);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring is = argc > 1 ? argv[1] : L"";
    if (is == L"pano") return pano();
    if (is == L"sira") return sira();
    if (argc < 3) return 2;
    if (is == L"one") return one_getir(argv[2]);
    if (is == L"tus") return tusa_bas(argv[2]);
    if (is == L"yaz") return yaz(argv[2]);
    if (is == L"var") return var(argv[2]);
    if (is == L"yer") return yer(argv[2]);
    if (is == L"kapat") return kapat(argv[2]);
    if (is == L"bekle") return bekle(argv[2]);
    if (is == L"metin") return metin(argv[2]);
    return 2;
}
