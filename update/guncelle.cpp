// Release check and download.
#include "update/guncelle.h"

#include <QLoggingCategory>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "core/json_dosya.h"
#include "core/metin.h"
#include "net/http.h"

// Asks the GitHub releases API for a repository's latest release, compares its tag with the
// installed version, and downloads the package. In a check, denetle runs denetle_, which hands the
// reply's status and body to yayin_yanitini_coz; failures come back as an olculemedi result, not
// as exceptions. In a download, indir opens the target and lets the HTTP client feed one Indirme
// through callbacks. A callback stops the transfer by storing its reason in hata and returning
// false; indir then removes the partial file and throws std::runtime_error.
Q_LOGGING_CATEGORY(lcGuncelle, "tarvix.guncelle")

namespace tarvix::guncelle {

namespace {

// Received bytes are written in pieces of this size, so progress also advances once per piece.
constexpr std::size_t BLOK = 65536;

// Strips every leading "v", so "vV1.2" gives "1.2". The result is a view, so the caller's text
// must outlive it.
std::string_view v_siz(std::string_view s) {
    s = ortak_metin::ascii_kirp(s);
    while (!s.empty() && (s.front() == 'v' || s.front() == 'V')) s.remove_prefix(1);
    return s;
}

// A variable that is set but empty counts as unset. Trailing slashes go because denetle_ appends a
// path that starts with one.
std::string api_koku() {
    const char* d = std::getenv("TARVIX_GITHUB_API_URL");
    std::string kok = d && *d ? d : GITHUB_API_URL;
    while (!kok.empty() && kok.back() == '/') kok.pop_back();
    return kok;
}

std::chrono::milliseconds milisaniye(double saniye) {
    // Written as a negation so that NaN lands here along with zero and negatives. The result is 1
    // and not 0, since a zero limit means no limit in a request.
    if (!(saniye > 0)) return std::chrono::milliseconds(1);
    // The one-day cap comes before the cast, so infinity or a huge value still fits the integer.
    // Rounding up keeps 0.0002 s at 1 ms instead of 0.
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(std::min(saniye, 86400.0) * 1000)));
}

// A value that is neither text nor null becomes its JSON form, so a numeric tag 2 reads as "2".
std::string metin_olarak(const Json& d) {
    if (d.is_string()) return d.get<std::string>();
    if (d.is_null()) return {};
    return d.dump();
}

DenetimSonucu olculemedi(std::string neden) {
    qCInfo(lcGuncelle) << "surum denetlenemedi:" << neden.c_str();
    return {DenetimDurumu::olculemedi, std::nullopt, std::move(neden)};
}

// "sunucu HTTP 404 dondu (Not Found)": GitHub puts its reason in "message".
std::string durum_hatasi(long durum, std::string_view govde) {
    std::string m = "sunucu HTTP " + std::to_string(durum) + " dondu";
    // The reason is a bonus: when the body is not JSON, the message keeps just the status code.
    try {
        const Json j = ayar::json_coz(govde);
        const Json& mesaj = ayar::uye(j, "message");
        if (mesaj.is_string() && !mesaj.get<std::string>().empty())
            m += " (" + mesaj.get<std::string>().substr(0, 200) + ")";
    } catch (...) {
    }
    return m;
}

DenetimSonucu denetle_(const std::string& depo, const std::string& mevcut_surum, double zaman_asimi,
                       std::stop_token durdurma) {
    // The name becomes part of the URL, so it is checked before any request is built.
    if (auto neden = depo_hatasi(depo)) return olculemedi(*neden);

    net::Istek istek;
    istek.url = api_koku() + "/repos/" + depo + "/releases/latest";
    for (const auto& [ad, deger] : BASLIKLAR) istek.basliklar.emplace_back(ad, deger);
    istek.zaman_asimi = milisaniye(zaman_asimi);
    istek.baglanti_zaman_asimi = istek.zaman_asimi;
    istek.en_cok_bayt = SURUM_YANITI_SINIRI;
    istek.durdurma = std::move(durdurma);
    const net::Yanit y = net::HttpIstemcisi{}.gonder(istek);
    // This covers requests that did not complete; a completed one with an error status goes on to
    // yayin_yanitini_coz.
    if (!y.tamam) return olculemedi(y.hata);
    return yayin_yanitini_coz(y.durum, y.govde, mevcut_surum);
}

}  // namespace

DenetimSonucu yayin_yanitini_coz(long durum, std::string_view govde, const std::string& mevcut_surum) {
    if (durum < 200 || durum >= 300) return olculemedi(durum_hatasi(durum, govde));

    Json veri;
    try {
        veri = ayar::json_coz(govde);
    } catch (const std::exception& e) {
        return olculemedi(std::string("yanit gecerli JSON degil: ") + e.what());
    }
    if (!veri.is_object()) return olculemedi("yanit beklenen bicimde degil");

    const std::string etiket = metin_olarak(ayar::uye(veri, "tag_name"));
    // A tag that is not purely numeric, such as "v2.0-beta", does not compare as newer and
    // therefore also ends as guncel.
    if (!daha_yeni_mi(etiket, mevcut_surum)) return {DenetimDurumu::guncel, std::nullopt, ""};

    const Json& varliklar = ayar::uye(veri, "assets");
    if (varliklar.is_array()) {
        for (const Json& v : varliklar) {
            if (metin_olarak(ayar::uye(v, "name")) != VARLIK_ADI || !ayar::uye(v, "name").is_string()) continue;
            GuncellemeKaydi k;
            k.surum = std::string(v_siz(etiket));
            k.url = metin_olarak(ayar::uye(v, "browser_download_url"));
            // A missing or negative size becomes 0, which indir treats as "size unknown".
            k.boyut = std::max<std::int64_t>(0, ayar::tam_sayi(ayar::uye(v, "size")).value_or(0));
            const Json& ozet = ayar::uye(v, "digest");
            if (ozet.is_string()) k.ozet = ozet.get<std::string>();
            qCInfo(lcGuncelle) << "yeni surum bulundu:" << k.surum.c_str() << k.url.c_str();
            return {DenetimDurumu::yeni, k, ""};
        }
    }
    // A newer release without the expected package is reported as a failed check, not as up to
    // date.
    return olculemedi("yayin " + etiket + " icinde " + VARLIK_ADI + " yok");
}

// "v1.10.2" gives {1, 10, 2}. Empty text, an empty part ("1..2", "1.") or any non-digit gives
// nullopt.
std::optional<std::vector<std::uint64_t>> surum_ayristir(std::string_view metin) {
    metin = v_siz(metin);
    if (metin.empty()) return std::nullopt;
    std::vector<std::uint64_t> sayilar;
    std::size_t bas = 0;
    for (;;) {
        // For the last part find returns npos; min turns that into the text's length, which ends
        // the loop below.
        const std::size_t son = std::min(metin.find('.', bas), metin.size());
        const std::string_view parca = metin.substr(bas, son - bas);
        if (parca.empty()) return std::nullopt;
        std::uint64_t n = 0;
        for (char c : parca) {
            if (c < '0' || c > '9') return std::nullopt;
            const auto basamak = static_cast<std::uint64_t>(c - '0');
            // Tests for overflow before multiplying. With n = 1844674407370955161 a further digit
            // 5 still fits, being exactly the 64-bit maximum, while 6 is refused.
            if (n > (std::numeric_limits<std::uint64_t>::max() - basamak) / 10) return std::nullopt;
            n = n * 10 + basamak;
        }
        sayilar.push_back(n);
        if (son == metin.size()) break;
        bas = son + 1;
    }
    return sayilar;
}

bool daha_yeni_mi(std::string_view uzak, std::string_view yerel) {
    auto u = surum_ayristir(uzak);
    auto y = surum_ayristir(yerel);
    if (!u || !y) return false;
    // The shorter version is padded with zeros, otherwise 1.2.0 would count as newer than 1.2.
    // Parts compare as numbers from the left, so 1.10 beats 1.9.
    const std::size_t n = std::max(u->size(), y->size());
    u->resize(n, 0);
    y->resize(n, 0);
    return *u > *y;
}

std::optional<std::string> depo_hatasi(std::string_view depo) {
    auto parca_iyi = [](std::string_view p) {
        if (p.empty() || p == ".") return false;
        for (char c : p) {
            const bool iyi = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                             c == '_' || c == '.';
            if (!iyi) return false;
        }
        return true;
    };
    const std::size_t bolu = depo.find('/');
    // The split is at the first slash, and a slash is not an accepted character, so "a/b/c" fails
    // in its second part. ".." is refused anywhere, even inside a name.
    const bool iyi = bolu != std::string_view::npos && depo.find("..") == std::string_view::npos &&
                     parca_iyi(depo.substr(0, bolu)) && parca_iyi(depo.substr(bolu + 1));
    if (iyi) return std::nullopt;
    return "guncelleme_deposu gecersiz: \"" + std::string(depo.substr(0, 100)) +
           "\" (sahip/ad bicimi bekleniyor: harf, rakam, '-', '_', '.')";
}

DenetimSonucu denetle(const std::string& depo, const std::string& mevcut_surum, double zaman_asimi,
                      std::stop_token durdurma) {
    try {
        return denetle_(depo, mevcut_surum, zaman_asimi, std::move(durdurma));
    } catch (const std::exception& e) {
        return olculemedi(std::string("beklenmedik hata: ") + e.what());
    } catch (...) {
        return olculemedi("beklenmedik hata");
    }
}

std::chrono::milliseconds IndirmeSuresi::sinir(std::int64_t toplam) const {
    if (toplam <= 0) return boyutsuz;
    // No size reaches this far (INDIRME_SINIRI is checked before and during the transfer).
    const std::int64_t bayt = std::min(toplam, INDIRME_SINIRI);
    // Time for the bytes at the slowest accepted rate, plus a fixed allowance: 50,000,000 bytes at
    // a taban_hiz of 100,000 give 500,000 ms plus pay. The max avoids a division by zero.
    return pay + std::chrono::milliseconds(bayt * 1000 / std::max<std::int64_t>(1, taban_hiz));
}

namespace {

std::string cok_buyuk(std::int64_t bayt) {
    return "guncelleme paketi cok buyuk (" + std::to_string(bayt) + " bayt; en cok " + std::to_string(INDIRME_SINIRI) +
           ")";
}

// One download's state as the client's callbacks see it: the file, the bytes so far, and why the
// body was refused mid-way.
struct Indirme {
    Indirme(const std::filesystem::path& h, const std::function<void(int)>& i, const IndirmeSuresi& s, std::int64_t b)
        : hedef(h), ilerleme(i), sure(s), beklenen(std::max<std::int64_t>(b, 0)) {}

    // References to indir's arguments, so the object must not outlive that call.
    const std::filesystem::path& hedef;
    const std::function<void(int)>& ilerleme;
    const IndirmeSuresi& sure;
    std::int64_t beklenen = 0;
    std::ofstream dosya;
    std::int64_t sunucu_toplami = 0;
    std::int64_t alinan = 0;
    // Bytes received but not yet counted in alinan; less than one BLOK remains after each accepted
    // chunk.
    std::string tampon;
    std::string hata;
    std::chrono::steady_clock::time_point baslangic = std::chrono::steady_clock::now();

    // The size given by the caller wins; the server's figure serves only when there is none.
    std::int64_t toplam() const { return beklenen > 0 ? beklenen : sunucu_toplami; }

    // A server that sends just fast enough never stalls; the whole download has its bound too,
    // from the size as soon as one is known.
    bool sure_doldu() {
        // Computed anew on each call, because the limit changes once the server has named a size.
        const auto sinir = sure.sinir(toplam());
        if (std::chrono::steady_clock::now() - baslangic <= sinir) return false;
        // Both roundings go up: 1500 ms reads as 2 seconds, and 125 seconds as 3 minutes.
        const std::int64_t saniye = (sinir.count() + 999) / 1000;
        hata = "indirme " +
               (saniye < 120 ? std::to_string(saniye) + " saniyede" : std::to_string((saniye + 59) / 60) + " dakikada") +
               " bitmedi; bağlantı çok yavaş";
        return true;
    }

    bool blok_yaz(std::string_view blok) {
        dosya.write(blok.data(), static_cast<std::streamsize>(blok.size()));
        if (!dosya) {
            hata = "dosyaya yazilamadi: " + yol_metni(hedef);
            return false;
        }
        alinan += static_cast<std::int64_t>(blok.size());
        // Held at 99 even when all bytes are written; indir reports 100 after the file is closed
        // and its size checked.
        if (ilerleme && toplam() > 0) ilerleme(static_cast<int>(std::min<std::int64_t>(alinan * 100 / toplam(), 99)));
        return true;
    }

    bool ilerledi(std::int64_t sunucunun) {
        // A total of zero or less does not erase one learned earlier.
        if (sunucunun > 0) sunucu_toplami = sunucunun;
        if (toplam() > INDIRME_SINIRI) {
            hata = cok_buyuk(toplam());
            return false;
        }
        return !sure_doldu();
    }

    bool parca_geldi(std::string_view parca) {
        if (sure_doldu()) return false;
        tampon.append(parca);
        while (tampon.size() >= BLOK) {
            if (!blok_yaz(std::string_view(tampon).substr(0, BLOK))) return false;
            tampon.erase(0, BLOK);
        }
        // More than announced can never become right; stop instead of filling the disk.
        if (toplam() > 0 && alinan + static_cast<std::int64_t>(tampon.size()) > toplam()) {
            hata = "indirilen veri beklenen boyutu (" + std::to_string(toplam()) + " bayt) asti";
            return false;
        }
        return true;
    }

    [[noreturn]] void basarisiz(const std::string& neden) {
        // Closed first, since Windows does not delete a file this stream still holds open. A
        // failed removal is ignored so that the original reason is what gets thrown.
        dosya.close();
        std::error_code e;
        std::filesystem::remove(hedef, e);
        qCWarning(lcGuncelle) << "indirme basarisiz:" << neden.c_str();
        throw std::runtime_error(neden);
    }
};

net::Istek indirme_istegi(const std::string& url, double zaman_asimi, std::int64_t beklenen) {
    net::Istek istek;
    istek.url = url;
    istek.basliklar = {{BASLIKLAR[0].first, BASLIKLAR[0].second}};
    // A large archive may take long: no bound on the whole, but on connecting and on a stall.
    istek.zaman_asimi = std::chrono::milliseconds(0);
    istek.baglanti_zaman_asimi = milisaniye(zaman_asimi);
    istek.durgunluk_siniri =
        std::chrono::seconds(static_cast<std::int64_t>(std::ceil(std::max(1.0, std::min(zaman_asimi, 86400.0)))));
    // A server that drips a few bytes a second would otherwise hold the download for hours.
    istek.en_az_hiz = INDIRME_EN_AZ_HIZ;
    // The receiver stops at the announced size; this bound also ends an endless error page.
    istek.en_cok_bayt = beklenen > 0 ? beklenen + 1024 * 1024 : INDIRME_SINIRI;
    return istek;
}

}  // namespace

void indir(const std::string& url, const std::filesystem::path& hedef, std::int64_t beklenen_boyut,
           const std::function<void(int)>& ilerleme, double zaman_asimi, std::stop_token durdurma,
           const IndirmeSuresi& sure) {
    // Refused before the file is opened, so an existing file at the target is not truncated.
    if (beklenen_boyut > INDIRME_SINIRI) throw std::runtime_error(cok_buyuk(beklenen_boyut));
    Indirme d(hedef, ilerleme, sure, beklenen_boyut);
    d.dosya.open(hedef, std::ios::binary | std::ios::trunc);
    if (!d.dosya) throw std::runtime_error("dosya acilamadi: " + yol_metni(hedef));

    net::Istek istek = indirme_istegi(url, zaman_asimi, d.beklenen);
    istek.ilerleme = [&d](std::int64_t, std::int64_t t) { return d.ilerledi(t); };
    istek.alici = [&d](std::string_view parca) { return d.parca_geldi(parca); };
    istek.durdurma = std::move(durdurma);

    const net::Yanit y = net::HttpIstemcisi{}.gonder(istek);
    // The callbacks' own reason comes first, as it says why the transfer was stopped from this
    // side.
    if (!d.hata.empty()) d.basarisiz(d.hata);
    if (!y.tamam) d.basarisiz(y.hata);
    // By now an error page's body may already be in the file; basarisiz removes it.
    if (!y.basarili()) d.basarisiz("sunucu HTTP " + std::to_string(y.durum) + " dondu");
    // Writes the last piece, which was too short to fill a block in parca_geldi.
    if (!d.tampon.empty() && !d.blok_yaz(d.tampon)) d.basarisiz(d.hata);
    d.dosya.close();
    // Closing flushes the stream's buffer, so a full disk may show up only here.
    if (!d.dosya) d.basarisiz("dosya kapatilamadi: " + yol_metni(hedef));
    // Catches a body that ended early; a longer one was stopped in parca_geldi. With no known size
    // there is nothing to compare.
    if (d.toplam() > 0 && d.alinan != d.toplam())
        d.basarisiz("indirme eksik: " + std::to_string(d.alinan) + " / " + std::to_string(d.toplam()) + " bayt");
    if (ilerleme) ilerleme(100);
}

}  // namespace tarvix::guncelle
