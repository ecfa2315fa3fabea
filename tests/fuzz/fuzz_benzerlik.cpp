// Gestalt similarity of two texts (input: a NUL b).
#include "core/benzerlik.h"
#include "fuzz_yardimci.h"

using namespace tarvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const auto p = fuzz::parcalar(fuzz::metin(veri, boyut), 2);
    const double r = benzerlik(p[0], p[1]);
    // The negated range test also catches NaN, for which both comparisons are false.
    if (!(r >= 0.0 && r <= 1.0)) fuzz::bulgu("benzerlik [0, 1] disinda");
    if (benzerlik(p[0], p[0]) != 1.0) fuzz::bulgu("bir metin kendisine tam benzemiyor");
    const std::u32string a = kod_noktalari(p[0]), b = kod_noktalari(p[1]);
    // Compared exactly, without a tolerance: both overloads have to arrive at the identical
    // double, also for invalid UTF-8.
    if (benzerlik(a, b) != r) fuzz::bulgu("UTF-8 ve kod noktasi surumleri ayri sonuc veriyor");
    return 0;
}
