#pragma once
// Fixture of the notes-mode and settings-window tests: a panel on the offscreen Qt platform over
// a settings file of its own, with the recording platform fakes and a pretend game window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "panel/panel.h"
#include "panel/panel_ic.h"
#include "platform/sahte/sahte.h"

namespace tarvix::test {

namespace fs = std::filesystem;

inline QApplication& uygulama() {
    static int argc = 1;
    static char ad[] = "test_notlar_ayarlar";
    static char* argv[] = {ad, nullptr};
    // Never destroyed: QTest's pointing device outlives every static.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline QString renk(const QWidget* w, QPalette::ColorRole rol = QPalette::Window) {
    return w->palette().color(rol).name();
}

// Hands the event loop posted work and deferred deletions.
inline void olaylari_isle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

constexpr platform::PencereKimligi OYUN = 9;

class PanelOrtami : public ::testing::Test {
protected:
    void SetUp() override {
        uygulama();
        klasor = fs::temp_directory_path() /
                 ("tarvix_na_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(klasor);
        fs::create_directories(klasor);
        dosya = klasor / "ayar.json";
        // The game is in front when a mode opens; it must get the foreground back.
        on_plan.pencereler.insert(OYUN);
        on_plan.on = OYUN;
    }
    void TearDown() override {
        panel.reset();
        olaylari_isle();
        fs::remove_all(klasor);
    }

    Panel& kur(Json ayarlar = Json::object()) {
        Json panel_ayari = {{"x", 300}, {"y", 200}, {"kilitli", false}, {"oyuna_yapisik", false}};
        ayarlar["panel"] = panel_ayari;
        ayar::kaydet(ayar::birlestir(ayar::VARSAYILAN(), ayarlar), dosya);
        harita = std::make_unique<AyarHaritasi>(ayar::yukle(dosya), dosya);
        panel = std::make_unique<Panel>(*harita, olaylar, bicem, on_plan);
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

    fs::path klasor, dosya;
    std::unique_ptr<AyarHaritasi> harita;
    PanelOlaylari olaylar;
    platform::sahte::SahteBicem bicem;
    platform::sahte::SahteOnPlan on_plan;
    std::unique_ptr<Panel> panel;
};

}  // namespace tarvix::test
