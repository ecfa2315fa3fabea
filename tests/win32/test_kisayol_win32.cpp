// Win32 hotkeys under Wine: registration, refusal, delivery of WM_HOTKEY to the listener thread,
// quit from another thread and release of the registrations.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/win32/win32.h"
#include "win32_yardimci.h"

namespace tarvix {
namespace {

using platform::win32::Win32KisayolSistemi;
using win32_testi::bekle;

constexpr int ALT_TEKRARSIZ = MOD_ALT | MOD_NOREPEAT;

// A listener thread as the portable listener runs it: start, register, wait in a loop.
class Dinleyici {
public:
    explicit Dinleyici(std::vector<std::pair<int, int>> kayitlar)  // (id, virtual key) with alt
        : iplik_([this, kayitlar] {
              sistem_.baslat();
              iplik_kimligi_ = GetCurrentThreadId();
              for (auto [kimlik, tus] : kayitlar) sonuclar_.push_back(sistem_.kaydet(kimlik, ALT_TEKRARSIZ, tus));
              hazir_ = true;
              int kimlik = 0, r = 0;
              while ((r = sistem_.bekle(kimlik)) > 0) olaylar_.push_back(kimlik), olay_sayisi_ = olaylar_.size();
              son_ = r;
              for (auto [k, tus] : kayitlar) sistem_.kaydi_sil(k);
              bitti_ = true;
          }) {
        bekle([this] { return hazir_.load(); });
    }
    ~Dinleyici() {
        sistem_.bitir();
        iplik_.join();
    }
    Win32KisayolSistemi& sistem() { return sistem_; }
    DWORD iplik() const { return iplik_kimligi_; }
    bool kayit(std::size_t i) const { return sonuclar_.at(i); }
    // Events so far; read after olay_sayisi() says they are there.
    std::vector<int> olaylar() const { return olaylar_; }
    std::size_t olay_sayisi() const { return olay_sayisi_; }
    bool bitti() const { return bitti_; }
    int son() const { return son_; }
    void bitir_ve_bekle() {
        sistem_.bitir();
        bekle([this] { return bitti_.load(); });
    }

private:
    Win32KisayolSistemi sistem_;
    std::atomic<DWORD> iplik_kimligi_{0};
    std::vector<bool> sonuclar_;
    std::vector<int> olaylar_;
    std::atomic<std::size_t> olay_sayisi_{0};
    std::atomic<bool> hazir_{false}, bitti_{false};
    std::atomic<int> son_{99};
    std::thread iplik_;
};

TEST(KisayolWin32, KayitliKisayolunMesajiKimligeDonusur) {
    Dinleyici d({{1, 'O'}, {5, 'G'}});
    ASSERT_TRUE(d.kayit(0));
    ASSERT_TRUE(d.kayit(1));
    // Other messages are ignored; the loop only reports WM_HOTKEY, with the id of its wParam.
    ASSERT_TRUE(PostThreadMessageW(d.iplik(), WM_USER + 7, 1, 0));
    ASSERT_TRUE(PostThreadMessageW(d.iplik(), WM_HOTKEY, 5, MAKELPARAM(MOD_ALT, 'G')));
    ASSERT_TRUE(PostThreadMessageW(d.iplik(), WM_HOTKEY, 1, MAKELPARAM(MOD_ALT, 'O')));
    ASSERT_TRUE(bekle([&] { return d.olay_sayisi() == 2; }));
    EXPECT_EQ(d.olaylar(), (std::vector<int>{5, 1}));
    EXPECT_FALSE(d.bitti());
}

TEST(KisayolWin32, AyniBirlesimIkinciKezReddedilir) {
    Dinleyici d({{1, 'O'}, {2, 'O'}});  // the second id asks for the same combination
    EXPECT_TRUE(d.kayit(0));
    EXPECT_FALSE(d.kayit(1));
    // Another thread (another listener) is refused too while the first one holds it.
    Win32KisayolSistemi baska;
    baska.baslat();
    EXPECT_FALSE(baska.kaydet(3, ALT_TEKRARSIZ, 'O'));
    EXPECT_TRUE(baska.kaydet(3, ALT_TEKRARSIZ, 'P'));
    baska.kaydi_sil(3);
}

TEST(KisayolWin32, BitirDongayuSonlandirirKayitlarSerbestKalir) {
    Dinleyici d({{1, 'O'}});
    ASSERT_TRUE(d.kayit(0));
    Win32KisayolSistemi baska;
    baska.baslat();
    EXPECT_FALSE(baska.kaydet(1, ALT_TEKRARSIZ, 'O'));

    d.bitir_ve_bekle();
    ASSERT_TRUE(d.bitti());
    EXPECT_EQ(d.son(), 0);
    // The ended listener released the combination: it can be registered again.
    EXPECT_TRUE(baska.kaydet(1, ALT_TEKRARSIZ, 'O'));
    baska.kaydi_sil(1);
}

TEST(KisayolWin32, BeklemedenOnceIstenenBitirKaybolmaz) {
    // Before the thread started (no thread id yet) and between start and the wait.
    for (const bool basladi : {false, true}) {
        Win32KisayolSistemi sistem;
        if (basladi) sistem.baslat();
        sistem.bitir();
        if (!basladi) sistem.baslat();
        int kimlik = 0;
        EXPECT_EQ(sistem.bekle(kimlik), 0) << (basladi ? "baslat sonra" : "baslat once");
    }
}

// A key press through the system's input queue reaches the hotkey: the path a player's press takes.
TEST(KisayolWin32, GercekTusBasisiOlayOlur) {
    Dinleyici d({{1, 'O'}});
    ASSERT_TRUE(d.kayit(0));
    INPUT tuslar[4] = {};
    const WORD sirayla[4][2] = {{VK_MENU, 0}, {'O', 0}, {'O', KEYEVENTF_KEYUP}, {VK_MENU, KEYEVENTF_KEYUP}};
    for (int i = 0; i < 4; ++i) {
        tuslar[i].type = INPUT_KEYBOARD;
        tuslar[i].ki.wVk = sirayla[i][0];
        tuslar[i].ki.dwFlags = sirayla[i][1];
    }
    ASSERT_EQ(SendInput(4, tuslar, sizeof(INPUT)), 4u);
    ASSERT_TRUE(bekle([&] { return d.olay_sayisi() == 1; }));
    EXPECT_EQ(d.olaylar(), std::vector<int>{1});
}

}  // namespace
}  // namespace tarvix
