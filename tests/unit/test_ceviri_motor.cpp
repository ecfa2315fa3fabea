// The engines' wire formats against a loopback server, and the translator over the real client.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <fstream>

#include "translation/cevir.h"
#include "unit/ceviri_sahte.h"
#include "unit/ceviri_sunucu.h"
#include "unit/zorlu_ortam.h"

namespace fs = std::filesystem;
using namespace tarvix;
using namespace std::chrono_literals;
using test::CeviriSunucusu;

namespace {

using Cevap = CeviriSunucusu::Cevap;

// Each test gets its own server and client, so request logs and queued answers don't carry over.
// The server must stay declared before the client, whose initializer reads its addresses.
class MotorTesti : public ::testing::Test {
protected:
    CeviriSunucusu sunucu;
    WebCeviriIstemcisi istemci{sunucu.google_url(), sunucu.mymemory_url(), 2s};
};

// The server wraps each line in its own tr(...), so a break lost or moved on the way there or back
// would change the expected text.
TEST_F(MotorTesti, GoogleSatirSonlariniKorurUzunMetniFormlaGonderir) {
    const std::string metin = "hello TRVTERM0\nçay <Blue Stone> & 100%";
    const MotorSonucu s = istemci.google(metin, "en", "tr");
    ASSERT_TRUE(s.ceviri) << s.hata;
    EXPECT_EQ(*s.ceviri, "tr(hello TRVTERM0)\ntr(çay <Blue Stone> & 100%)");
    // This is a copy of the log; it must be read again after the second call, or that request
    // would not show.
    auto istekler = sunucu.istekler();
    ASSERT_EQ(istekler.size(), 1u);
    EXPECT_EQ(istekler[0].yontem, "GET");
    EXPECT_EQ(istekler[0].q, metin);
    EXPECT_EQ(istekler[0].sl, "en");
    EXPECT_EQ(istekler[0].tl, "tr");
    EXPECT_EQ(istekler[0].client, "gtx");
    EXPECT_EQ(istekler[0].dt, "t");

    // The 80 lines come to 1829 bytes before escaping: 10 lines of 22 and 70 of 23, less the final
    // newline. That is long enough for the client to switch from GET to POST, while the form still
    // carries the text unchanged.
    std::string uzun;
    for (int i = 0; i < 80; ++i) uzun += "line number " + std::to_string(i) + " is here\n";
    uzun.pop_back();
    const MotorSonucu u = istemci.google(uzun, "en", "tr");
    ASSERT_TRUE(u.ceviri) << u.hata;
    EXPECT_EQ(*u.ceviri, CeviriSunucusu::cevir(uzun));
    istekler = sunucu.istekler();
    EXPECT_EQ(istekler.back().yontem, "POST");
    EXPECT_EQ(istekler.back().q, uzun);
}

TEST_F(MotorTesti, GoogleHatalari) {
    struct Durum {
        Cevap cevap;
        const char* mesaj;
    };
    // An outer list whose first element is null has the wrong shape and counts as not understood,
    // while an empty list there is a valid answer without text. A segment of only whitespace
    // counts as empty too.
    const Durum durumlar[] = {
        {{503, "Service Unavailable"}, "HTTP 503"},
        {{429, "<html>Too many requests</html>"}, "HTTP 429"},
        {{200, "<html>not json</html>"}, "Google yaniti anlasilamadi"},
        {{200, R"({"sentences": []})"}, "Google yaniti anlasilamadi"},
        {{200, "[null, null, \"en\"]"}, "Google yaniti anlasilamadi"},
        {{200, "[[], null, \"en\"]"}, "Google bos yanit verdi"},
        {{200, R"([[[" \n", "x", null, null, 10]], null, "en"])"}, "Google bos yanit verdi"},
        {{200, "", true}, "zaman asimi"},
    };
    // Only the stalled answer meets the short time-out; the others get time to spare on a busy machine.
    WebCeviriIstemcisi kisa{sunucu.google_url(), sunucu.mymemory_url(), 300ms};
    for (const auto& d : durumlar) {
        // One queued answer per case is enough because the client makes a single attempt. A retry
        // inside it would meet the server's normal answer and turn the expected failure into a
        // translation.
        sunucu.sirala("google", {d.cevap});
        const MotorSonucu s = (d.cevap.beklet ? kisa : istemci).google("hello", "en", "tr");
        EXPECT_FALSE(s.ceviri) << d.cevap.govde;
        EXPECT_NE(s.hata.find(d.mesaj), std::string::npos) << d.cevap.govde << " -> " << s.hata;
    }
}

// Failure is read from the body as well as from HTTP: the inner status comes as a number or as a
// string, and the quota text fails even with an inner status of 200.
TEST_F(MotorTesti, MyMemoryDilCiftiVeHata200IcindeGelir) {
    const MotorSonucu s = istemci.mymemory("good luck & thanks", "en-US", "tr-TR");
    ASSERT_TRUE(s.ceviri) << s.hata;
    EXPECT_EQ(*s.ceviri, "tr(good luck & thanks)");
    ASSERT_EQ(sunucu.istekler().size(), 1u);
    EXPECT_EQ(sunucu.istekler()[0].langpair, "en-US|tr-TR");
    EXPECT_EQ(sunucu.istekler()[0].q, "good luck & thanks");

    struct Durum {
        Cevap cevap;
        std::optional<std::string> ceviri;
        const char* mesaj;
    };
    // The table keeps pointers into this string through c_str(), so it must outlive the table and
    // stay unchanged.
    const std::string kota = "MYMEMORY WARNING: YOU USED ALL AVAILABLE FREE TRANSLATIONS FOR TODAY.";
    const Durum durumlar[] = {
        {{200, CeviriSunucusu::mymemory_govdesi("merhaba", "200")}, "merhaba", ""},
        {{200, CeviriSunucusu::mymemory_govdesi("", 403, false, "'XX' IS AN INVALID TARGET LANGUAGE")},
         std::nullopt, "'XX' IS AN INVALID TARGET LANGUAGE"},
        {{200, CeviriSunucusu::mymemory_govdesi(kota, "429", true)}, std::nullopt, kota.c_str()},
        {{200, CeviriSunucusu::mymemory_govdesi(kota, 200, true)}, std::nullopt, kota.c_str()},
        {{200, CeviriSunucusu::mymemory_govdesi("  ", 200)}, std::nullopt, "MyMemory bos yanit verdi"},
        {{200, "Internal error"}, std::nullopt, "MyMemory yaniti anlasilamadi"},
        {{500, "oops"}, std::nullopt, "HTTP 500"},
    };
    for (const auto& d : durumlar) {
        sunucu.sirala("mymemory", {d.cevap});
        const MotorSonucu m = istemci.mymemory("hello", "en-US", "tr-TR");
        EXPECT_EQ(m.ceviri, d.ceviri) << d.cevap.govde;
        if (!d.ceviri) {
            EXPECT_NE(m.hata.find(d.mesaj), std::string::npos) << d.cevap.govde << " -> " << m.hata;
        }
    }
}

// An answer nested 20,000 deep is a failed answer on a 1 MB stack, never a crash; its text is
// never copied into the failure whole.
TEST(MotorYaniti, DerinIcIceYanitAnlasilamadi) {
    // Both bodies are built before entering the small stack, so only the parsing runs there.
    const std::string derin = test::derin_json();
    const std::string google = "[[[" + derin + "]]]";
    const std::string mymemory = R"({"responseData": {"translatedText": )" + derin + R"(}, "responseStatus": 200})";
    test::kucuk_yiginda([&] {
        const MotorSonucu g = google_yanitini_coz(200, google);
        EXPECT_FALSE(g.ceviri);
        EXPECT_NE(g.hata.find("Google yaniti anlasilamadi"), std::string::npos) << g.hata.substr(0, 100);
        // With status 500 the wording is left open; what matters is that the message stays under
        // 1000 bytes although the body is nested 20,000 deep.
        for (const long durum : {200L, 500L}) {
            const MotorSonucu m = mymemory_yanitini_coz(durum, mymemory);
            EXPECT_FALSE(m.ceviri);
            EXPECT_LT(m.hata.size(), 1000u);
        }
    });
}

// The limit is inclusive: 501 bytes fail before anything is sent, 500 go through. The zero count
// has to be checked first, as the 500-byte call does reach the server.
TEST_F(MotorTesti, MyMemory500BayttanUzunMetniGondermez) {
    const std::string uzun(501, 'a');
    const MotorSonucu s = istemci.mymemory(uzun, "en-US", "tr-TR");
    EXPECT_FALSE(s.ceviri);
    EXPECT_FALSE(s.hata.empty());
    EXPECT_EQ(sunucu.sayi("mymemory"), 0u);
    EXPECT_TRUE(istemci.mymemory(std::string(500, 'a'), "en-US", "tr-TR").ceviri);
}

// The addresses are taken when the client is constructed, so the variables can be unset before the
// first request and don't leak into later tests. A refused address shows up as a failed result of
// the call, and the other engine keeps working.
TEST_F(MotorTesti, AdreslerOrtamdanGelirUzakDuzHttpReddedilir) {
    qputenv("TARVIX_GOOGLE_URL", QByteArray::fromStdString(sunucu.google_url()));
    qputenv("TARVIX_MYMEMORY_URL", "http://example.com/get");
    WebCeviriIstemcisi ortamli;
    qunsetenv("TARVIX_GOOGLE_URL");
    qunsetenv("TARVIX_MYMEMORY_URL");
    EXPECT_EQ(ortamli.google("hi", "en", "tr").ceviri, "tr(hi)");
    const MotorSonucu m = ortamli.mymemory("hi", "en-US", "tr-TR");
    EXPECT_FALSE(m.ceviri);
    EXPECT_NE(m.hata.find("adres reddedildi"), std::string::npos) << m.hata;
}

// ---- The translator over the real client ----------------------------------------------------

class UctanUcaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart; whatever an earlier run left under
        // the same name is removed first, so the cache starts out empty.
        klasor = fs::temp_directory_path() /
                 ("tarvix_uctan_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(klasor);
        fs::create_directories(klasor);
        // The temporary stream closes at the end of this statement, so the dictionary is complete
        // on disk before a translator opens it.
        std::ofstream(klasor / "sozluk.json") << R"({"en_tr": {"party": "parti"}, "tr_en": {}})";
    }
    void TearDown() override { fs::remove_all(klasor); }
    // The translator runs on the fake clock, but the client isn't given it: its time-out passes in
    // real time.
    Cevirmen kur() {
        return Cevirmen(klasor / "sozluk.json", klasor / "onbellek.json",
                        {std::make_shared<WebCeviriIstemcisi>(sunucu.google_url(), sunucu.mymemory_url(), 2s), saat});
    }
    fs::path klasor;
    CeviriSunucusu sunucu;
    std::shared_ptr<test::SahteSaat> saat = std::make_shared<test::SahteSaat>();
};

TEST_F(UctanUcaTest, YeniSatirlarDilGrubuBasinaBirIstekTekrarlananSatirIstekYok) {
    Cevirmen c = kur();
    const std::vector<std::string> satirlar = {"need a party for the cave", "htl3 mn el party", "who is selling elixir"};
    const auto sonuc = c.toplu_cevir(satirlar, "en", "tr");
    EXPECT_EQ(sonuc[0], "tr(need a parti for the cave)");
    EXPECT_EQ(sonuc[2], "tr(who is selling elixir)");
    // The middle of this answer is Arabic script, so only the wrapper and the dictionary's "parti"
    // at the end are checked.
    EXPECT_TRUE(sonuc[1].starts_with("tr(")) << sonuc[1];
    EXPECT_NE(sonuc[1].find("parti)"), std::string::npos) << sonuc[1];
    const auto istekler = sunucu.istekler();
    ASSERT_EQ(istekler.size(), 2u);
    EXPECT_EQ(istekler[0].sl, "en");
    EXPECT_EQ(istekler[1].sl, "ar");

    // Clearing the log first makes the zero below prove that the repeat was answered without the
    // server.
    sunucu.temizle();
    EXPECT_EQ(c.toplu_cevir(satirlar, "en", "tr"), sonuc);
    EXPECT_EQ(sunucu.istekler().size(), 0u);
    EXPECT_FALSE(c.son_uyari());
}

TEST_F(UctanUcaTest, GoogleCokerseMyMemoryDevralir) {
    Cevirmen c = kur();
    // The queue holds 6 + 6 + 3 = 15 failures, five failed calls of three attempts each. In the
    // last round the group request uses up its three, and the line itself then goes to MyMemory,
    // hence the single request counted there.
    for (int i = 0; i < 3; ++i) {
        // the group request's three attempts, then the single line's three
        sunucu.sirala("google", std::vector<Cevap>(i < 2 ? 6 : 3, Cevap{503, "down"}));
        c.cevir("english line number " + std::to_string(i), "en", "tr");
    }
    EXPECT_EQ(c.aktif_motor(), "mymemory");
    EXPECT_EQ(c.son_uyari(), "Google su an cevap vermiyor; gecici olarak yedek motor kullaniliyor.");
    EXPECT_EQ(sunucu.sayi("mymemory"), 1u);
    EXPECT_EQ(sunucu.istekler().back().langpair, "en-US|tr-TR");
    EXPECT_EQ(c.cevir("english line number 2", "en", "tr"), "tr(english line number 2)");
}

TEST_F(UctanUcaTest, YavasGoogleZamanAsimiMotorHatasidir) {
    Cevirmen c(klasor / "sozluk.json", klasor / "onbellek.json",
               {std::make_shared<WebCeviriIstemcisi>(sunucu.google_url(), sunucu.mymemory_url(), 200ms), saat});
    // Six stalls cover three attempts for the group and three for the single line, about 1.2
    // seconds of real waiting at 200 ms each. A seventh attempt would get a normal answer.
    sunucu.sirala("google", std::vector<Cevap>(6, Cevap{200, "", true}));
    // When no translation is obtained, the caller gets the original line back and the reason is
    // left in son_uyari().
    EXPECT_EQ(c.cevir("is anyone there", "en", "tr"), "is anyone there");
    ASSERT_TRUE(c.son_uyari());
    EXPECT_TRUE(c.son_uyari()->starts_with("Bazi satirlar cevrilemedi: Google: zaman asimi")) << *c.son_uyari();
}

}  // namespace
