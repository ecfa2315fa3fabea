#include "core/oyuncu_adi.h"

#include <algorithm>

#include "core/qmetin.h"

namespace tarvix::ayar {

using ortak_metin::q;

std::optional<std::string> oyuncu_adi_sorunu(std::string_view ad) {
    const QString temiz = q(ad).trimmed();
    if (temiz.isEmpty()) return std::nullopt;  // a missing name has its own message
    if (std::any_of(temiz.begin(), temiz.end(), [](QChar c) { return c.isSpace(); }))
        return "Oyuncu adı boşluk içeremez: \"" + ortak_metin::u8(temiz) + "\"";
    if (static_cast<std::size_t>(temiz.toUcs4().size()) > OYUNCU_ADI_EN_UZUN)
        return "Oyuncu adı en çok " + std::to_string(OYUNCU_ADI_EN_UZUN) + " karakter olabilir: \"" +
               ortak_metin::u8(temiz) + "\"";
    return std::nullopt;
}

}  // namespace tarvix::ayar
