#include <gtest/gtest.h>

#include <fstream>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <future>

#include "capture/gorulen.h"
#include "capture/goz.h"
#include "capture/resim_oku.h"
#include "core/ayar.h"
#include "core/metin.h"
#include "tests/unit/uygulama_sahteleri.h"

namespace fs = std::filesystem;
using namespace tarvix;
using namespace tarvix::sahte;
using platform::sahte::SahteKisayolSistemi;

namespace {

class UygulamaTesti : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so different tests never share a settings file.
        klasor = fs::temp_directory_path() /
                 ("tarvix_uyg_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an interrupted run would otherwise be loaded as this test's settings.
        fs::remove_all(klasor);
        fs::create_directories(klasor);
        panel = std::make_shared<SahtePanel::Kayit>();
        {
            // The fake hotkey registrations are static and survive from one test to the next; a
            // combination left there would still count as taken.
            std::lock_guard k(SahteKisayolSistemi::sistem_kilidi());
            SahteKisayolSistemi::sistem_kayitlari().clear();
        }
    }
    void TearDown() override {
        // The controller goes first, while its folder and the fields its callbacks use still
        // exist.
        uyg.reset();
        fs::remove_all(klasor);
    }

    // Settings written before the controller loads them.
    void ayar_yaz(const Json& degisiklikler) {
        Json a = ayar::VARSAYILAN();
        for (auto it = degisiklikler.begin(); it != degisiklikler.end(); ++it) a[it.key()] = it.value();
        ayar::json_yaz(klasor / "ayar.json", a);
    }

    void kur(bool donmus = false) {
        UygulamaParcalari p;
        p.goz = [this](AyarSahibi&) { return std::unique_ptr<GozArayuzu>(goz = new SahteGoz); };
        p.okuyucu = [this] { return std::unique_ptr<OkuyucuArayuzu>(okuyucu = new SahteOkuyucu); };
        p.cevirmen = [this] { return std::unique_ptr<CevirmenArayuzu>(cevirmen = new SahteCevirmen); };
        p.gorulen = [] { return std::make_unique<GorulenSatirlar>(); };
        p.kayitci = [this](AyarSahibi&) { return std::unique_ptr<KayitciArayuzu>(kayitci = new SahteKayitci); };
        p.yazici = [this](AyarSahibi&) { return std::unique_ptr<YaziciArayuzu>(yazici = new SahteYazici); };
        p.guncelleyici = [this] { return std::unique_ptr<GuncelleyiciArayuzu>(guncelleyici = new SahteGuncelleyici); };
        p.panel = [this](AyarSahibi&, PanelOlaylari o) {
            panel->olaylar_kaydi = std::move(o);
            return std::make_unique<SahtePanel>(panel);
        };
        p.kisayol_sistemi = [] { return std::make_unique<SahteKisayolSistemi>(); };
        p.anahtar_kasasi = kasa;
        p.arayuz = std::make_shared<SahteArayuzSirasi>(panel);
        p.ayarlar = std::make_unique<AyarSahibi>(klasor / "ayar.json");
        p.kurulum_klasoru = klasor;
        p.gecici_klasor = klasor;
        p.surec_kimligi = 4321;
        p.donmus = donmus;
        p.saat = [this] { return saat.load(); };
        p.uyu = [this](int ms) { uykular.push_back(ms); };
        kapanis = p.kapanis.get_token();
        uyg = std::make_unique<Uygulama>(std::move(p));
    }

    // Signals the controller's request to stop. The hanging-translation test gives it to the fake
    // translator so that the hang can end.
    std::stop_token kapanis;

    // Runs the UI thread's scheduled actions until `kosul` holds (or 10 s pass, which fails).
    void isle(const std::function<bool()>& kosul) {
        const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!kosul()) {
            std::function<void()> is;
            {
                std::lock_guard k(panel->kilit);
                for (auto it = panel->bekleyenler.begin(); it != panel->bekleyenler.end(); ++it)
                    if (it->first != Uygulama::OTOMATIK_OKUMA_MS) {  // the pulse runs when a test asks
                        is = std::move(it->second);
                        panel->bekleyenler.erase(it);
                        break;
                    }
            }
            if (is)
                is();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_LT(std::chrono::steady_clock::now(), son) << "beklenen durum gelmedi";
        }
    }
    bool durum_var(const std::string& m) const {
        for (const auto& d : panel->durumlar)
            if (d.metin == m) return true;
        return false;
    }
    Durum son_durum() const { return panel->durumlar.empty() ? Durum{} : panel->durumlar.back(); }
    void okumayi_bitir() {
        uyg->oku_istendi();
        isle([&] { return !uyg->mesgul(); });
        isle([] { return true; });
        // Actions queued by the finished job.
        for (int i = 0; i < 3; ++i) isle([&] {
                std::lock_guard k(panel->kilit);
                for (auto& b : panel->bekleyenler)
                    if (b.first != Uygulama::OTOMATIK_OKUMA_MS) return false;
                return true;
            });
    }
    void hepsini_isle() {
        isle([&] {
            std::lock_guard k(panel->kilit);
            for (auto& b : panel->bekleyenler)
                if (b.first != Uygulama::OTOMATIK_OKUMA_MS) return false;
            return true;
        });
    }
    fs::path klasor;
    std::shared_ptr<SahtePanel::Kayit> panel;
    std::unique_ptr<Uygulama> uyg;
    SahteGoz* goz = nullptr;
    SahteOkuyucu* okuyucu = nullptr;
    SahteCevirmen* cevirmen = nullptr;
    std::shared_ptr<platform::AnahtarKasasi> kasa;
    SahteKayitci* kayitci = nullptr;
    SahteYazici* yazici = nullptr;
    SahteGuncelleyici* guncelleyici = nullptr;
    std::atomic<double> saat{100.0};
    std::vector<int> uykular;
};

}  // namespace

TEST_F(UygulamaTesti, OkumaYeniSatirlariCevirirListelerVeKaydeder) {
    kur();
    okuyucu->okumalar.push_back({
        satir("Crix", "hello there friends", "Party"),
        satir(std::nullopt, "   "),                        // empty message: never reaches the test
        satir("Ali", "!"),                                 // normalises to nothing: dropped
        satir("Crix", "hello there friendz", "Party"),     // near-copy of the first: dropped
        satir(std::nullopt, "You have gained 1250 experience points."),
    });
    okumayi_bitir();
    EXPECT_TRUE(durum_var("Okunuyor..."));
    ASSERT_EQ(cevirmen->toplu_cagrilar.size(), 1u);
    EXPECT_EQ(cevirmen->toplu_cagrilar[0],
              (std::vector<std::string>{"hello there friends", "You have gained 1250 experience points."}));
    EXPECT_EQ(panel->olaylar, (std::vector<std::string>{"yeni_grup", "satir", "satir"}));
    EXPECT_EQ(std::get<0>(panel->satirlar[0]), "Crix");
    EXPECT_EQ(std::get<1>(panel->satirlar[0]), "TR:hello there friends");
    EXPECT_EQ(std::get<3>(panel->satirlar[0]), "Party");
    ASSERT_EQ(kayitci->kayitlar.size(), 2u);
    EXPECT_EQ(kayitci->kayitlar[0]["ham"], "Crix(Party):hello there friends");
    EXPECT_EQ(kayitci->kayitlar[1]["isim"], nullptr);
    EXPECT_EQ(goz->kutular.at(0), Json::array({0, 1205, 900, 1365}));

    // The same chat again, a letter of the name misread: nothing new, no translation request.
    okuyucu->okumalar.push_back({satir("Crlx", "hello there friends", "Party")});
    okumayi_bitir();
    EXPECT_EQ(son_durum(), (Durum{"Yeni satir yok.", "bilgi"}));
    EXPECT_EQ(cevirmen->toplu_cagrilar.size(), 1u);

    // Another player writes the same words: a line of its own.
    okuyucu->okumalar.push_back({satir("Crix", "hello there friends", "Party"), satir("Veli", "hello there friends")});
    okumayi_bitir();
    ASSERT_EQ(cevirmen->toplu_cagrilar.size(), 2u);
    EXPECT_EQ(cevirmen->toplu_cagrilar[1], (std::vector<std::string>{"hello there friends"}));
    EXPECT_EQ(std::get<0>(panel->satirlar.back()), "Veli");
}

TEST_F(UygulamaTesti, OkumaHatalariDurumSatirindaGorunur) {
    kur();
    // The reason the eye gives is what the status line says.
    for (const char* neden : {kare_nedeni::YOK_YA_DA_SIMGE, kare_nedeni::KAPANDI}) {
        goz->kare = [neden] { return AlinanKare::yok(neden); };
        okumayi_bitir();
        EXPECT_EQ(son_durum(), (Durum{neden, "hata"}));
    }

    goz->kare = [] { return Goruntu{1, 1, {0, 0, 0}}; };
    okumayi_bitir();  // the reader finds nothing
    EXPECT_EQ(son_durum(), (Durum{"Chat alaninda okunacak yazi bulunamadi.", "uyari"}));

    // A malformed chat rectangle names the settings to mend, not an unexpected failure; the read
    // gate opens again.
    uyg->ayarlar().degistir("chat_kutusu", "bozuk");
    okumayi_bitir();
    EXPECT_EQ(son_durum(), (Durum{"Sohbet görüntüsü hazırlanamadı; ayar.json'daki chat_kutusu ya da ocr_olcek "
                                  "kullanılamıyor: kutu dort sayi degil",
                                  "hata"}));
    EXPECT_FALSE(uyg->mesgul());
}

TEST_F(UygulamaTesti, CevirmenUyarisiOkumadanSonraGosterilir) {
    kur();
    cevirmen->uyari = "Google Translate yanit vermedi.";
    okuyucu->okumalar.push_back({satir("Crix", "need party for job")});
    okumayi_bitir();
    // Being the last status, the warning has come after whatever the read itself reported.
    EXPECT_EQ(son_durum(), (Durum{"Google Translate yanit vermedi.", "uyari"}));
}

// After a read the status line says what it found; a warning of an earlier read does not stay.
TEST_F(UygulamaTesti, OkumaDurumuYeniSatirSayisiniSoylerEskiUyariKalmaz) {
    kur();
    cevirmen->uyari = "Ceviri onbellegi kaydedilemedi: disk dolu";
    okuyucu->okumalar.push_back({satir("Crix", "need party for job")});
    okumayi_bitir();
    EXPECT_EQ(son_durum(), (Durum{"Ceviri onbellegi kaydedilemedi: disk dolu", "uyari"}));

    okuyucu->okumalar.push_back({satir("Ali", "anyone selling elixirs"), satir("Veli", "wts blade cheap"),
                                 satir("Zed", "gg well played")});
    okumayi_bitir();
    EXPECT_EQ(son_durum(), (Durum{"3 yeni satır", "bilgi"}));

    // Lines left untranslated: marked in the list, and the reason on the status line.
    cevirmen->toplu_hata = "İnternete ya da çeviri servisine ulaşılamıyor";
    cevirmen->uyari = "İnternete ya da çeviri servisine ulaşılamıyor";
    okuyucu->okumalar.push_back({satir("Crix", "brb going to town")});
    okumayi_bitir();
    EXPECT_EQ(panel->olaylar.back(), "satir cevrilemedi");
    EXPECT_EQ(std::get<1>(panel->satirlar.back()), "brb going to town");
    EXPECT_EQ(son_durum(), (Durum{"İnternete ya da çeviri servisine ulaşılamıyor", "uyari"}));
}

// The lines Tarvix typed come back in the chat box; with the option they are not listed again.
TEST_F(UygulamaTesti, KendiSatirlariIstenirseListelenmez) {
    kur();
    okuyucu->okumalar.push_back({satir("Ben", "EN:bugun jangan kapisinda bulusalim")});  // the verification
    uyg->gonder_istendi("bugun jangan kapisinda bulusalim", "all", "");
    isle([&] { return kayitci->kayit_sayisi() == 1; });

    uyg->ayarlar().degistir("kendi_satirlarini_gizle", true);
    okuyucu->okumalar.push_back({satir("Ben", "EN:bugun jangan kapisinda bulusalim"), satir("Ali", "ok see you there")});
    okumayi_bitir();
    ASSERT_EQ(cevirmen->toplu_cagrilar.size(), 1u);
    EXPECT_EQ(cevirmen->toplu_cagrilar[0], (std::vector<std::string>{"ok see you there"}));

    // Without the option they are lines like any other.
    uyg->ayarlar().degistir("kendi_satirlarini_gizle", false);
    okuyucu->okumalar.push_back({satir("Ben", "EN:bugun jangan kapisinda bulusalim")});
    okumayi_bitir();
    EXPECT_EQ(cevirmen->toplu_cagrilar.back(), (std::vector<std::string>{"EN:bugun jangan kapisinda bulusalim"}));
}

TEST_F(UygulamaTesti, SurenOkumaVarkenYenisiSirayaAlinmaz) {
    kur();
    std::promise<void> birak;
    auto birakildi = birak.get_future().share();
    std::atomic<int> kareler{0};
    goz->kare = [&] {
        ++kareler;
        birakildi.wait();
        return AlinanKare::yok(kare_nedeni::YOK_YA_DA_SIMGE);
    };
    uyg->oku_istendi();
    uyg->oku_istendi();
    EXPECT_EQ(son_durum(), (Durum{"Onceki okuma surerken yenisi baslatilmaz.", "uyari"}));
    birak.set_value();
    isle([&] { return !uyg->mesgul(); });
    uyg->oku_istendi();
    EXPECT_EQ(son_durum(), (Durum{"Okunuyor...", "bilgi"}));
    isle([&] { return !uyg->mesgul(); });
    EXPECT_EQ(kareler.load(), 2);
}

// A line counts as seen when it is at least 0.9 similar to one still remembered, and the 200
// newest lines are remembered.
TEST_F(UygulamaTesti, GorulmusSatirTestiBenzerlikVePencere) {
    kur();
    // 10 characters, one different: similarity exactly 0.9 -> already shown.
    okuyucu->okumalar.push_back({satir("A", "abcdefghij")});
    okumayi_bitir();
    okuyucu->okumalar.push_back({satir("A", "abcdefghiX")});
    okumayi_bitir();
    EXPECT_EQ(son_durum(), (Durum{"Yeni satir yok.", "bilgi"}));
    // 9 characters, one different: about 0.89 -> new.
    okuyucu->okumalar.push_back({satir("A", "klmnopqrs")});
    okumayi_bitir();
    okuyucu->okumalar.push_back({satir("A", "klmnopqrX")});
    okumayi_bitir();
    EXPECT_EQ(cevirmen->toplu_cagrilar.back(), (std::vector<std::string>{"klmnopqrX"}));

    // After 200 newer distinct lines the first one counts as new again.
    std::vector<Satir> cok;
    // A fixed seed gives the same 200 lines on every run; the unsigned arithmetic wraps around by
    // definition.
    std::uint32_t tohum = 12345;
    for (int i = 0; i < 200; ++i) {
        std::string m;
        // With 14 characters, one difference would still be a near-copy (13/14 is about 0.93)
        // while two are not (12/14 is about 0.86). Random draws from 36 characters differ in far
        // more places.
        for (int j = 0; j < 14; ++j) {
            tohum = tohum * 1664525u + 1013904223u;
            m += "abcdefghijklmnopqrstuvwxyz0123456789"[(tohum >> 16) % 36];
        }
        cok.push_back(satir("B", m));
    }
    okuyucu->okumalar.push_back(cok);
    okumayi_bitir();
    // A smaller batch would mean that some generated line was dropped as a near-copy, and then the
    // oldest line might not have been pushed out.
    ASSERT_EQ(cevirmen->toplu_cagrilar.back().size(), 200u);
    okuyucu->okumalar.push_back({satir("A", "abcdefghij")});
    okumayi_bitir();
    EXPECT_EQ(cevirmen->toplu_cagrilar.back(), (std::vector<std::string>{"abcdefghij"}));
}

// Closing during a translation that hangs: the controller asks its parts to stop and joins its
// worker, instead of leaving the thread behind.
TEST_F(UygulamaTesti, AskidaKalanCeviriKapanisiTutmaz) {
    kur();
    cevirmen->askida_kal = kapanis;
    // Copied out now, because `cevirmen` no longer points to a living object after the reset
    // below.
    const auto durduruldu = cevirmen->durduruldu;
    okuyucu->okumalar.push_back({satir("A", "selam nasilsin")});
    uyg->oku_istendi();
    // Closing before the translator is really hanging would end the worker by an easier path and
    // prove nothing.
    isle([&] { return cevirmen->askida.load(); });
    uyg.reset();  // returns only once the worker has ended
    EXPECT_TRUE(*durduruldu);
}

// The number sent with a preview comes back with its translation, so an answer can be matched to
// the text it belongs to.
TEST_F(UygulamaTesti, OnizlemeCeviriyiNesliyleDondurur) {
    kur();
    // Blank text gets no answer. The two previews below are the only ones to arrive, and the
    // translator's first call is already "selam".
    uyg->onizleme_istendi("  ", 1);
    uyg->onizleme_istendi("selam", 7);
    // The same kind of job put straight into the queue is answered like one that came through
    // onizleme_istendi.
    uyg->is_koy(is::Onizleme{"nasilsin", 8});
    isle([&] { return panel->onizlemeler.size() == 2; });
    EXPECT_EQ(panel->onizlemeler[0], (std::pair<std::string, std::int64_t>{"EN:selam", 7}));
    EXPECT_EQ(panel->onizlemeler[1].second, 8);
    // A preview translates from the player's language into the game's, here "tr" to "en".
    EXPECT_EQ(cevirmen->tekli_cagrilar[0], std::make_tuple(std::string("selam"), std::string("tr"), std::string("en")));
}

TEST_F(UygulamaTesti, GonderimDogrulamaVeKayit) {
    kur();
    // Blank text: nothing at all.
    uyg->gonder_istendi("   ", "all", "");
    // Private without a name: warning, no translation, no record.
    uyg->gonder_istendi("selam", "ozel", "  ");
    isle([&] { return durum_var("ÖZEL mesaj icin oyuncu adi gerekli."); });
    EXPECT_TRUE(cevirmen->tekli_cagrilar.empty());
    EXPECT_TRUE(kayitci->kayitlar.empty());

    // Seen on screen.
    okuyucu->okumalar.push_back({satir("Tarvix", "EN:nasilsin")});
    uyg->gonder_istendi("nasilsin", "party", "");
    isle([&] { return kayitci->kayit_sayisi() == 1; });
    hepsini_isle();
    EXPECT_EQ(yazici->cagrilar.back(), (std::pair<std::string, std::string>{"EN:nasilsin", "# "}));
    EXPECT_EQ(son_durum(), (Durum{"Gonderildi — oyunda görüldü.", "bilgi"}));
    EXPECT_EQ(kayitci->kayitlar[0]["oyunda_goruldu"], true);
    EXPECT_EQ(uykular, (std::vector<int>{900}));

    // Not seen: a warning, and the send still counts as a success.
    okuyucu->okumalar.push_back({satir("Baska", "tamamen alakasiz bir satir")});
    uyg->gonder_istendi("iyi oyunlar", "all", "");
    isle([&] { return kayitci->kayit_sayisi() == 2; });
    hepsini_isle();
    EXPECT_EQ(son_durum(), (Durum{"Gonderildi ama oyunda gorunmedi — mesaj cok uzun olabilir, kisaltip yeniden deneyin.",
                                  "uyari"}));
    EXPECT_EQ(kayitci->kayitlar[1]["basarili"], true);
    EXPECT_EQ(kayitci->kayitlar[1]["oyunda_goruldu"], false);

    // Nothing read back: unmeasured, which is no warning.
    uyg->gonder_istendi("gg", "all", "");
    isle([&] { return kayitci->kayit_sayisi() == 3; });
    hepsini_isle();
    EXPECT_EQ(son_durum(), (Durum{"Gonderildi.", "bilgi"}));
    EXPECT_EQ(kayitci->kayitlar[2]["oyunda_goruldu"], nullptr);

    // Verification off; the delay setting is clamped otherwise.
    uyg->ayarlar().degistir("gonderim_dogrula", false);
    uyg->gonder_istendi("tamam", "all", "");
    isle([&] { return kayitci->kayit_sayisi() == 4; });
    EXPECT_EQ(kayitci->kayitlar[3]["oyunda_goruldu"], nullptr);
    uyg->ayarlar().degistir("gonderim_dogrula", true);
    uyg->ayarlar().degistir("gonderim_dogrulama_gecikmesi", 99999);
    uyg->gonder_istendi("tamam2", "all", "");
    isle([&] { return kayitci->kayit_sayisi() == 5; });
    EXPECT_EQ(uykular.back(), 5000);

    // A failed send: error kind, no verification, and the message goes back to the bar.
    yazici->sonuc = {false, "Oyun acik degil veya oyun penceresi bulunamadi."};
    const auto uyku_sayisi = uykular.size();
    uyg->gonder_istendi("olmadi", "ozel", "Crix");
    isle([&] { return kayitci->kayit_sayisi() == 6; });
    hepsini_isle();
    EXPECT_EQ(son_durum(), (Durum{"Oyun acik degil veya oyun penceresi bulunamadi.", "hata"}));
    EXPECT_EQ(uykular.size(), uyku_sayisi);
    EXPECT_EQ(kayitci->kayitlar[5]["basarili"], false);
    ASSERT_EQ(panel->geri_verilenler.size(), 1u);
    EXPECT_EQ(panel->geri_verilenler[0], (std::array<std::string, 3>{"olmadi", "ozel", "Crix"}));
}

// A message that stopped after its first part: the bar gets it back, and sending it again types
// only what the game did not get.
TEST_F(UygulamaTesti, YarimKalanGonderimYalnizKalaniniYineler) {
    kur();
    yazici->sonuc = {false, "2. parca gonderilemedi: Oyun one alinamadi; lutfen oyuna bir kez tiklayip yeniden deneyin."};
    yazici->parcalar = {"EN:bugun aksam"};
    uyg->gonder_istendi("bugun aksam jangan kapisinda bulusalim", "party", "");
    isle([&] { return kayitci->kayit_sayisi() == 1; });
    hepsini_isle();
    EXPECT_EQ(son_durum().metin,
              "2. parca gonderilemedi: Oyun one alinamadi; lutfen oyuna bir kez tiklayip yeniden deneyin. — 1 parça "
              "oyunda; Enter yalnız kalanını gönderir.");
    ASSERT_EQ(panel->geri_verilenler.size(), 1u);

    yazici->sonuc = {true, "Mesaj oyuna gonderildi."};
    yazici->parcalar.clear();
    uyg->gonder_istendi("bugun aksam jangan kapisinda bulusalim", "party", "");
    isle([&] { return kayitci->kayit_sayisi() == 2; });
    EXPECT_EQ(yazici->cagrilar.back(), (std::pair<std::string, std::string>{"jangan kapisinda bulusalim", "# "}));
    EXPECT_EQ(cevirmen->tekli_cagrilar.size(), 1u);  // the rest is not translated again

    // Another text afterwards is a message of its own.
    uyg->gonder_istendi("bugun aksam jangan kapisinda bulusalim", "party", "");
    isle([&] { return kayitci->kayit_sayisi() == 3; });
    EXPECT_EQ(yazici->cagrilar.back().first, "EN:bugun aksam jangan kapisinda bulusalim");
}

TEST_F(UygulamaTesti, CevrilemeyenMetinGonderilmezVeCubugaDoner) {
    kur();
    cevirmen->tekli_hata = "Google: baglanti kurulamadi";
    uyg->onizleme_istendi("selam millet", 3);
    isle([&] { return panel->onizlemeler.size() == 1; });
    EXPECT_EQ(panel->onizleme_hatalari[0], "Google: baglanti kurulamadi");

    uyg->gonder_istendi("selam millet", "party", "");
    isle([&] { return !panel->geri_verilenler.empty(); });
    hepsini_isle();
    // The untranslated text is neither typed into the game nor recorded as sent.
    EXPECT_TRUE(yazici->cagrilar.empty());
    EXPECT_TRUE(kayitci->kayitlar.empty());
    EXPECT_EQ(son_durum(), (Durum{"Çeviri yapılamadı, mesaj gönderilmedi: Google: baglanti kurulamadi", "hata"}));
    // Text, channel and target all come back to the panel, so the player can send again without
    // retyping.
    EXPECT_EQ(panel->geri_verilenler[0], (std::array<std::string, 3>{"selam millet", "party", ""}));

    // A text the translator leaves as it is without failing still goes out.
    cevirmen->tekli_hata.reset();
    uyg->gonder_istendi("ok", "all", "");
    isle([&] { return kayitci->kayit_sayisi() == 1; });
    EXPECT_EQ(yazici->cagrilar.size(), 1u);
}

// What the player confirmed in the preview is typed as it stood, with the engine that made it in
// the log; a send without one (or with a failed one) is translated here.
TEST_F(UygulamaTesti, OnaylananOnizlemeAynenGonderilir) {
    ayar_yaz({{"gonderim_dogrula", false}});
    kur();
    uyg->gonder_istendi("selam", "all", "", CeviriSonucu{"Hi there", std::nullopt, "mymemory"});
    isle([&] { return kayitci->kayit_sayisi() == 1; });
    EXPECT_TRUE(cevirmen->tekli_cagrilar.empty());
    EXPECT_EQ(yazici->cagrilar.back().first, "Hi there");
    EXPECT_EQ(kayitci->kayitlar[0]["ceviri"], "Hi there");
    EXPECT_EQ(kayitci->kayitlar[0]["motor"], "mymemory");

    uyg->gonder_istendi("selam", "all", "", CeviriSonucu{"selam", "Google: zaman asimi", "google"});
    isle([&] { return kayitci->kayit_sayisi() == 2; });
    EXPECT_EQ(cevirmen->tekli_cagrilar.size(), 1u);
    EXPECT_EQ(yazici->cagrilar.back().first, "EN:selam");
}

// A read's log names the engine each line came from.
// A hand edit of the reader's threshold reaches the next read without a restart.
TEST_F(UygulamaTesti, ElleDuzenlenenGuvenEsigiSonrakiOkumadaGecerli) {
    kur();
    okuyucu->okumalar.push_back({satir("Crix", "need party for job")});
    okumayi_bitir();
    ayar_yaz({{"guven_esigi", 0.85}});
    ASSERT_TRUE(uyg->ayarlar().dosyadan_tazele());
    okumayi_bitir();
    EXPECT_EQ(okuyucu->esikler, (std::vector<double>{0.6, 0.85}));
}

TEST_F(UygulamaTesti, OkumaKaydiSatirinMotorunuYazar) {
    kur();
    cevirmen->motor = "mymemory";
    okuyucu->okumalar.push_back({satir("Crix", "need party for job")});
    okumayi_bitir();
    isle([&] { return kayitci->kayit_sayisi() == 1; });
    EXPECT_EQ(kayitci->kayitlar[0]["motor"], "mymemory");
}

TEST_F(UygulamaTesti, DogrulamaHerParcayiOkuyucununGozuyleArar) {
    ayar_yaz({{"gonderim_dogrulama_esigi", 0.8}});
    kur();
    const std::vector<std::string> parcalar = {"I will be at the Jangan gate in five minutes, wait",
                                               "for me there and bring the party with you please"};
    const std::vector<std::string> dort_parca = {"we need two more for the Tiger Girl hunt so if you",
                                                 "are free come to Donwhang west gate, I have pots",
                                                 "and scrolls for everyone, bring your best weapon",
                                                 "and we start right after the next server notice"};
    struct Durumu {
        const char* ad;
        std::vector<std::string> gonderilen;
        std::vector<Satir> okunan;
        bool goruldu;
    };
    const std::vector<Durumu> durumlar = {
        {"her parca okundu", parcalar, {satir("Ben", parcalar[0]), satir("Ben", parcalar[1])}, true},
        {"ikinci parca yok", parcalar, {satir("Ben", parcalar[0]), satir("Ali", "wts blade +7 cheap")}, false},
        // A busy chat scrolled the first parts out of the box: the last ones, in order, are enough.
        {"ilk parcalar kaydi", dort_parca, {satir("Ali", "lf party"), satir("Ben", dort_parca[2]),
                                            satir("Veli", "wts blade +7 cheap"), satir("Ben", dort_parca[3])},
         true},
        // The reader knows no accents and no curly quotes: the game line reads back plain.
        {"okunamayan harfler", {"Café “olé” naïve résumé, don’t worry"},
         {satir("Ben", "Cafe ole naive resume, dont worry")}, true},
    };
    for (const Durumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        yazici->parcalar = d.gonderilen;
        okuyucu->okumalar.push_back(d.okunan);
        const auto n = kayitci->kayit_sayisi();
        uyg->gonder_istendi("uzun mesaj", "all", "");
        isle([&] { return kayitci->kayit_sayisi() == n + 1; });
        EXPECT_EQ(kayitci->kayitlar.back()["oyunda_goruldu"], d.goruldu);
    }
}

TEST_F(UygulamaTesti, OzelHedeflerHatirlanir) {
    ayar_yaz({{"son_ozel_hedefler", Json::array({"crix", "Ali", "Veli"})}, {"gonderim_dogrula", false}});
    kur();
    auto gonder = [&](const std::string& hedef) {
        const auto n = kayitci->kayit_sayisi();
        uyg->gonder_istendi("selam", "ozel", hedef);
        isle([&] { return kayitci->kayit_sayisi() == n + 1; });
    };
    gonder("Cr ix");
    EXPECT_EQ(yazici->cagrilar.back().second, "$Crix ");
    const Json beklenen = Json::array({"Crix", "Ali", "Veli"});
    EXPECT_EQ(ayar::uye(uyg->ayarlar().anlik()->belge, "son_ozel_hedefler"), beklenen);
    EXPECT_EQ(ayar::yukle(klasor / "ayar.json")["son_ozel_hedefler"], beklenen);

    gonder("Zed");
    EXPECT_EQ(ayar::uye(uyg->ayarlar().anlik()->belge, "son_ozel_hedefler"), Json::array({"Zed", "Crix", "Ali"}));

    // Unchanged list: the file is not written.
    const auto zaman = fs::last_write_time(klasor / "ayar.json");
    fs::last_write_time(klasor / "ayar.json", zaman - std::chrono::hours(1));
    gonder("Zed");
    EXPECT_EQ(fs::last_write_time(klasor / "ayar.json"), zaman - std::chrono::hours(1));
}

TEST_F(UygulamaTesti, BaslangicDurumlariVeKisayolYenileme) {
    ayar_yaz({{"kisayol_not", "Alt+Esc"}, {"kisayol_gizle", "alt+o"}, {"kisayol_gecmis_asagi", ""}});
    kur();
    uyg->calistir();
    // All in one status: one after the other, only the last could be read.
    EXPECT_EQ(panel->durumlar, (std::vector<Durum>{{"Kisayol anlasilmadi: Alt+Esc  ·  Kisayol anlasilmadi: \"\"  ·  ALT+O "
                                                    "kisayolu kaydedilemedi — baska bir program kullaniyor olabilir.",
                                                    "uyari"}}));
    // The silent update check was queued.
    isle([&] { return guncelleyici->denetimler() == 1; });

    // The settings window rebinds the read hotkey: the old combination stops, the new one works.
    uyg->ayarlar().degistir("kisayol_not", "alt+n");
    uyg->ayarlar().degistir("kisayol_gizle", "alt+g");
    uyg->ayarlar().degistir("kisayol_gecmis_asagi", "alt+down");
    uyg->ayarlar().degistir("kisayol_oku", "ctrl+alt+r");
    panel->durumlar.clear();
    panel->olaylar_kaydi.kisayollar_degisti();
    EXPECT_EQ(panel->durumlar, (std::vector<Durum>{{"Kısayollar güncellendi.", "bilgi"}}));
    EXPECT_FALSE(SahteKisayolSistemi::bas(ayar::MOD_ALT | ayar::MOD_NOREPEAT, 'O'));
    EXPECT_TRUE(SahteKisayolSistemi::bas(ayar::MOD_ALT | ayar::MOD_CONTROL | ayar::MOD_NOREPEAT, 'R'));
    // The press reaches the UI thread as a queued call, which starts the read.
    isle([&] { return durum_var("Okunuyor..."); });
}

// A hotkey edited by hand in ayar.json works at once and the old one no longer does; a notice
// that changes no hotkey (or the settings window's own rebinding) registers nothing again.
TEST_F(UygulamaTesti, ElleDuzenlenenKisayolHemenKaydedilir) {
    int argc = 0;
    QCoreApplication qt(argc, nullptr);
    kur();
    ASSERT_TRUE(SahteKisayolSistemi::bas(ayar::MOD_ALT | ayar::MOD_NOREPEAT, 'O'));
    panel->durumlar.clear();

    Json elle = ayar::yukle(klasor / "ayar.json");
    elle["kisayol_oku"] = "ctrl+alt+r";
    elle["gecmis_satir"] = 20;
    ayar::json_yaz(klasor / "ayar.json", elle);
    ASSERT_TRUE(uyg->ayarlar().dosyadan_tazele());
    QCoreApplication::processEvents();
    EXPECT_FALSE(SahteKisayolSistemi::bas(ayar::MOD_ALT | ayar::MOD_NOREPEAT, 'O'));
    EXPECT_TRUE(SahteKisayolSistemi::bas(ayar::MOD_ALT | ayar::MOD_CONTROL | ayar::MOD_NOREPEAT, 'R'));
    EXPECT_EQ(panel->durumlar, (std::vector<Durum>{{"Kısayollar güncellendi.", "bilgi"}}));

    // Rebound in the settings window: restarted once, by the window's request, not by its notice.
    panel->durumlar.clear();
    uyg->ayarlar().degistir("kisayol_oku", "alt+o");
    panel->olaylar_kaydi.kisayollar_degisti();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->durumlar, (std::vector<Durum>{{"Kısayollar güncellendi.", "bilgi"}}));
    EXPECT_TRUE(SahteKisayolSistemi::bas(ayar::MOD_ALT | ayar::MOD_NOREPEAT, 'O'));

    // During a capture a hand edit waits for the capture's end, which takes it in.
    panel->olaylar_kaydi.kisayollari_duraklat(true);
    elle = ayar::yukle(klasor / "ayar.json");
    elle["kisayol_not"] = "ctrl+alt+n";
    ayar::json_yaz(klasor / "ayar.json", elle);
    ASSERT_TRUE(uyg->ayarlar().dosyadan_tazele());
    QCoreApplication::processEvents();
    EXPECT_FALSE(SahteKisayolSistemi::bas(ayar::MOD_ALT | ayar::MOD_CONTROL | ayar::MOD_NOREPEAT, 'N'));
    panel->olaylar_kaydi.kisayollari_duraklat(false);
    EXPECT_TRUE(SahteKisayolSistemi::bas(ayar::MOD_ALT | ayar::MOD_CONTROL | ayar::MOD_NOREPEAT, 'N'));
}

TEST_F(UygulamaTesti, BozukAyarOnarimiVeKisayolDuraklatma) {
    std::ofstream(klasor / "ayar.json") << "{\"panel\": ";
    {
        // Another program holds the read hotkey: its warning and the repair's reach the player together.
        std::lock_guard k(SahteKisayolSistemi::sistem_kilidi());
        static const int baska_program = 0;
        SahteKisayolSistemi::sistem_kayitlari()[{ayar::MOD_ALT | ayar::MOD_NOREPEAT, 'O'}] = &baska_program;
    }
    kur();
    uyg->calistir();
    ASSERT_EQ(panel->durumlar.size(), 1u);
    EXPECT_EQ(panel->durumlar[0].tur, "uyari");
    const std::string& metin = panel->durumlar[0].metin;
    EXPECT_TRUE(metin.starts_with("ALT+O kisayolu kaydedilemedi — baska bir program kullaniyor olabilir.  ·  "
                                  "ayar.json bozuktu; ayar.json.bozuk_"))
        << metin;
    EXPECT_TRUE(metin.ends_with(" olarak saklandı ve varsayılan ayarlar kullanılıyor.")) << metin;
    {
        std::lock_guard k(SahteKisayolSistemi::sistem_kilidi());
        SahteKisayolSistemi::sistem_kayitlari().erase({ayar::MOD_ALT | ayar::MOD_NOREPEAT, 'O'});
    }

    // Around a hotkey capture the combinations are given up, then taken again.
    panel->olaylar_kaydi.kisayollari_duraklat(true);
    EXPECT_FALSE(SahteKisayolSistemi::bas(ayar::MOD_ALT | ayar::MOD_NOREPEAT, 'O'));
    panel->olaylar_kaydi.kisayollari_duraklat(false);
    EXPECT_TRUE(SahteKisayolSistemi::bas(ayar::MOD_ALT | ayar::MOD_NOREPEAT, 'O'));
}

TEST_F(UygulamaTesti, VarsayilanKisayollarlaHazir) {
    kur();
    uyg->calistir();
    EXPECT_EQ(panel->durumlar, (std::vector<Durum>{{"Hazır", "bilgi"}}));
    // Nothing is polled for hotkeys: the only timed work is automatic reading's one pulse.
    std::lock_guard k(panel->kilit);
    EXPECT_EQ(std::count_if(panel->bekleyenler.begin(), panel->bekleyenler.end(),
                            [](const auto& b) { return b.first != 0; }),
              1);
    EXPECT_TRUE(std::any_of(panel->bekleyenler.begin(), panel->bekleyenler.end(),
                            [](const auto& b) { return b.first == Uygulama::OTOMATIK_OKUMA_MS; }));
}

// An ayar.json that cannot be read is left alone: the program runs on the defaults and says so.
TEST_F(UygulamaTesti, OkunamayanAyarDosyasiBaslangictaSoylenir) {
    fs::create_directories(klasor / "ayar.json" / "icerik");
    kur();
    uyg->calistir();
    EXPECT_EQ(panel->durumlar, (std::vector<Durum>{{ayar::OKUNAMADI_UYARISI, "uyari"}}));
    uyg->ayarlar().degistir("gecmis_satir", 30);
    EXPECT_EQ(uyg->ayarlar().anlik()->gecmis_satir, 30);
    EXPECT_TRUE(fs::is_directory(klasor / "ayar.json" / "icerik"));
}

TEST_F(UygulamaTesti, KisayolDagitimiGizliPaneldeBazilariniDusurur) {
    kur();
    using enum KisayolEylemi;
    // `gizle` comes first, so the rest arrive at a hidden panel: reading, locking and scrolling
    // are dropped, while writing and taking a note still work.
    for (KisayolEylemi e : {gizle, oku, kilit, gez_yukari, gez_asagi, yaz, not_al}) uyg->kisayol_basildi(e);
    EXPECT_TRUE(panel->elle_gizli);
    EXPECT_EQ(panel->olaylar, (std::vector<std::string>{"yaz", "not"}));
    EXPECT_FALSE(durum_var("Okunuyor..."));

    // The second `gizle` brings the panel back, and the same lock and scroll keys now take effect.
    for (KisayolEylemi e : {gizle, kilit, gez_yukari, gez_asagi}) uyg->kisayol_basildi(e);
    EXPECT_EQ(panel->durumlar.back(), (Durum{"Panel geri geldi. Gizlemek icin ALT+G.", "bilgi"}));
    EXPECT_EQ(panel->olaylar, (std::vector<std::string>{"yaz", "not", "kilit", "gez-1", "gez1"}));
}

TEST_F(UygulamaTesti, OyunDurumuPencereAramasiniSeyreltir) {
    kur();
    // The first question searches at once, at clock 100.0, and the 2 s are counted from there.
    EXPECT_EQ(uyg->oyun_durumu(), OyunDurumu::yok);
    EXPECT_EQ(goz->bul_sayisi, 1);
    goz->pencere_var = true;
    saat = 101.9;
    EXPECT_EQ(uyg->oyun_durumu(), OyunDurumu::yok);  // searched less than 2 s ago
    EXPECT_EQ(goz->bul_sayisi, 1);
    saat = 102.0;
    // 102.0 - 100.0 is exactly 2 s, which is enough to search again. The window is found but is
    // not in front.
    EXPECT_EQ(uyg->oyun_durumu(), OyunDurumu::arkada);
    EXPECT_EQ(goz->bul_sayisi, 2);
    goz->onde = [] { return true; };
    EXPECT_EQ(uyg->oyun_durumu(), OyunDurumu::onde);
    // A failing check must not reach the caller; it is answered as if there were no game.
    goz->onde = []() -> bool { throw std::runtime_error("x"); };
    EXPECT_EQ(uyg->oyun_durumu(), OyunDurumu::yok);
}

TEST_F(UygulamaTesti, GuncellemeDenetimiDurumlari) {
    kur();
    const GuncellemeKaydi kayit{"1.5.0", "https://ornek/Tarvix.zip", 1234};
    // Silent: a failure and "current" say nothing; a newer release is announced.
    guncelleyici->sonuclar = {{DenetimDurumu::olculemedi, std::nullopt, "ag yok"}};
    uyg->guncelleme_denetle_istendi(true);
    {
        // The worker may be reading the answers already.
        std::lock_guard k(guncelleyici->kilit);
        guncelleyici->sonuclar.push_back({DenetimDurumu::guncel, std::nullopt, ""});
    }
    uyg->guncelleme_denetle_istendi(true);
    // Jobs run in order: the status of this non-silent check is the first one shown.
    uyg->guncelleme_denetle_istendi(false);
    isle([&] { return !panel->durumlar.empty(); });
    EXPECT_EQ(guncelleyici->denetim_sayisi, 3);
    EXPECT_EQ(panel->durumlar, (std::vector<Durum>{{"Uygulama güncel (v1.4.5).", "bilgi"}}));

    guncelleyici->sonuclar = {{DenetimDurumu::olculemedi, std::nullopt, "HTTP 404"}};
    uyg->guncelleme_denetle_istendi(false);
    isle([&] { return panel->durumlar.size() == 2; });
    EXPECT_EQ(son_durum(), (Durum{"Güncelleme denetlenemedi: HTTP 404", "uyari"}));
    // Answers of a check, not plain status lines: the settings window that asked shows them.
    EXPECT_EQ(panel->guncelleme_sonuclari, (std::vector<Durum>{{"Uygulama güncel (v1.4.5).", "bilgi"},
                                                               {"Güncelleme denetlenemedi: HTTP 404", "uyari"}}));

    guncelleyici->sonuclar = {{DenetimDurumu::yeni, kayit, ""}};
    uyg->guncelleme_denetle_istendi(true);
    isle([&] { return panel->durumlar.size() == 3; });
    EXPECT_EQ(son_durum(), (Durum{"Yeni sürüm hazır: v1.5.0 — ⚙ penceresinden Güncelle.", "bilgi"}));
    ASSERT_EQ(panel->guncellemeler.size(), 1u);
    EXPECT_EQ(panel->guncellemeler[0].url, kayit.url);
}

TEST_F(UygulamaTesti, GelistirmeSurumundeKurulumYapilmaz) {
    kur(false);
    uyg->guncelleme_kur_istendi();
    isle([&] { return !panel->durumlar.empty(); });
    EXPECT_EQ(son_durum(), (Durum{"Güncelleme yalnız paketli (exe) sürümde kurulur.", "uyari"}));
    // The refusal comes before any update check is made.
    EXPECT_EQ(guncelleyici->denetim_sayisi, 0);
}

TEST_F(UygulamaTesti, PaketliSurumdeKurulum) {
    kur(true);
    // No earlier check: a non-silent one runs first; with nothing found, the install stops there.
    guncelleyici->sonuclar = {{DenetimDurumu::guncel, std::nullopt, ""}};
    uyg->guncelleme_kur_istendi();
    isle([&] { return !panel->durumlar.empty(); });
    EXPECT_EQ(son_durum(), (Durum{"Uygulama güncel (v1.4.5).", "bilgi"}));
    EXPECT_TRUE(guncelleyici->kurulumlar.empty());

    // Found: download with each new percentage shown once, then the script, then closing.
    guncelleyici->sonuclar = {{DenetimDurumu::yeni, GuncellemeKaydi{"2.0.0", "https://x/Tarvix.zip", 10}, ""}};
    guncelleyici->yuzdeler = {0, 0, 50, 50, 99, 100};
    panel->durumlar.clear();
    uyg->guncelleme_kur_istendi();
    isle([&] { return panel->kapandi; });
    EXPECT_EQ(guncelleyici->denetim_sayisi, 2);
    const std::vector<Durum> beklenen = {
        {"Yeni sürüm hazır: v2.0.0 — ⚙ penceresinden Güncelle.", "bilgi"},
        {"Güncelleme indiriliyor…", "bilgi"},
        {"Güncelleme indiriliyor… %0", "bilgi"},
        {"Güncelleme indiriliyor… %50", "bilgi"},
        {"Güncelleme indiriliyor… %99", "bilgi"},
        {"Güncelleme indiriliyor… %100", "bilgi"},
        {"Güncelleme hazır — uygulama yeniden başlatılıyor…", "bilgi"},
    };
    EXPECT_EQ(panel->durumlar, beklenen);
    // The settings window, which started it, gets the same percentages.
    EXPECT_EQ(panel->ilerlemeler, (std::vector<int>{0, 50, 99, 100}));
    EXPECT_EQ(guncelleyici->kurulumlar, (std::vector<std::string>{(klasor / "tarvix-2.0.0.zip").string()}));
    EXPECT_NE(std::find(panel->gecikmeler.begin(), panel->gecikmeler.end(), 700), panel->gecikmeler.end());

    // A failed download and a failed installer are errors; the panel stays open.
    panel->kapandi = false;
    guncelleyici->yuzdeler = {};
    guncelleyici->indirme_hatasi = "HTTP 500";
    uyg->guncelleme_kur_istendi();
    isle([&] { return son_durum().metin == "İndirme başarısız: HTTP 500"; });
    guncelleyici->indirme_hatasi.reset();
    guncelleyici->kurulum_hatasi = "Guncelleme paketi dogrulanamadi: ozet tutmuyor";
    uyg->guncelleme_kur_istendi();
    isle([&] { return son_durum().metin == "Guncelleme paketi dogrulanamadi: ozet tutmuyor"; });
    EXPECT_EQ(son_durum().tur, "hata");
    EXPECT_FALSE(fs::exists(klasor / "tarvix-2.0.0.zip")) << "reddedilen paket gecici klasorde kaldi";
    hepsini_isle();
    EXPECT_FALSE(panel->kapandi);
}

TEST_F(UygulamaTesti, NotlarDogrudanKayitciyaGider) {
    kur();
    EXPECT_TRUE(panel->olaylar_kaydi.not_alindi("bunu sor", {{"Crix", "merhaba", "hello"}}));
    EXPECT_FALSE(uyg->not_alindi("", {}));
    EXPECT_EQ(kayitci->notlar.size(), 2u);
    EXPECT_FALSE(fs::exists(klasor / "okuma_ornekleri"));  // okuma_ornegi_kaydet is off by default
}

TEST_F(UygulamaTesti, OkumaOrnegiNotlaBirlikteKaydedilir) {
    ayar_yaz({{"okuma_ornegi_kaydet", true}, {"chat_kutusu", {2, 1, 12, 5}}});
    kur();
    // No read yet: the note is kept, the sample is said to be missing.
    EXPECT_TRUE(panel->olaylar_kaydi.not_alindi("once", {}));
    isle([&] { return durum_var("Okuma örneği kaydedilemedi: bu notun okuması yok"); });

    Goruntu kare{16, 8, std::vector<std::uint8_t>(16 * 8 * 3)};
    for (std::size_t i = 0; i < kare.rgb.size(); ++i) kare.rgb[i] = static_cast<std::uint8_t>(i * 7);
    goz->kare = [kare] { return AlinanKare{kare, {}}; };
    okuyucu->okumalar.push_back({satir("Crix", "hello there", "Party")});
    okumayi_bitir();
    EXPECT_TRUE(panel->olaylar_kaydi.not_alindi("yanlis okundu", {{"Crix", "hello there", "merhaba"}}));
    EXPECT_EQ(kayitci->notlar.size(), 2u);

    std::vector<fs::path> dosyalar;
    for (const auto& d : fs::directory_iterator(klasor / "okuma_ornekleri")) dosyalar.push_back(d.path());
    std::sort(dosyalar.begin(), dosyalar.end());
    ASSERT_EQ(dosyalar.size(), 2u);
    EXPECT_EQ(dosyalar[0].stem(), dosyalar[1].stem());
    ASSERT_EQ(dosyalar[0].extension(), ".png");
    EXPECT_EQ(ayar::dosyayi_oku(dosyalar[1]), okuyucu->ham);
    // The chat rectangle as captured, not the prepared image: --resim-oku reads it as a live read.
    const auto resim = resim_yukle(dosyalar[0].string());
    ASSERT_TRUE(resim);
    const Goruntu bolge = goruntu::kirp(kare, 2, 1, 12, 5);
    EXPECT_EQ(resim->genislik, bolge.genislik);
    EXPECT_EQ(resim->rgb, bolge.rgb);
}

TEST_F(UygulamaTesti, KapanirkenYakalamaKapatilir) {
    kur();
    panel->olaylar_kaydi.kapaniyor();
    EXPECT_TRUE(goz->kapatildi);
}

TEST(HataOzeti, TurVeMesaj) {
    EXPECT_EQ(hata_ozeti(std::make_exception_ptr(std::runtime_error("bozuk"))), "runtime_error: bozuk");
    // A thrown value that is not a std::exception has no message to show, so a fixed text stands
    // in.
    EXPECT_EQ(hata_ozeti(std::make_exception_ptr(42)), "bilinmeyen hata: ayrintisi yok");
}

// ---- Automatic reading, hidden channels, back-translation -------------------------------------

namespace {

// A 4 x 2 chat box whose pixels stand for what the chat shows.
Goruntu sohbet_karesi(std::uint8_t deger) {
    // Three bytes per pixel, 4 * 2 * 3 = 24 in all; a different value changes the whole box.
    return Goruntu{4, 2, std::vector<std::uint8_t>(4 * 2 * 3, deger)};
}

}  // namespace

TEST_F(UygulamaTesti, OtomatikOkumaYalnizSohbetDegisinceOkur) {
    ayar_yaz({{"otomatik_oku", true}, {"chat_kutusu", {0, 0, 4, 2}}});
    kur();
    std::atomic<std::uint8_t> piksel{10};
    goz->kare = [&] { return AlinanKare(sohbet_karesi(piksel)); };
    goz->onde = [] { return true; };
    const auto yokla = [&] {
        uyg->otomatik_oku_yokla();
        isle([&] { return !uyg->mesgul(); });
        hepsini_isle();
    };

    // The first look reads: nothing was read before.
    okuyucu->okumalar.push_back({satir("Crix", "hello there friends", "Party")});
    yokla();
    EXPECT_EQ(goz->bolge_sayisi, 1);
    ASSERT_EQ(cevirmen->toplu_cagrilar.size(), 1u);
    ASSERT_EQ(panel->satirlar.size(), 1u);
    // Quiet: no "Okunuyor..." on every look.
    EXPECT_FALSE(durum_var("Okunuyor..."));

    // Unchanged chat: a look, but no OCR (its queued answer stays unused) and no request.
    okuyucu->okumalar.push_back({satir("Ali", "selam millet nasilsiniz", "All")});
    yokla();
    yokla();
    EXPECT_EQ(goz->bolge_sayisi, 3);
    EXPECT_EQ(okuyucu->okumalar.size(), 1u);
    EXPECT_EQ(cevirmen->toplu_cagrilar.size(), 1u);

    // A new line changes the box: read and listed without a hotkey.
    piksel = 11;
    yokla();
    EXPECT_TRUE(okuyucu->okumalar.empty());
    EXPECT_EQ(cevirmen->toplu_cagrilar.size(), 2u);
    ASSERT_EQ(panel->satirlar.size(), 2u);
    EXPECT_EQ(std::get<1>(panel->satirlar[1]), "TR:selam millet nasilsiniz");

    // The box changes but holds nothing new: no status line either.
    piksel = 12;
    okuyucu->okumalar.push_back({satir("Ali", "selam millet nasilsiniz", "All")});
    panel->durumlar.clear();
    yokla();
    EXPECT_EQ(cevirmen->toplu_cagrilar.size(), 2u);
    EXPECT_TRUE(panel->durumlar.empty());

    // A hotkey read counts as the last read: the look after it finds the box unchanged.
    piksel = 13;
    okuyucu->okumalar.push_back({satir("Veli", "anyone selling blades", "All")});
    okumayi_bitir();
    EXPECT_EQ(cevirmen->toplu_cagrilar.size(), 3u);
    okuyucu->okumalar.push_back({satir("Veli", "something else entirely", "All")});
    yokla();
    EXPECT_EQ(okuyucu->okumalar.size(), 1u);
}

TEST_F(UygulamaTesti, OtomatikOkumaBeklemeDurumlari) {
    struct Durumu {
        const char* ad;
        bool acik, onde;
        PanelDurumu panel;
    };
    const Durumu durumlar[] = {
        {"ayar kapali", false, true, {}},
        {"oyun onde degil", true, false, {}},
        {"panel elle gizli", true, true, {.elle_gizli = true, .gizli = true}},
        {"yazma ya da not modu", true, true, {.mod_acik = true}},
        {"ayar penceresi acik", true, true, {.gizli = true, .ayar_penceresi_acik = true}},
        {"panel kapaniyor", true, true, {.kapaniyor = true}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        uyg.reset();
        panel = std::make_shared<SahtePanel::Kayit>();
        ayar_yaz({{"otomatik_oku", d.acik}, {"chat_kutusu", {0, 0, 4, 2}}});
        kur();
        goz->kare = [] { return AlinanKare(sohbet_karesi(1)); };
        goz->onde = [&] { return d.onde; };
        panel->olaylar_kaydi.durumu_degisti(d.panel);
        uyg->otomatik_oku_yokla();
        EXPECT_FALSE(uyg->mesgul());
        hepsini_isle();
        EXPECT_EQ(goz->bolge_sayisi, 0);
    }

    // A look while a hotkey read is under way is dropped without a word.
    uyg.reset();
    panel = std::make_shared<SahtePanel::Kayit>();
    ayar_yaz({{"otomatik_oku", true}});
    kur();
    goz->onde = [] { return true; };
    // The hotkey read waits on its frame until the look has been made.
    std::promise<void> birak;
    goz->kare = [kapi = birak.get_future().share()] {
        kapi.wait();
        return AlinanKare(sohbet_karesi(1));
    };
    uyg->oku_istendi();
    uyg->otomatik_oku_yokla();
    birak.set_value();
    isle([&] { return !uyg->mesgul(); });
    hepsini_isle();
    EXPECT_EQ(goz->bolge_sayisi, 0);
    EXPECT_FALSE(durum_var("Onceki okuma surerken yenisi baslatilmaz."));
}

// The pulse is the controller's own, through the UI hand-off: no panel timer drives it.
TEST_F(UygulamaTesti, OtomatikOkumaNabziDenetleyicininKendisi) {
    ayar_yaz({{"otomatik_oku", true}, {"chat_kutusu", {0, 0, 4, 2}}});
    kur();
    goz->kare = [] { return AlinanKare(sohbet_karesi(1)); };
    goz->onde = [] { return true; };
    const auto nabiz_sayisi = [&] {
        std::lock_guard k(panel->kilit);
        return std::count_if(panel->bekleyenler.begin(), panel->bekleyenler.end(),
                             [](const auto& b) { return b.first == Uygulama::OTOMATIK_OKUMA_MS; });
    };
    // Runs the one pulse waiting on the hand-off, then what it set going.
    const auto nabiz = [&] {
        std::function<void()> is;
        {
            std::lock_guard k(panel->kilit);
            const auto it = std::find_if(panel->bekleyenler.begin(), panel->bekleyenler.end(),
                                         [](const auto& b) { return b.first == Uygulama::OTOMATIK_OKUMA_MS; });
            ASSERT_NE(it, panel->bekleyenler.end());
            is = std::move(it->second);
            panel->bekleyenler.erase(it);
        }
        is();
        isle([&] { return !uyg->mesgul(); });
        hepsini_isle();
    };
    EXPECT_EQ(nabiz_sayisi(), 0);
    uyg->calistir();
    ASSERT_EQ(nabiz_sayisi(), 1);

    nabiz();
    EXPECT_EQ(goz->bolge_sayisi, 1);
    EXPECT_EQ(nabiz_sayisi(), 1);  // the next second's pulse

    // The panel says it is in writing mode: the pulse goes on but looks at nothing.
    panel->olaylar_kaydi.durumu_degisti({.mod_acik = true});
    nabiz();
    EXPECT_EQ(goz->bolge_sayisi, 1);
    panel->olaylar_kaydi.durumu_degisti({});
    nabiz();
    EXPECT_EQ(goz->bolge_sayisi, 2);

    // Closing shuts the hand-off, and the pulse with it.
    panel->olaylar_kaydi.kapaniyor();
    EXPECT_EQ(nabiz_sayisi(), 0);
}

TEST_F(UygulamaTesti, GizliKanallarCevrilmezVeSayilir) {
    ayar_yaz({{"gizli_kanallar", {"Global", "party"}}});
    kur();
    okuyucu->okumalar.push_back({
        satir("Crix", "wts blade plus seven", "Global"),
        satir("Ali", "come to the cave", "Partyl"),  // damaged channel word, still Party
        satir("Veli", "hello guild friends", "Guild"),
        satir(std::nullopt, "You have gained 1250 experience points.", std::nullopt),
    });
    okumayi_bitir();
    ASSERT_EQ(cevirmen->toplu_cagrilar.size(), 1u);
    EXPECT_EQ(cevirmen->toplu_cagrilar[0],
              (std::vector<std::string>{"hello guild friends", "You have gained 1250 experience points."}));
    EXPECT_EQ(panel->satirlar.size(), 2u);
    EXPECT_EQ(son_durum(), (Durum{"2 yeni satır (gizli kanallardan 2 satır gösterilmedi)", "bilgi"}));

    // Hidden lines already counted are not counted again; only hidden lines: no "Yeni satir yok.".
    panel->durumlar.clear();
    okuyucu->okumalar.push_back({satir("Crix", "wts blade plus seven", "Global"),
                                 satir("Zed", "buying elixirs now", "GLOBAL")});
    okumayi_bitir();
    EXPECT_EQ(cevirmen->toplu_cagrilar.size(), 1u);
    EXPECT_TRUE(durum_var("Gizli kanallardan 1 satır gösterilmedi."));
    EXPECT_FALSE(durum_var("Yeni satir yok."));
}

TEST_F(UygulamaTesti, YerelKanallarAyriTopluCeviriyleYalnizcaYerelMotoraGider) {
    ayar_yaz({{"yerel_kanallar", {"Private", "guild"}}});
    kur();
    okuyucu->okumalar.push_back({
        satir("Crix", "wts blade plus seven", "All"),
        satir("Ali", "our secret raid plan", "Guildl"),  // damaged channel word, still Guild
        satir("Veli", "meet me at the gate", "Private"),
        satir(std::nullopt, "You have gained 1250 experience points.", std::nullopt),
    });
    okumayi_bitir();
    isle([&] { return kayitci->kayit_sayisi() == 4; });
    EXPECT_EQ(cevirmen->toplu_cagrilar,
              (std::vector<std::vector<std::string>>{{"wts blade plus seven", "You have gained 1250 experience points."}}));
    EXPECT_EQ(cevirmen->yerel_cagrilar,
              (std::vector<std::vector<std::string>>{{"our secret raid plan", "meet me at the gate"}}));
    // Rows and records keep the chat's order, each with the engine that translated it.
    ASSERT_EQ(panel->satirlar.size(), 4u);
    const char* const beklenen[] = {"TR:wts blade plus seven", "YEREL:our secret raid plan", "YEREL:meet me at the gate",
                                    "TR:You have gained 1250 experience points."};
    const char* const motorlar[] = {"google", "dil_modeli", "dil_modeli", "google"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(std::get<1>(panel->satirlar[i]), beklenen[i]);
        EXPECT_EQ(panel->satir_motorlari[i], motorlar[i]);
        EXPECT_EQ(kayitci->kayitlar[i]["motor"], motorlar[i]);
    }
}

TEST_F(UygulamaTesti, MotorBolumuAnahtarKasayaDenemePanele) {
    kasa = platform::dosya_kasasi(klasor / "anahtarlar.json", "dosyada");
    kur();
    PanelOlaylari& o = panel->olaylar_kaydi;
    ASSERT_TRUE(o.motor_anahtari_kaydet && o.motor_anahtari_var && o.anahtar_saklama_bilgisi);
    EXPECT_FALSE(o.motor_anahtari_var("deepl"));
    EXPECT_FALSE(o.motor_anahtari_kaydet("deepl", "k-9:fx"));
    EXPECT_TRUE(o.motor_anahtari_var("deepl"));
    EXPECT_EQ(kasa->oku("deepl"), "k-9:fx");
    EXPECT_EQ(o.anahtar_saklama_bilgisi(), "dosyada");

    // The try runs on the worker with the current settings; its answer goes to the panel.
    o.motor_dene("deepl");
    isle([&] { return panel->denemeler.size() == 1; });
    EXPECT_EQ(panel->denemeler[0].first, "deepl");
    EXPECT_EQ(panel->denemeler[0].second.metin, "DENE:deepl");
}

TEST(KanalGizliMi, KelimeVeHasari) {
    const std::vector<std::string> gizli{"Global", "All"};
    // Within this test the name hides the panel's status type.
    struct Durum {
        std::optional<std::string> kanal;
        bool beklenen;
    };
    // Case, surrounding spaces and one extra letter are forgiven, but "Glob" lacks too much. The
    // short hidden name "All" must not swallow "Alliance", and a missing or empty channel is never
    // hidden.
    const Durum durumlar[] = {
        {"Global", true}, {"global", true}, {"Globall", true}, {" GLOBAL ", true},
        {"Glob", false},  {"Guild", false}, {"Alliance", false}, {std::nullopt, false}, {"", false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(kanal_gizli_mi(d.kanal, gizli), d.beklenen) << d.kanal.value_or("(yok)");
    EXPECT_FALSE(kanal_gizli_mi("Global", {}));
    // An empty entry in the hidden list matches nothing.
    EXPECT_FALSE(kanal_gizli_mi("Global", {""}));
}

TEST_F(UygulamaTesti, GeriCeviriOnizlemeninIngilizcesiniOyuncununDilineCevirir) {
    kur();
    panel->olaylar_kaydi.geri_ceviri_istendi("Hello friends", 4);
    isle([&] { return !panel->geri_ceviriler.empty(); });
    ASSERT_EQ(cevirmen->tekli_cagrilar.size(), 1u);
    EXPECT_EQ(cevirmen->tekli_cagrilar[0], std::make_tuple(std::string("Hello friends"), std::string("en"),
                                                           std::string("tr")));
    EXPECT_EQ(panel->geri_ceviriler[0], std::make_pair(std::string("EN:Hello friends"), std::int64_t{4}));

    // Turned off: no request at all.
    uyg->ayarlar().degistir("geri_ceviri", false);
    panel->olaylar_kaydi.geri_ceviri_istendi("Bye", 5);
    hepsini_isle();
    EXPECT_EQ(cevirmen->tekli_cagrilar.size(), 1u);
}
