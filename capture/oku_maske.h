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

// White top-hat: each pixel minus the grey opening with a square window of side `pencere`. Strokes
// narrower than the window keep their brightness, areas wider than it (background, blobs) go to 0.
GriResim ust_sapka(const GriResim& gri, int pencere);

// Otsu's threshold of the histogram; 0 for an image of one grey level.
int otsu_esigi(const GriResim& gri);

// ITU-R BT.601 luma of each pixel. Unlike the brightest channel it keeps the anti-aliased edges of
// glyphs whose brightest channel the contrast step has clipped.
GriResim parlaklik(const Goruntu& resim);

// Side of the square blocks of equal pixels that a nearest-neighbour enlargement leaves behind (the
// largest of 4, 3, 2 that fits every pixel), 1 when there are none.
int blok_olcegi(const Goruntu& resim);

// One pixel of each `k` x `k` block: undoes a nearest-neighbour enlargement by `k`.
GriResim kucult(const GriResim& gri, int k);

}  // namespace tarvix::oku
