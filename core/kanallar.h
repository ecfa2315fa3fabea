#pragma once
// The game's chat channels: their ids in the settings, their labels, and the mark typed in front
// of a message to send it on one.

#include <string>
#include <string_view>
#include <vector>

namespace tarvix::ayar {

struct Kanal {
    std::string kimlik;
    std::string etiket;
    std::string isaret;  // empty for "all"
};
const std::vector<Kanal>& KANALLAR();
const std::vector<std::string>& KANAL_KIMLIKLERI();

// Text typed in front of a message on channel `kanal` ("# " for party, "$Name " for private).
std::string kanal_oneki(std::string_view kanal, std::string_view hedef);

}  // namespace tarvix::ayar
