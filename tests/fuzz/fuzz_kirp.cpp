// The chat crop and its preparation (border, enlargement, contrast) with arbitrary rectangles,
// scales and settings over a small image, then the reader's row preparation of the result.
#include <algorithm>
#include <cstdlib>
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

// Whether the preparation would accept an image of millions of pixels: that takes seconds under the
// sanitizers and runs the same loops as a small one, so such inputs are skipped. Larger ones, which
// are refused at once, still run.
bool buyuk_ama_kabul(const Goruntu& kare, const Json& kutu, const Json& olcek, const goruntu::Hazirlik& h) {
    if (kutu.size() != 4) return false;
    std::int64_t d[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto v = ayar::tam_sayi(kutu[i]);
        if (!v) return false;
        d[i] = *v;
    }
    const auto kenar = std::clamp<std::int64_t>(h.kenar, 0, goruntu::EN_BUYUK_KENAR);
    const auto yan = [&](std::int64_t a, std::int64_t b, std::int64_t sinir) {
        return std::abs(std::clamp<std::int64_t>(a, 0, sinir) - std::clamp<std::int64_t>(b, 0, sinir)) + 2 * kenar;
    };
    const auto k = std::max<std::int64_t>(1, ayar::tam_sayi_ya_da(olcek, 2));
    const std::int64_t w = yan(d[0], d[2], kare.genislik), y = yan(d[1], d[3], kare.yukseklik);
    if (k > 32767 / std::max<std::int64_t>(1, std::max(w, y))) return false;
    return w * k * y * k > 1'000'000;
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

    if (buyuk_ama_kabul(kare, kutu, olcek, h)) return 0;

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
