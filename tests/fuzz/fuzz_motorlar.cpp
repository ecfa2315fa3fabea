// Every engine's answer (Google, MyMemory, DeepL, Microsoft, LibreTranslate, the language
// model): first byte picks the HTTP status (and, for the array services, how many texts were
// sent), the rest is the body.
#include "fuzz_yardimci.h"
#include "translation/motor_deepl.h"
#include "translation/motor_dil_modeli.h"
#include "translation/motor_libretranslate.h"
#include "translation/motor_microsoft.h"
#include "translation/motorlar.h"

using namespace tarvix;

namespace {
void denetle(const MotorSonucu& s) {
    // Either a translation or a failure that can be named to the user.
    if (s.ceviri && (!s.hata.empty() || !s.hata_turu.empty())) fuzz::bulgu("hem ceviri hem hata");
    if (!s.ceviri && s.hata.empty() && s.hata_turu.empty()) fuzz::bulgu("ne ceviri ne hata");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    if (boyut == 0) return 0;
    static constexpr long DURUMLAR[] = {200, 200, 200, 200, 204, 301, 400, 401, 403, 429, 456, 500, 503, 0};
    const long durum = DURUMLAR[veri[0] % std::size(DURUMLAR)];
    const std::string_view govde = fuzz::metin(veri + 1, boyut - 1);
    denetle(google_yanitini_coz(durum, govde));
    denetle(mymemory_yanitini_coz(durum, govde));
    const std::size_t metin_sayisi = 1 + (veri[0] >> 5);
    denetle(deepl_yanitini_coz(durum, govde, metin_sayisi));
    denetle(microsoft_yanitini_coz(durum, govde, metin_sayisi));
    denetle(libretranslate_yanitini_coz(durum, govde, metin_sayisi));
    denetle(dil_modeli_yanitini_coz(durum, govde));
    return 0;
}
