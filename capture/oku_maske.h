#pragma once
// The text mask of the chat image: which pixels are glyph ink, whatever the scene behind them. Pure
// functions over pixel arrays.

#include <cstdint>
#include <vector>

#include "core/turler.h"

namespace tarvix::oku {

// 8-bit single-channel image, rows top to bottom, no padding.
struct GriResim {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> piksel;

    std::uint8_t at(int x, int y) const { return piksel[static_cast<std::size_t>(y) * genislik + x]; }
};

// max(R, G, B) of each pixel: coloured chat text is bright in at least one channel.
GriResim parlak_kanal(const Goruntu& resim);

// Otsu's threshold of the histogram; 0 for an image of one grey level.
int otsu_esigi(const GriResim& gri);

// ITU-R BT.601 luma of each pixel. Unlike the brightest channel it keeps the anti-aliased edges of
// glyphs whose brightest channel the contrast step has clipped.
GriResim parlaklik(const Goruntu& resim);

// Side of the square blocks of equal pixels that a nearest-neighbour enlargement leaves behind (the
// largest of 4, 3, 2 that fits every pixel), 1 when there are none.
int blok_olcegi(const Goruntu& resim);

// One pixel of each `k` x `k` block: undoes a nearest-neighbour enlargement by `k`.
Goruntu kucult(const Goruntu& resim, int k);

// The game's chat over its scene: a glyph is a bright or saturated core, often with a dark rim
// (outline or shadow), over a panel or straight over a scene that may be as bright as the text.
// No one threshold of brightness holds for all of that; the colour of the scene right behind the
// text does. The crop's black border is left out of it.

// Columns [sol, sag) and rows [ust, alt) inside the black frame the crop's border step adds (rows
// and columns at the edges that are entirely pure black); the whole image when there is none.
struct Alan {
    int sol = 0, ust = 0, sag = 0, alt = 0;
};
Alan cerceve_ici(const Goruntu& resim);

// The local background as a running median per channel over a square window of side `pencere`
// inside `alan`: it follows the scene's hard edges (a wall, a roof) where a mean or block medians would blur them.
// Outside `alan`, black.
Goruntu medyan_zemin(const Goruntu& resim, const Alan& alan, int pencere);

// The glyph cores: the colour distance where the pixel is not darker than its background by more
// than a little, 0 where it is (a rim, a shadow). What the rows are found on.
GriResim yazi_cekirdegi(const Goruntu& resim, const Goruntu& zemin);

}  // namespace tarvix::oku
