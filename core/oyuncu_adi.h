#pragma once
// The rule a player's name in the game follows, checked where the player types one (a private
// message's target).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix::ayar {

// Game names are one word of at most this many characters.
inline constexpr std::size_t OYUNCU_ADI_EN_UZUN = 16;
// Why `ad` (as typed, trimmed) cannot be a player's name in the game, or nothing when it can:
// the game would deliver a message to a name with a blank or an over-long name to nobody.
std::optional<std::string> oyuncu_adi_sorunu(std::string_view ad);

}  // namespace tarvix::ayar
