#pragma once
// The settings file, ayar.json: its defaults in file order, loading with repair of a corrupt file
// and migration of old values, and what the program says about a file it could not use.

#include <filesystem>
#include <optional>
#include <string>

#include "core/json_dosya.h"

namespace tarvix::ayar {

// Every known key in the order a fresh file lists them, with its default (made from the typed
// settings of ayarlar.h, the one table of defaults).
const Json& VARSAYILAN();

// chat_onek_temizleme value that earlier releases wrote; loading turns it into the default.
inline constexpr int ESKI_ONEK_TEMIZLEME = 3;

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

// A text setting, or its default when it is absent or no text.
std::string metin_ya_da_varsayilan(const Json& harita, const std::string& anahtar);

}  // namespace tarvix::ayar
