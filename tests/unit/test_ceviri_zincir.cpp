// The engines beside Google and MyMemory against the loopback stand-ins of their services, and the
// translator's chain: falling through, limits putting an engine aside, lines kept on this machine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>

#include <fstream>

#include "net/http.h"
#include "translation/cevir.h"
#include "translation/metin.h"
#include "translation/motor_deepl.h"
#include "unit/ceviri_sahte.h"
#include "unit/ceviri_sunucu.h"

namespace fs = std::filesystem;
using namespace tarvix;
using namespace std::chrono_literals;
using test::CeviriSunucusu;
using Cevap = CeviriSunucusu::Cevap;
using Sinir = MotorSonucu::Sinir;

namespace {

const char* const ZINCIR_MOTORLARI[] = {"deepl", "microsoft", "libretranslate", "dil_modeli"};

MotorAyari ayar_of(CeviriSunucusu& s, const std::string& ad, std::string anahtar = CeviriSunucusu::ANAHTAR) {
    MotorAyari a;
    a.zaman_asimi = 2s;
    a.anahtar = std::move(anahtar);
    a.bolge = "westeurope";
    if (ad == "deepl") a.adres = s.deepl_url();
    if (ad == "microsoft") a.adres = s.microsoft_url();
    if (ad == "libretranslate") a.adres = s.libretranslate_adresi();
    if (ad == "dil_modeli") a.adres = s.dil_modeli_adresi();
    a.model = "yerel-model";
    return a;
}

class ZincirMotorTesti : public ::testing::Test {
protected:
    // The server is given the same key that ayar_of hands out by default, so a test has to pass
    // another key on purpose to make the two differ.
    void SetUp() override { sunucu.anahtar_iste(CeviriSunucusu::ANAHTAR, CeviriSunucusu::ANAHTAR); }
    // Asks motor_olustur for an engine on every call and fixes the direction to en-tr, so what a
    // test varies is the engine, the lines, the key and the answers queued in sunucu beforehand.
    MotorSonucu cevir(const std::string& ad, const std::vector<std::string>& metinler, std::string anahtar = CeviriSunucusu::ANAHTAR) {
        return motor_olustur(ad, ayar_of(sunucu, ad, std::move(anahtar)))->cevir(metinler, "en", "tr", 2s);
    }
    // GoogleTest builds a new fixture for each test, so the request log and the queued answers
    // never carry over between tests; inside one test they add up until temizle().
    CeviriSunucusu sunucu;
};

TEST_F(ZincirMotorTesti, HerMotorGrubuTekIstekteKendiBicimindeGonderir) {
    struct Beklenen {
        const char* ad;
        // Language codes as the service should receive them. An empty string marks an engine whose
        // request has no such codes to compare.
        const char* sl;
        const char* tl;
    };
    const Beklenen tablo[] = {{"deepl", "EN", "TR"}, {"microsoft", "en", "tr"}, {"libretranslate", "en", "tr"},
                              {"dil_modeli", "", ""}};
    const std::vector<std::string> metinler = {"need TRVTERM0 for the cave", "çay <Blue Stone> & 100%"};
    for (const auto& b : tablo) {
        SCOPED_TRACE(b.ad);
        // Empties the log for this engine, so the size of 1 below proves that both lines travelled
        // in a single request.
        sunucu.temizle();
        const MotorSonucu s = cevir(b.ad, metinler);
        ASSERT_TRUE(s.ceviri) << s.hata;
        EXPECT_EQ(*s.ceviri, "tr(need TRVTERM0 for the cave)\ntr(çay <Blue Stone> & 100%)");
        const auto istekler = sunucu.istekler();
        ASSERT_EQ(istekler.size(), 1u);
        EXPECT_EQ(istekler[0].servis, b.ad);
        EXPECT_EQ(istekler[0].metinler, metinler);
        EXPECT_EQ(istekler[0].anahtar, CeviriSunucusu::ANAHTAR);
        // Tests the first character: for "" it is the terminator, so the code comparison is
        // skipped for dil_modeli, whose languages are checked in the instruction text after the
        // loop.
        if (*b.sl) {
            EXPECT_EQ(istekler[0].sl, b.sl);
            EXPECT_EQ(istekler[0].tl, b.tl);
        }
    }
    // the model's instruction names the languages and the line count, and keeps the placeholders
    const std::string govde = sunucu.istekler().back().govde;
    // This body belongs to dil_modeli because it is the last row of the table and the log was
    // cleared before it. Moving that row would break the checks from here on.
    EXPECT_NE(govde.find("from English to Turkish"), std::string::npos) << govde;
    EXPECT_NE(govde.find("2 line(s)"), std::string::npos);
    EXPECT_NE(govde.find("TRVTERM0"), std::string::npos);
    // For the language model the server's client field carries the model name, which must be the
    // one set in ayar_of.
    EXPECT_EQ(sunucu.istekler().back().client, "yerel-model");
}

// Each row queues one faulty answer and checks how the engine sorts it: kota for a used-up
// allowance, cok_istek for a passing rate limit, yok for everything else. The translator's chain
// depends on this sorting to decide whether to put an engine aside.
TEST_F(ZincirMotorTesti, HataYanitlariSinirTuruVeMesajiyla) {
    struct Durum {
        const char* ad;
        Cevap cevap;
        Sinir sinir;
        // Seconds taken from the Retry-After header; empty when the answer had none, as in the
        // LibreTranslate 429 row.
        std::optional<double> yeniden;
        // The message has to start with this text; what follows it is not compared.
        const char* mesaj;
    };
    // Status alone does not decide: a 403 with this body is a used-up quota, while DeepL's and
    // LibreTranslate's 403 rows are a refused key. In the same way a 429 from the language model
    // becomes kota when its body says insufficient_quota.
    const std::string kota_ms = CeviriSunucusu::hata_govdesi("microsoft", 403, "Out of call volume quota");
    // Rows with status 200 matter as much as the error codes: a body of the wrong shape must end
    // as a failure with no limit, not as an empty translation. In the last row nothing is left
    // once the think block and the blanks are gone, which has its own message.
    const Durum durumlar[] = {
        {"deepl", {456, CeviriSunucusu::hata_govdesi("deepl", 456, "Quota exceeded")}, Sinir::kota, {}, "HTTP 456: Quota exceeded"},
        {"deepl", {429, CeviriSunucusu::hata_govdesi("deepl", 429, "Too many requests"), false, {{"Retry-After", "120"}}},
         Sinir::cok_istek, 120.0, "HTTP 429"},
        {"deepl", {403, CeviriSunucusu::hata_govdesi("deepl", 403, "Wrong key")}, Sinir::yok, {}, "anahtar kabul edilmedi"},
        {"deepl", {503, "<html>busy</html>"}, Sinir::yok, {}, "HTTP 503"},
        {"deepl", {200, R"({"translations": [{"text": 5}]})"}, Sinir::yok, {}, "DeepL yanıtı anlaşılamadı"},
        {"microsoft", {403, kota_ms}, Sinir::kota, {}, "HTTP 403: 403001 Out of call volume quota"},
        {"microsoft", {429, CeviriSunucusu::hata_govdesi("microsoft", 429, "Too many"), false, {{"Retry-After", "7"}}},
         Sinir::cok_istek, 7.0, "HTTP 429"},
        {"microsoft", {401, CeviriSunucusu::hata_govdesi("microsoft", 401, "Access denied")}, Sinir::yok, {}, "anahtar kabul edilmedi"},
        {"microsoft", {500, "oops"}, Sinir::yok, {}, "HTTP 500"},
        {"microsoft", {200, R"([{"translations": []}, 3])"}, Sinir::yok, {}, "Microsoft yanıtı anlaşılamadı"},
        {"libretranslate", {429, CeviriSunucusu::hata_govdesi("libretranslate", 429, "Slowdown")}, Sinir::cok_istek, {}, "HTTP 429: Slowdown"},
        {"libretranslate", {403, CeviriSunucusu::hata_govdesi("libretranslate", 403, "Invalid API key")}, Sinir::yok, {}, "anahtar kabul edilmedi"},
        {"libretranslate", {502, "bad gateway"}, Sinir::yok, {}, "HTTP 502"},
        {"libretranslate", {200, R"({"translatedText": "only one"})"}, Sinir::yok, {}, "LibreTranslate yanıtı anlaşılamadı"},
        {"dil_modeli", {429, CeviriSunucusu::hata_govdesi("dil_modeli", 429, "You exceeded your quota", "insufficient_quota")},
         Sinir::kota, {}, "HTTP 429: You exceeded your quota"},
        {"dil_modeli", {429, CeviriSunucusu::hata_govdesi("dil_modeli", 429, "Rate limit"), false, {{"Retry-After", "20"}}},
         Sinir::cok_istek, 20.0, "HTTP 429"},
        {"dil_modeli", {401, CeviriSunucusu::hata_govdesi("dil_modeli", 401, "Incorrect API key")}, Sinir::yok, {}, "anahtar kabul edilmedi"},
        {"dil_modeli", {404, CeviriSunucusu::hata_govdesi("dil_modeli", 404, "model \"x\" not found")}, Sinir::yok, {}, "HTTP 404: model"},
        {"dil_modeli", {200, R"({"choices": []})"}, Sinir::yok, {}, "Dil modeli yanıtı anlaşılamadı"},
        {"dil_modeli", {200, R"({"choices": [{"message": {"content": "<think>hmm</think>\n  "}}]})"}, Sinir::yok, {}, "Dil modeli boş yanıt verdi"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.ad) + " " + std::to_string(d.cevap.durum) + " " + d.mesaj);
        sunucu.sirala(d.ad, {d.cevap});
        // Two lines are sent so that an answer for one, like LibreTranslate's single string,
        // counts as unusable.
        const MotorSonucu s = cevir(d.ad, {"hello there", "second"});
        EXPECT_FALSE(s.ceviri);
        EXPECT_EQ(s.sinir, d.sinir);
        EXPECT_EQ(s.yeniden_dene, d.yeniden);
        EXPECT_TRUE(s.hata.starts_with(d.mesaj)) << s.hata;
    }
}

// Services may quote the key in their error text, and that text reaches s.hata. The key must be
// replaced by *** while the words around it stay readable.
TEST_F(ZincirMotorTesti, ServisinYankiladigiAnahtarMesajdaMaskelenir) {
    const std::string mesaj = std::string("key ") + CeviriSunucusu::ANAHTAR + " refused";
    for (const char* ad : ZINCIR_MOTORLARI) {
        SCOPED_TRACE(ad);
        // Status 500 makes the engine pass on the service's own text; the 401 rows above start
        // with a fixed message about the key instead.
        sunucu.sirala(ad, {{500, CeviriSunucusu::hata_govdesi(ad, 500, mesaj)}});
        const MotorSonucu s = cevir(ad, {"hello"});
        EXPECT_FALSE(s.ceviri);
        EXPECT_EQ(s.hata.find(CeviriSunucusu::ANAHTAR), std::string::npos) << s.hata;
        EXPECT_NE(s.hata.find("key *** refused"), std::string::npos) << s.hata;
    }
}

TEST_F(ZincirMotorTesti, DilModeliDusunceBloguVeBosSatirlariAtar) {
    // Split at newlines this content has five pieces: the think block, a blank, "bir", "iki" and a
    // blank. Dropping the block and the blanks leaves two, which matches the two lines asked.
    sunucu.sirala("dil_modeli", {{200, R"({"choices": [{"message": {"content": "<think>lines</think>\n\nbir\niki\n"}}]})"}});
    EXPECT_EQ(cevir("dil_modeli", {"one", "two"}).ceviri, "bir\niki");
}

TEST_F(ZincirMotorTesti, AnahtarYalnizcaHttpsYaDaBuMakineyeGider) {
    // a key over plain http to the home network: refused before any connection
    for (const char* ad : {"libretranslate", "dil_modeli", "deepl", "microsoft"}) {
        SCOPED_TRACE(ad);
        MotorAyari a = ayar_of(sunucu, ad);
        // Replaces the loopback address with one on another host, still carrying the key from
        // ayar_of. DeepL's address gets its path as well.
        a.adres = std::string("http://192.0.2.7:5000") + (std::string(ad) == "deepl" ? "/v2/translate" : "");
        const MotorSonucu s = motor_olustur(ad, a)->cevir({"hi"}, "en", "tr", 2s);
        EXPECT_FALSE(s.ceviri);
        EXPECT_NE(s.hata.find("anahtar sifresiz http ile yalnizca bu makineye gonderilir"), std::string::npos) << s.hata;
        EXPECT_EQ(s.hata.find(CeviriSunucusu::ANAHTAR), std::string::npos);
    }
    // without a key the same address is allowed: the request goes out (and finds nobody in time)
    MotorAyari a = ayar_of(sunucu, "libretranslate", "");
    a.adres = "http://192.0.2.7:5000";
    a.zaman_asimi = 150ms;
    const MotorSonucu s = motor_olustur("libretranslate", a)->cevir({"hi"}, "en", "tr", 2s);
    EXPECT_EQ(s.hata.find("adres reddedildi"), std::string::npos) << s.hata;

    // a keyed request redirected to another origin does not follow, so the key stays here
    CeviriSunucusu baska;
    // A 307 asks the client to repeat the same method and body at the new place, so following it
    // would send the keyed request on. The second server listens on its own port, which already
    // makes it another origin.
    sunucu.sirala("deepl", {{307, "", false, {{"Location", baska.deepl_url()}}}});
    const MotorSonucu y = cevir("deepl", {"hi"});
    EXPECT_NE(y.hata.find("anahtarli istek baska bir adrese yonlendirilmez"), std::string::npos) << y.hata;
    // The message alone would not prove that nothing was sent; the empty log of the second server
    // does.
    EXPECT_EQ(baska.istekler().size(), 0u);
}

TEST_F(ZincirMotorTesti, AnahtarsizMotorIstekAtmaz) {
    for (const char* ad : {"deepl", "microsoft"}) {
        // Just these two engines insist on a key; LibreTranslate without one is allowed to send,
        // as the test above shows.
        const MotorSonucu s = cevir(ad, {"hi"}, "");
        EXPECT_EQ(s.hata, "anahtar girilmedi");
    }
    EXPECT_EQ(sunucu.istekler().size(), 0u);
}

// The ":fx" ending of the key selects the free service. Language codes are upper-cased, and with
// true as the second argument the region part of "en-US" is kept.
TEST(DeeplAdresi, UcretsizAnahtarUcretsizServiseGider) {
    EXPECT_STREQ(deepl_adresi("abc-123:fx"), DEEPL_UCRETSIZ_URL);
    EXPECT_STREQ(deepl_adresi("abc-123"), DEEPL_URL);
    EXPECT_EQ(deepl_dili("en-US", true), "EN-US");
    EXPECT_EQ(deepl_dili("en", false), "EN");
    EXPECT_EQ(deepl_dili("tr", true), "TR");
}

// The Turkish suffix follows the last number as it is spoken. 14:40 ends in "kırk", so it takes
// 'ta; 14:50 ends in "elli", so 'de. With zero minutes the hour decides: 15:00 ends in "beş" and
// takes 'te. Hours and minutes are padded to two digits.
TEST(SaatEki, SoylenenSonSayininEki) {
    const std::pair<std::pair<int, int>, const char*> tablo[] = {
        {{14, 20}, "14:20'de"}, {{14, 30}, "14:30'da"}, {{14, 40}, "14:40'ta"}, {{14, 50}, "14:50'de"},
        {{14, 10}, "14:10'da"}, {{9, 5}, "09:05'te"},   {{9, 3}, "09:03'te"},   {{9, 6}, "09:06'da"},
        {{15, 0}, "15:00'te"},  {{10, 0}, "10:00'da"},  {{0, 0}, "00:00'da"},   {{12, 0}, "12:00'de"},
        {{23, 59}, "23:59'da"}, {{8, 1}, "08:01'de"},   {{8, 4}, "08:04'te"},   {{8, 7}, "08:07'de"},
    };
    for (const auto& [s, beklenen] : tablo) EXPECT_EQ(ceviri_metni::saatte(s.first, s.second), beklenen);
}

// ---- The chain in the translator ------------------------------------------------------------

class ZincirTesti : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the folder unique, so tests running side by side do not
        // share a cache file.
        klasor = fs::temp_directory_path() /
                 ("tarvix_zincir_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an aborted run with the same process id may have left; an old cache could
        // answer lines that the tests expect to be requested.
        fs::remove_all(klasor);
        fs::create_directories(klasor);
        // Both directions must be present or the dictionary counts as damaged. They are empty so
        // that no term is replaced and the expected texts are simply tr(line).
        std::ofstream(klasor / "sozluk.json") << R"({"en_tr": {}, "tr_en": {}})";
    }
    void TearDown() override { fs::remove_all(klasor); }
    std::unique_ptr<Cevirmen> kur(std::vector<std::string> sira) {
        auto c = std::make_unique<Cevirmen>(
            klasor / "sozluk.json", klasor / "onbellek.json",
            CevirmenParcalari{std::make_shared<WebCeviriIstemcisi>(sunucu.google_url(), sunucu.mymemory_url(), 2s), saat});
        c->zincir_kur({std::move(sira), [this](const std::string& ad) { return motor_olustur(ad, ayar_of(sunucu, ad)); }});
        return c;
    }
    // The clock time a warning should name for a pause ending saniye_sonra seconds from now,
    // rounded up to the full minute so that it is never earlier than the retry. At a fake time of
    // 14:20:10, 300 seconds give 14:25:10 and therefore 14:26.
    std::string saatte(double saniye_sonra) {
        const double d = std::ceil((test::SahteSaat::DUVAR_FARKI + saat->zaman + saniye_sonra) / 60.0) * 60;
        const QTime t = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(d)).time();
        return ceviri_metni::saatte(t.hour(), t.minute());
    }
    fs::path klasor;
    CeviriSunucusu sunucu;
    // Shared with the translator: raising saat->zaman lets a pause run out without any real
    // waiting.
    std::shared_ptr<test::SahteSaat> saat = std::make_shared<test::SahteSaat>();
};

TEST_F(ZincirTesti, Google429DeeplKotaYerelModelTekTopluCeviride) {
    auto c = kur({"google", "mymemory", "deepl", "dil_modeli"});
    sunucu.sirala("google", {{429, "Too Many Requests", false, {{"Retry-After", "30"}}}});
    sunucu.sirala("deepl", {{456, CeviriSunucusu::hata_govdesi("deepl", 456, "Quota exceeded")}});
    const std::vector<std::string> satirlar = {"need a party for the cave", "who is selling elixir", "wts blue stone",
                                               "lf guild"};
    // Worked out before the test moves the clock, because the pause is counted from the moment of
    // the refusal.
    const std::string kota_metni = "DeepL kotası doldu; " + saatte(Cevirmen::KOTA_KENARI) + " yeniden denenecek";
    const auto sonuc = c->toplu_cevir_sonuclu(satirlar, "en", "tr");

    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        EXPECT_EQ(sonuc[i].metin, "tr(" + satirlar[i] + ")");
        EXPECT_EQ(sonuc[i].motor, "dil_modeli");
    }
    // Two engines were put aside in this batch, but the warning is about DeepL's quota, not
    // Google's 30 second pause.
    EXPECT_EQ(c->son_uyari(), kota_metni);
    // one request each: Google's pause outlasts the batch, MyMemory only stands in after three failures
    EXPECT_EQ(sunucu.sayi("google"), 1u);
    EXPECT_EQ(sunucu.sayi("mymemory"), 0u);
    EXPECT_EQ(sunucu.sayi("deepl"), 1u);
    EXPECT_EQ(sunucu.sayi("dil_modeli"), 1u);

    // DeepL stays aside for the hour; Google, once its 30 s are over, is asked again and answers
    sunucu.temizle();
    // Exactly the 30 seconds of Retry-After, so the pause must count as over at its end and not a
    // moment later.
    saat->zaman += 30;
    // A line not used before, so that the cache cannot answer in place of an engine.
    EXPECT_EQ(c->cevir_sonuclu("anyone in town", "en", "tr").motor, "google");
    EXPECT_EQ(sunucu.sayi("deepl"), 0u);

    // after the hour DeepL is asked again, and its answer clears the warning
    saat->zaman += Cevirmen::KOTA_KENARI;
    // DeepL moves to the front of the order; behind a working Google it would not be reached. The
    // translator itself stays the same.
    c->zincir_kur({{"deepl", "google"}, [this](const std::string& ad) { return motor_olustur(ad, ayar_of(sunucu, ad)); }});
    const CeviriSonucu tekrar = c->cevir_sonuclu("deepl again", "en", "tr");
    EXPECT_EQ(tekrar.metin, "tr(deepl again)");
    EXPECT_EQ(tekrar.motor, "deepl");
}

TEST_F(ZincirTesti, KenaraKonanMotorSonrakiTopluCeviridenAtlanirSaatiSoylenir) {
    auto c = kur({"microsoft", "libretranslate"});
    sunucu.sirala("microsoft", {{429, CeviriSunucusu::hata_govdesi("microsoft", 429, "Too many"), false, {{"Retry-After", "300"}}}});
    const std::string metin = "Microsoft istek sınırına ulaştı; " + saatte(300) + " yeniden denenecek";
    const CeviriSonucu ilk = c->cevir_sonuclu("first line", "en", "tr");
    EXPECT_EQ(ilk.metin, "tr(first line)");
    EXPECT_EQ(ilk.motor, "libretranslate");
    EXPECT_EQ(c->son_uyari(), metin);

    // LibreTranslate down too (the group request and the line's own): the line stays, with the reason
    const Cevap mesgul{503, CeviriSunucusu::hata_govdesi("libretranslate", 503, "busy")};
    // Two answers are queued because a failed group request is followed by one for the line
    // itself. With just one, the second request would succeed and the line would be translated.
    sunucu.sirala("libretranslate", {mesgul, mesgul});
    EXPECT_EQ(c->cevir("second line", "en", "tr"), "second line");
    // Still the request from the first line: the log was not cleared and the clock has not moved,
    // so Microsoft was skipped this time.
    EXPECT_EQ(sunucu.sayi("microsoft"), 1u);
    EXPECT_EQ(c->son_uyari(), "Bazi satirlar cevrilemedi: LibreTranslate: HTTP 503: busy");

    // a Retry-After of a year is cut to the hour
    saat->zaman += 301;
    // 301 seconds are past the 300 second pause, so Microsoft is asked again and receives this new
    // refusal.
    sunucu.sirala("microsoft", {{429, "{}", false, {{"Retry-After", "31536000"}}}});
    c->cevir("third line", "en", "tr");
    EXPECT_EQ(c->son_uyari(), "Microsoft istek sınırına ulaştı; " + saatte(Cevirmen::EN_UZUN_KENAR) + " yeniden denenecek");
}

TEST_F(ZincirTesti, DilModeliSatirSayisiniTutturamazsaTekTekSorulur) {
    auto c = kur({"dil_modeli"});
    sunucu.sirala("dil_modeli", {{200, R"({"choices": [{"message": {"content": "bir iki uc"}}]})"}});
    const auto sonuc = c->toplu_cevir({"one", "two", "three"}, "en", "tr");
    EXPECT_EQ(sonuc, (std::vector<std::string>{"tr(one)", "tr(two)", "tr(three)"}));
    EXPECT_EQ(sunucu.sayi("dil_modeli"), 4u);
    EXPECT_EQ(c->son_uyari(), "Toplu ceviride satir sayisi degisti; satirlar tek tek cevrildi.");
}

TEST_F(ZincirTesti, YerelSatirlarYalnizcaBuMakinedekiMotoraGider) {
    auto c = kur({"google", "deepl", "dil_modeli"});
    const auto sonuc = c->yerel_toplu_cevir({"whisper to my friend"}, "en", "tr");
    ASSERT_EQ(sonuc.size(), 1u);
    EXPECT_EQ(sonuc[0].metin, "tr(whisper to my friend)");
    EXPECT_EQ(sonuc[0].motor, "dil_modeli");
    EXPECT_EQ(sunucu.sayi("google") + sunucu.sayi("deepl"), 0u);

    // no engine on this machine: the line stays untranslated, with the reason
    auto web = kur({"google", "deepl"});
    const auto kalan = web->yerel_toplu_cevir({"guild secret plans"}, "en", "tr");
    EXPECT_EQ(kalan[0].metin, "guild secret plans");
    // The text equals the source either way, so basarili() is what tells an untranslated line from
    // a finished one.
    EXPECT_FALSE(kalan[0].basarili());
    // Both translators share this server; the single request is the one dil_modeli answered above,
    // so the second translator sent none.
    EXPECT_EQ(sunucu.istekler().size(), 1u);
    // and the normal path still uses the web engines
    EXPECT_EQ(web->cevir("public line", "en", "tr"), "tr(public line)");
}

// Calls the web client directly, without a translator or chain, since the address is set on the
// client and must show up in the request it sends.
TEST_F(ZincirTesti, MyMemoryEpostasiDeParametresindeGider) {
    auto istemci = std::make_shared<WebCeviriIstemcisi>(sunucu.google_url(), sunucu.mymemory_url(), 2s);
    istemci->eposta_ayarla("oyuncu@example.com");
    EXPECT_TRUE(istemci->mymemory("hello", "en-US", "tr-TR").ceviri);
    EXPECT_EQ(sunucu.istekler().back().de, "oyuncu@example.com");
}

}  // namespace
