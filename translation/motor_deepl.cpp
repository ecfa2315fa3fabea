#include "translation/motor_deepl.h"

#include <QByteArray>

#include "core/json_dosya.h"
#include "translation/metin.h"
#include "translation/motor_ag.h"

namespace tarvix {

DeeplMotoru::DeeplMotoru(MotorAyari ayar) : ayar_(std::move(ayar)) {
    if (ayar_.adres.empty()) ayar_.adres = motor_ag::ortamdan("TARVIX_DEEPL_URL", deepl_adresi(ayar_.anahtar));
}

const char* deepl_adresi(std::string_view anahtar) {
    return anahtar.ends_with(":fx") ? DEEPL_UCRETSIZ_URL : DEEPL_URL;
}

std::string deepl_dili(const std::string& kod, bool hedef) {
    std::string k = QByteArray::fromStdString(ceviri_metni::kisa_kod(kod)).toUpper().toStdString();
    if (hedef && k == "EN") return "EN-US";
    if (hedef && k == "PT") return "PT-BR";
    return k;
}

MotorSonucu DeeplMotoru::cevir(const std::vector<std::string>& metinler, const std::string& kaynak,
                               const std::string& hedef, std::chrono::milliseconds en_cok) {
    if (ayar_.anahtar.empty()) return MotorSonucu::basarisiz("anahtar girilmedi", "AnahtarYok");
    net::Istek istek;
    istek.url = ayar_.adres;
    istek.anahtarli = true;
    istek.basliklar = {{"Authorization", "DeepL-Auth-Key " + ayar_.anahtar}};
    const Json govde{
        {"text", metinler}, {"source_lang", deepl_dili(kaynak, false)}, {"target_lang", deepl_dili(hedef, true)}};
    const std::size_t n = metinler.size();
    return motor_ag::json_gonder(std::move(istek), govde, ayar_, en_cok, "DeepL",
                                 [n](long d, std::string_view g) { return deepl_yanitini_coz(d, g, n); });
}

MotorSonucu deepl_yanitini_coz(long durum, std::string_view govde, std::size_t beklenen) {
    const Json veri = ayar::json_coz(govde, std::nothrow);
    const std::string mesaj = motor_ag::hata_mesaji(ayar::uye(veri, "message"), govde);
    using Sinir = MotorSonucu::Sinir;
    if (durum == 456) return motor_ag::sinir_yaniti(Sinir::kota, durum, mesaj);
    if (durum == 429) return motor_ag::sinir_yaniti(Sinir::cok_istek, durum, mesaj);
    if (durum == 403 || durum == 401)
        return MotorSonucu::basarisiz("anahtar kabul edilmedi (HTTP " + std::to_string(durum) + ")", "AnahtarHatasi");
    if (durum != 200) return motor_ag::http_hatasi(durum, mesaj);
    Json metinler = Json::array();
    const Json& ceviriler = ayar::uye(veri, "translations");
    if (ceviriler.is_array())
        for (const auto& c : ceviriler) metinler.push_back(ayar::uye(c, "text"));
    return motor_ag::dizi_sonucu(ceviriler.is_array() ? metinler : Json(), beklenen, "DeepL", govde);
}

}  // namespace tarvix
