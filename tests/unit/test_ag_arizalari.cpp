// Network faults against every web client of the program, in one table: the translation engines
// (through the translator, as the player sees them), the release check and the download.
// Each fault must end in the program's failure text, well within a generous bound: never a hang,
// a crash or a success. The clients get short time-outs so the whole table takes seconds.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "translation/cevir.h"
#include "unit/ceviri_sunucu.h"
#include "unit/net_sunucu.h"
#include "unit/sikistir.h"
#include "update/guncelle.h"

namespace fs = std::filesystem;
using namespace tarvix;
using namespace std::chrono_literals;

namespace {

// Each value except Reddedildi is played by cevapla() on the server; Reddedildi works through
// adres(), which hands out a closed port. The test sets one value for a client with ariza_kur(),
// runs that client through calistir() and compares the text it ended in with the row of the same
// fault in `durumlar`. A new value needs a branch in cevapla() and a row there.
enum class Ariza {
    Reddedildi,
    ZamanAsimi,
    YavasDamla,
    SuregenAkis,
    SonsuzGovde,
    Cok429,
    Hata5xx,
    Kesik,
    GzipBombasi,
    ElliMB,
    YanlisTur,
    GecersizUtf8,
    YanlisBicim,
    DerinJson,
    Html,
    DisAdreseYonlendirme,
    YonlendirmeDongusu,
};

// The order matters, because the numeric value is an index: into YOLLAR and HEDEF_ADLARI for all
// eight, into the first four columns of `beklenen`, and, counted from DeepL, into ZINCIR. The
// engines of the chain must stay together at the end.
enum class Hedef { Google, MyMemory, Surum, Indirme, DeepL, Microsoft, LibreTranslate, DilModeli };
constexpr Hedef HEDEFLER[] = {Hedef::Google, Hedef::MyMemory,  Hedef::Surum,          Hedef::Indirme,
                              Hedef::DeepL,  Hedef::Microsoft, Hedef::LibreTranslate, Hedef::DilModeli};
const char* const HEDEF_ADLARI[] = {"Google", "MyMemory",  "surum denetimi", "indirme",
                                    "DeepL",  "Microsoft", "LibreTranslate", "Dil modeli"};
// In the order of Hedef. Entry 0 is also registered for POST and entry 3 is the download address
// inside the good release answer, so both are used by number elsewhere.
const char* const YOLLAR[] = {"/translate_a/single", "/get", "/repos/sahip/tarvix/releases/latest",
                              "/dl/Tarvix.zip",      "/v2/translate", "/ms/translate", "/translate",
                              "/v1/chat/completions"};
// The engines of the chain: their name in `motor_sirasi`, the part of the path the engine adds
// to its address itself, and whether it carries a key (LibreTranslate and the model go keyless,
// as a server on the home network does).
struct ZincirHedefi {
    const char* ad;
    const char* eklenen;
    bool anahtarli;
};
// In the order of Hedef from DeepL on: Microsoft is 5 there and DeepL 4, so it reads entry 1.
const ZincirHedefi ZINCIR[] = {{"deepl", "", true},
                               {"microsoft", "", true},
                               {"libretranslate", "/translate", false},
                               {"dil_modeli", "/chat/completions", false}};
bool zincirde(Hedef h) { return static_cast<int>(h) >= static_cast<int>(Hedef::DeepL); }
// Valid only when zincirde(h) holds; for an earlier target the index would be negative.
const ZincirHedefi& zincir_hedefi(Hedef h) { return ZINCIR[static_cast<int>(h) - static_cast<int>(Hedef::DeepL)]; }

constexpr double ZAMAN_ASIMI = 1.0;   // seconds, every client
constexpr double UST_SINIR = 10.0;    // a hang guard, not a timing: each case ends long before
// Serves as the size in the release answer, the size the download is told to expect and the length
// of the good archive. The expected texts in the table spell it out as 4096, so they change
// together with it.
constexpr std::size_t ARSIV_BOYUTU = 4096;

// The translator's clock with real time, whose sleeps (spacing, back-off) cost nothing: the
// table stays fast while the batch's time still bounds the real requests.
class HizliSaat : public Saat {
public:
    // Real time plus all the time that was only pretended to be slept. After uyu(30) the next
    // reading is 30 seconds ahead, although the call returned at once.
    double simdi() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() + atlanan_;
    }
    // A negative wait counts as zero, so the clock can't run backwards.
    void uyu(double saniye) override { atlanan_ += std::max(0.0, saniye); }

private:
    double atlanan_ = 0;
};

// Serves every address the clients use; the faulty one answers with the fault of the case.
class ArizaliSunucu {
public:
    ArizaliSunucu() {
        // The target is captured by value, since the handlers outlive the loop variable they are
        // made from.
        auto isle = [this](Hedef h) {
            return [this, h](const httplib::Request& r, httplib::Response& c) { cevapla(h, r, c); };
        };
        // The engines of the chain are asked by POST, the other four targets by GET. All handlers
        // have to be in place before baslat().
        for (Hedef h : HEDEFLER) {
            if (zincirde(h)) sunucu_->Post(YOLLAR[static_cast<int>(h)], isle(h));
            else sunucu_->Get(YOLLAR[static_cast<int>(h)], isle(h));
        }
        // Google's address answers POST as well as GET, so a request by either method meets the
        // fault.
        sunucu_->Post(YOLLAR[0], isle(Hedef::Google));
        sunucu_.baslat();
        // a port nobody listens on: bound once, then given up
        test::YerelSunucu bos;
        bos.baslat();
        // `bos` is destroyed at the end of the constructor, which closes its listener while the
        // number is kept. It is started after the main server, while that one holds its own port,
        // so the two numbers differ.
        kapali_port_ = bos.port();
    }
    // Wakes the waiting handlers before the members go. Without it, stopping the server could wait
    // for a handler that still has up to 10 seconds of its stall left.
    ~ArizaliSunucu() { durumu_bitir(); }

    // The answer depends on the faults set at this moment, so ariza_kur() must run before a client
    // is given its address. A refused target keeps its path and gets only the closed port.
    std::string adres(Hedef h) const {
        const std::string yol = YOLLAR[static_cast<int>(h)];
        std::lock_guard k(kilit_);
        const auto a = arizalar_.find(h);
        if (a != arizalar_.end() && a->second == Ariza::Reddedildi)
            return "http://127.0.0.1:" + std::to_string(kapali_port_) + yol;
        return sunucu_.adres(yol);
    }
    std::string api_koku() const {
        const std::string s = adres(Hedef::Surum);
        return s.substr(0, s.find("/repos/"));
    }
    // Replaces the whole set; a target missing from the map gets its good answer.
    void ariza_kur(std::map<Hedef, Ariza> arizalar) {
        std::lock_guard k(kilit_);
        arizalar_ = std::move(arizalar);
    }
    // Ends the stalls and drips of the case that is over.
    void durumu_bitir() {
        {
            std::lock_guard k(kilit_);
            // A running handler compares this count with the one it started under. A plain flag
            // would have to be reset for the next case, and a handler that woke late could then
            // miss the end of its own.
            ++nesil_;
            arizalar_.clear();
        }
        kosul_.notify_all();
    }
    static std::string arsiv() { return std::string(ARSIV_BOYUTU, 'z'); }

private:
    // The good answers serve targets without a fault, and also end the stall of ZamanAsimi. Google
    // and MyMemory translate the `q` parameter of the request.
    std::string olagan_govde(Hedef h, const httplib::Request& r) {
        switch (h) {
            case Hedef::Google: return test::CeviriSunucusu::google_govdesi(r.get_param_value("q"));
            case Hedef::MyMemory:
                return test::CeviriSunucusu::mymemory_govdesi(test::CeviriSunucusu::cevir(r.get_param_value("q")));
            case Hedef::Surum:
                // The version is far above the 1.0.0 the test passes in, so a check that got
                // through would have a newer release to report. The extra braces around the asset
                // make `assets` an array holding one object.
                return nlohmann::json{{"tag_name", "v99.0.0"},
                                      {"assets",
                                       {{{"name", "Tarvix.zip"},
                                         {"size", ARSIV_BOYUTU},
                                         {"browser_download_url", sunucu_.adres(YOLLAR[3])}}}}}
                    .dump();
            case Hedef::Indirme: return arsiv();
            default: break;
        }
        return zincir_govdesi(h, r);
    }
    // The good answer of a chain engine: every text of the request as "tr(text)".
    static std::string zincir_govdesi(Hedef h, const httplib::Request& r) {
        // With exceptions switched off, a body that is not JSON gives a discarded value instead of
        // throwing here.
        const Json j = Json::parse(r.body, nullptr, false);
        Json metinler = Json::array();
        std::string icerik;
        // Each engine keeps its texts elsewhere: DeepL in the array `text`, LibreTranslate in the
        // array `q`, Microsoft in one object per text, and the language model in the content of
        // the last message.
        const std::string ad = zincir_hedefi(h).ad;
        if (ad == "deepl") metinler = j.value("text", Json::array());
        if (ad == "libretranslate") metinler = j.value("q", Json::array());
        if (ad == "microsoft")
            for (const auto& o : j) metinler.push_back(o.value("Text", ""));
        if (ad == "dil_modeli") icerik = j.at("messages").back().value("content", "");
        Json t = Json::array();
        for (const auto& m : metinler) t.push_back("tr(" + m.get<std::string>() + ")");
        if (ad == "deepl") {
            Json d = Json::array();
            for (const auto& x : t) d.push_back({{"text", x}});
            return Json{{"translations", d}}.dump();
        }
        if (ad == "microsoft") {
            Json d = Json::array();
            // One result object per text, each with a list of one translation: [{"Text":"hi"}] is
            // answered by [{"translations":[{"text":"tr(hi)","to":"tr"}]}].
            for (const auto& x : t) d.push_back({{"translations", {{{"text", x}, {"to", "tr"}}}}});
            return d.dump();
        }
        if (ad == "libretranslate") return Json{{"translatedText", t}}.dump();
        return Json{{"choices", {{{"message", {{"role", "assistant"}, {"content", test::CeviriSunucusu::cevir(icerik)}}}}}}}
            .dump();
    }
    // The one of three bodies meant for the address (the download gets the archive).
    static std::string bicimli(Hedef h, const std::string& google, const std::string& mymemory,
                               const std::string& surum) {
        switch (h) {
            case Hedef::Google: return google;
            case Hedef::MyMemory: return mymemory;
            case Hedef::Surum: return surum;
            case Hedef::Indirme: return arsiv();
            default: break;
        }
        return google;  // a chain engine reads a Google answer as malformed as it does any other
    }

    // Waits until the case ends (at most `en_cok`); false once it has.
    bool surerken_bekle(std::uint64_t nesil, std::chrono::milliseconds en_cok) {
        std::unique_lock k(kilit_);
        // wait_for gives true when the count has changed, hence the negation: true means the full
        // delay passed and the case still runs. The providers below use it both as their pace and
        // as their stop signal.
        return !kosul_.wait_for(k, en_cok, [&] { return nesil_ != nesil; });
    }

    void cevapla(Hedef h, const httplib::Request& r, httplib::Response& c) {
        std::optional<Ariza> ariza;
        std::uint64_t nesil = 0;
        {
            // Fault and count are copied under one lock, so they belong to the same case. The lock
            // is released before answering, because surerken_bekle() takes the same non-recursive
            // mutex.
            std::lock_guard k(kilit_);
            nesil = nesil_;
            if (auto a = arizalar_.find(h); a != arizalar_.end()) ariza = a->second;
        }
        if (!ariza) {
            c.set_content(olagan_govde(h, r), h == Hedef::Indirme ? "application/zip" : "application/json");
            return;
        }
        // Brackets that match, 20000 levels deep: the JSON is valid and only its depth is the
        // trouble.
        const std::string derin = std::string(20000, '[') + std::string(20000, ']');
        switch (*ariza) {
            case Ariza::Reddedildi: break;  // never reached: the address points elsewhere
            case Ariza::ZamanAsimi:
                surerken_bekle(nesil, 10s);
                // A good answer after the stall: a client that ignored its time-out of 1 second
                // would come back with a success and fail the test, not merely with another error.
                c.set_content(olagan_govde(h, r), "application/json");
                break;
            case Ariza::YavasDamla:
                // One byte every 50 ms, so data keeps arriving well inside 1 second. A limit on
                // the silence between two reads would not end this; only a limit on the whole
                // request does. A false return ends the stream, either because the case is over or
                // because the client has gone.
                c.set_chunked_content_provider("application/octet-stream", [this, nesil](size_t, httplib::DataSink& d) {
                    return surerken_bekle(nesil, 50ms) && d.write("[", 1);
                });
                break;
            case Ariza::SuregenAkis:
                // fast enough never to stall, and never done; no length announced
                c.set_chunked_content_provider("application/octet-stream", [this, nesil](size_t, httplib::DataSink& d) {
                    static const std::string parca(256, '[');
                    // 256 bytes every 100 ms is about 2.5 KB a second, little enough that the
                    // translators and the check are expected to run out of time before they reach
                    // a size limit.
                    return surerken_bekle(nesil, 100ms) && d.write(parca.data(), parca.size());
                });
                break;
            case Ariza::SonsuzGovde:
                c.set_chunked_content_provider("application/octet-stream", [this, nesil](size_t, httplib::DataSink& d) {
                    static const std::string parca(64 * 1024, '[');
                    // No pause at all: the wait of 0 ms only asks whether the case still runs. The
                    // body grows so quickly that the size limit should end the request before the
                    // time-out.
                    return surerken_bekle(nesil, 0ms) && d.write(parca.data(), parca.size());
                });
                break;
            case Ariza::Cok429:
                c.status = 429;
                // Longer than UST_SINIR, so a client that really sat out the 30 seconds would fail
                // the time check of its case.
                c.set_header("Retry-After", "30");
                c.set_content("Too Many Requests", "text/plain");
                break;
            case Ariza::Hata5xx:
                c.status = 503;
                c.set_content("Service Unavailable", "text/plain");
                break;
            case Ariza::Kesik:
                // announces 1000 bytes, sends 10 and closes
                c.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& d) {
                    // The ten bytes open a Google answer and break off inside its first string.
                    // Returning false then drops the connection with 990 announced bytes unsent.
                    d.write("[[[\"yarim ", 10);
                    return false;
                });
                break;
            case Ariza::GzipBombasi: {
                // Static, so the 64 MB are compressed once and shared by all the clients. The
                // header is set by hand because the body is already compressed.
                static const std::string bomba = test::gzip_sifirlar(64 * 1024 * 1024);
                c.set_header("Content-Encoding", "gzip");
                c.set_content(bomba, "application/octet-stream");
                break;
            }
            case Ariza::ElliMB: {
                // a well-formed answer whose one text is 50 MB long
                const std::string bas = h == Hedef::Google     ? "[[[\""
                                        : h == Hedef::MyMemory ? "{\"responseStatus\":200,\"responseData\":{\"translatedText\":\""
                                                               : "{\"tag_name\":\"v99.0.0\",\"body\":\"";
                const std::string son = h == Hedef::Google ? "\",\"x\",null,null,10]],null,\"en\"]" : "\"}}";
                constexpr std::size_t ORTA = 50u * 1024 * 1024;
                // The full length is announced up front, but the body is made piece by piece as it
                // is sent, so the 50 MB are never held in memory here.
                c.set_content_provider(bas.size() + ORTA + son.size(), "application/octet-stream",
                                       [bas, son](size_t konum, size_t uzunluk, httplib::DataSink& d) {
                                           static const std::string a(64 * 1024, 'a');
                                           std::string parca;
                                           // `konum` selects the part. For Google the opening is 4
                                           // bytes: offset 0 sends those, offset 4 starts the run
                                           // of 'a' in pieces of up to 64 KB, and offset 52428804
                                           // (4 + 50 MB) sends the closing.
                                           if (konum < bas.size()) parca = bas.substr(konum);
                                           else if (konum < bas.size() + ORTA)
                                               parca = a.substr(0, std::min(a.size(), bas.size() + ORTA - konum));
                                           else parca = son.substr(konum - bas.size() - ORTA);
                                           // `uzunluk` is what is still owed of the announced
                                           // length; a piece must not go beyond it.
                                           parca.resize(std::min(parca.size(), uzunluk));
                                           return d.write(parca.data(), parca.size());
                                       });
                break;
            }
            case Ariza::YanlisTur:
                // The length is given because the bytes contain zeros; without it the string would
                // end at the first of them, after 8 bytes.
                c.set_content(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "image/png");
                break;
            case Ariza::GecersizUtf8:
                // The bytes 0xff and 0xfe occur nowhere in valid UTF-8. The structure around them
                // is intact, so the encoding is the only thing wrong.
                c.set_content(bicimli(h, "[[[\"\xff\xfe bozuk\",\"hello\",null,null,10]],null,\"en\"]",
                                      "{\"responseStatus\":200,\"responseData\":{\"translatedText\":\"\xff\xfe\"}}",
                                      "{\"tag_name\":\"v99\xff\",\"assets\":[]}"),
                              "application/json");
                break;
            case Ariza::YanlisBicim:
                // All three are valid JSON of the wrong kind: an object where Google's answer is
                // an array, and arrays where the other two are objects.
                c.set_content(bicimli(h, R"({"sentences": []})", "[1, 2, 3]", "[]"), "application/json");
                break;
            case Ariza::DerinJson:
                c.set_content(bicimli(h, derin, derin, derin), "application/json");
                break;
            case Ariza::Html:
                c.set_content("<html><body>Sign in to the Wi-Fi</body></html>", "text/html");
                break;
            // The client has to refuse this target itself; the expected text is a rejected
            // address, not a failed connection.
            case Ariza::DisAdreseYonlendirme: c.set_redirect("http://example.com/tarvix", 302); break;
            // a POST keeps its method only through 307
            case Ariza::YonlendirmeDongusu: c.set_redirect(r.path, r.method == "POST" ? 307 : 302); break;
        }
    }

    // Guards `arizalar_` and `nesil_`, which the test thread changes while handlers read them.
    // Mutable, because adres() is const and locks it too.
    mutable std::mutex kilit_;
    std::condition_variable kosul_;
    std::map<Hedef, Ariza> arizalar_;
    std::uint64_t nesil_ = 0;
    int kapali_port_ = 0;
    test::YerelSunucu sunucu_;  // last: it stops before the state its handlers use goes away
};

// What one client ended in: the text the program shows for the failure, or the success it must
// not have had.
struct Sonuc {
    // Also set when a case could not be carried out as planned, so that the test fails and prints
    // `metin` as the reason.
    bool basarili = false;
    std::string metin;
};

class AgArizalari : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs that run at the same time out of each other's
        // folder.
        klasor = fs::temp_directory_path() / ("tarvix_ag_arizalari_" + std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(klasor);
        fs::create_directories(klasor);
    }
    void TearDown() override { fs::remove_all(klasor); }

    // Each call starts without a cache file, so a translation kept from an earlier case can't
    // stand in for a request. The addresses are fixed here, which is why the faults must already
    // be set.
    Cevirmen cevirmen() {
        fs::remove(klasor / "onbellek.json");
        auto istemci = std::make_shared<WebCeviriIstemcisi>(
            sunucu.adres(Hedef::Google), sunucu.adres(Hedef::MyMemory),
            std::chrono::milliseconds(static_cast<int>(ZAMAN_ASIMI * 1000)));
        return Cevirmen(klasor / "sozluk.json", klasor / "onbellek.json", {istemci, std::make_shared<HizliSaat>()});
    }
    // The translator's chain becomes the one engine `h`, at the faulty server's address.
    void zincir_kur(Cevirmen& c, Hedef h) {
        const ZincirHedefi& z = zincir_hedefi(h);
        MotorAyari a;
        a.adres = sunucu.adres(h);
        // Takes off the part the engine adds itself: for the language model
        // ".../v1/chat/completions" becomes ".../v1", while for DeepL nothing is removed.
        a.adres.resize(a.adres.size() - std::string_view(z.eklenen).size());
        if (z.anahtarli) a.anahtar = "ariza-anahtari";
        a.zaman_asimi = std::chrono::milliseconds(static_cast<int>(ZAMAN_ASIMI * 1000));
        // The settings are captured by value, because the factory is handed to the translator and
        // must not refer to a local of this function.
        c.zincir_kur({{z.ad}, [a](const std::string& ad) { return motor_olustur(ad, a); }});
    }

    Sonuc calistir(Hedef h, Ariza ariza) {
        const std::string satir = "is anyone selling elixirs";
        switch (h) {
            case Hedef::Google: {
                Cevirmen c = cevirmen();
                const std::string s = c.cevir(satir, "en", "tr");
                // A line that comes back unchanged counts as not translated, and the reason is
                // then read from the translator's last warning.
                return {s != satir, c.son_uyari().value_or("")};
            }
            case Hedef::MyMemory: {
                // Google down three times over: the third call goes to MyMemory at once
                Cevirmen c = cevirmen();
                c.cevir("first english line", "en", "tr");
                c.cevir("second english line", "en", "tr");
                const std::string s = c.cevir(satir, "en", "tr");
                // Without the switch the case would test Google again. It is reported as a
                // success, so the test fails and names the cause.
                if (c.aktif_motor() != "mymemory") return {true, "MyMemory'ye gecilmedi"};
                return {s != satir, c.son_uyari().value_or("")};
            }
            case Hedef::Surum: {
                // Set only around the call, so the check asks the local server and later code
                // finds the variable gone.
                qputenv("TARVIX_GITHUB_API_URL", QByteArray::fromStdString(sunucu.api_koku()));
                const DenetimSonucu d = guncelle::denetle("sahip/tarvix", "1.0.0", ZAMAN_ASIMI);
                qunsetenv("TARVIX_GITHUB_API_URL");
                return {d.durum != DenetimDurumu::olculemedi, d.bilgi};
            }
            case Hedef::Indirme: {
                const fs::path hedef = klasor / "tarvix-99.0.0.zip";
                // The endless stream is the download of a release that gave no size, whose whole
                // bound is short here.
                guncelle::IndirmeSuresi sure;
                sure.boyutsuz = 2s;
                const bool suregen = ariza == Ariza::SuregenAkis;
                try {
                    // For the endless stream the size is 0 and the short limit of 2 seconds
                    // applies; every other fault runs with the expected 4096 bytes and the default
                    // limits.
                    guncelle::indir(sunucu.adres(Hedef::Indirme), hedef, suregen ? 0 : ARSIV_BOYUTU, {}, ZAMAN_ASIMI, {},
                                    suregen ? sure : guncelle::IndirmeSuresi{});
                } catch (const std::exception& e) {
                    // A failed download must not leave a file at its destination, so one found
                    // there counts as a success that should not have happened.
                    if (fs::exists(hedef)) return {true, "yarim dosya kaldi"};
                    return {false, std::string("İndirme başarısız: ") + e.what()};
                }
                return {true, "indirildi"};
            }
            default: {
                Cevirmen c = cevirmen();
                zincir_kur(c, h);
                const std::string s = c.cevir(satir, "en", "tr");
                return {s != satir, c.son_uyari().value_or("")};
            }
        }
        return {};
    }

    fs::path klasor;
    ArizaliSunucu sunucu;
};

TEST_F(AgArizalari, HerArizaKendiHataMetniyleVeZamanindaBiter) {
    const std::string G = "Bazi satirlar cevrilemedi: Google: ";
    const std::string M = "Bazi satirlar cevrilemedi: MyMemory: ";
    const std::string I = "İndirme başarısız: ";
    const std::string Z = "Bazi satirlar cevrilemedi: ";
    struct Durum {
        const char* ad;
        Ariza ariza;
        // The expected start of the text per client (Google, MyMemory, check, download, the chain's
        // engines, "%s" standing for the engine's name); the check's reason is matched anywhere.
        // nullptr: the case means nothing for that client.
        const char* beklenen[5];
    };
    const Durum durumlar[] = {
        // A translation says it without libcurl's English and without the engine's name.
        {"baglanti reddedildi", Ariza::Reddedildi,
         {ULASILAMIYOR, ULASILAMIYOR, "baglanti kurulamadi", "baglanti kurulamadi", ULASILAMIYOR}},
        {"zaman asimi", Ariza::ZamanAsimi, {"zaman asimi", "zaman asimi", "zaman asimi", "zaman asimi", "%s: zaman asimi"}},
        {"yavas damla", Ariza::YavasDamla, {"zaman asimi", "zaman asimi", "zaman asimi", "zaman asimi", "%s: zaman asimi"}},
        {"suregen akis", Ariza::SuregenAkis,
         {"zaman asimi", "zaman asimi", "zaman asimi", "indirme 2 saniyede bitmedi; bağlantı çok yavaş",
          "%s: zaman asimi"}},
        {"bitmeyen govde", Ariza::SonsuzGovde,
         {"yanit cok buyuk", "yanit cok buyuk", "yanit cok buyuk", "indirilen veri beklenen boyutu (4096 bayt) asti", "%s: yanit cok buyuk"}},
        {"429 Retry-After", Ariza::Cok429, {"HTTP 429", "HTTP 429", "sunucu HTTP 429 dondu", "sunucu HTTP 429 dondu", "%s istek sınırına ulaştı; "}},
        {"5xx", Ariza::Hata5xx, {"HTTP 503", "HTTP 503", "sunucu HTTP 503 dondu", "sunucu HTTP 503 dondu", "%s: HTTP 503"}},
        {"yarim kesilen", Ariza::Kesik,
         {"istek basarisiz", "istek basarisiz", "istek basarisiz", "istek basarisiz: cevap yarıda kesildi", "%s: istek basarisiz"}},
        {"gzip bombasi", Ariza::GzipBombasi,
         {"yanit cok buyuk", "yanit cok buyuk", "yanit cok buyuk", "indirilen veri beklenen boyutu (4096 bayt) asti", "%s: yanit cok buyuk"}},
        {"50 MB", Ariza::ElliMB,
         {"yanit cok buyuk", "yanit cok buyuk", "yanit cok buyuk", "indirilen veri beklenen boyutu (4096 bayt) asti", "%s: yanit cok buyuk"}},
        {"yanlis icerik turu", Ariza::YanlisTur,
         {"Google yaniti anlasilamadi", "MyMemory yaniti anlasilamadi", "yanit gecerli JSON degil", "indirme eksik", "%s: %s yanıtı anlaşılamadı"}},
        {"gecersiz UTF-8", Ariza::GecersizUtf8,
         {"Google yaniti anlasilamadi", "MyMemory yaniti anlasilamadi", "yanit gecerli JSON degil", nullptr, "%s: %s yanıtı anlaşılamadı"}},
        {"yanlis bicimli JSON", Ariza::YanlisBicim,
         {"Google yaniti anlasilamadi", "MyMemory yaniti anlasilamadi", "yanit beklenen bicimde degil", nullptr, "%s: %s yanıtı anlaşılamadı"}},
        // how deep nesting reads is the JSON reader's business; here it must only fail, and in time
        {"derin JSON", Ariza::DerinJson, {"", "", "", nullptr, "%s: "}},
        {"HTML", Ariza::Html,
         {"Google yaniti anlasilamadi", "MyMemory yaniti anlasilamadi", "yanit gecerli JSON degil", "indirme eksik", "%s: %s yanıtı anlaşılamadı"}},
        {"dis http adrese yonlendirme", Ariza::DisAdreseYonlendirme,
         {"adres reddedildi", "adres reddedildi", "adres reddedildi", "adres reddedildi", "%s: adres reddedildi"}},
        {"yonlendirme dongusu", Ariza::YonlendirmeDongusu,
         {"cok fazla yonlendirme", "cok fazla yonlendirme", "cok fazla yonlendirme", "cok fazla yonlendirme", "%s: cok fazla yonlendirme"}},
    };

    std::string tablo = "| durum | istemci | sonuc | saniye |\n|---|---|---|---|\n";
    for (const auto& d : durumlar) {
        for (Hedef h : HEDEFLER) {
            const int i = static_cast<int>(h);
            SCOPED_TRACE(std::string(d.ad) + " / " + HEDEF_ADLARI[i]);
            std::map<Hedef, Ariza> arizalar{{h, d.ariza}};
            // MyMemory is reached only after Google has failed, so Google gets a fault of its own,
            // a plain 503 that is answered at once.
            if (h == Hedef::MyMemory) arizalar[Hedef::Google] = Ariza::Hata5xx;
            const int sutun = zincirde(h) ? 4 : i;
            // Skipped before a fault is set, so nothing has to be undone.
            if (!d.beklenen[sutun]) continue;
            // Must come before calistir(), which reads the addresses and with them the closed port
            // of a refused target.
            sunucu.ariza_kur(arizalar);

            const auto basla = std::chrono::steady_clock::now();
            const Sonuc s = calistir(h, d.ariza);
            const double sure = std::chrono::duration<double>(std::chrono::steady_clock::now() - basla).count();
            // Called after the time is taken, so that freeing the stalled handlers is not counted.
            // It also keeps them from occupying server threads during the next case.
            sunucu.durumu_bitir();

            EXPECT_FALSE(s.basarili) << s.metin;
            EXPECT_LT(sure, UST_SINIR);
            switch (h) {
                case Hedef::Google:
                case Hedef::MyMemory:
                    // Compared as text, not as pointers. This message stands alone, so the whole
                    // warning must equal it, without the usual prefix and engine name.
                    if (d.beklenen[i] == std::string(ULASILAMIYOR))
                        EXPECT_EQ(s.metin, ULASILAMIYOR);
                    else
                        EXPECT_TRUE(s.metin.starts_with((h == Hedef::Google ? G : M) + d.beklenen[i])) << s.metin;
                    break;
                case Hedef::Surum:
                    // For the deep JSON the expected text is empty and would be found in anything;
                    // this line is what still demands a reason there.
                    EXPECT_FALSE(s.metin.empty());
                    EXPECT_NE(s.metin.find(d.beklenen[i]), std::string::npos) << s.metin;
                    break;
                case Hedef::Indirme: EXPECT_TRUE(s.metin.starts_with(I + d.beklenen[i])) << s.metin; break;
                default: {
                    if (d.beklenen[4] == std::string(ULASILAMIYOR)) {
                        EXPECT_EQ(s.metin, ULASILAMIYOR);
                        break;
                    }
                    std::string b = d.beklenen[4];
                    // Every "%s" gets the same name: "%s: %s yanıtı anlaşılamadı" becomes "DeepL:
                    // DeepL yanıtı anlaşılamadı". The loop ends because no name contains "%s"
                    // itself.
                    for (std::size_t k = b.find("%s"); k != std::string::npos; k = b.find("%s"))
                        b.replace(k, 2, HEDEF_ADLARI[i]);
                    EXPECT_TRUE(s.metin.starts_with(Z + b)) << s.metin;
                    break;
                }
            }
            char saniye[16];
            std::snprintf(saniye, sizeof saniye, "%.2f", sure);
            tablo += std::string("| ") + d.ad + " | " + HEDEF_ADLARI[i] + " | " + s.metin.substr(0, 110) + " | " +
                     saniye + " |\n";
        }
    }
    // Passed as an argument, so a percent sign in a client's message is not taken for a format.
    std::printf("%s", tablo.c_str());
}

}  // namespace
