/*
 * Moves the system foreground to a window and later back, through on_plan_. al() keeps the window
 * that was in front in onceki_; geri_birak() empties that and passes it to geri_ver(), which
 * checks that the window exists before ver() requests the change and polls for it. Standard
 * exceptions from the platform end here, so callers see an empty or false result, or nothing.
 */
#include "panel/on_plan_devri.h"

#include <chrono>
#include <exception>
#include <thread>
#include <utility>

#include "panel/gorunum.h"

namespace tarvix {

std::optional<platform::PencereKimligi> OnPlanDevri::ondeki(platform::PencereKimligi kendi) {
    try {
        const platform::PencereKimligi on = on_plan_.on_pencere();
        if (on != 0 && on != kendi) return on;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "on pencere sorulamadi:" << e.what();
    }
    return std::nullopt;
}

void OnPlanDevri::one_al(platform::PencereKimligi pencere) {
    try {
        on_plan_.one_al(pencere);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "one alinamadi:" << e.what();
    }
}

void OnPlanDevri::al(platform::PencereKimligi kendi) {
    onceki_.reset();
    try {
        // Asked before the request, since afterwards `kendi` itself would be in front.
        const platform::PencereKimligi onceki = on_plan_.on_pencere();
        if (on_plan_.one_al(kendi) && onceki != kendi) onceki_ = onceki;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "on plan alinamadi:" << e.what();
        onceki_.reset();
    }
}

// Emptied before the hand-over, so a second call does nothing.
void OnPlanDevri::geri_birak() { geri_ver(std::exchange(onceki_, std::nullopt)); }

void OnPlanDevri::geri_ver(std::optional<platform::PencereKimligi> hedef) {
    // A window closed in the meantime gets nothing.
    if (!hedef || *hedef == 0) return;
    try {
        if (on_plan_.pencere_mi(*hedef)) ver(*hedef);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "on plan geri verilemedi:" << e.what();
    }
}

bool OnPlanDevri::ver(platform::PencereKimligi hedef) {
    try {
        // A failed request is only logged; the polling below still decides the result.
        on_plan_.one_ver(hedef);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "on plan verilemedi:" << e.what();
    }
    // The system may grant the request a moment later; look a few times before giving up.
    for (int deneme = 0; deneme < 12; ++deneme) {
        try {
            if (on_plan_.on_pencere() == hedef) return true;
        } catch (const std::exception&) {
            return false;
        }
        // Twelve looks have eleven pauses between them, so the calling thread waits about 275 ms
        // at worst.
        if (deneme < 11) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

}  // namespace tarvix
