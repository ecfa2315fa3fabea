#pragma once
// Text helpers every folder shares, in plain C++ (no Qt, so the Win32 backend may use them too):
// what counts as a blank, trimming, ASCII lower case, a UTF-8 codec that repairs broken input, and
// paths as UTF-8.
//
// Two sets of blanks are in use and both are kept on purpose:
// - `bosluk_mu`: the Unicode blanks (the Zs spaces, line and paragraph separators, the C0 controls
//   TAB..CR, NEL and the information separators U+001C..U+001F), i.e. what Python's str.isspace
//   and str.strip see. Chat text and log records are trimmed with it.
// - `ascii_bosluk_mu`: the six ASCII blanks of C's isspace, for protocol and file text (HTTP header
//   values, version strings), where a Unicode space is part of the value.
// Qt's QChar::isSpace is a third reading (the Unicode blanks without U+001C..U+001F); code that works
// on QString uses Qt's own trimmed()/isSpace for it.
//
// The UTF-8 decoder here replaces each maximal invalid subpart by one U+FFFD (the Unicode standard's
// recommendation) and keeps a leading BOM. Qt's decoder (QString::fromUtf8, see core/qmetin.h)
// splits some invalid sequences into more U+FFFD and drops a leading BOM; the log files depend on
// the former byte for byte, so the two are not interchangeable.

#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvix::ortak_metin {

inline constexpr char32_t YEDEK_KARAKTER = 0xFFFD;  // stands for an invalid sequence

// ---- Blanks and trimming ---------------------------------------------------------------------

// A Unicode blank as Python's str.isspace sees it (above).
bool bosluk_mu(char32_t kod);
// The same set as the body of a PCRE2 character class ("\x{9}-\x{d}..."), for patterns whose \s must
// agree with `bosluk_mu`.
std::string bosluk_sinifi();
// Space, TAB, LF, VT, FF or CR.
bool ascii_bosluk_mu(char c);

// The UTF-8 text without surrounding `bosluk_mu` blanks; the inside is kept byte for byte, invalid
// sequences included (they are no blanks).
std::string kirp(std::string_view utf8);
// The text without surrounding ASCII blanks.
std::string_view ascii_kirp(std::string_view metin);

// ---- Letter case -----------------------------------------------------------------------------

// A..Z to a..z, every other byte as it is, whatever the C locale (std::tolower leaves "I" alone
// under a Turkish UTF-8 locale). For protocol names, language codes and ASCII words.
char ascii_kucuk(char c);
std::string ascii_kucuk(std::string_view metin);

// ---- UTF-8 -----------------------------------------------------------------------------------

// Decodes the code point at byte `i` (< size) into `kod` and returns its length in bytes; an invalid
// sequence gives YEDEK_KARAKTER for its longest valid start (at least one byte).
std::size_t utf8_coz(std::string_view metin, std::size_t i, char32_t& kod);
// Appends the UTF-8 form of a code point.
void utf8_ekle(std::string& cikti, char32_t kod);
// The text with every invalid sequence replaced by U+FFFD; valid text comes back unchanged.
std::string utf8_onar(std::string_view metin);
// Number of code points, an invalid sequence counting as one.
std::size_t kod_noktasi_sayisi(std::string_view metin);

// A path as UTF-8 text, and back (on Windows the path's UTF-16 name converted).
std::string yol_metni(const std::filesystem::path& yol);
std::filesystem::path metin_yolu(std::string_view utf8);

}  // namespace tarvix::ortak_metin

namespace tarvix {

// The one-line summary of an unexpected failure: its kind, a colon, a blank and its message.
std::string hata_ozeti(std::exception_ptr hata);

}  // namespace tarvix
