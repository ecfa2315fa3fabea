// The own process helpers of the Win32 backend.
#include <gtest/gtest.h>

#include "platform/surec.h"
#include "platform/win32/win32.h"
#include "win32_yardimci.h"

namespace tarvix {
namespace {

TEST(Win32Surec, CalistirilabilirYoluBuProgram) {
    const auto yol = platform::calistirilabilir_yolu();
    EXPECT_TRUE(yol.is_absolute()) << yol;
    EXPECT_EQ(yol.filename(), L"test_surec_win32.exe");
    EXPECT_TRUE(std::filesystem::is_regular_file(yol)) << yol;
}

// The own id is the one the window system reports for this process's windows.
TEST(Win32Surec, KendiKimligiPencerelerinSureci) {
    HWND h = CreateWindowExW(0, L"STATIC", L"tarvix", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    platform::win32::Win32Pencereler p;
    EXPECT_EQ(p.surec_kimligi(reinterpret_cast<platform::PencereKimligi>(h)), platform::kendi_surec_kimligi());
    DestroyWindow(h);
}

TEST(Win32Surec, GeciciKlasorVar) {
    const auto klasor = platform::gecici_klasor();
    EXPECT_TRUE(std::filesystem::is_directory(klasor)) << klasor;
}

}  // namespace
}  // namespace tarvix
