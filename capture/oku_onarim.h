#pragma once
// Repairs of OCR damage that the chat's small sans-serif font causes and that the line parser does
// not undo: blanks Tesseract puts inside a sender name ("LadyM oon(Union):"), a capital I read for
// the small l inside a word ("IIkay"), and a channel word read with a letter wrong or split
// ("G lobal", "Whispen"), which is snapped to the game's channel of that name.

#include <string>
#include <string_view>

#include "capture/ayristir.h"

namespace tarvix {

// The text of one OCR box before parsing, with the name blanks and the I/l confusion repaired.
std::string ocr_metnini_onar(std::string_view metin);

// The game's channel word nearest to `kanal` (blanks ignored, any case) when it is at most one edit
// away (two for words of more than four letters); otherwise `kanal` unchanged.
std::string kanal_duzelt(std::string_view kanal);

}  // namespace tarvix
