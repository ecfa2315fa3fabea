#pragma once
// Keyboard injection: the Interception kernel-level keyboard driver on Windows (its user-mode
// library loaded at run time), XTest on X11. Keys are named: "enter", "backspace", "ctrl", "v",
// "shift", "alt".

#include <filesystem>
#include <optional>
#include <string>

#include "platform/hata.h"

namespace tarvix::platform {

class KlavyeSurucusu {
public:
    virtual ~KlavyeSurucusu() = default;

    // The loading step. Windows: each existing library folder (`surucu_klasoru`, the `surucu`
    // folder beside Tarvix.exe that updates never empty; then the older `interception_dll` in
    // `veri_klasoru`; then the fallback folder under the user's profile) goes to the front of PATH
    // and into the library search directories, then the library is loaded. It runs once per
    // process: later calls answer the first outcome. nullopt when loaded, else the failure's text,
    // which tells the player what to install and where to put the library.
    virtual std::optional<std::string> yukle(const std::filesystem::path& surucu_klasoru,
                                             const std::filesystem::path& veri_klasoru) = 0;
    virtual bool yuklu() const = 0;
    // The connection to the driver is usable.
    virtual bool baglam_gecerli() = 0;
    // Hardware id of device `aygit`, empty when no device answers to that number.
    // Throws PlatformHatasi.
    virtual std::string donanim_kimligi(int aygit) = 0;
    // The device strokes go through (0 before one is chosen). Throws PlatformHatasi when the
    // driver does not answer.
    virtual int gecerli_klavye() = 0;
    // Later strokes go through device `aygit`. Throws PlatformHatasi.
    virtual void klavye_sec(int aygit) = 0;
    // The driver's own detection, keyboard only: a finite scan over the devices' hardware ids that
    // chooses a keyboard (gecerli_klavye tells which). Throws PlatformHatasi.
    virtual void klavye_otomatik_sec() = 0;
    // One key-down or key-up stroke of a named key on the chosen keyboard. Throws PlatformHatasi.
    virtual void tus(const std::string& ad, bool basili) = 0;
    // Name that status texts use ("Interception" or "XTest").
    virtual std::string ad() const = 0;
};

}  // namespace tarvix::platform
