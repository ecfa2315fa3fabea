// Google's and MyMemory's answers: first byte picks the HTTP status, the rest is the body.
#include "fuzz_yardimci.h"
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
    static constexpr long DURUMLAR[] = {200, 200, 200, 200, 204, 301, 400, 403, 429, 500, 503, 0};
    const long durum = DURUMLAR[veri[0] % std::size(DURUMLAR)];
    const std::string_view govde = fuzz::metin(veri + 1, boyut - 1);
    denetle(google_yanitini_coz(durum, govde));
    denetle(mymemory_yanitini_coz(durum, govde));
    return 0;
}
