#pragma once
// Keyboard injection: a kernel-level keyboard driver on Windows, XTest on X11.

#include <string>

namespace tarvix::platform {

class KlavyeSurucusu {
public:
    virtual ~KlavyeSurucusu() = default;
    // Loads the driver library; false with a reason in `hata` when it cannot.
    virtual bool yukle(std::string& hata) = 0;
    virtual bool baglam_gecerli() = 0;
    // Hardware id of device 1..9, empty when there is none.
    virtual std::string donanim_kimligi(int aygit) = 0;
    virtual void klavye_sec(int aygit) = 0;
    virtual int secili_klavye() const = 0;
    // Waits for a key press on any keyboard and answers its device number (0 when none came).
    virtual int klavye_bekle() = 0;
    // Key down or up by name: "enter", "backspace", "ctrl", "v", "shift", "alt".
    virtual bool tus(const std::string& ad, bool basili) = 0;
    // Name that status texts use ("Interception" or "XTest").
    virtual std::string ad() const = 0;
};

}  // namespace tarvix::platform
