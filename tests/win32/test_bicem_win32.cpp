// Win32 overlay window styles under Wine, read back from a plain Win32 window.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/hata.h"
#include "platform/win32/win32.h"
#include "win32_yardimci.h"

namespace tarvix {
namespace {

using platform::PencereKimligi;
using platform::win32::Win32PencereBicemi;

// A bit outside the ones the backend manages: it must survive every change.
constexpr LONG_PTR YABANCI = WS_EX_ACCEPTFILES;

// Fixture for the style tests. Each test makes real windows with pencere(), passes them to bicem_
// through k(), and reads the result back from Windows with stil() rather than from the backend.
// Every handle goes into pencereler_, which TearDown empties of live windows even after a failed
// ASSERT.
class BicemWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW sinif{};
        sinif.lpfnWndProc = DefWindowProcW;
        sinif.hInstance = GetModuleHandleW(nullptr);
        sinif.lpszClassName = L"TarvixBicemTesti";
        // The class is not unregistered, so when several tests run in one process the later calls
        // fail because the name exists, and pencere() uses the first registration.
        RegisterClassW(&sinif);
    }
    void TearDown() override {
        for (HWND h : pencereler_) DestroyWindow(h);
    }
    HWND pencere(LONG_PTR ek_stil, bool gorunur) {
        const HWND h = CreateWindowExW(static_cast<DWORD>(ek_stil), L"TarvixBicemTesti", L"panel",
                                       WS_POPUP | (gorunur ? WS_VISIBLE : 0), 50, 50, 300, 200, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
        EXPECT_NE(h, nullptr);
        pencereler_.push_back(h);
        return h;
    }
    static LONG_PTR stil(HWND h) { return GetWindowLongPtrW(h, GWL_EXSTYLE); }
    static PencereKimligi k(HWND h) { return reinterpret_cast<PencereKimligi>(h); }
    // Handles what is already queued for this thread's windows and returns; it does not wait for
    // messages still to come.
    static void mesajlari_isle() {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }

    Win32PencereBicemi bicem_;
    std::vector<HWND> pencereler_;
};

TEST_F(BicemWin32, PanelBicemiYalnizUcBitiDegistirir) {
    struct Durum {
        bool etkinlesmez, gecirgen;
    };
    // YABANCI is set from the start, so a backend that wrote a fixed style instead of changing
    // single bits would lose it.
    const HWND h = pencere(YABANCI, true);
    // Every mode from every mode: the bits follow the last call only.
    for (const Durum d : {Durum{true, true}, Durum{true, false}, Durum{false, false}, Durum{true, true},
                          Durum{false, false}}) {
        SCOPED_TRACE(std::to_string(d.etkinlesmez) + " " + std::to_string(d.gecirgen));
        bicem_.panel_bicemi(k(h), d.etkinlesmez, d.gecirgen);
        const LONG_PTR s = stil(h);
        EXPECT_TRUE(s & WS_EX_TOOLWINDOW);
        EXPECT_EQ((s & WS_EX_NOACTIVATE) != 0, d.etkinlesmez);
        EXPECT_EQ((s & WS_EX_TRANSPARENT) != 0, d.gecirgen);
        EXPECT_TRUE(s & YABANCI);
    }
}

TEST_F(BicemWin32, GecirgenlikKatmanliPencereIsterOpaklikKorunur) {
    // A window that is not layered becomes layered and fully opaque (drawn, not invisible).
    const HWND duz = pencere(0, true);
    bicem_.tiklama_gecirgen(k(duz), true);
    EXPECT_EQ(stil(duz) & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED | WS_EX_TRANSPARENT);
    BYTE alfa = 0;
    DWORD bayrak = 0;
    // This call fails on a layered window whose attributes were never set, so success shows that
    // the backend set an opacity and not just the WS_EX_LAYERED bit.
    ASSERT_TRUE(GetLayeredWindowAttributes(duz, nullptr, &alfa, &bayrak));
    EXPECT_EQ(alfa, 255);
    EXPECT_TRUE(bayrak & LWA_ALPHA);

    // A toolkit's layered window keeps its own opacity; clearing keeps it layered.
    const HWND saydam = pencere(WS_EX_LAYERED, true);
    // 217 of 255 is about 85% opacity: a value that differs from the 255 expected above, so a
    // reset to opaque would show.
    ASSERT_TRUE(SetLayeredWindowAttributes(saydam, 0, 217, LWA_ALPHA));
    bicem_.panel_bicemi(k(saydam), true, true);
    ASSERT_TRUE(GetLayeredWindowAttributes(saydam, nullptr, &alfa, &bayrak));
    EXPECT_EQ(alfa, 217);
    bicem_.tiklama_gecirgen(k(saydam), false);
    // The mask holds both bits but only WS_EX_LAYERED is expected, so this also proves that
    // WS_EX_TRANSPARENT was cleared.
    EXPECT_EQ(stil(saydam) & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED);

    bicem_.arac_penceresi_yap(k(duz));
    EXPECT_EQ(stil(duz) & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE), WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
}

TEST_F(BicemWin32, EnUstteGosterGizle) {
    const HWND on = pencere(0, true);
    const HWND panel = pencere(0, false);
    SetForegroundWindow(on);
    mesajlari_isle();
    // Fatal, because the later foreground check proves nothing unless this window was in front
    // before the panel appeared.
    ASSERT_EQ(GetForegroundWindow(), on);

    bicem_.etkinlestirmeden_goster(k(panel));
    mesajlari_isle();
    EXPECT_TRUE(IsWindowVisible(panel));
    // Topmost must come from showing alone: en_ustte_tut has not been called yet.
    EXPECT_TRUE(stil(panel) & WS_EX_TOPMOST);
    EXPECT_EQ(GetForegroundWindow(), on);  // shown without being activated

    // The panel is topmost here, so switching off and then on makes both calls change something.
    bicem_.en_ustte_tut(k(panel), false);
    EXPECT_FALSE(stil(panel) & WS_EX_TOPMOST);
    bicem_.en_ustte_tut(k(panel), true);
    EXPECT_TRUE(stil(panel) & WS_EX_TOPMOST);

    bicem_.gizle(k(panel));
    EXPECT_FALSE(IsWindowVisible(panel));
}

TEST_F(BicemWin32, GorevCubuguDugmesiGorunurluguBozmaz) {
    // Starts visible and then hidden, so a change that hides or shows the window on the way must
    // restore either state.
    for (const bool gorunur : {true, false}) {
        SCOPED_TRACE(gorunur ? "gorunur" : "gizli");
        const HWND h = pencere(WS_EX_TOOLWINDOW | YABANCI, gorunur);
        bicem_.gorev_cubugu_dugmesi(k(h), true);
        // One comparison covers three bits: WS_EX_APPWINDOW added, WS_EX_TOOLWINDOW removed,
        // YABANCI kept.
        EXPECT_EQ(stil(h) & (WS_EX_TOOLWINDOW | WS_EX_APPWINDOW | YABANCI), WS_EX_APPWINDOW | YABANCI);
        EXPECT_EQ(IsWindowVisible(h) != 0, gorunur);
        bicem_.gorev_cubugu_dugmesi(k(h), false);
        EXPECT_EQ(stil(h) & (WS_EX_TOOLWINDOW | WS_EX_APPWINDOW | YABANCI), WS_EX_TOOLWINDOW | YABANCI);
        EXPECT_EQ(IsWindowVisible(h) != 0, gorunur);
    }
}

TEST_F(BicemWin32, OlmayanPencereHataVerir) {
    const HWND h = pencere(0, false);
    DestroyWindow(h);
    // h keeps its value but no longer names a window; clearing the list stops TearDown from
    // destroying it again.
    pencereler_.clear();
    EXPECT_THROW(bicem_.panel_bicemi(k(h), true, true), platform::PlatformHatasi);
    EXPECT_THROW(bicem_.arac_penceresi_yap(k(h)), platform::PlatformHatasi);
    EXPECT_THROW(bicem_.tiklama_gecirgen(k(h), false), platform::PlatformHatasi);
    EXPECT_THROW(bicem_.en_ustte_tut(k(h), true), platform::PlatformHatasi);
    EXPECT_THROW(bicem_.etkinlestirmeden_goster(k(h)), platform::PlatformHatasi);
    EXPECT_THROW(bicem_.gizle(k(h)), platform::PlatformHatasi);
    EXPECT_THROW(bicem_.gorev_cubugu_dugmesi(k(h), true), platform::PlatformHatasi);
}

}  // namespace
}  // namespace tarvix
