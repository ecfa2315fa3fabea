#pragma once
// What the OCR engine does to a prepared chat image before recognition: the game draws small,
// coloured, anti-aliased text over a dark scene with large soft blobs, which plain Tesseract reads
// poorly. The rows are found on the brightest channel with the blobs taken off (a top-hat), the
// crop's nearest-neighbour enlargement is undone, and each row becomes a small page of dark text on
// white, levelled against its own local background and enlarged smoothly, recognised on its own.
// Pure functions over pixel arrays; no engine here.

#include <cstdint>
#include <vector>

#include "capture/goruntu.h"

namespace tarvix::oku {

// 8-bit single-channel image, rows top to bottom, no padding.
struct GriResim {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> piksel;

    std::uint8_t at(int x, int y) const { return piksel[static_cast<std::size_t>(y) * genislik + x]; }
};

// Rows [ust, alt) and columns [sol, sag) of one text row.
struct SatirBandi {
    int ust = 0;
    int alt = 0;
    int sol = 0;
    int sag = 0;
};

// max(R, G, B) of each pixel: coloured chat text is bright in at least one channel.
GriResim parlak_kanal(const Goruntu& resim);

// White top-hat: each pixel minus the grey opening with a square window of side `pencere`. Strokes
// narrower than the window keep their brightness, areas wider than it (background, blobs) go to 0.
GriResim ust_sapka(const GriResim& gri, int pencere);

// Otsu's threshold of the histogram; 0 for an image of one grey level.
int otsu_esigi(const GriResim& gri);

// Line pitches looked for, in pixels of the image the rows are found on: chat text from about 9 px
// cap height at the game's size up to 20 px enlarged twice.
inline constexpr int EN_KISA_ADIM = 8;
inline constexpr int EN_UZUN_ADIM = 80;

// The line pitch of a row profile (ink per row): the shortest lag in [en_kisa, en_uzun] at which
// the profile clearly repeats itself; 0 when it has no such period (one or two lines, no text).
int satir_adimi(const std::vector<int>& profil, int en_kisa, int en_uzun);

// Text rows of an ink image (ink = pixels >= esik). A row band is a run of rows holding ink; bands
// that hold more than one line (tight spacing lets lines touch) are split at their thinnest rows
// by the line pitch, and specks shorter than a third of the typical line are dropped. Bands come
// top to bottom with the columns of their ink.
std::vector<SatirBandi> satirlari_bul(const GriResim& murekkep, int esik);

// The row each pixel of an ink image belongs to (an index into `bantlar`, -1 for none). Rows within
// `tasma` outside a band belong to it up to halfway to the next band, so that a mark too faint to
// count as ink for the band (an underscore over a bright part of the scene) stays with its line.
// Where a cut parts two touching lines, the glyph parts within `tasma` rows of it go whole to their
// line: a descender to the upper one, the top of a tall letter to the lower one, a flat bar on its
// own (an underscore) to the upper one, another mark (a dot) to the line whose dense body rows are
// nearer; a part joining both lines (a descender on a tall letter) is parted at its own thinnest
// row.
std::vector<int> satir_sahipleri(const GriResim& murekkep, int esik, const std::vector<SatirBandi>& bantlar,
                                 int tasma);

}  // namespace tarvix::oku

namespace tarvix::oku {

// ITU-R BT.601 luma of each pixel. Unlike the brightest channel it keeps the anti-aliased edges of
// glyphs whose brightest channel the contrast step has clipped.
GriResim parlaklik(const Goruntu& resim);

// Side of the square blocks of equal pixels that a nearest-neighbour enlargement leaves behind (the
// largest of 4, 3, 2 that fits every pixel), 1 when there are none.
int blok_olcegi(const Goruntu& resim);

// One pixel of each `k` x `k` block: undoes a nearest-neighbour enlargement by `k`.
GriResim kucult(const GriResim& gri, int k);

// The text row `bant` (in pixels of `gri`) cut out with `pay` pixels around it, as dark text on a
// white page. The row's own background and text levels set the ramp: at or below `alt_oran` of the
// way from background to text is white, at or above `ust_oran` black, so dim and bright chat colours
// both come out solid.
GriResim satir_sayfasi(const GriResim& gri, const SatirBandi& bant, int pay, double alt_oran, double ust_oran);

// Where the text of a rendered row ends: from column `bas` on, the last column holding a dark pixel
// before a blank run longer than `bosluk`. Lets a row whose end was missed by the ink mask (dim text
// over a bright blob) be read to its end without reading the scene beyond it.
int yazi_sonu(const GriResim& satir, int bas, int bosluk);

// Columns [0, genislik) of `gri`.
GriResim sol_parca(const GriResim& gri, int genislik);

// Whether the dark glyph in columns [sol, sag) and rows [ust, alt) of a row page is a 7 that the
// engine took for a '?' or a 'Z': the small chat font draws them alike, but a '?' ends in a dot set
// apart by a blank row and a 'Z' stands on a bar as wide as itself, while a 7 ends in one narrow
// stroke.
bool yedi_gibi(const GriResim& sayfa, int sol, int ust, int sag, int alt);

// `gri` resized to genislik x yukseklik with the bilinear filter of the chat crop.
GriResim boyutlandir(const GriResim& gri, int genislik, int yukseklik);

// Bilinear enlargement by 2: Tesseract reads the small chat font better with smooth, larger glyphs.
GriResim iki_kat(const GriResim& gri);

// One text row of a chat image made ready for recognition, and where its pixels lie in that image.
struct HazirSatir {
    GriResim sayfa;         // dark text on white, at the size the model reads best
    double x0 = 0, y0 = 0;  // top left of `sayfa` in the given image
    double olcek = 1;       // given-image pixels per `sayfa` pixel
    SatirBandi bant;        // the row in the given image, the box when the engine gives none
};

// The whole preparation: the rows of a prepared chat image (the crop with its enlargement and
// border), top to bottom, each as the page the engine reads.
std::vector<HazirSatir> satirlari_hazirla(const Goruntu& resim);

}  // namespace tarvix::oku
