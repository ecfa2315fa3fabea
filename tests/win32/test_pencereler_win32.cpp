// Win32Pencereler against real windows under Wine, with the stand-in game as the subject.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/fabrika.h"
#include "platform/win32/win32.h"
#include "win32_yardimci.h"

namespace tarvix {
namespace {

using platform::PencereKimligi;
using platform::PlatformHatasi;
using platform::win32::Win32Pencereler;
using win32_testi::bekle;
using win32_testi::OyunSureci;

PencereKimligi kimlik(HWND h) { return reinterpret_cast<PencereKimligi>(h); }

// The last path component, as the game lookup compares it: after the last '\' or '/'.
std::string son_bilesen(const std::string& yol) {
    const auto i = yol.find_last_of("\\/");
    return i == std::string::npos ? yol : yol.substr(i + 1);
}

std::string kucuk(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::ptrdiff_t sira(const std::vector<PencereKimligi>& liste, HWND h) {
    auto it = std::find(liste.begin(), liste.end(), kimlik(h));
    return it == liste.end() ? -1 : it - liste.begin();
}

TEST(Win32Pencereler, OyunPenceresiniTanir) {
    OyunSureci oyun;
    auto pencereler = platform::pencereler_olustur();  // the factory's Windows backend
    auto& p = *pencereler;
    const auto h = kimlik(oyun.pencere());

    EXPECT_THAT(p.ust_pencereler(), testing::Contains(h));
    EXPECT_EQ(p.sinif(h), "CLIENT");
    EXPECT_EQ(p.baslik(h), "SRO_Client");
    EXPECT_TRUE(p.pencere_mi(h));
    EXPECT_TRUE(p.gorunur_mu(h));
    EXPECT_FALSE(p.simge_mi(h));
    EXPECT_EQ(p.surec_kimligi(h), oyun.kimlik());
    const auto yol = p.surec_yolu(oyun.kimlik());
    ASSERT_TRUE(yol.has_value());
    EXPECT_EQ(kucuk(son_bilesen(*yol)), "sro_client.exe") << *yol;

    // The default chat rectangle (0,1205)-(900,1365) lies inside the client area.
    RECT r;
    ASSERT_TRUE(GetClientRect(oyun.pencere(), &r));
    EXPECT_GE(r.right, 900);
    EXPECT_GE(r.bottom, 1365);
    // Where that client area stands on the desktop, for the panel to sit over the game.
    POINT sol_ust{0, 0};
    ASSERT_TRUE(ClientToScreen(oyun.pencere(), &sol_ust));
    const auto yer = p.dikdortgen(h);
    ASSERT_TRUE(yer.has_value());
    EXPECT_EQ(yer->x, sol_ust.x);
    EXPECT_EQ(yer->y, sol_ust.y);
    EXPECT_EQ(yer->genislik, r.right);
    EXPECT_EQ(yer->yukseklik, r.bottom);
}

// Titles and paths come from the W functions: non-ASCII text must arrive as the same UTF-8, and
// a title longer than any fixed buffer whole.
TEST(Win32Pencereler, UzunTurkceBaslikVeKlasorUtf8Gelir) {
    namespace fs = std::filesystem;
    const fs::path klasor = platform::gecici_klasor() / L"Tarvix Oyun \u011e\u00fc\u015f\u0130\u00f6\u00e7 \u6f22\u5b57";
    fs::create_directories(klasor);
    const fs::path program = klasor / L"SRO_CLIENT.EXE";
    fs::copy_file(win32_testi::arac_yolu(L"sro_client.exe"), program, fs::copy_options::overwrite_existing);
    {
        const std::wstring uzun(1000, L'x');
        OyunSureci oyun({L"--baslik", L"SRO_Client \u011f\u00fc\u015f\u0131\u00f6\u00e7 \u2014 \u6f22\u5b57 " + uzun}, program);
        Win32Pencereler p;
        const auto h = kimlik(oyun.pencere());
        EXPECT_EQ(p.baslik(h), "SRO_Client \xc4\x9f\xc3\xbc\xc5\x9f\xc4\xb1\xc3\xb6\xc3\xa7 \xe2\x80\x94 \xe6\xbc\xa2\xe5\xad\x97 " +
                                   std::string(1000, 'x'));
        const auto yol = p.surec_yolu(oyun.kimlik());
        ASSERT_TRUE(yol.has_value());
        const std::string beklenen_son =
            "Tarvix Oyun \xc4\x9e\xc3\xbc\xc5\x9f\xc4\xb0\xc3\xb6\xc3\xa7 \xe6\xbc\xa2\xe5\xad\x97\\SRO_CLIENT.EXE";
        EXPECT_TRUE(yol->ends_with(beklenen_son)) << *yol;
    }
    std::error_code e;
    fs::remove_all(klasor, e);
}

// The newest client starts in front; the other one is brought there.
TEST(Win32Pencereler, SetForegroundWindowSonrasiOnPencere) {
    OyunSureci a, b;
    Win32Pencereler p;
    EXPECT_TRUE(bekle([&] { return p.on_pencere() == kimlik(b.pencere()); })) << p.on_pencere();
    SetForegroundWindow(a.pencere());
    EXPECT_TRUE(bekle([&] { return p.on_pencere() == kimlik(a.pencere()); })) << p.on_pencere();
}

// Minimised stays visible (IsWindowVisible), as the game lookup expects: it restores a
// minimised game before bringing it to the front. A hidden window is still enumerated.
TEST(Win32Pencereler, SimgeVeGizliDurumlari) {
    OyunSureci oyun;
    Win32Pencereler p;
    const auto h = kimlik(oyun.pencere());

    ShowWindow(oyun.pencere(), SW_MINIMIZE);
    EXPECT_TRUE(bekle([&] { return p.simge_mi(h); }));
    EXPECT_TRUE(p.gorunur_mu(h));

    ShowWindow(oyun.pencere(), SW_RESTORE);
    EXPECT_TRUE(bekle([&] { return !p.simge_mi(h); }));

    ShowWindow(oyun.pencere(), SW_HIDE);
    EXPECT_TRUE(bekle([&] { return !p.gorunur_mu(h); }));
    EXPECT_FALSE(p.simge_mi(h));
    EXPECT_THAT(p.ust_pencereler(), testing::Contains(h));
    EXPECT_EQ(p.sinif(h), "CLIENT");
}

// The system's order is the stacking order, topmost first: a window raised comes first.
TEST(Win32Pencereler, SiraUsttekiIlk) {
    OyunSureci a, b;
    Win32Pencereler p;
    auto ustte = [&](HWND ust, HWND alt) {
        SetWindowPos(ust, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return bekle([&] {
            const auto l = p.ust_pencereler();
            return sira(l, ust) >= 0 && sira(l, alt) >= 0 && sira(l, ust) < sira(l, alt);
        });
    };
    EXPECT_TRUE(ustte(a.pencere(), b.pencere()));
    EXPECT_TRUE(ustte(b.pencere(), a.pencere()));
}

TEST(Win32Pencereler, KapananPencereCokmedenHataVerir) {
    OyunSureci oyun;
    Win32Pencereler p;
    const auto h = kimlik(oyun.pencere());
    const auto surec = oyun.kimlik();
    oyun.kapat();

    EXPECT_THROW(p.sinif(h), PlatformHatasi);
    EXPECT_THROW(p.baslik(h), PlatformHatasi);
    EXPECT_FALSE(p.pencere_mi(h));
    EXPECT_FALSE(p.gorunur_mu(h));
    EXPECT_FALSE(p.simge_mi(h));
    EXPECT_EQ(p.surec_kimligi(h), 0u);
    // The process object may outlive the process for a moment (other handles to it).
    EXPECT_TRUE(bekle([&] { return !p.surec_yolu(surec).has_value(); }));
    EXPECT_THAT(p.ust_pencereler(), testing::Not(testing::Contains(h)));
}

TEST(Win32Pencereler, SurecYolu) {
    Win32Pencereler p;
    const auto kendi = p.surec_yolu(GetCurrentProcessId());
    ASSERT_TRUE(kendi.has_value());
    EXPECT_EQ(kucuk(*kendi), kucuk(platform::win32::utf8(platform::calistirilabilir_yolu().wstring())));
    EXPECT_FALSE(p.surec_yolu(0).has_value());
    EXPECT_FALSE(p.surec_yolu(0xFFFFFFF0u).has_value());
}

}  // namespace
}  // namespace tarvix
