#pragma once
// Helpers shared by the files of the message sender; not part of its interface.

#include <QLoggingCategory>

#include <cstdint>
#include <optional>
#include <string>

#include "core/ayar.h"

namespace tarvix {

Q_DECLARE_LOGGING_CATEGORY(lcYaz)

namespace yaz_ic {

// The sender's whole-number reading: ayar::tam_sayi, with true and false as 1 and 0.
std::optional<std::int64_t> tam_sayi_oku(const Json& deger);
// Length in characters (code points).
std::size_t uzunluk(const std::string& s);

}  // namespace yaz_ic
}  // namespace tarvix
