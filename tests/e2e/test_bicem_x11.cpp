// X11 overlay window styles on real windows under the test's window manager: click-through,
// no focus on click, EWMH states, show without activation, hide.
// Qt before Xlib: Xlib's macros (Status, Bool) break Qt's headers.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/x11/bicem_x11.h"
#include "platform/hata.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/hata_tuzagi.h"
#include "x11_yardimci.h"

namespace tarvix {
namespace {

using namespace std::chrono_literals;
using test::bekle;
using test::xdotool;

// Holds the connection, the style object under test and the windows made for one test. The tests
// style a window through bicem_, then judge the result from outside: by real clicks and focus
// changes from xdotool and by the properties on the server.
class BicemX11 : public ::testing::Test {
protected:
    void SetUp() override {
        X_EKRANI_GEREK();
        ASSERT_TRUE(baglanti_);
        d_ = *baglanti_;
        bicem_ = std::make_unique<platform::x11::X11PencereBicemi>();
    }
    // Runs even when SetUp stopped early. Then d_ is still null and the list is empty, so no X
    // call is made. The final XSync waits until the server has destroyed the windows, so they
    // cannot cover those of the next test.
    void TearDown() override {
        for (Window w : pencereler_) XDestroyWindow(d_, w);
        if (d_) XSync(d_, False);
    }

    // A window at (x, y) that records button presses; `cercevesiz` drops the frame as a
    // frameless toolkit window does. Not mapped.
    Window pencere(int x, int y, int g, int y_, bool cercevesiz) {
        const Window w = XCreateSimpleWindow(d_, DefaultRootWindow(d_), x, y, g, y_, 0, 0, 0xffffff);
        // Without ButtonPressMask the server would not report presses on this window to d_, and
        // tikla could not tell who got the click.
        XSelectInput(d_, w, ButtonPressMask | StructureNotifyMask);
        XSizeHints ipucu{};
        // Marks position and size as chosen by the user, so that the manager keeps them instead of
        // placing the window itself. The tests need the exact overlap of panel and game.
        ipucu.flags = USPosition | USSize;
        ipucu.x = x;
        ipucu.y = y;
        ipucu.width = g;
        ipucu.height = y_;
        XSetWMNormalHints(d_, w, &ipucu);
        // Like a toolkit: the manager may hand focus over with WM_TAKE_FOCUS.
        Atom protokoller[] = {XInternAtom(d_, "WM_DELETE_WINDOW", False), XInternAtom(d_, "WM_TAKE_FOCUS", False)};
        XSetWMProtocols(d_, w, protokoller, 2);
        if (cercevesiz) {
            const long motif[5] = {2, 0, 0, 0, 0};  // flags: decorations; decorations: none
            const Atom a = XInternAtom(d_, "_MOTIF_WM_HINTS", False);
            // Format 32 means an array of C long for Xlib, even where long has 64 bits; an int
            // array would be misread.
            XChangeProperty(d_, w, a, a, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
        }
        // The server must know the window before other clients, such as the manager or xdotool,
        // are pointed at it.
        XSync(d_, False);
        pencereler_.push_back(w);
        return w;
    }

    bool gorunur(Window w) {
        XWindowAttributes n{};
        return XGetWindowAttributes(d_, w, &n) && n.map_state == IsViewable;
    }
    // Mapping goes through the window manager, so the window is not on screen when XMapWindow
    // returns; the wait makes it ready to be clicked.
    Window eslenmis_pencere(int x, int y, int g, int y_, bool cercevesiz) {
        const Window w = pencere(x, y, g, y_, cercevesiz);
        XMapWindow(d_, w);
        EXPECT_TRUE(bekle([&] { return gorunur(w); }));
        return w;
    }

    // The names of the EWMH states now on the window; empty when the property is missing. The
    // names and the property data are allocated by Xlib and are freed with XFree here.
    std::vector<std::string> durumlar(Window w) {
        std::vector<std::string> adlar;
        Atom tur;
        int bicim;
        unsigned long adet, kalan;
        unsigned char* veri = nullptr;
        if (XGetWindowProperty(d_, w, XInternAtom(d_, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &tur,
                               &bicim, &adet, &kalan, &veri) == Success && veri) {
            for (unsigned long i = 0; i < adet; ++i) {
                char* ad = XGetAtomName(d_, reinterpret_cast<Atom*>(veri)[i]);
                adlar.emplace_back(ad);
                XFree(ad);
            }
            XFree(veri);
        }
        return adlar;
    }
    bool durumda(Window w, const std::string& durum) {
        const auto v = durumlar(w);
        return std::find(v.begin(), v.end(), durum) != v.end();
    }

    Window odak() {
        Window w = 0;
        int geri = 0;
        XGetInputFocus(d_, &w, &geri);
        return w;
    }
    // Waits for the X input focus as well as for xdotool's activation, because the tests compare
    // against odak(), which asks the server.
    void odakla(Window w) {
        ASSERT_TRUE(xdotool("windowactivate --sync " + std::to_string(w)));
        ASSERT_TRUE(bekle([&] { return odak() == w; }));
    }

    // Clicks the middle of `w` and answers which of `adaylar` got the press (0: none).
    Window tikla(Window w, const std::vector<Window>& adaylar) {
        XWindowAttributes n{};
        XGetWindowAttributes(d_, w, &n);
        int x = 0, y = 0;
        Window cocuk;
        // The click point in root coordinates. For the 300 x 200 panel at (250, 250) it is (400,
        // 350), which also lies inside the 700 x 500 game window at (100, 100), so either window
        // can receive the press.
        XTranslateCoordinates(d_, w, DefaultRootWindow(d_), n.width / 2, n.height / 2, &x, &y, &cocuk);
        XSync(d_, False);
        XEvent atilan;
        // Drops presses left from an earlier click; otherwise one of them could be taken for the
        // answer to this one.
        while (XCheckTypedEvent(d_, ButtonPress, &atilan)) {
        }
        if (!xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1")) return 0;
        Window alan = 0;
        bekle([&] {
            XEvent e;
            // Takes only button presses out of the queue and leaves other events there. A press on
            // a window outside `adaylar` is dropped, and after two seconds without a match the
            // answer stays 0.
            while (XCheckTypedEvent(d_, ButtonPress, &e))
                if (std::count(adaylar.begin(), adaylar.end(), e.xbutton.window)) alan = e.xbutton.window;
            return alan != 0;
        }, 2s);
        return alan;
    }

    // Members are destroyed in reverse order, so bicem_ goes before baglanti_. d_ is only a
    // borrowed pointer to the connection's display.
    test::XBaglanti baglanti_;
    Display* d_ = nullptr;
    std::unique_ptr<platform::PencereBicemi> bicem_;
    std::vector<Window> pencereler_;
};

// The first click shows that the panel does cover the game at that point; only then does a click
// reaching the game prove anything. The later steps switch both ways, so a style that could be set
// but not taken back would fail.
TEST_F(BicemX11, GecirgenPanelinTiklamasiAltindakiPencereyeGider) {
    const Window alt = eslenmis_pencere(100, 100, 700, 500, false);
    const Window panel = eslenmis_pencere(250, 250, 300, 200, true);
    bicem_->en_ustte_tut(panel, true);
    ASSERT_EQ(tikla(panel, {alt, panel}), panel);

    bicem_->tiklama_gecirgen(panel, true);
    EXPECT_EQ(tikla(panel, {alt, panel}), alt);
    bicem_->panel_bicemi(panel, true, false);  // unlocked
    EXPECT_EQ(tikla(panel, {alt, panel}), panel);
    bicem_->panel_bicemi(panel, true, true);  // locked
    EXPECT_EQ(tikla(panel, {alt, panel}), alt);
}

TEST_F(BicemX11, EtkinlesmezPencereTiklanincaOdagiAlmaz) {
    struct Durum {
        const char* ad;
        void (*bicimle)(platform::PencereBicemi&, Window);
        bool odak_kalir;
    };
    const Durum durumlar[] = {
        {"arac penceresi", [](platform::PencereBicemi& b, Window w) { b.arac_penceresi_yap(w); }, true},
        {"serbest panel", [](platform::PencereBicemi& b, Window w) { b.panel_bicemi(w, true, false); }, true},
        // Writing mode: the panel may take the focus. And a plain window does: the check can fail.
        {"yazma kipi", [](platform::PencereBicemi& b, Window w) { b.panel_bicemi(w, false, false); }, false},
        {"siradan pencere", [](platform::PencereBicemi&, Window) {}, false},
    };
    for (const auto& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        const Window oyun = eslenmis_pencere(100, 100, 700, 500, false);
        const Window panel = eslenmis_pencere(250, 250, 300, 200, true);
        durum.bicimle(*bicem_, panel);
        bicem_->en_ustte_tut(panel, true);
        odakla(oyun);
        // The press must reach the panel in every row. Without this, an unchanged focus could
        // simply mean that the click missed.
        ASSERT_EQ(tikla(panel, {oyun, panel}), panel);
        if (durum.odak_kalir) {
            std::this_thread::sleep_for(300ms);  // time for the manager to (wrongly) move the focus
            EXPECT_EQ(odak(), oyun);
        } else {
            EXPECT_TRUE(bekle([&] { return odak() == panel; }));
        }
    }
}

// Under EWMH a mapped window's states are changed by asking the manager, while for an unmapped one
// the property is set beforehand and read when it is mapped. Both ways must end in the same
// states.
TEST_F(BicemX11, DurumlarEslenmisVeEslenmemisPencerelerdeOkunur) {
    for (const bool once_esle : {true, false}) {
        SCOPED_TRACE(once_esle ? "eslenmis" : "eslenmemis");
        const Window w = once_esle ? eslenmis_pencere(300, 300, 200, 150, true) : pencere(300, 300, 200, 150, true);
        bicem_->arac_penceresi_yap(w);
        bicem_->en_ustte_tut(w, true);
        if (!once_esle) {
            XMapWindow(d_, w);
            ASSERT_TRUE(bekle([&] { return gorunur(w); }));
        }
        EXPECT_TRUE(bekle([&] { return durumda(w, "_NET_WM_STATE_ABOVE") && durumda(w, "_NET_WM_STATE_SKIP_TASKBAR"); }));
        XWMHints* h = XGetWMHints(d_, w);
        ASSERT_NE(h, nullptr);
        // The input field counts only when its flag is set, so the flag is checked first. With
        // input false, the manager is told not to give the window the focus itself.
        EXPECT_TRUE(h->flags & InputHint);
        EXPECT_FALSE(h->input);
        XFree(h);

        // Each state is switched alone and waited for, as the manager updates the property some
        // time after the request.
        bicem_->en_ustte_tut(w, false);
        EXPECT_TRUE(bekle([&] { return !durumda(w, "_NET_WM_STATE_ABOVE"); }));
        bicem_->gorev_cubugu_dugmesi(w, true);
        EXPECT_TRUE(bekle([&] { return !durumda(w, "_NET_WM_STATE_SKIP_TASKBAR"); }));
        bicem_->gorev_cubugu_dugmesi(w, false);
        EXPECT_TRUE(bekle([&] { return durumda(w, "_NET_WM_STATE_SKIP_TASKBAR"); }));
    }
}

TEST_F(BicemX11, EtkinlestirmedenGosterVeGizle) {
    const Window oyun = eslenmis_pencere(100, 100, 700, 500, false);
    const Window panel = pencere(250, 250, 300, 200, true);  // a plain window: it would take the focus
    odakla(oyun);

    bicem_->etkinlestirmeden_goster(panel);
    ASSERT_TRUE(bekle([&] { return gorunur(panel); }));
    // Focus could still move shortly after the window appears, so an immediate check would pass
    // too early.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(odak(), oyun);
    EXPECT_TRUE(bekle([&] { return durumda(panel, "_NET_WM_STATE_ABOVE"); }));

    bicem_->arac_penceresi_yap(panel);
    ASSERT_TRUE(bekle([&] { return durumda(panel, "_NET_WM_STATE_SKIP_TASKBAR"); }));
    // A manager may clear the state property when a window is withdrawn, so hiding is what puts
    // the states at risk before the second showing.
    bicem_->gizle(panel);
    EXPECT_TRUE(bekle([&] { return !gorunur(panel); }));

    // Shown again: still above and without a taskbar entry, whatever the manager dropped.
    bicem_->etkinlestirmeden_goster(panel);
    ASSERT_TRUE(bekle([&] { return gorunur(panel); }));
    EXPECT_TRUE(bekle([&] { return durumda(panel, "_NET_WM_STATE_ABOVE") && durumda(panel, "_NET_WM_STATE_SKIP_TASKBAR"); }));
    EXPECT_EQ(odak(), oyun);
}

// The toolkit's own window, as the panel has it: frameless, on top, its user time kept on a
// separate window, focus offered with WM_TAKE_FOCUS.
TEST_F(BicemX11, QtPenceresiOdakAlmadanGorunurVeTiklamayiGecirir) {
    int argc = 1;
    char ad[] = "test_bicem_x11";
    char* argv[] = {ad, nullptr};
    // QApplication keeps references to argc and argv, so they are declared before it and outlive
    // it.
    QApplication uygulama(argc, argv);
    // Counts the presses that Qt delivers, the only sign in this test that the panel itself was
    // clicked.
    struct Panel : QWidget {
        int basis = 0;
        void mousePressEvent(QMouseEvent*) override { ++basis; }
    } panel;
    panel.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    panel.setGeometry(250, 250, 300, 200);
    // winId() creates the native window without showing it, so the styles can be in place before
    // it is first mapped.
    const Window w = panel.winId();

    const Window oyun = eslenmis_pencere(100, 100, 700, 500, false);
    odakla(oyun);
    bicem_->panel_bicemi(w, true, true);
    bicem_->etkinlestirmeden_goster(w);
    // Like bekle, but runs Qt's events on each try; the panel handles its X events only when they
    // are processed.
    const auto qt_ile = [&](auto kosul) {
        return bekle([&] {
            QCoreApplication::processEvents();
            return kosul();
        });
    };
    ASSERT_TRUE(qt_ile([&] { return gorunur(w); }));
    EXPECT_TRUE(qt_ile([&] { return durumda(w, "_NET_WM_STATE_ABOVE") && durumda(w, "_NET_WM_STATE_SKIP_TASKBAR"); }));
    EXPECT_EQ(odak(), oyun);

    EXPECT_EQ(tikla(w, {oyun}), oyun);  // locked: the game gets the click
    bicem_->panel_bicemi(w, true, false);
    XSync(d_, False);
    // Qt receives the panel's presses on its own connection, so tikla cannot see them on d_. 0
    // here means only that the game got nothing; the counter below shows that the panel got the
    // click.
    EXPECT_EQ(tikla(w, {oyun}), 0u);
    EXPECT_TRUE(qt_ile([&] { return panel.basis > 0; }));  // free: the panel does
    QCoreApplication::processEvents();
    EXPECT_EQ(odak(), oyun);

    bicem_->gizle(w);
    EXPECT_TRUE(qt_ile([&] { return !gorunur(w); }));
}

// Uses the id of a window that did exist and is now destroyed, so the server rejects requests on
// it. Each style call must turn that into a PlatformHatasi.
TEST_F(BicemX11, OlmayanPencereHataVerirSureciBitirmez) {
    const Window w = pencere(0, 0, 10, 10, false);
    XDestroyWindow(d_, w);
    XSync(d_, False);
    // The window is already destroyed; left in the list, TearDown would destroy it a second time.
    pencereler_.clear();
    // A toolkit that sets its own handler after ours (Qt's xcb plugin does) must not blind us.
    platform::x11::XHataTuzagi(d_).bitir();  // ours is installed
    // Swallows every error silently. Code that relied on a handler installed once, earlier, would
    // notice nothing here and the calls below would not throw.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    EXPECT_THROW(bicem_->arac_penceresi_yap(w), platform::PlatformHatasi);
    EXPECT_THROW(bicem_->tiklama_gecirgen(w, true), platform::PlatformHatasi);
    EXPECT_THROW(bicem_->en_ustte_tut(w, true), platform::PlatformHatasi);
    EXPECT_THROW(bicem_->etkinlestirmeden_goster(w), platform::PlatformHatasi);
    EXPECT_THROW(bicem_->gizle(w), platform::PlatformHatasi);
    EXPECT_THROW(bicem_->gorev_cubugu_dugmesi(w, true), platform::PlatformHatasi);
}

}  // namespace
}  // namespace tarvix
