// The translator's pipeline and engine state machine, with a scripted client and clock.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "translation/cevir.h"
#include "unit/ceviri_sahte.h"

namespace fs = std::filesystem;
using namespace tarvix;
using test::Cagri;
using test::SahteIstemci;
using test::SahteSaat;

namespace {

// The tests compare this text and the next one with the whole of son_uyari(), so a change of
// wording in the translator must be made here too.
const std::string SATIR_SAYISI = "Toplu ceviride satir sayisi degisti; satirlar tek tek cevrildi.";
const std::string YEDEK = "Google su an cevap vermiyor; gecici olarak yedek motor kullaniliyor.";

// A small dictionary that the expectations rely on: "spot" must come back as "nokta", "party"
// supplies the rendering of a Latin word left in an Arabizi line, and "kolay gelsin" is a phrase
// that can fill a whole line.
const char* const SOZLUK = R"({
  "en_tr": {"party": "parti", "spot": "nokta"},
  "tr_en": {"kolay gelsin": "good luck", "parti": "party"},
  "degismeyenler": ["gg"]
})";

// Gives each test its own folder with a fresh dictionary, no cache file, and a fake client and
// clock. Waiting only moves the fake clock, so back-offs and the 180 s period cost no real time
// and can be checked as exact numbers.
class CevirmenTesti : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test name
        // does the same for the tests within one program.
        klasor = fs::temp_directory_path() /
                 ("tarvix_cevir_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left under the same name; an old cache file would
        // answer lines that the test expects to see requested.
        fs::remove_all(klasor);
        fs::create_directories(klasor);
        sozluk = klasor / "sozluk.json";
        onbellek = klasor / "onbellek.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a translator reads it.
        std::ofstream(sozluk, std::ios::binary) << SOZLUK;
    }
    void TearDown() override { fs::remove_all(klasor); }

    // Builds a translator from the current paths, so a test may delete a file or change onbellek
    // before the call. A second call acts like a restart: the files, client and clock are shared,
    // while the memory of the first translator is not.
    std::unique_ptr<Cevirmen> kur() {
        return std::make_unique<Cevirmen>(sozluk, onbellek, CevirmenParcalari{istemci, saat});
    }
    // Reads the bytes as they are, without line-end conversion, because one test compares the
    // start of the cache file including its line feed.
    static std::string oku(const fs::path& p) {
        std::ifstream g(p, std::ios::binary);
        std::stringstream ss;
        ss << g.rdbuf();
        return ss.str();
    }
    // Google fails every attempt with this message.
    void google_coksun(const std::string& m = "HTTP 503: bakim") {
        // Replaces the answer function of the shared client, so translators that already exist are
        // affected too. The message is captured by value and outlives this call.
        istemci->google_yaniti = [m](const Cagri&) { return test::hata(m); };
    }

    // Members are initialised in the order of declaration, and the client is built from *saat, so
    // saat has to stay above istemci.
    fs::path klasor, sozluk, onbellek;
    std::shared_ptr<SahteSaat> saat = std::make_shared<SahteSaat>();
    std::shared_ptr<SahteIstemci> istemci = std::make_shared<SahteIstemci>(*saat);
};

TEST_F(CevirmenTesti, BosListeIstekVeDosyaYazmaz) {
    auto c = kur();
    // An empty batch must return before any side effect: no request, no cache file and no warning.
    EXPECT_TRUE(c->toplu_cevir({}, "en", "tr").empty());
    EXPECT_TRUE(istemci->cagrilar.empty());
    EXPECT_FALSE(fs::exists(onbellek));
    EXPECT_FALSE(c->son_uyari());
}

TEST_F(CevirmenTesti, OnbellektekiVeDegmeyenSatirlarIstegeGirmez) {
    auto c = kur();
    // First fill the cache with one line. The fake wraps what it is sent in « », which tells a
    // translated line from one that was passed through.
    EXPECT_EQ(c->toplu_cevir({"hello there friend"}, "en", "tr"), std::vector<std::string>{"«hello there friend»"});
    ASSERT_EQ(istemci->cagrilar.size(), 1u);
    const std::string dosya = oku(onbellek);
    EXPECT_TRUE(dosya.starts_with("{\n  \"__sozluk_imzasi__\": \"")) << dosya;

    istemci->cagrilar.clear();
    // Of the four lines only "where r u" needs the service: "?" and the empty line have nothing to
    // translate and "hello there friend" is cached. The results must still stand at the positions
    // of their inputs.
    const auto sonuc = c->toplu_cevir({"where r u", "?", "hello there friend", ""}, "en", "tr");
    EXPECT_EQ(sonuc, (std::vector<std::string>{"«where r u»", "?", "«hello there friend»", ""}));
    ASSERT_EQ(istemci->cagrilar.size(), 1u);
    EXPECT_EQ(istemci->cagrilar[0].metin, "where r u");
    EXPECT_EQ(istemci->cagrilar[0].kaynak, "en");
    EXPECT_EQ(istemci->cagrilar[0].hedef, "tr");

    // the same read again costs nothing and writes nothing
    istemci->cagrilar.clear();
    // With the file gone, its absence after the next call proves that a batch answered from memory
    // alone does not save.
    fs::remove(onbellek);
    EXPECT_EQ(c->toplu_cevir({"where r u", "hello there friend"}, "en", "tr"),
              (std::vector<std::string>{"«where r u»", "«hello there friend»"}));
    EXPECT_TRUE(istemci->cagrilar.empty());
    EXPECT_FALSE(fs::exists(onbellek));

    // and so does a new translator that loads the file
    c->toplu_cevir({"one more line"}, "en", "tr");
    // The new line above made the translator write its cache again, with the earlier entries in
    // it. The list is cleared so that a request by the second translator would show.
    istemci->cagrilar.clear();
    auto yeni = kur();
    EXPECT_EQ(yeni->cevir("where r u", "en", "tr"), "«where r u»");
    EXPECT_TRUE(istemci->cagrilar.empty());
}

TEST_F(CevirmenTesti, HedefDilindekiSatirCevrilmezOnbellegeGirmez) {
    auto c = kur();
    // The caller says Turkish to English, but the line is already English, so it comes back as it
    // is. It is not cached either, which the missing file shows below.
    EXPECT_EQ(c->cevir("thanks for the help", "tr", "en"), "thanks for the help");
    EXPECT_EQ(c->toplu_cevir({"tamam evet geliyorum"}, "en", "tr"), std::vector<std::string>{"tamam evet geliyorum"});
    EXPECT_TRUE(istemci->cagrilar.empty());
    EXPECT_FALSE(fs::exists(onbellek));
}

TEST_F(CevirmenTesti, DilGrubuBasinaBirIstekIlkGorulmeSirasiyla) {
    auto c = kur();
    const auto sonuc =
        c->toplu_cevir({"anyone at the spot", "htl3 mn el party", "selling stuff", "3andi 500 quest"}, "en", "tr");
    ASSERT_EQ(istemci->cagrilar.size(), 2u);
    EXPECT_EQ(istemci->cagrilar[0].kaynak, "en");
    // The dictionary term "spot" travels as a placeholder, so the engine cannot translate it;
    // "nokta" is put in its place afterwards.
    EXPECT_EQ(istemci->cagrilar[0].metin, "anyone at the TRVTERM0\nselling stuff");
    EXPECT_EQ(istemci->cagrilar[1].kaynak, "ar");
    EXPECT_EQ(istemci->cagrilar[1].metin,
              "\u0647\u062A\u0644\u0639 \u0645\u0646 \u0627\u0644 TRVLAT0\n\u0639\u0646\u062F\u064A 500 TRVLAT0");
    // terms and Latin words come back, the latter in the dictionary's rendering when it has one
    EXPECT_EQ(sonuc, (std::vector<std::string>{"«anyone at the nokta»",
                                               "«\u0647\u062A\u0644\u0639 \u0645\u0646 \u0627\u0644 parti»",
                                               "«selling stuff»", "«\u0639\u0646\u062F\u064A 500 quest»"}));
    // an Arabizi line is cached under the caller's codes
    EXPECT_NE(oku(onbellek).find("htl3 mn el party\\u001fen\\u001ftr"), std::string::npos);

    // Arabizi is looked for only when the target is Turkish and the line has no language guess
    istemci->cagrilar.clear();
    // The first two calls have a target other than Turkish, so the caller's source code is kept.
    // The third has the right target, but its English words give a language guess, so "3andi" does
    // not turn the line into Arabizi.
    c->toplu_cevir({"htl3 mn el party"}, "en", "de");
    c->toplu_cevir({"htl3 mn el party"}, "tr", "en");
    c->toplu_cevir({"yalla 3andi, where are you"}, "en", "tr");
    ASSERT_EQ(istemci->cagrilar.size(), 3u);
    EXPECT_EQ(istemci->cagrilar[0].kaynak, "en");
    EXPECT_EQ(istemci->cagrilar[1].kaynak, "tr");
    EXPECT_EQ(istemci->cagrilar[2].kaynak, "en");
    EXPECT_EQ(istemci->cagrilar[2].metin, "yalla 3andi, where are you");
}

// Chat text that looks like a placeholder is sent and comes back as written, never as another
// line's term, in an English line and an Arabizi one alike; and so it is cached.
TEST_F(CevirmenTesti, YerTutucuyaBenzeyenSohbetMetniBaskaTerimOlmaz) {
    auto c = kur();
    const std::vector<std::string> satirlar = {
        "spot TRVTERM 0 party trvterm7 price check",
        "wts <TRVTERM 1 Blade> at spot",
        "yalla 3andi TRVLAT 0 party TRVTERM 0 lol",
        // Digits right behind a placeholder's stretch are not read as part of its index.
        "wts <Blue Stone>5 at spot",
        "yalla 3andi 'gg2",
    };
    const std::vector<std::string> beklenen = {
        "«nokta TRVTERM 0 parti trvterm7 price check»",
        "«wts <TRVTERM 1 Blade> at nokta»",
        "«\u064A\u0644\u0627 \u0639\u0646\u062F\u064A TRVLAT 0 parti TRVTERM 0 lol»",
        "«wts <Blue Stone>5 at nokta»",
        "«\u064A\u0644\u0627 \u0639\u0646\u062F\u064A 'gg2»",
    };
    EXPECT_EQ(c->toplu_cevir(satirlar, "en", "tr"), beklenen);
    const std::string dosya = oku(onbellek);
    for (const auto& b : beklenen) EXPECT_NE(dosya.find(b), std::string::npos) << b;
}

TEST_F(CevirmenTesti, TamSatirIfadesiTekYerTutucuOlarakGider) {
    // The client echoes the request, so whatever differs in the result was put there by the
    // dictionary.
    istemci->google_yaniti = [](const Cagri& c) { return MotorSonucu::basari(c.metin); };
    auto c = kur();
    // The phrase matches despite the capital letter, the double space and the exclamation mark,
    // and the rendering replaces the whole line, mark included.
    EXPECT_EQ(c->cevir("Kolay  gelsin!", "tr", "en"), "good luck");
    ASSERT_EQ(istemci->cagrilar.size(), 1u);
    EXPECT_EQ(istemci->cagrilar[0].metin, "TRVTERM0");
}

TEST_F(CevirmenTesti, SatirSayisiTutmazsaTekTekVeAralarindaBekleyerek) {
    // Two lines are sent. The answers hold one line, one line followed by a blank one, and three
    // lines. None can be matched to the inputs with certainty, so all three must lead to single
    // requests.
    const char* yanitlar[] = {"«bir»", "«bir»\n   ", "«bir»\n«iki»\n«uc»"};
    for (const char* yanit : yanitlar) {
        SCOPED_TRACE(yanit);
        istemci->cagrilar.clear();
        saat->uykular.clear();
        // The clock is shared by the rounds, and 100 s puts each round far beyond the request
        // spacing of the one before it.
        saat->zaman += 100;
        istemci->google_yaniti = [yanit](const Cagri& c) {
            // Only the group request contains a line feed, so it gets the wrong line count while
            // the single requests that follow are answered properly.
            return MotorSonucu::basari(c.metin.find('\n') != std::string::npos ? yanit : SahteIstemci::sar(c.metin));
        };
        // The lines are the same in each round. A cache file from the previous round would answer
        // them and no request would be made.
        fs::remove(onbellek);
        auto c = kur();
        EXPECT_EQ(c->toplu_cevir({"first line here", "second line here"}, "en", "tr"),
                  (std::vector<std::string>{"«first line here»", "«second line here»"}));
        ASSERT_EQ(istemci->cagrilar.size(), 3u);
        EXPECT_EQ(istemci->cagrilar[1].metin, "first line here");
        EXPECT_EQ(istemci->cagrilar[2].metin, "second line here");
        // spacing before the first single request, then the 1.2 s pause between the lines
        EXPECT_EQ(saat->uykular, (std::vector<double>{0.45, 1.2}));
        EXPECT_EQ(c->son_uyari(), SATIR_SAYISI);
    }
}

TEST_F(CevirmenTesti, HerMotordaBasarisizSatirAynenDonerUyariSonHatayiSoyler) {
    google_coksun();
    auto c = kur();
    EXPECT_EQ(c->toplu_cevir({"hello there friend", "?"}, "en", "tr"),
              (std::vector<std::string>{"hello there friend", "?"}));
    // hard call: 3 attempts with 0.9 and 1.8 s back-off; then the one-by-one soft call, 3 more
    EXPECT_EQ(istemci->sayi("google"), 6u);
    // 0.9 and 1.8 are the back-offs within the first three attempts. 0.45 is the spacing before
    // the single request, and then the same two back-offs follow. The "?" plays no part in the
    // count or in the warning.
    EXPECT_EQ(saat->uykular, (std::vector<double>{0.9, 1.8, 0.45, 0.9, 1.8}));
    EXPECT_EQ(c->son_uyari(), "Bazi satirlar cevrilemedi: Google: HTTP 503: bakim");
    // A failed line must not be cached: the original text would otherwise be served as its
    // translation from then on, and the call below could not succeed.
    EXPECT_FALSE(fs::exists(onbellek));

    // sticky: a later batch that succeeds leaves the warning
    istemci->google_yaniti = [](const Cagri& c) { return MotorSonucu::basari(SahteIstemci::sar(c.metin)); };
    EXPECT_EQ(c->cevir("hello there friend", "en", "tr"), "«hello there friend»");
    EXPECT_EQ(c->son_uyari(), "Bazi satirlar cevrilemedi: Google: HTTP 503: bakim");
}

// No network: the first request's retries keep their spacing, then neither service is asked
// again in the batch, and the warning says what is wrong in the player's words.
TEST_F(CevirmenTesti, UlasilamayanServisBirKezDenenirDuzTurkceSoylenir) {
    const auto reddet = [](const Cagri&) {
        MotorSonucu s = MotorSonucu::basarisiz(ULASILAMIYOR, "Ulasilamadi");
        s.ulasilamadi = true;
        return s;
    };
    istemci->google_yaniti = reddet;
    istemci->mymemory_yaniti = reddet;
    auto c = kur();
    const std::vector<std::string> satirlar = {"hello there friend", "anyone selling elixirs", "lf party for job",
                                               "wts blade cheap"};
    const double basla = saat->zaman;
    EXPECT_EQ(c->toplu_cevir(satirlar, "en", "tr"), satirlar);
    EXPECT_EQ(istemci->sayi("google"), 3u);
    EXPECT_EQ(saat->uykular, (std::vector<double>{0.9, 1.8}));
    EXPECT_LT(saat->zaman - basla, Cevirmen::TOPLAM_SURE);
    EXPECT_EQ(c->son_uyari(), ULASILAMIYOR);

    // The single translation of a preview says the same, and a later batch goes to MyMemory once.
    const CeviriSonucu tek = c->cevir_sonuclu("selam", "tr", "en");
    EXPECT_EQ(tek.hata, ULASILAMIYOR);
    c->toplu_cevir({"one more line here"}, "en", "tr");
    EXPECT_EQ(istemci->sayi("mymemory"), 1u);
    EXPECT_EQ(c->son_uyari(), ULASILAMIYOR);
}

TEST_F(CevirmenTesti, TekTekteHerSatirKendiHatasiniTasir) {
    // the group fails; line one fails alone, line two succeeds afterwards
    istemci->google_yaniti = [](const Cagri& c) {
        // The group text holds both lines, so it does not equal the second line and falls through
        // to the group error. The second line succeeds only when it is sent alone.
        if (c.metin == "second line here") return MotorSonucu::basari("«ikinci»");
        return test::hata(c.metin.find('\n') != std::string::npos ? "grup hatasi" : "satir hatasi");
    };
    auto c = kur();
    EXPECT_EQ(c->toplu_cevir({"first line here", "second line here"}, "en", "tr"),
              (std::vector<std::string>{"first line here", "«ikinci»"}));
    // The warning names the error of the single request. The group error is dropped, since the
    // lines got another chance after it.
    EXPECT_EQ(c->son_uyari(), "Bazi satirlar cevrilemedi: Google: satir hatasi");
}

TEST_F(CevirmenTesti, TekMetinBasarisizligiDegismeyenMetindenAyrilir) {
    google_coksun();
    auto c = kur();
    // Unchanged because the engines failed: the reason comes with it.
    const CeviriSonucu basarisiz = c->cevir_sonuclu("selam nasilsin millet", "tr", "en");
    EXPECT_EQ(basarisiz.metin, "selam nasilsin millet");
    EXPECT_EQ(basarisiz.hata, "Google: HTTP 503: bakim");
    // Unchanged because nothing needs translating: a success, and no request.
    istemci->cagrilar.clear();
    for (const char* ayni : {"?", "thanks for the help"}) {
        const CeviriSonucu s = c->cevir_sonuclu(ayni, "tr", "en");
        EXPECT_TRUE(s.basarili()) << ayni;
        EXPECT_EQ(s.metin, ayni);
    }
    EXPECT_TRUE(istemci->cagrilar.empty());
}

TEST_F(CevirmenTesti, HataOzetiKirpilirTekSatirOlurBossaTurunuSoyler) {
    std::string uzun = "  birinci satir\nikinci satir ";
    // Each round adds 9 characters but 10 bytes, 360 characters in all, so the summary must be
    // cut. A cut by bytes could split the "ç" and would give a length other than 180 here.
    for (int i = 0; i < 40; ++i) uzun += "çok uzun ";  // multi-byte letters: cut by characters
    // An empty ozet marks the long message, which is checked by length and beginning. The blank
    // message has no text to show, so the kind of the error, "SahteHata", is expected instead.
    for (const auto& [mesaj, ozet] : {std::pair{uzun, std::string()}, std::pair{std::string(" \n "), std::string("SahteHata")}}) {
        istemci->google_yaniti = [m = mesaj](const Cagri&) { return test::hata(m); };
        auto c = kur();
        c->cevir("hello there friend " + std::to_string(mesaj.size()), "en", "tr");
        ASSERT_TRUE(c->son_uyari());
        // Drops the fixed beginning of the warning so that the 180 characters are counted on the
        // reason alone. The length is taken in QString units, which equal characters for the
        // letters used here.
        const QString neden = QString::fromStdString(*c->son_uyari()).mid(QString("Bazi satirlar cevrilemedi: Google: ").size());
        if (ozet.empty()) {
            EXPECT_EQ(neden.size(), 180);
            EXPECT_TRUE(neden.startsWith("birinci satir ikinci satir çok uzun")) << neden.toStdString();
        } else {
            EXPECT_EQ(neden.toStdString(), ozet);
        }
    }
}

TEST_F(CevirmenTesti, BosGoogleYanitiHataGibiYenidenDenenir) {
    int n = 0;
    istemci->google_yaniti = [&n](const Cagri& c) {
        // The first answer has only white space and counts as a failed attempt, so the normal 0.9
        // s back-off follows and the second attempt delivers the line.
        return MotorSonucu::basari(++n == 1 ? std::string(" \n ") : SahteIstemci::sar(c.metin));
    };
    auto c = kur();
    EXPECT_EQ(c->cevir("hello there friend", "en", "tr"), "«hello there friend»");
    EXPECT_EQ(istemci->sayi("google"), 2u);
    EXPECT_EQ(saat->uykular, std::vector<double>{0.9});

    // an answer of blanks only on every attempt reads as an empty answer
    istemci->google_yaniti = [](const Cagri&) { return MotorSonucu::basari("   "); };
    c->cevir("another line here", "en", "tr");
    EXPECT_EQ(c->son_uyari(), "Bazi satirlar cevrilemedi: Google: Google bos yanit verdi");
}

TEST_F(CevirmenTesti, UcSertHatadaMyMemoryyeGecer180SaniyeSonraGoogleaDoner) {
    google_coksun();
    auto c = kur();
    c->toplu_cevir({"line number one"}, "en-US", "tr");
    c->toplu_cevir({"line number two"}, "en-US", "tr");
    // Twelve Google requests have failed by now, three hard and three soft ones for each call, yet
    // only the two failed group requests count. The switch needs three.
    EXPECT_EQ(c->aktif_motor(), "google");
    EXPECT_EQ(istemci->sayi("mymemory"), 0u);

    // the third failed group request goes to MyMemory within the same call
    istemci->cagrilar.clear();
    EXPECT_EQ(c->toplu_cevir({"line number three"}, "en-US", "tr"), std::vector<std::string>{"mm:line number three"});
    EXPECT_EQ(c->aktif_motor(), "mymemory");
    EXPECT_EQ(c->son_uyari(), YEDEK);
    // Three Google attempts and then one to MyMemory. The line that triggers the switch is still
    // translated, so the user does not lose it.
    ASSERT_EQ(istemci->cagrilar.size(), 4u);
    EXPECT_EQ(istemci->cagrilar[0].kaynak, "en");  // Google's form
    EXPECT_EQ(istemci->cagrilar[3].motor, "mymemory");
    // MyMemory gets the region codes: "en-US" stays whole and "tr" becomes "tr-TR", while Google
    // was sent the bare "en".
    EXPECT_EQ(istemci->cagrilar[3].kaynak, "en-US");
    EXPECT_EQ(istemci->cagrilar[3].hedef, "tr-TR");

    // during the period: MyMemory only, one request per call (the group's, then the line's own);
    // its failures do not end the period
    istemci->cagrilar.clear();
    // One second short of the end of the period; the 1.0 added further down reaches exactly 180,
    // so the limit itself is tested from both sides.
    saat->zaman += 179.0;
    istemci->mymemory_yaniti = [](const Cagri&) { return test::hata("kota doldu"); };
    EXPECT_EQ(c->cevir("line number four", "en", "tr"), "line number four");
    EXPECT_EQ(istemci->sayi("google"), 0u);
    EXPECT_EQ(istemci->sayi("mymemory"), 2u);
    EXPECT_EQ(c->son_uyari(), "Bazi satirlar cevrilemedi: MyMemory: kota doldu");
    EXPECT_EQ(c->aktif_motor(), "mymemory");

    // after 180 s the next call goes to Google and clears the warning
    saat->zaman += 1.0;
    istemci->cagrilar.clear();
    istemci->google_yaniti = [](const Cagri& c) { return MotorSonucu::basari(SahteIstemci::sar(c.metin)); };
    EXPECT_EQ(c->cevir("line number five", "en", "tr"), "«line number five»");
    EXPECT_EQ(c->aktif_motor(), "google");
    EXPECT_FALSE(c->son_uyari());
    EXPECT_EQ(istemci->sayi("mymemory"), 0u);
}

// Each line names the engine that translated it: a MyMemory period that ends within a batch
// leaves the first group MyMemory's and the second Google's; a cached line names the engine in
// use, and a failed line its reason.
TEST_F(CevirmenTesti, HerSatirKendiMotorunuVeNedeniniTasir) {
    google_coksun();
    auto c = kur();
    for (const char* m : {"line number one", "line number two", "line number three"}) c->cevir(m, "en", "tr");
    ASSERT_EQ(c->aktif_motor(), "mymemory");
    saat->zaman += 179.5;
    istemci->mymemory_yaniti = [this](const Cagri& k) {
        saat->zaman += 1.0;  // the period runs out while MyMemory answers
        return MotorSonucu::basari("mm:" + k.metin);
    };
    istemci->google_yaniti = [](const Cagri& k) { return MotorSonucu::basari(SahteIstemci::sar(k.metin)); };
    const auto sonuc = c->toplu_cevir_sonuclu({"anyone at the market", "3andi 500 quest", "line number three"}, "en", "tr");
    ASSERT_EQ(sonuc.size(), 3u);
    EXPECT_EQ(sonuc[0].motor, "mymemory");
    EXPECT_EQ(sonuc[1].motor, "google");
    EXPECT_EQ(sonuc[2].metin, "mm:line number three");  // from the cache
    EXPECT_EQ(sonuc[2].motor, "google");
    EXPECT_TRUE(sonuc[0].basarili() && sonuc[1].basarili() && sonuc[2].basarili());

    google_coksun("HTTP 500: ic hata");
    const auto basarisiz = c->toplu_cevir_sonuclu({"where is the guild"}, "en", "tr");
    EXPECT_EQ(basarisiz[0].metin, "where is the guild");
    EXPECT_EQ(basarisiz[0].hata, "Google: HTTP 500: ic hata");
    EXPECT_EQ(basarisiz[0].motor, "google");
}

TEST_F(CevirmenTesti, GoogleaDonusIlkCagriBasarisizOlsaDaUyariyiSiler) {
    google_coksun();
    auto c = kur();
    for (const char* m : {"line number one", "line number two", "line number three"}) c->cevir(m, "en", "tr");
    ASSERT_EQ(c->aktif_motor(), "mymemory");
    // Exactly the length of the period, so the next call is the first one that may go back to
    // Google.
    saat->zaman += 180.0;
    istemci->cagrilar.clear();
    // the group request fails (count 1, no switch); the warning is gone before the batch's own
    c->cevir("line number four", "en", "tr");
    // The count starts again from zero on the return. If the three old failures were kept, this
    // one would send the translator straight back to MyMemory.
    EXPECT_EQ(c->aktif_motor(), "google");
    EXPECT_EQ(istemci->sayi("mymemory"), 0u);
    EXPECT_EQ(c->son_uyari(), "Bazi satirlar cevrilemedi: Google: HTTP 503: bakim");
}

TEST_F(CevirmenTesti, AradakiBasariSayaciSifirlarYumusakHatalarSaymaz) {
    bool basarili = false;
    istemci->google_yaniti = [&basarili](const Cagri& c) {
        return basarili ? MotorSonucu::basari(SahteIstemci::sar(c.metin)) : test::hata("yok");
    };
    auto c = kur();
    int n = 0;
    // Two failures, a success, a failure. Without the reset by the success the last one would be
    // the third hard failure and the engine would switch.
    for (bool b : {false, false, true, false}) {
        basarili = b;
        // The number makes each text new, so the cache cannot answer it and each call reaches the
        // engine.
        c->cevir("some words number " + std::to_string(++n), "en", "tr");
    }
    EXPECT_EQ(c->aktif_motor(), "google");
    EXPECT_EQ(istemci->sayi("mymemory"), 0u);

    // group requests succeed with the wrong line count; every single request fails: soft only
    istemci->google_yaniti = [](const Cagri& c) {
        // A group answer counts as a success for the engine even when its line count is wrong. The
        // failures that follow belong to single requests, which are soft.
        return c.metin.find('\n') != std::string::npos ? MotorSonucu::basari("«tek satir»") : test::hata("yok");
    };
    istemci->cagrilar.clear();
    // (three lines: a fourth one's back-offs and pauses would no longer fit in the batch's time)
    for (int i = 0; i < 2; ++i)
        c->toplu_cevir({"line one " + std::to_string(i), "line two", "line three"}, "en", "tr");
    // Each batch makes one group request and then three attempts for each of three lines: 1 + 9 =
    // 10, so 20 for both. Six lines fail in full and the engine still does not change.
    EXPECT_EQ(istemci->sayi("google"), 2u * (1u + 3u * 3u));
    EXPECT_EQ(c->aktif_motor(), "google");
    EXPECT_EQ(istemci->sayi("mymemory"), 0u);
}

TEST_F(CevirmenTesti, GoogleIstekleriArasindaEnAz045Saniye) {
    auto c = kur();
    c->cevir("first english line", "en", "tr");
    saat->zaman += 0.2;
    c->cevir("second english line", "en", "tr");
    ASSERT_EQ(istemci->cagrilar.size(), 2u);
    // 0.2 s have passed since the first request, so only the remaining 0.25 s is slept. The
    // comparison allows a tiny error because these values are results of floating point
    // subtraction.
    EXPECT_NEAR(saat->uykular.at(0), 0.25, 1e-9);
    EXPECT_NEAR(istemci->cagrilar[1].zaman - istemci->cagrilar[0].zaman, 0.45, 1e-9);
}

TEST(CeviriDilKodlari, HerMotorKendiBiciminde) {
    struct Durum {
        const char* kod;
        const char* google;
        const char* mymemory;
    };
    // Google gets the lower-case language without the region, so "pt-BR" becomes "pt". MyMemory
    // gets a region for "tr" and "ar", keeps one that is given, and takes "de" as it is.
    for (const Durum& d : {Durum{"en-US", "en", "en-US"}, Durum{"tr", "tr", "tr-TR"}, Durum{"TR", "tr", "tr-TR"},
                           Durum{"ar", "ar", "ar-SA"}, Durum{"de", "de", "de"}, Durum{"pt-BR", "pt", "pt-BR"}}) {
        EXPECT_EQ(google_dili(d.kod), d.google) << d.kod;
        EXPECT_EQ(mymemory_dili(d.kod), d.mymemory) << d.kod;
    }
}

TEST_F(CevirmenTesti, SozlukDosyaUyarilariOlusturmadanItibarenDurur) {
    fs::remove(sozluk);
    auto c = kur();
    EXPECT_EQ(c->son_uyari(), "Sozluk bulunamadi; bos sozluk kullaniliyor.");
    c->cevir("hello there friend", "en", "tr");
    // A successful translation does not remove the dictionary warning, because the cause is still
    // there.
    EXPECT_EQ(c->son_uyari(), "Sozluk bulunamadi; bos sozluk kullaniliyor.");

    // Valid JSON, but an array instead of an object, so it must be handled as a damaged cache. The
    // two start-up warnings are then joined in one text.
    std::ofstream(onbellek, std::ios::binary) << "[1]";
    auto d = kur();
    EXPECT_EQ(d->son_uyari(),
              "Sozluk bulunamadi; bos sozluk kullaniliyor. Ceviri onbellegi bozuk; bos onbellekle baslandi.");
}

TEST_F(CevirmenTesti, SozlukDegisinceYeniTerimlerVeBosOnbellek) {
    auto c = kur();
    EXPECT_EQ(c->cevir("meet at the spot", "en", "tr"), "«meet at the nokta»");
    std::ofstream(sozluk, std::ios::binary) << R"({"en_tr": {"spot": "yer"}, "tr_en": {}})";
    // Two writes in quick succession can get the same file time on a coarse file clock. Moving it
    // 5 s ahead makes the change visible without a real wait.
    fs::last_write_time(sozluk, fs::last_write_time(sozluk) + std::chrono::seconds(5));
    istemci->cagrilar.clear();
    EXPECT_EQ(c->cevir("meet at the spot", "en", "tr"), "«meet at the yer»");
    EXPECT_EQ(istemci->cagrilar.size(), 1u);  // the old translation went with the old dictionary

    // deleted while running: the loaded dictionary stays in use
    fs::remove(sozluk);
    // A line that was not seen before, so it cannot come from the cache: "yer" shows that the
    // loaded terms are still applied.
    EXPECT_EQ(c->cevir("spot again please", "en", "tr"), "«yer again please»");
    EXPECT_FALSE(c->son_uyari());
}

TEST_F(CevirmenTesti, OnbellekKaydedilemezseUyariBellekteCalisir) {
    // The parent folder does not exist, so saving fails while everything else works.
    onbellek = klasor / "olmayan_klasor" / "onbellek.json";
    auto c = kur();
    EXPECT_EQ(c->cevir("hello there friend", "en", "tr"), "«hello there friend»");
    ASSERT_TRUE(c->son_uyari());
    // Only the beginning is compared, as the rest is the reason of the failed save and may differ
    // between systems.
    EXPECT_TRUE(c->son_uyari()->starts_with("Ceviri onbellegi kaydedilemedi: ")) << *c->son_uyari();
    istemci->cagrilar.clear();
    EXPECT_EQ(c->cevir("hello there friend", "en", "tr"), "«hello there friend»");
    EXPECT_TRUE(istemci->cagrilar.empty());
}

TEST_F(CevirmenTesti, TekrarlananUyariDigerleriniSilmez) {
    fs::remove(sozluk);
    onbellek = klasor / "olmayan_klasor" / "onbellek.json";
    auto c = kur();
    c->cevir("hello there friend", "en", "tr");
    // A second new line forces a second failed save, and with it the same warning again.
    c->cevir("hello again friend", "en", "tr");
    const std::string kayit = "Ceviri onbellegi kaydedilemedi: ";
    ASSERT_TRUE(c->son_uyari());
    const std::string u = *c->son_uyari();
    EXPECT_TRUE(u.starts_with("Sozluk bulunamadi; bos sozluk kullaniliyor. " + kayit)) << u;
    // The first and the last place where the text occurs are the same, so it stands there once,
    // with the dictionary warning still in front of it.
    EXPECT_EQ(u.find(kayit), u.rfind(kayit)) << u;
}

TEST_F(CevirmenTesti, GecersizUtf8SatirCevrilirAmaOnbellegiBozmaz) {
    auto c = kur();
    // The byte e9 followed by a space is not valid UTF-8. Such a line may not reach the JSON file,
    // yet it is translated and its neighbour in the batch is cached as usual.
    const auto sonuc = c->toplu_cevir({"caf\xe9 is open now", "hello there friend"}, "en", "tr");
    EXPECT_EQ(sonuc[1], "«hello there friend»");
    EXPECT_NE(sonuc[0], "caf\xe9 is open now");
    EXPECT_FALSE(c->son_uyari());
    const Json dosya = ayar::json_oku(onbellek, Json());
    ASSERT_TRUE(dosya.is_object());
    EXPECT_EQ(dosya.size(), 2u);  // the signature and the valid line
}

TEST_F(CevirmenTesti, IstemciAtarsaMotorHatasiSayilir) {
    // An exception from the client must not leave the translator: it is treated like a returned
    // failure, with the text of the exception as the reason.
    istemci->google_yaniti = [](const Cagri&) -> MotorSonucu { throw std::runtime_error("beklenmedik"); };
    auto c = kur();
    EXPECT_EQ(c->cevir("hello there friend", "en", "tr"), "hello there friend");
    EXPECT_EQ(c->son_uyari(), "Bazi satirlar cevrilemedi: Google: beklenmedik");
}

// ---- The batch's time ----------------------------------------------------------------------

// A failure that asks for a pause, as a 429 with Retry-After does.
MotorSonucu bekletir(double saniye) {
    MotorSonucu s = test::hata("HTTP 429: Too Many Requests");
    // In seconds. The tests use 4, which fits in a batch, and 3600 and 86400, which do not.
    s.yeniden_dene = saniye;
    return s;
}

TEST_F(CevirmenTesti, TopluVeTekCeviriSureSiniriniAsmaz) {
    const std::vector<std::string> sekiz = {"line one is here", "line two is here",   "line three is here",
                                            "line four is here", "line five is here", "line six is here",
                                            "line seven is here", "line eight is here"};
    struct Durum {
        const char* ad;
        std::function<MotorSonucu(const Cagri&)> google;
        std::vector<std::string> satirlar;
        // An upper bound. Without a time limit, eight lines that fail at once would take 3 group
        // attempts and 8 times 3 single ones, 27 in all; 16 shows that the batch stops early.
        std::size_t en_cok_istek;
        const char* neden;  // the warning's reason
    };
    const Durum durumlar[] = {
        // accepts the connection and never answers: asked once, not again in the same batch
        {"asili", [this](const Cagri& c) { return istemci->asili(c); }, {sekiz.begin(), sekiz.begin() + 4}, 1,
         "Google: zaman asimi"},
        {"asili tek", [this](const Cagri& c) { return istemci->asili(c); }, {"is anyone there"}, 1,
         "Google: zaman asimi"},
        // a pause longer than the batch's time: not asked again, nothing slept
        {"429 uzun bekleme", [](const Cagri&) { return bekletir(3600); }, sekiz, 1, "Google: HTTP 429"},
        // instant errors: retries and one-by-one requests stop when the time is used up
        {"aninda hata", [](const Cagri&) { return test::hata("HTTP 503: bakim"); }, sekiz, 16, "Google: HTTP 503"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Leaves the previous row behind on the shared clock, and each row also starts with a new
        // translator.
        saat->zaman += 1000;
        istemci->cagrilar.clear();
        istemci->google_yaniti = d.google;
        auto c = kur();
        const double baslangic = saat->zaman;
        EXPECT_EQ(c->toplu_cevir(d.satirlar, "en", "tr"), d.satirlar);
        EXPECT_LE(saat->zaman - baslangic, Cevirmen::TOPLAM_SURE);
        EXPECT_GE(istemci->sayi("google"), 1u);
        EXPECT_LE(istemci->sayi("google"), d.en_cok_istek);
        // The start of a request plus the longest time it may take has to end within the batch.
        // Checking only the start would let a late request that hangs run over the limit.
        for (const Cagri& k : istemci->cagrilar) EXPECT_LE(k.zaman + k.en_cok, baslangic + Cevirmen::TOPLAM_SURE);
        ASSERT_TRUE(c->son_uyari());
        EXPECT_TRUE(c->son_uyari()->starts_with(std::string("Bazi satirlar cevrilemedi: ") + d.neden))
            << *c->son_uyari();

        // the next batch (a preview, a send) has its own time and asks the service again
        istemci->cagrilar.clear();
        // Far enough ahead that a pause asked for in the first batch no longer holds the second
        // one back.
        saat->zaman += 3600;
        const double ikinci = saat->zaman;
        EXPECT_EQ(c->cevir("one more line", "en", "tr"), "one more line");
        EXPECT_GE(istemci->sayi("google"), 1u);
        EXPECT_LE(saat->zaman - ikinci, Cevirmen::TOPLAM_SURE);
    }
}

TEST_F(CevirmenTesti, RetryAfterBeklenirSureyiAsiyorsaKisaltilir) {
    // a pause that fits is waited out before the next attempt, in place of the shorter back-off
    int n = 0;
    istemci->google_yaniti = [&n](const Cagri& c) {
        // The first attempt is refused with a 4 s pause and the second succeeds. The distance
        // between the two requests shows that the 0.9 s back-off was not used.
        return ++n == 1 ? bekletir(4) : MotorSonucu::basari(SahteIstemci::sar(c.metin));
    };
    auto c = kur();
    EXPECT_EQ(c->cevir("hello there friend", "en", "tr"), "«hello there friend»");
    ASSERT_EQ(istemci->cagrilar.size(), 2u);
    EXPECT_GE(istemci->cagrilar[1].zaman - istemci->cagrilar[0].zaman, 4.0);

    // a longer one shuts the service out for one batch's time at most, across batches too
    istemci->cagrilar.clear();
    // The new function counts with the same variable, so it has to start from zero for its first
    // answer to be the long pause.
    n = 0;
    istemci->google_yaniti = [&n](const Cagri& c) {
        return ++n == 1 ? bekletir(86400) : MotorSonucu::basari(SahteIstemci::sar(c.metin));
    };
    const double basla = saat->zaman;
    EXPECT_EQ(c->cevir("first english line", "en", "tr"), "first english line");
    EXPECT_EQ(c->cevir("second english line", "en", "tr"), "second english line");
    // One request for two calls: the second call finds the service still shut out and returns its
    // line unchanged without asking.
    EXPECT_EQ(istemci->sayi("google"), 1u);
    // Set from the start of the first call and not from the 86400 s asked for: after one batch's
    // time the service has to be tried again.
    saat->zaman = basla + Cevirmen::TOPLAM_SURE + 1;
    EXPECT_EQ(c->cevir("third english line", "en", "tr"), "«third english line»");
}

TEST_F(CevirmenTesti, AsiliMyMemoryDeBirKezSorulur) {
    google_coksun();
    auto c = kur();
    // Three failed group requests, one for each call, bring the translator to MyMemory, as in the
    // switch test above.
    for (int i = 0; i < 3; ++i) c->cevir("english line number " + std::to_string(i), "en", "tr");
    ASSERT_EQ(c->aktif_motor(), "mymemory");
    istemci->mymemory_yaniti = [this](const Cagri& k) { return istemci->asili(k); };
    istemci->cagrilar.clear();
    const double basla = saat->zaman;
    const std::vector<std::string> satirlar = {"first english line", "second english line", "third english line"};
    EXPECT_EQ(c->toplu_cevir(satirlar, "en", "tr"), satirlar);
    // The group request uses up the time by hanging, so the three lines are not asked for one by
    // one, and Google is not tried in its place.
    EXPECT_EQ(istemci->sayi("mymemory"), 1u);
    EXPECT_EQ(istemci->sayi("google"), 0u);
    EXPECT_LE(saat->zaman - basla, Cevirmen::TOPLAM_SURE);
    EXPECT_TRUE(c->son_uyari()->starts_with("Bazi satirlar cevrilemedi: MyMemory: zaman asimi")) << *c->son_uyari();
}

TEST(CeviriSozlugu, GelenSozlukUyarisizYuklenir) {
    // The dictionary in the source tree, found through a path that the build passes in. The test
    // reads it and does not write to it.
    const fs::path yol = fs::path(TARVIX_KAYNAK_KLASORU) / "data" / "sozluk.json";
    const fs::path onbellek = fs::temp_directory_path() /
                              ("tarvix_gelen_sozluk_" + std::to_string(QCoreApplication::applicationPid()) +
                               ".json");
    fs::remove(onbellek);
    auto saat = std::make_shared<SahteSaat>();
    auto istemci = std::make_shared<SahteIstemci>(*saat);
    // With an echo as the answer, the only thing that can change a phrase is its dictionary
    // rendering, so the last check of the loop fails if a phrase is not in the dictionary.
    istemci->google_yaniti = [](const Cagri& c) { return MotorSonucu::basari(c.metin); };
    Cevirmen c(yol, onbellek, {istemci, saat});
    // The message is evaluated only when the check fails, that is when a warning exists, so the
    // dereference is valid there.
    EXPECT_FALSE(c.son_uyari()) << *c.son_uyari();

    const Json veri = ayar::json_oku(yol, Json());
    EXPECT_GE(veri["en_tr"].size(), 150u);
    // set phrases players type go as one placeholder each
    for (const char* ifade : {"kolay gelsin", "Hayirli olsun!", "iyi oyunlar"}) {
        istemci->cagrilar.clear();
        const std::string ceviri = c.cevir(ifade, "tr", "en");
        // Has to stop the test on failure, because the next line reads the first element.
        ASSERT_EQ(istemci->cagrilar.size(), 1u) << ifade;
        EXPECT_EQ(istemci->cagrilar[0].metin, "TRVTERM0") << ifade;
        EXPECT_NE(ceviri, ifade);
    }
    fs::remove(onbellek);
}

TEST(CeviriSozlugu, GelenSozluktekiHerTerimKendiKarsiligiylaEslesir) {
    // A rendering that also stands inside another key would shadow that key for good.
    const fs::path yol = fs::path(TARVIX_KAYNAK_KLASORU) / "data" / "sozluk.json";
    Sozluk sozluk;
    ASSERT_TRUE(sozluk.yukle(yol).empty());
    const Json veri = ayar::json_oku(yol, Json());
    for (const auto& [yon, kaynak, hedef] : {std::tuple{"en_tr", "en", "tr"}, std::tuple{"tr_en", "tr", "en"}}) {
        for (const auto& [anahtar, deger] : veri[yon].items()) {
            // If a shorter term matched inside the key, text would be left around the placeholder
            // and the comparison with a bare TRVTERM0 would fail.
            const KorunmusMetin k = sozluk.uygula(anahtar, kaynak, hedef);
            EXPECT_EQ(k.metin, "TRVTERM0") << yon << ": " << anahtar;
            EXPECT_EQ(Sozluk::terimleri_geri_koy(k.metin, k.korunanlar), deger.get<std::string>()) << yon << ": " << anahtar;
        }
    }
    for (const auto& kelime : veri["degismeyenler"]) {
        // Upper case shows two things at once: the word is found whatever its case, and it comes
        // back as the player wrote it, not as the dictionary spells it.
        const std::string buyuk = QString::fromStdString(kelime.get<std::string>()).toUpper().toStdString();
        const KorunmusMetin k = sozluk.uygula("x " + buyuk + " y", "en", "tr");
        EXPECT_EQ(Sozluk::terimleri_geri_koy(k.metin, k.korunanlar), "x " + buyuk + " y") << buyuk;
        // The text would also come back unchanged if nothing had been protected, so the count
        // proves that the word was really taken out.
        EXPECT_EQ(k.korunanlar.size(), 1u) << buyuk;
    }
}

}  // namespace
