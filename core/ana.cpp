// Entry point of Tarvix.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "core/ayar.h"
#include "core/giris.h"
#include "core/surum.h"

namespace {

// Qt aborts when it cannot reach a display; say so plainly instead.
bool ekran_var() {
#if defined(Q_OS_LINUX)
    // A chosen Qt platform counts as a display, since one such as "offscreen" needs neither X nor
    // Wayland. Variables that are set but empty count as unset.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> argumanlar(argv + 1, argv + argc);

    tarvix::GirisParcalari p;
    p.bolge_sec = [] {
        std::cerr << "Bolge secici bu derlemede yok.\n";
        return 1;
    };
    p.ayar_yukle = [] { return tarvix::ayar::yukle(); };
    p.baslatici = [](const tarvix::Json&) { return std::string("baslat"); };
    p.uygulama_kur = [&]() -> std::function<void()> {
        // The display is checked while the application is being prepared, so the failure is an
        // exception instead of an abort inside QApplication.
        if (!ekran_var()) throw std::runtime_error("Ekran bulunamadi: DISPLAY tanimli degil.");
        return [&] {
            // QApplication keeps a reference to argc, so it must be main's own variable, which
            // outlives it. The window is declared afterwards and is therefore destroyed first,
            // taking the layout and labels it owns with it.
            QApplication uygulama(argc, argv);
            QWidget pencere;
            pencere.setWindowTitle("Tarvix");
            auto* duzen = new QVBoxLayout(&pencere);
            duzen->addWidget(new QLabel(QString("Tarvix v%1").arg(tarvix::SURUM)));
            duzen->addWidget(new QLabel(QString::fromStdString("Ayarlar: " + tarvix::ayar::AYAR_YOLU().string())));
            pencere.show();
            uygulama.exec();
        };
    };
    return tarvix::giris(argumanlar, p, std::cerr, std::cout);
}
