// Entry point of Tarvix. On Windows this is a DLL's export: Tarvix.exe (app/win32/baslat.cpp) sets
// the DLL folder to _internal and calls `tarvix_calistir`; elsewhere `main` calls it.
//
//   tarvix                 launcher, then the overlay panel
//   tarvix --panel         the panel at once (scripts, tests)
//   tarvix --bolge         chat region selector
//   tarvix --resim-oku F.png... [--kutu l,t,r,b]   read chat images, print JSON lines

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>

#include "app/gercek_parcalar.h"
#include "app/giris.h"
#include "capture/resim_oku.h"
#include "core/ayar.h"
#include "core/json_dosya.h"
#include "core/klasorler.h"
#include "launcher/baslatici.h"
#include "launcher/bolge_sec.h"
#include "panel/hesap.h"
#include "panel/panel.h"
#include "platform/fabrika.h"
#include "platform/surec.h"

#ifdef _WIN32
#define TARVIX_DISARI extern "C" __declspec(dllexport)
#else
#define TARVIX_DISARI
#endif

TARVIX_DISARI int tarvix_calistir(int argc, char** argv);

namespace {

// The one Qt application, made when a route first needs a window.
void qt_uygulamasi_hazirla(std::unique_ptr<QApplication>& qt, int& argc, char** argv) {
    if (!tarvix::platform::ekran_var()) throw std::runtime_error("Ekran bulunamadi: DISPLAY tanimli degil.");
    if (qt) return;
    qt = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("Tarvix");
    // The panel's sans-serif choice for every window: the launcher, the tray menu and the message
    // boxes fell back to a serif face where Segoe UI is missing (under Wine).
    const QString aile = tarvix::panel::yazi_ailesi_sec(QFontDatabase::families());
    if (!aile.isEmpty()) {
        QFont f = QApplication::font();
        f.setFamily(aile);
        QApplication::setFont(f);
    }
}

void calisani_uyandir() {
    // Any write will do: the running panel watches the file and comes forward.
    std::ofstream(tarvix::ayar::UYANDIRMA_YOLU(), std::ios::binary | std::ios::trunc)
        << std::chrono::system_clock::now().time_since_epoch().count() << "\n";
}

}  // namespace

int tarvix_calistir(int argc, char** argv) {
    std::vector<std::string> argumanlar(argv + 1, argv + argc);

    if (!argumanlar.empty() && argumanlar[0] == "--resim-oku")
        return tarvix::resim_oku_calistir({argumanlar.begin() + 1, argumanlar.end()});

#ifdef _WIN32
    // Qt's plugins (the windows platform, styles, icons) lie in the data folder, not beside
    // Tarvix.exe where Qt would look; every route that makes a Qt application (the region
    // selector and its message boxes too) needs them.
    QCoreApplication::addLibraryPath(QString::fromStdWString((tarvix::ayar::VERI_KLASOR() / "plugins").wstring()));
#endif
    std::unique_ptr<QApplication> qt;
    std::unique_ptr<tarvix::platform::PencereBicemi> bicem;
    std::unique_ptr<tarvix::platform::OnPlan> on_plan;
    std::unique_ptr<tarvix::Uygulama> uygulama;

    const bool panel_dogrudan = std::find(argumanlar.begin(), argumanlar.end(), "--panel") != argumanlar.end();
    auto qt_hazirla = [&] { qt_uygulamasi_hazirla(qt, argc, argv); };

    tarvix::GirisParcalari p;
    std::unique_ptr<tarvix::platform::DosyaKilidi> klasor_kilidi;
    p.tek_ornek = [&] {
        klasor_kilidi = tarvix::platform::dosya_kilidi_al(tarvix::ayar::KLASOR() / "tarvix.kilit");
        return klasor_kilidi != nullptr;
    };
    p.calisani_uyandir = calisani_uyandir;
    p.klasor_yazilabilir = [] { return tarvix::klasor_yazilabilir_mi(tarvix::ayar::KLASOR()); };
    p.bolge_sec = [&] {
        if (tarvix::platform::ekran_var()) qt_hazirla();
        return tarvix::bolge_sec_main(argc, argv);
    };
    p.ayar_yukle = [] { return tarvix::ayar::yukle(); };
    p.klasor = tarvix::ayar::KLASOR();
    // A Windows player never sees the console: a failed start says why in a window.
    p.hata_goster = [&](const std::string& metin) {
        // A window nobody can see (no desktop, or Qt's offscreen platform) would wait forever.
        if (!tarvix::platform::ekran_var() || qgetenv("QT_QPA_PLATFORM") == "offscreen") return;
        qt_hazirla();
        QMessageBox kutu(QMessageBox::Critical, QStringLiteral("Tarvix"), QString::fromStdString(metin));
        kutu.exec();
    };
    p.baslatici = [&](const tarvix::Json& ayarlar) {
        if (panel_dogrudan) return std::string("baslat");
        qt_hazirla();
        return tarvix::baslatici_calistir(ayarlar);
    };
    p.uygulama_kur = [&]() -> std::function<void()> {
        qt_hazirla();
        bicem = tarvix::platform::pencere_bicemi_olustur();
        on_plan = tarvix::platform::on_plan_olustur();
        uygulama = std::make_unique<tarvix::Uygulama>(tarvix::gercek_parcalar(
            [&](tarvix::AyarSahibi& ayar, tarvix::PanelOlaylari olaylar) -> std::unique_ptr<tarvix::PanelArayuzu> {
                return std::make_unique<tarvix::Panel>(ayar, std::move(olaylar), *bicem, *on_plan);
            },
            *on_plan));
        return [&] { uygulama->calistir(); };
    };
    const int durum = tarvix::giris(argumanlar, p, std::cerr, std::cout);
    // Cancels a job still running (a request in flight ends at once) and joins every thread.
    uygulama.reset();
    return durum;
}

#ifndef _WIN32
int main(int argc, char** argv) { return tarvix_calistir(argc, argv); }
#endif
