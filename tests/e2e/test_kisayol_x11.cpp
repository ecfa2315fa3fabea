// X11 hotkeys: the real listener over the X11 backend, keys pressed with xdotool.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "core/kisayol.h"
#include "core/kuyruk.h"
#include "denetim/kisayol_dinleyici.h"
#include "platform/x11/kisayollar_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/x11/hata_tuzagi.h"
#include "x11_yardimci.h"

namespace tarvix {
namespace {

using namespace std::chrono_literals;
using platform::x11::XHataTuzagi;
using test::bekle;
using test::xdotool;

constexpr int ALT = 0x1, CTRL = 0x2, SHIFT = 0x4, TEKRARSIZ = 0x4000;

// Every key of the settings' key table reaches the X key it names.
TEST(TusSembolu, AyarMetniAyniXTusunaCevrilir) {
    const std::pair<const char*, const char*> durumlar[] = {
        {"alt+o", "o"},      {"alt+z", "z"},        {"ctrl+0", "0"},      {"alt+9", "9"},
        {"alt+f1", "F1"},    {"alt+f12", "F12"},    {"alt+space", "space"}, {"alt+enter", "Return"},
        {"alt+tab", "Tab"},  {"alt+insert", "Insert"}, {"alt+delete", "Delete"}, {"alt+home", "Home"},
        {"alt+end", "End"},  {"alt+pageup", "Prior"}, {"alt+pagedown", "Next"}, {"alt+left", "Left"},
        {"alt+up", "Up"},    {"alt+right", "Right"}, {"alt+down", "Down"},
    };
    for (const auto& [metin, beklenen] : durumlar) {
        const auto k = ayar::kisayol_coz(metin);
        ASSERT_TRUE(k) << metin;
        const char* ad = XKeysymToString(platform::x11::tus_sembolu(k->tus));
        EXPECT_STREQ(ad ? ad : "(yok)", beklenen) << metin;
    }
    EXPECT_EQ(platform::x11::tus_sembolu(0x1B), 0u);  // Escape is not in the table
}

class KisayolX11 : public ::testing::Test {
protected:
    void SetUp() override {
        X_EKRANI_GEREK();
        ASSERT_TRUE(baglanti_);
        kuyruk_ = std::make_shared<Kuyruk<KisayolEylemi>>();
    }
    void TearDown() override {
        if (dinleyici_) {
            dinleyici_->durdur();
            dinleyici_->bitmesini_bekle(2s);
        }
        // Leave CapsLock and NumLock off for the desktop tests that type after us.
        XkbStateRec durum{};
        if (baglanti_ && XkbGetState(*baglanti_, XkbUseCoreKbd, &durum) == Success) {
            if (durum.locked_mods & LockMask) xdotool("key Caps_Lock");
            if (durum.locked_mods & Mod2Mask) xdotool("key Num_Lock");
        }
    }

    void baslat(KisayolBaglari baglar) {
        dinleyici_ = std::make_unique<KisayolDinleyici>(std::move(baglar), [q = kuyruk_](KisayolEylemi e) { q->koy(e); },
                                                        std::make_unique<platform::x11::X11KisayolSistemi>());
        dinleyici_->baslat();
        ASSERT_TRUE(dinleyici_->hazir_bekle(3s));
    }

    // The next action, waiting at most a few seconds; none when none came.
    std::optional<KisayolEylemi> sonraki() {
        std::optional<KisayolEylemi> olay;
        bekle([&] {
            auto o = kuyruk_->hemen_al();
            if (o) olay = *o;
            return o.has_value();
        });
        return olay;
    }

    // Whether `maske` + `tus` can be grabbed by another client right now.
    bool baskasi_kavrayabilir(KeySym tus, unsigned int maske) {
        Display* d = *baglanti_;
        const KeyCode kod = XKeysymToKeycode(d, tus);
        XHataTuzagi tuzak(d);
        XGrabKey(d, kod, maske, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync);
        const bool oldu = tuzak.bitir() == 0;
        XUngrabKey(d, kod, maske, DefaultRootWindow(d));
        XSync(d, False);
        return oldu;
    }

    test::XBaglanti baglanti_;
    std::shared_ptr<Kuyruk<KisayolEylemi>> kuyruk_;
    std::unique_ptr<KisayolDinleyici> dinleyici_;
};

TEST_F(KisayolX11, VarsayilanKisayollarCalisirKilitTuslariAcikkenDe) {
    std::vector<std::string> tanimsiz;
    baslat(baglari_kur(Ayarlar{}, tanimsiz));
    EXPECT_TRUE(tanimsiz.empty());
    EXPECT_TRUE(dinleyici_->hatalar().empty());

    ASSERT_TRUE(xdotool("key alt+o"));
    EXPECT_EQ(sonraki(), KisayolEylemi::oku);
    // Combinations that are not registered give nothing: the next event is the next hotkey.
    ASSERT_TRUE(xdotool("key ctrl+o alt+shift+o o alt+Down"));
    EXPECT_EQ(sonraki(), KisayolEylemi::gez_asagi);

    // CapsLock and NumLock on (each, then both) must not hide the hotkeys.
    ASSERT_TRUE(xdotool("key Caps_Lock key alt+y"));
    EXPECT_EQ(sonraki(), KisayolEylemi::yaz);
    ASSERT_TRUE(xdotool("key Num_Lock key alt+k"));
    EXPECT_EQ(sonraki(), KisayolEylemi::kilit);
    ASSERT_TRUE(xdotool("key Caps_Lock key alt+g"));
    EXPECT_EQ(sonraki(), KisayolEylemi::gizle);
    ASSERT_TRUE(xdotool("key Num_Lock"));

    // Stopped from this thread, the listener ends and another client may take the combination.
    EXPECT_FALSE(baskasi_kavrayabilir(XK_o, Mod1Mask));
    dinleyici_->durdur();
    ASSERT_TRUE(dinleyici_->bitmesini_bekle(2s));
    EXPECT_TRUE(baskasi_kavrayabilir(XK_o, Mod1Mask));
    EXPECT_TRUE(baskasi_kavrayabilir(XK_o, Mod1Mask | LockMask));
}

TEST_F(KisayolX11, BaskaIstemcininTuttuguKisayolReddedilirDigerleriCalisir) {
    Display* d = *baglanti_;
    const KeyCode f9 = XKeysymToKeycode(d, XK_F9);
    XGrabKey(d, f9, ControlMask | ShiftMask, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync);
    XSync(d, False);

    baslat({{KIMLIK_OKU, {CTRL | SHIFT | TEKRARSIZ, 0x78, "ctrl+shift+f9"}},
            {KIMLIK_YAZ, {ALT | TEKRARSIZ, 'Y', "alt+y"}},
            {KIMLIK_KILIT, {ALT | TEKRARSIZ, 'Y', "Alt+Y"}}});  // same combination twice
    EXPECT_EQ(dinleyici_->hatalar(),
              (std::vector<std::string>{
                  "CTRL+SHIFT+F9 kisayolu kaydedilemedi — baska bir program kullaniyor olabilir.",
                  "ALT+Y kisayolu kaydedilemedi — baska bir program kullaniyor olabilir."}));
    ASSERT_TRUE(xdotool("key alt+y"));
    EXPECT_EQ(sonraki(), KisayolEylemi::yaz);
    // The refused combination left no grab behind on its other lock variants.
    EXPECT_TRUE(baskasi_kavrayabilir(XK_F9, ControlMask | ShiftMask | LockMask));
    XUngrabKey(d, f9, ControlMask | ShiftMask, DefaultRootWindow(d));
    XSync(d, False);
}

TEST_F(KisayolX11, BasiliTutulanKisayolTekrarsizsaTekOlayVerir) {
    for (const bool tekrarsiz : {true, false}) {
        SCOPED_TRACE(tekrarsiz ? "MOD_NOREPEAT" : "tekrarli");
        baslat({{KIMLIK_OKU, {ALT | (tekrarsiz ? TEKRARSIZ : 0), 'O', "alt+o"}},
                {KIMLIK_KILIT, {ALT | TEKRARSIZ, 'K', "alt+k"}}});
        // Held well past the server's auto-repeat delay.
        ASSERT_TRUE(xdotool("keydown alt+o sleep 1.5 keyup alt+o key alt+k"));
        int oku = 0;
        std::optional<KisayolEylemi> olay;
        while ((olay = sonraki()) == KisayolEylemi::oku) ++oku;
        EXPECT_EQ(olay, KisayolEylemi::kilit);
        if (tekrarsiz)
            EXPECT_EQ(oku, 1);
        else
            EXPECT_GT(oku, 1);
        dinleyici_->durdur();
        ASSERT_TRUE(dinleyici_->bitmesini_bekle(2s));
    }
}

TEST_F(KisayolX11, BitirBekleyeniHerIplikteSonlandirir) {
    // Asked while bekle waits, from another thread.
    platform::x11::X11KisayolSistemi sistem;
    std::atomic<int> sonuc{99};
    std::thread iplik([&] {
        sistem.baslat();
        int kimlik = 0;
        sonuc = sistem.bekle(kimlik);
    });
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(sonuc.load(), 99);  // still waiting
    sistem.bitir();
    iplik.join();
    EXPECT_EQ(sonuc.load(), 0);

    // Asked before bekle: kept for it.
    platform::x11::X11KisayolSistemi erken;
    erken.baslat();
    erken.bitir();
    int kimlik = 0;
    EXPECT_EQ(erken.bekle(kimlik), 0);
}

TEST(KisayolX11Ekransiz, EkranYoksaKayitReddedilirBekleHataVerir) {
    const char* eski = std::getenv("DISPLAY");
    const std::string saklanan = eski ? eski : "";
    setenv("DISPLAY", ":987", 1);  // nobody listens there
    platform::x11::X11KisayolSistemi sistem;
    sistem.baslat();
    if (eski) setenv("DISPLAY", saklanan.c_str(), 1); else unsetenv("DISPLAY");
    EXPECT_FALSE(sistem.kaydet(1, ALT | TEKRARSIZ, 'O'));
    int kimlik = 0;
    EXPECT_LT(sistem.bekle(kimlik), 0);
}

}  // namespace
}  // namespace tarvix
