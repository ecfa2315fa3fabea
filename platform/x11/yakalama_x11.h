#pragma once
// X11 capture facility: a session opens a connection of its own, takes the window by its id
// and redirects it off-screen with XComposite where the server has it, so windows stacked on top
// of it (the overlay panel) never show in its frames. A frame is copied when asked: into a shared
// memory image the session keeps (MIT-SHM, about 5 MB for the game's window), or with XGetImage
// where the server offers no shared memory.

#include "platform/yakalama.h"

namespace tarvix::platform::x11 {

class X11Yakalama : public YakalamaAraci {
public:
    std::unique_ptr<YakalamaOturumu> ac(PencereKimligi pencere) override;
};

}  // namespace tarvix::platform::x11
