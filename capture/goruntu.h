#pragma once
// RGB images and the preparation of the chat crop for OCR.

#include <cstdint>
#include <vector>

#include "core/ayarlar.h"
#include "core/json_dosya.h"

#include "core/turler.h"

namespace tarvix {


namespace goruntu {

// Resampling filters of the enlargement. All sample at pixel centres.
enum class Suzgec { en_yakin, lanczos, bikubik, bilineer };

// "nearest", "lanczos", "bicubic", "bilinear" in any letter case; anything else is nearest.
Suzgec suzgec_coz(const Json& ad);

// What the preparation takes from the settings.
struct Hazirlik {
    Suzgec suzgec = Suzgec::en_yakin;
    double kontrast = 1.0;  // within 0.01 of 1.0: no contrast step
    int kenar = 0;          // black border in pixels, 0..EN_BUYUK_KENAR
};
inline constexpr int EN_BUYUK_KENAR = static_cast<int>(ayar_siniri::OCR_KENAR_DOLGU.en_cok);
// ocr_yeniden_orneklem, ocr_kontrast and ocr_kenar_dolgu of the settings, the border clamped.
Hazirlik hazirlik_oku(const Ayarlar& ayarlar);

// The pixels of columns [sol, sag) and rows [ust, alt), after ordering the pairs and clipping
// them to the image; an empty image when nothing is left.
Goruntu kirp(const Goruntu& kaynak, int sol, int ust, int sag, int alt);
// `kaynak` with a black frame of `kalinlik` pixels on every side.
Goruntu kenar_ekle(const Goruntu& kaynak, int kalinlik);
// Resize to genislik x yukseklik with separable filters sampled at pixel centres; shrinking
// widens the filter support by the ratio, so any size works.
Goruntu boyutlandir(const Goruntu& kaynak, int genislik, int yukseklik, Suzgec suzgec);
// Contrast about the rounded BT.601 mean grey: v -> m + c * (v - m), clipped to 0..255 and cut
// to a whole number. Does nothing when c is within 0.01 of 1.0.
void kontrast_uygula(Goruntu& goruntu, double c);
// The whole preparation with explicit settings: crop, border, enlarge by max(1, olcek), contrast.
// Throws std::invalid_argument when the enlarged image would be unreasonably large.
Goruntu hazirla(const Goruntu& kare, int sol, int ust, int sag, int alt, std::int64_t olcek,
                const Hazirlik& ayar);

// A rectangle as the settings give it: left, top, right, bottom.
struct Kutu {
    int sol = 0, ust = 0, sag = 0, alt = 0;
};
// The four numbers of `chat_kutusu` (read leniently, clamped far outside any frame); throws
// std::invalid_argument when it is not four numbers.
Kutu chat_kutusu_oku(const Json& kutu);
// The chat rectangle of the settings cut out of a whole frame, unprepared: what
// Goz::chat_bolgesi_al takes from the window directly.
Goruntu chat_bolgesi(const Goruntu& kare, const Ayarlar& ayarlar);
// Prepares a chat rectangle already cut out (border, enlargement, contrast of the settings):
// bolge_hazirla(chat_bolgesi(kare, a), a) equals chat_kirp(kare, a).
Goruntu bolge_hazirla(const Goruntu& bolge, const Ayarlar& ayarlar);
// A fingerprint of the pixels and the size, to tell cheaply whether an image changed.
std::uint64_t ozet(const Goruntu& goruntu);

}  // namespace goruntu

// Cuts the chat rectangle `kutu` (left, top, right, bottom) out of `kare`, adds the black border,
// enlarges it by `olcek` (read leniently, at least 1) and applies the contrast step. Throws
// std::invalid_argument when `kutu` is not four numbers.
Goruntu chat_kirp(const Goruntu& kare, const Json& kutu, const Json& olcek, const goruntu::Hazirlik& hazirlik);
// The same with the rectangle, the scale and the preparation of the settings.
Goruntu chat_kirp(const Goruntu& kare, const Ayarlar& ayarlar);

}  // namespace tarvix
