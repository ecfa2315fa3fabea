/*
 * Checks how records of read and sent messages become JSON lines, go into a file named after the
 * day, are removed by age and are read back, and how notes are laid out and appended to a text
 * file. The text builders are called directly with a fixed time, while `Kayitci` works on real
 * files in a folder made anew for each test. It receives its clock as a function, so record times
 * and file names are known beforehand; file ages are set separately, through modification times.
 * Results are compared byte for byte or read back through `kayitlari_oku`, which skips lines it
 * cannot use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "log/bicim.h"
#include "core/ayar.h"
#include "core/ayarlar.h"
#include "log/kayit.h"
#include "unit/zorlu_ortam.h"

namespace fs = std::filesystem;
using namespace tarvix;
using kayit::YerelZaman;
using ::testing::ElementsAre;

namespace {

// Many expected values follow from this time: the log file 2026-08-07.jsonl, the record time
// 14:03:09 and the note heading, which drops the seconds.
const YerelZaman OGLEN{2026, 8, 7, 14, 3, 9};

// The time is captured by value, so the returned clock stays valid after the argument is gone.
kayit::Saat sabit_saat(YerelZaman z) {
    return [z] { return z; };
}

std::string dosya_metni(const fs::path& yol) {
    // Binary mode leaves CR LF as it is on disk. A file that cannot be opened reads as empty text,
    // so a caller comparing contents sees a difference and no exception.
    std::ifstream giris(yol, std::ios::binary);
    std::ostringstream ss;
    ss << giris.rdbuf();
    return ss.str();
}

// Replaces any earlier content. The temporary stream is closed at the end of the statement, so the
// file is complete when the function returns.
void dosya_yaz(const fs::path& yol, const std::string& metin) { std::ofstream(yol, std::ios::binary) << metin; }

class KayitKlasoru : public ::testing::Test {
protected:
    void SetUp() override {
        kok = fs::temp_directory_path() /
              ("tarvix_kayit_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed is 0 unless shuffling is on, so a later run can get the same name; what an
        // interrupted run left there must go first.
        fs::remove_all(kok);
        fs::create_directories(kok);
        // Only the path is set. `Kayitci` makes this folder itself, and a test that needs files in
        // it beforehand has to create it.
        klasor = kok / "kayitlar";
        notlar = kok / "NOTLARIM.txt";
    }
    void TearDown() override {
        std::error_code e;
        // The overload with an error code is used so that a failed cleanup does not throw out of
        // the teardown.
        fs::remove_all(kok, e);
    }
    fs::path kok, klasor, notlar;
};

}  // namespace

// ---- Record text -------------------------------------------------------------------------------

TEST(KayitBicimi, OkumaKaydiBelgelenenSiradaVeTurkceHarflerKacissiz) {
    // The translation is logged with its outer spaces and line end, yet "degismedi" is true,
    // because the comparison trims both texts. The missing channel is written as null and not left
    // out. Comparing the whole line also pins the order of the keys.
    const Json kayit = kayit::okuma_kaydi(OGLEN, std::string("Ayşe"), std::nullopt, "Ayşe:güneş doğdu",
                                          "güneş doğdu", " güneş doğdu\n", "google");
    EXPECT_EQ(kayit::json_satiri(kayit),
              R"({"zaman": "2026-08-07 14:03:09", "yon": "oku", "isim": "Ayşe", "kanal": null, )"
              R"("ham": "Ayşe:güneş doğdu", "kaynak": "güneş doğdu", "ceviri": " güneş doğdu\n", )"
              R"("degismedi": true, "motor": "google"})");
}

TEST(KayitBicimi, DogrulanmamisGonderimNullTasir) {
    // "uzunluk" is the length of the translation: "how are you" has 11 characters. Whether the
    // message was seen in the game has three states, and nullopt must become null, not false.
    const Json kayit = kayit::gonderme_kaydi({2026, 1, 2, 3, 4, 5}, "nasılsın", "how are you", true, "mymemory",
                                             std::nullopt, "ozel", "Kara");
    EXPECT_EQ(kayit::json_satiri(kayit),
              R"({"zaman": "2026-01-02 03:04:05", "yon": "gonder", "kaynak": "nasılsın", "ceviri": "how are you", )"
              R"("uzunluk": 11, "degismedi": false, "basarili": true, "oyunda_goruldu": null, )"
              R"("motor": "mymemory", "kanal": "ozel", "hedef": "Kara"})");
    // Here the answer is known to be no, which has to stay distinct from the null above.
    const Json goruldu = kayit::gonderme_kaydi(OGLEN, "a", "a", false, "google", false, "all", "");
    EXPECT_EQ(goruldu["oyunda_goruldu"], Json(false));
}

// `ad` becomes the suffix of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct KacisDurumu {
    std::string ad, metin, beklenen;
};

class JsonKacislari : public ::testing::TestWithParam<KacisDurumu> {};

// What Python's json.dumps(ensure_ascii=False) writes, with invalid UTF-8 replaced by U+FFFD.
TEST_P(JsonKacislari, PythonIleAyniKacislar) {
    EXPECT_EQ(kayit::json_satiri(Json(GetParam().metin)), GetParam().beklenen);
}

// The control characters need an explicit length of 4, since the text begins with a NUL that would
// end it at once. 0x7F is written as it is, unlike the codes below 0x20. A sequence cut short, E2
// 82, gives one replacement character, but the encoded surrogate ED A0 80 gives three, one for
// each byte.
INSTANTIATE_TEST_SUITE_P(
    Durumlar, JsonKacislari,
    ::testing::Values(KacisDurumu{"tirnak_ters_egik", "a\"b\\c/d", R"("a\"b\\c/d")"},
                      KacisDurumu{"kisa_kacislar", "\n\r\t\b\f", R"("\n\r\t\b\f")"},
                      KacisDurumu{"diger_denetimler", std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
                      KacisDurumu{"ascii_disi_oldugu_gibi", "ğüşıİ€😀", "\"ğüşıİ€😀\""},
                      KacisDurumu{"gecersiz_bayt", "ok\xff!", "\"ok\xEF\xBF\xBD!\""},
                      KacisDurumu{"yarim_dizi", "a\xE2\x82", "\"a\xEF\xBF\xBD\""},
                      KacisDurumu{"vekil_kodlamasi", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}),
    [](const auto& bilgi) { return bilgi.param.ad; });

TEST(KayitBicimi, IcIceDegerlerAyniAyiricilarla) {
    // Parsing and writing must return the same text, so the blank after each comma and colon is
    // kept inside nested values too.
    const Json deger = Json::parse(R"({"a": [1, true, null], "b": {"c": "d"}})");
    EXPECT_EQ(kayit::json_satiri(deger), R"({"a": [1, true, null], "b": {"c": "d"}})");
}

struct DegismediDurumu {
    std::string kaynak, ceviri;
    bool degismedi;
    int uzunluk;
};

TEST(KayitBicimi, DegismediKirpilmisMetinlerdenUzunlukKodNoktalarindan) {
    // The length counts code points of the untrimmed translation: "hi" with CR LF gives 4, and an
    // emoji followed by a space gives 2. Trimming covers Unicode spaces but leaves case alone, so
    // "Hi" and "hi" differ. An empty source and three spaces are both empty once trimmed, hence
    // unchanged with length 3.
    const DegismediDurumu durumlar[] = {
        {"  hi ", "hi\r\n", true, 4},
        {"\xC2\xA0selam", "selam\xE3\x80\x80", true, 6},  // no-break and ideographic space
        {"Hi", "hi", false, 2},
        {"çağ", "çağ", true, 3},
        {"😀", "😀 ", true, 2},
        {"", "   ", true, 3},
    };
    for (const auto& d : durumlar) {
        const Json kayit = kayit::gonderme_kaydi(OGLEN, d.kaynak, d.ceviri, true, "google", true, "all", "");
        EXPECT_EQ(kayit["degismedi"], Json(d.degismedi)) << d.kaynak << " / " << d.ceviri;
        EXPECT_EQ(kayit["uzunluk"], Json(d.uzunluk)) << d.ceviri;
    }
}

// ---- Appending ---------------------------------------------------------------------------------

TEST_F(KayitKlasoru, KayitlarGununDosyasinaCrLfIleEklenir) {
    Kayitci kayitci(klasor, true, notlar, sabit_saat(OGLEN));
    ASSERT_TRUE(kayitci.acik());
    // The broken byte is in all three texts, so the file must hold the replacement character in
    // each and still be valid UTF-8 that can be read back.
    kayitci.oku_kaydet(std::nullopt, std::nullopt, "bozuk\xff", "bozuk\xff", "bozuk\xff", "google");
    // The arguments left out here appear in the expected line as their defaults: not known to be
    // seen, channel "all" and no recipient.
    kayitci.gonder_kaydet("selam", "hi", true, "google");

    EXPECT_EQ(dosya_metni(klasor / "2026-08-07.jsonl"),
              "{\"zaman\": \"2026-08-07 14:03:09\", \"yon\": \"oku\", \"isim\": null, \"kanal\": null, "
              "\"ham\": \"bozuk\xEF\xBF\xBD\", \"kaynak\": \"bozuk\xEF\xBF\xBD\", \"ceviri\": \"bozuk\xEF\xBF\xBD\", "
              "\"degismedi\": true, \"motor\": \"google\"}\r\n"
              "{\"zaman\": \"2026-08-07 14:03:09\", \"yon\": \"gonder\", \"kaynak\": \"selam\", \"ceviri\": \"hi\", "
              "\"uzunluk\": 2, \"degismedi\": false, \"basarili\": true, \"oyunda_goruldu\": null, "
              "\"motor\": \"google\", \"kanal\": \"all\", \"hedef\": \"\"}\r\n");
    EXPECT_EQ(Kayitci::kayitlari_oku(klasor).size(), 2u);
}

TEST_F(KayitKlasoru, GeceYarisindanSonrakiKayitErtesiGununDosyasina) {
    std::vector<YerelZaman> anlar{{2026, 1, 31, 23, 59, 59}, {2026, 2, 1, 0, 0, 0}};
    std::size_t sira = 0;
    // The clock moves on at each call and then stays at the last value. The first record must
    // therefore use the first reading: one spent in the constructor would leave no file for
    // 2026-01-31.
    Kayitci kayitci(klasor, true, notlar, [&] { return anlar[std::min(sira++, anlar.size() - 1)]; });
    kayitci.oku_kaydet(std::string("A"), std::string("all"), "A:x", "x", "x", "google");
    kayitci.oku_kaydet(std::string("B"), std::string("all"), "B:y", "y", "y", "google");

    // Asking for one day gives the newest file only, so the single record must be the one written
    // after midnight.
    const auto ilk = Kayitci::kayitlari_oku(klasor, 1);
    ASSERT_EQ(ilk.size(), 1u);
    EXPECT_EQ(ilk[0]["zaman"], "2026-02-01 00:00:00");
    EXPECT_EQ(ilk[0]["isim"], "B");
    EXPECT_TRUE(fs::exists(klasor / "2026-01-31.jsonl"));
    EXPECT_TRUE(fs::exists(klasor / "2026-02-01.jsonl"));
}

TEST_F(KayitKlasoru, KapaliKayitYazmazKlasorAcmazEskiyiSilmez) {
    fs::create_directories(klasor);
    const fs::path eski = klasor / "2020-01-01.jsonl";
    dosya_yaz(eski, "{}\r\n");
    // Ninety days is well past the 30-day limit, so only the switched-off log explains why the
    // file survives.
    fs::last_write_time(eski, fs::file_time_type::clock::now() - std::chrono::hours(24 * 90));

    Kayitci kayitci(klasor, false, notlar, sabit_saat(OGLEN));
    kayitci.oku_kaydet(std::nullopt, std::nullopt, "x", "x", "x", "google");
    kayitci.gonder_kaydet("a", "b", true, "google");
    EXPECT_TRUE(fs::exists(eski));
    EXPECT_FALSE(fs::exists(klasor / "2026-08-07.jsonl"));
}

// `kayit_tut` edited by hand in a running program: the log stops at the next record and starts
// again (folder made, old files removed) when it is turned back on, without a restart.
TEST_F(KayitKlasoru, ElleDuzenlenenKayitTutHemenGecerli) {
    const fs::path ayar_dosyasi = kok / "ayar.json";
    // Writes the complete default settings with this one value changed. The file alone has no
    // effect on the logger; `dosyadan_tazele` has to load it first.
    auto kayit_tut = [&](bool acik) {
        Json a = ayar::VARSAYILAN();
        a["kayit_tut"] = acik;
        ayar::json_yaz(ayar_dosyasi, a);
    };
    kayit_tut(false);
    AyarSahibi ayarlar(ayar_dosyasi);
    // The switch is passed as a function here, so it is asked again while the logger lives. It
    // refers to `ayarlar`, which is declared earlier and so is destroyed later.
    Kayitci kayitci(klasor, [&] { return ayarlar.anlik()->kayit_tut; }, notlar, sabit_saat(OGLEN));
    kayitci.oku_kaydet(std::nullopt, std::nullopt, "a", "a", "a", "google");
    // While the switch is off, neither the constructor nor a record may create the folder.
    EXPECT_FALSE(fs::exists(klasor));

    kayit_tut(true);
    ASSERT_TRUE(ayarlar.dosyadan_tazele());
    // Turned on after the folder got an old file: it goes as at a start.
    fs::create_directories(klasor);
    const fs::path eski = klasor / "2020-01-01.jsonl";
    dosya_yaz(eski, "{}\r\n");
    fs::last_write_time(eski, fs::file_time_type::clock::now() - std::chrono::hours(24 * 90));
    // The first record after the switch comes on also triggers the removal of old files, which a
    // start would otherwise do.
    kayitci.oku_kaydet(std::nullopt, std::nullopt, "b", "b", "b", "google");
    kayitci.gonder_kaydet("c", "c", true, "google");
    EXPECT_FALSE(fs::exists(eski));
    EXPECT_EQ(Kayitci::kayitlari_oku(klasor).size(), 2u);

    kayit_tut(false);
    ASSERT_TRUE(ayarlar.dosyadan_tazele());
    kayitci.gonder_kaydet("d", "d", true, "google");
    EXPECT_FALSE(kayitci.acik());
    // Still the two records "b" and "c": "a" came before the switch was turned on and "d" after it
    // was turned off.
    EXPECT_EQ(Kayitci::kayitlari_oku(klasor).size(), 2u);
}

TEST_F(KayitKlasoru, KlasorAcilamazsaKayitKapanirNotlarYinePaYazilir) {
    // An ordinary file stands where a parent folder is needed, so creating the log folder fails
    // whatever the user's permissions are.
    dosya_yaz(kok / "dosya", "engel");
    Kayitci kayitci(kok / "dosya" / "kayitlar", true, notlar, sabit_saat(OGLEN));
    EXPECT_FALSE(kayitci.acik());
    kayitci.oku_kaydet(std::nullopt, std::nullopt, "x", "x", "x", "google");
    kayitci.gonder_kaydet("a", "b", true, "google", true, "party", "");
    EXPECT_EQ(dosya_metni(kok / "dosya"), "engel");
    // Notes have their own path and do not depend on the log being open.
    EXPECT_TRUE(kayitci.not_kaydet("yine de", {}));
}

TEST_F(KayitKlasoru, KlasorSonradanSilinirseEklemeSessizceAtlanir) {
    Kayitci kayitci(klasor, true, notlar, sabit_saat(OGLEN));
    // Removed after the constructor has made it, so the failure happens at the moment of
    // appending. The record is lost, without an exception and without the folder being made again.
    fs::remove_all(klasor);
    kayitci.gonder_kaydet("a", "b", true, "google");
    EXPECT_FALSE(fs::exists(klasor));
}

// A pipe named like today's log or the notes file: opening it for writing would wait for a reader
// and hold the worker (and every later read) forever. It is skipped, said once, and left alone.
TEST_F(KayitKlasoru, DuzDosyaOlmayanKayitAtlanirBeklemez) {
    fs::create_directories(klasor);
    const fs::path gunluk = klasor / "2026-08-07.jsonl";
    ASSERT_EQ(::mkfifo(gunluk.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(notlar.c_str(), 0600), 0);
    // Static, because the message handler is a plain function pointer and its lambda can capture
    // nothing. It is cleared since its content would outlive one run of the test when tests are
    // repeated in the same process.
    static std::vector<std::string> uyarilar;
    uyarilar.clear();
    const QtMessageHandler onceki = qInstallMessageHandler([](QtMsgType tur, const QMessageLogContext&, const QString& m) {
        if (tur == QtWarningMsg) uyarilar.push_back(m.toStdString());
    });

    Kayitci kayitci(klasor, true, notlar, sabit_saat(OGLEN));
    std::atomic<bool> bitti{false};
    bool not_yazildi = true;
    // The calls run in their own thread so that a blocked open stops only that thread and the test
    // can still report it. `not_yazildi` needs no atomic, as it is read only after the join.
    std::thread is([&] {
        kayitci.oku_kaydet(std::nullopt, std::nullopt, "x", "x", "x", "google");
        kayitci.gonder_kaydet("a", "b", true, "google");
        not_yazildi = kayitci.not_kaydet("not", {});
        bitti = true;
    });
    // Waits 250 times 20 ms, about 5 seconds, before treating the worker as blocked.
    for (int i = 0; i < 250 && !bitti; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Taken before the pipes are opened for reading below, because after that even a blocked
    // worker finishes.
    const bool beklemedi = bitti;
    // Blocked writers are let go by readers held open until they are done, so that the test ends
    // and says what went wrong.
    std::vector<int> okuyucular;
    // With `O_NONBLOCK`, opening a pipe for reading returns at once without a writer, and an open
    // reader lets the waiting writer continue.
    if (!bitti)
        for (const fs::path& p : {gunluk, notlar}) okuyucular.push_back(::open(p.c_str(), O_RDONLY | O_NONBLOCK));
    is.join();
    for (int o : okuyucular) ::close(o);
    // Restored only after the join, since the worker may still give warnings until then, and
    // before the checks, so that a failure leaves no foreign handler installed.
    qInstallMessageHandler(onceki);
    EXPECT_TRUE(beklemedi);
    EXPECT_FALSE(not_yazildi);
    EXPECT_TRUE(fs::is_fifo(gunluk));
    EXPECT_TRUE(fs::is_fifo(notlar));
    // One warning for each of the two, however many records were skipped.
    EXPECT_EQ(uyarilar.size(), 2u) << ::testing::PrintToString(uyarilar);
}

// A record cut by a full disk, or a last line left half by a crash, never shares its line with
// the next record.
TEST_F(KayitKlasoru, YarimKalanEklemeSonrakiniBozmaz) {
    const fs::path gunluk = klasor / "2026-08-07.jsonl";
    {
        Kayitci kayitci(klasor, true, notlar, sabit_saat(OGLEN));
        kayitci.oku_kaydet(std::string("A"), std::nullopt, "A:1", "1", "1", "google");
        {
            // Allows 20 bytes beyond the present size, far less than a record, so B's write ends
            // partway. The limit goes with the inner scope, and C is written under normal
            // conditions.
            const test::DosyaBoyuSiniri dolu_disk(fs::file_size(gunluk) + 20);
            kayitci.oku_kaydet(std::string("B"), std::nullopt, "B:2", "2", "2", "google");
        }
        kayitci.oku_kaydet(std::string("C"), std::nullopt, "C:3", "3", "3", "google");
        std::vector<std::string> isimler;
        for (const auto& k : Kayitci::kayitlari_oku(klasor)) isimler.push_back(k["isim"]);
        EXPECT_THAT(isimler, ElementsAre("A", "C"));
        const std::string metin = dosya_metni(gunluk);
        // Two line ends rule out that the piece of B was kept as a line of its own, and C being
        // readable above rules out that it was joined to C.
        EXPECT_EQ(std::count(metin.begin(), metin.end(), '\n'), 2) << metin;
    }
    // Killed in the middle of a record: the file ends inside a line.
    dosya_yaz(gunluk, "{\"zaman\": \"2026-08-07 14:03:09\", \"yon\": \"ok");
    Kayitci kayitci(klasor, true, notlar, sabit_saat(OGLEN));
    // The file now ends inside a line, left by an earlier process. D must begin on a line of its
    // own, or both would be lost; the broken piece is passed over in reading, leaving one record.
    kayitci.oku_kaydet(std::string("D"), std::nullopt, "D:4", "4", "4", "google");
    const auto kayitlar = Kayitci::kayitlari_oku(klasor);
    ASSERT_EQ(kayitlar.size(), 1u);
    EXPECT_EQ(kayitlar[0]["isim"], "D");
}

// ---- Retention ---------------------------------------------------------------------------------

TEST_F(KayitKlasoru, OtuzGunuAsanJsonlDosyalariBaslangictaSilinir) {
    fs::create_directories(klasor / "eski.jsonl");  // a folder, whatever its name
    const auto simdi = fs::file_time_type::clock::now();
    const auto gun = std::chrono::hours(24);
    // `zaman` is set as the modification time, which decides a file's age, and `kalir` tells
    // whether the file should still exist afterwards.
    struct Dosya {
        std::string ad;
        fs::file_time_type zaman;
        bool kalir;
    };
    // The limit is probed from both sides: 30 days and one second is removed, 29 days stays. The
    // last two are far older but do not end in .jsonl, so their age must not matter.
    const Dosya dosyalar[] = {
        {"2026-07-01.jsonl", simdi - 30 * gun - std::chrono::seconds(1), false},
        {"2030-01-01.jsonl", simdi - 31 * gun, false},  // the name's date does not count
        {"2026-07-08.jsonl", simdi - 29 * gun, true},
        {"2026-08-07.jsonl", simdi, true},
        {"notlar.txt", simdi - 400 * gun, true},
        {"2026-01-01.jsonl.bak", simdi - 400 * gun, true},
    };
    for (const auto& d : dosyalar) {
        dosya_yaz(klasor / d.ad, "{}\r\n");
        fs::last_write_time(klasor / d.ad, d.zaman);
    }
    // Old enough to be removed if age and name alone decided, so its survival shows that folders
    // are left out.
    fs::last_write_time(klasor / "eski.jsonl", simdi - 400 * gun);

    // No record is written in this test; the removal has to happen in the constructor.
    Kayitci kayitci(klasor, true, notlar, sabit_saat(OGLEN));
    EXPECT_TRUE(kayitci.acik());
    for (const auto& d : dosyalar) EXPECT_EQ(fs::exists(klasor / d.ad), d.kalir) << d.ad;
    EXPECT_TRUE(fs::is_directory(klasor / "eski.jsonl"));
}

// ---- Notes -------------------------------------------------------------------------------------

TEST(NotBlogu, TekSatirIsimsizIseSatirMetniDogrudanGelir) {
    // A triple holds the name, the translation and the original, in that order, while the note
    // prints the original first, as "satir". The note's own text is trimmed, and without a name no
    // "name: " prefix is written.
    EXPECT_EQ(kayit::not_metni(OGLEN, "  bunu sor  ", {{std::nullopt, "pazar nerede", "where is market"}}),
              "[2026-08-07 14:03] bunu sor\r\n"
              "    satir : where is market\r\n"
              "    ceviri: pazar nerede\r\n" +
                  std::string(60, '-') + "\r\n");
    // The block is the same content as separate lines, without line ends; `not_metni` adds those.
    EXPECT_THAT(kayit::not_blogu(OGLEN, "x", {{std::string("Ali"), "selam", "hi"}}),
                ElementsAre("[2026-08-07 14:03] x", "    satir : Ali: hi", "    ceviri: selam", std::string(60, '-')));
}

TEST(NotBlogu, SekizSatirdanSonAltisiVeIngilizcesiGerektigindeYazilir) {
    std::vector<SatirUclusu> satirlar;
    // Eight lines are given and six are kept, so Oyuncu1 and Oyuncu2 must be missing from the
    // result.
    for (int i = 1; i <= 8; ++i)
        satirlar.push_back({"Oyuncu" + std::to_string(i), "ceviri " + std::to_string(i), "text " + std::to_string(i)});
    // The three exceptions sit at indexes 3 to 5, inside the kept range. The original is left out
    // when it equals the translation after trimming, as here, or when it is blank, as in the next
    // one. An empty name is treated like a missing one.
    satirlar[3] = {std::string(""), "aynı", " aynı "};  // equal once trimmed
    satirlar[4] = {std::nullopt, "boş ham", "  "};
    satirlar[5] = {std::string("Ece"), "merhaba", "hello"};

    EXPECT_THAT(kayit::not_blogu(OGLEN, "ekran", satirlar),
                ElementsAre("[2026-08-07 14:03] ekran", "    o an ekranda:",
                            "      Oyuncu3: ceviri 3", "        (ingilizcesi: text 3)",
                            "      aynı",
                            "      boş ham",
                            "      Ece: merhaba", "        (ingilizcesi: hello)",
                            "      Oyuncu7: ceviri 7", "        (ingilizcesi: text 7)",
                            "      Oyuncu8: ceviri 8", "        (ingilizcesi: text 8)",
                            std::string(60, '-')));
}

TEST(NotBlogu, SatirsizNotYalnizBaslikVeCizgiSatirSonlariCrLf) {
    // The ends are trimmed first, so the final CR LF does not leave an empty line, and the bare
    // line feed inside becomes CR LF.
    EXPECT_EQ(kayit::not_metni(OGLEN, "\tilk\nikinci\r\n", {}),
              "[2026-08-07 14:03] ilk\r\nikinci\r\n" + std::string(60, '-') + "\r\n");
}

TEST_F(KayitKlasoru, BosNotYazilmazKapaliKayittaNotlarEklenir) {
    // The parent folder does not exist yet, so the first real note has to create it.
    const fs::path alt_notlar = kok / "yeni" / "NOTLARIM.txt";
    Kayitci kayitci(klasor, false, alt_notlar, sabit_saat(OGLEN));

    // A no-break space counts as blank, and the line on the screen does not make up for an empty
    // note: the result is false and no file appears.
    EXPECT_FALSE(kayitci.not_kaydet(" \t\r\n\xC2\xA0", {{std::nullopt, "a", "b"}}));
    EXPECT_FALSE(fs::exists(alt_notlar));

    ASSERT_TRUE(kayitci.not_kaydet("bir", {}));
    ASSERT_TRUE(kayitci.not_kaydet("iki", {}));
    const std::string cizgi = std::string(60, '-') + "\r\n";
    EXPECT_EQ(dosya_metni(alt_notlar), "[2026-08-07 14:03] bir\r\n" + cizgi + "[2026-08-07 14:03] iki\r\n" + cizgi);
}

TEST_F(KayitKlasoru, NotDosyasiYazilamazsaYanlisDoner) {
    fs::create_directories(notlar);  // a folder where the file should be
    Kayitci kayitci(klasor, true, notlar, sabit_saat(OGLEN));
    EXPECT_FALSE(kayitci.not_kaydet("not", {}));

    // The second way to fail: the parent is an ordinary file, so the folder for the notes cannot
    // be made.
    dosya_yaz(kok / "engel", "x");
    Kayitci engelli(klasor, true, kok / "engel" / "NOTLARIM.txt", sabit_saat(OGLEN));
    EXPECT_FALSE(engelli.not_kaydet("not", {}));
}

// ---- Reading back ------------------------------------------------------------------------------

TEST_F(KayitKlasoru, YarimKalanVeBozukSatirlarAtlanirDigerleriSirayla) {
    fs::create_directories(klasor);
    // Bare line feeds and empty lines are accepted when reading, although the logger itself writes
    // CR LF.
    dosya_yaz(klasor / "2026-08-06.jsonl", "{\"n\": 1}\n\n{\"n\": 2}\r\n");
    // Valid JSON that is not an object is skipped as well as broken text. Record 4 is dropped for
    // its invalid byte, the deeply nested line is passed over without stopping the reading, and
    // record 6 is an unfinished last line.
    dosya_yaz(klasor / "2026-08-07.jsonl",
              "{\"n\": 3}\r\n   \r\n[1, 2]\r\n\"metin\"\r\nbozuk}\r\n{\"n\": 4, \"ad\": \"\xff\"}\r\n" +
                  test::derin_json() + "\r\n{\"n\": 5}\r\n{\"n\": 6, \"zam");

    std::vector<int> sira;
    std::vector<Json> kayitlar;
    test::kucuk_yiginda([&] { kayitlar = Kayitci::kayitlari_oku(klasor); });  // a hand-edited line nested deep
    for (const Json& k : kayitlar) sira.push_back(k["n"].get<int>());
    // Files are read in the order of their dates and lines in the order they were written, so
    // records 1 and 2 from the earlier day come first.
    EXPECT_THAT(sira, ElementsAre(1, 2, 3, 5));
}

TEST_F(KayitKlasoru, GunSayisiSonDosyalariTarihlerdenBagimsizSecer) {
    fs::create_directories(klasor);
    // Nine files with gaps between their dates, written out of order.
    const std::vector<std::string> gunler{"2026-03-09", "2025-12-31", "2026-01-05", "2026-02-01", "2026-03-01",
                                          "2026-01-20", "2026-02-14", "2026-03-02", "2026-01-01"};
    for (const auto& g : gunler) dosya_yaz(klasor / (g + ".jsonl"), "{\"gun\": \"" + g + "\"}\r\n");
    // Its name is later than all the log files, so counting it would push a real day out of the
    // last seven.
    dosya_yaz(klasor / "2027-01-01.txt", "{\"gun\": \"yabanci\"}\r\n");

    // The number counts files, not calendar days. In date order the nine start with 2025-12-31 and
    // 2026-01-01; taking the last seven drops just these two, although the rest spans more than
    // two months.
    const auto gunleri = [&](std::optional<int> gun) {
        std::vector<std::string> v;
        for (const Json& k : Kayitci::kayitlari_oku(klasor, gun)) v.push_back(k["gun"]);
        return v;
    };
    EXPECT_THAT(gunleri(7), ElementsAre("2026-01-05", "2026-01-20", "2026-02-01", "2026-02-14", "2026-03-01",
                                        "2026-03-02", "2026-03-09"));
    EXPECT_EQ(gunleri(std::nullopt).size(), 9u);
    // Zero means no limit, the same as leaving the number out, and a number larger than the count
    // of files gives all of them.
    EXPECT_EQ(gunleri(0).size(), 9u);
    EXPECT_EQ(gunleri(50).size(), 9u);
    // A folder that does not exist reads as having no records and is not an error.
    EXPECT_TRUE(Kayitci::kayitlari_oku(kok / "yok").empty());
}
