#pragma once
// JSON files and values from outside the program: whole-file reading, parsing with a depth bound,
// atomic writing in the settings file's form, and the lenient readers of a value (a number
// written as text, a fraction where a whole number belongs).

#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tarvix {

using Json = nlohmann::ordered_json;

namespace ayar {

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

// A value as a player would read it: a string as is, null as `bos`, anything else as compact JSON.
std::string deger_metni(const Json& deger, std::string_view bos = "");

// ---- Lenient readers of values ---------------------------------------------------------------

// A whole number as is, a fraction cut toward zero, a text of digits converted; else nullopt.
std::optional<std::int64_t> tam_sayi(const Json& deger);
// A number as is, a numeric text converted; else nullopt.
std::optional<double> sayi(const Json& deger);
std::int64_t tam_sayi_ya_da(const Json& deger, std::int64_t varsayilan);
double sayi_ya_da(const Json& deger, double varsayilan);
// Member `anahtar` of object `harita`, or null when absent or `harita` is no object.
const Json& uye(const Json& harita, std::string_view anahtar);

}  // namespace ayar

}  // namespace tarvix
