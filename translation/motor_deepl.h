#pragma once
// DeepL API (v2 /translate): the texts of a group as one array in one request, the key in the
// Authorization header. A free key (ending ":fx") goes to the free service, any other to the paid.

#include <string_view>

#include "translation/motor.h"

namespace tarvix {

inline constexpr const char* DEEPL_URL = "https://api.deepl.com/v2/translate";
inline constexpr const char* DEEPL_UCRETSIZ_URL = "https://api-free.deepl.com/v2/translate";

class DeeplMotoru : public CeviriMotoru {
public:
    // The address comes from TARVIX_DEEPL_URL when set, else from the key's kind.
    explicit DeeplMotoru(MotorAyari ayar);
    const char* ad() const override { return "deepl"; }
    const char* gorunen_ad() const override { return "DeepL"; }
    MotorSonucu cevir(const std::vector<std::string>& metinler, const std::string& kaynak, const std::string& hedef,
                      std::chrono::milliseconds en_cok) override;

private:
    MotorAyari ayar_;
};

// The service a key belongs to.
const char* deepl_adresi(std::string_view anahtar);
// DeepL's codes: "en" -> "EN" as a source, "EN-US" as a target (plain "EN" is deprecated there).
std::string deepl_dili(const std::string& kod, bool hedef);
// The answer for `beklenen` texts: 403 a refused key, 456 the used-up quota, 429 too many requests.
MotorSonucu deepl_yanitini_coz(long durum, std::string_view govde, std::size_t beklenen);

}  // namespace tarvix
