#pragma once
// Global hotkeys, registered on and delivered to one dedicated thread.

namespace tarvix::platform {

class KisayolSistemi {
public:
    virtual ~KisayolSistemi() = default;
    // The calling thread becomes the listening thread; call first, on that thread.
    virtual void baslat() = 0;
    // Registers (Windows modifier mask, virtual-key code) under `kimlik`; false when refused.
    virtual bool kaydet(int kimlik, int degistirici, int tus) = 0;
    virtual void kaydi_sil(int kimlik) = 0;
    // Waits for the next message: > 0 a hotkey press with its id in `kimlik`, 0 quit, < 0 failure.
    virtual int bekle(int& kimlik) = 0;
    // Any thread: makes the waiting `bekle` return 0.
    virtual void bitir() = 0;
};

}  // namespace tarvix::platform
