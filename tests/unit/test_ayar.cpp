#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>

#include "core/ayar.h"
#include "core/ayarlar.h"
#include "core/json_dosya.h"
#include "core/kanallar.h"
#include "core/kisayol.h"
#include "unit/zorlu_ortam.h"

namespace fs = std::filesystem;
using namespace tarvix;

namespace {

class GeciciKlasor : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests apart that run side by side in separate processes; a folder
        // left by a killed run is emptied first.
        klasor = fs::temp_directory_path() /
                 ("tarvix_ayar_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(klasor);
        fs::create_directories(klasor);
        yol = klasor / "ayar.json";
    }
    void TearDown() override {
        // The rights are restored first, as a folder without them could not be emptied. The error
        // codes keep a failed clean-up from throwing.
        std::error_code e;
        fs::permissions(klasor, fs::perms::owner_all, e);
        fs::remove_all(klasor, e);
    }
    // The stream closes at the end of the statement, so the bytes are in the file before the next
    // line of a test loads it.
    void yaz(const std::string& metin) { std::ofstream(yol, std::ios::binary) << metin; }
    std::string oku(const fs::path& p) const {
        // A missing file reads as an empty text.
        std::ifstream g(p, std::ios::binary);
        std::stringstream ss;
        ss << g.rdbuf();
        return ss.str();
    }
    std::vector<fs::path> bozuklar() const { return adi_baslayanlar("ayar.json.bozuk_"); }
    // With "ayar.json." the dot leaves out the settings file itself but catches both temporary
    // files and backups.
    std::vector<fs::path> adi_baslayanlar(const std::string& onek) const {
        std::vector<fs::path> v;
        for (const auto& e : fs::directory_iterator(klasor))
            if (e.path().filename().string().starts_with(onek)) v.push_back(e.path());
        return v;
    }
    fs::path klasor, yol;
};

}  // namespace

TEST_F(GeciciKlasor, IlkAcilistaVarsayilanlarBelgelenenBicimdeYazilir) {
    const Json harita = ayar::yukle(yol);
    EXPECT_EQ(harita, ayar::VARSAYILAN());
    // The documented form of a fresh file, byte for byte.
    EXPECT_EQ(oku(yol), oku(fs::path(TARVIX_TEST_VERI) / "varsayilan_ayar.json"));
    EXPECT_TRUE(adi_baslayanlar("ayar.json.").empty());  // no temporary file left
}

// With the game at the screen's origin (full screen), the default panel lies clear of the default
// chat box: a panel over the chat is read as chat whenever the capture copies the screen.
TEST(AyarVarsayilanlari, PanelVarsayilanChatKutusunuOrtmez) {
    const Ayarlar a;
    const auto k = a.chat_kutusu.get<std::vector<std::int64_t>>();
    ASSERT_EQ(k.size(), 4u);
    const bool ortusur = a.panel.x < k[2] && k[0] < a.panel.x + a.panel.genislik && a.panel.y < k[3] &&
                         k[1] < a.panel.y + a.panel.yukseklik;
    EXPECT_FALSE(ortusur) << a.panel.x << "," << a.panel.y;
}

TEST_F(GeciciKlasor, EksikIcAnahtarlarTamamlanirFazlaAnahtarlarKorunur) {
    yaz(R"({"ekstra": {"a": [1, "ş"]}, "panel": {"x": 5, "bilinmeyen": 1}, "kaynak_dil": "de"})");
    const Json h = ayar::yukle(yol);
    EXPECT_EQ(h["panel"]["x"], 5);
    EXPECT_EQ(h["panel"]["genislik"], 440);
    EXPECT_EQ(h["panel"]["bilinmeyen"], 1);
    EXPECT_EQ(h["kaynak_dil"], "de");
    // Default keys first, in table order; the file's extra key after them.
    EXPECT_EQ(h.begin().key(), "surec_adi");
    EXPECT_EQ((--h.end()).key(), "ekstra");
    // Loading does not rewrite the file; a save keeps the extra key and the Turkish letter as is.
    ayar::json_yaz(yol, h);
    EXPECT_NE(oku(yol).find("\"ş\""), std::string::npos);
    EXPECT_EQ(ayar::yukle(yol)["ekstra"]["a"][1], "ş");
}

TEST_F(GeciciKlasor, PanelHaritaDegilseTumuyleYerineGecer) {
    yaz(R"({"panel": 7})");
    // Only an object is merged with the default panel; a value of another kind is kept in the
    // document as the file has it.
    EXPECT_EQ(ayar::yukle(yol)["panel"], 7);
}

TEST_F(GeciciKlasor, EskiOnekTemizlemeDegeriTasinir) {
    struct Durum {
        const char* dosya;
        Json beklenen;
    };
    // The value 3 becomes 24 in whatever form it is written: 3.9 is cut to 3, and the text "3" is
    // read as a number. 4 stays, a missing key gets the default 24, and a text that is no number
    // is left alone.
    const Durum durumlar[] = {
        {R"({"chat_onek_temizleme": 3})", 24},   {R"({"chat_onek_temizleme": 3.9})", 24},
        {R"({"chat_onek_temizleme": "3"})", 24}, {R"({"chat_onek_temizleme": 4})", 4},
        {R"({})", 24},                           {R"({"chat_onek_temizleme": "uc"})", "uc"},
    };
    for (const auto& d : durumlar) {
        yaz(d.dosya);
        EXPECT_EQ(ayar::yukle(yol)["chat_onek_temizleme"], d.beklenen) << d.dosya;
    }
}

TEST_F(GeciciKlasor, BozukDosyaYedeklenipVarsayilanlaYenilenir) {
    // In turn: broken syntax, valid JSON that is no object, a byte order mark, invalid UTF-8 and
    // an empty file.
    const std::string durumlar[] = {"{bozuk", "[1, 2]", "\xEF\xBB\xBF{}", "{\"a\": \"\xFF\"}", ""};
    for (const auto& icerik : durumlar) {
        // Backups of the previous round go first, so that the count of one below belongs to this
        // round.
        for (const auto& b : bozuklar()) fs::remove(b);
        yaz(icerik);
        // Moving the time back five hours lets the check below tell a kept time from the time of
        // copying, which could otherwise be nearly the same.
        const auto eski_zaman = fs::last_write_time(yol) - std::chrono::hours(5);
        fs::last_write_time(yol, eski_zaman);
        EXPECT_EQ(ayar::yukle(yol), ayar::VARSAYILAN());
        const auto yedekler = bozuklar();
        ASSERT_EQ(yedekler.size(), 1u);
        const std::string ad = yedekler[0].filename().string();
        EXPECT_EQ(ad.size(), std::string("ayar.json.bozuk_").size() + 10) << ad;
        EXPECT_EQ(oku(yedekler[0]), icerik);
        EXPECT_EQ(fs::last_write_time(yedekler[0]), eski_zaman);
        // nullptr would come back if the file were still unusable, so this shows that the defaults
        // were written, not just returned.
        EXPECT_EQ(ayar::json_oku(yol, nullptr), ayar::VARSAYILAN());
    }
}

TEST_F(GeciciKlasor, YazilamayanKlasordeYuklemeHataVerir) {
    // The folder is a regular file, which even root cannot write into.
    std::ofstream(klasor / "dosya") << "x";
    // Loading a missing file includes writing the defaults, so a place that can hold no file makes
    // the load itself fail.
    EXPECT_THROW(ayar::yukle(klasor / "dosya" / "ayar.json"), std::runtime_error);
}

TEST_F(GeciciKlasor, KaydetmeHatasiEskiDosyayiBozmaz) {
    ayar::json_yaz(yol, ayar::VARSAYILAN());
    const std::string once = oku(yol);
    {
        const test::DosyaBoyuSiniri dolu_disk;
        EXPECT_THROW(ayar::json_yaz(yol, Json{{"a", std::string(100, 'x')}}), std::runtime_error);
    }
    EXPECT_EQ(oku(yol), once);
    EXPECT_TRUE(adi_baslayanlar("ayar.json.").empty()) << "yarim gecici dosya kaldi";
    // A value JSON cannot hold (invalid UTF-8) is refused too.
    EXPECT_THROW(ayar::json_yaz(yol, Json{{"a", "\xC3"}}), std::runtime_error);
    EXPECT_EQ(oku(yol), once);
}

// A file that exists but cannot be read is the player's, not damage: it is neither copied nor
// replaced, the defaults are used, and the owner keeps changes in memory only until it can be
// read again. A pipe by that name must not block the start either.
TEST_F(GeciciKlasor, OkunamayanDosyaAsilmaz) {
    // Taking away the read permission would not stop root, so two things that cannot be read as a
    // file by anyone stand in for it.
    for (const std::string tur : {"klasor", "fifo"}) {
        // Clears what the previous round made; mkfifo fails on a name that exists.
        fs::remove_all(yol);
        if (tur == "klasor")
            fs::create_directories(yol / "icerik");
        else
            ASSERT_EQ(::mkfifo(yol.c_str(), 0600), 0);

        const ayar::AyarYuklemesi y = ayar::yukle_ayrintili(yol);
        EXPECT_TRUE(y.okunamadi) << tur;
        EXPECT_EQ(y.belge, ayar::VARSAYILAN()) << tur;
        EXPECT_EQ(ayar::json_oku(yol, Json{{"v", 1}}), (Json{{"v", 1}})) << tur;

        AyarSahibi sahip(yol);
        EXPECT_TRUE(sahip.okunamadi()) << tur;
        // Neither change may throw, although nothing can be saved: the owner holds them in memory.
        sahip.degistir("gecmis_satir", 30);
        sahip.degistir("panel", "x", 5);
        EXPECT_EQ(sahip.anlik()->gecmis_satir, 30) << tur;
        EXPECT_FALSE(sahip.dosyadan_tazele()) << tur;

        // Each comparison covers both rounds: the entry is a directory exactly in the first and a
        // pipe exactly in the second, so nothing has replaced it.
        EXPECT_EQ(tur == "klasor", fs::is_directory(yol)) << tur;
        EXPECT_EQ(tur == "fifo", fs::is_fifo(yol)) << tur;
        EXPECT_TRUE(bozuklar().empty()) << tur;
    }
}

TEST_F(GeciciKlasor, OkunabilirOlunucaDegisikliklerYineYazilir) {
    fs::create_directories(yol);
    AyarSahibi sahip(yol);
    ASSERT_TRUE(sahip.okunamadi());
    fs::remove(yol);
    Json dosya = ayar::VARSAYILAN();
    dosya["kaynak_dil"] = "de";
    ayar::json_yaz(yol, dosya);
    EXPECT_TRUE(sahip.dosyadan_tazele());
    EXPECT_FALSE(sahip.okunamadi());
    EXPECT_EQ(sahip.anlik()->kaynak_dil, "de");
    sahip.degistir("gecmis_satir", 30);
    EXPECT_EQ(ayar::yukle(yol)["gecmis_satir"], 30);
    EXPECT_EQ(ayar::yukle(yol)["kaynak_dil"], "de");
}

// A settings file that is a symbolic link (kept on another drive, say) stays one: a save writes
// the file it points to, through a relative link and a link to a link alike.
TEST_F(GeciciKlasor, BaglantiOlanDosyaBaglantiKalir) {
    fs::create_directories(klasor / "gercek");
    const fs::path gercek = klasor / "gercek" / "ayar.json";
    ayar::json_yaz(gercek, ayar::VARSAYILAN());
    fs::create_symlink("gercek/ayar.json", klasor / "ara.json");
    fs::create_symlink(klasor / "ara.json", yol);
    AyarSahibi sahip(yol);
    sahip.degistir("gecmis_satir", 30);
    EXPECT_TRUE(fs::is_symlink(yol));
    EXPECT_TRUE(fs::is_symlink(klasor / "ara.json"));
    EXPECT_EQ(ayar::yukle(gercek)["gecmis_satir"], 30);
    EXPECT_TRUE(adi_baslayanlar("ayar.json.").empty());  // no temporary file left beside the link
}

// Nesting 20,000 deep overflows a 1 MB stack in recursive copying or writing; every outside
// document is refused at the depth limit instead, with the usual repair.
TEST_F(GeciciKlasor, DerinIcIceJsonBozukSayilir) {
    yaz(test::derin_json());
    // On a small stack, recursion over the nesting crashes here instead of passing unnoticed on a
    // larger one.
    test::kucuk_yiginda([&] {
        EXPECT_EQ(ayar::yukle(yol), ayar::VARSAYILAN());
        EXPECT_EQ(ayar::json_oku(klasor / "ayar.json.bozuk_yok", Json()), Json());
    });
    ASSERT_EQ(bozuklar().size(), 1u);
    EXPECT_EQ(oku(bozuklar()[0]), test::derin_json());
    // The backup still holds the deep text, so reading it must give the default as well.
    test::kucuk_yiginda([&] { EXPECT_EQ(ayar::json_oku(bozuklar()[0], Json{{"v", 1}}), (Json{{"v", 1}})); });

    // The limit itself: deep enough for any real document, one level more is refused.
    const std::string sinirda = std::string(ayar::EN_DERIN_ICICE, '[') + std::string(ayar::EN_DERIN_ICICE, ']');
    // Exactly EN_DERIN_ICICE levels pass; the next line wraps them in one more pair and must fail.
    EXPECT_NO_THROW(ayar::json_coz(sinirda));
    EXPECT_THROW(ayar::json_coz("[" + sinirda + "]"), std::exception);
    // Brackets inside strings are text, not nesting.
    const std::string metinde = "{\"a\": \"" + std::string(500, '[') + "\\\"{\"}";
    // The value also contains an escaped quote followed by a brace. A depth count that took that
    // quote for the end of the string would go on to count the brace.
    EXPECT_EQ(ayar::json_coz(metinde)["a"], std::string(500, '[') + "\"{");
    // This form reports a failure through the discarded value instead of an exception.
    EXPECT_TRUE(ayar::json_coz("[[", std::nothrow).is_discarded());
}

// Two processes saving the same file at once: every save succeeds and the file always holds one
// of the two documents whole.
TEST_F(GeciciKlasor, IkiSurecAyniAndaKaydeder) {
    auto belge = [](char c) { return Json{{"dolgu", std::string(50000, c)}}; };
    ayar::json_yaz(yol, belge('a'));
    const pid_t cocuk = ::fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
        int hata = 0;
        for (int i = 0; i < 100; ++i) try {
                ayar::json_yaz(yol, belge('b'));
            } catch (...) {
                ++hata;
            }
        ::_exit(hata == 0 ? 0 : 1);
    }
    int hata = 0, bozuk = 0;
    for (int i = 0; i < 100; ++i) {
        try {
            ayar::json_yaz(yol, belge('a'));
        } catch (...) {
            ++hata;
        }
        const Json okunan = ayar::json_oku(yol, Json());
        if (okunan != belge('a') && okunan != belge('b')) ++bozuk;
    }
    int durum = 0;
    ASSERT_EQ(::waitpid(cocuk, &durum, 0), cocuk);
    EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0) << "cocuk surecin kaydi basarisiz";
    EXPECT_EQ(hata, 0);
    EXPECT_EQ(bozuk, 0);
    EXPECT_TRUE(adi_baslayanlar("ayar.json.").empty());
}

TEST(JsonDosyalari, OkumaHerHatadaVarsayilaniVerir) {
    const fs::path yok = fs::temp_directory_path() / "tarvix_olmayan_dosya.json";
    EXPECT_EQ(ayar::json_oku(yok, Json{{"v", 1}}), (Json{{"v", 1}}));
    // Fixes the written form: two spaces of indent, keys in the order given, short decimals such
    // as 0.85, letters outside ASCII unescaped and an empty array on one line.
    EXPECT_EQ(ayar::json_metni(Json{{"a", 0.85}, {"b", 2.2}, {"c", "ğ"}, {"d", Json::array()}}),
              "{\n  \"a\": 0.85,\n  \"b\": 2.2,\n  \"c\": \"ğ\",\n  \"d\": []\n}");
}

TEST(KanalOneki, Tablo) {
    struct Durum {
        const char* kanal;
        const char* hedef;
        const char* beklenen;
    };
    // The channel is trimmed and its case ignored. A private target loses its inner spaces, so
    // "Ali Veli" gives "$AliVeli ", and a blank one gives no prefix at all, as does an unknown
    // channel. A prefix that is not empty ends in a space.
    const Durum durumlar[] = {
        {"all", "Ali", ""},         {" PARTY ", "", "# "},       {"guild", "", "@ "},
        {"union", "", "% "},        {"academy", "", "& "},       {"ozel", "Ali Veli", "$AliVeli "},
        {"ozel", "", ""},           {"ozel", " \t ", ""},        {"OZEL", "Crix", "$Crix "},
        {"bilinmeyen", "Crix", ""}, {"", "", ""},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ayar::kanal_oneki(d.kanal, d.hedef), d.beklenen) << d.kanal << "/" << d.hedef;
}

TEST(KisayolCoz, Tablo) {
    using K = ayar::Kisayol;
    struct Durum {
        const char* metin;
        std::optional<K> beklenen;
    };
    // The first number starts from 16384, as the bare F9 shows, and the modifiers add to it: alt
    // 1, ctrl with shift 6, control with win 10. The second is the key: capital O is 79, the digit
    // 9 is 57, and function key n is 111 + n, so F12 gives 123. In "a+b" the last key counts, and
    // empty parts as in "alt++down" are skipped. Without a key, or with one outside the known set
    // such as f0 or f13, there is no hotkey.
    const Durum durumlar[] = {
        {"Alt + O", K{16385, 79}},     {"ctrl+shift+f12", K{16390, 123}},
        {"alt+o", K{16385, 79}},       {"F9", K{16384, 120}},
        {"a+b", K{16384, 66}},         {"control+win+9", K{16394, 57}},
        {"alt+up", K{16385, 38}},      {"alt++down", K{16385, 40}},
        {"alt", std::nullopt},         {"", std::nullopt},
        {"   ", std::nullopt},         {"alt+ş", std::nullopt},
        {"alt+esc", std::nullopt},     {"alt+f13", std::nullopt},
        {"alt+f0", std::nullopt},      {"+++", std::nullopt},
        {"alt+\x01", std::nullopt},    {"alt+\xFF", std::nullopt},
    };
    for (const auto& d : durumlar) EXPECT_EQ(ayar::kisayol_coz(d.metin), d.beklenen) << d.metin;
}

TEST(AyarOkuyuculari, HosgoruluSayilar) {
    EXPECT_EQ(ayar::tam_sayi(Json(7)), 7);
    // Fractions are cut toward zero, so -2.7 gives -2 and not -3.
    EXPECT_EQ(ayar::tam_sayi(Json(-2.7)), -2);
    EXPECT_EQ(ayar::tam_sayi(Json("12")), 12);
    // A text must be a number to its end, and a truth value is not taken for 0 or 1.
    EXPECT_EQ(ayar::tam_sayi(Json("12a")), std::nullopt);
    EXPECT_EQ(ayar::tam_sayi(Json(true)), std::nullopt);
    // Too large for an integer: no value is given rather than a wrong one.
    EXPECT_EQ(ayar::tam_sayi(Json(1e300)), std::nullopt);
    EXPECT_EQ(ayar::sayi(Json("0.5")), 0.5);
    EXPECT_EQ(ayar::sayi(Json(nullptr)), std::nullopt);
    EXPECT_EQ(ayar::tam_sayi_ya_da(Json::array(), 9), 9);
}

TEST_F(GeciciKlasor, TekAnahtarGuncellemesiDosyadakiDigerDegerleriKorur) {
    ayar::json_yaz(yol, ayar::VARSAYILAN());
    AyarSahibi harita(ayar::yukle(yol), yol);
    // Another part changed the file meanwhile; the update must keep that value.
    Json dosya = ayar::yukle(yol);
    dosya["interception_klavye"] = 3;
    ayar::json_yaz(yol, dosya);

    harita.degistir("son_ozel_hedefler", Json::array({"Crix"}));
    harita.degistir("panel", "x", 77);
    const Json sonra = ayar::yukle(yol);
    EXPECT_EQ(sonra["interception_klavye"], 3);
    EXPECT_EQ(sonra["son_ozel_hedefler"], Json::array({"Crix"}));
    EXPECT_EQ(sonra["panel"]["x"], 77);
    EXPECT_EQ(sonra["panel"]["y"], 800);
    EXPECT_EQ(ayar::uye(harita.anlik()->belge, "panel")["x"], 77);
    EXPECT_EQ(ayar::uye(harita.anlik()->belge, "interception_klavye"), 3);  // the other writer's value is taken in, not undone
}

// ---- Typed settings and their owner ------------------------------------------------------------

TEST(TipliAyarlar, HosgorulukVeVarsayilanlar) {
    Json belge = ayar::VARSAYILAN();
    belge["ocr_olcek"] = 2.9;                 // cut toward zero
    belge["gecmis_satir"] = "20";             // a text of digits
    belge["parca_siniri"] = "cok";            // unusable: the default
    belge["ocr_kontrast"] = "1.5";
    belge["gonderim_dogrula"] = 0;            // a number counts by its truth
    belge["kaynak_dil"] = 7;                  // no text: the default
    belge["kisayol_oku"] = Json::array({1});  // kept in its JSON form, to be reported as unusable
    belge["kisayol_yaz"] = nullptr;
    belge["panel"] = {{"x", 5}, {"kilitli", "evet"}};
    belge["son_ozel_hedefler"] = Json::array({"Crix", 3, "Ali"});
    belge["fazla"] = "kalir";
    const Ayarlar a = ayarlari_oku(belge);
    EXPECT_EQ(a.ocr_olcek, 2);
    EXPECT_EQ(a.gecmis_satir, 20);
    EXPECT_EQ(a.parca_siniri, 90);
    EXPECT_DOUBLE_EQ(a.ocr_kontrast, 1.5);
    EXPECT_FALSE(a.gonderim_dogrula);
    EXPECT_EQ(a.kaynak_dil, "en");
    EXPECT_EQ(a.kisayol_oku, "[1]");
    EXPECT_EQ(a.kisayol("kisayol_yaz"), "None");
    EXPECT_EQ(a.kisayol("surec_adi"), "");  // not a hotkey key
    EXPECT_EQ(a.panel.x, 5);
    EXPECT_EQ(a.panel.y, 800);
    EXPECT_TRUE(a.panel.kilitli);
    EXPECT_EQ(a.son_ozel_hedefler, (std::vector<std::string>{"Crix", "Ali"}));
    EXPECT_EQ(a.belge["fazla"], "kalir");
    // The defaults of the typed settings are the fresh file.
    EXPECT_EQ(ayarlari_oku(ayar::VARSAYILAN()).belge, varsayilan_belge());
    EXPECT_EQ(ayar::json_metni(varsayilan_belge()), ayar::json_metni(ayar::VARSAYILAN()));
}

TEST_F(GeciciKlasor, AnlikDegismezDegisiklikYenisiniYayimlar) {
    AyarSahibi sahip(yol);
    // Whoever holds this snapshot goes on seeing 12 after the changes, which publish new snapshots
    // instead of altering it. Code can therefore use one snapshot for a whole piece of work
    // without a lock.
    const AyarAnligi once = sahip.anlik();
    sahip.degistir("gecmis_satir", 30);
    sahip.degistir("panel", "saydamlik", 0.5);
    EXPECT_EQ(once->gecmis_satir, 12);
    EXPECT_EQ(sahip.anlik()->gecmis_satir, 30);
    EXPECT_DOUBLE_EQ(sahip.anlik()->panel.saydamlik, 0.5);
    EXPECT_EQ(sahip.anlik()->panel.x, 40);
    EXPECT_EQ(ayar::yukle(yol)["gecmis_satir"], 30);
}

// A hotkey is written by its key of the table; a key that names no hotkey writes nothing.
TEST_F(GeciciKlasor, KisayolTablodakiAnahtariylaYazilir) {
    AyarSahibi sahip(yol);
    sahip.kisayol_degistir("kisayol_not", "ctrl+alt+n");
    EXPECT_EQ(sahip.anlik()->kisayol_not, "ctrl+alt+n");
    EXPECT_EQ(ayar::yukle(yol)["kisayol_not"], "ctrl+alt+n");
    for (const char* anahtar : {"gecmis_satir", "kisayol_bilinmeyen", ""})
        EXPECT_THROW(sahip.kisayol_degistir(anahtar, "alt+j"), std::logic_error) << anahtar;
    EXPECT_EQ(ayar::yukle(yol)["gecmis_satir"], 12);
}

// Every change is told by key on the owner's thread, whoever made it: a typed write, a change on
// another thread, a hand edit taken in. A value written again unchanged tells nothing.
TEST_F(GeciciKlasor, DegisiklikAnahtarAdiylaSahibinIsParcacigindaBildirilir) {
    int argc = 0;
    QCoreApplication uygulama(argc, nullptr);
    AyarSahibi sahip(yol);
    std::vector<std::string> bildirilen;
    std::vector<bool> kendi_is_parcaciginda;
    QObject::connect(&sahip.bildirim(), &AyarBildirimi::degisti, [&](const QString& anahtar) {
        bildirilen.push_back(anahtar.toStdString());
        kendi_is_parcaciginda.push_back(QThread::currentThread() == uygulama.thread());
    });
    sahip.degistir(&Ayarlar::otomatik_oku, true);
    sahip.degistir(&PanelAyari::saydamlik, 0.5);
    std::thread([&] { sahip.degistir(&Ayarlar::parca_siniri, 40); }).join();
    sahip.degistir(&Ayarlar::parca_siniri, 40);
    EXPECT_TRUE(bildirilen.empty());  // queued: no listener runs inside a change
    QCoreApplication::processEvents();
    EXPECT_EQ(bildirilen, (std::vector<std::string>{"otomatik_oku", "panel", "parca_siniri"}));
    EXPECT_EQ(kendi_is_parcaciginda, std::vector<bool>(3, true));
    EXPECT_EQ(ayar::yukle(yol)["panel"]["saydamlik"], 0.5);

    bildirilen.clear();
    Json elle = ayar::yukle(yol);
    elle["guven_esigi"] = 0.8;
    elle["yazi_boyutu"] = 14;
    ayar::json_yaz(yol, elle);
    ASSERT_TRUE(sahip.dosyadan_tazele());
    QCoreApplication::processEvents();
    EXPECT_EQ(bildirilen, (std::vector<std::string>{"guven_esigi", "yazi_boyutu"}));
}

// Each number is held to its key's range at reading, so that every part reads the same value.
TEST(TipliAyarlar, SayilarAnahtarinAraligindaOkunur) {
    using Okuma = double (*)(const Ayarlar&);
    struct Durum {
        const char* anahtar;
        Json yazilan;
        double okunan;
        Okuma oku;
    };
    const Okuma olcek = [](const Ayarlar& a) { return double(a.ocr_olcek); };
    const Okuma esik = [](const Ayarlar& a) { return a.guven_esigi; };
    for (const auto& d : std::vector<Durum>{
             {"ocr_olcek", 0, 1, olcek},
             {"ocr_olcek", 99, 16, olcek},
             {"ocr_olcek", 3, 3, olcek},
             {"guven_esigi", 1.5, 1, esik},
             {"guven_esigi", -2, 0, esik},
             {"parca_siniri", 5, 20, [](const Ayarlar& a) { return double(a.parca_siniri); }},
             {"yazi_boyutu", 40, 16, [](const Ayarlar& a) { return double(a.yazi_boyutu); }},
             {"gonderim_dogrulama_gecikmesi", 99999, 5000,
              [](const Ayarlar& a) { return double(a.gonderim_dogrulama_gecikmesi); }},
         }) {
        Json belge = varsayilan_belge();
        belge[d.anahtar] = d.yazilan;
        const Ayarlar a = ayarlari_oku(belge);
        EXPECT_EQ(d.oku(a), d.okunan) << d.anahtar << " " << d.yazilan;
        EXPECT_EQ(a.belge[d.anahtar], d.yazilan);  // the file keeps what was written
    }
    Json belge = varsayilan_belge();
    belge["panel"]["saydamlik"] = 0.1;
    belge["gonderme_gecikmeleri"]["yapistirma"] = -50;
    const Ayarlar a = ayarlari_oku(belge);
    EXPECT_DOUBLE_EQ(a.panel.saydamlik, 0.35);
    EXPECT_EQ(a.gonderme_gecikmeleri.yapistirma, 0);
}

TEST_F(GeciciKlasor, YazilamayanDegisiklikHicbirSeyiDegistirmez) {
    AyarSahibi sahip(yol);
    {
        const test::DosyaBoyuSiniri dolu_disk;
        // The owner created the file before the limit began, so it is the change that fails. The
        // snapshot must not run ahead of the file: both stay at 12.
        EXPECT_THROW(sahip.degistir("gecmis_satir", 30), std::runtime_error);
    }
    EXPECT_EQ(sahip.anlik()->gecmis_satir, 12);
    EXPECT_EQ(ayar::yukle(yol)["gecmis_satir"], 12);
}

TEST_F(GeciciKlasor, ElleDuzenlemeTazelemeyleGelir) {
    AyarSahibi sahip(yol);
    EXPECT_FALSE(sahip.dosyadan_tazele());  // nothing changed since the owner read it
    Json dosya = ayar::yukle(yol);
    dosya["chat_onek_temizleme"] = 7;
    ayar::json_yaz(yol, dosya);
    EXPECT_TRUE(sahip.dosyadan_tazele());
    EXPECT_EQ(sahip.anlik()->chat_onek_temizleme, 7);
}

// A running program that finds the file half-written (an editor between two writes) or mistyped
// leaves it alone and keeps its settings; a change made meanwhile stays in memory and is laid
// over the file once it parses. Only a start-up repairs.
TEST_F(GeciciKlasor, CalisirkenCozulemeyenDosyaAyarlariSifirlamaz) {
    AyarSahibi sahip(yol);
    sahip.degistir("panel", "x", 5);
    sahip.degistir("kisayol_oku", "alt+p");
    Json duzenlenen = ayar::yukle(yol);
    duzenlenen["gecmis_satir"] = 30;
    const std::string tam = ayar::json_metni(duzenlenen);

    for (const std::string& yarim : {tam.substr(0, tam.size() / 2), std::string("\xEF\xBB\xBF") + tam, std::string("[]")}) {
        yaz(yarim);
        EXPECT_FALSE(sahip.dosyadan_tazele());
        EXPECT_TRUE(sahip.cozulemiyor());
        EXPECT_EQ(sahip.anlik()->panel.x, 5);
        EXPECT_EQ(sahip.anlik()->kisayol_oku, "alt+p");
        EXPECT_EQ(sahip.anlik()->gecmis_satir, 12);
        EXPECT_EQ(oku(yol), yarim);
        EXPECT_TRUE(bozuklar().empty());
    }
    sahip.degistir("panel", "y", 77);
    EXPECT_EQ(sahip.anlik()->panel.y, 77);
    EXPECT_EQ(oku(yol), "[]");  // the player's file is not written over

    yaz(tam);
    EXPECT_TRUE(sahip.dosyadan_tazele());
    EXPECT_FALSE(sahip.cozulemiyor());
    const Json dosyada = ayar::yukle(yol);
    for (const Json& b : {sahip.anlik()->belge, dosyada}) {
        EXPECT_EQ(b["gecmis_satir"], 30);
        EXPECT_EQ(b["panel"]["x"], 5);
        EXPECT_EQ(b["panel"]["y"], 77);
        EXPECT_EQ(b["kisayol_oku"], "alt+p");
    }
    EXPECT_TRUE(bozuklar().empty());

    // A new start repairs what does not parse, as before.
    yaz("{\"gecmis_satir\": 30,");
    AyarSahibi yeni(yol);
    EXPECT_EQ(yeni.anlik()->gecmis_satir, 12);
    EXPECT_EQ(bozuklar().size(), 1u);
}

// The settings window changes a key while the worker remembers a private target: both survive,
// every round, in the file and in the settings.
TEST_F(GeciciKlasor, IkiIsParcacigininDegisikligiKaybolmaz) {
    AyarSahibi sahip(yol);
    for (int tur = 1; tur <= 300; ++tur) {
        const std::string ad = "Oyuncu" + std::to_string(tur);
        std::thread isci([&] {
            sahip.guncelle("son_ozel_hedefler", [&](const Ayarlar&) { return Json::array({ad}); });
        });
        std::thread pencere([&] { sahip.degistir("parca_arasi_bekleme", tur); });
        isci.join();
        pencere.join();
        const Json dosya = ayar::json_oku(yol, Json());
        ASSERT_EQ(dosya["parca_arasi_bekleme"], tur) << "tur " << tur;
        ASSERT_EQ(dosya["son_ozel_hedefler"], Json::array({ad})) << "tur " << tur;
        ASSERT_EQ(sahip.anlik()->parca_arasi_bekleme, tur);
        ASSERT_EQ(sahip.anlik()->son_ozel_hedefler, std::vector<std::string>{ad});
    }
}
