#pragma once
#include <optional>
#include <string>

namespace tarvix {

// A listed row as the panel keeps it and a note carries it: sender (or none), translation,
// and the recognised message in the chat's language.
struct SatirUclusu {
    std::optional<std::string> isim;
    std::string ceviri;
    std::string ham;
};

}  // namespace tarvix
