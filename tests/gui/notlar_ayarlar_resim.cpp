// Not a test: draws the panel in notes mode and the settings window with sample content into
// PNG files (the pictures of the README), and, when asked, the row menu over the panel and the
// compose bar with a preview and its back-translation, and the settings window's engine section:
//   notlar_ayarlar_resim NOTLAR.png AYARLAR.png [SATIR_MENUSU.png GERI_CEVIRI.png [MOTORLAR.png]]
// Runs on any Qt platform; offscreen is enough, since the widgets draw themselves.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <filesystem>
#include <iostream>

#include "core/ayar.h"
#include "panel/notlar.h"
#include "panel/panel.h"
#include "platform/sahte/sahte.h"

using namespace tarvix;

namespace {

void isle(int ms = 0) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (t.elapsed() < ms);
}

// The listed rows, oldest first.
QFrame* satir(Panel& panel, qsizetype i) {
    const auto satirlar = panel.kok()->findChildren<QFrame*>(QStringLiteral("satir"));
    return i < satirlar.size() ? satirlar[i] : nullptr;
}

void fare(QWidget* hedef, Qt::MouseButton dugme) {
    const QPointF yer(3, 3);
    QMouseEvent basis(QEvent::MouseButtonPress, yer, hedef->mapToGlobal(yer), dugme, dugme, Qt::NoModifier);
    QCoreApplication::sendEvent(hedef, &basis);
    QMouseEvent birakis(QEvent::MouseButtonRelease, yer, hedef->mapToGlobal(yer), dugme, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(hedef, &birakis);
}

void tus(QWidget* hedef, int tus) {
    QKeyEvent olay(QEvent::KeyPress, tus, Qt::NoModifier);
    QCoreApplication::sendEvent(hedef, &olay);
}

// The row menu of `satir`, drawn over the panel where a right click would open it.
bool satir_menusu_resmi(Panel& panel, QFrame* satir, const char* yol) {
    // The row menu opens on a free panel only.
    panel.kilit_degistir();
    isle();
    fare(satir->findChild<QLabel*>(QStringLiteral("_ceviri_etiketi")), Qt::RightButton);
    isle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    menu->adjustSize();
    const QPixmap menu_resmi = menu->grab();
    menu->close();
    QPixmap resim = panel.kok()->grab();
    {
        QPainter r(&resim);
        r.drawPixmap(satir->mapTo(panel.kok(), QPoint(120, 24)), menu_resmi);
    }
    panel.kilit_degistir();
    return resim.save(QString::fromLocal8Bit(yol));
}

// The open settings window, a top-level window of its own.
QWidget* ayar_penceresi() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("TarvixAyarlari") && w->isVisible()) return w;
    return nullptr;
}

// Writing mode with a typed message, its preview and the preview's back-translation.
bool geri_ceviri_resmi(Panel& panel, const std::int64_t& nesil, const char* yol) {
    panel.yazma_moduna_gec();
    panel.durum("Hazır");  // not the notes mode's word left from before
    auto* girdi = panel.kok()->findChild<QLineEdit*>(QStringLiteral("_girdi"));
    if (!girdi) return false;
    girdi->setText(QStringLiteral("akşam lonca savaşına geliyor musun"));
    // A key release arms the automatic preview, which asks with the generation.
    QKeyEvent birakma(QEvent::KeyRelease, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    QCoreApplication::sendEvent(girdi, &birakma);
    isle(1200);
    panel.onizleme_goster({"are you coming to the guild war tonight"}, nesil);
    panel.geri_ceviri_goster("bu gece lonca savaşına geliyor musun", nesil);
    isle();
    const bool kaydedildi = panel.kok()->grab().save(QString::fromLocal8Bit(yol));
    tus(girdi, Qt::Key_Escape);
    return kaydedildi;
}

// The settings window with its engine section open, a key stored and two tries answered.
bool motorlar_resmi(Panel& panel, QWidget* pencere, const char* yol) {
    auto* ac = pencere->findChild<QPushButton*>(QStringLiteral("motor_bolumu_dugmesi"));
    auto* sira = pencere->findChild<QLineEdit*>(QStringLiteral("motor_sirasi"));
    if (!ac || !sira) return false;
    ac->click();
    sira->setText(QStringLiteral("google, deepl, dil_modeli"));
    emit sira->editingFinished();
    panel.motor_denemesi_goster("deepl", {"", std::string("DeepL kotası doldu; 14:20'de yeniden denenecek")});
    panel.motor_denemesi_goster("dil_modeli", {"Jangan kapısının yanında mavi taş satan var mı?", std::nullopt});
    isle(50);
    return pencere->grab().save(QString::fromLocal8Bit(yol));
}

}  // namespace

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
    const bool ekler = argc >= 5;
    ayarlar["panel"] = Json{{"x", 40}, {"y", 40}, {"genislik", 440}, {"yukseklik", 380},
                            {"saydamlik", 0.85}, {"kilitli", true}, {"oyuna_yapisik", false}};
    ayar::json_yaz(dosya, ayarlar);
    AyarSahibi harita(ayarlar, dosya);
    platform::sahte::SahteBicem bicem;
    platform::sahte::SahteOnPlan on_plan;
    std::int64_t nesil = 0;
    PanelOlaylari olaylar;
    olaylar.onizleme_istendi = [&](const std::string&, std::int64_t n) { nesil = n; };
    olaylar.motor_anahtari_var = [](const std::string& m) { return m == "deepl"; };
    olaylar.anahtar_saklama_bilgisi = [] {
        return std::string("Anahtarlar Windows hesabınıza özel şifreyle (DPAPI) anahtarlar.dat dosyasında saklanır.");
    };
    olaylar.motor_anahtari_kaydet = [](const std::string&, const std::string&) { return std::optional<std::string>(); };
    olaylar.motor_dene = [](const std::string&) {};
    Panel panel(harita, olaylar, bicem, on_plan);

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
    if (ekler && !satir_menusu_resmi(panel, satir(panel, 2), argv[3])) return 1;

    panel.not_moduna_gec();
    fare(satir(panel, 3)->findChild<QLabel*>(QStringLiteral("_ceviri_etiketi")), Qt::LeftButton);
    auto* not_girdisi = panel.kok()->findChild<QLineEdit*>(QStringLiteral("_not_girdisi"));
    if (!not_girdisi) return 1;
    not_girdisi->setText(QStringLiteral("\"kasılalım\" değil, \"kasalım\" olmalı"));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    if (!panel.kok()->grab().save(QString::fromLocal8Bit(argv[1]))) return 1;
    tus(not_girdisi, Qt::Key_Escape);

    panel.guncelleme_bilgisi_ayarla(GuncellemeKaydi{"1.5.0", "", 0});
    panel.ayarlar_ac();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QWidget* pencere = ayar_penceresi();
    if (!pencere || !pencere->grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
    if (argc >= 6 && !motorlar_resmi(panel, pencere, argv[5])) return 1;
    tus(pencere, Qt::Key_Escape);
    if (ekler && !geri_ceviri_resmi(panel, nesil, argv[4])) return 1;
    std::filesystem::remove_all(klasor);
    return 0;
}
