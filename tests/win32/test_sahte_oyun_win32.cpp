// The stand-in game's chat input, which the sender tests type into: keys through SendInput to the
// foreground window, as a keyboard would deliver them.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "win32_yardimci.h"

namespace tarvix {
namespace {

namespace fs = std::filesystem;
using win32_testi::bekle;
using win32_testi::OyunSureci;

// Fills one or two events and counts them in n, which is then the length given to SendInput. With
// birak false the key stays held, so a chord needs a later call with bas false to let it go.
void tus(WORD vk, bool bas = true, bool birak = true) {
    INPUT g[2] = {};
    int n = 0;
    if (bas) g[n].type = INPUT_KEYBOARD, g[n++].ki.wVk = vk;
    if (birak) g[n].type = INPUT_KEYBOARD, g[n].ki.wVk = vk, g[n++].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(n, g, sizeof(INPUT));
}

// Sends each UTF-16 unit as a down and up pair in wScan with wVk left 0, so the text does not
// depend on the keyboard layout.
void yaz(const std::wstring& metin) {
    for (wchar_t c : metin) {
        INPUT g[2] = {};
        g[0].type = g[1].type = INPUT_KEYBOARD;
        g[0].ki.wScan = g[1].ki.wScan = c;
        g[0].ki.dwFlags = KEYEVENTF_UNICODE;
        g[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, g, sizeof(INPUT));
    }
}

bool panoya_koy(const std::wstring& metin) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // CF_UNICODETEXT needs its terminating null, hence size + 1: the 9 characters pasted below
    // take 20 bytes. Once SetClipboardData succeeds the system owns this block, so it must not be
    // freed here.
    HGLOBAL bellek = GlobalAlloc(GMEM_MOVEABLE, (metin.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(bellek), metin.c_str(), (metin.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(bellek);
    const bool tamam = SetClipboardData(CF_UNICODETEXT, bellek) != nullptr;
    CloseClipboard();
    return tamam;
}

// A file that does not exist yet gives an empty list, so the test can poll before anything is
// written.
std::vector<std::string> satirlar(const fs::path& yol) {
    std::vector<std::string> v;
    std::ifstream f(yol, std::ios::binary);
    for (std::string s; std::getline(f, s);) v.push_back(s);
    return v;
}

TEST(SahteOyun, SohbetSatiriniOyunGibiGonderir) {
    const fs::path klasor = platform::gecici_klasor() / ("tarvix_sahte_oyun_" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(klasor);
    const fs::path giden = klasor / "giden.txt";
    {
        OyunSureci oyun({L"--giden", giden.wstring(), L"--ad", L"Ben"});
        SetForegroundWindow(oyun.pencere());
        ASSERT_TRUE(bekle([&] { return GetForegroundWindow() == oyun.pencere(); }));
        ASSERT_TRUE(panoya_koy(L"d\u00fcnya \u011f\r\n"));

        tus(VK_RETURN), tus(VK_BACK), tus(VK_RETURN);  // an empty line sends nothing
        tus(VK_RETURN), yaz(L"#merhaba ");
        // Ctrl is held across the V press and released after it, which makes this a paste.
        tus(VK_CONTROL, true, false), tus('V'), tus(VK_CONTROL, false, true);
        tus(VK_RETURN);
        // The backspace removes the x, so "selam" is what must arrive.
        tus(VK_RETURN), yaz(L"$Crix selamx"), tus(VK_BACK), tus(VK_RETURN);
        tus(VK_RETURN), yaz(L"herkese"), tus(VK_RETURN);

        // Waits for at least three lines, so the exact comparison below would also show an
        // unexpected extra one.
        EXPECT_TRUE(bekle([&] { return satirlar(giden).size() >= 3; }));
    }
    // The # prefix gives a Party line, $Crix a private line naming its recipient, and no prefix an
    // All line. The pasted line break must not appear.
    EXPECT_EQ(satirlar(giden), (std::vector<std::string>{"Ben(Party):merhaba d\xc3\xbcnya \xc4\x9f", "Crix(TO):selam",
                                                         "Ben(All):herkese"}));
    std::error_code e;
    fs::remove_all(klasor, e);
}

}  // namespace
}  // namespace tarvix
