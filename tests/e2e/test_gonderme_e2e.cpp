// The send path end to end on the test's X display with its window manager: the real tarvix
// binary (--panel) beside the stand-in game and a loopback stand-in for Google's translation
// endpoint. The write hotkey opens the compose bar, xdotool types Turkish, the preview is asked
// from the service, Enter sends; what is checked is what the game received (its --giden file),
// the requests the service got and the send record in the daily activity log.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <thread>

// httplib before Xlib: Xlib's macros (Success, Status) break its declarations.
#include "unit/ceviri_sunucu.h"

#include "okuma_yardimci.h"
#include "platform/anahtar_kasasi.h"
#include "sahte_oyun_yardimci.h"
#include "x11_yardimci.h"

using namespace tarvix;
using namespace std::chrono_literals;
using test::bekle;
using test::xdotool;

namespace {

int yoksay(Display*, XErrorEvent*) { return 0; }

// Lines the game appended to its --giden file.
std::vector<std::string> giden_satirlar(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::vector<std::string> v;
    for (const QByteArray& s : f.readAll().split('\n'))
        if (!s.isEmpty()) v.push_back(s.toStdString());
    return v;
}

std::vector<nlohmann::ordered_json> gonderme_kayitlari(const std::filesystem::path& klasor) {
    std::vector<nlohmann::ordered_json> v;
    for (auto& k : test::kayitlari_oku(klasor))
        if (k.value("yon", "") == "gonder") v.push_back(std::move(k));
    return v;
}

// Turkish letters on spare keycodes while a test runs. Without them xdotool remaps a key for each
// such letter as it types, and a client that reads the new mapping late gets another letter or
// none; with them every letter is a plain key stroke.
class TurkceTuslar {
public:
    explicit TurkceTuslar(Display* d) : d_(d) {
        int en_az = 0, en_cok = 0, genislik = 0;
        XDisplayKeycodes(d, &en_az, &en_cok);
        KeySym* harita = XGetKeyboardMapping(d, static_cast<KeyCode>(en_az), en_cok - en_az + 1, &genislik);
        const std::pair<const char*, const char*> harfler[] = {{"idotless", "Iabovedot"},   {"scedilla", "Scedilla"},
                                                               {"gbreve", "Gbreve"},       {"ccedilla", "Ccedilla"},
                                                               {"odiaeresis", "Odiaeresis"}, {"udiaeresis", "Udiaeresis"}};
        std::size_t i = 0;
        for (int kod = en_cok; kod >= en_az && i < std::size(harfler); --kod) {
            bool bos = true;
            for (int j = 0; j < genislik; ++j) bos = bos && harita[(kod - en_az) * genislik + j] == NoSymbol;
            if (!bos) continue;
            KeySym ks[2] = {XStringToKeysym(harfler[i].first), XStringToKeysym(harfler[i].second)};
            XChangeKeyboardMapping(d, kod, 2, ks, 1);
            kodlar_.push_back(kod);
            ++i;
        }
        if (harita) XFree(harita);
        XSync(d, False);
    }
    ~TurkceTuslar() {
        for (int kod : kodlar_) {
            KeySym bos = NoSymbol;
            XChangeKeyboardMapping(d_, kod, 1, &bos, 1);
        }
        XSync(d_, False);
    }
    TurkceTuslar(const TurkceTuslar&) = delete;
    TurkceTuslar& operator=(const TurkceTuslar&) = delete;

private:
    Display* d_;
    std::vector<int> kodlar_;
};

// Another program's window (an editor, say) that the desktop hands the focus to when the game's
// window goes away; it counts every key it receives from then on (before that, openbox may give it
// the focus on mapping, and the Alt of the compose hotkey is not the sender's). It runs on a
// connection and thread of its own.
class TanikPencere {
public:
    explicit TanikPencere(Window oyun) : d_(XOpenDisplay(nullptr)), oyun_(oyun) {
        if (!d_) return;
        w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 60, 60, 500, 300, 0, 0, WhitePixel(d_, 0));
        XStoreName(d_, w_, "Duzenleyici");
        XSelectInput(d_, w_, KeyPressMask);
        XSelectInput(d_, oyun_, StructureNotifyMask);
        XMapWindow(d_, w_);
        XSync(d_, False);
        is_ = std::thread([this] { dongu(); });
    }
    ~TanikPencere() {
        dur_ = true;
        if (is_.joinable()) is_.join();
        if (d_) XCloseDisplay(d_);
    }
    TanikPencere(const TanikPencere&) = delete;
    TanikPencere& operator=(const TanikPencere&) = delete;

    Window pencere() const { return w_; }
    bool oyun_kapandi() const { return oyun_kapandi_; }
    std::vector<std::string> tuslar() const {
        std::lock_guard k(kilit_);
        return tuslar_;
    }

private:
    void dongu() {
        while (!dur_) {
            while (XPending(d_)) {
                XEvent e;
                XNextEvent(d_, &e);
                if (e.type == DestroyNotify && e.xdestroywindow.window == oyun_) {
                    oyun_kapandi_ = true;
                    one_gel();
                } else if (e.type == KeyPress && oyun_kapandi_) {
                    std::lock_guard k(kilit_);
                    const char* ad = XKeysymToString(XLookupKeysym(&e.xkey, 0));
                    tuslar_.push_back(ad ? ad : "?");
                }
            }
            std::this_thread::sleep_for(2ms);
        }
    }
    void one_gel() {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w_;
        e.xclient.message_type = XInternAtom(d_, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XSetInputFocus(d_, w_, RevertToParent, CurrentTime);
        XFlush(d_);
    }

    Display* d_;
    Window oyun_;
    Window w_ = 0;
    std::atomic<bool> dur_{false};
    std::atomic<bool> oyun_kapandi_{false};
    mutable std::mutex kilit_;
    std::vector<std::string> tuslar_;
    std::thread is_;
};

class Gonderme : public ::testing::Test {
protected:
    void SetUp() override {
        X_EKRANI_GEREK();
        XSetErrorHandler(yoksay);
        ASSERT_TRUE(d_) << "X sunucusuna baglanilamadi";
        // A key left held by an earlier program would swallow this test's presses of it.
        ASSERT_EQ(test::basili_tuslar(*d_), std::vector<int>{}) << "X sunucusunda basili kalmis tus var";
        ASSERT_TRUE(klasor_.isValid());
        klasor_yolu_ = klasor_.path().toStdString();
        giden_ = klasor_.filePath("giden.txt");
        // Before any client starts, so each reads the mapping with the letters in it.
        tuslar_.emplace(*d_);
    }

    void TearDown() override {
        tarvix_.reset();
        oyun_.reset();
        tuslar_.reset();
    }

    // The stand-in game (a copy under a name of its own, so the process name is unique on a shared
    // display) and tarvix over it with `ayarlar` added to the defaults.
    void baslat(nlohmann::ordered_json ayarlar, QStringList oyun_secenekleri = {}) {
        const std::string surec_adi = "sro_gonderme_" + std::to_string(::getpid()) + ".exe";
        const QString program = klasor_.filePath(QString::fromStdString(surec_adi));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(test::sahte_oyun_yolu().string()), program));
        const std::string baslik = "SRO_Client_gonderme_" + std::to_string(::getpid());
        oyun_.emplace(program, QStringList{"--giden", giden_, "--baslik", QString::fromStdString(baslik)} +
                                   oyun_secenekleri);
        oyun_penceresi_ = test::pencere_bekle(*d_, baslik);
        ASSERT_NE(oyun_penceresi_, 0u) << "sahte oyun penceresi gorunmedi";
        xdotool("windowactivate --sync " + std::to_string(oyun_penceresi_));

        const auto oyun_yeri = test::ekrandaki_yeri(*d_, oyun_penceresi_);
        ayarlar["surec_adi"] = surec_adi;
        ayarlar["panel"] = {{"x", oyun_yeri.x + 100}, {"y", oyun_yeri.y + 500}, {"genislik", 440},
                            {"yukseklik", 380},        {"kilitli", true},         {"oyuna_yapisik", true}};
        std::ofstream(klasor_yolu_ / "ayar.json", std::ios::binary) << ayarlar.dump(2);

        tarvix_.emplace(QString::fromStdString(TARVIX_IKILI), klasor_.path(),
                        QString::fromStdString(sunucu_.google_url()), QString::fromStdString(sunucu_.mymemory_url()),
                        klasor_.filePath("tarvix_cikti.txt"));
        ASSERT_TRUE(bekle([&] { return (panel_ = test::surec_penceresi(*d_, tarvix_->kimlik())) != 0; }, 30s))
            << "panel gorunmedi\n" << cikti();
    }

    std::string cikti() {
        std::ifstream g(klasor_yolu_ / "tarvix_cikti.txt", std::ios::binary);
        std::string istekler;
        for (const auto& i : sunucu_.istekler()) istekler += "  " + i.sl + "->" + i.tl + ": " + i.q + "\n";
        return "ceviri istekleri:\n" + istekler + "tarvix ciktisi:\n" + std::string(std::istreambuf_iterator<char>(g), {});
    }

    // The write hotkey until the panel has the foreground (a press made before the listener has
    // grabbed its keys is lost).
    bool yazma_cubugunu_ac() {
        for (int deneme = 0; deneme < 6; ++deneme) {
            xdotool("key alt+y");
            if (bekle([&] { return test::aktif_pencere(*d_) == panel_; }, 5s)) return true;
        }
        return false;
    }

    // Types into the focused compose bar and waits until its automatic preview was asked for.
    bool yaz_ve_onizlet(const std::string& metin) {
        xdotool("type --delay 25 -- '" + metin + "'");
        return bekle(
            [&] {
                for (const auto& i : sunucu_.istekler())
                    if (i.q == metin && i.sl == "tr" && i.tl == "en") return true;
                return false;
            },
            15s);
    }

    // Enter in the compose bar; the send record appears once typing and the check read are done.
    bool gonder_ve_bekle(std::size_t kayit_sayisi) {
        const auto t0 = std::chrono::steady_clock::now();
        xdotool("key Return");
        const std::size_t once = giden_satirlar(giden_).size();
        if (bekle([&] { return giden_satirlar(giden_).size() > once; }, 30s))
            enter_satir_ms_ = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
                                  .count();
        return bekle([&] { return gonderme_kayitlari(klasor_yolu_).size() >= kayit_sayisi; }, 40s);
    }

    test::XBaglanti d_;
    std::optional<TurkceTuslar> tuslar_;
    QTemporaryDir klasor_;
    std::filesystem::path klasor_yolu_;
    QString giden_;
    test::CeviriSunucusu sunucu_;
    std::optional<test::SahteOyun> oyun_;
    std::optional<test::Tarvix> tarvix_;
    Window oyun_penceresi_ = 0;
    Window panel_ = 0;
    long long enter_satir_ms_ = -1;
};

TEST_F(Gonderme, OnizlemeliMesajOyunaGiderVeDogrulanir) {
    ASSERT_NO_FATAL_FAILURE(baslat(nlohmann::ordered_json::object()));
    ASSERT_TRUE(yazma_cubugunu_ac()) << cikti();
    const std::string metin = "Merhaba dostlar, bu gece şehir kapısında buluşalım";
    ASSERT_TRUE(yaz_ve_onizlet(metin)) << cikti();
    // Let the preview reach the panel, so Enter sends at once.
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(gonder_ve_bekle(1)) << cikti();

    // The loopback service "translates" a text to tr(text); exactly that line reached the game.
    const std::string ceviri = "tr(" + metin + ")";
    EXPECT_EQ(giden_satirlar(giden_), std::vector<std::string>{"Tarvix(All):" + ceviri});
    const auto k = gonderme_kayitlari(klasor_yolu_).front();
    SCOPED_TRACE(k.dump());
    EXPECT_EQ(k["kaynak"], metin);
    EXPECT_EQ(k["ceviri"], ceviri);
    EXPECT_EQ(k["basarili"], true);
    EXPECT_EQ(k["oyunda_goruldu"], true);
    EXPECT_EQ(k["kanal"], "all");
    EXPECT_EQ(k["hedef"], "");
    // Only the user's text was ever sent for translation, and its English back for the
    // compose bar's back-translation.
    for (const auto& i : sunucu_.istekler()) {
        SCOPED_TRACE(i.sl + "->" + i.tl + ": " + i.q);
        EXPECT_TRUE((i.q == metin && i.sl == "tr" && i.tl == "en") || (i.q == ceviri && i.sl == "en" && i.tl == "tr"));
    }

    // Measured, not asserted: Enter to the line in the game, against the named delays.
    std::cout << "[ OLCUM ] Enter -> oyunda satir: " << enter_satir_ms_
              << " ms (adlandirilmis gecikmeler 1460 ms)" << std::endl;
    RecordProperty("enter_satir_ms", std::to_string(enter_satir_ms_));
}

TEST_F(Gonderme, PartiMesajiArtikIsaretSilinerekGider) {
    ASSERT_NO_FATAL_FAILURE(baslat(nlohmann::ordered_json::object(), {"--onek-kalsin"}));
    // The player sends a guild line by hand; the game's chat line keeps its mark afterwards.
    xdotool("windowactivate --sync " + std::to_string(oyun_penceresi_));
    xdotool("key Return");
    xdotool("type --delay 25 '@ hazir'");
    xdotool("key Return");
    const std::vector<std::string> elle{"Tarvix(Guild):hazir"};
    ASSERT_TRUE(bekle([&] { return giden_satirlar(giden_) == elle; }, 10s));

    ASSERT_TRUE(yazma_cubugunu_ac()) << cikti();
    xdotool("key ctrl+Tab");  // all -> party
    const std::string metin = "Zindana girmeden önce burada toplanalım";
    ASSERT_TRUE(yaz_ve_onizlet(metin)) << cikti();
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(gonder_ve_bekle(1)) << cikti();

    // Had the leftover "@ " stayed, the game would have taken the line for the guild.
    EXPECT_EQ(giden_satirlar(giden_), (std::vector<std::string>{elle[0], "Tarvix(Party):tr(" + metin + ")"}));
    const auto k = gonderme_kayitlari(klasor_yolu_).front();
    EXPECT_EQ(k["kanal"], "party") << k.dump();
    EXPECT_EQ(k["basarili"], true) << k.dump();
}

TEST_F(Gonderme, UzunMesajParcalarHalindeGelir) {
    constexpr std::size_t SINIR = 40;
    ASSERT_NO_FATAL_FAILURE(baslat({{"parca_siniri", SINIR}, {"parca_arasi_bekleme", 300}}));
    ASSERT_TRUE(yazma_cubugunu_ac()) << cikti();
    // A letter the reader cannot see ("ü") must not make a part "unseen".
    const std::string metin = "Sabah erkenden kervanla bati kapisindan cikip pazara gidecegiz, sen de gel lütfen dostum";
    ASSERT_TRUE(yaz_ve_onizlet(metin)) << cikti();
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(gonder_ve_bekle(1)) << cikti();

    const auto satirlar = giden_satirlar(giden_);
    ASSERT_GE(satirlar.size(), 2u) << cikti();
    std::string birlesik;
    for (const auto& s : satirlar) {
        const std::string on = "Tarvix(All):";
        ASSERT_EQ(s.rfind(on, 0), 0u) << s;
        const std::string parca = s.substr(on.size());
        EXPECT_LE(QString::fromStdString(parca).size(), static_cast<qsizetype>(SINIR)) << parca;
        birlesik += (birlesik.empty() ? "" : " ") + parca;
    }
    // Cut at word boundaries: the chunks put together give the whole translation back.
    EXPECT_EQ(birlesik, "tr(" + metin + ")");
    const auto k = gonderme_kayitlari(klasor_yolu_).front();
    EXPECT_EQ(k["basarili"], true) << k.dump();
    // Every part is on the chat, read back without the Turkish letters the reader cannot see:
    // seen, and no warning that would make the player send it again.
    EXPECT_EQ(k["oyunda_goruldu"], true) << k.dump() << cikti();
}

// ---- Each engine of the chain, a read and a send through it against its stand-in -----------

// The file holding `aranan`, if any: its name; empty when none does.
std::string icinde_gecen(const std::filesystem::path& klasor, const std::string& aranan,
                         const std::vector<std::string>& haric) {
    std::error_code h;
    for (const auto& g : std::filesystem::recursive_directory_iterator(klasor, h)) {
        if (!g.is_regular_file()) continue;
        const std::string ad = g.path().filename().string();
        if (std::find(haric.begin(), haric.end(), ad) != haric.end()) continue;
        std::ifstream f(g.path(), std::ios::binary);
        const std::string icerik((std::istreambuf_iterator<char>(f)), {});
        if (icerik.find(aranan) != std::string::npos) return ad;
    }
    return {};
}

class MotorlaGonderme : public Gonderme, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Gonderme::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qputenv("TARVIX_DEEPL_URL", QByteArray::fromStdString(sunucu_.deepl_url()));
        qputenv("TARVIX_MICROSOFT_URL", QByteArray::fromStdString(sunucu_.microsoft_url()));
        qputenv("TARVIX_ANAHTAR_KASASI", "dosya");
        // The keyed stand-ins accept only their key, the local ones too: every request carries it.
        sunucu_.anahtar_iste(test::CeviriSunucusu::ANAHTAR, test::CeviriSunucusu::ANAHTAR);
        auto kasa = platform::anahtar_kasasi_olustur(klasor_yolu_);
        for (const char* ad : {"deepl", "microsoft", "libretranslate", "dil_modeli"})
            ASSERT_FALSE(kasa->yaz(ad, test::CeviriSunucusu::ANAHTAR));
        sohbet_ = klasor_.filePath("sohbet.txt");
        std::ofstream(sohbet_.toStdString(), std::ios::binary) << "Crix(Party):who wants to go hunting tonight\n";
    }
    void TearDown() override {
        Gonderme::TearDown();
        for (const char* d : {"TARVIX_DEEPL_URL", "TARVIX_MICROSOFT_URL", "TARVIX_ANAHTAR_KASASI"}) qunsetenv(d);
    }
    nlohmann::ordered_json motor_ayarlari(std::vector<std::string> sira) {
        return {{"motor_sirasi", std::move(sira)},
                {"libretranslate_adresi", sunucu_.libretranslate_adresi()},
                {"dil_modeli_adresi", sunucu_.dil_modeli_adresi()},
                {"dil_modeli_adi", "yerel-model"},
                {"microsoft_bolgesi", "westeurope"}};
    }
    // The read hotkey until the chat's line is in the log (a press before the grab is lost).
    std::optional<nlohmann::ordered_json> okut() {
        for (int deneme = 0; deneme < 6; ++deneme) {
            xdotool("key alt+o");
            if (bekle([&] { return !okuma_kayitlari().empty(); }, 10s)) return okuma_kayitlari().front();
        }
        return std::nullopt;
    }
    std::vector<nlohmann::ordered_json> okuma_kayitlari() {
        std::vector<nlohmann::ordered_json> v;
        for (auto& k : test::kayitlari_oku(klasor_yolu_))
            if (k.value("yon", "") == "oku") v.push_back(std::move(k));
        return v;
    }
    QString sohbet_;
};

TEST_P(MotorlaGonderme, OkumaVeGonderimMotordanGecerKayitMotoruAdlandirir) {
    const std::string motor = GetParam();
    ASSERT_NO_FATAL_FAILURE(baslat(motor_ayarlari({motor}), {"--sohbet", sohbet_}));

    const auto okunan = okut();
    ASSERT_TRUE(okunan) << cikti();
    EXPECT_EQ((*okunan)["ceviri"], "tr(who wants to go hunting tonight)") << okunan->dump();
    EXPECT_EQ((*okunan)["motor"], motor);

    ASSERT_TRUE(yazma_cubugunu_ac()) << cikti();
    const std::string metin = "Merhaba dostlar, bu gece buluşalım";
    xdotool("type --delay 25 -- '" + metin + "'");
    ASSERT_TRUE(bekle(
        [&] {
            for (const auto& i : sunucu_.istekler())
                if (i.q == metin) return true;
            return false;
        },
        15s))
        << cikti();
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(gonder_ve_bekle(1)) << cikti();
    EXPECT_EQ(giden_satirlar(giden_), std::vector<std::string>{"Tarvix(All):tr(" + metin + ")"});
    const auto k = gonderme_kayitlari(klasor_yolu_).front();
    EXPECT_EQ(k["motor"], motor) << k.dump();

    // Only the engine's service was asked, always with the key; nothing went to Google.
    for (const auto& i : sunucu_.istekler()) {
        EXPECT_EQ(i.servis, motor);
        EXPECT_EQ(i.anahtar, test::CeviriSunucusu::ANAHTAR);
    }
    // The key is in the key store and nowhere else: not in ayar.json, the logs, the cache or
    // what the program wrote to its console.
    tarvix_.reset();
    EXPECT_EQ(icinde_gecen(klasor_yolu_, test::CeviriSunucusu::ANAHTAR, {"anahtarlar.json"}), "");
}

INSTANTIATE_TEST_SUITE_P(Motorlar, MotorlaGonderme,
                         ::testing::Values("deepl", "microsoft", "libretranslate", "dil_modeli"),
                         [](const auto& bilgi) { return std::string(bilgi.param); });

TEST_F(MotorlaGonderme, ZincirGoogle429DeeplKotaYerelModelTekOkumada) {
    sunucu_.sirala("google", {{429, "Too Many Requests", false, {{"Retry-After", "30"}}}});
    sunucu_.sirala("deepl", {{456, test::CeviriSunucusu::hata_govdesi("deepl", 456, "Quota exceeded")}});
    std::ofstream(sohbet_.toStdString(), std::ios::binary)
        << "Crix(Party):who wants to go hunting tonight\nHassan7:anyone selling a blue stone\n";
    ASSERT_NO_FATAL_FAILURE(baslat(motor_ayarlari({"google", "mymemory", "deepl", "dil_modeli"}), {"--sohbet", sohbet_}));
    ASSERT_TRUE(okut()) << cikti();
    ASSERT_TRUE(bekle([&] { return okuma_kayitlari().size() >= 2; }, 10s)) << cikti();
    for (const auto& k : okuma_kayitlari()) {
        EXPECT_EQ(k["motor"], "dil_modeli") << k.dump();
        EXPECT_EQ(k["ceviri"], "tr(" + k["kaynak"].get<std::string>() + ")");
    }
    EXPECT_EQ(sunucu_.sayi("google"), 1u);
    EXPECT_EQ(sunucu_.sayi("deepl"), 1u);
    EXPECT_EQ(sunucu_.sayi("dil_modeli"), 1u);
}

TEST_F(Gonderme, OyunGonderirkenCokerseBaskaPencereyeTusGitmez) {
    // The game dies 150 ms after the Enter that opens its chat line; an editor takes the focus.
    ASSERT_NO_FATAL_FAILURE(baslat(nlohmann::ordered_json::object(), {"--acilinca-cok", "150"}));
    TanikPencere tanik(oyun_penceresi_);
    ASSERT_NE(tanik.pencere(), 0u);
    ASSERT_TRUE(yazma_cubugunu_ac()) << cikti();
    const std::string metin = "Pazarda bekliyorum";
    ASSERT_TRUE(yaz_ve_onizlet(metin)) << cikti();
    std::this_thread::sleep_for(300ms);
    xdotool("key Return");
    ASSERT_TRUE(bekle([&] { return !gonderme_kayitlari(klasor_yolu_).empty(); }, 40s)) << cikti();
    ASSERT_TRUE(tanik.oyun_kapandi());
    // The editor took the focus from the dead game; the failed message then comes back in the
    // compose bar, which takes it in turn.
    EXPECT_TRUE(bekle([&] {
        const Window aktif = test::aktif_pencere(*d_);
        return aktif == tanik.pencere() || aktif == panel_;
    }, 5s));
    // Had the sender kept going, the editor would have got 24 Backspaces, Ctrl+V and Return.
    std::this_thread::sleep_for(1500ms);
    std::string alinan;
    for (const auto& t : tanik.tuslar()) alinan += t + " ";
    EXPECT_EQ(alinan, "");
    const auto k = gonderme_kayitlari(klasor_yolu_).front();
    EXPECT_EQ(k["basarili"], false) << k.dump();
    EXPECT_TRUE(k["oyunda_goruldu"].is_null()) << k.dump();
    EXPECT_TRUE(giden_satirlar(giden_).empty());
}

}  // namespace
