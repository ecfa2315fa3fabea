#pragma once
// X11 overlay window behaviour on a client window id, through a Display connection of its own
// (the toolkit's connection is not ours to use): click-through by an empty XFixes input region,
// no activation by WM_HINTS input = False, EWMH states for "above" and "no taskbar entry",
// show without activation by _NET_WM_USER_TIME 0, hide by withdrawing the window.
// Call from one thread (the user-interface thread). Every call throws PlatformHatasi when the
// server refuses it (typically: the window no longer exists).

#include <map>

#include "platform/pencere_bicemi.h"

namespace tarvix::platform::x11 {

class X11PencereBicemi : public PencereBicemi {
public:
    // Throws PlatformHatasi without a display.
    X11PencereBicemi();
    ~X11PencereBicemi() override;
    X11PencereBicemi(const X11PencereBicemi&) = delete;
    X11PencereBicemi& operator=(const X11PencereBicemi&) = delete;

    void panel_bicemi(PencereKimligi pencere, bool etkinlesmez, bool gecirgen) override;
    void arac_penceresi_yap(PencereKimligi pencere) override;
    void tiklama_gecirgen(PencereKimligi pencere, bool gecirgen) override;
    void en_ustte_tut(PencereKimligi pencere, bool ustte) override;
    // Also puts the window above the others, as the Win32 backend does.
    void etkinlestirmeden_goster(PencereKimligi pencere) override;
    void gizle(PencereKimligi pencere) override;
    void gorev_cubugu_dugmesi(PencereKimligi pencere, bool goster) override;

private:
    // What we set on a window. A window manager drops _NET_WM_STATE when a window is withdrawn,
    // so the states are written again before every show. An input region set before the
    // manager took the window is not seen by every manager (openbox keeps its frame clickable),
    // so it is set again once the window is reparented or mapped.
    struct Durumlar {
        bool ustte = false;
        bool gorev_cubugunda_yok = false;
        bool gecirgen = false;
    };
    Durumlar& durum(PencereKimligi pencere);
    void olaylari_isle();
    void giris_bolgesi(PencereKimligi pencere, bool bos);
    void durum_ayarla(PencereKimligi pencere, const char* durum, bool acik);
    void giris_ipucu(PencereKimligi pencere, bool giris);
    void gorev_cubugundan_cikar(PencereKimligi pencere);

    struct Ic;
    Ic* ic_;
    std::map<PencereKimligi, Durumlar> durumlar_;
};

}  // namespace tarvix::platform::x11
