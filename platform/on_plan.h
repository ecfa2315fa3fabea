#pragma once
// Bringing a window to the front and handing the foreground back.

#include "platform/pencereler.h"

namespace tarvix::platform {

class OnPlan {
public:
    virtual ~OnPlan() = default;
    // One foreground attempt: restore if minimised, attach input, allow, bring to top, set
    // foreground, detach. True when the window is the foreground window afterwards.
    virtual bool one_getir(PencereKimligi pencere) = 0;
};

}  // namespace tarvix::platform
