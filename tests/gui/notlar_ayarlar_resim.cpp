// Not a test: draws the panel in notes mode and the settings window with sample content into
// PNG files (the pictures of the README):
//   notlar_ayarlar_resim NOTLAR.png AYARLAR.png
// Runs on any Qt platform; offscreen is enough, since the widgets draw themselves.

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>

#include <filesystem>
#include <iostream>

#include "panel/notlar.h"
#include "panel/panel.h"
#include "panel/panel_ic.h"
#include "platform/sahte/sahte.h"

namespace tarvix {
struct NotlarDeneme {
    Panel& p;
    PanelSatiri& satir(std::size_t i) const { return *p._satirlar[i]; }
    QLineEdit* girdi() const { return p._not->_not_girdisi; }
    QWidget* ayar_penceresi() const { return p._ayar_penceresi; }
};
}  // namespace tarvix

using namespace tarvix;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "kullanim: notlar_ayarlar_resim NOTLAR.png AYARLAR.png\n";
        return 2;
    }
    QApplication app(argc, argv);
    const auto klasor = std::filesystem::temp_directory_path() / "tarvix_notlar_ayarlar_resim";
    std::filesystem::create_directories(klasor);
    const auto dosya = klasor / "ayar.json";
    Json ayarlar = ayar::VARSAYILAN();
    ayarlar["panel"] = Json{{"x", 40}, {"y", 40}, {"genislik", 440}, {"yukseklik", 380},
                            {"saydamlik", 0.85}, {"kilitli", true}, {"oyuna_yapisik", false}};
    ayar::kaydet(ayarlar, dosya);
    AyarHaritasi harita(ayarlar, dosya);
    platform::sahte::SahteBicem bicem;
    platform::sahte::SahteOnPlan on_plan;
    Panel panel(harita, PanelOlaylari{}, bicem, on_plan);
    NotlarDeneme ic{panel};

    panel.satir_ekle(std::string("Kratos"), "Birisi Jangan'da parti arıyor mu?",
                     "anyone looking for party in jangan?", std::string("all"));
    panel.satir_ekle(std::string("Layla"), "Selam kardeşim, nasılsın?", "salam ya akhi keef halak",
                     std::string("party"));
    panel.yeni_isaretlerini_temizle();
    panel.satir_ekle(std::string("Bozkurt"), "Lonca savaşı saat 21:00'de başlıyor, herkes hazır olsun.",
                     "guild war starts at 21:00, everyone be ready", std::string("guild"));
    panel.satir_ekle(std::string("Aylin"), "Hadi birlikte kasılalım!", "lets grind together!",
                     std::string("private"));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();

    panel.not_moduna_gec();
    panel._satira_tiklandi(ic.satir(3));
    ic.girdi()->setText(QStringLiteral("\"kasılalım\" değil, \"kasalım\" olmalı"));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    if (!panel.kok()->grab().save(QString::fromLocal8Bit(argv[1]))) return 1;
    panel._normale_don();

    panel.guncelleme_bilgisi_ayarla(GuncellemeKaydi{"1.5.0", "", 0});
    panel.ayarlar_ac();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QWidget* pencere = ic.ayar_penceresi();
    if (!pencere || !pencere->grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
    panel._ayarlar_kapat();
    std::filesystem::remove_all(klasor);
    return 0;
}
