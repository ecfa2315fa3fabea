#pragma once
// Text rows of an ink mask: bands of the row profile, lines that touch split by the chat's line
// pitch, and which row each ink pixel belongs to. Pure functions over pixel arrays.

#include <vector>

#include "capture/oku_maske.h"

namespace tarvix::oku {

// Rows [ust, alt) and columns [sol, sag) of one text row.
struct SatirBandi {
    int ust = 0;
    int alt = 0;
    int sol = 0;
    int sag = 0;
};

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
