/*
 * Runs the HTTP client against servers started inside the test process and checks which addresses
 * it accepts and how a transfer ends on redirects, time-outs, cancellation, size limits and
 * certificates. A server test registers its handlers, starts the server and then builds addresses
 * from it. Failures come back in the answer instead of as exceptions: tamam tells whether an HTTP
 * answer was received whole, basarili() also needs a good status, and tur names the kind of
 * failure. Handlers run outside the test's thread, so flags and counters they write are atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <new>
#include <optional>
#include <stop_token>
#include <thread>

#include <QCoreApplication>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "net/http.h"
#include "unit/net_sunucu.h"
#include "unit/sikistir.h"

using namespace tarvix;
using namespace std::chrono_literals;
using test::YerelSunucu;

namespace {

TEST(NetAdres, YalnizcaHttpsVeYerelMakineyeDuzHttp) {
    struct Durum {
        const char* url;
        bool izinli;
    };
    const Durum durumlar[] = {
        {"https://translate.googleapis.com/translate_a/single", true},
        {"HTTPS://api.github.com/", true},
        {"http://127.0.0.1:8080/get", true},
        {"http://127.4.5.6/", true},
        {"http://localhost:1/x", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:9/", true},
        {"http://example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"kesinlikle adres degil", false},
        {"", false},
    };
    for (const auto& d : durumlar) {
        std::string neden;
        EXPECT_EQ(net::adres_izinli(d.url, &neden), d.izinli) << d.url;
        if (!d.izinli) {
            EXPECT_FALSE(neden.empty()) << d.url;
        }
    }
}

TEST(NetAdres, DegerlerYuzdeIleKodlanir) {
    EXPECT_EQ(net::kodla("a b&c=d|e"), "a%20b%26c%3Dd%7Ce");
    // Encoding works on UTF-8 bytes, not characters: the letter becomes the two bytes C4 9F and
    // the newline 0A.
    EXPECT_EQ(net::kodla("ğ\n"), "%C4%9F%0A");
    EXPECT_EQ(net::kodla("Az09-_.~"), "Az09-_.~");
}

TEST(NetIstek, GetBasliklarlaGiderPostGovdesiyleVarsayilanTurdeGider) {
    YerelSunucu s;
    s->Get("/al", [](const httplib::Request& r, httplib::Response& c) {
        c.set_header("X-RateLimit-Remaining", "59");
        c.set_content("x=" + r.get_header_value("X-Deneme") + " ua=" + r.get_header_value("User-Agent"),
                      "text/plain");
    });
    s->Post("/gonder", [](const httplib::Request& r, httplib::Response& c) {
        c.set_content(r.get_header_value("Content-Type") + "|" + r.body, "text/plain");
    });
    s.baslat();
    net::HttpIstemcisi h;

    const auto g = h.get(s.adres("/al"), {{"X-Deneme", "evet"}});
    ASSERT_TRUE(g.basarili()) << g.hata;
    // The whole User-Agent is spelled out, so a change to the version the client sends must be
    // matched here.
    EXPECT_EQ(g.govde, "x=evet ua=Tarvix/1.4.5");
    EXPECT_EQ(g.icerik_turu, "text/plain");
    // The server sent this header in mixed case; the lookup must ignore case.
    EXPECT_EQ(g.baslik("x-ratelimit-remaining"), "59");

    const auto p = h.post(s.adres("/gonder"), "q=a%20b&sl=en");
    ASSERT_TRUE(p.basarili()) << p.hata;
    // The body arrives as given: %20 is neither decoded nor encoded a second time, so callers
    // encode values themselves.
    EXPECT_EQ(p.govde, "application/x-www-form-urlencoded|q=a%20b&sl=en");
}

TEST(NetIstek, HataDurumuYanitOlarakDonerBaglantiKurulamazsaHataTuruBelli) {
    YerelSunucu s;
    s->Get("/yok", [](const httplib::Request&, httplib::Response& c) {
        c.status = 503;
        c.set_content("bakimda", "text/plain");
    });
    s.baslat();
    net::HttpIstemcisi h;
    const auto y = h.get(s.adres("/yok"));
    // An error status is still a complete answer, with its status and body kept; only basarili()
    // turns false.
    EXPECT_TRUE(y.tamam);
    EXPECT_FALSE(y.basarili());
    EXPECT_EQ(y.durum, 503);
    EXPECT_EQ(y.govde, "bakimda");

    // The address is taken while the server runs; after durdur() nothing listens on that port and
    // the connection fails.
    const std::string kapali = s.adres("/yok");
    s.durdur();
    const auto k = h.get(kapali);
    EXPECT_FALSE(k.tamam);
    EXPECT_EQ(k.tur, net::HataTuru::Ulasilamadi);
    EXPECT_FALSE(k.hata.empty());
}

TEST(NetIstek, YavasSunucuZamanAsimiylaKesilir) {
    YerelSunucu s;
    s->Get("/yavas", [&](const httplib::Request&, httplib::Response& c) {
        s.bekle();
        c.set_content("gec", "text/plain");
    });
    s.baslat();
    net::Istek i;
    i.url = s.adres("/yavas");
    // Short enough to expire while the handler is still holding its answer back.
    i.zaman_asimi = 300ms;
    const auto y = net::HttpIstemcisi{}.gonder(i);
    EXPECT_FALSE(y.tamam);
    EXPECT_EQ(y.tur, net::HataTuru::ZamanAsimi);
    EXPECT_NE(y.hata.find("zaman asimi"), std::string::npos);
}

// Closing the program stops a request whose server never answers: the answer is a cancellation,
// given while the server still holds the request (its own time-out and the client's are far off).
TEST(NetIstek, DurdurmaAskidakiIstegiBitirir) {
    YerelSunucu s;
    std::atomic<bool> geldi{false}, cevaplandi{false};
    s->Get("/askida", [&](const httplib::Request&, httplib::Response& c) {
        geldi = true;
        s.bekle(std::chrono::seconds(60));
        cevaplandi = true;
        c.set_content("gec", "text/plain");
    });
    s.baslat();
    std::stop_source kapanis;
    net::Istek i;
    i.url = s.adres("/askida");
    i.zaman_asimi = 60s;
    i.durdurma = kapanis.get_token();
    // Waits until the handler has been entered, so that the stop meets a request in flight and not
    // one that has yet to connect.
    std::thread durdurucu([&] {
        while (!geldi) std::this_thread::sleep_for(1ms);
        kapanis.request_stop();
    });
    const auto y = net::HttpIstemcisi{}.gonder(i);
    durdurucu.join();
    EXPECT_FALSE(y.tamam);
    EXPECT_EQ(y.tur, net::HataTuru::Iptal);
    // Still false because the handler's wait has not ended: the stop token finished the request,
    // not a late answer.
    EXPECT_FALSE(cevaplandi);
    // Once stopped, a request does not even connect.
    geldi = false;
    const auto sonra = net::HttpIstemcisi{}.gonder(i);
    EXPECT_EQ(sonra.tur, net::HataTuru::Iptal);
    EXPECT_FALSE(geldi);
}

TEST(NetYonlendirme, IzlenirPostGetOlurUzakDuzHttpReddedilir) {
    YerelSunucu s;
    s->Get("/a", [](const httplib::Request&, httplib::Response& c) { c.set_redirect("/b", 302); });
    s->Get("/b", [](const httplib::Request& r, httplib::Response& c) { c.set_content("b:" + r.method, "text/plain"); });
    // 303 turns the POST into a GET. /b is registered for GET alone, so a repeated POST would not
    // reach its handler.
    s->Post("/p", [](const httplib::Request&, httplib::Response& c) { c.set_redirect("/b", 303); });
    // 307 keeps both method and body, which /yankila proves by returning x=1.
    s->Post("/p307", [](const httplib::Request&, httplib::Response& c) { c.set_redirect("/yankila", 307); });
    s->Post("/yankila", [](const httplib::Request& r, httplib::Response& c) { c.set_content("yankı:" + r.body, "text/plain"); });
    s->Get("/disari", [](const httplib::Request&, httplib::Response& c) {
        c.set_redirect("http://example.com/kotu", 302);
    });
    s->Get("/dongu", [](const httplib::Request&, httplib::Response& c) { c.set_redirect("/dongu", 302); });
    s.baslat();
    net::HttpIstemcisi h;

    const auto a = h.get(s.adres("/a"));
    ASSERT_TRUE(a.basarili()) << a.hata;
    EXPECT_EQ(a.govde, "b:GET");
    EXPECT_EQ(a.son_url, s.adres("/b"));

    EXPECT_EQ(h.post(s.adres("/p"), "x=1").govde, "b:GET");
    EXPECT_EQ(h.post(s.adres("/p307"), "x=1").govde, "yankı:x=1");

    const auto d = h.get(s.adres("/disari"));
    EXPECT_FALSE(d.tamam);
    EXPECT_EQ(d.tur, net::HataTuru::Adres);
    // After a refusal son_url names the target that was refused, not the address that redirected
    // to it.
    EXPECT_EQ(d.son_url, "http://example.com/kotu");

    const auto l = h.get(s.adres("/dongu"));
    // The loop has no natural end, so this result also shows that the client limits how many
    // redirects it follows.
    EXPECT_EQ(l.tur, net::HataTuru::Yonlendirme);
}

TEST(NetIstek, UzakDuzHttpHicBaglanmadanReddedilir) {
    // The .invalid domain is reserved and does not resolve, so a client that tried to connect
    // would report an unreachable host instead of a refused address.
    const auto y = net::HttpIstemcisi{}.get("http://example.invalid/x");
    EXPECT_FALSE(y.tamam);
    EXPECT_EQ(y.tur, net::HataTuru::Adres);
}

// The bound counts decoded bytes and stops the transfer there: neither a gzip bomb nor an endless
// body grows past it, and an answer exactly at the bound is whole.
TEST(NetSinir, GovdeSiniriAsilincaAktarimDurur) {
    constexpr std::int64_t SINIR = 1024 * 1024;
    // 64 MiB of zeros shrink to far less than SINIR in gzip, so a bound on the bytes received over
    // the wire would let them through.
    const std::string bomba = test::gzip_sifirlar(64 * SINIR);
    YerelSunucu s;
    auto sonsuz = [](int durum) {
        return [durum](const httplib::Request&, httplib::Response& c) {
            c.status = durum;
            // A chunked answer announces no length, so the client can't refuse it up front and has
            // to count as it reads. The provider is called again and again until write() fails,
            // which happens once the client hangs up.
            c.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& d) {
                static const std::string parca(64 * 1024, 'a');
                return d.write(parca.data(), parca.size());
            });
        };
    };
    s->Get("/buyuk", [](const httplib::Request&, httplib::Response& c) {
        c.set_content(std::string(2 * SINIR, 'b'), "application/octet-stream");
    });
    s->Get("/tam", [](const httplib::Request&, httplib::Response& c) {
        c.set_content(std::string(SINIR, 't'), "application/octet-stream");
    });
    s->Get("/bomba", [&](const httplib::Request&, httplib::Response& c) {
        c.set_header("Content-Encoding", "gzip");
        c.set_content(bomba, "application/octet-stream");
    });
    s->Get("/sonsuz", sonsuz(200));
    s->Get("/sonsuz-hata", sonsuz(500));
    s->Get("/basliklar", [](const httplib::Request&, httplib::Response& c) {
        // Some 4000 lines of about 95 bytes make roughly 380 KB, less than SINIR, and the body is
        // two bytes. Headers therefore need a tighter bound of their own, reported as the same
        // kind of failure.
        for (int i = 0; i < 4000; ++i) c.set_header("X-Dolgu-" + std::to_string(i), std::string(80, 'h'));
        c.set_content("{}", "application/json");
    });
    s.baslat();

    struct Durum {
        const char* yol;
        bool alici;  // streamed to a receiver instead of collected
        bool basarili;
    };
    const Durum durumlar[] = {
        {"/buyuk", false, false}, {"/bomba", false, false},      {"/sonsuz", false, false},
        {"/sonsuz", true, false}, {"/sonsuz-hata", true, false}, {"/basliklar", false, false},
        {"/tam", false, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.yol) + (d.alici ? " alici" : ""));
        std::int64_t alinan = 0;
        net::Istek i;
        i.url = s.adres(d.yol);
        i.zaman_asimi = 20s;
        i.en_cok_bayt = SINIR;
        // The receiver accepts every piece, so it is the bound that ends the transfer and not a
        // cancellation.
        if (d.alici) i.alici = [&](std::string_view p) {
            alinan += static_cast<std::int64_t>(p.size());
            return true;
        };
        const auto y = net::HttpIstemcisi{}.gonder(i);
        // Data goes either to the receiver or into govde, as with the error page of /sonsuz-hata;
        // the sum holds the bound on both paths.
        EXPECT_LE(static_cast<std::int64_t>(y.govde.size()) + alinan, SINIR);
        if (d.basarili) {
            EXPECT_TRUE(y.basarili()) << y.hata;
            EXPECT_EQ(y.govde.size(), static_cast<std::size_t>(SINIR));
        } else {
            EXPECT_FALSE(y.tamam);
            EXPECT_EQ(y.tur, net::HataTuru::CokBuyuk);
            EXPECT_TRUE(y.hata.starts_with("yanit cok buyuk")) << y.hata;
        }
    }
}

// Out of memory while a piece arrives, or a receiver that throws, ends this transfer with a
// failure: an exception unwinding through libcurl's C frames would end the process.
TEST(NetSinir, GeriCagirmaIstisnasiAktarimiHatayaCevirir) {
    YerelSunucu s;
    s->Get("/veri", [](const httplib::Request&, httplib::Response& c) {
        c.set_content(std::string(100 * 1024, 'v'), "application/octet-stream");
    });
    s.baslat();
    struct Durum {
        std::function<void(net::Istek&)> kur;
        const char* hata;
    };
    const Durum durumlar[] = {
        {[](net::Istek& i) { i.alici = [](std::string_view) -> bool { throw std::bad_alloc(); }; },
         "yanit islenemedi: bellek yetmedi"},
        {[](net::Istek& i) {
             i.ilerleme = [](std::int64_t, std::int64_t) -> bool { throw std::runtime_error("ilerleme bozuk"); };
         },
         "yanit islenemedi: ilerleme bozuk"},
    };
    for (const auto& d : durumlar) {
        net::Istek i;
        i.url = s.adres("/veri");
        d.kur(i);
        net::Yanit y;
        EXPECT_NO_THROW(y = net::HttpIstemcisi{}.gonder(i));
        EXPECT_FALSE(y.tamam);
        EXPECT_EQ(y.hata, d.hata);
        // and the client is fine afterwards
        EXPECT_TRUE(net::HttpIstemcisi{}.get(s.adres("/veri")).basarili());
    }
}

TEST(NetYenidenDene, SaniyeYaDaHttpTarihi) {
    const std::time_t simdi = 1445412480;  // Wed, 21 Oct 2015 07:28:00 GMT
    struct Durum {
        const char* deger;
        std::optional<std::int64_t> saniye;
    };
    // The current time is a parameter, which keeps the date cases fixed: 07:29:30 minus 07:28:00
    // gives 90 seconds. A past date gives zero, a number too large for the type is capped at 366
    // days, and signs, fractions and words give no value.
    const Durum durumlar[] = {
        {"120", 120},
        {" 7 ", 7},
        {"0", 0},
        {"Wed, 21 Oct 2015 07:29:30 GMT", 90},
        {"Wed, 21 Oct 2015 07:00:00 GMT", 0},  // already past
        {"99999999999999999999999", 366LL * 24 * 3600},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"yakinda", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& d : durumlar) {
        const auto s = net::yeniden_deneme_suresi(d.deger, simdi);
        ASSERT_EQ(s.has_value(), d.saniye.has_value()) << d.deger;
        if (s) {
            EXPECT_EQ(s->count(), *d.saniye) << d.deger;
        }
    }
}

TEST(NetIlerleme, AliciParcalariAlirIlerlemeToplamaUlasirIkisiDeIptalEdebilir) {
    const std::string veri(200 * 1024, 'x');
    YerelSunucu s;
    s->Get("/dosya", [&](const httplib::Request&, httplib::Response& c) { c.set_content(veri, "application/zip"); });
    s->Get("/eksik", [](const httplib::Request&, httplib::Response& c) {
        c.status = 404;
        c.set_content(R"({"message": "Not Found"})", "application/json");
    });
    s.baslat();
    net::HttpIstemcisi h;

    std::string toplanan;
    std::int64_t son_alinan = 0, son_toplam = 0;
    net::Istek i;
    i.url = s.adres("/dosya");
    i.alici = [&](std::string_view p) {
        toplanan += p;
        return true;
    };
    i.ilerleme = [&](std::int64_t a, std::int64_t t) {
        son_alinan = a;
        son_toplam = t;
        return true;
    };
    const auto y = h.gonder(i);
    ASSERT_TRUE(y.basarili()) << y.hata;
    EXPECT_TRUE(y.govde.empty());
    EXPECT_EQ(toplanan, veri);
    EXPECT_EQ(son_toplam, static_cast<std::int64_t>(veri.size()));
    EXPECT_EQ(son_alinan, static_cast<std::int64_t>(veri.size()));

    // an error page never reaches the receiver; it stays in the answer for the message
    toplanan.clear();
    // The same request is used again with both callbacks still set, so the empty toplanan shows
    // that the 404 status kept the body away from the receiver.
    i.url = s.adres("/eksik");
    const auto e = h.gonder(i);
    EXPECT_EQ(e.durum, 404);
    EXPECT_EQ(e.govde, R"({"message": "Not Found"})");
    EXPECT_TRUE(toplanan.empty());

    i.url = s.adres("/dosya");
    // A receiver returning false counts as a cancellation; the progress callback still agrees to
    // everything here.
    i.alici = [](std::string_view) { return false; };
    EXPECT_EQ(h.gonder(i).tur, net::HataTuru::Iptal);

    // Without a receiver only the progress callback can cancel. It agrees while nothing has
    // arrived and refuses at the first bytes, for example at 16384, so the transfer is stopped
    // midway.
    i.alici = nullptr;
    i.ilerleme = [](std::int64_t a, std::int64_t) { return a == 0; };
    EXPECT_EQ(h.gonder(i).tur, net::HataTuru::Iptal);
}

// ---- TLS: a certificate made for this run -----------------------------------------------------

struct Sertifika {
    // Owned by this struct and freed in its destructor. Both OpenSSL free functions accept null,
    // so a half-built object can be destroyed too.
    EVP_PKEY* anahtar = nullptr;
    X509* sertifika = nullptr;
    std::filesystem::path pem;
    ~Sertifika() {
        X509_free(sertifika);
        EVP_PKEY_free(anahtar);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code e;
        std::filesystem::remove(pem, e);
    }
};

std::unique_ptr<Sertifika> sertifika_yap() {
    // Held by pointer because copying the struct would free the key and certificate twice.
    auto s = std::make_unique<Sertifika>();
    s->anahtar = EVP_EC_gen("P-256");
    s->sertifika = X509_new();
    X509* x = s->sertifika;
    // The stored value 2 means X.509 version 3, the version that allows the extensions added
    // below.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from a minute ago until an hour from now, so it is already in force when the handshake
    // comes.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, s->anahtar);
    X509_NAME* ad = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(ad, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject: the certificate signs itself and can be its own trust anchor.
    X509_set_issuer_name(x, ad);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // The client connects by IP address, which is matched against an IP entry in the alternative
    // names. CA:TRUE lets the same certificate act as the authority given in ca_dosyasi.
    for (auto [nid, deger] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, deger);
        X509_add_ext(x, e, -1);
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_EXTENSION_free(e);
    }
    // Signing comes last because the signature covers the fields and extensions set above; a later
    // change would invalidate it.
    X509_sign(x, s->anahtar, EVP_sha256());
    // The process id keeps test processes running at the same time from overwriting or deleting
    // each other's file.
    s->pem = std::filesystem::temp_directory_path() /
             ("tarvix_net_ca_" + std::to_string(QCoreApplication::applicationPid()) + ".pem");
    FILE* f = std::fopen(s->pem.string().c_str(), "wb");
    PEM_write_X509(f, x);
    std::fclose(f);
    return s;
}

TEST(NetSertifika, TanimadigiSertifikayiReddederGuvenilenleBaglanir) {
    auto ser = sertifika_yap();
    ASSERT_NE(ser->sertifika, nullptr);
    YerelSunucu s(std::make_unique<httplib::SSLServer>(ser->sertifika, ser->anahtar));
    s->Get("/gizli", [](const httplib::Request&, httplib::Response& c) { c.set_content("tamam", "text/plain"); });
    s.baslat();
    net::HttpIstemcisi h;

    // Server and certificate are the same for both requests; only the authority file differs, so
    // trust alone decides the outcome.
    const auto red = h.get(s.adres("/gizli", "https"));
    EXPECT_FALSE(red.tamam);
    EXPECT_EQ(red.tur, net::HataTuru::Sertifika) << red.hata;

    net::Istek i;
    i.url = s.adres("/gizli", "https");
    i.ca_dosyasi = ser->pem.string();
    const auto y = h.gonder(i);
    ASSERT_TRUE(y.basarili()) << y.hata;
    EXPECT_EQ(y.govde, "tamam");
}

// An https address that redirects to plain http on this machine gives the encryption up: refused
// before any request goes there. Plain http to loopback is for addresses configured so.
TEST(NetSertifika, HttpsSifresizYerelAdreseYonlendiremez) {
    auto ser = sertifika_yap();
    ASSERT_NE(ser->sertifika, nullptr);
    YerelSunucu duz;
    std::atomic<int> duz_istek{0};
    duz->Get("/b", [&](const httplib::Request&, httplib::Response& c) {
        ++duz_istek;
        c.set_content("sifresiz", "text/plain");
    });
    duz.baslat();
    YerelSunucu s(std::make_unique<httplib::SSLServer>(ser->sertifika, ser->anahtar));
    const std::string hedef = duz.adres("/b");
    s->Get("/yonlendir", [&](const httplib::Request&, httplib::Response& c) { c.set_redirect(hedef, 302); });
    s.baslat();

    net::Istek i;
    i.url = s.adres("/yonlendir", "https");
    // With the certificate trusted the TLS request succeeds, which leaves the redirect as the only
    // reason to fail.
    i.ca_dosyasi = ser->pem.string();
    const auto y = net::HttpIstemcisi{}.gonder(i);
    EXPECT_FALSE(y.tamam);
    EXPECT_EQ(y.tur, net::HataTuru::Adres) << y.hata;
    EXPECT_EQ(y.son_url, hedef);
    EXPECT_EQ(duz_istek.load(), 0);
    // The same address works when asked for directly, so the refusal above came from leaving https
    // and not from the target.
    EXPECT_TRUE(net::HttpIstemcisi{}.get(hedef).basarili());  // configured as plain http itself
}

}  // namespace
