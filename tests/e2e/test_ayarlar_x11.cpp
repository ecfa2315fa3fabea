// A hotkey rebound in the settings window works at once and the old one no longer does: the
// panel and its settings window on the real X11 backend, the real hotkey listener restarted the
// way the controller does it, keys and clicks from xdotool.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <memory>

#include "core/ayar.h"
#include "core/kuyruk.h"
#include "denetim/kisayol_dinleyici.h"
#include "panel/ayar_kurallari.h"
#include "panel/panel.h"
#include "platform/fabrika.h"
#include "x11_yardimci.h"

namespace tarvix {

// The settings window as the player meets it: the open top-level window, its hotkey buttons by
// their settings keys, the capture shown on the button, the message line.
struct AyarPenceresiGorunumu {
    AyarPenceresi* pencere() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<AyarPenceresi*>(w); p && p->isVisible()) return p;
        return nullptr;
    }
    QPushButton* dugme(const std::string& anahtar) const {
        return pencere() ? pencere()->findChild<QPushButton*>(QString::fromStdString(anahtar)) : nullptr;
    }
    bool yakaliyor() const {
        if (!pencere()) return false;
        for (QPushButton* d : pencere()->findChildren<QPushButton*>())
            if (d->text() == QString::fromUtf8(panel::YAKALAMA_BEKLIYOR)) return true;
        return false;
    }
    QString bilgi() const {
        auto* e = pencere() ? pencere()->findChild<QLabel*>(QStringLiteral("_ayar_bilgi")) : nullptr;
        return e ? e->text() : QString();
    }
};

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Runs the Qt event loop until `kosul` holds or `sure` passes.
template <class F>
bool qt_bekle(F kosul, std::chrono::milliseconds sure = 5s) {
    return test::bekle(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            return kosul();
        },
        sure);
}

TEST(AyarlarX11, YakalananKisayolHemenCalisirEskisiCalismaz) {
    X_EKRANI_GEREK();
    // The test list runs every Qt test offscreen; this one needs the real display.
    qputenv("QT_QPA_PLATFORM", "xcb");
    static int argc = 1;
    static char ad[] = "test_ayarlar_x11";
    static char* argv[] = {ad, nullptr};
    QApplication app(argc, argv);

    const fs::path klasor = fs::temp_directory_path() / "tarvix_ayarlar_x11";
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    const fs::path dosya = klasor / "ayar.json";
    Json ayarlar = ayar::VARSAYILAN();
    ayarlar["panel"] = Json{{"x", 200}, {"y", 150},         {"genislik", 440},         {"yukseklik", 380},
                            {"saydamlik", 1.0}, {"kilitli", false}, {"oyuna_yapisik", false}};
    ayar::json_yaz(dosya, ayarlar);
    AyarSahibi harita(ayar::yukle(dosya), dosya);

    // The listener as the controller runs it: stopped and started anew on every change.
    auto kuyruk = std::make_shared<Kuyruk<KisayolEylemi>>();
    std::unique_ptr<KisayolDinleyici> dinleyici;
    auto dinleyiciyi_baslat = [&] {
        if (dinleyici) {
            dinleyici->durdur();
            ASSERT_TRUE(dinleyici->bitmesini_bekle(2s));
        }
        std::vector<std::string> tanimsizlar;
        dinleyici = std::make_unique<KisayolDinleyici>(baglari_kur(*harita.anlik(), tanimsizlar), [kuyruk](KisayolEylemi e) { kuyruk->koy(e); },
                                                       platform::kisayol_sistemi_olustur());
        dinleyici->baslat();
        ASSERT_TRUE(dinleyici->hazir_bekle(3s));
        EXPECT_TRUE(dinleyici->hatalar().empty());
    };
    dinleyiciyi_baslat();
    int tazeleme = 0;
    PanelOlaylari olaylar;
    olaylar.kisayollar_degisti = [&] {
        ++tazeleme;
        dinleyiciyi_baslat();
    };
    // Paused around a capture the way the controller does it: the grabs go while it waits.
    bool duraklatildi = false;
    olaylar.kisayollari_duraklat = [&](bool dur) {
        if (dur == duraklatildi) return;
        duraklatildi = dur;
        if (dur) {
            dinleyici->durdur();
            ASSERT_TRUE(dinleyici->bitmesini_bekle(2s));
        } else {
            dinleyiciyi_baslat();
        }
    };

    auto bicem = platform::pencere_bicemi_olustur();
    auto on_plan = platform::on_plan_olustur();
    {
        Panel panel(harita, olaylar, *bicem, *on_plan);
        AyarPenceresiGorunumu ic;
        panel.ayarlar_ac();
        ASSERT_TRUE(qt_bekle([&] { return ic.pencere() && ic.pencere()->isActiveWindow(); }))
            << "ayar penceresi odak almadi";

        // A real click on the note hotkey's button, then the new combination on the keyboard.
        QPushButton* d = ic.dugme("kisayol_not");
        ASSERT_TRUE(d);
        const QPoint orta = d->mapToGlobal(d->rect().center());
        ASSERT_TRUE(test::xdotool("mousemove " + std::to_string(orta.x()) + " " + std::to_string(orta.y()) +
                                  " click 1"));
        ASSERT_TRUE(qt_bekle([&] { return ic.yakaliyor(); })) << "tiklama yakalamayi baslatmadi";
        EXPECT_TRUE(duraklatildi);

        // The read hotkey pressed while capturing reaches the window, which refuses it by the
        // action's name; the read itself does not run.
        kuyruk->hemen_al();
        ASSERT_TRUE(test::xdotool("key alt+o"));
        ASSERT_TRUE(qt_bekle([&] { return ic.bilgi().contains(QStringLiteral("Sohbeti oku")); }))
            << ic.bilgi().toStdString();
        EXPECT_TRUE(ic.yakaliyor());
        EXPECT_FALSE(kuyruk->hemen_al().has_value()) << "yakalama sirasinda kisayol calisti";

        ASSERT_TRUE(test::xdotool("key ctrl+alt+j"));
        ASSERT_TRUE(qt_bekle([&] { return tazeleme == 1; })) << "yeni kisayol kaydedilmedi";
        EXPECT_EQ(ayar::uye(harita.anlik()->belge, "kisayol_not"), "ctrl+alt+j");
        EXPECT_EQ(ayar::yukle(dosya)["kisayol_not"], "ctrl+alt+j");
        EXPECT_EQ(d->text(), QStringLiteral("CTRL+ALT+J"));
        EXPECT_FALSE(duraklatildi);
        ic.pencere()->findChild<QPushButton*>(QStringLiteral("_ayar_kapat_dugmesi"))->click();
        QCoreApplication::processEvents();

        // The old combination is free again; the read hotkey after it is the next event.
        kuyruk->hemen_al();
        ASSERT_TRUE(test::xdotool("key alt+n"));
        ASSERT_TRUE(test::xdotool("key alt+o"));
        std::optional<KisayolEylemi> olay;
        ASSERT_TRUE(test::bekle([&] {
            if (auto o = kuyruk->hemen_al()) olay = *o;
            return olay.has_value();
        }));
        EXPECT_EQ(olay, KisayolEylemi::oku);
        olay.reset();
        ASSERT_TRUE(test::xdotool("key ctrl+alt+j"));
        ASSERT_TRUE(test::bekle([&] {
            if (auto o = kuyruk->hemen_al()) olay = *o;
            return olay.has_value();
        }));
        EXPECT_EQ(olay, KisayolEylemi::not_al);
        panel.kapat();
    }
    dinleyici->durdur();
    dinleyici->bitmesini_bekle(2s);
    fs::remove_all(klasor);
}

}  // namespace
}  // namespace tarvix
