/*
 * Fails copies until the attempt count passes basarisiz_deneme: with 2, the third text is kept.
 */
#include "platform/sahte/sahte.h"

namespace tarvix::platform::sahte {

std::optional<std::string> SahtePano::metin_koy(const std::string& metin) {
    if (++deneme_sayisi <= basarisiz_deneme) return hata;
    konanlar.push_back(metin);
    return std::nullopt;
}

}  // namespace tarvix::platform::sahte
