// The chat crop and its preparation (border, enlargement, contrast) with arbitrary rectangles,
// scales and settings over a small image, then the reader's row preparation of the result.
#include <stdexcept>

#include "capture/goruntu.h"
#include "capture/oku_hazirlik.h"
#include "fuzz_goruntu.h"
#include "fuzz_yardimci.h"

using namespace tarvix;

namespace {

// A settings value as a hand-edited file may hold it: a whole number, a fraction or a text.
Json ayar_degeri(FuzzedDataProvider& g) {
    switch (g.ConsumeIntegralInRange(0, 3)) {
        case 0: return g.ConsumeIntegralInRange<std::int64_t>(-300, 300);
        case 1: return g.ConsumeIntegral<std::int64_t>();
        case 2: return g.ConsumeFloatingPoint<double>();
        default: return std::to_string(g.ConsumeIntegralInRange<std::int64_t>(-300, 300));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    FuzzedDataProvider g(veri, boyut);
    Json kutu = Json::array();
    const int adet = g.ConsumeIntegralInRange(3, 5);
    for (int i = 0; i < adet; ++i) kutu.push_back(ayar_degeri(g));
    Json olcek = g.ConsumeBool() ? Json(g.ConsumeIntegralInRange<std::int64_t>(-2, 6)) : ayar_degeri(g);
    goruntu::Hazirlik h;
    h.suzgec = static_cast<goruntu::Suzgec>(g.ConsumeIntegralInRange(0, 3));
    h.kontrast = g.ConsumeFloatingPoint<double>();
    // Wide borders make large images whose preparation is slow; they come now and then.
    h.kenar = g.ConsumeIntegralInRange(0, 7) == 0 ? g.ConsumeIntegralInRange(-10, goruntu::EN_BUYUK_KENAR + 10)
                                                   : g.ConsumeIntegralInRange(-2, 24);
    const Goruntu kare = fuzz::kucuk_goruntu(g, 48);

    Goruntu hazir;
    try {
        hazir = chat_kirp(kare, kutu, olcek, h);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    if (hazir.rgb.size() != static_cast<std::size_t>(std::max(0, hazir.genislik)) * std::max(0, hazir.yukseklik) * 3)
        fuzz::bulgu("hazirlanan goruntunun piksel sayisi boyutuyla tutmuyor");
    // The rows of a small crop only: larger ones slow the run down and are the same work.
    if (!hazir.bos() && static_cast<std::int64_t>(hazir.genislik) * hazir.yukseklik <= 96 * 96)
        (void)oku::satirlari_hazirla(hazir);
    return 0;
}
