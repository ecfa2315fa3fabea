#pragma once
// X11 global hotkeys: passive key grabs on the root window through a Display connection of the
// listener thread's own. The Windows modifier mask and virtual-key code of the settings are
// translated here, so the portable listener above does not know which system it runs on.

#include <atomic>
#include <vector>

#include "platform/kisayollar.h"

namespace tarvix::platform::x11 {

// The keysym of a Windows virtual-key code of the hotkey table (A-Z, 0-9, F1-F12, space, enter,
// tab, insert, delete, home, end, page up/down, arrows); 0 for any other code.
unsigned long tus_sembolu(int sanal_tus);

class X11KisayolSistemi : public KisayolSistemi {
public:
    X11KisayolSistemi();
    // Closing the connection releases every grab still held.
    ~X11KisayolSistemi() override;
    X11KisayolSistemi(const X11KisayolSistemi&) = delete;
    X11KisayolSistemi& operator=(const X11KisayolSistemi&) = delete;

    // Opens the connection; without a display every registration is refused and bekle fails.
    void baslat() override;
    // False when the key is not in the table, the combination is held already (by this listener
    // or by another client) or there is no connection.
    bool kaydet(int kimlik, int degistirici, int tus) override;
    void kaydi_sil(int kimlik) override;
    int bekle(int& kimlik) override;
    // Wakes the waiting bekle through an eventfd; a quit asked before bekle is kept for it.
    void bitir() override;

private:
    struct Kayit {
        int kimlik;
        unsigned int tus_kodu;
        unsigned int degistiriciler;
        bool tekrarsiz;  // MOD_NOREPEAT: a held key gives one press
    };

    void kavramayi_birak(const Kayit& kayit);
    std::vector<unsigned int> kilit_cesitleri() const;

    struct Ic;
    Ic* ic_;
    std::vector<Kayit> kayitlar_;
    int uyandirici_ = -1;
    std::atomic<bool> bitsin_{false};
};

}  // namespace tarvix::platform::x11
