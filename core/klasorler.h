#pragma once
// The program's folders and the paths of its files in them, each computed once: the writable
// folder beside the executable (or $TARVIX_KLASOR) and the read-only data folder.

#include <filesystem>

namespace tarvix::ayar {

// True in the packaged release build, whose read-only data lies in `_internal` beside the binary.
bool DONMUS();
// Writable folder: the executable's folder, or $TARVIX_KLASOR when set.
const std::filesystem::path& KLASOR();
// Read-only data folder (dictionary, word lists, icon, driver library).
const std::filesystem::path& VERI_KLASOR();
std::filesystem::path AYAR_YOLU();
std::filesystem::path SOZLUK_YOLU();
std::filesystem::path ONBELLEK_YOLU();
// Written by a second Tarvix started in the folder: the running one brings its panel forward.
std::filesystem::path UYANDIRMA_YOLU();

}  // namespace tarvix::ayar
