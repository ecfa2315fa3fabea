// Arabizi recognition, rewriting and the restoring of kept Latin words.
#include "fuzz_yardimci.h"
#include "translation/arabizi.h"

using namespace tarvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const auto p = fuzz::parcalar(fuzz::metin(veri, boyut), 2);
    (void)arabizi_mi(p[0]);
    const ArapYazisi a = arap_yazisina(p[0]);
    (void)latin_kelimeleri_geri_koy(a.metin, a.korunanlar);
    // The engine's answer may be anything, placeholders mangled or out of range.
    (void)latin_kelimeleri_geri_koy(p[1], a.korunanlar);
    return 0;
}
