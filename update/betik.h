#pragma once
// The replacement script of the self-update: its text, its short ASCII paths and writing it in the
// console's code page. Plain C++ over the platform layer (no Qt), so that the Win32 tests build it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/metin.h"
#include "platform/surec.h"

namespace tarvix::guncelle {

// A path as UTF-8 text, and back (core/metin.h).
using ortak_metin::metin_yolu;
using ortak_metin::yol_metni;

// The 8.3 form of `yol` when the system offers one in ASCII letters only, else `yol` unchanged.
std::string kisa_yol(const std::filesystem::path& yol, platform::Surec& surec);

// "tarvix-guncelle-{pid}.bat" in `gecici_klasor`.
std::filesystem::path bat_yolu(const std::filesystem::path& gecici_klasor, std::uint32_t pid);

// The 15 lines of the script, each ending in CR LF: wait until process `pid` has gone, mirror
// `_internal`, copy Tarvix.exe and the optional extras from `yeni_klasor` into `kurulum_klasoru`,
// start the new Tarvix.exe, remove `yeni_klasor` and the script itself. Paths go in their short
// form with every "%" doubled, since cmd expands "%" even inside quotes.
std::string bat_icerigi_uret(std::uint32_t pid, const std::filesystem::path& yeni_klasor,
                             const std::filesystem::path& kurulum_klasoru, platform::Surec& surec);

// Writes the script in the console's OEM code page, line ends untouched. nullopt on success,
// else the failure's text.
std::optional<std::string> bat_yaz(const std::filesystem::path& yol, const std::string& metin,
                                   platform::Surec& surec);

}  // namespace tarvix::guncelle
