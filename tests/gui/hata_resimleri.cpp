// Not a test: draws what a player sees when something goes wrong into PNG files (the pictures of
// docs/hatalar.md):
//   hata_resimleri CEVIRI.png KISAYOL.png
// CEVIRI: the compose bar after the translation failed; KISAYOL: the settings window refusing a
// combination that another action uses. Runs on the offscreen Qt platform.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <iostream>

#include "core/ayar.h"
#include "panel/panel.h"
#include "panel/yazma.h"
#include "platform/sahte/sahte.h"

using namespace tarvix;

namespace {
void isle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The open settings window, a top-level window of its own.
AyarPenceresi* ayar_penceresi() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<AyarPenceresi*>(w); p && p->isVisible()) return p;
    return nullptr;
}

void tus(QWidget* hedef, int tus, Qt::KeyboardModifiers degistirici = Qt::NoModifier) {
    QKeyEvent olay(QEvent::KeyPress, tus, degistirici);
    QCoreApplication::sendEvent(hedef, &olay);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "kullanim: hata_resimleri CEVIRI.png KISAYOL.png\n";
        return 2;
    }
    QApplication app(argc, argv);
    const auto klasor = std::filesystem::temp_directory_path() / "tarvix_hata_resimleri";
    std::filesystem::create_directories(klasor);
    const auto dosya = klasor / "ayar.json";
    Json ayarlar = ayar::VARSAYILAN();
    ayarlar["panel"] = Json{{"x", 40}, {"y", 40}, {"genislik", 440}, {"yukseklik", 300},
                            {"saydamlik", 1.0}, {"kilitli", true}, {"oyuna_yapisik", false}};
    ayar::json_yaz(dosya, ayarlar);
    AyarSahibi harita(ayarlar, dosya);
    platform::sahte::SahteBicem bicem;
    platform::sahte::SahteOnPlan on_plan;
    std::int64_t nesil = 0;
    PanelOlaylari olaylar;
    olaylar.onizleme_istendi = [&](const std::string&, std::int64_t n) { nesil = n; };
    Panel panel(harita, olaylar, bicem, on_plan);

    panel.satir_ekle(std::string("Kratos"), "Birisi Jangan'da parti arıyor mu?",
                     "anyone looking for party in jangan?", std::string("all"));
    panel.satir_ekle(std::string("Layla"), "Selam kardeşim, nasılsın?", "salam ya akhi keef halak",
                     std::string("party"));
    isle();

    panel.yazma_moduna_gec();
    auto* girdi = panel.kok()->findChild<QLineEdit*>(QStringLiteral("_girdi"));
    if (!girdi) return 1;
    girdi->setText(QStringLiteral("Ben de geliyorum, bekleyin"));
    tus(girdi, Qt::Key_Return);
    panel.onizleme_goster({"Ben de geliyorum, bekleyin", "Google: baglanti kurulamadi (zaman asimi)"}, nesil);
    isle();
    if (!panel.kok()->grab().save(QString::fromLocal8Bit(argv[1]))) return 1;
    tus(girdi, Qt::Key_Escape);

    panel.ayarlar_ac();
    isle();
    AyarPenceresi* pencere = ayar_penceresi();
    auto* dugme = pencere ? pencere->findChild<QPushButton*>(QStringLiteral("kisayol_yaz")) : nullptr;
    if (!dugme) return 1;
    dugme->click();
    tus(pencere, Qt::Key_O, Qt::AltModifier);
    isle();
    if (!pencere->grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
    tus(pencere, Qt::Key_Escape);  // the capture ends
    tus(pencere, Qt::Key_Escape);  // the window closes
    std::filesystem::remove_all(klasor);
    return 0;
}
