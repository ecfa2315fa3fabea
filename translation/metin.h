#pragma once
// Text helpers shared by the translation modules: UTF-8 <-> QString, Unicode case folding, line
// splitting at every Unicode line boundary, and the short form of an error for user messages.

#include <QString>
#include <QStringList>

#include <exception>
#include <string>
#include <string_view>

namespace tarvix::ceviri_metni {

inline QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string u8(const QString& s) { return s.toStdString(); }

inline QString katla(const QString& s) { return s.toCaseFolded(); }
inline std::string katla(std::string_view s) { return u8(q(s).toCaseFolded()); }

// True when the text holds at least one character that is not whitespace.
bool dolu_mu(std::string_view s);

// Lines of a text split at LF, CR, CR LF, VT, FF, FS, GS, RS, NEL, LS and PS; a final line end
// does not open an empty last line.
QStringList satirlara_bol(const QString& metin);

// The short form of an error: its message trimmed, line feeds as blanks, at most 180 characters;
// the name of its kind when nothing remains.
std::string hata_ozeti(std::string_view mesaj, std::string_view tur);
std::string hata_ozeti(const std::exception& hata);

// "en-US" -> "en", "TR" -> "tr": the part before the first "-", lower-cased.
std::string kisa_kod(std::string_view kod);

}  // namespace tarvix::ceviri_metni
