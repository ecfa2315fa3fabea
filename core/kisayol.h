#pragma once
// Hotkeys: the one table of the seven hotkey settings (settings key, the action's name as windows
// show it, the action), and the parser of a hotkey text into Windows modifier bits and a
// virtual-key code, the form every platform's hotkey system takes.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvix {

// What a hotkey asks for.
enum class KisayolEylemi { oku, yaz, kilit, not_al, gizle, gez_yukari, gez_asagi };

namespace ayar {

// The seven hotkey settings in the order windows list them.
struct KisayolAlani {
    const char* anahtar;
    const char* ad;
    KisayolEylemi eylem;
};
inline constexpr std::array<KisayolAlani, 7> KISAYOL_ALANLARI{{
    {"kisayol_oku", "Sohbeti oku", KisayolEylemi::oku},
    {"kisayol_yaz", "Yazma kipi", KisayolEylemi::yaz},
    {"kisayol_kilit", "Kilit aç/kapa", KisayolEylemi::kilit},
    {"kisayol_not", "Not al", KisayolEylemi::not_al},
    {"kisayol_gizle", "Paneli gizle/göster", KisayolEylemi::gizle},
    {"kisayol_gecmis_yukari", "Geçmişte yukarı", KisayolEylemi::gez_yukari},
    {"kisayol_gecmis_asagi", "Geçmişte aşağı", KisayolEylemi::gez_asagi},
}};

inline constexpr int MOD_ALT = 1;
inline constexpr int MOD_CONTROL = 2;
inline constexpr int MOD_SHIFT = 4;
inline constexpr int MOD_WIN = 8;
inline constexpr int MOD_NOREPEAT = 0x4000;
// modifier word -> bit ("alt", "ctrl", "control", "shift", "win")
const std::vector<std::pair<std::string, int>>& DEGISTIRICILER();
// key word -> Windows virtual-key code (f1..f12, space, enter, arrows, ...)
const std::vector<std::pair<std::string, int>>& TUS_KODLARI();

struct Kisayol {
    int degistirici;  // modifier mask, MOD_NOREPEAT included
    int tus;          // virtual-key code
    bool operator==(const Kisayol&) const = default;
};
// "alt+o" -> {MOD_ALT|MOD_NOREPEAT, 'O'}; nullopt when the text is no usable hotkey.
std::optional<Kisayol> kisayol_coz(std::string_view metin);

}  // namespace ayar

}  // namespace tarvix
