/*
 * Implements the Google and MyMemory client, the readers for their answers, and the system clock.
 * Each client method builds an address and passes it to motor_ag::gonder with the client's
 * time-out, the caller's limit, the stop token and the matching parser. The parsers depend only on
 * status and body, and turn bad or empty answers into failures instead of throwing them onward as
 * text. The clock shares the stop-token idea: a stop request also ends a pause early.
 */
#include "translation/motorlar.h"

#include <QLoggingCategory>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/json_dosya.h"
#include "net/http.h"
#include "translation/motor_ag.h"
#include "translation/metin.h"

namespace tarvix {

namespace {

using motor_ag::kisalt;
using motor_ag::ortamdan;

// Google's GET address stays well below the length that proxies and the service accept.
constexpr std::size_t GOOGLE_GET_SINIRI = 2000;

}  // namespace

// The environment is read here, at construction; a later change of the variables does not reach an
// existing client.
WebCeviriIstemcisi::WebCeviriIstemcisi(std::chrono::milliseconds zaman_asimi, std::stop_token durdurma)
    : WebCeviriIstemcisi(ortamdan("TARVIX_GOOGLE_URL", GOOGLE_URL), ortamdan("TARVIX_MYMEMORY_URL", MYMEMORY_URL),
                         zaman_asimi, std::move(durdurma)) {}

WebCeviriIstemcisi::WebCeviriIstemcisi(std::string google_url, std::string mymemory_url,
                                       std::chrono::milliseconds zaman_asimi, std::stop_token durdurma)
    : google_url_(std::move(google_url)),
      mymemory_url_(std::move(mymemory_url)),
      zaman_asimi_(zaman_asimi),
      durdurma_(std::move(durdurma)) {}

MotorSonucu WebCeviriIstemcisi::google(const std::string& metin, const std::string& kaynak, const std::string& hedef,
                                       std::chrono::milliseconds en_cok) {
    const std::string sorgu = "client=gtx&sl=" + net::kodla(kaynak) + "&tl=" + net::kodla(hedef) + "&dt=t";
    const std::string q = "q=" + net::kodla(metin);
    net::Istek istek;
    // Sizes are taken after encoding, as that is what is sent; the 2 stands for the "?" and the
    // "&". A total of exactly 2000 still goes as GET.
    if (google_url_.size() + sorgu.size() + q.size() + 2 <= GOOGLE_GET_SINIRI) {
        istek.url = google_url_ + "?" + sorgu + "&" + q;
    } else {
        // Long texts go as a form, which has no practical length limit.
        istek.url = google_url_ + "?" + sorgu;
        // Only the text moves to the body; the languages and the other parameters stay in the
        // address.
        istek.yontem = "POST";
        istek.govde = q;
    }
    return motor_ag::gonder(std::move(istek), zaman_asimi_, en_cok, durdurma_, "Google", &google_yanitini_coz);
}

MotorSonucu WebCeviriIstemcisi::mymemory(const std::string& metin, const std::string& kaynak, const std::string& hedef,
                                         std::chrono::milliseconds en_cok) {
    // The limit counts bytes, not letters: 300 times "ş", two bytes each in UTF-8, makes 600 and
    // is refused, while exactly 500 bytes pass.
    if (metin.size() > MYMEMORY_EN_COK_BAYT)
        return MotorSonucu::basarisiz("metin MyMemory icin cok uzun (" + std::to_string(metin.size()) +
                                          " bayt; en cok " + std::to_string(MYMEMORY_EN_COK_BAYT) + ")",
                                      "UzunMetin");
    net::Istek istek;
    // The pair is encoded as a whole, so the "|" between the codes is encoded with it.
    istek.url = mymemory_url_ + "?q=" + net::kodla(metin) + "&langpair=" + net::kodla(kaynak + "|" + hedef);
    // The documented `de` address raises the anonymous daily quota about tenfold.
    if (!eposta_.empty()) istek.url += "&de=" + net::kodla(eposta_);
    return motor_ag::gonder(std::move(istek), zaman_asimi_, en_cok, durdurma_, "MyMemory", &mymemory_yanitini_coz);
}

std::string motor_hatasi(std::string_view motor, const MotorSonucu& s) {
    // Being unreachable outranks the message and drops the engine's name, since the fault does not
    // lie with one engine.
    if (s.ulasilamadi) return ULASILAMIYOR;
    return std::string(motor) + ": " + ceviri_metni::hata_ozeti(s.hata, s.hata_turu);
}

MotorSonucu google_yanitini_coz(long durum, std::string_view govde) {
    if (durum != 200)
        return motor_ag::http_hatasi(durum, kisalt(govde));
    const Json veri = ayar::json_coz(govde, std::nothrow);
    // The order matters: veri[0] may be touched only once veri is known to be a non-empty array.
    if (veri.is_discarded() || !veri.is_array() || veri.empty() || !veri[0].is_array())
        return MotorSonucu::basarisiz("Google yaniti anlasilamadi: " + kisalt(govde), "YanitHatasi");
    std::string ceviri;
    // The service splits a text into pieces, each an array with its translation first: [[["Merhaba
    // ","Hello "],["dünya","world"]]] gives "Merhaba dünya". Pieces without a string in front are
    // skipped.
    for (const auto& parca : veri[0])
        if (parca.is_array() && !parca.empty() && parca[0].is_string()) ceviri += parca[0].get<std::string>();
    if (!ceviri_metni::dolu_mu(ceviri)) return MotorSonucu::basarisiz("Google bos yanit verdi", "BosYanit");
    return MotorSonucu::basari(std::move(ceviri));
}

MotorSonucu mymemory_yanitini_coz(long durum, std::string_view govde) {
    // Parsed before the status is looked at, because a failed request may explain itself in the
    // same JSON fields.
    const Json veri = ayar::json_coz(govde, std::nothrow);
    const bool nesne = !veri.is_discarded() && veri.is_object();
    const Json& veri_uyesi = nesne ? ayar::uye(veri, "responseData") : veri;
    const Json& ceviri_uyesi = ayar::uye(veri_uyesi, "translatedText");
    const std::string ceviri = ceviri_uyesi.is_string() ? ceviri_uyesi.get<std::string>() : std::string();

    // The service reports its own errors inside an HTTP 200 answer; they must never pass for a
    // translation.
    auto ayrinti = [&]() {
        // The explanation comes from the first source that has one: responseDetails, then
        // translatedText, which can hold an error message here, then the shortened raw body.
        const Json& d = ayar::uye(veri, "responseDetails");
        if (d.is_string() && ceviri_metni::dolu_mu(d.get<std::string>())) return d.get<std::string>();
        if (!ceviri.empty()) return ceviri;
        return kisalt(govde);
    };
    if (durum != 200) {
        std::string m = "HTTP " + std::to_string(durum);
        if (nesne) m += ": " + ayrinti();
        return MotorSonucu::basarisiz(m, "HttpHatasi");
    }
    if (!nesne) return MotorSonucu::basarisiz("MyMemory yaniti anlasilamadi: " + kisalt(govde), "YanitHatasi");

    const Json& s = ayar::uye(veri, "responseStatus");
    const auto sayi = ayar::tam_sayi(s);
    // The status inside the body decides here, as HTTP 200 is already established. A boolean is
    // excluded explicitly, so it can never count as a status number.
    const bool durum_iyi = sayi && *sayi == 200 && !s.is_boolean();
    const Json& kota = ayar::uye(veri, "quotaFinished");
    // Only a literal true counts; a null or missing flag means the quota is not used up. When it
    // is true, the answer fails even with an inner status of 200.
    const bool kota_bitti = kota.is_boolean() && kota.get<bool>();
    if (!durum_iyi || kota_bitti) return MotorSonucu::basarisiz(ayrinti(), "MyMemoryHatasi");
    if (!ceviri_metni::dolu_mu(ceviri)) return MotorSonucu::basarisiz("MyMemory bos yanit verdi", "BosYanit");
    return MotorSonucu::basari(ceviri);
}

namespace {

class SistemSaati : public Saat {
public:
    explicit SistemSaati(std::stop_token durdurma) : durdurma_(std::move(durdurma)) {}
    double simdi() override {
        // The steady clock does not jump when the system time is changed. Its values have no
        // calendar meaning and serve only for differences.
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void uyu(double saniye) override {
        if (saniye <= 0) return;
        std::mutex m;
        std::condition_variable_any kosul;
        std::unique_lock kilit(m);
        // Nothing notifies this condition and the predicate stays false, so a spurious wake-up
        // does not shorten the pause. It ends when the time is up or a stop is requested, and at
        // once if the stop came earlier.
        kosul.wait_for(kilit, durdurma_, std::chrono::duration<double>(saniye), [] { return false; });
    }

private:
    std::stop_token durdurma_;
};

}  // namespace

// Defined in the base class, so a substitute clock that overrides only simdi and uyu still reports
// real wall time.
double Saat::duvar_saati() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::shared_ptr<Saat> sistem_saati(std::stop_token durdurma) {
    // A clock that can be stopped belongs to its own token, so each call makes a new one. Callers
    // whose token can never be stopped share a single instance, created on first use; it holds no
    // state that changes.
    if (durdurma.stop_possible()) return std::make_shared<SistemSaati>(std::move(durdurma));
    static const auto s = std::make_shared<SistemSaati>(std::stop_token{});
    return s;
}

}  // namespace tarvix
