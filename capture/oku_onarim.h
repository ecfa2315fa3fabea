#pragma once
// Repairs of OCR damage that the chat's small sans-serif font causes and that the line parser does
// not undo: blanks and stray strokes Tesseract puts inside a sender name ("LadyM oon(Union):",
// "Hassan/7(Party):"), a capital I read for the small l ("IIkay", "Ivl", "lvI") and a t read for
// the I that opens a name ("tlkay(Global):"), a channel frame that lost its colon, and a channel
// word read with a letter wrong or split ("G lobal", "Whispen"), which is snapped to the game's
// channel of that name. Also the merges of two readings of a row: word by word, and part by part.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/ayristir.h"

namespace tarvix {

// The text of one OCR box before parsing, with the damage above repaired.
std::string ocr_metnini_onar(std::string_view metin);

// One word of a reading and the engine's confidence in it (any scale, the same for both readings).
struct OkunanKelime {
    std::string metin;
    double guven = 0;
};

// Two readings of the same row, word by word: where they have as many words, each word is taken
// from the reading more sure of it, and the words are joined by single blanks; otherwise nullopt.
std::optional<std::string> okumalari_birlestir(const std::vector<OkunanKelime>& a,
                                               const std::vector<OkunanKelime>& b);

// Two readings of the same row by different engines, character by character: `a` with every part
// where `b` differs from it (an alignment of least edits; at most two bytes on either side) taken
// from `b` when `a`'s engine was less sure than `esik` of that part. `guvenler` holds `a`'s
// confidence in each of its bytes (0..1); a part `b` adds between two bytes of `a` counts their
// confidence. `a` unchanged when `guvenler` does not fit it.
std::string zayif_parcalari_al(const std::string& a, const std::vector<float>& guvenler, const std::string& b,
                               double esik);

// The other way round: `b` with every such part taken from `a` where `a`'s engine was at least
// `esik` sure of it, but for the parts that only `b` has (a blank `a` dropped); `b` unchanged when
// `guvenler` does not fit `a`.
std::string emin_parcalari_al(const std::string& a, const std::vector<float>& guvenler, const std::string& b,
                              double esik);

// The game's channel word nearest to `kanal` (blanks ignored, any case) when it is at most one edit
// away (two for words of more than four letters); otherwise `kanal` unchanged.
std::string kanal_duzelt(std::string_view kanal);

}  // namespace tarvix
