// Opens the panel with a few sample rows on the real desktop backend, for a look or a picture:
//   panel_ornegi [--resim FILE.png] [--sure MS] [--kilitli] [--uyari] [--secim]
// With --resim it grabs the panel's part of the screen after it has settled and writes it.

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "core/ayar.h"
#include "panel/panel.h"
#include "platform/fabrika.h"
#include "platform/sahte/sahte.h"

using namespace tarvix;

// Builds a throwaway settings file from the command-line flags, opens a panel over it, fills the
// panel with fixed rows and a status line, then hands control to the panel's loop. A one-shot
// timer set before that loop takes the picture if one is wanted and closes the panel. With neither
// a picture nor a positive time no timer is set, and the panel stays open until something else
// closes it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString resim;
    int sure = 0;
    bool kilitli = false, uyari = false, secim = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        kilitli |= a == "--kilitli";
        uyari |= a == "--uyari";
        secim |= a == "--secim";
    }
    // Stopping one short of the end keeps argv[++i] in range, so an option given last without its
    // value is ignored. With "--sure 500" argc is 3: i = 1 matches, takes argv[2] and the loop
    // ends.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--resim") resim = QString::fromLocal8Bit(argv[++i]);
        else if (std::string(argv[i]) == "--sure") sure = std::atoi(argv[++i]);
    }

    const auto klasor = std::filesystem::temp_directory_path() / "tarvix_panel_ornegi";
    std::filesystem::create_directories(klasor);
    const auto dosya = klasor / "ayar.json";
    // The folder is not emptied between runs, so settings outside "panel" carry over, while
    // "panel" is replaced whole to give the same place and size each time.
    Json ayarlar = ayar::yukle(dosya);
    ayarlar["panel"] = Json{{"x", 40}, {"y", 40}, {"genislik", 440}, {"yukseklik", 380},
                            {"saydamlik", 0.85}, {"kilitli", kilitli}, {"oyuna_yapisik", false}};
    ayar::json_yaz(dosya, ayarlar);
    AyarSahibi harita(ayarlar, dosya);

    // Without a desktop (offscreen) the recording fakes stand in for the window system.
    const bool masaustu = QGuiApplication::platformName() != QLatin1String("offscreen");
    // Declared before the panel, which is handed references to both objects, so they are destroyed
    // after it.
    std::unique_ptr<platform::PencereBicemi> bicem;
    std::unique_ptr<platform::OnPlan> on_plan;
    if (masaustu) {
        bicem = platform::pencere_bicemi_olustur();
        on_plan = platform::on_plan_olustur();
    } else {
        bicem = std::make_unique<platform::sahte::SahteBicem>();
        on_plan = std::make_unique<platform::sahte::SahteOnPlan>();
    }
    Panel panel(harita, PanelOlaylari{}, *bicem, *on_plan);

    panel.satir_ekle(std::string("Kratos"), "Birisi Jangan'da parti arıyor mu?",
                     "anyone looking for party in jangan?", std::string("all"));
    panel.satir_ekle(std::string("Layla"), "Selam kardeşim, nasılsın?", "salam ya akhi keef halak",
                     std::string("party"));
    // Its place matters: only the two rows above exist yet, so the three added below are untouched
    // by it.
    panel.yeni_isaretlerini_temizle();
    panel.satir_ekle(std::string("Bozkurt"), "Lonca savaşı saat 21:00'de başlıyor, herkes hazır olsun.",
                     "guild war starts at 21:00, everyone be ready", std::string("guild"));
    panel.satir_ekle(std::nullopt, "Sunucu 10 dakika içinde yeniden başlatılacak.",
                     "Server will restart in 10 minutes.", std::nullopt);
    panel.satir_ekle(std::string("Aylin"), "Hadi birlikte kasılalım!", "lets grind together!",
                     std::string("private"));
    panel.durum("4 yeni satır", DurumTuru::bilgi);
    if (uyari)
        panel.durum("Google çeviri yanıt vermedi, MyMemory kullanıldı (günlük kota azalıyor).", DurumTuru::uyari);
    if (secim) {
        panel.gecmiste_gez(-1);
        panel.gecmiste_gez(-1);
    }

    if (!resim.isEmpty()) {
        // Zero, a negative number or text that atoi reads as 0 falls back to 1500 ms. Capturing
        // locals by reference holds because main is still inside calistir when the timer fires.
        QTimer::singleShot(sure > 0 ? sure : 1500, &app, [&] {
            // The screen as it is on a desktop; the widget's own rendering without one.
            const QRect g = panel.kok()->frameGeometry();
            QScreen* ekran = QGuiApplication::primaryScreen();
            // Window id 0 grabs from the whole screen, so whatever shows through the translucent
            // panel is in the picture too.
            const QPixmap p = masaustu ? ekran->grabWindow(0, g.x(), g.y(), g.width(), g.height())
                                       : panel.kok()->grab();
            // A failed save is only printed; the panel still closes and the exit code stays 0.
            if (!p.save(resim)) std::cerr << "resim yazilamadi\n";
            panel.kapat();
        });
    } else if (sure > 0) {
        QTimer::singleShot(sure, &app, [&] { panel.kapat(); });
    }
    panel.calistir();
    return 0;
}
