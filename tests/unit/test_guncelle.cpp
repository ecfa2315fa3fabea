// Versions, the release check and the download against a loopback GitHub.
#include <gtest/gtest.h>

#include <thread>

#include <QtGlobal>

#include <algorithm>
#include <mutex>
#include <tuple>

#include "unit/guncelle_yardimci.h"
#include "unit/net_sunucu.h"
#include "unit/zorlu_ortam.h"
#include "update/guncelle.h"

using namespace tarvix;
using namespace tarvix::guncelle;
namespace fs = std::filesystem;

namespace {

TEST(GuncelleSurum, KarsilastirmaTablosu) {
    struct Durum {
        const char* uzak;
        const char* yerel;
        bool yeni;
    };
    const Durum durumlar[] = {
        {"v1.4.10", "1.4.9", true},    // numbers, not text
        {"1.4.9", "v1.4.10", false},
        {"1.5", "1.5.0", false},       // padded with zeros: equal
        {"1.5.0", "1.5", false},
        {"1.5.0.1", "1.5", true},
        {"V2", "1.9.9", true},
        {"vv2.0", "1.0", true},        // every leading v goes
        {" v1.5 \n", "1.4.5", true},   // surrounding blanks go
        {"1.4.5-beta", "1.4.4", false},  // not a version: never offered
        {"1.5.0", "bozuk", false},
        {"", "1.0", false},
        {"v", "1.0", false},
        {"1..5", "1.0", false},
        {"1.5.", "1.0", false},
        {"+2.0", "1.0", false},
        {"2_0.1", "1.0", false},
        {"2 .0", "1.0", false},
        {"\xd9\xa2.0", "1.0", false},  // ARABIC-INDIC DIGIT TWO: ASCII digits only
        {"\xef\xbc\x92.0", "1.0", false},  // FULLWIDTH DIGIT TWO
        {"99999999999999999999.0", "1.0", false},  // beyond 64 bits: unreadable
        {"007.0", "6.9", true},
    };
    for (const auto& d : durumlar) EXPECT_EQ(daha_yeni_mi(d.uzak, d.yerel), d.yeni) << d.uzak << " > " << d.yerel;

    EXPECT_EQ(surum_ayristir("v1.4.10"), (std::vector<std::uint64_t>{1, 4, 10}));
    // This is 2^64 - 1, the largest value a part can hold; it must still parse, while the twenty
    // nines in the table above overflow and make the version unreadable.
    EXPECT_EQ(surum_ayristir("18446744073709551615"), (std::vector<std::uint64_t>{18446744073709551615ull}));
    EXPECT_FALSE(surum_ayristir("1.4.5-beta"));
}

TEST(GuncelleDepo, YalnizcaSahipAdBicimi) {
    // depo_hatasi answers with an error, so a false result means the name is accepted. Single dots
    // inside a part are fine, but two dots in a row are refused even in the middle of a part, as
    // in a..b/c.
    for (const char* iyi : {"tarvix-app/tarvix", "A.b_c-9/x.y", "a/b"}) EXPECT_FALSE(depo_hatasi(iyi)) << iyi;
    // The name becomes part of the request path, so characters that would end or reshape that path
    // (?, #, %, a further slash, a backslash) have to be refused here. The row with the trailing
    // newline catches a pattern whose end anchor tolerates one.
    for (const char* kotu : {"", "tarvix", "/x", "x/", "a/b/c", "../b", "a/..", "a..b/c", "./b", "a/.", "a/b?x=1",
                             "a/b#c", "a b/c", "a/b%2F", "\xc5\x9f/x", "a\\b", "a/b\n"})
        EXPECT_TRUE(depo_hatasi(kotu)) << kotu;
}

// A loopback stand-in for api.github.com: the latest release of owner/name "sahip/depo" is what
// the test puts in `durum` and `govde`; every request is recorded.
class GuncelleSunucu : public ::testing::Test {
protected:
    void SetUp() override {
        s_->Get(R"(/repos/([^/]+)/([^/]+)/releases/latest)", [this](const httplib::Request& r, httplib::Response& c) {
            std::lock_guard k(kilit_);
            istekler_.push_back(r.path);
            basliklar_ = {r.get_header_value("User-Agent"), r.get_header_value("Accept")};
            c.status = durum_;
            c.set_content(govde_, "application/json");
        });
        s_->Get("/indir/Tarvix.zip", [this](const httplib::Request& r, httplib::Response& c) {
            std::lock_guard k(kilit_);
            basliklar_ = {r.get_header_value("User-Agent"), r.get_header_value("Accept")};
            c.set_content(arsiv_, "application/octet-stream");
        });
        // No Content-Length: the size is known to nobody.
        s_->Get("/indir/boyutsuz.zip", [this](const httplib::Request&, httplib::Response& c) {
            c.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& d) {
                d.write(arsiv_.data(), arsiv_.size());
                d.done();
                return true;
            });
        });
        // Steady drops of 256 bytes every 100 ms, never ending and never stalling, no Content-Length.
        s_->Get("/indir/damla.zip", [](const httplib::Request&, httplib::Response& c) {
            c.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& d) {
                static const std::string parca(256, 'd');
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return d.write(parca.data(), parca.size());
            });
        });
        s_.baslat();
        qputenv("TARVIX_GITHUB_API_URL", s_.adres("/").c_str());
    }
    void TearDown() override { qunsetenv("TARVIX_GITHUB_API_URL"); }

    // A release JSON in GitHub's shape with the given tag and assets.
    static std::string yayin(const std::string& etiket, const Json& varliklar) {
        return Json{{"tag_name", etiket}, {"name", "Tarvix " + etiket}, {"draft", false}, {"assets", varliklar}}.dump();
    }
    // Size and digest are Json values rather than a number and a string so that a test can also
    // pass null. The download address comes from the running server, so this can only be used
    // after SetUp. The default digest has the right shape, 64 hex digits for 256 bits.
    Json varlik(const std::string& ad, Json boyut = 1234, Json ozet = "sha256:" + std::string(64, 'a')) {
        return Json{{"name", ad},
                    {"size", boyut},
                    {"browser_download_url", s_.adres("/indir/" + ad)},
                    {"digest", ozet},
                    {"content_type", "application/zip"}};
    }
    // Status and body change under one lock, so a request sees either the old pair or the new pair
    // and never a mix.
    void yanit(int durum, std::string govde) {
        std::lock_guard k(kilit_);
        durum_ = durum;
        govde_ = std::move(govde);
    }
    // Returns a copy, so the caller can compare the list without holding the lock.
    std::vector<std::string> istekler() {
        std::lock_guard k(kilit_);
        return istekler_;
    }

    test::YerelSunucu s_;
    std::mutex kilit_;
    int durum_ = 200;
    std::string govde_;
    std::string arsiv_;
    std::vector<std::string> istekler_;
    std::pair<std::string, std::string> basliklar_;
};

TEST_F(GuncelleSunucu, YeniSurumKaydiylaGelir) {
    // The wanted asset stands second, and its size and digest differ from the defaults carried by
    // BENIOKU.txt. Taking the first asset, or mixing fields of the two, would therefore fail the
    // checks below.
    yanit(200, yayin("v1.5.0", Json::array({varlik("BENIOKU.txt"), varlik("Tarvix.zip", 52428800,
                                                                         "sha256:" + std::string(64, 'b'))})));
    const DenetimSonucu d = denetle("sahip/depo", "1.4.5");
    ASSERT_EQ(d.durum, DenetimDurumu::yeni) << d.bilgi;
    ASSERT_TRUE(d.kayit);
    EXPECT_EQ(d.kayit->surum, "1.5.0");
    EXPECT_EQ(d.kayit->url, s_.adres("/indir/Tarvix.zip"));
    EXPECT_EQ(d.kayit->boyut, 52428800);
    EXPECT_EQ(d.kayit->ozet, "sha256:" + std::string(64, 'b'));
    EXPECT_EQ(istekler(), std::vector<std::string>{"/repos/sahip/depo/releases/latest"});
    EXPECT_EQ(basliklar_.first, "Tarvix-guncelleyici");
    EXPECT_EQ(basliklar_.second, "application/vnd.github+json");
}

// Size and digest are optional in the answer: no size is 0, no digest (older assets) is empty,
// which the installation refuses later.
TEST_F(GuncelleSunucu, BoyutVeOzetYoksaBosKalir) {
    // The two gaps differ on purpose: the size key is removed altogether, while the digest key
    // stays with a null value. Both forms have to be read as not given.
    Json v = varlik("Tarvix.zip", nullptr, nullptr);
    v.erase("size");
    yanit(200, yayin("2.0", Json::array({v})));
    const DenetimSonucu d = denetle("sahip/depo", "1.4.5");
    ASSERT_EQ(d.durum, DenetimDurumu::yeni) << d.bilgi;
    EXPECT_EQ(d.kayit->boyut, 0);
    EXPECT_EQ(d.kayit->ozet, "");
}

TEST_F(GuncelleSunucu, GuncelYaDaOlculemedi) {
    struct Durum {
        const char* ad;
        int http;
        std::string govde;
        DenetimDurumu durum;
        std::string bilgi;  // part of the reason
    };
    // The tag is judged first: one that is missing, unreadable or not newer means guncel, whatever
    // the assets are. Only a newer tag leads on to the asset list, and a missing Tarvix.zip there
    // is olculemedi, as are HTTP errors and bodies that are not a JSON object.
    const Durum durumlar[] = {
        {"ayni surum", 200, yayin("v1.4.5", Json::array({varlik("Tarvix.zip")})), DenetimDurumu::guncel, ""},
        {"eski surum", 200, yayin("1.4.4", Json::array({varlik("Tarvix.zip")})), DenetimDurumu::guncel, ""},
        {"okunamayan etiket", 200, yayin("1.5.0-beta", Json::array({varlik("Tarvix.zip")})), DenetimDurumu::guncel, ""},
        {"etiket yok", 200, R"({"assets": []})", DenetimDurumu::guncel, ""},
        {"varlik yok", 200, yayin("v1.5.0", Json::array({varlik("Tarvix-kaynak.zip")})), DenetimDurumu::olculemedi,
         "yayin v1.5.0 icinde Tarvix.zip yok"},
        {"varlik dizisi yok", 200, R"({"tag_name": "v1.5.0"})", DenetimDurumu::olculemedi, "yayin v1.5.0 icinde Tarvix.zip yok"},
        {"yayin yok", 404, R"({"message": "Not Found", "documentation_url": "https://docs.github.com"})",
         DenetimDurumu::olculemedi, "404"},
        {"sunucu hatasi", 500, "ic hata", DenetimDurumu::olculemedi, "500"},
        {"bozuk JSON", 200, R"({"tag_name": "v1.5.0", )", DenetimDurumu::olculemedi, "JSON"},
        {"nesne degil", 200, R"(["v1.5.0"])", DenetimDurumu::olculemedi, ""},
    };
    for (const auto& d : durumlar) {
        yanit(d.http, d.govde);
        const DenetimSonucu s = denetle("sahip/depo", "1.4.5");
        EXPECT_EQ(s.durum, d.durum) << d.ad << ": " << s.bilgi;
        EXPECT_FALSE(s.kayit) << d.ad;
        EXPECT_NE(s.bilgi.find(d.bilgi), std::string::npos) << d.ad << ": " << s.bilgi;
        // A failed check has to explain itself, whatever text the row looks for.
        if (d.durum == DenetimDurumu::olculemedi) {
            EXPECT_FALSE(s.bilgi.empty()) << d.ad;
        }
    }
}

// A release answer nested 20,000 deep (in the tag, an asset's name, or an error's body) is a
// failed check on a 1 MB stack: the automatic check at start must never crash the panel.
TEST_F(GuncelleSunucu, DerinIcIceYanitOlculemedi) {
    // The brackets balance, so the JSON is well formed and only its depth is the problem. Code
    // that recursed once per level would have about 52 bytes of a 1 MB stack for each of the
    // 20,000 levels. In the second answer the tag is newer, so the check goes on to the asset's
    // name.
    const std::string derin = std::string(20000, '[') + std::string(20000, ']');
    const std::pair<int, std::string> yanitlar[] = {
        {200, R"({"tag_name": )" + derin + R"(, "assets": []})"},
        {200, R"({"tag_name": "v9.0.0", "assets": [{"name": )" + derin + R"(}]})"},
        {404, R"({"message": )" + derin + "}"},
    };
    for (const auto& [http, govde] : yanitlar) {
        yanit(http, govde);
        DenetimSonucu s;
        test::kucuk_yiginda([&] { s = denetle("sahip/depo", "1.4.5"); });
        EXPECT_EQ(s.durum, DenetimDurumu::olculemedi) << http << ": " << s.bilgi.substr(0, 200);
        // Each body is over 40,000 characters long, so this bound shows that the reason does not
        // carry the body along.
        EXPECT_LT(s.bilgi.size(), 1000u);
    }
}

TEST_F(GuncelleSunucu, GecersizDepoHicSorulmaz) {
    // A newer release is waiting, so a name that slipped through could not go unnoticed for want
    // of an update; the empty request list at the end shows that the release route was never
    // reached.
    yanit(200, yayin("v9.0", Json::array({varlik("Tarvix.zip")})));
    for (const char* depo : {"../../user/repos", "sahip/depo/../x", "sahip", "sahip/depo?x=1"}) {
        const DenetimSonucu d = denetle(depo, "1.4.5");
        EXPECT_EQ(d.durum, DenetimDurumu::olculemedi) << depo;
        EXPECT_NE(d.bilgi.find("guncelleme_deposu"), std::string::npos) << d.bilgi;
    }
    EXPECT_TRUE(istekler().empty());
}

TEST_F(GuncelleSunucu, AgYoksaOlculemedi) {
    // Replaces the address that SetUp put in the environment; TearDown clears the variable
    // whichever value it holds by then.
    qputenv("TARVIX_GITHUB_API_URL", "http://127.0.0.1:1");  // nothing listens there
    const DenetimSonucu d = denetle("sahip/depo", "1.4.5", 2.0);
    EXPECT_EQ(d.durum, DenetimDurumu::olculemedi);
    EXPECT_FALSE(d.bilgi.empty());
    // Plain http elsewhere than this machine is refused before anything is sent.
    qputenv("TARVIX_GITHUB_API_URL", "http://api.github.com");
    const DenetimSonucu h = denetle("sahip/depo", "1.4.5");
    EXPECT_EQ(h.durum, DenetimDurumu::olculemedi);
    EXPECT_NE(h.bilgi.find("https"), std::string::npos) << h.bilgi;
}

// The reason follows "Güncelleme denetlenemedi: " on the launcher's two-line status: it is our
// short text, never a library's English (the parser's or libcurl's), which goes to the log.
TEST_F(GuncelleSunucu, NedenKutuphaneIngilizcesiTasimaz) {
    const std::tuple<int, const char*, const char*> cevaplar[] = {
        {200, "<html>502 Bad Gateway</html>", "yanit gecerli JSON degil"},
        {200, R"({"tag_name": "v1.5.0", )", "yanit gecerli JSON degil"},
        // GitHub's own answer once an address made 60 checks in an hour.
        {403,
         R"j({"message": "API rate limit exceeded for 203.0.113.5. (But here's the good news: Authenticated )j"
         R"j(requests get a higher rate limit. Check out the documentation for more details.)", )j"
         R"j("documentation_url": "https://docs.github.com/rest/overview/resources-in-the-rest-api#rate-limiting"})j",
         "sunucu HTTP 403 dondu (GitHub'ın saatlik denetim sınırı doldu; bir saat içinde yeniden deneyin)"},
        {451, R"({"message": "Repository access blocked for legal reasons in your region, see the notice"})",
         "sunucu HTTP 451 dondu"},
        {404, R"({"message": "Not Found"})", "sunucu HTTP 404 dondu (Not Found)"},
    };
    for (const auto& [http, govde, neden] : cevaplar) {
        yanit(http, govde);
        EXPECT_EQ(denetle("sahip/depo", "1.4.5").bilgi, neden) << govde;
    }
    qputenv("TARVIX_GITHUB_API_URL", "http://127.0.0.1:1");  // nothing listens there
    EXPECT_EQ(denetle("sahip/depo", "1.4.5", 2.0).bilgi, "baglanti kurulamadi");
}

// ---- Download ----------------------------------------------------------------------------------

class GuncelleIndir : public GuncelleSunucu {
protected:
    void SetUp() override {
        GuncelleSunucu::SetUp();
        ASSERT_TRUE(dizin_.isValid());
        // Three whole blocks of 64 KiB and a part.
        arsiv_.resize(3 * 65536 + 1000);
        // The pattern repeats every 251 bytes, which does not divide 65536, so the blocks differ:
        // the first starts with 0, the second with 175. A swapped or repeated block therefore
        // shows up when the files are compared.
        for (std::size_t i = 0; i < arsiv_.size(); ++i) arsiv_[i] = static_cast<char>(i * 7 % 251);
        hedef_ = fs::path(dizin_.path().toStdString()) / "tarvix-1.5.0.zip";
    }
    // Percentages are appended, so a test that downloads more than once clears yuzdeler_ in
    // between.
    void indir_(const std::string& yol, std::int64_t boyut) {
        indir(s_.adres(yol), hedef_, boyut, [this](int y) { yuzdeler_.push_back(y); });
    }

    QTemporaryDir dizin_;
    fs::path hedef_;
    std::vector<int> yuzdeler_;
};

TEST_F(GuncelleIndir, BoyutBiliniyorsaYuzde99daKalirSonra100) {
    // The archive has 197,608 bytes. After one, two and three blocks that is 33.2, 66.3 and 99.5
    // percent, rounded down to 33, 66 and 99; the last 1000 bytes reach 100 but are reported as
    // 99, and the closing 100 follows.
    indir_("/indir/Tarvix.zip", static_cast<std::int64_t>(arsiv_.size()));
    EXPECT_EQ(test::oku(hedef_), arsiv_);
    // One call per 64 KiB block, rounded down; the last block is 100 % but stays at 99 until the
    // file is complete.
    EXPECT_EQ(yuzdeler_, (std::vector<int>{33, 66, 99, 99, 100}));
    EXPECT_EQ(basliklar_.first, "Tarvix-guncelleyici");
    EXPECT_NE(basliklar_.second, "application/vnd.github+json");  // the archive itself, not JSON about it

    // Without an expected size the server's length is the total, from the moment it is known.
    yuzdeler_.clear();
    indir_("/indir/Tarvix.zip", 0);
    EXPECT_EQ(test::oku(hedef_), arsiv_);
    // Only the shape of the list is checked here, not every value: it never falls, and it ends
    // with 99 and then 100.
    ASSERT_GE(yuzdeler_.size(), 2u);
    EXPECT_EQ(yuzdeler_.back(), 100);
    EXPECT_EQ(yuzdeler_[yuzdeler_.size() - 2], 99);
    EXPECT_TRUE(std::is_sorted(yuzdeler_.begin(), yuzdeler_.end()));
}

TEST_F(GuncelleIndir, BoyutBilinmiyorsaYalniz100) {
    // The chunked answer gives no length and the caller passes no size, so there is no total to
    // work out a percentage from; only completion can be reported.
    indir_("/indir/boyutsuz.zip", 0);
    EXPECT_EQ(test::oku(hedef_), arsiv_);
    EXPECT_EQ(yuzdeler_, std::vector<int>{100});
}

TEST_F(GuncelleIndir, BoyutTutmazsaBasarisizVeDosyaKalmaz) {
    // The three sizes are one byte more than arrives, one byte less, and one that the very first
    // block already exceeds.
    for (std::int64_t boyut : {static_cast<std::int64_t>(arsiv_.size()) + 1, static_cast<std::int64_t>(arsiv_.size()) - 1,
                               std::int64_t{100}}) {
        yuzdeler_.clear();
        // An older file is put at the target first, so its absence afterwards proves that a failed
        // download leaves neither partial data nor earlier content that could be taken for the new
        // archive.
        test::yaz(hedef_, "eski");
        EXPECT_THROW(indir_("/indir/Tarvix.zip", boyut), std::runtime_error) << boyut;
        EXPECT_FALSE(fs::exists(hedef_)) << boyut;
        EXPECT_TRUE(std::find(yuzdeler_.begin(), yuzdeler_.end(), 100) == yuzdeler_.end()) << boyut;
    }
}

TEST_F(GuncelleIndir, HttpHatasiVeIzinsizAdresBasarisiz) {
    try {
        indir_("/indir/yok.zip", 0);
        FAIL() << "404 kabul edildi";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("404"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(hedef_));
    EXPECT_THROW(indir("http://example.com/Tarvix.zip", hedef_), std::runtime_error);
    // The parent folder does not exist and indir does not create it. The standard filesystem
    // errors derive from std::runtime_error too, so this expectation also covers them.
    EXPECT_THROW(indir(s_.adres("/indir/Tarvix.zip"), fs::path(dizin_.path().toStdString()) / "yok" / "x.zip"),
                 std::runtime_error);
}

// An announced size no release archive has is refused before the file is even created.
TEST_F(GuncelleIndir, SinirdanBuyukBoyutIndirilmedenReddedilir) {
    try {
        // The server's archive is far smaller than this, so only the announced size can cause the
        // refusal, and the message text tells it apart from an ordinary size mismatch.
        indir_("/indir/Tarvix.zip", INDIRME_SINIRI + 1);
        FAIL() << "sinir asan boyut kabul edildi";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cok buyuk"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(hedef_));
    EXPECT_TRUE(yuzdeler_.empty());
}

// A server that sends just fast enough never stalls; the whole download still ends, by the
// announced size at the floor speed plus a margin, or by the fixed bound without a size.
TEST_F(GuncelleIndir, BitmeyenYavasIndirmeSuresindeKesilir) {
    const IndirmeSuresi varsayilan;
    EXPECT_EQ(varsayilan.sinir(0), std::chrono::minutes(5));
    EXPECT_EQ(varsayilan.sinir(16 * 1024 * 60), std::chrono::minutes(3));
    EXPECT_EQ(varsayilan.sinir(INDIRME_SINIRI * 4), varsayilan.sinir(INDIRME_SINIRI));

    IndirmeSuresi kisa;
    kisa.taban_hiz = 1024 * 1024;
    kisa.pay = std::chrono::milliseconds(500);
    kisa.boyutsuz = std::chrono::milliseconds(1500);
    for (const std::int64_t boyut : {std::int64_t{0}, std::int64_t{1024 * 1024}}) {
        SCOPED_TRACE(boyut);
        yuzdeler_.clear();
        const auto basla = std::chrono::steady_clock::now();
        try {
            indir(s_.adres("/indir/damla.zip"), hedef_, boyut, [this](int y) { yuzdeler_.push_back(y); }, 30.0, {}, kisa);
            FAIL() << "bitmeyen indirme basarili sayildi";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "indirme 2 saniyede bitmedi; bağlantı çok yavaş");
        }
        // A hang guard, not a timing: the bound is 1.5 s, the server would go on forever.
        EXPECT_LT(std::chrono::steady_clock::now() - basla, std::chrono::seconds(20));
        EXPECT_FALSE(fs::exists(hedef_));
        EXPECT_TRUE(std::find(yuzdeler_.begin(), yuzdeler_.end(), 100) == yuzdeler_.end());
    }
}

// ---- The controller's adapter ------------------------------------------------------------------

// Check, download and install through the interface the controller uses: the digest found by the
// check guards the installation of the archive downloaded from that release.
TEST_F(GuncelleSunucu, GuncelleyiciOzetiDenetimdenKurulumaTasir) {
    QTemporaryDir dizin;
    const fs::path kok = dizin.path().toStdString();
    const fs::path kaynak = kok / "kaynak.zip";
    test::zip_yaz(kaynak, {{"Tarvix.exe", "exe"}, {"_internal/", ""}, {"_internal/a.dll", "a"}});
    arsiv_ = test::oku(kaynak);
    const std::string dogru = test::ozet(kaynak);

    // Guncelleyici takes ownership in the next line; the raw pointer is kept only to look at the
    // started processes and is valid as long as g lives.
    auto* surec = new test::SahteSurec;
    Guncelleyici g(std::unique_ptr<platform::Surec>(surec), kok);
    GuncelleyiciArayuzu& arayuz = g;
    const std::string arsiv = (kok / "tarvix-1.5.0.zip").string();
    const std::string kurulum = (kok / "kurulum").string();

    // The order matters: the check remembers the digest, the download ties it to the archive's
    // path, and the installation compares the two. The digest announced here is not the archive's
    // own, so the installation returns an error message and starts no process.
    yanit(200, yayin("v1.5.0", Json::array({varlik("Tarvix.zip", arsiv_.size(), "sha256:" + std::string(64, '0'))})));
    ASSERT_EQ(arayuz.denetle("sahip/depo", "1.4.5").durum, DenetimDurumu::yeni);
    arayuz.indir(s_.adres("/indir/Tarvix.zip"), arsiv, 0, [](int) {});
    EXPECT_EQ(arayuz.kur_ve_yeniden_baslat(arsiv, kurulum, 77).rfind("Guncelleme paketi dogrulanamadi: ", 0), 0u);
    EXPECT_TRUE(surec->baslatilanlar.empty());

    // The same release is checked again, now with the archive's real digest. The new check
    // replaces the remembered one, so installing from the same path succeeds and starts exactly
    // one process.
    yanit(200, yayin("v1.5.0", Json::array({varlik("Tarvix.zip", arsiv_.size(), dogru)})));
    ASSERT_EQ(arayuz.denetle("sahip/depo", "1.4.5").durum, DenetimDurumu::yeni);
    arayuz.indir(s_.adres("/indir/Tarvix.zip"), arsiv, 0, [](int) {});
    EXPECT_EQ(arayuz.kur_ve_yeniden_baslat(arsiv, kurulum, 77), "");
    ASSERT_EQ(surec->baslatilanlar.size(), 1u);

    // An archive it did not download from a checked release has no digest to trust.
    const std::string baska = (kok / "baska.zip").string();
    // The copy has the very bytes that were just accepted, so the refusal shows that the digest
    // belongs to the downloaded file's path and is not matched by content alone.
    fs::copy_file(kaynak, baska);
    EXPECT_EQ(arayuz.kur_ve_yeniden_baslat(baska, kurulum, 77),
              "Guncelleme paketi dogrulanamadi: yayinda paketin SHA-256 ozeti yok");
    EXPECT_EQ(surec->baslatilanlar.size(), 1u);
}

}  // namespace
