#pragma once
// Chat line parser. The game draws a chat line as name, channel in brackets, a colon and the
// message (Crix(Party):hello); OCR loses or swaps brackets, reads ")" as j and the colon as another
// mark or a letter, and garbles WTB/WTS/WTT. This module turns the text of one OCR text box into a
// `Satir`, repairs the trade abbreviations, joins the indented overflow lines of a long message to
// their first line, and gives `normalize`, the key chat lines are compared by.
// All functions are pure and accept any text, invalid UTF-8 included (read as U+FFFD).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/turler.h"

namespace tarvix {


// Parses the text of one OCR text box. Without a recognised frame the whole text is the message.
Satir _ayristir(std::string_view metin, double guven, double sol = 0.0);

// Repairs damaged trade abbreviations in a message: "TS 10k" -> "WTS 10k", "VTB" -> "WTB".
std::string ticaret_onekini_onar(std::string_view mesaj);

// Comparison key: Unicode lower case, letters and numbers only ("WTS +7 Blade" -> "wts7blade").
std::string normalize(std::string_view metin);

// The comparison key of a text as the reader would read it back from the game: the reader knows
// only ASCII letters and digits, so accented and Turkish letters fold to their base letter
// ("Café şey" -> "cafesey") and every other letter is dropped. A reading keeps its key.
std::string okunur_anahtar(std::string_view metin);

// Joins continuation lines (indented, without sender) to the line they continue. `olcek` is the
// enlargement of the OCR image, which scales the indent threshold.
std::vector<Satir> devamlari_birlestir(std::vector<Satir> satirlar, double olcek = 1);

// The parser's building blocks, written for QRegularExpression (PCRE2) with these readings, which
// PCRE2's own \s, \w and ignore case do not give:
// - blank: an `ortak_metin::bosluk_mu` character, Python's str.isspace (PCRE2's \s leaves
//   U+001C..U+001F out);
// - word character: a Unicode letter or number or "_" (newer PCRE2 also counts combining marks);
// - "." is any character but a line feed and a line ends at the end of the text or before a final
//   line feed (\n?\z), whatever newline convention the PCRE2 build has;
// - under ignore case "i" also matches "İ" and "ı", which Unicode case folding keeps apart: the
//   ignore-case patterns are matched on the text with those two read as "i" (see `_ayristir`).
// The names drop the leading underscore that marks them internal, since C++ reserves an underscore
// before a capital.
namespace ayristir_ic {

// Word character, as the body of a character class.
inline constexpr std::string_view KELIME = R"(\p{L}\p{N}_)";
// Separator after the channel.
inline constexpr std::string_view AYIRICI = R"([:.;,])";
// Any run of closing brackets or the letter j (OCR's ")").
inline constexpr std::string_view KAPANIS = R"([)\]}j]*)";
// Channel words, tried in this order.
inline constexpr std::array<std::string_view, 11> KANALLAR = {
    "Party", "Guild", "Union", "Academy", "Global", "Private", "Whisper", "General", "FRoM", "TO", "All"};
// Debris of a damaged closing bracket allowed by the tolerant patterns.
inline constexpr std::string_view HOSGORULU_ARTIK = R"([)\]}]{0,2}[A-Za-z]{0,2}[)\]}]{0,2})";
// Indent, in pixels per unit of enlargement, beyond which a line without sender is a continuation.
inline constexpr double GIRINTI_ESIGI = 10.0;
// A possibly damaged trade abbreviation, as a whole word (group "jeton").
const std::string& TICARET_ONEKI();
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> TICARET_KARSILIKLARI = {{
    {"TB", "WTB"}, {"TS", "WTS"}, {"TT", "WTT"}}};

struct SatirDeseni {
    std::string_view ad;
    std::string desen;
    bool harf_duyarsiz;  // ignore case
};
// The four strict patterns, in the order they are tried.
const std::array<SatirDeseni, 4>& SATIR_DESENLERI();
// The two tolerant patterns, tried after the strict ones.
const std::array<SatirDeseni, 2>& HOSGORULU_DESENLER();

}  // namespace ayristir_ic

}  // namespace tarvix
