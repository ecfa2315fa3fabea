#pragma once
// Helpers shared by the files of the message sender; not part of its interface.

#include <QLoggingCategory>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace tarvix {

Q_DECLARE_LOGGING_CATEGORY(lcYaz)

namespace yaz_ic {

// The game window closed or lost the foreground during the key sequence; the text says how.
struct OyunKayboldu : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Length in characters (code points).
std::size_t uzunluk(const std::string& s);

}  // namespace yaz_ic
}  // namespace tarvix
