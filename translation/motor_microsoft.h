#pragma once
// Microsoft Translator, text translation v3: the texts of a group as one array body in one
// request, the key and its resource region in the Ocp-Apim headers.

#include <string_view>

#include "translation/motor.h"

namespace tarvix {

inline constexpr const char* MICROSOFT_URL = "https://api.cognitive.microsofttranslator.com/translate";

class MicrosoftMotoru : public CeviriMotoru {
public:
    // The address comes from TARVIX_MICROSOFT_URL when set.
    explicit MicrosoftMotoru(MotorAyari ayar);
    const char* ad() const override { return "microsoft"; }
    const char* gorunen_ad() const override { return "Microsoft"; }
    MotorSonucu cevir(const std::vector<std::string>& metinler, const std::string& kaynak, const std::string& hedef,
                      std::chrono::milliseconds en_cok) override;

private:
    MotorAyari ayar_;
};

// The answer for `beklenen` texts: 401 a refused key, 403 with a 403xxx code the used-up quota,
// 429 too many requests.
MotorSonucu microsoft_yanitini_coz(long durum, std::string_view govde, std::size_t beklenen);

}  // namespace tarvix
