#pragma once
// The one place where the application's version is set.

namespace tarvix {

inline constexpr const char* SURUM = "1.4.5";

// owner/name of the GitHub repository whose releases carry this program.
inline constexpr const char* VARSAYILAN_DEPO = "tarvix-app/tarvix";

}  // namespace tarvix
