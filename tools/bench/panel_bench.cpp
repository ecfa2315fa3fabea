// Measurement of the running overlay, not a test: run by hand through tools/bench/panel_bench.sh
// (a private X server with openbox), on a quiet machine.
//
//   panel_bench [--baslatma N] [--okuma N]
//
// 1. Start to visible panel: from starting `tarvix --panel` until its window is mapped, and until
//    its top bar is painted on the screen (N starts, default 5; median, min, max).
// 2. Read hotkey to rows listed: from the Alt+O press (XTest) until the panel's row area changes,
//    with fresh chat lines each time, the default chat box and a loopback translation service
//    (N reads, default 10; median, min, max). Each read is checked in the activity log.
// 3. Resident memory (VmRSS, VmHWM) of tarvix 3 s after its panel showed.
//
// The stand-in game (sro_client.exe) and tarvix are taken from the folder of this program.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

// httplib before Xlib: Xlib's macros (Success, Status) break its declarations.
#include "unit/ceviri_sunucu.h"

#include "e2e/okuma_yardimci.h"
#include "e2e/sahte_oyun_yardimci.h"
#include "e2e/x11_yardimci.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace tarvix;
using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;

namespace {

int yoksay(Display*, XErrorEvent*) { return 0; }

double ms(Saat::duration s) { return std::chrono::duration<double, std::milli>(s).count(); }

struct Ozet {
    double orta = 0, en_az = 0, en_cok = 0;
};
Ozet ozetle(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double orta = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {orta, v.front(), v.back()};
}
void yaz(const char* ad, const std::vector<double>& v) {
    const Ozet o = ozetle(v);
    std::printf("%-40s median %8.1f ms   min %8.1f   max %8.1f   (n=%zu)\n", ad, o.orta, o.en_az, o.en_cok, v.size());
}

std::string yuk() {
    std::ifstream g("/proc/loadavg");
    std::string a, b, c;
    g >> a >> b >> c;
    return a + " " + b + " " + c;
}

long durum_kb(long pid, const std::string& alan) {
    std::ifstream g("/proc/" + std::to_string(pid) + "/status");
    std::string satir;
    while (std::getline(g, satir))
        if (satir.rfind(alan + ":", 0) == 0) return std::stol(satir.substr(alan.size() + 1));
    return -1;
}

// The top bar's colour #171d27 in the panel's first rows of pixels: the panel has been painted.
bool ust_cubuk_boyali(Display* d, const test::Dikdortgen& p) {
    if (p.genislik < 100) return false;
    const auto px = test::pikseller(d, {p.x + 4, p.y + 4, 4, 4});
    return !px.empty() && std::all_of(px.begin(), px.end(), [](unsigned long c) { return (c & 0xffffff) == 0x171d27; });
}

void alt_o(Display* d) {
    const KeyCode alt = XKeysymToKeycode(d, XK_Alt_L), o = XKeysymToKeycode(d, XK_o);
    XTestFakeKeyEvent(d, alt, True, 0);
    XTestFakeKeyEvent(d, o, True, 0);
    XTestFakeKeyEvent(d, o, False, 0);
    XTestFakeKeyEvent(d, alt, False, 0);
    XFlush(d);
}

// A chat message unlike every other one the run makes: six words drawn from a list, so that no
// line is taken for one already shown (similarity 0.9 or more).
std::string mesaj(std::uint32_t& tohum) {
    static const std::vector<std::string> KELIMELER{
        "anyone", "selling", "stone", "cheap", "meet", "west", "gate", "cleric", "cave", "necklace", "elixir",
        "stall", "town", "party", "level", "fortress", "war", "quest", "dungeon", "trader", "caravan", "horse",
        "river", "bridge", "morning", "friend", "online", "later", "tonight", "hunting", "teleport", "nearest",
        "blue", "armor", "sword", "shield", "market", "price", "north", "south", "mountain", "forest", "castle",
        "silver", "golden", "window", "garden", "letter", "winter", "summer", "yellow", "purple", "orange"};
    std::string s;
    for (int i = 0; i < 6; ++i) {
        tohum = tohum * 1664525u + 1013904223u;
        s += (i ? " " : "") + KELIMELER[(tohum >> 8) % KELIMELER.size()];
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication uyg(argc, argv);
    int baslatma_sayisi = 5, okuma_sayisi = 10;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--baslatma") baslatma_sayisi = std::max(1, std::atoi(argv[++i]));
        else if (std::string(argv[i]) == "--okuma") okuma_sayisi = std::max(1, std::atoi(argv[++i]));
    }
    if (!std::getenv("DISPLAY")) {
        std::cerr << "DISPLAY yok: tools/bench/panel_bench.sh ile calistirin\n";
        return 2;
    }
    XSetErrorHandler(yoksay);
    test::XBaglanti d;
    if (!d) return 2;
    const auto bin = platform::calistirilabilir_yolu().parent_path();
    const QString tarvix_yolu = QString::fromStdString((bin / "tarvix").string());

    QTemporaryDir klasor;
    const std::filesystem::path klasor_yolu = klasor.path().toStdString();
    const QString sohbet = klasor.filePath("sohbet.txt");
    std::uint32_t tohum = 7;
    std::ofstream(sohbet.toStdString(), std::ios::binary) << "Crix(Party):" << mesaj(tohum) << "\n";
    test::CeviriSunucusu sunucu;

    std::printf("load average at start: %s\n", yuk().c_str());
    test::SahteOyun oyun(QString::fromStdString(test::sahte_oyun_yolu().string()), {"--sohbet", sohbet});
    const Window oyun_penceresi = test::pencere_bekle(*d, "SRO_Client");
    if (!oyun_penceresi) {
        std::cerr << "sahte oyun penceresi gorunmedi\n";
        return 1;
    }
    test::xdotool("windowactivate --sync " + std::to_string(oyun_penceresi));

    // ---- 1. Start to visible panel ----------------------------------------------------------
    std::vector<double> eslendi, boyandi;
    std::optional<test::Tarvix> tarvix;
    for (int i = 0; i < baslatma_sayisi; ++i) {
        tarvix.reset();
        std::filesystem::remove_all(klasor_yolu / "kayitlar");
        const auto t0 = Saat::now();
        tarvix.emplace(tarvix_yolu, klasor.path(), QString::fromStdString(sunucu.google_url()),
                       QString::fromStdString(sunucu.mymemory_url()), klasor.filePath("tarvix_cikti.txt"));
        Window panel = 0;
        const auto son = t0 + 60s;
        while (!(panel = test::surec_penceresi(*d, tarvix->kimlik())) && Saat::now() < son)
            std::this_thread::sleep_for(2ms);
        if (!panel) {
            std::cerr << "panel gorunmedi\n";
            return 1;
        }
        eslendi.push_back(ms(Saat::now() - t0));
        while (!ust_cubuk_boyali(*d, test::ekrandaki_yeri(*d, panel)) && Saat::now() < son)
            std::this_thread::sleep_for(2ms);
        boyandi.push_back(ms(Saat::now() - t0));
    }

    // ---- 3. Resident memory after start (the last start) ------------------------------------
    std::this_thread::sleep_for(3s);
    const long rss = durum_kb(tarvix->kimlik(), "VmRSS"), hwm = durum_kb(tarvix->kimlik(), "VmHWM");

    // ---- 2. Read hotkey to rows listed ------------------------------------------------------
    const Window panel = test::surec_penceresi(*d, tarvix->kimlik());
    auto satir_alani = [&] {
        const auto p = test::ekrandaki_yeri(*d, panel);
        return test::Dikdortgen{p.x + 2, p.y + 32, p.genislik - 4, p.yukseklik - 34};
    };
    const auto oyun_yeri = test::ekrandaki_yeri(*d, oyun_penceresi);
    const test::Dikdortgen sohbet_kutusu{oyun_yeri.x, oyun_yeri.y + 1205, 900,
                                         std::min(160, DisplayHeight(*d, DefaultScreen(*d)) - oyun_yeri.y - 1205)};
    std::vector<double> okumalar;
    int tur = 0;
    // One read first, so the listener is known to hold its keys and the OCR engine is warm.
    for (int i = -1; i < okuma_sayisi; ++i) {
        ++tur;
        const std::size_t kayit_once = test::kayitlari_oku(klasor_yolu).size();
        // Three fresh lines replace the chat: the stand-in shows a rewritten file afresh.
        std::string metin;
        for (int k = 0; k < 3; ++k) metin += std::string(k == 1 ? "Hassan7:" : "Crix(Party):") + mesaj(tohum) + "\n";
        const auto sohbet_once = test::pikseller(*d, sohbet_kutusu);
        std::ofstream(sohbet.toStdString(), std::ios::binary | std::ios::trunc) << metin;
        // The stand-in looks at its file every 150 ms: read once the new lines are on the screen.
        test::bekle([&] { return test::pikseller(*d, sohbet_kutusu) != sohbet_once; }, 10s);

        // The warm-up press is repeated: one made before the listener grabbed its keys is lost.
        const auto once = test::pikseller(*d, satir_alani());
        auto t0 = Saat::now();
        bool degisti = false;
        for (int deneme = 0; deneme < (i < 0 ? 4 : 1) && !degisti; ++deneme) {
            t0 = Saat::now();
            alt_o(*d);
            const auto son = t0 + (i < 0 ? 20s : 60s);
            while (!(degisti = test::pikseller(*d, satir_alani()) != once) && Saat::now() < son)
                std::this_thread::sleep_for(3ms);
        }
        const double sure = ms(Saat::now() - t0);
        // Wait for the records too, so the next round starts after this read has ended.
        const bool kaydedildi = test::bekle([&] { return test::kayitlari_oku(klasor_yolu).size() > kayit_once; }, 30s);
        std::this_thread::sleep_for(300ms);
        if (!kaydedildi || !degisti) {
            std::fprintf(stderr, "okuma %d: satir gelmedi (ayni sayilmis olabilir)\n", tur);
            if (i < 0) return 1;
            continue;
        }
        if (i >= 0) okumalar.push_back(sure);
    }

    std::printf("\n");
    yaz("start -> panel mapped", eslendi);
    yaz("start -> panel painted", boyandi);
    yaz("Alt+O -> rows listed (loopback service)", okumalar);
    std::printf("%-40s VmRSS %ld kB   VmHWM %ld kB\n", "resident memory 3 s after start", rss, hwm);
    std::printf("load average at end: %s   (cores: %ld)\n", yuk().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    return 0;
}
