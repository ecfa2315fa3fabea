// The Win32 layer of game input under Wine: loading the keyboard driver's library through the
// loading step's folders (our stand-in interception.dll records strokes to a file), keyboard
// detection by hardware id, scan codes of key down and up, the clipboard with Turkish letters,
// and the foreground step on the stand-in game.
//
// The library is loaded once per process, as in the product; CTest runs every test in a process
// of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/surec.h"
#include "platform/win32/win32.h"
#include "win32_yardimci.h"

using namespace tarvix::platform;
using namespace tarvix::platform::win32;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

namespace {

// The call returns 0 for a missing variable and the needed size when the buffer is too small, so
// only 1 to 32767 is a real length. Every other case gives an empty string.
std::wstring ortam(const wchar_t* ad) {
    wchar_t t[32768];
    const DWORD n = GetEnvironmentVariableW(ad, t, 32768);
    return n > 0 && n < 32768 ? std::wstring(t, n) : std::wstring();
}

fs::path sahte_surucu() {
    return calistirilabilir_yolu().parent_path().parent_path() / L"sahte_surucu" / L"interception.dll";
}

class SurucuTesti : public ::testing::Test {
protected:
    void SetUp() override {
        kok = gecici_klasor() / (L"tarvix_yaz_" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(kok);
        veri = kok / L"veri";
        surucu = kok / L"surucu";
        profil = kok / L"profil";
        yedek = profil / L"Desktop" / L"Brenvik" / L"Interception" / L"library" / L"x64";
        kayit = kok / L"vuruslar.txt";
        fs::create_directories(veri);
        fs::create_directories(profil);
        SetEnvironmentVariableW(L"USERPROFILE", profil.c_str());
        SetEnvironmentVariableW(L"TARVIX_SAHTE_SURUCU_KAYIT", kayit.c_str());
        SetEnvironmentVariableW(L"TARVIX_SAHTE_SURUCU_AYGITLAR", L"3,5");
        ASSERT_TRUE(fs::exists(sahte_surucu())) << sahte_surucu();
    }
    void TearDown() override {
        std::error_code e;
        fs::remove_all(kok, e);
    }
    void surucuyu_koy(const fs::path& klasor) {
        fs::create_directories(klasor);
        fs::copy_file(sahte_surucu(), klasor / L"interception.dll", fs::copy_options::overwrite_existing);
    }
    std::vector<std::string> vuruslar() const {
        std::ifstream f(kayit);
        std::vector<std::string> v;
        for (std::string s; std::getline(f, s);) v.push_back(s);
        return v;
    }

    fs::path kok, veri, surucu, profil, yedek, kayit;
};

TEST_F(SurucuTesti, SurucuKlasorundenYuklenirAlgilarVeTuslariGonderir) {
    surucuyu_koy(surucu);
    fs::create_directories(veri / L"interception_dll");  // the older place: exists, without the library
    fs::create_directories(yedek);
    Win32Klavye k;
    EXPECT_EQ(k.yukle(surucu, veri), std::nullopt);
    // Each existing folder went to the front in turn: the fallback stands first.
    EXPECT_THAT(ortam(L"PATH"), StartsWith(yedek.wstring() + L";" + (veri / L"interception_dll").wstring() + L";" +
                                           surucu.wstring() + L";"));
    EXPECT_TRUE(k.yuklu());
    EXPECT_TRUE(k.baglam_gecerli());
    EXPECT_EQ(k.donanim_kimligi(3), "HID\\VID_7A7A&PID_0003");
    EXPECT_EQ(k.donanim_kimligi(2), "");
    EXPECT_EQ(k.gecerli_klavye(), 0);

    k.klavye_otomatik_sec();
    EXPECT_EQ(k.gecerli_klavye(), 3);  // the first keyboard with a hardware id

    for (const char* tus : {"enter", "backspace", "ctrl", "v"}) {
        k.tus(tus, true);
        k.tus(tus, false);
    }
    k.klavye_sec(5);
    for (const char* tus : {"ctrl", "shift", "alt"}) k.tus(tus, false);
    EXPECT_THAT(vuruslar(), ElementsAre("aygit=3 kod=0x1C durum=0", "aygit=3 kod=0x1C durum=1",
                                        "aygit=3 kod=0x0E durum=0", "aygit=3 kod=0x0E durum=1",
                                        "aygit=3 kod=0x1D durum=0", "aygit=3 kod=0x1D durum=1",
                                        "aygit=3 kod=0x2F durum=0", "aygit=3 kod=0x2F durum=1",
                                        "aygit=5 kod=0x1D durum=1", "aygit=5 kod=0x2A durum=1",
                                        "aygit=5 kod=0x38 durum=1"));
    EXPECT_THROW(k.tus("q", true), PlatformHatasi);

    // The loading step ran once for the process; another object shares its outcome.
    Win32Klavye ikinci;
    EXPECT_EQ(ikinci.yukle(kok / L"baska", kok / L"baska"), std::nullopt);
    EXPECT_EQ(ikinci.gecerli_klavye(), 5);
}

TEST_F(SurucuTesti, EskiYerdekiKutuphaneDeYuklenir) {
    surucuyu_koy(veri / L"interception_dll");
    Win32Klavye k;
    EXPECT_EQ(k.yukle(surucu, veri), std::nullopt);
    EXPECT_EQ(k.donanim_kimligi(3), "HID\\VID_7A7A&PID_0003");
}

TEST_F(SurucuTesti, YedekKlasordenYuklenir) {
    surucuyu_koy(yedek);
    Win32Klavye k;
    EXPECT_EQ(k.yukle(surucu, veri), std::nullopt);  // the data folder has no interception_dll
    EXPECT_THAT(ortam(L"PATH"), StartsWith(yedek.wstring() + L";"));
    EXPECT_EQ(k.donanim_kimligi(5), "HID\\VID_7A7A&PID_0005");
}

TEST_F(SurucuTesti, KutuphaneYoksaNedeniKalir) {
    const std::wstring path_once = ortam(L"PATH");
    Win32Klavye k;
    const auto hata = k.yukle(surucu, veri);
    ASSERT_TRUE(hata);
    // What to install and where the library goes, in the player's words; Windows' text after it.
    EXPECT_THAT(*hata, StartsWith("interception.dll bulunamadı. Interception klavye sürücüsünü kurup"));
    EXPECT_THAT(*hata, HasSubstr("Tarvix.exe'nin yanındaki surucu klasörüne koyun."));
    EXPECT_THAT(*hata, HasSubstr("LoadLibraryExW(interception.dll) basarisiz"));
    EXPECT_EQ(ortam(L"PATH"), path_once);  // no folder existed
    EXPECT_FALSE(k.yuklu());
    EXPECT_EQ(k.yukle(surucu, veri), hata);
    EXPECT_EQ(k.donanim_kimligi(1), "");
    EXPECT_THROW(k.gecerli_klavye(), PlatformHatasi);
    EXPECT_THROW(k.tus("enter", true), PlatformHatasi);
}

TEST_F(SurucuTesti, SurucuKuruluDegilseBaglamYok) {
    surucuyu_koy(veri / L"interception_dll");
    SetEnvironmentVariableW(L"TARVIX_SAHTE_SURUCU_BAGLAM", L"0");
    Win32Klavye k;
    EXPECT_EQ(k.yukle(surucu, veri), std::nullopt);
    EXPECT_FALSE(k.baglam_gecerli());
    EXPECT_THROW(k.gecerli_klavye(), PlatformHatasi);
    EXPECT_EQ(k.donanim_kimligi(3), "");
}

// ---- Clipboard ---------------------------------------------------------------------------------

std::wstring pano_oku() {
    // The text is copied into s while the block is locked, since the pointer is not valid after
    // GlobalUnlock. The handle stays the clipboard's and is not freed. A distinct marker is
    // returned when the clipboard cannot be opened, so that differs from an empty one.
    std::wstring s;
    if (!OpenClipboard(nullptr)) return L"<acilamadi>";
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
            s = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return s;
}

TEST(PanoWin32, TurkceMetinKonurVeGeriOkunur) {
    Win32Pano pano;
    EXPECT_EQ(pano.kullanilamama_nedeni(), std::nullopt);
    // The argument is UTF-8 and the clipboard holds UTF-16; the escapes in the expected text pin
    // each Turkish letter to its code point.
    EXPECT_EQ(pano.metin_koy("# Çağrı şöyle: ığüİÖ ok"), std::nullopt);
    EXPECT_EQ(pano_oku(), L"# \u00C7a\u011Fr\u0131 \u015F\u00F6yle: \u0131\u011F\u00FC\u0130\u00D6 ok");
    // A second call replaces the earlier text instead of adding to it.
    EXPECT_EQ(pano.metin_koy("ikinci"), std::nullopt);
    EXPECT_EQ(pano_oku(), L"ikinci");
}

// durum carries the handshake between the threads: 0 while starting, 1 when the clipboard is held,
// -1 if opening failed, and 2 to ask for its release.
TEST(PanoWin32, BaskasiTutarkenHataMetni) {
    // Another thread holds the clipboard open with a window of its own.
    std::atomic<int> durum{0};
    std::thread tutan([&] {
        HWND h = CreateWindowExW(0, L"STATIC", L"tutan", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
        durum = OpenClipboard(h) ? 1 : -1;
        while (durum == 1) Sleep(5);
        // The clipboard has to be closed by the thread that opened it, before its window is
        // destroyed.
        CloseClipboard();
        DestroyWindow(h);
    });
    while (durum == 0) Sleep(5);
    ASSERT_EQ(durum, 1);
    Win32Pano pano;
    const auto hata = pano.metin_koy("mesgul");
    // Releasing and joining come before the check of hata, because a failing ASSERT returns at
    // once and destroying a joinable thread ends the process.
    durum = 2;
    tutan.join();
    ASSERT_TRUE(hata);
    EXPECT_THAT(*hata, StartsWith("OpenClipboard basarisiz"));
    // The failure is not remembered: the same object succeeds once the clipboard is free.
    EXPECT_EQ(pano.metin_koy("bos"), std::nullopt);
}

// ---- Foreground --------------------------------------------------------------------------------

// As the sender does it: a try, then up to 20 reads 40 ms apart; two attempts.
bool one_getirildi(Win32OnPlan& o, HWND h) {
    for (int deneme = 0; deneme < 2; ++deneme) {
        o.one_getir(reinterpret_cast<PencereKimligi>(h));
        for (int i = 0; i < 20; ++i) {
            // Checked before sleeping, so a window already in front costs no wait. Failure takes
            // about 2 * 20 * 40 = 1600 ms.
            if (o.on_pencere() == reinterpret_cast<PencereKimligi>(h)) return true;
            Sleep(40);
        }
    }
    return false;
}

// The game starts minimised behind another window, so one_getir has to restore it as well as raise
// it.
TEST(OnPlanWin32, SimgeOyunGeriGelirVeOneAlinir) {
    tarvix::win32_testi::OyunSureci oyun;
    const HWND h = oyun.pencere();
    HWND diger = CreateWindowExW(0, L"STATIC", L"diger", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(diger);
    SetForegroundWindow(diger);
    ShowWindow(h, SW_MINIMIZE);
    ASSERT_TRUE(tarvix::win32_testi::bekle([&] { return IsIconic(h) != FALSE; }));

    Win32OnPlan o;
    EXPECT_TRUE(o.kullanilabilir());
    EXPECT_TRUE(o.pencere_mi(reinterpret_cast<PencereKimligi>(h)));
    EXPECT_TRUE(one_getirildi(o, h));
    EXPECT_FALSE(IsIconic(h));
    DestroyWindow(diger);
    oyun.kapat();
    // After the game has closed, its old handle must no longer count as a window.
    EXPECT_FALSE(o.pencere_mi(reinterpret_cast<PencereKimligi>(h)));
}

}  // namespace
