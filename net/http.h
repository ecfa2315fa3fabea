#pragma once
// The program's one HTTPS client: a small blocking wrapper over libcurl used by translation and
// self-update. Every request has a time-out, certificates are verified, redirects are followed
// hop by hop, and an address is accepted only when it is https, or plain http to this machine
// (what the tests' loopback servers use). Failures come back as values, never as exceptions.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvix::net {

using namespace std::chrono_literals;

// Largest answer body accepted unless a request names its own bound.
inline constexpr std::int64_t VARSAYILAN_GOVDE_SINIRI = 8 * 1024 * 1024;

struct Istek {
    std::string url;
    std::string yontem = "GET";  // "GET" or "POST"
    std::vector<std::pair<std::string, std::string>> basliklar;
    std::string govde;  // POST body, sent as is
    // Whole exchange, redirects included; zero means none (long downloads use `durgunluk_siniri`).
    std::chrono::milliseconds zaman_asimi = 10s;
    std::chrono::milliseconds baglanti_zaman_asimi = 10s;
    // Gives up when fewer than `en_az_hiz` bytes a second arrived for this long; zero means never.
    std::chrono::seconds durgunluk_siniri = 0s;
    std::int64_t en_az_hiz = 1;
    int en_cok_yonlendirme = 5;
    // Bytes received so far and the expected total (0 when unknown); returning false cancels.
    std::function<bool(std::int64_t alinan, std::int64_t toplam)> ilerleme;
    // When set, the body of a 2xx answer is handed over piece by piece instead of being collected
    // in the answer (the body of any other answer is collected, up to 64 KiB); returning false
    // cancels.
    std::function<bool(std::string_view parca)> alici;
    // Largest body accepted, counted after decoding (a small gzip answer can unpack to gigabytes);
    // a longer one ends the transfer at once with kind `CokBuyuk`. Zero means no bound.
    std::int64_t en_cok_bayt = VARSAYILAN_GOVDE_SINIRI;
    // Extra certificate authority bundle (PEM file); empty means the system's store only.
    std::string ca_dosyasi;
    // A stop requested here ends the exchange at once (kind `Iptal`), however long it has left.
    std::stop_token durdurma;
    // Plain http to the host of `url` whatever it is (a server the player runs on the home
    // network), redirects included while they stay on it; never together with `anahtarli`.
    bool duz_http_izinli = false;
    // The request carries a key in its headers or body: plain http only to this machine, and no
    // redirect to another origin, where the headers would follow.
    bool anahtarli = false;
};

// `Ulasilamadi`: the name did not resolve or the connection was refused; nothing reached the
// server. `Baglanti`: the connection broke during the exchange.
enum class HataTuru { Yok, Adres, ZamanAsimi, Ulasilamadi, Baglanti, Sertifika, Iptal, Yonlendirme, CokBuyuk, Diger };

struct Yanit {
    bool tamam = false;  // an HTTP answer arrived (of any status)
    long durum = 0;      // HTTP status of the final answer
    std::string govde;   // empty when `alici` took the body
    HataTuru tur = HataTuru::Yok;
    std::string hata;     // short Turkish reason when !tamam
    std::string son_url;  // address of the final answer, after redirects
    std::string icerik_turu;
    // Headers of the final answer, names in lower case, in arrival order.
    std::vector<std::pair<std::string, std::string>> basliklar;

    // Value of the first header named `ad` (any case); empty when absent.
    std::string baslik(std::string_view ad) const;

    bool basarili() const { return tamam && durum >= 200 && durum < 300; }
    // How long the server asked to be left alone ("Retry-After"), if it did.
    std::optional<std::chrono::seconds> yeniden_dene() const;
};

// A "Retry-After" value, delay seconds or an HTTP date (then counted from `simdi`), as a wait
// of zero or more seconds; nullopt when it reads as neither.
std::optional<std::chrono::seconds> yeniden_deneme_suresi(std::string_view deger,
                                                          std::time_t simdi = std::time(nullptr));

// True for https, and for http to a loopback host (localhost, 127.0.0.0/8, ::1). `neden` gets
// the reason of a refusal.
bool adres_izinli(std::string_view url, std::string* neden = nullptr);

// True when the address names this machine (localhost, 127.0.0.0/8, ::1), whatever its scheme.
bool yerel_adres(std::string_view url);

// Percent-encoding of a query or form value (RFC 3986 unreserved characters stay).
std::string kodla(std::string_view deger);

class HttpIstemcisi {
public:
    Yanit gonder(const Istek& istek) const;

    Yanit get(std::string url, std::vector<std::pair<std::string, std::string>> basliklar = {}) const;
    // POST of an application/x-www-form-urlencoded body unless the headers name another type.
    Yanit post(std::string url, std::string govde,
               std::vector<std::pair<std::string, std::string>> basliklar = {}) const;
};

}  // namespace tarvix::net
