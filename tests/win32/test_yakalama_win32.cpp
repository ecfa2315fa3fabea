// Win32Yakalama under Wine: frames of a window's client area with its chat box, a window on top
// kept out of them, a request waiting for a minimised window, the end of the window reported, an
// unknown title refused, and the screen copy taken when PrintWindow gives nothing.
//
// Wine's PrintWindow sends WM_PRINT with the caller's device context, which is of no use to
// another process: most tests use a game-like window of this process (on a thread of its own),
// which PrintWindow renders as Windows renders any window; the stand-in game in its own process
// is the case for the screen copy.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/hata.h"
#include "platform/win32/yakalama_win32.h"
#include "tests/yakalama_yardimci.h"
#include "win32_yardimci.h"

#include <windows.h>

namespace tarvix {
namespace {

using namespace std::chrono_literals;

using yakalama_testi::Istek;
using yakalama_testi::kare_iste;
using yakalama_testi::renk_sayisi;

constexpr std::array<int, 3> PARTI{90, 200, 255};
constexpr std::array<int, 3> KUTU{12, 12, 16};
constexpr std::array<int, 3> SAHNE{30, 40, 60};
constexpr COLORREF MOR = RGB(255, 0, 255);

void doldur(HDC dc, int sol, int ust, int sag, int alt, std::array<int, 3> c) {
    HBRUSH f = CreateSolidBrush(RGB(c[0], c[1], c[2]));
    RECT r{sol, ust, sag, alt};
    FillRect(dc, &r, f);
    DeleteObject(f);
}

// The stand-in's layout: a scene, the chat box at (0,1205)-(900,1365) and one Party-coloured
// line at its top.
void oyun_ciz(HDC dc) {
    doldur(dc, 0, 0, 900, 1365, SAHNE);
    doldur(dc, 0, 1205, 900, 1365, KUTU);
    doldur(dc, 4, 1209, 200, 1220, PARTI);
}

LRESULT CALLBACK oyun_isleyici(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            oyun_ciz(dc);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: oyun_ciz(reinterpret_cast<HDC>(w)); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(h, m, w, l);
    }
}

// The game-like window, and optionally a magenta topmost window over its chat box, run by a
// thread with a message loop.
class OyunPenceresi {
public:
    OyunPenceresi(const std::wstring& baslik, bool ortulu) {
        is_ = std::thread([this, baslik, ortulu] { calis(baslik, ortulu); });
        std::unique_lock l(m_);
        c_.wait(l, [this] { return hazir_; });
    }
    ~OyunPenceresi() { kapat(); }
    HWND pencere() const { return pencere_; }
    HWND ortu() const { return ortu_; }
    void kapat() {
        if (!is_.joinable()) return;
        PostMessageW(pencere_, WM_CLOSE, 0, 0);
        is_.join();
    }

private:
    void calis(const std::wstring& baslik, bool ortulu) {
        const HINSTANCE ornek = GetModuleHandleW(nullptr);
        WNDCLASSEXW s{};
        s.cbSize = sizeof s;
        s.lpfnWndProc = oyun_isleyici;
        s.hInstance = ornek;
        s.lpszClassName = L"CLIENT";
        RegisterClassExW(&s);  // a second test finds it registered already
        const DWORD bicim = WS_OVERLAPPEDWINDOW;
        RECT r{0, 0, 900, 1365};
        AdjustWindowRectEx(&r, bicim, FALSE, 0);
        pencere_ = CreateWindowExW(0, L"CLIENT", baslik.c_str(), bicim, 0, 0, r.right - r.left, r.bottom - r.top,
                                   nullptr, nullptr, ornek, nullptr);
        ShowWindow(pencere_, SW_SHOWNORMAL);
        UpdateWindow(pencere_);
        if (ortulu) {
            POINT p{0, 1150};
            ClientToScreen(pencere_, &p);
            WNDCLASSEXW o{};
            o.cbSize = sizeof o;
            o.lpfnWndProc = DefWindowProcW;
            o.hInstance = ornek;
            o.hbrBackground = CreateSolidBrush(MOR);
            o.lpszClassName = L"ORTU";
            RegisterClassExW(&o);
            ortu_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"ORTU", L"", WS_POPUP | WS_VISIBLE, p.x, p.y, 900,
                                    215, nullptr, nullptr, ornek, nullptr);
            UpdateWindow(ortu_);
        }
        {
            std::lock_guard l(m_);
            hazir_ = true;
        }
        c_.notify_all();
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (ortu_) DestroyWindow(ortu_);
    }

    std::thread is_;
    std::mutex m_;
    std::condition_variable c_;
    bool hazir_ = false;
    HWND pencere_ = nullptr;
    HWND ortu_ = nullptr;
};

platform::PencereKimligi kimlik(HWND h) { return reinterpret_cast<platform::PencereKimligi>(h); }

TEST(Win32Yakalama, SohbetKutusuPikselleriUstteKiPencereGirmez) {
    OyunPenceresi oyun(L"SRO_Client_yakalama", true);
    // The cover really lies over the chat box on the screen.
    POINT p{450, 1300};
    ClientToScreen(oyun.pencere(), &p);
    EXPECT_TRUE(win32_testi::bekle([&] {
        HDC ekran = GetDC(nullptr);
        const COLORREF c = GetPixel(ekran, p.x, p.y);
        ReleaseDC(nullptr, ekran);
        return c == MOR;
    }));
    auto oturum = platform::win32::Win32Yakalama().ac(kimlik(oyun.pencere()));
    const auto kare = kare_iste(*oturum).kare;
    ASSERT_TRUE(kare);
    // The client area: the chat rectangle's coordinates are the game's own.
    ASSERT_EQ(kare->genislik, 900);
    ASSERT_EQ(kare->yukseklik, 1365);
    // B, G, R, A order: the Party line reads back in its colour, exactly where it was drawn.
    EXPECT_EQ(kare->rgb(4, 1209), PARTI);
    EXPECT_EQ(kare->rgb(199, 1219), PARTI);
    EXPECT_EQ(renk_sayisi(*kare, PARTI, 0, 0, 900, 1365), 196 * 11);
    EXPECT_EQ(kare->rgb(895, 1360), KUTU);
    EXPECT_EQ(kare->rgb(0, 0), SAHNE);
    EXPECT_EQ(kare->rgb(899, 1204), SAHNE);
    const std::array<int, 3> mor{255, 0, 255};
    EXPECT_EQ(renk_sayisi(*kare, mor, 0, 0, 900, 1365), 0);
    EXPECT_EQ(oturum->yontem(), "PrintWindow");
}

bool one_getir(HWND h) {
    return win32_testi::bekle([h] {
        SetForegroundWindow(h);
        return GetForegroundWindow() == h;
    });
}

// PrintWindow gives another process's window black under Wine (as some games do on Windows): the
// session copies the window's area from the screen while the game is in front, and waits while
// another window is.
TEST(Win32Yakalama, SiyahKareVerenPencereEkrandanKopyalanir) {
    win32_testi::OyunSureci oyun({L"--baslik", L"SRO_Client_ekran"});
    ASSERT_TRUE(one_getir(oyun.pencere()));
    auto oturum = platform::win32::Win32Yakalama().ac(kimlik(oyun.pencere()));
    const Istek i = kare_iste(*oturum);
    ASSERT_EQ(i.sonuc, platform::KareSonucu::verildi);
    ASSERT_TRUE(i.kare);
    // The stand-in's red status bar, where it draws it in its client area.
    const std::array<int, 3> kirmizi{150, 20, 20};
    EXPECT_EQ(i.kare->rgb(100, 15), kirmizi);
    EXPECT_EQ(renk_sayisi(*i.kare, kirmizi, 0, 0, 300, 50), 250 * 14);
    EXPECT_EQ(oturum->yontem(), "ekran kopyasi (PrintWindow siyah kare verdi)");

    OyunPenceresi baska(L"SRO_Client_baska", false);
    ASSERT_TRUE(one_getir(baska.pencere()));
    EXPECT_EQ(kare_iste(*oturum, 200ms).sonuc, platform::KareSonucu::zaman_asimi);
    // Back in front, and drawn on top again (the screen follows the focus a moment later). The
    // other window is this process's own, which a screen copy blanks: it goes first.
    baska.kapat();
    ASSERT_TRUE(one_getir(oyun.pencere()));
    POINT bar{100, 15};
    ClientToScreen(oyun.pencere(), &bar);
    ASSERT_TRUE(win32_testi::bekle([&] { return GetAncestor(WindowFromPoint(bar), GA_ROOT) == oyun.pencere(); }));
    const Istek j = kare_iste(*oturum);
    ASSERT_EQ(j.sonuc, platform::KareSonucu::verildi);
    EXPECT_EQ(j.kare->rgb(100, 15), kirmizi);
}

// The screen copy takes in whatever lies over the game; Tarvix's own windows there (the panel, the
// settings window) are blanked out of it, whoever else's stay.
TEST(Win32Yakalama, EkranKopyasindaKendiPencerelerimizOkunmaz) {
    win32_testi::OyunSureci oyun({L"--baslik", L"SRO_Client_kendi"});
    ASSERT_TRUE(one_getir(oyun.pencere()));
    POINT koken{0, 0};
    ClientToScreen(oyun.pencere(), &koken);
    // A magenta window of this process over the left part of the stand-in's red status bar,
    // never activated, on a thread with its own message loop.
    std::atomic<HWND> ortu{nullptr};
    std::atomic<DWORD> ortu_is_kimligi{0};
    std::thread ortu_isi([&] {
        ortu_is_kimligi = GetCurrentThreadId();
        WNDCLASSEXW o{};
        o.cbSize = sizeof o;
        o.lpfnWndProc = DefWindowProcW;
        o.hInstance = GetModuleHandleW(nullptr);
        o.hbrBackground = CreateSolidBrush(MOR);
        o.lpszClassName = L"KENDI_ORTU";
        RegisterClassExW(&o);
        const HWND h = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"KENDI_ORTU", L"",
                                       WS_POPUP | WS_VISIBLE, koken.x, koken.y, 120, 60, nullptr, nullptr,
                                       o.hInstance, nullptr);
        UpdateWindow(h);
        ortu = h;
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        DestroyWindow(h);
    });
    ASSERT_TRUE(win32_testi::bekle([&] { return ortu.load() != nullptr; }));
    const auto ortu_kapat = [&] {
        PostThreadMessageW(ortu_is_kimligi, WM_QUIT, 0, 0);
        ortu_isi.join();
    };
    EXPECT_TRUE(win32_testi::bekle([&] {
        HDC ekran = GetDC(nullptr);
        const COLORREF c = GetPixel(ekran, koken.x + 50, koken.y + 15);
        ReleaseDC(nullptr, ekran);
        return c == MOR;
    }));
    ASSERT_TRUE(one_getir(oyun.pencere()));  // the screen copy reads only a game in front
    auto oturum = platform::win32::Win32Yakalama().ac(kimlik(oyun.pencere()));
    const Istek i = kare_iste(*oturum);
    ortu_kapat();
    ASSERT_EQ(i.sonuc, platform::KareSonucu::verildi);
    ASSERT_TRUE(i.kare);
    EXPECT_EQ(oturum->yontem(), "ekran kopyasi (PrintWindow siyah kare verdi)");
    const std::array<int, 3> mor{255, 0, 255}, siyah{0, 0, 0};
    EXPECT_EQ(renk_sayisi(*i.kare, mor, 0, 0, i.kare->genislik, i.kare->yukseklik), 0);
    EXPECT_EQ(i.kare->rgb(50, 15), siyah);
    // The bar beside the cover is the game's, as drawn.
    EXPECT_EQ(i.kare->rgb(200, 15), (std::array<int, 3>{150, 20, 20}));
}

TEST(Win32Yakalama, SimgeDurumundakiPencereBeklenir) {
    OyunPenceresi oyun(L"SRO_Client_simge", false);
    auto oturum = platform::win32::Win32Yakalama().ac(kimlik(oyun.pencere()));
    ASSERT_EQ(kare_iste(*oturum).sonuc, platform::KareSonucu::verildi);
    ShowWindow(oyun.pencere(), SW_MINIMIZE);
    ASSERT_TRUE(win32_testi::bekle([&] { return IsIconic(oyun.pencere()) != FALSE; }));
    const Istek i = kare_iste(*oturum, 100ms);
    EXPECT_EQ(i.sonuc, platform::KareSonucu::zaman_asimi);
    EXPECT_FALSE(i.kare);
    // A waiting request takes the frame once the window is restored.
    std::thread acici([&] {
        std::this_thread::sleep_for(300ms);
        ShowWindow(oyun.pencere(), SW_RESTORE);
    });
    const Istek j = kare_iste(*oturum, 600s);
    acici.join();
    EXPECT_EQ(j.sonuc, platform::KareSonucu::verildi);
    ASSERT_TRUE(j.kare);
    EXPECT_EQ(j.kare->genislik, 900);
}

TEST(Win32Yakalama, KapananPencereBildirilir) {
    OyunPenceresi oyun(L"SRO_Client_kapanis", false);
    auto oturum = platform::win32::Win32Yakalama().ac(kimlik(oyun.pencere()));
    ASSERT_EQ(kare_iste(*oturum).sonuc, platform::KareSonucu::verildi);
    oyun.kapat();
    EXPECT_EQ(kare_iste(*oturum).sonuc, platform::KareSonucu::kapandi);
}

// A second window carrying the game's title, on top of it (where a title lookup finds it first):
// the session takes the window it was opened for.
TEST(Win32Yakalama, AyniBaslikliIkinciPencereYakalanmaz) {
    OyunPenceresi oyun(L"SRO_Client_iki", false);
    HWND tuzak = CreateWindowExW(0, L"STATIC", L"SRO_Client_iki", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(tuzak, nullptr);
    ASSERT_EQ(FindWindowW(nullptr, L"SRO_Client_iki"), tuzak);
    auto oturum = platform::win32::Win32Yakalama().ac(kimlik(oyun.pencere()));
    const auto kare = kare_iste(*oturum).kare;
    DestroyWindow(tuzak);
    ASSERT_TRUE(kare);
    EXPECT_EQ(kare->genislik, 900);
    EXPECT_EQ(kare->yukseklik, 1365);
    EXPECT_EQ(renk_sayisi(*kare, PARTI, 0, 0, 900, 1365), 196 * 11);
}

TEST(Win32Yakalama, OlmayanPencereAcilmaz) {
    HWND gecen = nullptr;
    {
        OyunPenceresi oyun(L"SRO_Client_gecen", false);
        gecen = oyun.pencere();
        oyun.kapat();
    }
    EXPECT_THROW(platform::win32::Win32Yakalama().ac(kimlik(gecen)), platform::PlatformHatasi);
    EXPECT_THROW(platform::win32::Win32Yakalama().ac(0), platform::PlatformHatasi);
}

}  // namespace
}  // namespace tarvix
