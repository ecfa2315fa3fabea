#pragma once
// X11 capture facility: frames of one top-level window (found by its title) read with XGetImage
// on a thread and connection of its own. The window is redirected off-screen with XComposite
// where the server has it, so windows stacked on top of it (the overlay panel) never show in its
// frames.

#include <chrono>

#include "platform/yakalama.h"

namespace tarvix::platform::x11 {

class X11Yakalama : public YakalamaAraci {
public:
    // `aralik`: time between two frames offered to the consumer.
    explicit X11Yakalama(std::chrono::milliseconds aralik = std::chrono::milliseconds(80));
    std::unique_ptr<YakalamaOturumu> baslat(const std::string& baslik, KareGeldi kare_geldi,
                                            Kapandi kapandi) override;

private:
    std::chrono::milliseconds aralik_;
};

}  // namespace tarvix::platform::x11
