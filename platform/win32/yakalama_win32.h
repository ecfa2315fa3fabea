#pragma once
// Win32 capture facility: PrintWindow(PW_RENDERFULLCONTENT) of one top-level window, found by its
// title, into a DIB section on a capture thread of its own; frames delivered as B, G, R, A.
// Windows Graphics Capture can take its place later behind the same interface.

#include <chrono>

#include "platform/yakalama.h"

namespace tarvix::platform::win32 {

class Win32Yakalama : public YakalamaAraci {
public:
    // `aralik`: time between two frames offered to the consumer.
    explicit Win32Yakalama(std::chrono::milliseconds aralik = std::chrono::milliseconds(80));
    std::unique_ptr<YakalamaOturumu> baslat(const std::string& baslik, KareGeldi kare_geldi,
                                            Kapandi kapandi) override;

private:
    std::chrono::milliseconds aralik_;
};

}  // namespace tarvix::platform::win32
