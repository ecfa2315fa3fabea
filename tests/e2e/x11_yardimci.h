#pragma once
// Helpers of the X11 desktop tests: a connection of the test's own, xdotool, polling for state.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace tarvix::test {

// The test's own X connection, standing for "another program" on the desktop.
class XBaglanti {
public:
    XBaglanti() : d_(XOpenDisplay(nullptr)) {}
    ~XBaglanti() {
        if (d_) XCloseDisplay(d_);
    }
    XBaglanti(const XBaglanti&) = delete;
    XBaglanti& operator=(const XBaglanti&) = delete;
    Display* operator*() const { return d_; }
    explicit operator bool() const { return d_ != nullptr; }

private:
    Display* d_;
};

inline bool xdotool(const std::string& argumanlar) {
    return std::system(("xdotool " + argumanlar + " >/dev/null 2>&1").c_str()) == 0;
}

// Keycodes the X server holds down. A key pressed through XTest stays down until its release
// arrives; xdotool aimed at a window that closes on the press never sends it, and every later
// press of that key is then lost.
inline std::vector<int> basili_tuslar(Display* d) {
    char harita[32] = {};
    XQueryKeymap(d, harita);
    std::vector<int> tuslar;
    for (int i = 0; i < 256; ++i)
        if (harita[i / 8] & (1 << (i % 8))) tuslar.push_back(i);
    return tuslar;
}

// Polls `kosul` until it holds or `sure` has passed; answers its last value.
template <class Kosul>
bool bekle(Kosul kosul, std::chrono::milliseconds sure = std::chrono::seconds(5)) {
    const auto son = std::chrono::steady_clock::now() + sure;
    while (!kosul()) {
        if (std::chrono::steady_clock::now() > son) return kosul();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace tarvix::test

// Desktop tests need the X server that scripts/test starts.
#define X_EKRANI_GEREK()                                                  \
    do {                                                                  \
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";       \
    } while (0)
