#pragma once
// Clipboard text.

#include <optional>
#include <string>

namespace tarvix::platform {

class Pano {
public:
    virtual ~Pano() = default;
    // Puts UTF-8 text on the clipboard. nullopt on success, else the failure's text.
    virtual std::optional<std::string> metin_koy(const std::string& metin) = 0;
};

}  // namespace tarvix::platform
