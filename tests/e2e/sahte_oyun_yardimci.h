#pragma once
// Starting the stand-in game client (tools/sahte_oyun, built beside the tests) on the test's X
// display, and waiting for its window.
// Qt before Xlib: Xlib's macros (Status, Bool) break Qt's headers.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/surec.h"

namespace tarvix::test {

inline std::filesystem::path sahte_oyun_yolu() {
    return platform::calistirilabilir_yolu().parent_path() / "sro_client.exe";
}

// The stand-in game running with the given arguments; ended with the object.
class SahteOyun {
public:
    // `program`: the executable to start (a renamed copy makes its process name unique).
    SahteOyun(const QString& program, const QStringList& argumanlar) {
        surec_.setProgram(program);
        surec_.setArguments(argumanlar);
        surec_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        surec_.start();
        surec_.waitForStarted(10000);
    }
    ~SahteOyun() { bitir(); }
    void bitir() {
        if (surec_.state() == QProcess::NotRunning) return;
        surec_.kill();
        surec_.waitForFinished(10000);
    }
    bool calisiyor() const { return surec_.state() == QProcess::Running; }
    qint64 kimlik() const { return surec_.processId(); }

private:
    QProcess surec_;
};

inline std::string x_basligi(Display* d, Window w) {
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    std::string s;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(d, "UTF8_STRING", False), &tur, &bicim, &adet, &kalan, &veri) == Success &&
        veri) {
        s.assign(reinterpret_cast<char*>(veri), adet);
        XFree(veri);
    }
    return s;
}

// The mapped client window titled `baslik` (searched two levels below the root, so under a
// reparenting window manager too), waiting at most `sure`; 0 when it did not show.
inline Window pencere_bekle(Display* d, const std::string& baslik,
                            std::chrono::milliseconds sure = std::chrono::seconds(15)) {
    const auto son = std::chrono::steady_clock::now() + sure;
    while (std::chrono::steady_clock::now() < son) {
        Window r, e, *cocuklar = nullptr;
        unsigned int n = 0;
        Window bulunan = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &r, &e, &cocuklar, &n)) {
            for (unsigned int i = 0; i < n && !bulunan; ++i) {
                Window* torunlar = nullptr;
                unsigned int m = 0;
                std::vector<Window> adaylar{cocuklar[i]};
                if (XQueryTree(d, cocuklar[i], &r, &e, &torunlar, &m)) {
                    adaylar.insert(adaylar.end(), torunlar, torunlar + m);
                    if (torunlar) XFree(torunlar);
                }
                for (Window w : adaylar) {
                    XWindowAttributes o{};
                    if (x_basligi(d, w) == baslik && XGetWindowAttributes(d, w, &o) && o.map_state == IsViewable) {
                        bulunan = w;
                        break;
                    }
                }
            }
            if (cocuklar) XFree(cocuklar);
        }
        if (bulunan) return bulunan;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

}  // namespace tarvix::test
