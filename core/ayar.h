#pragma once
// Settings store: the program's folders and file paths, ayar.json with its defaults, repair and
// atomic saving, the JSON file helpers, the chat channel table and the hotkey text parser.

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarvix {

using Json = nlohmann::ordered_json;

namespace ayar {

// ---- Folders and paths (computed once) -------------------------------------------------------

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

// ---- Defaults and tables ---------------------------------------------------------------------

// Every known key in the order a fresh file lists them, with its default (made from the typed
// settings of ayarlar.h, the one table of defaults).
const Json& VARSAYILAN();

// chat_onek_temizleme value that earlier releases wrote; loading turns it into the default.
inline constexpr int ESKI_ONEK_TEMIZLEME = 3;

struct Kanal {
    std::string kimlik;
    std::string etiket;
    std::string isaret;  // empty for "all"
};
const std::vector<Kanal>& KANALLAR();
const std::vector<std::string>& KANAL_KIMLIKLERI();

inline constexpr int MOD_ALT = 1;
inline constexpr int MOD_CONTROL = 2;
inline constexpr int MOD_SHIFT = 4;
inline constexpr int MOD_WIN = 8;
inline constexpr int MOD_NOREPEAT = 0x4000;
// modifier word -> bit ("alt", "ctrl", "control", "shift", "win")
const std::vector<std::pair<std::string, int>>& DEGISTIRICILER();
// key word -> Windows virtual-key code (f1..f12, space, enter, arrows, ...)
const std::vector<std::pair<std::string, int>>& TUS_KODLARI();

// ---- The settings file -----------------------------------------------------------------------

// Reads ayar.json afresh, repairs a corrupt file (kept as ayar.json.bozuk_<seconds>), migrates
// and completes it with the defaults. Throws std::runtime_error when it has to write and cannot.
// A file that exists but cannot be read (no permission, a folder or pipe by that name) is never
// replaced: the defaults are returned and nothing is written.
Json yukle();
Json yukle(const std::filesystem::path& yol);

struct AyarYuklemesi {
    Json belge;
    bool okunamadi = false;  // the file exists but could not be read; `belge` holds the defaults
};
// `yukle` that also tells whether the file could not be read.
AyarYuklemesi yukle_ayrintili(const std::filesystem::path& yol);

// The settings document of a file's text, migrated and completed with the defaults as a load
// does, or nothing when the text is no settings file (no JSON, a root that is no object, a
// byte-order mark). Touches no file: a running program leaves such a file alone.
std::optional<Json> belge_coz(const std::string& metin);

// What the program says when it runs on defaults because ayar.json exists but cannot be read.
inline constexpr const char* OKUNAMADI_UYARISI =
    "ayar.json okunamıyor; varsayılan ayarlarla çalışılıyor ve değişiklikler kaydedilmiyor.";

// What the program says when ayar.json, changed while it runs, does not parse (and is left alone).
inline constexpr const char* COZULEMEDI_UYARISI =
    "ayar.json okunamadı (bir yazım hatası olabilir); düzeltilene kadar önceki ayarlarla çalışılıyor.";

// The copy this process kept of a corrupt ayar.json it repaired (the latest), or nothing.
std::optional<std::filesystem::path> onarilan_kopya();
// What the program says after such a repair.
std::string onarim_uyarisi(const std::filesystem::path& kopya);

// Merge of a loaded map into the defaults: default keys keep their order, nested maps merge
// recursively, extra keys follow.
Json birlestir(const Json& varsayilan, const Json& yuklenen);

// ---- Files -----------------------------------------------------------------------------------

// The whole file as bytes. Throws std::runtime_error("okunamadi") when it cannot be read, and
// without opening it when it is no regular file (opening a pipe would wait for a writer forever).
std::string dosyayi_oku(const std::filesystem::path& yol);

// Deepest nesting of arrays and objects taken from any file or answer. No document of ours comes
// near it, and copying, comparing and writing a document (all recursive) stay far inside a 1 MB
// stack at this depth; a hostile document 20,000 levels deep would overflow it.
inline constexpr int EN_DERIN_ICICE = 100;

// Parses JSON text from outside the program (a file, a service's answer). Throws std::exception
// when it is no JSON or nests deeper than EN_DERIN_ICICE, before any value is built.
Json json_coz(std::string_view metin);
// The same, answering a discarded value (`is_discarded()`) instead of throwing.
Json json_coz(std::string_view metin, std::nothrow_t);

// The parsed file, or `varsayilan` when it is missing, unreadable or not JSON. Never throws.
Json json_oku(const std::filesystem::path& yol, Json varsayilan);
// Atomic write in the settings file's form. Throws std::runtime_error on failure.
void json_yaz(const std::filesystem::path& yol, const Json& deger);
// The exact text json_yaz writes: 2-space indent, ": ", non-ASCII as is, no final line end.
std::string json_metni(const Json& deger);

// ---- Lenient readers of setting values -------------------------------------------------------

// A whole number as is, a fraction cut toward zero, a text of digits converted; else nullopt.
std::optional<std::int64_t> tam_sayi(const Json& deger);
// A number as is, a numeric text converted; else nullopt.
std::optional<double> sayi(const Json& deger);
std::int64_t tam_sayi_ya_da(const Json& deger, std::int64_t varsayilan);
double sayi_ya_da(const Json& deger, double varsayilan);
// Member `anahtar` of object `harita`, or null when absent or `harita` is no object.
const Json& uye(const Json& harita, std::string_view anahtar);
// A text setting, or its default when it is absent or no text.
std::string metin_ya_da_varsayilan(const Json& harita, const std::string& anahtar);

// ---- Channel prefix and hotkeys --------------------------------------------------------------

// Text typed in front of a message on channel `kanal` ("# " for party, "$Name " for private).
std::string kanal_oneki(std::string_view kanal, std::string_view hedef);

// The seven hotkey settings with the name of their action as windows show it, in that order.
struct KisayolAlani {
    const char* anahtar;
    const char* ad;
};
inline constexpr std::array<KisayolAlani, 7> KISAYOL_ALANLARI{{
    {"kisayol_oku", "Sohbeti oku"},
    {"kisayol_yaz", "Yazma kipi"},
    {"kisayol_kilit", "Kilit aç/kapa"},
    {"kisayol_not", "Not al"},
    {"kisayol_gizle", "Paneli gizle/göster"},
    {"kisayol_gecmis_yukari", "Geçmişte yukarı"},
    {"kisayol_gecmis_asagi", "Geçmişte aşağı"},
}};

// Game names are one word of at most this many characters.
inline constexpr std::size_t OYUNCU_ADI_EN_UZUN = 16;
// Why `ad` (as typed, trimmed) cannot be a player's name in the game, or nothing when it can:
// the game would deliver a message to a name with a blank or an over-long name to nobody.
std::optional<std::string> oyuncu_adi_sorunu(std::string_view ad);

struct Kisayol {
    int degistirici;  // modifier mask, MOD_NOREPEAT included
    int tus;          // virtual-key code
    bool operator==(const Kisayol&) const = default;
};
// "alt+o" -> {MOD_ALT|MOD_NOREPEAT, 'O'}; nullopt when the text is no usable hotkey.
std::optional<Kisayol> kisayol_coz(std::string_view metin);

}  // namespace ayar

}  // namespace tarvix
