// The launcher on a real desktop (Xvfb + openbox): where it opens, its taskbar entry, dragging by
// the header, minimising with "—" and coming back as a taskbar click would bring it, and the
// close button's result.
#include <gtest/gtest.h>

#include <QPoint>
#include <QProcess>

#include "sahte_oyun_yardimci.h"

using namespace tarvix;

namespace {

// Xlib's default error handler prints the error and exits the process. With this one, a call on a
// window that is already gone just returns a failure status to its caller.
int yoksay(Display*, XErrorEvent*) { return 0; }

// Asks for the client's own corner in root coordinates. The x and y in a window's attributes count
// from its parent, which under a reparenting manager is the frame and not the screen.
QPoint konum(Display* d, Window w) {
    int x = 0, y = 0;
    Window cocuk;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &cocuk);
    return {x, y};
}

// IsViewable needs the window and all its ancestors mapped, so this turns false whether the
// manager unmaps the client itself or only a frame around it.
bool gorunur(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// True when the skip-taskbar atom is in the window's state list. Xlib hands 32-bit property items
// back as longs, which is why the data can be read as an Atom array. A window with no state
// property gives false, so it counts as having a taskbar entry.
bool gorev_cubugunda_yok(Display* d, Window w) {
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    bool yok = false;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &tur, &bicim, &adet,
                           &kalan, &veri) == Success &&
        veri) {
        const Atom atla = XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False);
        for (unsigned long i = 0; i < adet; ++i) yok |= reinterpret_cast<Atom*>(veri)[i] == atla;
        XFree(veri);
    }
    return yok;
}

// Up to 200 tries, 50 ms apart: about 10 seconds plus the time the condition takes. The window
// manager acts on its own schedule, so a single look could come too early.
template <class F>
bool bekle(F kosul) {
    for (int i = 0; i < 200; ++i) {
        if (kosul()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A failed ASSERT leaves only this helper; the test is marked failed but its body goes on.
void xdotool(const QStringList& argumanlar) {
    ASSERT_EQ(QProcess::execute("xdotool", argumanlar), 0) << argumanlar.join(' ').toStdString();
}

}  // namespace

TEST(BaslaticiX11, AcilirSuruklenirKuculurGeriGelirKapatilir) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok: masaustu testi atlandi";
    XSetErrorHandler(yoksay);
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XWindowAttributes kok{};
    XGetWindowAttributes(d, DefaultRootWindow(d), &kok);

    QProcess baslatici;
    baslatici.start(BASLATICI_ORNEGI, {});
    ASSERT_TRUE(baslatici.waitForStarted(10000));
    const Window w = test::pencere_bekle(d, "Tarvix", std::chrono::seconds(60));
    ASSERT_NE(w, 0u) << baslatici.readAllStandardError().toStdString();

    // Centred across, a third of the free height down; no frame from the window manager.
    const QPoint acilis(std::max(0, (kok.width - 820) / 2), std::max(0, (kok.height - 560) / 3));
    // On a 1920 x 1440 root the launcher is expected at ((1920 - 820) / 2, (1440 - 560) / 3) =
    // (550, 293).
    EXPECT_TRUE(bekle([&] { return konum(d, w) == acilis; })) << konum(d, w).x() << "," << konum(d, w).y();
    EXPECT_TRUE(bekle([&] { return !gorev_cubugunda_yok(d, w); })) << "a frameless launcher keeps a taskbar entry";

    // Dragged by the free part of the header.
    xdotool({"mousemove", QString::number(acilis.x() + 400), QString::number(acilis.y() + 20), "sleep", "0.2",
             "mousedown", "1", "sleep", "0.2", "mousemove", QString::number(acilis.x() + 415),
             QString::number(acilis.y() + 30), "sleep", "0.2", "mousemove", QString::number(acilis.x() + 430),
             QString::number(acilis.y() + 60), "sleep", "0.2", "mouseup", "1"});
    // Pressed at (400, 20) and released at (430, 60) from the opening corner, so the window must
    // have moved by the difference, (30, 40).
    const QPoint tasindi = acilis + QPoint(30, 40);
    EXPECT_TRUE(bekle([&] { return konum(d, w) == tasindi; })) << konum(d, w).x() << "," << konum(d, w).y();

    // "—" sits left of "✕" at the header's right end; both are 44 high.
    const QPoint yer = konum(d, w);
    xdotool({"mousemove", QString::number(yer.x() + 820 - 75), QString::number(yer.y() + 22), "sleep", "0.2", "click",
             "1"});
    EXPECT_TRUE(bekle([&] { return !gorunur(d, w); })) << "minimised";
    EXPECT_EQ(baslatici.state(), QProcess::Running);
    xdotool({"windowactivate", QString::number(w)});
    EXPECT_TRUE(bekle([&] { return gorunur(d, w); })) << "back from the taskbar";

    // The position is read again, since the click below is counted from where the window came
    // back.
    const QPoint son = konum(d, w);
    xdotool({"mousemove", QString::number(son.x() + 820 - 25), QString::number(son.y() + 22), "sleep", "0.2", "click",
             "1"});
    ASSERT_TRUE(baslatici.waitForFinished(30000));
    EXPECT_EQ(baslatici.readAllStandardOutput().trimmed(), "cikis");
    XCloseDisplay(d);
}
