/*
 * Carries out one blocking HTTP exchange over libcurl and returns its outcome as a Yanit. The hop
 * loop in gonder checks the address, prepares a fresh handle, lets aktar run it and turns a
 * failure into a HataTuru through aktarim_hatasi. During a transfer the libcurl callbacks share
 * one Aktarim per hop: the header callback records the status and Location first, and the body and
 * progress callbacks decide by them. Redirects come back to the loop, so a new address passes the
 * same checks as the first one. The URL helpers supply those checks and also serve callers
 * directly.
 */
#include "net/http.h"

#include <curl/curl.h>

#include <QLoggingCategory>

#include <algorithm>
#include <cctype>
#include <exception>
#include <new>
#include <memory>
#include <mutex>

#include "core/metin.h"
#include "core/surum.h"

Q_LOGGING_CATEGORY(lcNet, "tarvix.net")

namespace tarvix::net {

namespace {

// curl_global_init has to run once before other libcurl work, and older libcurl builds do not
// allow concurrent calls; call_once makes a second thread wait until the first has finished it.
void curl_hazirla() {
    static std::once_flag bayrak;
    std::call_once(bayrak, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using ortak_metin::ascii_kucuk;

// Expects a bare host, without port or scheme. An IPv6 host comes out of libcurl's URL parser in
// brackets, so "[::1]" is stripped to "::1" before the comparison.
bool yerel_makine_mi(std::string host) {
    host = ascii_kucuk(host);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host == "localhost" || host == "::1" || host == "0:0:0:0:0:0:0:1") return true;
    // 127.0.0.0/8 in dotted form only: four decimal parts, the first 127.
    int parca = 0, deger = -1, ilk = -1;
    // The added dot closes the last part, so the loop needs no extra step after it: "127.0.0.1."
    // ends four parts. An empty part leaves deger at -1 and is refused, as in "127..0.1".
    for (char c : host + ".") {
        if (c == '.') {
            if (deger < 0 || deger > 255) return false;
            if (parca == 0) ilk = deger;
            ++parca;
            deger = -1;
        } else if (c >= '0' && c <= '9') {
            deger = (deger < 0 ? 0 : deger * 10) + (c - '0');
            // Checked at each digit, so a long run of digits is refused at the first value over
            // 255 and deger cannot overflow.
            if (deger > 255) return false;
        } else {
            return false;
        }
    }
    // Exactly four parts are required: "127.1" stops at two and "127.0.0.1.example" already failed
    // at its first letter, so a name that merely begins like a loopback address is not taken for
    // one.
    return parca == 4 && ilk == 127;
}

// Headers beyond this (all lines of one answer together) end the transfer like a long body.
constexpr std::size_t BASLIK_SINIRI = 256 * 1024;

// State of a single hop, handed to the three callbacks as their user pointer. gonder creates a new
// one for each hop, so status, headers and flags of a redirect cannot leak into the next answer.
// It must stay at its address until the transfer ends.
struct Aktarim {
    // Not owned: points at the caller's request, which lives through the blocking gonder call.
    const Istek* istek = nullptr;
    std::string govde;
    long baslik_durumu = 0;
    bool konum_var = false;
    // Tells a receiver's refusal apart from other write failures, since libcurl reports both as
    // CURLE_WRITE_ERROR.
    bool alici_iptal = false;
    std::string icerik_turu;
    std::vector<std::pair<std::string, std::string>> basliklar;
    std::size_t baslik_bayti = 0;
    std::int64_t alinan = 0;  // body bytes of every hop, after decoding
    bool cok_buyuk = false;
    // An exception never crosses libcurl's C frames: a callback keeps it here and stops the transfer.
    std::exception_ptr istisna;

    // Needs the Location header as well as a 3xx status, so a 304 or a 300 without one is treated
    // as a final answer. Reliable only after the header lines have been read.
    bool yonlendirme_mi() const { return baslik_durumu >= 300 && baslik_durumu < 400 && konum_var; }
};

// Runs a callback's body; an exception is kept for after the transfer and `hata` is returned to
// libcurl, which then stops.
template <typename T, typename F>
T korumali(Aktarim* a, T hata, F&& govde) noexcept {
    try {
        return govde();
    } catch (...) {
        a->istisna = std::current_exception();
        return hata;
    }
}

// libcurl calls this once per complete header line, the status line and the closing blank line
// included. The data has no terminating zero, hence the view with an explicit length. Returning
// anything but that length stops the transfer.
size_t baslik_geldi(char* veri, size_t boyut, size_t adet, void* kullanici) {
    auto* a = static_cast<Aktarim*>(kullanici);
    return korumali<size_t>(a, 0, [&]() -> size_t {
        const std::string_view satir(veri, boyut * adet);
        if (satir.starts_with("HTTP/")) {
            // A new answer starts (after 100 Continue, or after a redirect hop).
            a->konum_var = false;
            a->icerik_turu.clear();
            a->basliklar.clear();
            a->baslik_bayti = 0;
            const auto bosluk = satir.find(' ');
            if (bosluk != std::string_view::npos) {
                long d = 0;
                // Reads at most three digits after the first blank: in "HTTP/1.1 302 Found" the
                // blank is at index 8, so indexes 9 to 11 give 3, 30, 302.
                for (size_t i = bosluk + 1;
                     i < satir.size() && i < bosluk + 4 && std::isdigit(static_cast<unsigned char>(satir[i])); ++i)
                    d = d * 10 + (satir[i] - '0');
                a->baslik_durumu = d;
            }
            return satir.size();
        }
        a->baslik_bayti += satir.size();
        // The line is counted before it is stored, so the one that crosses the bound is not kept.
        // cok_buyuk records the reason, because libcurl itself will only report a write error.
        if (a->baslik_bayti > BASLIK_SINIRI) {
            a->cok_buyuk = true;
            return 0;
        }
        // The blank line that ends the headers has no colon and is passed over here.
        const auto iki_nokta = satir.find(':');
        if (iki_nokta != std::string_view::npos) {
            const std::string ad = ascii_kucuk(satir.substr(0, iki_nokta));
            std::string_view deger = satir.substr(iki_nokta + 1);
            // What follows the colon still carries the leading blank and the line end, so it is
            // trimmed before it is compared or stored.
            deger = ortak_metin::ascii_kirp(deger);
            if (ad == "location") a->konum_var = true;
            if (ad == "content-type") a->icerik_turu = std::string(deger);
            // Repeated headers are all kept, one entry each in arrival order; names are stored in
            // lower case, which Yanit::baslik relies on.
            a->basliklar.emplace_back(ad, std::string(deger));
        }
        return satir.size();
    });
}

// Returns the full chunk size even for bytes it drops, since a smaller number would make libcurl
// abort. The order matters: the bound comes first and so covers redirect bodies and error pages
// too, then the redirect test, then the choice between receiver and collected body.
size_t govde_geldi(char* veri, size_t boyut, size_t adet, void* kullanici) {
    auto* a = static_cast<Aktarim*>(kullanici);
    return korumali<size_t>(a, CURL_WRITEFUNC_ERROR, [&]() -> size_t {
        const size_t n = boyut * adet;
        // Counted before anything is kept, so an endless or inflating answer stops at the bound.
        a->alinan += static_cast<std::int64_t>(n);
        // A body of exactly en_cok_bayt bytes passes. With the default of 8388608, the chunk that
        // brings the count to 8388609 or more is refused whole, so the receiver may already have
        // had earlier pieces of an answer that then fails.
        if (a->istek->en_cok_bayt > 0 && a->alinan > a->istek->en_cok_bayt) {
            a->cok_buyuk = true;
            return CURL_WRITEFUNC_ERROR;
        }
        if (a->yonlendirme_mi()) return n;  // the body of a redirect is of no use
        const bool basarili = a->baslik_durumu >= 200 && a->baslik_durumu < 300;
        if (a->istek->alici && basarili) {
            if (!a->istek->alici(std::string_view(veri, n))) {
                a->alici_iptal = true;
                return CURL_WRITEFUNC_ERROR;
            }
            return n;
        }
        // An error page goes to the answer, never to the receiver of the content; bounded, as it
        // only serves for a message.
        if (a->istek->alici) {
            // Takes only what still fits: with 65000 bytes collected and a chunk of 16384, 65536 -
            // 65000 = 536 bytes are appended. The size test before it keeps the subtraction from
            // going below zero.
            if (a->govde.size() < 64 * 1024) a->govde.append(veri, std::min(n, 64 * 1024 - a->govde.size()));
            return n;
        }
        a->govde.append(veri, n);
        return n;
    });
}

// A nonzero result makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
// aktarim_hatasi reports as Iptal. Once a hop is known to be a redirect its numbers are no longer
// passed on, so the caller does not see the size of a redirect page as that of its download.
int ilerleme_geldi(void* kullanici, curl_off_t toplam, curl_off_t alinan, curl_off_t, curl_off_t) {
    auto* a = static_cast<Aktarim*>(kullanici);
    return korumali<int>(a, 1, [&] {
        if (a->yonlendirme_mi() || !a->istek->ilerleme) return 0;
        return a->istek->ilerleme(static_cast<std::int64_t>(alinan), static_cast<std::int64_t>(toplam)) ? 0 : 1;
    });
}

// "8 MB" for whole mebibytes, else bytes.
std::string boyut_metni(std::int64_t bayt) {
    // 8388608 divides evenly and becomes "8 MB"; 1572864 leaves a remainder and stays "1572864
    // bayt", so the message never rounds a bound.
    constexpr std::int64_t MB = 1024 * 1024;
    if (bayt >= MB && bayt % MB == 0) return std::to_string(bayt / MB) + " MB";
    return std::to_string(bayt) + " bayt";
}

// Rethrowing is the way to get at the type behind an exception_ptr. The pointer must not be null,
// which aktarim_hatasi checks first; bad_alloc is caught before std::exception, its base class.
std::string istisna_metni(const std::exception_ptr& istisna) {
    try {
        std::rethrow_exception(istisna);
    } catch (const std::bad_alloc&) {
        return "bellek yetmedi";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "bilinmeyen hata";
    }
}

struct EasySil {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListeSil {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Leaves tamam false and durum 0, so basarili() is false for it. `url` is the address of the hop
// that failed, which after a redirect differs from the one requested.
Yanit hata_yaniti(HataTuru tur, std::string mesaj, const std::string& url) {
    Yanit y;
    y.tur = tur;
    y.hata = std::move(mesaj);
    y.son_url = url;
    return y;
}

}  // namespace

namespace {

// The scheme of a URL in lower case; empty when it cannot be read.
std::string sema(CURLU* u) {
    // The string from curl_url_get is allocated by libcurl and has to go back through curl_free,
    // so it is copied first.
    char* s = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &s, 0) != CURLUE_OK) return {};
    std::string k = ascii_kucuk(s);
    curl_free(s);
    return k;
}

// Null when the address does not parse or memory runs out; callers must test it. The flags are 0,
// so an address without a scheme is an error instead of having one guessed. The view is copied
// into a string because libcurl needs a terminating zero.
std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url_coz(std::string_view url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
    if (u && curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) u.reset();
    return u;
}

// False also for an address that does not parse; in gonder such an address is turned away by
// hop_izinli.
bool sifresiz_mi(std::string_view url) {
    const auto u = url_coz(url);
    return u && sema(u.get()) == "http";
}

// Scheme, host and port of an address, lower-cased; nullopt when it does not parse.
struct Koken {
    std::string sema, host, port;
    bool operator==(const Koken&) const = default;
};

std::optional<Koken> koken(std::string_view url) {
    const auto u = url_coz(url);
    if (!u) return std::nullopt;
    Koken k;
    auto parca = [&](CURLUPart p, std::string& hedef, unsigned bayrak) {
        char* d = nullptr;
        if (curl_url_get(u.get(), p, &d, bayrak) != CURLUE_OK) return false;
        hedef = ascii_kucuk(d);
        curl_free(d);
        return true;
    };
    k.sema = sema(u.get());
    if (k.sema.empty() || !parca(CURLUPART_HOST, k.host, 0) || !parca(CURLUPART_PORT, k.port, CURLU_DEFAULT_PORT))
        return std::nullopt;
    return k;
}

// The address check of one hop, with the request's own allowances.
bool hop_izinli(const Istek& istek, const std::string& url, std::string* neden) {
    // The player's own server, and redirects that stay on it; anywhere else the usual rule.
    if (istek.duz_http_izinli && !istek.anahtarli) {
        const auto k = koken(url);
        if (k && k->sema == "http" && k == koken(istek.url)) return true;
    }
    if (!adres_izinli(url, neden)) {
        if (istek.anahtarli && neden) *neden = "anahtar sifresiz http ile yalnizca bu makineye gonderilir; https gerekir";
        return false;
    }
    return true;
}

}  // namespace

bool yerel_adres(std::string_view url) {
    const auto k = koken(url);
    return k && yerel_makine_mi(k->host);
}

// `neden` may be null and is written only on a refusal. For https the host is not looked at; for
// http it must be a loopback name or address; other schemes are refused.
bool adres_izinli(std::string_view url, std::string* neden) {
    auto red = [&](const char* m) {
        if (neden) *neden = m;
        return false;
    };
    const auto u = url_coz(url);
    if (!u) return red("adres gecersiz");
    char* host = nullptr;
    const std::string s = sema(u.get());
    if (s.empty()) return red("adres gecersiz");
    if (s == "https") return true;
    if (s != "http") return red("yalnizca https adresleri kabul edilir");
    if (curl_url_get(u.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return red("adres gecersiz");
    const bool yerel = yerel_makine_mi(host);
    // yerel_makine_mi took its own copy of the host, so the buffer is freed here, ahead of both
    // returns.
    curl_free(host);
    if (!yerel) return red("sifresiz http yalnizca bu makineye kabul edilir; https gerekir");
    return true;
}

std::string kodla(std::string_view deger) {
    static const char* hex = "0123456789ABCDEF";
    std::string k;
    k.reserve(deger.size() * 3);
    // The unsigned type keeps bytes above 127 from turning negative, which isalnum and the index
    // into `hex` could not take. A blank, 0x20, becomes "%20" (2 from the high half, 0 from the
    // low), and a UTF-8 letter is encoded byte by byte, C5 9F as "%C5%9F".
    for (unsigned char c : deger) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            k += static_cast<char>(c);
        } else {
            k += '%';
            k += hex[c >> 4];
            k += hex[c & 15];
        }
    }
    return k;
}

namespace {

struct MultiSil {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// Runs one prepared transfer. With a stop token it goes through a multi handle whose wait the
// stop request wakes, so a transfer that hangs is dropped at once instead of at its time-out.
CURLcode aktar(CURL* h, const std::stop_token& dur) {
    if (!dur.stop_possible()) return curl_easy_perform(h);
    if (dur.stop_requested()) return CURLE_ABORTED_BY_CALLBACK;
    std::unique_ptr<CURLM, MultiSil> m(curl_multi_init());
    if (!m || curl_multi_add_handle(m.get(), h) != CURLM_OK) return CURLE_FAILED_INIT;
    // Stands as the result when the loop is left because of a stop; a finished transfer overwrites
    // it.
    CURLcode sonuc = CURLE_ABORTED_BY_CALLBACK;
    {
        // The inner block ends this callback's life before the handle is removed. Its destructor
        // waits for a call still running on another thread, so curl_multi_wakeup cannot reach a
        // multi handle that is already gone.
        std::stop_callback uyandir(dur, [&m] { curl_multi_wakeup(m.get()); });
        for (;;) {
            int calisan = 0;
            if (curl_multi_perform(m.get(), &calisan) != CURLM_OK) {
                sonuc = CURLE_FAILED_INIT;
                break;
            }
            // Tested before the stop request, so a transfer that completed in this round keeps its
            // real result.
            if (calisan == 0) {
                int kalan = 0;
                while (CURLMsg* mesaj = curl_multi_info_read(m.get(), &kalan))
                    if (mesaj->msg == CURLMSG_DONE) sonuc = mesaj->data.result;
                break;
            }
            if (dur.stop_requested()) break;
            // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup
            // sent between the stop test and this call is not lost: libcurl makes the next poll
            // return at once.
            curl_multi_poll(m.get(), nullptr, 0, 1000, nullptr);
        }
    }
    // The easy handle must leave the multi handle before either is cleaned up; gonder still reads
    // the status and redirect address from it.
    curl_multi_remove_handle(m.get(), h);
    return sonuc;
}

// The caller's headers, with the form type a POST without one needs.
std::unique_ptr<curl_slist, ListeSil> baslik_listesi(const Istek& istek, const std::string& yontem) {
    std::unique_ptr<curl_slist, ListeSil> basliklar;
    bool tur_verildi = false;
    for (const auto& [ad, deger] : istek.basliklar) {
        if (ascii_kucuk(ad) == "content-type") tur_verildi = true;
        const std::string satir = ad + ": " + deger;
        basliklar.reset(curl_slist_append(basliklar.release(), satir.c_str()));
    }
    if (yontem == "POST" && !tur_verildi)
        basliklar.reset(curl_slist_append(basliklar.release(), "Content-Type: application/x-www-form-urlencoded"));
    return basliklar;
}

// Every option of one hop but its time-out: no redirect followed by libcurl, certificates checked,
// the body and headers into `a`, progress for cancellation.
void secenekleri_ayarla(CURL* h, const Istek& istek, const std::string& url, const std::string& yontem,
                        curl_slist* basliklar, Aktarim& a, char* hata_tamponu) {
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, hata_tamponu);
    // Keeps libcurl from using signals for its time-outs, which would be unsound in a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);  // hops are followed here, each one checked
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
#ifdef _WIN32
    curl_easy_setopt(h, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif
    if (!istek.ca_dosyasi.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, istek.ca_dosyasi.c_str());
    const std::string ajan = std::string("Tarvix/") + SURUM;
    curl_easy_setopt(h, CURLOPT_USERAGENT, ajan.c_str());
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    if (basliklar) curl_easy_setopt(h, CURLOPT_HTTPHEADER, basliklar);
    if (yontem == "POST") {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The explicit length lets a body containing zero bytes go out whole, where libcurl would
        // otherwise measure it with strlen.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(istek.govde.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, istek.govde.c_str());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    if (istek.baglanti_zaman_asimi.count() > 0)
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(istek.baglanti_zaman_asimi.count()));
    if (istek.durgunluk_siniri.count() > 0) {
        // A limit of 0 would switch the check off, so at least 1 byte a second is asked for. A
        // stall ends as CURLE_OPERATION_TIMEDOUT and is reported as ZamanAsimi, like an expired
        // total time.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(std::max<std::int64_t>(1, istek.en_az_hiz)));
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(istek.durgunluk_siniri.count()));
    }
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &baslik_geldi);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &a);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &govde_geldi);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &a);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &ilerleme_geldi);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &a);
    // libcurl calls the progress function only when this is set to 0.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
}

// The failed transfer's answer in the caller's terms, or nothing when the transfer went through.
std::optional<Yanit> aktarim_hatasi(const Aktarim& a, CURLcode sonuc, const char* hata_tamponu, const Istek& istek,
                                    const std::string& url) {
    if (a.istisna) {
        const std::string neden = istisna_metni(a.istisna);
        qCWarning(lcNet) << "yanit islenemedi:" << url.c_str() << neden.c_str();
        return hata_yaniti(HataTuru::Diger, "yanit islenemedi: " + neden, url);
    }
    if (a.cok_buyuk)
        return hata_yaniti(HataTuru::CokBuyuk,
                           "yanit cok buyuk (en cok " +
                               boyut_metni(a.baslik_bayti > BASLIK_SINIRI ? static_cast<std::int64_t>(BASLIK_SINIRI)
                                                                          : istek.en_cok_bayt) +
                               ")",
                           url);
    if (sonuc != CURLE_OK) {
        // libcurl's English detail is for the log only: the reason reaches players' status lines.
        const std::string ayrinti = hata_tamponu[0] ? hata_tamponu : curl_easy_strerror(sonuc);
        qCInfo(lcNet) << "istek basarisiz:" << url.c_str() << ayrinti.c_str();
        switch (sonuc) {
            case CURLE_OPERATION_TIMEDOUT:
                return hata_yaniti(HataTuru::ZamanAsimi, "zaman asimi: yanit zamaninda gelmedi", url);
            case CURLE_ABORTED_BY_CALLBACK:
                return hata_yaniti(HataTuru::Iptal, "aktarim iptal edildi", url);
            case CURLE_WRITE_ERROR:
                if (a.alici_iptal) return hata_yaniti(HataTuru::Iptal, "aktarim iptal edildi", url);
                return hata_yaniti(HataTuru::Diger, "yanit yazilamadi", url);
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CACERT_BADFILE:
            case CURLE_SSL_CERTPROBLEM:
            case CURLE_SSL_CONNECT_ERROR:
                return hata_yaniti(HataTuru::Sertifika, "guvenli baglanti kurulamadi", url);
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_CONNECT:
                return hata_yaniti(HataTuru::Ulasilamadi, "baglanti kurulamadi", url);
            case CURLE_PARTIAL_FILE:
                return hata_yaniti(HataTuru::Diger, "istek basarisiz: cevap yarıda kesildi", url);
            case CURLE_SEND_ERROR:
            case CURLE_RECV_ERROR:
            case CURLE_GOT_NOTHING:
                return hata_yaniti(HataTuru::Baglanti, "baglanti kurulamadi", url);
            default:
                return hata_yaniti(HataTuru::Diger, "istek basarisiz", url);
        }
    }
    return std::nullopt;
}

}  // namespace

Yanit HttpIstemcisi::gonder(const Istek& istek) const {
    curl_hazirla();
    using Saat = std::chrono::steady_clock;
    // Fixed once before the loop, so all hops share one budget: with 10 s and a first hop of 7 s,
    // the next gets about 3 s.
    const auto son_an = istek.zaman_asimi.count() > 0 ? Saat::now() + istek.zaman_asimi : Saat::time_point::max();

    std::string url = istek.url;
    std::string yontem = istek.yontem;
    // Plain http only where the caller asked for it (a loopback test server): an https address
    // that sends the request on to http, even on this machine, gives the encryption up.
    const bool sifresiz_istendi = sifresiz_mi(istek.url);
    for (int hop = 0;; ++hop) {
        std::string neden;
        if (!hop_izinli(istek, url, &neden)) return hata_yaniti(HataTuru::Adres, "adres reddedildi: " + neden, url);
        if (!sifresiz_istendi && sifresiz_mi(url))
            return hata_yaniti(HataTuru::Adres, "adres reddedildi: https adresi sifresiz http adresine yonlendirdi", url);

        // A new handle for each hop, so no option, such as a POST body, carries over from the one
        // before.
        std::unique_ptr<CURL, EasySil> c(curl_easy_init());
        if (!c) return hata_yaniti(HataTuru::Diger, "HTTP istemcisi kurulamadi", url);
        Aktarim a;
        a.istek = &istek;
        char hata_tamponu[CURL_ERROR_SIZE] = {};
        const auto basliklar = baslik_listesi(istek, yontem);
        CURL* h = c.get();
        secenekleri_ayarla(h, istek, url, yontem, basliklar.get(), a, hata_tamponu);
        if (istek.zaman_asimi.count() > 0) {
            const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son_an - Saat::now());
            // Must return here, because libcurl reads a time-out of 0 as no time-out at all.
            if (kalan.count() <= 0)
                return hata_yaniti(HataTuru::ZamanAsimi, "zaman asimi: yanit zamaninda gelmedi", url);
            curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(kalan.count()));
        }
        const CURLcode sonuc = aktar(h, istek.durdurma);
        if (auto hata = aktarim_hatasi(a, sonuc, hata_tamponu, istek, url)) return std::move(*hata);

        long durum = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &durum);
        char* sonraki = nullptr;
        // Already resolved to an absolute address by libcurl. The string belongs to the handle, so
        // it is copied into `url` before the hop's handle is destroyed.
        curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &sonraki);
        if (durum >= 300 && durum < 400 && sonraki) {
            // With a limit of 5, hops 0 to 4 may redirect and a redirect at hop 5 fails, which
            // makes six requests at most.
            if (hop >= istek.en_cok_yonlendirme)
                return hata_yaniti(HataTuru::Yonlendirme, "cok fazla yonlendirme", url);
            // 303, and 301/302 after a POST, continue as GET as browsers do; 307/308 repeat the request.
            if (durum == 303 || ((durum == 301 || durum == 302) && yontem == "POST")) yontem = "GET";
            // Compared while `url` still names the current hop. A target that does not parse gives
            // nullopt, which differs from the current origin and is refused as well.
            if (istek.anahtarli && koken(sonraki) != koken(url))
                return hata_yaniti(HataTuru::Adres, "adres reddedildi: anahtarli istek baska bir adrese yonlendirilmez",
                                   url);
            url = sonraki;
            continue;
        }

        Yanit y;
        // Set for a 404 or 500 too; whether the status means success is left to basarili().
        y.tamam = true;
        y.durum = durum;
        y.govde = std::move(a.govde);
        y.son_url = url;
        y.icerik_turu = a.icerik_turu;
        y.basliklar = std::move(a.basliklar);
        return y;
    }
}

std::optional<std::chrono::seconds> Yanit::yeniden_dene() const {
    const std::string d = baslik("retry-after");
    if (d.empty()) return std::nullopt;
    return yeniden_deneme_suresi(d);
}

std::optional<std::chrono::seconds> yeniden_deneme_suresi(std::string_view deger, std::time_t simdi) {
    deger = ortak_metin::ascii_kirp(deger);
    if (deger.empty()) return std::nullopt;
    if (std::all_of(deger.begin(), deger.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // More than a year is no meaningful wait; bounding it keeps the number in range.
        constexpr std::int64_t YIL = 366LL * 24 * 3600;
        std::int64_t n = 0;
        // Clamping at every digit keeps n * 10 + 9 at or below 316224009, however long the text
        // is. "120" gives 120, while "99999999999" reaches the cap of 31622400 at its eighth digit
        // and stays there.
        for (char c : deger) n = std::min<std::int64_t>(n * 10 + (c - '0'), YIL);
        return std::chrono::seconds(n);
    }
    const std::time_t an = curl_getdate(std::string(deger).c_str(), nullptr);
    if (an == -1) return std::nullopt;
    // A date already past gives 0 instead of a negative wait; one 90 seconds after `simdi` gives
    // 90.
    return std::chrono::seconds(std::max<std::int64_t>(0, static_cast<std::int64_t>(an) - simdi));
}

// Only the wanted name needs lower-casing, as the stored ones already are. An absent header and
// one with an empty value look the same to the caller.
std::string Yanit::baslik(std::string_view ad) const {
    const std::string aranan = ascii_kucuk(ad);
    for (const auto& [a, d] : basliklar)
        if (a == aranan) return d;
    return {};
}

Yanit HttpIstemcisi::get(std::string url, std::vector<std::pair<std::string, std::string>> basliklar) const {
    Istek i;
    i.url = std::move(url);
    i.basliklar = std::move(basliklar);
    return gonder(i);
}

// Leaves the content type to baslik_listesi and keeps the defaults of Istek for time-outs,
// redirects and body size.
Yanit HttpIstemcisi::post(std::string url, std::string govde,
                          std::vector<std::pair<std::string, std::string>> basliklar) const {
    Istek i;
    i.url = std::move(url);
    i.yontem = "POST";
    i.govde = std::move(govde);
    i.basliklar = std::move(basliklar);
    return gonder(i);
}

}  // namespace tarvix::net
