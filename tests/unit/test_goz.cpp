// Goz against fake windows and a fake capture facility: the game's-window test, window search,
// sessions (reuse, replacement, end, failure) and the frame request.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <limits>

#include "capture/goz.h"
#include "platform/sahte/sahte.h"

using namespace tarvix;
using platform::sahte::SahtePencereler;
using platform::sahte::SahteYakalama;

namespace {

// Diagnostic lines of the capture, collected for assertions.
std::vector<std::string>& gunluk() {
    static std::vector<std::string> v;
    return v;
}
void toplayici(QtMsgType, const QMessageLogContext& baglam, const QString& mesaj) {
    if (baglam.category && std::string(baglam.category) == "tarvix.goz") gunluk().push_back(mesaj.toStdString());
}
bool gunlukte(const std::string& satir) {
    return std::find(gunluk().begin(), gunluk().end(), satir) != gunluk().end();
}

constexpr platform::PencereKimligi OYUN = 0x40;

// Two pixels in B, G, R, A order: (R=1,G=2,B=3) and (R=4,G=5,B=6).
SahteYakalama::Kare bgra_karesi() { return {1, 2, 4, {3, 2, 1, 255, 6, 5, 4, 255}}; }

class GozTesti : public ::testing::Test {
protected:
    void SetUp() override {
        gunluk().clear();
        onceki_ = qInstallMessageHandler(toplayici);
        pencereler.pencereler = {{0x10, {"Notepad", "Notlar", 7}},
                                 {OYUN, {"CLIENT", "SRO_Client", 42}}};
        pencereler.surec_yollari = {{7, "C:\\Windows\\notepad.exe"}, {42, "C:\\Oyun\\SRO\\sro_client.exe"}};
        yakalama.kare_koy(bgra_karesi());
    }
    void TearDown() override {
        goz.kapat();
        qInstallMessageHandler(onceki_);
    }
    SahtePencereler::Pencere& oyun() {
        for (auto& [kimlik, p] : pencereler.pencereler)
            if (kimlik == OYUN) return p;
        throw std::logic_error("oyun penceresi yok");
    }

    SahtePencereler pencereler;
    SahteYakalama yakalama;
    AyarSahibi ayarlar{varsayilan_belge(), "/yok/ayar.json"};  // the game: sro_client.exe, CLIENT
    OyunPenceresi oyun_penceresi{pencereler, ayarlar};
    Goz goz{oyun_penceresi, yakalama};
    QtMessageHandler onceki_ = nullptr;
};

// ---- The game's-window test -------------------------------------------------------------------

TEST(OyunPenceresiAdlari, SinifVeSonBilesenHarfBuyuklugunuGozetmez) {
    struct Durum {
        const char* sinif;
        const char* yol;
        bool beklenen;
    };
    for (const auto& d : std::vector<Durum>{
             {"CLIENT", "C:\\SRO\\sro_client.exe", true},
             {"client", "C:\\SRO\\SRO_Client.EXE", true},
             {"CLIENT", "/opt/wine/drive_c/SRO/sro_client.exe", true},
             {"CLIENT", "C:\\a/b\\sro_client.exe", true},
             {"CLIENT", "sro_client.exe", true},
             {"CLIENTX", "C:\\SRO\\sro_client.exe", false},
             {"CLIENT", "C:\\SRO\\sro_client.exe.bak", false},
             {"CLIENT", "C:\\sro_client.exe\\launcher.exe", false},
             {"CLIENT", "C:\\SRO\\xsro_client.exe", false},
             {"CLIENT", "", false},
         })
        EXPECT_EQ(oyun_penceresi_adlari_mi(d.sinif, d.yol, "CLIENT", "sro_client.exe"), d.beklenen)
            << d.sinif << " " << d.yol;
    // Letters beyond ASCII fold too.
    EXPECT_TRUE(oyun_penceresi_adlari_mi("ÇÖL", "D:\\oyun\\ÖZEL.EXE", "çöl", "özel.exe"));
}

// ---- Window search ----------------------------------------------------------------------------

TEST_F(GozTesti, IlkOyunPenceresiniBulur) {
    pencereler.pencereler.push_back({0x50, {"CLIENT", "SRO_Client", 43}});
    pencereler.surec_yollari[43] = "C:\\b\\sro_client.exe";
    EXPECT_EQ(goz.pencere_bul(), OYUN);
}

TEST_F(GozTesti, SorgusuBozulanPencereAtlanir) {
    // The first window of the right class cannot be queried; the search goes on to the next.
    struct Bozuk : SahtePencereler {
        std::uint32_t surec_kimligi(platform::PencereKimligi p) override {
            if (p == 0x05) throw platform::PlatformHatasi("pencere kayboldu");
            return SahtePencereler::surec_kimligi(p);
        }
    } bozuk;
    bozuk.pencereler = {{0x05, {"CLIENT", "SRO_Client", 1}}, {OYUN, {"CLIENT", "SRO_Client", 42}}};
    bozuk.surec_yollari = {{1, "C:\\sro_client.exe"}, {42, "C:\\sro_client.exe"}};
    OyunPenceresi bulucu(bozuk, ayarlar);
    Goz g(bulucu, yakalama);
    EXPECT_EQ(g.pencere_bul(), OYUN);
}

TEST_F(GozTesti, SinifiUyanSurecYoluUymayanOyunDegil) {
    pencereler.surec_yollari[42] = "C:\\Oyun\\baska.exe";
    EXPECT_EQ(goz.pencere_bul(), std::nullopt);
    pencereler.surec_yollari.erase(42);  // process cannot be opened
    EXPECT_EQ(goz.pencere_bul(), std::nullopt);
}

TEST_F(GozTesti, TaramaHatasiYokSayilir) {
    pencereler.numaralandirma_bozuk = true;
    EXPECT_EQ(goz.pencere_bul(), std::nullopt);
    EXPECT_TRUE(gunlukte("Oyun pencereleri taranamadi: EnumWindows basarisiz"));
}

TEST_F(GozTesti, OnPencereOyunMu) {
    EXPECT_FALSE(goz.on_pencere_oyun_mu());  // no foreground window
    pencereler.on = OYUN;
    EXPECT_TRUE(goz.on_pencere_oyun_mu());
    pencereler.on = 0x10;
    EXPECT_FALSE(goz.on_pencere_oyun_mu());
    pencereler.on = 0x99;  // gone: queries fail
    EXPECT_FALSE(goz.on_pencere_oyun_mu());
}

// ---- Frames and sessions ----------------------------------------------------------------------

TEST_F(GozTesti, KareRgbOlarakGelirOturumKorunur) {
    for (int i = 0; i < 2; ++i) {
        const auto kare = goz.kare_al();
        ASSERT_TRUE(kare);
        EXPECT_EQ(kare->genislik, 2);
        EXPECT_EQ(kare->yukseklik, 1);
        EXPECT_EQ(kare->rgb, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    }
    EXPECT_EQ(yakalama.acilanlar(), std::vector<platform::PencereKimligi>{OYUN});
    EXPECT_EQ(yakalama.kapatilan(), 0);
    goz.kapat();
    EXPECT_EQ(yakalama.acik(), 0);
}

// How the session reads the window is logged once, and again only when it changes or a new
// session starts.
TEST_F(GozTesti, YakalamaYontemiBirKezGunluktedir) {
    const std::string ekran = "Yakalama yontemi: ekran kopyasi (PrintWindow siyah kare verdi)";
    const auto sayi = [&](const std::string& satir) { return std::count(gunluk().begin(), gunluk().end(), satir); };
    ASSERT_TRUE(goz.kare_al(1.0));
    EXPECT_TRUE(gunluk().empty()) << "yontemini soylemeyen oturum";
    yakalama.yontem_koy("ekran kopyasi (PrintWindow siyah kare verdi)");
    ASSERT_TRUE(goz.kare_al(1.0));
    ASSERT_TRUE(goz.kare_al(1.0));
    EXPECT_EQ(sayi(ekran), 1);
    yakalama.yontem_koy("PrintWindow");
    ASSERT_TRUE(goz.kare_al(1.0));
    EXPECT_EQ(sayi("Yakalama yontemi: PrintWindow"), 1);
    yakalama.yontem_koy("ekran kopyasi (PrintWindow siyah kare verdi)");
    goz.kapat();
    ASSERT_TRUE(goz.kare_al(1.0));
    EXPECT_EQ(sayi(ekran), 2);
}

TEST_F(GozTesti, SatirAdimiDolgusuAtlanir) {
    // Rows of 2 pixels padded to 12 bytes; the padding must not leak into the image.
    yakalama.kare_koy(SahteYakalama::Kare{2, 2, 4, {3, 2, 1, 0, 6, 5, 4, 0, 99, 99, 99, 99,  //
                                                    9, 8, 7, 0, 12, 11, 10, 0, 99, 99, 99, 99},
                                          4});
    const auto kare = goz.kare_al();
    ASSERT_TRUE(kare);
    EXPECT_EQ(kare->rgb, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(GozTesti, OyunYokKareYokOturumYok) {
    pencereler.pencereler.pop_back();
    EXPECT_EQ(goz.kare_al().neden, kare_nedeni::YOK_YA_DA_SIMGE);
    EXPECT_TRUE(gunlukte("Oyun penceresi bulunamadi (surec=sro_client.exe, sinif=CLIENT)."));
    EXPECT_TRUE(yakalama.acilanlar().empty());
}

TEST_F(GozTesti, GizliVeSimgePencereOturumAcmaz) {
    struct Durum {
        bool gorunur, simge;
        const char* gunluk_satiri;
        const char* neden;
    };
    for (const auto& d : std::vector<Durum>{
             {false, false, "Oyun penceresi gorunur degil; kare alinamadi.", kare_nedeni::GIZLI},
             {true, true, "Oyun penceresi simge durumunda; kare alinamadi.", kare_nedeni::YOK_YA_DA_SIMGE},
         }) {
        oyun().gorunur = d.gorunur;
        oyun().simge = d.simge;
        gunluk().clear();
        EXPECT_EQ(goz.kare_al().neden, d.neden) << d.gunluk_satiri;
        EXPECT_TRUE(gunlukte(d.gunluk_satiri)) << d.gunluk_satiri;
    }
    EXPECT_TRUE(yakalama.acilanlar().empty());
}

// The capture opens the game's window by its id: a window of another program carrying the
// game's title, earlier in system order, is never what is read; nor is an empty title a reason
// to read nothing.
TEST_F(GozTesti, AyniBaslikliBaskaPencereYakalanmaz) {
    pencereler.pencereler.insert(pencereler.pencereler.begin(), {0x08, {"CabinetWClass", "SRO_Client", 7}});
    oyun().baslik = "";
    ASSERT_TRUE(goz.kare_al());
    EXPECT_EQ(yakalama.acilanlar(), std::vector<platform::PencereKimligi>{OYUN});
}

// The id is kept while its window exists: a title change or a second client opened later leaves
// the session alone and costs no enumeration; the window's end brings a fresh look.
TEST_F(GozTesti, PencereKimligiKapanincayaDekTutulur) {
    ASSERT_TRUE(goz.kare_al());
    const int taramalar = pencereler.numaralandirma_sayisi;
    oyun().baslik = "SRO_Client [2]";
    pencereler.pencereler.insert(pencereler.pencereler.begin(), {0x30, {"CLIENT", "SRO_Client", 43}});
    pencereler.surec_yollari[43] = "C:\\Oyun2\\sro_client.exe";
    ASSERT_TRUE(goz.kare_al());
    EXPECT_EQ(goz.pencere_bul(), OYUN);
    EXPECT_EQ(pencereler.numaralandirma_sayisi, taramalar);
    EXPECT_EQ(yakalama.acilanlar(), std::vector<platform::PencereKimligi>{OYUN});

    std::erase_if(pencereler.pencereler, [](const auto& p) { return p.first == OYUN; });  // the first client closes
    ASSERT_TRUE(goz.kare_al());
    EXPECT_EQ(yakalama.acilanlar(), (std::vector<platform::PencereKimligi>{OYUN, 0x30}));
    EXPECT_EQ(yakalama.kapatilan(), 1);
    EXPECT_EQ(yakalama.acik(), 1);
}

// A fresh look prefers a shown game window to a hidden one (keys cannot reach a hidden window,
// and the read must take the window the send types into).
TEST_F(GozTesti, GorunurOyunPenceresiGizlidenOnceGelir) {
    pencereler.pencereler.insert(pencereler.pencereler.begin(), {0x30, {"CLIENT", "SRO_Client", 43, false}});
    pencereler.surec_yollari[43] = "C:\\Oyun2\\sro_client.exe";
    EXPECT_EQ(goz.pencere_bul(), OYUN);
    oyun().gorunur = false;
    OyunPenceresi taze(pencereler, ayarlar);
    EXPECT_EQ(taze.bul(), 0x30u);  // none shown: the first hidden one
}

TEST_F(GozTesti, BeklerkenKapanirsaHemenDonerSonrakiYeniOturumAcar) {
    // The window has nothing to read, so the request waits; it closes meanwhile. A 30 s wait:
    // without the wake-up on the window's end this test would hang for 30 s.
    yakalama.kare_koy(std::nullopt);
    std::thread kapatici([this] {
        while (yakalama.acik() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        yakalama.simdi_kapat();
    });
    EXPECT_EQ(goz.kare_al(30.0).neden, kare_nedeni::KAPANDI);
    kapatici.join();
    EXPECT_TRUE(gunlukte("Yakalama oturumu kapandi."));
    EXPECT_FALSE(gunlukte("Oyun karesi 30.00 saniyede alinamadi (zaman asimi)."));
    // A session opened for this very request is not opened again at once.
    EXPECT_EQ(yakalama.acilanlar().size(), 1u);
    EXPECT_EQ(yakalama.acik(), 0);

    yakalama.kare_koy(bgra_karesi());
    ASSERT_TRUE(goz.kare_al(30.0));
    EXPECT_EQ(yakalama.acilanlar().size(), 2u);
}

TEST_F(GozTesti, AcilirAcilmazKapananOturumKareVermez) {
    yakalama.acinca_kapan(true);
    EXPECT_FALSE(goz.kare_al(30.0));
    EXPECT_TRUE(gunlukte("Yakalama oturumu kapandi."));
    EXPECT_EQ(yakalama.acilanlar().size(), 1u);
    EXPECT_EQ(yakalama.acik(), 0);
}

TEST_F(GozTesti, OkumalarArasindaKapananPencereIcinYeniOturumAcilir) {
    ASSERT_TRUE(goz.kare_al());
    // The game restarted under the same title between two reads: the kept session finds its
    // window gone, and the read still answers a frame from a fresh session.
    yakalama.simdi_kapat();
    ASSERT_TRUE(goz.kare_al(30.0));
    EXPECT_EQ(yakalama.acilanlar().size(), 2u);
    EXPECT_EQ(yakalama.kapatilan(), 1);
    EXPECT_EQ(yakalama.acik(), 1);
}

TEST_F(GozTesti, IkiKanalliKareYokOturumKalir) {
    yakalama.kare_koy(SahteYakalama::Kare{1, 2, 2, {1, 2, 3, 4}});
    EXPECT_FALSE(goz.kare_al(30.0));
    EXPECT_TRUE(gunlukte("Oyun karesi yakalanamadi: Beklenmeyen kare bicimi: (1, 2, 2)"));
    EXPECT_EQ(yakalama.kapatilan(), 0);
    EXPECT_EQ(yakalama.acik(), 1);

    yakalama.kare_koy(bgra_karesi());
    EXPECT_TRUE(goz.kare_al(30.0));
    EXPECT_EQ(yakalama.acilanlar().size(), 1u);
}

TEST_F(GozTesti, YakalamaHatasiKareVermezOturumKalir) {
    yakalama.yakalama_hatasi("XGetImage basarisiz (hata 8)");
    EXPECT_EQ(goz.kare_al(30.0).neden, kare_nedeni::YAKALANAMADI);
    EXPECT_TRUE(gunlukte("Oyun karesi yakalanamadi: XGetImage basarisiz (hata 8)"));
    EXPECT_EQ(yakalama.acik(), 1);

    yakalama.yakalama_hatasi(std::nullopt);
    EXPECT_TRUE(goz.kare_al(30.0));
    EXPECT_EQ(yakalama.acilanlar().size(), 1u);
}

TEST_F(GozTesti, ZamanAsimindaKareYokOturumKalir) {
    yakalama.kare_koy(std::nullopt);
    EXPECT_EQ(goz.kare_al(0.05).neden, "Oyun penceresi 0,05 saniyede görüntü vermedi.");
    EXPECT_TRUE(gunlukte("Oyun karesi 0.05 saniyede alinamadi (zaman asimi)."));
    // Negative and not-a-number waits mean no wait.
    EXPECT_FALSE(goz.kare_al(-4.0));
    EXPECT_TRUE(gunlukte("Oyun karesi 0.00 saniyede alinamadi (zaman asimi)."));
    EXPECT_FALSE(goz.kare_al(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(yakalama.acilanlar().size(), 1u);
    EXPECT_EQ(yakalama.acik(), 1);

    // A frame that turns up while a request waits is taken at once.
    std::thread koyucu([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        yakalama.kare_koy(bgra_karesi());
    });
    EXPECT_TRUE(goz.kare_al(30.0));
    koyucu.join();
}

TEST_F(GozTesti, AcilamayanOturumSonrakiIstekteYenidenDenenir) {
    yakalama.acma_bozuk(true);
    EXPECT_EQ(goz.kare_al(30.0).neden, kare_nedeni::BASLATILAMADI);
    EXPECT_TRUE(gunlukte("Yakalama oturumu acilamadi: yakalama acilamadi: 64"));
    yakalama.acma_bozuk(false);
    EXPECT_TRUE(goz.kare_al(30.0));
}

TEST_F(GozTesti, KapatBekleyenIstegiBeklemez) {
    // Shutdown closes the capture while the worker's request still waits for the window.
    yakalama.kare_koy(std::nullopt);
    std::atomic<bool> bitti{false};
    std::thread istek([&] {
        goz.kare_al(30.0);
        bitti = true;
    });
    while (yakalama.acik() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    goz.kapat();
    EXPECT_FALSE(bitti);
    // The session ends with the request that still holds it.
    EXPECT_EQ(yakalama.acik(), 1);
    yakalama.kare_koy(bgra_karesi());
    istek.join();
    EXPECT_EQ(yakalama.acik(), 0);
}

TEST_F(GozTesti, YikiciOturumuKapatir) {
    {
        Goz gecici(oyun_penceresi, yakalama);
        ASSERT_TRUE(gecici.kare_al());
        EXPECT_EQ(yakalama.acik(), 1);
    }
    EXPECT_EQ(yakalama.acik(), 0);
}

}  // namespace

// A part of the window is cut exactly as goruntu::kirp cuts it out of the whole frame, padding
// and clipping included, so that automatic reading sees what a read of the whole frame sees.
TEST_F(GozTesti, BolgeTumKaredenKesilenleAyni) {
    SahteYakalama::Kare k{3, 4, 4, {}, 4};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            k.veri.insert(k.veri.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                         static_cast<std::uint8_t>(10 * y + x), 255});
        k.veri.insert(k.veri.end(), {99, 99, 99, 99});
    }
    yakalama.kare_koy(k);
    const auto kare = goz.kare_al();
    ASSERT_TRUE(kare);
    struct Parca {
        int sol, ust, sag, alt;
    };
    const Parca parcalar[] = {{1, 1, 3, 3}, {0, 0, 4, 3}, {-5, -5, 2, 1}, {3, 2, 40, 40},
                              {3, 1, 1, 0}, {4, 0, 9, 3}, {0, 3, 4, 9}, {-(1 << 30), -(1 << 30), 1 << 30, 1 << 30}};
    for (const auto& p : parcalar) {
        SCOPED_TRACE(std::to_string(p.sol) + "," + std::to_string(p.ust) + "," + std::to_string(p.sag) + "," +
                     std::to_string(p.alt));
        const auto bolge = goz.bolge_al(p.sol, p.ust, p.sag, p.alt);
        ASSERT_TRUE(bolge);
        const Goruntu beklenen = goruntu::kirp(*kare, p.sol, p.ust, p.sag, p.alt);
        EXPECT_EQ(bolge->genislik, beklenen.genislik);
        EXPECT_EQ(bolge->yukseklik, beklenen.yukseklik);
        EXPECT_EQ(bolge->rgb, beklenen.rgb);
    }

    // Prepared, the part is the read's own chat image.
    Ayarlar a;
    a.chat_kutusu = Json::array({1, 0, 3, 2});
    a.ocr_kenar_dolgu = 2;
    const auto bolge = goz.chat_bolgesi_al(a);
    ASSERT_TRUE(bolge);
    EXPECT_EQ(goruntu::bolge_hazirla(*bolge, a).rgb, chat_kirp(*kare, a).rgb);
    EXPECT_EQ(goruntu::ozet(*bolge), goruntu::ozet(goruntu::chat_bolgesi(*kare, a)));
    EXPECT_NE(goruntu::ozet(*bolge), goruntu::ozet(*goz.bolge_al(0, 0, 2, 2)));
    a.chat_kutusu = Json::array({1, 2});
    EXPECT_THROW(goz.chat_bolgesi_al(a), std::invalid_argument);
}
