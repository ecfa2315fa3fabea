#pragma once
// Shared by the panel's gui tests: the application, small helpers, the panel's parts and widgets
// found by their object names, and the fixture of the window and list tests (a panel on the
// offscreen Qt platform over a settings file of its own, with the recording platform fakes).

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
#include "panel/ayar_kurallari.h"
#include "panel/ayarlar_penceresi.h"
#include "panel/mod_denetimi.h"
#include "panel/panel.h"
#include "panel/satir_listesi.h"
#include "panel/yerlesim.h"
#include "platform/sahte/sahte.h"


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

// The named child of `ust`, failing the test when it is missing.
template <class T = QWidget>
T* bul(const QObject* ust, const char* ad) {
    T* w = ust ? ust->findChild<T*>(QLatin1String(ad)) : nullptr;
    EXPECT_NE(w, nullptr) << ad;
    return w;
}

// The open settings window: a top-level window of its own, shown while it is open.
inline AyarPenceresi* ayar_penceresi() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<AyarPenceresi*>(w); p && p->isVisible()) return p;
    return nullptr;
}

// The key of the hotkey whose button waits for a combination, or none.
inline std::optional<std::string> yakalanan_kisayol(const AyarPenceresi* p) {
    if (!p) return std::nullopt;
    for (const auto& alan : panel::KISAYOL_ALANLARI)
        if (auto* d = p->findChild<QPushButton*>(QLatin1String(alan.anahtar));
            d && d->text() == QString::fromUtf8("tuşa bas…"))
            return std::string(alan.anahtar);
    return std::nullopt;
}

// The rows of a panel's list, oldest first, and a row's named label.
inline std::vector<QFrame*> satirlar(const Panel& p) {
    std::vector<QFrame*> v;
    if (!p.kok()) return v;
    for (QFrame* f : p.kok()->findChildren<QFrame*>(QStringLiteral("satir"))) v.push_back(f);
    return v;
}
inline QLabel* etiket(QFrame* satir, const char* ad) { return satir->findChild<QLabel*>(QLatin1String(ad)); }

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
    // The panel's parts and widgets.
    SatirListesi& liste() { return *panel->findChild<SatirListesi*>(); }
    PanelYerlesimi& yerlesim() { return *panel->findChild<PanelYerlesimi*>(); }
    ModDenetimi& modlar() { return *panel->findChild<ModDenetimi*>(); }
    QTimer* gorev(const char* ad) { return bul<QTimer>(panel.get(), ad); }
    platform::PencereKimligi hwnd() { return static_cast<platform::PencereKimligi>(panel->kok()->winId()); }
    template <class T = QWidget>
    T* arac(const char* ad) {
        return bul<T>(panel->kok(), ad);
    }
    QLabel* durum_etiketi() { return arac<QLabel>("_durum_etiketi"); }
    std::vector<QFrame*> satirlar() { return test::satirlar(*panel); }
    // The selected row: the one that shows its original text as a third line.
    std::optional<int> secim() {
        const auto v = satirlar();
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!etiket(v[i], "_ham_etiketi")->isHidden()) return static_cast<int>(i);
        return std::nullopt;
    }
    // Back to normal mode as the player does it: Escape in writing or notes mode.
    void normale_don() {
        if (modlar().mod() == panel::PanelModu::yazma)
            QTest::keyClick(arac("_girdi"), Qt::Key_Escape);
        else if (panel::not_modu_mu(modlar().mod()))
            QTest::keyClick(arac("_govde"), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    // The settings window's close button.
    void ayarlari_kapat() {
        if (AyarPenceresi* p = ayar_penceresi()) QTest::mouseClick(bul<QPushButton>(p, "_ayar_kapat_dugmesi"), Qt::LeftButton);
        olaylari_isle();
    }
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
