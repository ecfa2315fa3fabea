// Writing into the stand-in game through the real X11 backends (XTest keys, the CLIPBOARD owner,
// the window manager's foreground): the line the game records is the one sent, a party message
// arrives after a leftover channel mark was cleared, a long message arrives in chunks. Needs the
// test's X display with a window manager (scripts/test); skipped without DISPLAY.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "sahte_oyun_yardimci.h"  // Qt and GoogleTest before Xlib: its macros (None, Status) break them

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/ayar.h"
#include "input/yaz.h"
#include "platform/fabrika.h"
#include "x11_yardimci.h"

using namespace tarvix;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Lines the game appended to its --giden file.
QStringList giden_satirlar(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList v;
    for (const QByteArray& s : f.readAll().split('\n'))
        if (!s.isEmpty()) v << QString::fromUtf8(s);
    return v;
}

bool giden_bekle(const QString& yol, qsizetype adet) {
    return test::bekle([&] { return giden_satirlar(yol).size() >= adet; }, 20s);
}

// The selection's text as another client reads it: TARGETS first, then UTF8_STRING.
struct PanoOkuma {
    std::vector<std::string> hedefler;
    std::optional<std::string> metin;
};

std::optional<std::vector<unsigned char>> donustur(Display* d, Window w, Atom hedef, Atom& tur, int& bicim) {
    const Atom pano = XInternAtom(d, "CLIPBOARD", False);
    const Atom ozellik = XInternAtom(d, "TARVIX_TEST_PANO", False);
    XConvertSelection(d, pano, hedef, ozellik, w, CurrentTime);
    XFlush(d);
    const auto son = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < son) {
        XEvent e;
        if (XCheckTypedWindowEvent(d, w, SelectionNotify, &e)) {
            if (e.xselection.property == None) return std::nullopt;
            unsigned long adet = 0, kalan = 0;
            unsigned char* veri = nullptr;
            XGetWindowProperty(d, w, ozellik, 0, 1 << 20, True, AnyPropertyType, &tur, &bicim, &adet, &kalan, &veri);
            std::vector<unsigned char> v;
            if (veri) {
                const std::size_t bayt = bicim == 32 ? adet * sizeof(long) : adet * (bicim / 8);
                v.assign(veri, veri + bayt);
                XFree(veri);
            }
            return v;
        }
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

PanoOkuma pano_oku(Display* d) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    PanoOkuma o;
    Atom tur = None;
    int bicim = 0;
    if (auto v = donustur(d, w, XInternAtom(d, "TARGETS", False), tur, bicim); v && tur == XA_ATOM) {
        const auto* atomlar = reinterpret_cast<const long*>(v->data());
        for (std::size_t i = 0; i < v->size() / sizeof(long); ++i) {
            char* ad = XGetAtomName(d, static_cast<Atom>(atomlar[i]));
            o.hedefler.emplace_back(ad ? ad : "");
            if (ad) XFree(ad);
        }
    }
    if (auto v = donustur(d, w, XInternAtom(d, "UTF8_STRING", False), tur, bicim)) o.metin = std::string(v->begin(), v->end());
    XDestroyWindow(d, w);
    return o;
}

class YazX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        ASSERT_TRUE(klasor_.isValid());
        ASSERT_TRUE(std::filesystem::exists(test::sahte_oyun_yolu())) << "sahte_oyun derlenmemis";
        ayar_yolu_ = std::filesystem::path(klasor_.path().toStdString()) / "ayar.json";
        giden_ = klasor_.filePath("giden.txt");
        pencereler_ = platform::pencereler_olustur();
        on_plan_ = platform::on_plan_olustur();
        pano_ = platform::pano_olustur();
        klavye_ = platform::klavye_surucusu_olustur();
    }

    // The stand-in game, with its window mapped.
    void oyunu_baslat(QStringList ek = {}) {
        oyun_ = std::make_unique<test::SahteOyun>(QString::fromStdString(test::sahte_oyun_yolu().string()),
                                                  QStringList{"--giden", giden_} + ek);
        ASSERT_NE(test::pencere_bekle(*x_, "SRO_Client"), 0u);
    }

    std::unique_ptr<Yazici> yazici() {
        oyun_penceresi_.reset();  // it watches the settings below
        ayarlar_ = std::make_unique<AyarSahibi>(ayar_yolu_);
        oyun_penceresi_ = std::make_unique<OyunPenceresi>(*pencereler_, *ayarlar_);
        YaziciOrtami o{*oyun_penceresi_, *on_plan_, *pano_, *klavye_, {}, *ayarlar_, klasor_.path().toStdString(), {}};
        return std::make_unique<Yazici>(false, std::move(o));
    }

    // Another window takes the foreground, as when the user is typing in the panel.
    Window baska_pencere_one() {
        Display* d = *x_;
        const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 950, 100, 300, 200, 0, 0, 0xffffff);
        XStoreName(d, w, "baska");
        XMapWindow(d, w);
        XFlush(d);
        test::bekle([&] {
            XWindowAttributes a{};
            return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
        });
        on_plan_->one_getir(static_cast<platform::PencereKimligi>(w));
        test::bekle([&] { return on_plan_->on_pencere() == static_cast<platform::PencereKimligi>(w); });
        return w;
    }

    test::XBaglanti x_;
    QTemporaryDir klasor_;
    std::filesystem::path ayar_yolu_;
    std::unique_ptr<AyarSahibi> ayarlar_;
    QString giden_;
    std::unique_ptr<platform::Pencereler> pencereler_;
    std::unique_ptr<OyunPenceresi> oyun_penceresi_;
    std::unique_ptr<platform::OnPlan> on_plan_;
    std::unique_ptr<platform::Pano> pano_;
    std::unique_ptr<platform::KlavyeSurucusu> klavye_;
    std::unique_ptr<test::SahteOyun> oyun_;
};

TEST_F(YazX11, SatirYapistirmaVeTuslarlaOyunaUlasir) {
    oyunu_baslat();
    baska_pencere_one();
    auto y = yazici();
    EXPECT_EQ(y->gonder("hello there, çağrı ok?"), SonucCifti(true, "Mesaj oyuna gonderildi."));
    ASSERT_TRUE(giden_bekle(giden_, 1));
    EXPECT_THAT(giden_satirlar(giden_), ElementsAre("Tarvix(All):hello there, çağrı ok?"));
    // The driver check chose a keyboard and stored it.
    EXPECT_EQ(ayar::yukle(ayar_yolu_)["interception_klavye"], 1);
    EXPECT_THAT(y->son_iz(), ::testing::Contains(::testing::HasSubstr("XTest hazir (klavye aygiti 1).")));
}

TEST_F(YazX11, ParcaMesajiKalanIsaretTemizlendiktenSonra) {
    oyunu_baslat({"--onek-kalsin"});
    auto y = yazici();
    ASSERT_TRUE(y->gonder("guild first", "@ ").first);
    ASSERT_TRUE(giden_bekle(giden_, 1));
    // The game now opens its chat line holding "@ "; without the Backspaces this would go to the guild.
    ASSERT_TRUE(y->gonder("party next", "# ").first);
    ASSERT_TRUE(giden_bekle(giden_, 2));
    EXPECT_THAT(giden_satirlar(giden_), ElementsAre("Tarvix(Guild):guild first", "Tarvix(Party):party next"));
}

TEST_F(YazX11, UzunMesajParcalarHalinde) {
    oyunu_baslat();
    auto y = yazici();
    std::string metin;
    for (int i = 0; i < 30; ++i) metin += "kelime" + std::to_string(i) + " ";
    const auto parcalar = Yazici::_parcala(metin.substr(0, metin.size() - 1), 88);
    ASSERT_EQ(parcalar.size(), 4u);
    EXPECT_EQ(y->gonder(metin, "# "), SonucCifti(true, "Mesaj 4 parca halinde gonderildi."));
    ASSERT_TRUE(giden_bekle(giden_, 4));
    QStringList beklenen;
    for (const auto& p : parcalar) beklenen << "Tarvix(Party):" + QString::fromStdString(p);
    EXPECT_EQ(giden_satirlar(giden_), beklenen);
}

TEST_F(YazX11, SimgeOyunGeriGetirilir) {
    oyunu_baslat();
    auto y = yazici();
    const auto bilgi = y->pencere_bilgisi();
    ASSERT_TRUE(bilgi);
    EXPECT_EQ(bilgi->baslik, "SRO_Client");
    EXPECT_EQ(bilgi->surec_adi, "sro_client.exe");
    Display* d = *x_;
    XIconifyWindow(d, static_cast<Window>(bilgi->hwnd), DefaultScreen(d));
    XFlush(d);
    ASSERT_TRUE(test::bekle([&] {
        XWindowAttributes a{};
        return XGetWindowAttributes(d, static_cast<Window>(bilgi->hwnd), &a) && a.map_state != IsViewable;
    }));
    // Minimised still counts as shown (as on Windows): the lookup finds it, the foreground step restores it.
    ASSERT_TRUE(y->pencere_bilgisi());
    EXPECT_EQ(y->_one_getir(bilgi->hwnd), SonucCifti(true, "Oyun penceresi one alindi."));
    EXPECT_TRUE(test::bekle([&] {
        XWindowAttributes a{};
        return XGetWindowAttributes(d, static_cast<Window>(bilgi->hwnd), &a) && a.map_state == IsViewable;
    }));
}

TEST_F(YazX11, PanoSahibiBaskasiAlanaKadarYanitlar) {
    EXPECT_EQ(pano_->kullanilamama_nedeni(), std::nullopt);
    ASSERT_EQ(pano_->metin_koy("Çağrı: şöyle ığüİÖ"), std::nullopt);
    auto o = pano_oku(*x_);
    EXPECT_THAT(o.hedefler, ::testing::IsSupersetOf({"TARGETS", "UTF8_STRING"}));
    EXPECT_EQ(o.metin, "Çağrı: şöyle ığüİÖ");
    ASSERT_EQ(pano_->metin_koy("ikinci"), std::nullopt);
    EXPECT_EQ(pano_oku(*x_).metin, "ikinci");

    // Another client takes the clipboard over: we stop answering for it.
    Display* d = *x_;
    const Window baska = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), baska, CurrentTime);
    XSync(d, False);
    ASSERT_EQ(XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False)), baska);
    // And the next line takes it back.
    ASSERT_EQ(pano_->metin_koy("ucuncu"), std::nullopt);
    EXPECT_EQ(pano_oku(*x_).metin, "ucuncu");
    XDestroyWindow(d, baska);
}

}  // namespace
