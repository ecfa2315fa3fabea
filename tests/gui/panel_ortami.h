#pragma once
// Shared by the panel's gui tests: the application, small helpers, a look inside the panel, and
// the fixture of the window and list tests (a panel on the offscreen Qt platform over a settings
// file of its own, with the recording platform fakes).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/ayar.h"
#include "panel/panel.h"
#include "panel/panel_ic.h"
#include "platform/sahte/sahte.h"

namespace tarvix {

// A look inside the panel.
struct PanelDeneme {
    Panel& p;
    const std::vector<std::unique_ptr<PanelSatiri>>& satirlar() const { return p._satirlar; }
    const std::vector<SatirUclusu>& son_satirlar() const { return p._son_satirlar; }
    std::optional<int> secim() const { return p._secim_indeksi; }
    QLabel* durum_etiketi() const { return p._durum_etiketi; }
    QLabel* detay_etiketi() const { return p._detay_etiketi; }
    bool detay_acik() const { return p._detay_acik; }
    int detay_sarma() const { return p._detay_sarma; }
    QPushButton* kilit_dugmesi() const { return p._kilit_dugmesi; }
    QWidget* tutamac() const { return p._boyut_tutamaci; }
    QScrollArea* govde() const { return p._govde; }
    bool gizlendi() const { return p._gizlendi; }
    bool hata_gosteriliyor() const { return p._hata_gosterme_gorevi.isActive(); }
    bool kayit_bekliyor() const { return p._kayit_gorevi.isActive(); }
    bool ustte_tutma_bekliyor() const { return p._ustte_tutma_gorevi.isActive(); }
    bool yokla_bekliyor() const { return p._gorunurluk_gorevi.isActive(); }
    platform::PencereKimligi hwnd() const { return p._hwnd; }
    void yokla() { p._gorunurlugu_yokla(); }
    void en_uste_getir() { p._en_uste_getir(); }
    void yazma_acik(bool a) { p._mod = a ? panel::PanelModu::yazma : panel::PanelModu::normal; }
    void ipucu_planla(const QString& m) { p._ipucu_planla(m); }
    bool ipucu_bekliyor() const { return p._ipucu_gorevi.isActive(); }
    QWidget* ipucu() const { return p._ipucu; }
    panel::PanelModu mod() const { return p._mod; }
    QLabel* bos_ipucu() const { return p._bos_ipucu; }
    QString satir_ipucu(const PanelSatiri& s) const { return p._satir_ipucu(s); }
    AyarPenceresi* ayar_penceresi() const { return p._ayar_penceresi; }
};

}  // namespace tarvix

namespace tarvix::test {

namespace fs = std::filesystem;

inline QApplication& uygulama() {
    static int argc = 1;
    static char ad[] = "tarvix_gui_testi";
    static char* argv[] = {ad, nullptr};
    // Never destroyed: QTest's pointing device outlives every static and must find the
    // application still there at exit.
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

// Runs the event loop until `kosul` holds (or a generous deadline passes, which fails the test).
template <class F>
bool bekle(F kosul) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!kosul()) {
        if (std::chrono::steady_clock::now() > son) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A panel over a settings file of its own, with the recording platform fakes; `oyun` answers
// the game-state question, `kapaniyor` counts the closing calls. The other panel fixtures build
// on it.
class PanelTesti : public ::testing::Test {
protected:
    void SetUp() override {
        uygulama();
        const auto* bilgi = ::testing::UnitTest::GetInstance()->current_test_info();
        klasor = fs::temp_directory_path() /
                 ("tarvix_" + std::string(bilgi->test_suite_name()) + "_" + std::string(bilgi->name()));
        fs::remove_all(klasor);
        fs::create_directories(klasor);
        dosya = klasor / "ayar.json";
        olaylar.kapaniyor = [this] { ++kapaniyor; };
        olaylar.oyun_durumu = [this] { return oyun; };
    }
    void TearDown() override {
        panel.reset();
        olaylari_isle();
        fs::remove_all(klasor);
    }

    // The panel over a settings file holding `ayarlar`.
    Panel& kur(Json ayarlar = Json::object()) {
        ayar::json_yaz(dosya, ayar::birlestir(ayar::VARSAYILAN(), ayarlar));
        harita = std::make_unique<AyarSahibi>(ayar::yukle(dosya), dosya);
        panel = std::make_unique<Panel>(*harita, olaylar, bicem, on_plan);
        QCoreApplication::processEvents();
        return *panel;
    }
    PanelDeneme ic() { return PanelDeneme{*panel}; }
    Json dosyadaki_panel() { return ayar::yukle(dosya)["panel"]; }
    void satirlar_ekle(int n) {
        for (int i = 0; i < n; ++i)
            panel->satir_ekle("Oyuncu" + std::to_string(i), "ceviri " + std::to_string(i),
                              "message " + std::to_string(i), std::string("all"));
    }

    fs::path klasor, dosya;
    std::unique_ptr<AyarSahibi> harita;
    platform::sahte::SahteBicem bicem;
    platform::sahte::SahteOnPlan on_plan;
    PanelOlaylari olaylar;
    int kapaniyor = 0;
    OyunDurumu oyun = OyunDurumu::onde;
    std::unique_ptr<Panel> panel;
};

}  // namespace tarvix::test
