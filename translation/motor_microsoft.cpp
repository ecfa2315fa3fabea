/*
 * Translates a group of texts through Microsoft Translator, with the languages in the query and
 * the texts in a JSON array body. cevir refuses to start without a key, then hands the request and
 * a parser bound to the number of texts to motor_ag::json_gonder. The parser flattens the nested
 * answer into a plain array of texts before the shared array check.
 */
#include "translation/motor_microsoft.h"

#include "core/json_dosya.h"
#include "translation/metin.h"
#include "translation/motor_ag.h"

namespace tarvix {

MicrosoftMotoru::MicrosoftMotoru(MotorAyari ayar) : ayar_(std::move(ayar)) {
    // An address in the settings wins; the environment variable is read only when that is empty,
    // and once per engine object.
    if (ayar_.adres.empty()) ayar_.adres = motor_ag::ortamdan("TARVIX_MICROSOFT_URL", MICROSOFT_URL);
}

MotorSonucu MicrosoftMotoru::cevir(const std::vector<std::string>& metinler, const std::string& kaynak,
                                   const std::string& hedef, std::chrono::milliseconds en_cok) {
    if (ayar_.anahtar.empty()) return MotorSonucu::basarisiz("anahtar girilmedi", "AnahtarYok");
    net::Istek istek;
    // The query is appended with "?", so the configured address must not carry a query of its own.
    istek.url = ayar_.adres + "?api-version=3.0&from=" + net::kodla(ceviri_metni::kisa_kod(kaynak)) +
                "&to=" + net::kodla(ceviri_metni::kisa_kod(hedef));
    istek.anahtarli = true;
    // This assignment replaces the whole header list, so the region has to be added after it.
    istek.basliklar = {{"Ocp-Apim-Subscription-Key", ayar_.anahtar}};
    if (!ayar_.bolge.empty()) istek.basliklar.emplace_back("Ocp-Apim-Subscription-Region", ayar_.bolge);
    Json govde = Json::array();
    // Each text becomes an object {"Text": ...}; array order is what links the answers to the
    // inputs.
    for (const std::string& m : metinler) govde.push_back({{"Text", m}});
    const std::size_t n = metinler.size();
    return motor_ag::json_gonder(std::move(istek), govde, ayar_, en_cok, "Microsoft",
                                 [n](long d, std::string_view g) { return microsoft_yanitini_coz(d, g, n); });
}

MotorSonucu microsoft_yanitini_coz(long durum, std::string_view govde, std::size_t beklenen) {
    const Json veri = ayar::json_coz(govde, std::nothrow);
    if (durum != 200) {
        const Json& hata = ayar::uye(veri, "error");
        // 0 stands for a missing or unusable code, and the message then goes without a number.
        const std::int64_t kod = ayar::tam_sayi_ya_da(ayar::uye(hata, "code"), 0);
        std::string mesaj = motor_ag::hata_mesaji(ayar::uye(hata, "message"), govde);
        if (kod != 0) mesaj = std::to_string(kod) + " " + mesaj;
        using Sinir = MotorSonucu::Sinir;
        if (durum == 429) return motor_ag::sinir_yaniti(Sinir::cok_istek, durum, mesaj);
        // Integer division keeps the leading digits: 403001 / 1000 is 403, a quota. A 403 with any
        // other code falls through to the general HTTP failure.
        if (durum == 403 && kod / 1000 == 403) return motor_ag::sinir_yaniti(Sinir::kota, durum, mesaj);
        if (durum == 401) return MotorSonucu::basarisiz("anahtar kabul edilmedi (HTTP 401 " + mesaj + ")", "AnahtarHatasi");
        return motor_ag::http_hatasi(durum, mesaj);
    }
    // A body that is no array is passed on as null, so this case is reported through the same
    // function as a bad array.
    if (!veri.is_array()) return motor_ag::dizi_sonucu(Json(), beklenen, "Microsoft", govde);
    Json metinler = Json::array();
    for (const auto& oge : veri) {
        const Json& ceviriler = ayar::uye(oge, "translations");
        // An entry without a translation leaves a null in its place. Dropping it would move later
        // texts up, so the third answer would land on the second input.
        metinler.push_back(ceviriler.is_array() && !ceviriler.empty() ? ayar::uye(ceviriler[0], "text") : Json());
    }
    return motor_ag::dizi_sonucu(metinler, beklenen, "Microsoft", govde);
}

}  // namespace tarvix
