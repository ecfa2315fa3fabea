#include "platform/win32/yakalama_win32.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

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

class Win32Oturum : public YakalamaOturumu {
public:
    Win32Oturum(HWND pencere, std::chrono::milliseconds aralik, YakalamaAraci::KareGeldi kare_geldi,
                YakalamaAraci::Kapandi kapandi)
        : pencere_(pencere), aralik_(aralik), kare_geldi_(std::move(kare_geldi)), kapandi_(std::move(kapandi)) {
        is_ = std::thread([this] { calis(); });
    }
    ~Win32Oturum() override { durdur(); }

    void durdur() override {
        {
            std::lock_guard k(kilit_);
            if (dur_) return;
            dur_ = true;
        }
        kosul_.notify_all();
        if (is_.joinable()) is_.join();
    }

private:
    void calis() {
        Tuval tuval;
        std::unique_lock k(kilit_);
        while (!dur_) {
            k.unlock();
            const bool var = kare_ver(tuval);
            k.lock();
            if (!var) {
                // Reported once; the session then idles until it is stopped.
                if (!dur_) {
                    k.unlock();
                    kapandi_();
                    k.lock();
                }
                kosul_.wait(k, [this] { return dur_; });
                break;
            }
            kosul_.wait_for(k, aralik_, [this] { return dur_; });
        }
    }

    // Renders one frame and offers it. False when the window is gone.
    bool kare_ver(Tuval& tuval) {
        if (!IsWindow(pencere_)) return false;
        // A minimised window renders nothing useful; wait for it.
        if (IsIconic(pencere_)) return true;
        // The client area, like the X11 capture of a client window: the chat rectangle is given
        // in the game's own drawing coordinates, whatever frame the window manager adds.
        RECT r{};
        if (!GetClientRect(pencere_, &r)) return IsWindow(pencere_) != FALSE;
        const int w = r.right - r.left, h = r.bottom - r.top;
        if (w <= 0 || h <= 0 || !tuval.hazirla(w, h)) return true;
        if (!PrintWindow(pencere_, tuval.dc(), PW_CLIENTONLY | PW_RENDERFULLCONTENT))
            return IsWindow(pencere_) != FALSE;
        GdiFlush();
        KareGorunumu g;
        g.veri = tuval.bitler();
        g.yukseklik = h;
        g.genislik = w;
        g.kanal = 4;
        g.satir_adimi = static_cast<std::size_t>(w) * 4;
        kare_geldi_(g);
        return true;
    }

    HWND pencere_;
    std::chrono::milliseconds aralik_;
    YakalamaAraci::KareGeldi kare_geldi_;
    YakalamaAraci::Kapandi kapandi_;
    std::mutex kilit_;
    std::condition_variable kosul_;
    bool dur_ = false;
    std::thread is_;
};

}  // namespace

Win32Yakalama::Win32Yakalama(std::chrono::milliseconds aralik) : aralik_(aralik) {}

std::unique_ptr<YakalamaOturumu> Win32Yakalama::baslat(const std::string& baslik, KareGeldi kare_geldi,
                                                       Kapandi kapandi) {
    const HWND pencere = FindWindowW(nullptr, utf16(baslik).c_str());
    if (!pencere) throw PlatformHatasi("basligi \"" + baslik + "\" olan pencere yok");
    return std::make_unique<Win32Oturum>(pencere, aralik_, std::move(kare_geldi), std::move(kapandi));
}

}  // namespace tarvix::platform::win32
