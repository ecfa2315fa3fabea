#include "translation/motor.h"

#include "translation/motor_deepl.h"
#include "translation/motor_dil_modeli.h"
#include "translation/motor_libretranslate.h"
#include "translation/motor_microsoft.h"

namespace tarvix {

std::unique_ptr<CeviriMotoru> motor_olustur(std::string_view ad, MotorAyari ayar) {
    if (ad == "deepl") return std::make_unique<DeeplMotoru>(std::move(ayar));
    if (ad == "microsoft") return std::make_unique<MicrosoftMotoru>(std::move(ayar));
    if (ad == "libretranslate") return std::make_unique<LibreTranslateMotoru>(std::move(ayar));
    if (ad == "dil_modeli") return std::make_unique<DilModeliMotoru>(std::move(ayar));
    return nullptr;
}

std::string satirlari_birlestir(const std::vector<std::string>& satirlar) {
    std::string s;
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        if (i > 0) s += '\n';
        s += satirlar[i];
    }
    return s;
}

}  // namespace tarvix
