#pragma once
// Gestalt (Ratcliff/Obershelp) similarity of two texts, used to tell a chat line already shown from
// a new one and to find a sent message on screen.
//
// The ratio is 2·M / (|a| + |b|), M being the characters in the matching blocks: the longest common
// block of the two texts (ties to the block starting earliest in `a`, then earliest in `b`), then the
// same on the parts left and right of it. When `b` has 200 or more characters, a character occurring
// more than |b| / 100 + 1 times in `b` is "popular" and skipped while the longest block is searched;
// the block found (an empty one at the start of both ranges when none is) is then widened over equal
// neighbours, popular ones included. This counts exactly what the classic SequenceMatcher with
// automatic junk counts, so thresholds tuned against it hold here.

#include <string>
#include <string_view>

#include "core/qmetin.h"

namespace tarvix {

// Two normalised message keys at least this alike are one message: a re-read whose OCR changed a
// letter or two, or the player's own sent line read back from the chat.
inline constexpr double AYNI_MESAJ_BENZERLIGI = 0.9;

// Similarity of two code-point texts in [0, 1]; two empty texts give 1.0. Not symmetric for long
// texts: the popular-character rule looks at `b` only.
double benzerlik(std::u32string_view a, std::u32string_view b);

// The same for UTF-8 texts; an invalid sequence counts as one U+FFFD.
double benzerlik(std::string_view a, std::string_view b);

// UTF-8 to code points (core/qmetin.h).
using ortak_metin::kod_noktalari;

}  // namespace tarvix
