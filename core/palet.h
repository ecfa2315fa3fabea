#pragma once
// The colours every window of the program shares (panel, settings window, launcher), so that the
// tool looks like one program; each window names its own roles on top of these.

namespace tarvix::palet {

inline constexpr const char* KOYU_ZEMIN = "#0d1118";  // window ground, text fields
inline constexpr const char* KART = "#141a23";        // rows, cards
inline constexpr const char* UST_SERIT = "#171d27";   // title bars
inline constexpr const char* METIN = "#f4f7fb";
inline constexpr const char* SOLUK = "#8290a6";
inline constexpr const char* AKSAN = "#35c2ff";
inline constexpr const char* UYARI = "#ffbf47";
inline constexpr const char* HATA = "#ff6474";

}  // namespace tarvix::palet
