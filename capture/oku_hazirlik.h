#pragma once
// What the OCR engine does to a prepared chat image before recognition: the game draws small,
// coloured text, often outlined or shadowed, over a 3D scene that may be as bright as the text,
// which plain Tesseract reads poorly. The crop's nearest-neighbour enlargement is undone, the rows
// are found on the glyph cores (oku_maske.h, oku_satirlar.h), and each row becomes a small page of
// dark text on white, drawn from luma or from the colour channel that sets the row's text apart
// from the scene best, levelled against its own local background and enlarged smoothly, recognised
// on its own. Pure functions over pixel arrays; no engine here.

#include <cstdint>
#include <vector>

#include "capture/goruntu.h"
#include "capture/oku_satirlar.h"

namespace tarvix::oku {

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

// Outlined text over a scene of its own brightness (grey-white text over snow) shows only by its
// dark rims (luma at most `kenar_koyulugu`): 255 where a pixel is not a rim itself and rims lie
// within `d` pixels on both its sides, across or up and down; 0 elsewhere.
GriResim cevrili_yazi(const GriResim& gri, int kenar_koyulugu, int d);

// `gri` resized to genislik x yukseklik with the bilinear filter of the chat crop.
GriResim boyutlandir(const GriResim& gri, int genislik, int yukseklik);

// Bilinear enlargement by 2: Tesseract reads the small chat font better with smooth, larger glyphs.
GriResim iki_kat(const GriResim& gri);

// One text row of a chat image made ready for recognition, and where its pixels lie in that image.
struct HazirSatir {
    GriResim sayfa;         // dark text on white, at the size the model reads best
    // The row drawn from what its dark rims enclose, for outlined text over a scene as bright as
    // it; empty when the row shows no such rims.
    GriResim cevrili_sayfa;
    double x0 = 0, y0 = 0;  // top left of `sayfa` in the given image
    double olcek = 1;       // given-image pixels per `sayfa` pixel
    SatirBandi bant;        // the row in the given image, the box when the engine gives none
};

// Which engine the pages are for, and so how each row's page source is chosen among luma, the
// brightest channel and the three colour channels. For Tesseract, as its model was trained: luma
// unless a colour channel's brightest pixels stand out of the row far better. For the chat network,
// trained on its own pages: the source that sets most of the row's glyph cores off the scene, so
// that a row of two colours keeps both (in luma a violet item link beside white chat falls under
// the page's ramp; in the blue channel, yellow chat beside a pale blue link does).
enum class SayfaKaynagi { tesseract, sohbet_agi };

// The whole preparation: the rows of a prepared chat image (the crop with its enlargement and
// border), top to bottom, each as the page the engine reads.
std::vector<HazirSatir> satirlari_hazirla(const Goruntu& resim, SayfaKaynagi kaynak = SayfaKaynagi::tesseract);

}  // namespace tarvix::oku
