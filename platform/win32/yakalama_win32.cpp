#include "platform/win32/yakalama_win32.h"

#include <windows.h>

#include <vector>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/hata.h"
#include "platform/win32/win32.h"

#ifndef PW_CLIENTONLY
#define PW_CLIENTONLY 0x00000001
#endif
#ifndef PW_RENDERFULLCONTENT
#define PW_RENDERFULLCONTENT 0x00000002
#endif

namespace tarvix::platform::win32 {

namespace {

// A top-down 32-bit DIB section selected into a memory DC, re-made when the window's size changes.
class Tuval {
public:
    ~Tuval() { birak(); }
    bool hazirla(int w, int h) {
        if (dc_ && w == w_ && h == h_) return true;
        birak();
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;  // rows top to bottom
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        if (!dc_) return false;
        bmp_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bitler_, nullptr, 0);
        if (!bmp_ || !bitler_) {
            birak();
            return false;
        }
        eski_ = SelectObject(dc_, bmp_);
        w_ = w;
        h_ = h;
        return true;
    }
    HDC dc() const { return dc_; }
    const std::uint8_t* bitler() const { return static_cast<const std::uint8_t*>(bitler_); }

private:
    void birak() {
        if (dc_ && eski_) SelectObject(dc_, eski_);
        if (bmp_) DeleteObject(bmp_);
        if (dc_) DeleteDC(dc_);
        dc_ = nullptr;
        bmp_ = nullptr;
        eski_ = nullptr;
        bitler_ = nullptr;
        w_ = h_ = 0;
    }
    HDC dc_ = nullptr;
    HBITMAP bmp_ = nullptr;
    HGDIOBJ eski_ = nullptr;
    void* bitler_ = nullptr;
    int w_ = 0, h_ = 0;
};


using Saat = std::chrono::steady_clock;

// How often a request looks again at a minimised window: the system tells other processes of no
// restore without a hook and a message loop, and Goz asks only for windows it found restored.
constexpr std::chrono::milliseconds YENIDEN_BAKMA{50};

// True when no pixel of the 32-bit top-down frame has any colour: what PrintWindow gives for a
// window it cannot render (another process's window under Wine, some games' swap chains).
bool kapkara(const std::uint8_t* bitler, int w, int h) {
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (std::size_t i = 0; i < n; ++i)
        if ((bitler[i * 4] | bitler[i * 4 + 1] | bitler[i * 4 + 2]) != 0) return false;
    return true;
}

class Win32Oturum : public YakalamaOturumu {
public:
    explicit Win32Oturum(HWND pencere) : pencere_(pencere) {}

    std::string yontem() const override {
        switch (yontem_) {
            case Yontem::print_window: return "PrintWindow";
            case Yontem::ekran: return "ekran kopyasi (" + neden_ + ")";
            case Yontem::belirsiz: break;
        }
        return {};
    }

    KareSonucu kare_al(Saat::time_point son_an, const KareGeldi& kare_geldi) override {
        for (;;) {
            if (!IsWindow(pencere_)) return KareSonucu::kapandi;
            if (kare_ver(kare_geldi)) return KareSonucu::verildi;
            const auto simdi = Saat::now();
            if (simdi >= son_an) return IsWindow(pencere_) ? KareSonucu::zaman_asimi : KareSonucu::kapandi;
            const auto kalan = std::chrono::ceil<std::chrono::milliseconds>(son_an - simdi);
            Sleep(static_cast<DWORD>(std::min(kalan, YENIDEN_BAKMA).count()));
        }
    }

private:
    // Renders one frame and hands it over; false while the window has nothing to render.
    bool kare_ver(const KareGeldi& kare_geldi) {
        // A minimised window renders nothing useful.
        if (IsIconic(pencere_)) return false;
        // The client area, like the X11 capture of a client window: the chat rectangle is given
        // in the game's own drawing coordinates, whatever frame the window manager adds.
        RECT r{};
        if (!GetClientRect(pencere_, &r)) return basarisiz("GetClientRect");
        const int w = r.right - r.left, h = r.bottom - r.top;
        if (w <= 0 || h <= 0) return false;
        if (!tuval_.hazirla(w, h)) return basarisiz("CreateDIBSection");
        if (yontem_ != Yontem::ekran) {
            // PrintWindow reads the window even when it is covered. When it fails or gives a black
            // frame, the session copies the window's area from the screen from then on.
            if (!PrintWindow(pencere_, tuval_.dc(), PW_CLIENTONLY | PW_RENDERFULLCONTENT)) {
                if (!IsWindow(pencere_)) return false;
                ekrana_gec("PrintWindow basarisiz, kod " + std::to_string(GetLastError()));
            } else {
                GdiFlush();
                if (kapkara(tuval_.bitler(), w, h))
                    ekrana_gec("PrintWindow siyah kare verdi");
                else
                    yontem_ = Yontem::print_window;
            }
        }
        if (yontem_ == Yontem::ekran && !ekrandan_kopyala(w, h)) return false;
        GdiFlush();
        KareGorunumu g;
        g.veri = tuval_.bitler();
        g.yukseklik = h;
        g.genislik = w;
        g.kanal = 4;
        g.satir_adimi = static_cast<std::size_t>(w) * 4;
        kare_geldi(g);
        return true;
    }

    enum class Yontem { belirsiz, print_window, ekran };

    void ekrana_gec(std::string neden) {
        yontem_ = Yontem::ekran;
        neden_ = std::move(neden);
    }

    // The client area as the screen shows it. Only the game's own pixels are wanted, so this waits
    // (nothing to read) while another window is in front of it.
    bool ekrandan_kopyala(int w, int h) {
        const HWND on = GetForegroundWindow();
        if (on != pencere_ && GetAncestor(on, GA_ROOTOWNER) != pencere_) return false;
        POINT koken{0, 0};
        if (!ClientToScreen(pencere_, &koken)) return basarisiz("ClientToScreen");
        const HDC ekran = GetDC(nullptr);
        if (!ekran) return basarisiz("GetDC");
        const BOOL tamam = BitBlt(tuval_.dc(), 0, 0, w, h, ekran, koken.x, koken.y, SRCCOPY | CAPTUREBLT);
        const DWORD kod = GetLastError();
        ReleaseDC(nullptr, ekran);
        if (!tamam) {
            SetLastError(kod);
            return basarisiz("BitBlt");
        }
        kendi_pencerelerini_sil(koken);
        return true;
    }

    // The screen holds Tarvix's own windows too (the panel, the settings window) wherever they
    // lie over the game: their part of the copy is blanked, so that they are never read as chat.
    void kendi_pencerelerini_sil(POINT koken) {
        struct Toplama {
            DWORD surec;
            std::vector<RECT> alanlar;
        } t{GetCurrentProcessId(), {}};
        EnumWindows(
            [](HWND h, LPARAM l) -> BOOL {
                auto* t = reinterpret_cast<Toplama*>(l);
                DWORD surec = 0;
                GetWindowThreadProcessId(h, &surec);
                RECT r{};
                if (surec == t->surec && IsWindowVisible(h) && !IsIconic(h) && GetWindowRect(h, &r))
                    t->alanlar.push_back(r);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&t));
        for (RECT r : t.alanlar) {
            OffsetRect(&r, -koken.x, -koken.y);
            FillRect(tuval_.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
    }

    // A call that failed because the window closed meanwhile is no error: the request sees the end.
    bool basarisiz(const char* cagri) {
        const DWORD kod = GetLastError();
        if (!IsWindow(pencere_)) return false;
        throw PlatformHatasi(hata_metni(cagri, kod));
    }

    HWND pencere_;
    Tuval tuval_;
    Yontem yontem_ = Yontem::belirsiz;
    std::string neden_;
};

}  // namespace

std::unique_ptr<YakalamaOturumu> Win32Yakalama::ac(PencereKimligi pencere) {
    const HWND hwnd = reinterpret_cast<HWND>(pencere);
    if (!pencere || !IsWindow(hwnd)) throw PlatformHatasi("pencere yok: " + std::to_string(pencere));
    return std::make_unique<Win32Oturum>(hwnd);
}

}  // namespace tarvix::platform::win32
