#pragma once
// Win32 capture facility: a session holds one top-level window, named by its id, and renders
// its client area with PrintWindow(PW_RENDERFULLCONTENT) into a DIB section when asked; frames as
// B, G, R, A. Where PrintWindow fails or gives a black frame (another process's window under Wine,
// games drawn past GDI), the session copies the window's area from the screen instead, while the
// game is in front; `yontem()` names the method in use. Windows Graphics Capture can take its
// place later behind the same interface.

#include "platform/yakalama.h"

namespace tarvix::platform::win32 {

class Win32Yakalama : public YakalamaAraci {
public:
    std::unique_ptr<YakalamaOturumu> ac(PencereKimligi pencere) override;
};

}  // namespace tarvix::platform::win32
