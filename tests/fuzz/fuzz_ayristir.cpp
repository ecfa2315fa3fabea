// Chat line parser and comparison key over arbitrary OCR text, invalid UTF-8 included.
#include <fuzzer/FuzzedDataProvider.h>

#include "capture/ayristir.h"
#include "fuzz_yardimci.h"

using namespace tarvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    FuzzedDataProvider g(veri, boyut);
    const double guven = g.ConsumeFloatingPoint<double>();
    const double sol = g.ConsumeFloatingPoint<double>();
    const double olcek = g.ConsumeFloatingPoint<double>();
    const std::string girdi = g.ConsumeRemainingBytesAsString();

    // Each line of the input is one text box, as the reader hands them over.
    std::vector<Satir> satirlar;
    std::size_t bas = 0;
    while (bas <= girdi.size()) {
        const std::size_t son = std::min(girdi.find('\n', bas), girdi.size());
        const std::string_view kutu = std::string_view(girdi).substr(bas, son - bas);
        satirlar.push_back(_ayristir(kutu, guven, sol * static_cast<double>(satirlar.size() % 3)));
        bas = son + 1;
    }
    for (const Satir& s : satirlar) {
        (void)normalize(s.mesaj);
        (void)ticaret_onekini_onar(s.mesaj);
    }
    (void)devamlari_birlestir(std::move(satirlar), olcek);
    (void)normalize(girdi);
    return 0;
}
