// Stand-in game client for the Win32 tests under Wine: one top-level window of class CLIENT,
// title SRO_Client, a dark game-like scene and the chat box at (0,1205)-(900,1365) of the client
// area, where the default chat rectangle looks.
//
//   sro_client.exe [--sohbet FILE] [--giden FILE] [--olaylar FILE] [--baslik TITLE] [--ad NAME]
//                  [--isaret-kalsin]
//
// --sohbet  UTF-8 chat lines to show; the file is followed: appended lines show up, a file that
//           shrinks is shown afresh.
// --giden   every sent line is appended here (UTF-8, LF) as it shows in the chat box.
// --olaylar every left click (`tik X Y`, client coordinates) and key press (`tus VK`, decimal) the
//           window receives is appended here, so that a test can tell what reached the game.
// --baslik  window title instead of SRO_Client.
// --ad      the player's name in sent lines (default Oyuncu).
// --isaret-kalsin  Enter opens the chat line still holding the last channel mark, as the game does.
//
// Chat input behaves like the game's: Enter opens the line, typing and Backspace edit it (Backspace
// in an empty line does nothing), Ctrl+V pastes the clipboard's Unicode text, Enter sends, Escape
// closes. A sent line shows as `Name(Channel):text`: no mark All, "#" Party, "@" Guild,
// "%" Union, "&" Academy; "$target text" shows as `target(TO):text`.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int ISTEMCI_GENISLIK = 900;
constexpr int ISTEMCI_YUKSEKLIK = 1365;
constexpr RECT SOHBET_KUTUSU{0, 1205, 900, 1365};
constexpr int SATIR_YUKSEKLIGI = 17;
constexpr UINT_PTR IZLEME_ZAMANLAYICISI = 1;

struct Durum {
    std::wstring sohbet_dosyasi;
    std::wstring giden_dosyasi;
    std::wstring olay_dosyasi;
    std::wstring ad = L"Oyuncu";
    bool isaret_kalsin = false;

    std::vector<std::wstring> satirlar;  // shown, oldest first
    std::size_t okunan_satir = 0;        // lines of the chat file already shown
    std::string son_icerik;

    bool giris_acik = false;
    std::wstring giris;
    std::wstring son_isaret;
    HFONT yazi = nullptr;
};

Durum durum;

std::wstring genis(const std::string& s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string dar(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::string dosya_oku(const std::wstring& yol) {
    std::string icerik;
    FILE* f = _wfopen(yol.c_str(), L"rb");
    if (!f) return icerik;
    char parca[4096];
    std::size_t n;
    while ((n = std::fread(parca, 1, sizeof parca, f)) > 0) icerik.append(parca, n);
    std::fclose(f);
    return icerik;
}

std::vector<std::wstring> satirlara_bol(const std::string& icerik) {
    std::vector<std::wstring> satirlar;
    std::size_t bas = 0;
    while (bas < icerik.size()) {
        std::size_t son = icerik.find('\n', bas);
        if (son == std::string::npos) break;  // a line still being written waits for its end
        std::string satir = icerik.substr(bas, son - bas);
        if (!satir.empty() && satir.back() == '\r') satir.pop_back();
        satirlar.push_back(genis(satir));
        bas = son + 1;
    }
    return satirlar;
}

// Follows the chat file: returns true when the shown lines changed.
bool sohbeti_izle() {
    if (durum.sohbet_dosyasi.empty()) return false;
    std::string icerik = dosya_oku(durum.sohbet_dosyasi);
    if (icerik == durum.son_icerik) return false;
    const bool kisaldi = icerik.size() < durum.son_icerik.size() ||
                         icerik.compare(0, durum.son_icerik.size(), durum.son_icerik) != 0;
    durum.son_icerik = std::move(icerik);
    auto satirlar = satirlara_bol(durum.son_icerik);
    if (kisaldi) {
        durum.satirlar = satirlar;
    } else {
        for (std::size_t i = durum.okunan_satir; i < satirlar.size(); ++i) durum.satirlar.push_back(satirlar[i]);
    }
    durum.okunan_satir = satirlar.size();
    return true;
}

void gonder() {
    std::wstring metin = durum.giris;
    std::wstring kanal = L"All";
    std::wstring ad = durum.ad;
    std::wstring isaret;
    if (!metin.empty()) {
        switch (metin[0]) {
            case L'#': kanal = L"Party"; isaret = L"#"; break;
            case L'@': kanal = L"Guild"; isaret = L"@"; break;
            case L'%': kanal = L"Union"; isaret = L"%"; break;
            case L'&': kanal = L"Academy"; isaret = L"&"; break;
            case L'$': {
                const auto bosluk = metin.find(L' ');
                ad = metin.substr(1, bosluk == std::wstring::npos ? std::wstring::npos : bosluk - 1);
                kanal = L"TO";
                isaret = L"$" + ad + L" ";
                metin = bosluk == std::wstring::npos ? std::wstring() : metin.substr(bosluk);
                break;
            }
            default: break;
        }
        if (!isaret.empty() && kanal != L"TO") metin.erase(0, 1);
    }
    durum.son_isaret = isaret;
    const auto ilk = metin.find_first_not_of(L' ');
    metin = ilk == std::wstring::npos ? std::wstring() : metin.substr(ilk);
    durum.giris.clear();
    durum.giris_acik = false;
    if (metin.empty()) return;  // the game sends nothing for an empty line

    const std::wstring satir = ad + L"(" + kanal + L"):" + metin;
    durum.satirlar.push_back(satir);
    if (!durum.giden_dosyasi.empty()) {
        if (FILE* f = _wfopen(durum.giden_dosyasi.c_str(), L"ab")) {
            const std::string s = dar(satir) + "\n";
            std::fwrite(s.data(), 1, s.size(), f);
            std::fclose(f);
        }
    }
}

void olay_yaz(const std::string& satir) {
    if (durum.olay_dosyasi.empty()) return;
    if (FILE* f = _wfopen(durum.olay_dosyasi.c_str(), L"ab")) {
        std::fwrite(satir.data(), 1, satir.size(), f);
        std::fclose(f);
    }
}

void yapistir(HWND hwnd) {
    // Another program may hold the clipboard for a moment.
    bool acik = false;
    for (int i = 0; i < 10 && !(acik = OpenClipboard(hwnd)); ++i) Sleep(20);
    if (!acik) return;
    if (HANDLE veri = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* metin = static_cast<const wchar_t*>(GlobalLock(veri))) {
            for (const wchar_t* p = metin; *p; ++p)
                if (*p != L'\r' && *p != L'\n') durum.giris.push_back(*p);
            GlobalUnlock(veri);
        }
    }
    CloseClipboard();
}

COLORREF kanal_rengi(const std::wstring& satir) {
    struct { const wchar_t* kelime; COLORREF renk; } tablo[] = {
        {L"(Party)", RGB(90, 200, 255)},  {L"(Guild)", RGB(140, 230, 120)}, {L"(Union)", RGB(120, 200, 160)},
        {L"(Academy)", RGB(230, 170, 90)}, {L"(Global)", RGB(255, 220, 80)}, {L"(Private)", RGB(230, 110, 230)},
        {L"(FRoM)", RGB(230, 110, 230)},  {L"(TO)", RGB(230, 110, 230)},
    };
    for (const auto& k : tablo)
        if (satir.find(k.kelime) != std::wstring::npos) return k.renk;
    if (satir.find(L"):") == std::wstring::npos && satir.find(L':') == std::wstring::npos) return RGB(255, 230, 120);
    return RGB(235, 235, 235);
}

void dikdortgen(HDC dc, int sol, int ust, int sag, int alt, COLORREF renk) {
    HBRUSH f = CreateSolidBrush(renk);
    RECT r{sol, ust, sag, alt};
    FillRect(dc, &r, f);
    DeleteObject(f);
}

void sahne_ciz(HDC dc, int genislik, int yukseklik) {
    // Night sky fading into dark ground, in bands.
    for (int y = 0; y < yukseklik; y += 8) {
        const int t = y * 255 / std::max(1, yukseklik);
        const COLORREF renk = y < 700 ? RGB(10 + t / 12, 14 + t / 10, 30 + t / 8) : RGB(26 + t / 20, 30 + t / 20, 18 + t / 30);
        dikdortgen(dc, 0, y, genislik, y + 8, renk);
    }
    // Distant walls and a few figures.
    for (int i = 0; i < 7; ++i) dikdortgen(dc, 40 + i * 125, 560 - (i % 3) * 40, 120 + i * 125, 700, RGB(38, 36, 44));
    for (int i = 0; i < 5; ++i) dikdortgen(dc, 150 + i * 140, 820 + (i % 2) * 30, 170 + i * 140, 880 + (i % 2) * 30, RGB(90, 70, 50));
    // Status bars and a minimap.
    dikdortgen(dc, 10, 10, 260, 24, RGB(150, 20, 20));
    dikdortgen(dc, 10, 28, 220, 42, RGB(20, 50, 160));
    HBRUSH harita = CreateSolidBrush(RGB(30, 50, 30));
    HGDIOBJ eski = SelectObject(dc, harita);
    Ellipse(dc, genislik - 150, 10, genislik - 10, 150);
    SelectObject(dc, eski);
    DeleteObject(harita);
}

void sohbet_ciz(HDC dc) {
    dikdortgen(dc, SOHBET_KUTUSU.left, SOHBET_KUTUSU.top, SOHBET_KUTUSU.right, SOHBET_KUTUSU.bottom, RGB(12, 12, 16));
    HGDIOBJ eski = SelectObject(dc, durum.yazi);
    SetBkMode(dc, TRANSPARENT);
    const int sigan = (SOHBET_KUTUSU.bottom - SOHBET_KUTUSU.top - 8) / SATIR_YUKSEKLIGI;
    const std::size_t ilk = durum.satirlar.size() > static_cast<std::size_t>(sigan) ? durum.satirlar.size() - sigan : 0;
    int y = SOHBET_KUTUSU.top + 4;
    for (std::size_t i = ilk; i < durum.satirlar.size(); ++i, y += SATIR_YUKSEKLIGI) {
        const auto& satir = durum.satirlar[i];
        SetTextColor(dc, kanal_rengi(satir));
        TextOutW(dc, 6, y, satir.c_str(), static_cast<int>(satir.size()));
    }
    if (durum.giris_acik) {
        // The input line sits just above the chat box, outside the chat rectangle.
        dikdortgen(dc, 0, SOHBET_KUTUSU.top - 24, 600, SOHBET_KUTUSU.top - 2, RGB(40, 40, 48));
        SetTextColor(dc, RGB(255, 255, 255));
        const std::wstring gorunen = durum.giris + L"|";
        TextOutW(dc, 6, SOHBET_KUTUSU.top - 21, gorunen.c_str(), static_cast<int>(gorunen.size()));
    }
    SelectObject(dc, eski);
}

void boya(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    // Drawn off-screen first so that a capture never sees a half-drawn frame.
    HDC bellek = CreateCompatibleDC(dc);
    HBITMAP resim = CreateCompatibleBitmap(dc, r.right, r.bottom);
    HGDIOBJ eski = SelectObject(bellek, resim);
    sahne_ciz(bellek, r.right, r.bottom);
    sohbet_ciz(bellek);
    BitBlt(dc, 0, 0, r.right, r.bottom, bellek, 0, 0, SRCCOPY);
    SelectObject(bellek, eski);
    DeleteObject(resim);
    DeleteDC(bellek);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK pencere_isleyici(HWND hwnd, UINT mesaj, WPARAM w, LPARAM l) {
    switch (mesaj) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: boya(hwnd); return 0;
        case WM_TIMER:
            if (w == IZLEME_ZAMANLAYICISI && sohbeti_izle()) InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
            olay_yaz("tik " + std::to_string(static_cast<short>(LOWORD(l))) + " " +
                     std::to_string(static_cast<short>(HIWORD(l))) + "\n");
            return 0;
        case WM_KEYDOWN:
            olay_yaz("tus " + std::to_string(w) + "\n");
            if (w == VK_RETURN) {
                if (durum.giris_acik) {
                    gonder();
                } else {
                    durum.giris_acik = true;
                    durum.giris = durum.isaret_kalsin ? durum.son_isaret : std::wstring();
                }
            } else if (w == VK_ESCAPE) {
                durum.giris_acik = false;
                durum.giris.clear();
            } else if (w == VK_BACK && durum.giris_acik && !durum.giris.empty()) {
                durum.giris.pop_back();
                if (!durum.giris.empty() && IS_HIGH_SURROGATE(durum.giris.back())) durum.giris.pop_back();
            } else if (w == 'V' && durum.giris_acik && (GetKeyState(VK_CONTROL) & 0x8000)) {
                yapistir(hwnd);
            } else {
                return 0;
            }
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_CHAR:
            // Control characters (Enter, Backspace, Ctrl+V as 0x16) are handled as keys above.
            if (durum.giris_acik && w >= 0x20 && w != 0x7f) {
                durum.giris.push_back(static_cast<wchar_t>(w));
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(hwnd, mesaj, w, l);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE ornek, HINSTANCE, PWSTR, int goster) {
    std::wstring baslik = L"SRO_Client";
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; argv && i < argc; ++i) {
        const std::wstring a = argv[i];
        const bool degerli = i + 1 < argc;
        if (a == L"--sohbet" && degerli) durum.sohbet_dosyasi = argv[++i];
        else if (a == L"--giden" && degerli) durum.giden_dosyasi = argv[++i];
        else if (a == L"--olaylar" && degerli) durum.olay_dosyasi = argv[++i];
        else if (a == L"--baslik" && degerli) baslik = argv[++i];
        else if (a == L"--ad" && degerli) durum.ad = argv[++i];
        else if (a == L"--isaret-kalsin") durum.isaret_kalsin = true;
    }
    if (argv) LocalFree(argv);

    durum.yazi = CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
    sohbeti_izle();

    WNDCLASSEXW sinif{};
    sinif.cbSize = sizeof sinif;
    sinif.style = CS_HREDRAW | CS_VREDRAW;
    sinif.lpfnWndProc = pencere_isleyici;
    sinif.hInstance = ornek;
    sinif.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    sinif.lpszClassName = L"CLIENT";
    if (!RegisterClassExW(&sinif)) return 1;

    const DWORD bicim = WS_OVERLAPPEDWINDOW;
    RECT r{0, 0, ISTEMCI_GENISLIK, ISTEMCI_YUKSEKLIK};
    AdjustWindowRectEx(&r, bicim, FALSE, 0);
    HWND hwnd = CreateWindowExW(0, L"CLIENT", baslik.c_str(), bicim, 0, 0, r.right - r.left, r.bottom - r.top,
                                nullptr, nullptr, ornek, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, goster == SW_HIDE ? SW_SHOWNORMAL : goster);
    UpdateWindow(hwnd);
    SetTimer(hwnd, IZLEME_ZAMANLAYICISI, 200, nullptr);

    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    DeleteObject(durum.yazi);
    return 0;
}
