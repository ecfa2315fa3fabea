// The read path end to end on the test's X display with its window manager: the real tarvix
// binary (--panel) beside the stand-in game, a loopback stand-in for Google's translation
// endpoint, and hotkeys pressed with xdotool. What is checked is what the player sees and what
// is left behind: rows on the panel (screen pixels), records in the daily activity log, the
// requests the translation service got, the panel's map state, and where clicks land.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

// httplib before Xlib: Xlib's macros (Success, Status) break its declarations.
#include "unit/ceviri_sunucu.h"

#include "okuma_yardimci.h"
#include "sahte_oyun_yardimci.h"
#include "x11_yardimci.h"

#include <X11/extensions/shape.h>
#include <X11/keysym.h>

using namespace tarvix;
using namespace std::chrono_literals;
using test::bekle;
using test::xdotool;

namespace {

int yoksay(Display*, XErrorEvent*) { return 0; }

// The panel's top bar is 30 pixels high; the rows are listed below it.
constexpr int UST_CUBUK = 30;

const std::vector<std::string> ILK_MESAJLAR{"who wants to go hunting tonight", "anyone selling a blue stone",
                                            "where is the nearest teleport"};

class Okuma : public ::testing::Test {
protected:
    void SetUp() override {
        X_EKRANI_GEREK();
        XSetErrorHandler(yoksay);
        ASSERT_TRUE(d_) << "X sunucusuna baglanilamadi";
        ASSERT_TRUE(klasor_.isValid());
        klasor_yolu_ = klasor_.path().toStdString();

        // A copy under a name of its own keeps the process name unique on a shared display.
        const std::string surec_adi = "sro_okuma_" + std::to_string(::getpid()) + ".exe";
        const QString program = klasor_.filePath(QString::fromStdString(surec_adi));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(test::sahte_oyun_yolu().string()), program));
        sohbet_ = klasor_.filePath("sohbet.txt");
        sohbete_yaz("Crix(Party):" + ILK_MESAJLAR[0] + "\nHassan7:" + ILK_MESAJLAR[1] + "\nMira(Guild):" +
                    ILK_MESAJLAR[2] + "\n");

        const std::string baslik = "SRO_Client_okuma_" + std::to_string(::getpid());
        oyun_.emplace(program, QStringList{"--sohbet", sohbet_, "--baslik", QString::fromStdString(baslik)});
        oyun_penceresi_ = test::pencere_bekle(*d_, baslik);
        ASSERT_NE(oyun_penceresi_, 0u) << "sahte oyun penceresi gorunmedi";
        test::xdotool("windowactivate --sync " + std::to_string(oyun_penceresi_));

        // Besides the game's process name, only the panel's place differs from the defaults
        // (tarvix fills in the rest): over the game wherever the window manager put it, so that
        // a click through the panel lands in the game.
        const auto oyun_yeri = test::ekrandaki_yeri(*d_, oyun_penceresi_);
        nlohmann::ordered_json ayarlar{{"surec_adi", surec_adi},
                                       {"panel",
                                        {{"x", oyun_yeri.x + 100},
                                         {"y", oyun_yeri.y + 500},
                                         {"genislik", 440},
                                         {"yukseklik", 380},
                                         {"saydamlik", 0.85},
                                         {"kilitli", true},
                                         {"oyuna_yapisik", true}}}};
        ayarlar.update(ek_ayarlar_);
        std::ofstream(klasor_yolu_ / "ayar.json", std::ios::binary) << ayarlar.dump(2);

        tarvix_.emplace(QString::fromStdString(TARVIX_IKILI), klasor_.path(),
                        QString::fromStdString(sunucu_.google_url()), QString::fromStdString(sunucu_.mymemory_url()),
                        klasor_.filePath("tarvix_cikti.txt"));
        ASSERT_TRUE(bekle([&] { return (panel_ = test::surec_penceresi(*d_, tarvix_->kimlik())) != 0; }, 30s))
            << "panel gorunmedi\n" << cikti();
        // Locked at the start: the input region is empty, so the styles have been applied.
        ASSERT_TRUE(bekle([&] { return giris_dikdortgeni_sayisi() == 0; }, 10s)) << cikti();
        // The listener grabs its seven keys together; the notes key (not used here) tells when.
        ASSERT_TRUE(bekle([&] { return test::alt_tusu_alinmis_mi(*d_, XK_n); }, 30s)) << cikti();
    }

    void TearDown() override {
        tarvix_.reset();
        oyun_.reset();
    }

    void sohbete_yaz(const std::string& metin, bool ekle = false) {
        std::ofstream(sohbet_.toStdString(), ekle ? std::ios::binary | std::ios::app : std::ios::binary) << metin;
    }

    std::string cikti() const {
        std::ifstream g(klasor_yolu_ / "tarvix_cikti.txt", std::ios::binary);
        return "tarvix ciktisi:\n" + std::string(std::istreambuf_iterator<char>(g), {});
    }

    // Rectangles of the panel's input region: none while locked (clicks fall through).
    int giris_dikdortgeni_sayisi() {
        int adet = 0, sira = 0;
        XRectangle* r = XShapeGetRectangles(*d_, panel_, ShapeInput, &adet, &sira);
        if (r) XFree(r);
        return adet;
    }

    // The rows' area of the panel on the screen, inside its border.
    test::Dikdortgen satir_alani() {
        auto p = test::ekrandaki_yeri(*d_, panel_);
        return {p.x + 2, p.y + UST_CUBUK + 2, p.genislik - 4, p.yukseklik - UST_CUBUK - 4};
    }
    // The top bar's middle, where the status label is.
    test::Dikdortgen durum_alani() {
        auto p = test::ekrandaki_yeri(*d_, panel_);
        return {p.x + 70, p.y + 2, p.genislik - 200, UST_CUBUK - 4};
    }

    // Presses the read hotkey and waits until the activity log holds at least `adet` records.
    // A read asked for while the one before still runs is refused, as it is for a player (the
    // status line may already have changed when that read began): ask again until the records
    // are there.
    bool okut_ve_bekle(std::size_t adet) {
        for (int deneme = 0; deneme < 12; ++deneme) {
            xdotool("key alt+o");
            if (bekle([&] { return test::kayitlari_oku(klasor_yolu_).size() >= adet; }, 5s)) return true;
        }
        return false;
    }

    // Settings a derived fixture adds before SetUp writes the file.
    nlohmann::ordered_json ek_ayarlar_ = nlohmann::ordered_json::object();
    test::XBaglanti d_;
    QTemporaryDir klasor_;
    std::filesystem::path klasor_yolu_;
    QString sohbet_;
    test::CeviriSunucusu sunucu_;
    std::optional<test::SahteOyun> oyun_;
    std::optional<test::Tarvix> tarvix_;
    Window oyun_penceresi_ = 0;
    Window panel_ = 0;
};

TEST_F(Okuma, SatirlarPaneldeVeKayittaIkinciOkumaIstekGondermez) {
    const int once = test::acik_piksel_sayisi(*d_, satir_alani());

    ASSERT_TRUE(okut_ve_bekle(ILK_MESAJLAR.size())) << cikti();
    // The log records are written beside the rows: the rows' light text shows on the panel.
    ASSERT_TRUE(bekle([&] { return test::acik_piksel_sayisi(*d_, satir_alani()) > once + 150; }, 10s))
        << "panelde satir yok: " << once << " -> " << test::acik_piksel_sayisi(*d_, satir_alani());

    const auto kayitlar = test::kayitlari_oku(klasor_yolu_);
    ASSERT_EQ(kayitlar.size(), ILK_MESAJLAR.size()) << cikti();
    const std::vector<std::string> isimler{"Crix", "Hassan7", "Mira"};
    for (std::size_t i = 0; i < kayitlar.size(); ++i) {
        const auto& k = kayitlar[i];
        SCOPED_TRACE(k.dump());
        EXPECT_EQ(k["yon"], "oku");
        EXPECT_EQ(k["isim"], isimler[i]);
        EXPECT_EQ(k["kaynak"], ILK_MESAJLAR[i]);
        // The loopback service "translates" a text to tr(text).
        EXPECT_EQ(k["ceviri"], "tr(" + ILK_MESAJLAR[i] + ")");
        EXPECT_EQ(k["degismedi"], false);
        EXPECT_EQ(k["motor"], "google");
    }
    EXPECT_EQ(kayitlar[0]["kanal"], "Party");
    EXPECT_EQ(kayitlar[2]["kanal"], "Guild");

    // Every message went to the service, and nothing else.
    std::vector<std::string> sorulan;
    for (const auto& i : sunucu_.istekler()) {
        EXPECT_EQ(i.servis, "google");
        std::string satir;
        for (char c : i.q + "\n") {
            if (c != '\n') {
                satir += c;
            } else if (!satir.empty()) {
                sorulan.push_back(satir);
                satir.clear();
            }
        }
    }
    std::sort(sorulan.begin(), sorulan.end());
    auto beklenen = ILK_MESAJLAR;
    std::sort(beklenen.begin(), beklenen.end());
    EXPECT_EQ(sorulan, beklenen);
    const std::size_t istek_sayisi = sunucu_.istekler().size();

    // Second read of the same chat: the status line changes from the first read's count (to
    // "Okunuyor..." and then to there being no new line); no row, no record, no request.
    const auto durum_once = test::pikseller(*d_, durum_alani());
    const int satirlar_once = test::acik_piksel_sayisi(*d_, satir_alani());
    xdotool("key alt+o");
    EXPECT_TRUE(bekle([&] { return test::pikseller(*d_, durum_alani()) != durum_once; }, 30s))
        << "ikinci okuma durum satirini degistirmedi";
    EXPECT_EQ(test::kayitlari_oku(klasor_yolu_).size(), ILK_MESAJLAR.size());
    EXPECT_EQ(sunucu_.istekler().size(), istek_sayisi);
    EXPECT_EQ(test::acik_piksel_sayisi(*d_, satir_alani()), satirlar_once);

    // A new line in the chat: only it is read, logged and sent for translation. The stand-in
    // looks at its file every 150 ms: read once the line is on the screen.
    const auto oyun_yeri = test::ekrandaki_yeri(*d_, oyun_penceresi_);
    const int ekran_yuksekligi = DisplayHeight(*d_, DefaultScreen(*d_));
    const test::Dikdortgen sohbet_kutusu{oyun_yeri.x, oyun_yeri.y + 1205, 900,
                                         std::min(160, ekran_yuksekligi - oyun_yeri.y - 1205)};
    const auto sohbet_once = test::pikseller(*d_, sohbet_kutusu);
    sohbete_yaz("Crix(Party):meet me at the west gate\n", true);
    ASSERT_TRUE(bekle([&] { return test::pikseller(*d_, sohbet_kutusu) != sohbet_once; }, 10s));
    ASSERT_TRUE(okut_ve_bekle(ILK_MESAJLAR.size() + 1)) << cikti();
    const auto son = test::kayitlari_oku(klasor_yolu_);
    ASSERT_EQ(son.size(), ILK_MESAJLAR.size() + 1);
    EXPECT_EQ(son.back()["kaynak"], "meet me at the west gate");
    EXPECT_EQ(son.back()["ceviri"], "tr(meet me at the west gate)");
    const auto istekler = sunucu_.istekler();
    ASSERT_EQ(istekler.size(), istek_sayisi + 1);
    EXPECT_EQ(istekler.back().q, "meet me at the west gate");
}

TEST_F(Okuma, GizleKisayoluPaneliGizlerVeGeriGetirir) {
    xdotool("key alt+g");
    ASSERT_TRUE(bekle([&] { return !test::gorunur_mu(*d_, panel_); }, 15s)) << cikti();
    // Hidden by the user, it stays hidden through the visibility polls although the game is in front.
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(test::gorunur_mu(*d_, panel_));
    xdotool("key alt+g");
    ASSERT_TRUE(bekle([&] { return test::gorunur_mu(*d_, panel_); }, 10s)) << cikti();
    // Shown again without taking the focus.
    EXPECT_EQ(test::aktif_pencere(*d_), oyun_penceresi_);
}

TEST_F(Okuma, KilitliykenTiklamaOyunaAcikkenPaneleGiderOdakOyundaKalir) {
    ASSERT_TRUE(bekle([&] { return test::aktif_pencere(*d_) == oyun_penceresi_; }, 10s));

    // A window of this test inside the game's window, under the middle of the panel: it stands
    // for the game and reports the clicks that reach it.
    const auto panel_yeri = test::ekrandaki_yeri(*d_, panel_);
    const int tx = panel_yeri.x + panel_yeri.genislik / 2, ty = panel_yeri.y + panel_yeri.yukseklik / 2;
    int ox = 0, oy = 0;
    Window cocuk;
    XTranslateCoordinates(*d_, DefaultRootWindow(*d_), oyun_penceresi_, tx, ty, &ox, &oy, &cocuk);
    XSetWindowAttributes a{};
    a.event_mask = ButtonPressMask;
    const Window alici = XCreateWindow(*d_, oyun_penceresi_, ox - 20, oy - 20, 40, 40, 0, 0, InputOnly,
                                       CopyFromParent, CWEventMask, &a);
    XMapRaised(*d_, alici);
    XSync(*d_, False);
    auto tiklama_geldi = [&] {
        XEvent e;
        bool geldi = false;
        while (XCheckTypedWindowEvent(*d_, alici, ButtonPress, &e)) geldi = true;
        return geldi;
    };

    // Locked: the click goes through the panel to the game.
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(tx) + " " + std::to_string(ty) + " click 1"));
    EXPECT_TRUE(bekle(tiklama_geldi, 5s)) << "kilitli panelin altindaki oyun tiklamayi almadi";
    EXPECT_EQ(test::aktif_pencere(*d_), oyun_penceresi_);

    // Free (lock hotkey): the panel takes the mouse.
    xdotool("key alt+k");
    ASSERT_TRUE(bekle([&] { return giris_dikdortgeni_sayisi() > 0; }, 15s)) << cikti();
    tiklama_geldi();
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(tx) + " " + std::to_string(ty) + " click 1"));
    // Dragging the top bar moves the panel: the press reached the panel itself.
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(panel_yeri.x + 15) + " " + std::to_string(panel_yeri.y + 15) +
                        " mousedown 1 mousemove " + std::to_string(panel_yeri.x + 55) + " " +
                        std::to_string(panel_yeri.y + 45) + " mouseup 1"));
    EXPECT_TRUE(bekle(
        [&] {
            const auto p = test::ekrandaki_yeri(*d_, panel_);
            return p.x == panel_yeri.x + 40 && p.y == panel_yeri.y + 30;
        },
        10s))
        << "panel suruklenmedi";
    XSync(*d_, False);
    EXPECT_FALSE(tiklama_geldi()) << "serbest panelin altindaki oyun tiklamayi aldi";
    // Neither the click nor the drag activated the panel.
    EXPECT_EQ(test::aktif_pencere(*d_), oyun_penceresi_);
    XDestroyWindow(*d_, alici);
    XSync(*d_, False);
}

// Automatic reading: the chat is read without a hotkey when it changes, and never while it stays.
class OtomatikOkuma : public Okuma {
protected:
    void SetUp() override {
        ek_ayarlar_ = {{"otomatik_oku", true}};
        Okuma::SetUp();
    }
};

TEST_F(OtomatikOkuma, YeniSatirKisayolsuzOkunurDegismeyenSohbetIstekYapmaz) {
    // The chat the game showed at the start is read on its own.
    ASSERT_TRUE(bekle([&] { return test::kayitlari_oku(klasor_yolu_).size() >= ILK_MESAJLAR.size(); }, 60s))
        << cikti();
    const std::size_t istek_sayisi = sunucu_.istekler().size();
    EXPECT_GE(istek_sayisi, 1u);

    // Unchanged for several looks: no request, no record.
    std::this_thread::sleep_for(4s);
    EXPECT_EQ(sunucu_.istekler().size(), istek_sayisi);
    EXPECT_EQ(test::kayitlari_oku(klasor_yolu_).size(), ILK_MESAJLAR.size());

    // A line appended to the game's chat: read, translated and logged without a hotkey.
    sohbete_yaz("Crix(Party):meet me at the west gate\n", true);
    ASSERT_TRUE(bekle([&] { return test::kayitlari_oku(klasor_yolu_).size() > ILK_MESAJLAR.size(); }, 30s))
        << cikti();
    const auto son = test::kayitlari_oku(klasor_yolu_);
    ASSERT_EQ(son.size(), ILK_MESAJLAR.size() + 1);
    EXPECT_EQ(son.back()["kaynak"], "meet me at the west gate");
    const auto istekler = sunucu_.istekler();
    ASSERT_EQ(istekler.size(), istek_sayisi + 1);
    EXPECT_EQ(istekler.back().q, "meet me at the west gate");

    // Paused while writing: a line that arrives then waits until writing mode closes.
    xdotool("key alt+y");
    std::this_thread::sleep_for(1500ms);
    sohbete_yaz("Mira(Guild):see you there\n", true);
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(test::kayitlari_oku(klasor_yolu_).size(), ILK_MESAJLAR.size() + 1);
    xdotool("key Escape");
    ASSERT_TRUE(bekle([&] { return test::kayitlari_oku(klasor_yolu_).size() > ILK_MESAJLAR.size() + 1; }, 30s))
        << cikti();
    EXPECT_EQ(test::kayitlari_oku(klasor_yolu_).back()["kaynak"], "see you there");
}

}  // namespace
