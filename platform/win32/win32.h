#pragma once
// Win32 backend of the platform layer. Plain C++ over <windows.h> (kept out of this header), no Qt,
// so that it cross-builds with mingw-w64 and is tested under Wine (tests/win32).

#include <string>
#include <vector>
#include <string_view>

#include <atomic>

#include "platform/kisayollar.h"
#include "platform/klavye.h"
#include "platform/on_plan.h"
#include "platform/pano.h"
#include "platform/pencere_bicemi.h"
#include "platform/pencereler.h"
#include "platform/surec.h"

namespace tarvix::platform::win32 {

// UTF-16 (the W functions) <-> UTF-8 (our interfaces). Unpaired surrogates become U+FFFD.
std::string utf8(std::wstring_view metin);
std::wstring utf16(std::string_view metin);

// "<call> basarisiz (hata <code>: <system text>)" for a GetLastError code.
std::string hata_metni(const char* cagri, unsigned long kod);

// The program runs under Wine (ntdll exports wine_get_version), where a few window calls need
// another route to have on X the effect they have on Windows.
bool wine_altinda();

// Windows of the desktop through EnumWindows and friends. Stateless: safe from any thread.
class Win32Pencereler : public Pencereler {
public:
    std::vector<PencereKimligi> ust_pencereler() override;
    std::string sinif(PencereKimligi pencere) override;
    std::string baslik(PencereKimligi pencere) override;
    bool gorunur_mu(PencereKimligi pencere) override;
    bool simge_mi(PencereKimligi pencere) override;
    bool pencere_mi(PencereKimligi pencere) override;
    std::uint32_t surec_kimligi(PencereKimligi pencere) override;
    std::optional<std::string> surec_yolu(std::uint32_t surec) override;
    PencereKimligi on_pencere() override;
    std::optional<Dikdortgen> dikdortgen(PencereKimligi pencere) override;
};

// Short paths, OEM code page files and detached starts (surec_sinifi_win32.cpp).
class Win32Surec : public Surec {
public:
    std::filesystem::path kisa_yol(const std::filesystem::path& yol) override;
    std::optional<std::string> oem_olarak_yaz(const std::filesystem::path& yol, const std::string& metin) override;
    std::optional<std::string> ayrik_baslat(const std::vector<std::string>& argumanlar) override;
};

// Global hotkeys without a window: RegisterHotKey on the listener thread, its message loop, and
// PostThreadMessageW(WM_QUIT) from any thread (kisayollar_win32.cpp).
class Win32KisayolSistemi : public KisayolSistemi {
public:
    void baslat() override;
    bool kaydet(int kimlik, int degistirici, int tus) override;
    void kaydi_sil(int kimlik) override;
    int bekle(int& kimlik) override;
    void bitir() override;

private:
    std::atomic<unsigned long> iplik_{0};
    std::atomic<bool> bitsin_{false};
};

// Extended window styles, z-order and visibility on a top-level HWND (bicem_win32.cpp).
// Every call throws PlatformHatasi when the system refuses it.
class Win32PencereBicemi : public PencereBicemi {
public:
    // Also makes the window layered (opaque) when it lets clicks through and is not layered yet:
    // WS_EX_TRANSPARENT alone does not pass the mouse through.
    void panel_bicemi(PencereKimligi pencere, bool etkinlesmez, bool gecirgen) override;
    void arac_penceresi_yap(PencereKimligi pencere) override;
    void tiklama_gecirgen(PencereKimligi pencere, bool gecirgen) override;
    // Under Wine, for two calls after the foreground window changed, the window first leaves the
    // topmost band and comes back: Wine skips a SetWindowPos that leaves its own stacking as it is,
    // and the X stacking may meanwhile have put the newly activated window above (seen when the
    // region selector closes).
    void en_ustte_tut(PencereKimligi pencere, bool ustte) override;
    void etkinlestirmeden_goster(PencereKimligi pencere) override;
    void gizle(PencereKimligi pencere) override;
    void gorev_cubugu_dugmesi(PencereKimligi pencere, bool goster) override;

private:
    PencereKimligi son_on_pencere_ = 0;  // the foreground at the last topmost call
    int yeniden_dizilecek_ = 0;          // calls left that restack the window on X
};

// The Interception driver's user-mode library (interception.dll), loaded at run time; only the
// few functions we call are declared, from the library's public documentation. The library and
// its state belong to the process: every object shares them. Keys go out as set-1 scan codes.
class Win32Klavye : public KlavyeSurucusu {
public:
    std::optional<std::string> yukle(const std::filesystem::path& surucu_klasoru,
                                     const std::filesystem::path& veri_klasoru) override;
    bool yuklu() const override;
    bool baglam_gecerli() override;
    std::string donanim_kimligi(int aygit) override;
    int gecerli_klavye() override;
    void klavye_sec(int aygit) override;
    void klavye_otomatik_sec() override;
    void tus(const std::string& ad, bool basili) override;
    std::string ad() const override { return "Interception"; }
};

// The library folders of the loading step, in order: the driver folder (`surucu` beside
// Tarvix.exe), `interception_dll` in the data folder (where older releases told the player to put
// it), then Desktop\Brenvik\Interception\library\x64 under the user's profile (USERPROFILE).
std::vector<std::filesystem::path> interception_klasorleri(const std::filesystem::path& surucu_klasoru,
                                                           const std::filesystem::path& veri_klasoru);

// CF_UNICODETEXT through OpenClipboard (no owner window), EmptyClipboard, SetClipboardData.
class Win32Pano : public Pano {
public:
    std::optional<std::string> kullanilamama_nedeni() override { return std::nullopt; }
    std::optional<std::string> metin_koy(const std::string& metin) override;
};

// Foreground: restore, AttachThreadInput to the foreground window's thread, AllowSetForegroundWindow,
// BringWindowToTop, SetForegroundWindow, detach. `one_al` under Wine then iconifies and restores the
// window, so that an X window manager gives it the keyboard too.
class Win32OnPlan : public OnPlan {
public:
    bool one_getir(PencereKimligi pencere) override;
    PencereKimligi on_pencere() override;
    bool pencere_mi(PencereKimligi pencere) override;
    bool one_al(PencereKimligi pencere) override;
    void one_ver(PencereKimligi pencere) override;
};

}  // namespace tarvix::platform::win32
