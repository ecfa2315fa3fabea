#pragma once
// A small RGB image taken from the fuzz input: the image targets share it.
#include <fuzzer/FuzzedDataProvider.h>

#include "core/turler.h"

namespace tarvix::fuzz {

// Up to `en_cok` pixels a side; pixels the input runs short of stay black.
inline Goruntu kucuk_goruntu(FuzzedDataProvider& g, int en_cok) {
    Goruntu r;
    r.genislik = g.ConsumeIntegralInRange(1, en_cok);
    r.yukseklik = g.ConsumeIntegralInRange(1, en_cok);
    r.rgb = g.ConsumeBytes<std::uint8_t>(static_cast<std::size_t>(r.genislik) * r.yukseklik * 3);
    r.rgb.resize(static_cast<std::size_t>(r.genislik) * r.yukseklik * 3, 0);
    return r;
}

}  // namespace tarvix::fuzz
