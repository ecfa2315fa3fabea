#pragma once
// The foreground hand-over of the panel's windows: a mode or the settings window takes the
// foreground and remembers who had it; closing gives it back, checked, to that window only while
// it still exists. Platform failures are logged and never thrown.

#include <optional>

#include "platform/on_plan.h"

namespace tarvix {

class OnPlanDevri {
public:
    explicit OnPlanDevri(platform::OnPlan& on_plan) : on_plan_(on_plan) {}

    // The window in front, unless it is `kendi` or none.
    std::optional<platform::PencereKimligi> ondeki(platform::PencereKimligi kendi);
    // Gives the foreground to `pencere`, remembering nothing (a window that is not the panel's).
    void one_al(platform::PencereKimligi pencere);
    // Gives the foreground to `kendi`; the window that had it is remembered when the system
    // granted the request and it was another window.
    void al(platform::PencereKimligi kendi);
    // Gives the foreground back to the remembered window (forgetting it) if it still exists.
    void geri_birak();
    // Gives the foreground to `hedef` if it still exists.
    void geri_ver(std::optional<platform::PencereKimligi> hedef);
    // Hands the foreground to `hedef` and checks that it arrived (at most 12 x 25 ms).
    bool ver(platform::PencereKimligi hedef);

private:
    platform::OnPlan& on_plan_;
    std::optional<platform::PencereKimligi> onceki_;
};

}  // namespace tarvix
