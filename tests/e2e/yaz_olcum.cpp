// Measures, on the test's X display, the time from Yazici::gonder to the line in the stand-in
// game with the default delays, against the 1460 ms per line that the named delays take.
//
//   yaz_olcum [lines]     (DISPLAY with a window manager; sro_client.exe beside it)
#include "sahte_oyun_yardimci.h"  // Qt before Xlib

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <numeric>
#include <thread>

#include "input/yaz.h"
#include "platform/fabrika.h"

using namespace tarvix;
using Saat = std::chrono::steady_clock;

namespace {
// Counts newline bytes, so a line still being written counts only once its '\n' is in the file. A
// file that cannot be opened gives 0, which lets the caller poll before the game has created it.
int satir_sayisi(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return static_cast<int>(f.readAll().count('\n'));
}
}  // namespace

int main(int argc, char** argv) {
    const int adet = argc > 1 ? std::atoi(argv[1]) : 5;
    Display* d = XOpenDisplay(nullptr);
    // Exit status 2 means the display or the game window was not there; 1 means a send failed
    // midway.
    if (!d) {
        std::fprintf(stderr, "X ekrani yok\n");
        return 2;
    }
    QTemporaryDir klasor;
    const QString giden = klasor.filePath("giden.txt");
    // klasor is declared earlier and so outlives the game, which is handed a path inside it.
    test::SahteOyun oyun(QString::fromStdString(test::sahte_oyun_yolu().string()), {"--giden", giden});
    if (!test::pencere_bekle(d, "SRO_Client")) {
        std::fprintf(stderr, "oyun penceresi gorunmedi\n");
        return 2;
    }
    auto pencereler = platform::pencereler_olustur();
    auto on_plan = platform::on_plan_olustur();
    auto pano = platform::pano_olustur();
    auto klavye = platform::klavye_surucusu_olustur();
    AyarSahibi ayarlar(std::filesystem::path(klasor.path().toStdString()) / "ayar.json");
    // Watches ayarlar, so it must be declared after it and destroyed before it.
    OyunPenceresi oyun_penceresi(*pencereler, ayarlar);
    YaziciOrtami o{oyun_penceresi, *on_plan, *pano, *klavye, {}, ayarlar, klasor.path().toStdString()};
    Yazici y(false, std::move(o));
    y.surucu_hazir();  // the one-off check is not part of a line's time

    std::vector<double> ulasma, donus;
    for (int i = 0; i < adet; ++i) {
        // Taken before the send, so the wait below looks for growth: with 3 lines present it ends
        // at 4.
        const int once = satir_sayisi(giden);
        const auto t0 = Saat::now();
        const auto [tamam, mesaj] = y.gonder("olcum satiri " + std::to_string(i));
        const auto t1 = Saat::now();
        if (!tamam) {
            std::fprintf(stderr, "gonderilemedi: %s\n", mesaj.c_str());
            return 1;
        }
        // Starts only after gonder has returned, so the arrival time is never below the return
        // time, even if the line landed earlier. The 10 s limit runs from t0 and includes gonder
        // itself.
        while (satir_sayisi(giden) <= once && Saat::now() - t0 < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto t2 = Saat::now();
        donus.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ulasma.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        std::printf("satir %d: gonder dondu %.0f ms, oyunda %.0f ms\n", i + 1, donus.back(), ulasma.back());
        // Falls after t2, so this pause is in neither measurement.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    const double ort = std::accumulate(ulasma.begin(), ulasma.end(), 0.0) / adet;
    const double ort_donus = std::accumulate(donus.begin(), donus.end(), 0.0) / adet;
    // Dividing by 14.6, one percent of 1460, gives the percentage: an average of 1533 ms prints 73
    // ms and 5.0%.
    std::printf("ortalama: gonder %.0f ms, oyunda %.0f ms; adlandirilmis beklemeler 1460 ms; ek yuk %.0f ms (%.1f%%)\n",
                ort_donus, ort, ort - 1460.0, (ort - 1460.0) / 14.6);
    XCloseDisplay(d);
    return 0;
}
