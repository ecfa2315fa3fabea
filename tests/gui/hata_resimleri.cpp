// Not a test: draws what a player sees when something goes wrong into PNG files (the pictures of
// docs/hatalar.md):
//   hata_resimleri CEVIRI.png KISAYOL.png
// CEVIRI: the compose bar after the translation failed; KISAYOL: the settings window refusing a
// combination that another action uses. Runs on the offscreen Qt platform.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <filesystem>
#include <iostream>

#include "core/ayar.h"
#include "panel/panel.h"
#include "panel/panel_ic.h"
#include "panel/yazma.h"
#include "platform/sahte/sahte.h"

namespace tarvix {
struct YazmaDeneme {
    Panel& p;
    QLineEdit* girdi() const { return p._yazma->_girdi; }
};
struct AyarlarDeneme {
    Panel& p;
    AyarPenceresi* pencere() const { return p._ayar_penceresi; }
    void kisayol_yakala(const std::string& anahtar) const { p._ayar_penceresi->_yakalamayi_baslat(anahtar); }
};
}  // namespace tarvix

using namespace tarvix;

namespace {
void isle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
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
    YazmaDeneme yazma{panel};
    AyarlarDeneme pencere{panel};

    panel.satir_ekle(std::string("Kratos"), "Birisi Jangan'da parti arıyor mu?",
                     "anyone looking for party in jangan?", std::string("all"));
    panel.satir_ekle(std::string("Layla"), "Selam kardeşim, nasılsın?", "salam ya akhi keef halak",
                     std::string("party"));
    isle();

    panel.yazma_moduna_gec();
    yazma.girdi()->setText(QStringLiteral("Ben de geliyorum, bekleyin"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(yazma.girdi(), &enter);
    panel.onizleme_goster({"Ben de geliyorum, bekleyin", "Google: baglanti kurulamadi (zaman asimi)"}, nesil);
    isle();
    if (!panel.kok()->grab().save(QString::fromLocal8Bit(argv[1]))) return 1;
    panel._normale_don();

    panel.ayarlar_ac();
    isle();
    pencere.kisayol_yakala("kisayol_yaz");
    QKeyEvent alt_o(QEvent::KeyPress, Qt::Key_O, Qt::AltModifier);
    QCoreApplication::sendEvent(pencere.pencere(), &alt_o);
    isle();
    if (!pencere.pencere() || !pencere.pencere()->grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
    panel._ayarlar_kapat();
    std::filesystem::remove_all(klasor);
    return 0;
}
