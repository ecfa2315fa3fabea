#pragma once
// LibreTranslate (/translate): the texts of a group as the array `q` in one request, with the
// server's optional key. The server may stand on the home network over plain http; a key goes
// over plain http only to this machine.

#include <string_view>

#include "translation/motor.h"

namespace tarvix {

inline constexpr const char* LIBRETRANSLATE_ADRESI = "http://127.0.0.1:5000";

class LibreTranslateMotoru : public CeviriMotoru {
public:
    explicit LibreTranslateMotoru(MotorAyari ayar);
    const char* ad() const override { return "libretranslate"; }
    const char* gorunen_ad() const override { return "LibreTranslate"; }
    bool yerel() const override;
    MotorSonucu cevir(const std::vector<std::string>& metinler, const std::string& kaynak, const std::string& hedef,
                      std::chrono::milliseconds en_cok) override;

private:
    MotorAyari ayar_;
};

// The answer for `beklenen` texts: {"translatedText": [...]} or {"error": "..."}.
MotorSonucu libretranslate_yanitini_coz(long durum, std::string_view govde, std::size_t beklenen);

}  // namespace tarvix
