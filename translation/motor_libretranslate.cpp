/*
 * Sends a group of texts to a LibreTranslate server in one JSON request and reads the array that
 * comes back. The constructor fixes the server's root address, which cevir extends with the
 * endpoint path. The parser gets the number of texts sent along with status and body, so the
 * answer can be held against the request.
 */
#include "translation/motor_libretranslate.h"

#include "core/json_dosya.h"
#include "translation/metin.h"
#include "translation/motor_ag.h"

namespace tarvix {

LibreTranslateMotoru::LibreTranslateMotoru(MotorAyari ayar) : ayar_(std::move(ayar)) {
    ayar_.adres = motor_ag::adres_koku(ayar_.adres.empty() ? LIBRETRANSLATE_ADRESI : ayar_.adres);
}

bool LibreTranslateMotoru::yerel() const { return net::yerel_adres(ayar_.adres); }

MotorSonucu LibreTranslateMotoru::cevir(const std::vector<std::string>& metinler, const std::string& kaynak,
                                        const std::string& hedef, std::chrono::milliseconds en_cok) {
    net::Istek istek;
    istek.url = ayar_.adres + "/translate";
    Json govde{{"q", metinler},
               {"source", ceviri_metni::kisa_kod(kaynak)},
               {"target", ceviri_metni::kisa_kod(hedef)},
               {"format", "text"}};
    // The key travels in the body, not in a header, so anahtarli below is what marks the request
    // as carrying one.
    if (!ayar_.anahtar.empty()) govde["api_key"] = ayar_.anahtar;
    istek.anahtarli = !ayar_.anahtar.empty();
    istek.duz_http_izinli = !istek.anahtarli;
    // Captured by value in the callback, since json_gonder passes the parser only status and body.
    const std::size_t n = metinler.size();
    return motor_ag::json_gonder(std::move(istek), govde, ayar_, en_cok, "LibreTranslate",
                                 [n](long d, std::string_view g) { return libretranslate_yanitini_coz(d, g, n); });
}

MotorSonucu libretranslate_yanitini_coz(long durum, std::string_view govde, std::size_t beklenen) {
    const Json veri = ayar::json_coz(govde, std::nothrow);
    if (durum != 200) {
        const std::string mesaj = motor_ag::hata_mesaji(ayar::uye(veri, "error"), govde);
        if (durum == 429) return motor_ag::sinir_yaniti(MotorSonucu::Sinir::cok_istek, durum, mesaj);
        // Only 403 is reported as a refused key; a 401 goes on to the general HTTP failure.
        if (durum == 403) return MotorSonucu::basarisiz("anahtar kabul edilmedi (HTTP 403: " + mesaj + ")", "AnahtarHatasi");
        return motor_ag::http_hatasi(durum, mesaj);
    }
    return motor_ag::dizi_sonucu(ayar::uye(veri, "translatedText"), beklenen, "LibreTranslate", govde);
}

}  // namespace tarvix
