#pragma once
// Fixture of the notes-mode and settings-window tests: a panel on the offscreen Qt platform over
// a settings file of its own, with the recording platform fakes and a pretend game window.

#include <algorithm>

#include "panel_ortami.h"

namespace tarvix::test {

constexpr platform::PencereKimligi OYUN = 9;

class PanelOrtami : public PanelTesti {
protected:
    void SetUp() override {
        PanelTesti::SetUp();
        // The game is in front when a mode opens; it must get the foreground back.
        on_plan.pencereler.insert(OYUN);
        on_plan.on = OYUN;
    }

    // Unlocked and not tied to the game, at (300, 200).
    Panel& kur(Json ayarlar = Json::object()) {
        ayarlar["panel"] = Json{{"x", 300}, {"y", 200}, {"kilitli", false}, {"oyuna_yapisik", false}};
        PanelTesti::kur(std::move(ayarlar));
        olaylari_isle();
        return *panel;
    }
    void satirlar_ekle(int n) {
        for (int i = 0; i < n; ++i)
            panel->satir_ekle("Oyuncu" + std::to_string(i), "ceviri " + std::to_string(i),
                              "message " + std::to_string(i), std::string("all"));
        olaylari_isle();
    }
    bool on_verildi(platform::PencereKimligi p) const {
        const std::string c = "one_ver " + std::to_string(p);
        return std::count(on_plan.cagrilar.begin(), on_plan.cagrilar.end(), c) > 0;
    }
};

}  // namespace tarvix::test
