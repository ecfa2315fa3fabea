// The reader's row preparation on small arbitrary images: rows found, owners of pixels, pages.
#include "capture/oku_hazirlik.h"
#include "fuzz_goruntu.h"
#include "fuzz_yardimci.h"

using namespace tarvix;

// Reads esik, tasma and an image from one input, then checks row preparation in two ways: through
// the pages of satirlari_hazirla, and through the bands that satirlari_bul finds in the grey
// image.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    FuzzedDataProvider g(veri, boyut);
    const int esik = g.ConsumeIntegralInRange(0, 256);
    const int tasma = g.ConsumeIntegralInRange(0, 12);
    const Goruntu resim = fuzz::kucuk_goruntu(g, 96);

    for (const auto& s : oku::satirlari_hazirla(resim)) {
        const auto& p = s.sayfa;
        if (p.piksel.size() != static_cast<std::size_t>(p.genislik) * p.yukseklik)
            fuzz::bulgu("satir sayfasinin piksel sayisi boyutuyla tutmuyor");
    }
    const oku::GriResim gri = oku::parlak_kanal(resim);
    const auto bantlar = oku::satirlari_bul(gri, esik);
    // The ends are exclusive and empty bands pass: with genislik 40, sag 40 is accepted and sag 41
    // reported.
    for (const auto& b : bantlar)
        if (b.ust < 0 || b.alt > gri.yukseklik || b.ust > b.alt || b.sol < 0 || b.sag > gri.genislik || b.sol > b.sag)
            fuzz::bulgu("satir bandi resmin disinda");
    (void)oku::satir_sahipleri(gri, esik, bantlar, tasma);
    return 0;
}
