#pragma once
// What the chat recognition network reads of a row page: the page brought to the network's fixed
// height by area averaging, its width in proportion. The training tool writes its rows through the
// same function, so that the network sees at run time exactly the pixels it was trained on.

#include "capture/oku_maske.h"

namespace tarvix::oku {

// Rows of the network's input.
inline constexpr int AG_YUKSEKLIGI = 32;

// `sayfa` scaled to AG_YUKSEKLIGI rows and round(width * AG_YUKSEKLIGI / height) columns (at
// least 1): each output pixel is the mean of the source area it covers, rounded. Empty for an
// empty page.
GriResim ag_girdisi(const GriResim& sayfa);

}  // namespace tarvix::oku
