#pragma once
// The QString side of the shared text helpers (core/metin.h): UTF-8 <-> QString and code points
// through Qt's own codec, trimming a QString of the `bosluk_mu` blanks, and the emptiness test and
// blank removal by Qt's blanks (QChar::isSpace). Header only; the user links Qt.
// Qt's decoder reads invalid UTF-8 as U+FFFD (not always as many as `utf8_onar`) and drops a
// leading BOM.

#include <string>
#include <string_view>

#include <QList>
#include <QString>
#include <QStringView>

#include "core/metin.h"

namespace tarvix::ortak_metin {

inline QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string u8(const QString& s) { return s.toStdString(); }

// UTF-8 to code points, invalid sequences as U+FFFD (Qt's reading), and back.
inline std::u32string kod_noktalari(std::string_view utf8) {
    const QList<uint> ucs4 = q(utf8).toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}
inline std::string u8(std::u32string_view kodlar) {
    return QString::fromUcs4(kodlar.data(), static_cast<qsizetype>(kodlar.size())).toStdString();
}

// True when the text holds at least one character that QChar::isSpace does not call blank.
// Case folded, for comparing names and terms without regard to case (Unicode folding, not ASCII).
inline QString katla(const QString& s) { return s.toCaseFolded(); }
inline std::string katla(std::string_view s) { return u8(q(s).toCaseFolded()); }

inline bool dolu_mu(std::string_view utf8) {
    for (QChar c : q(utf8))
        if (!c.isSpace()) return true;
    return false;
}

// The text with every QChar::isSpace blank removed, inside ones too ("Ali Veli " -> "AliVeli").
inline QString bosluksuz(QStringView metin) {
    QString sonuc;
    for (const QChar c : metin)
        if (!c.isSpace()) sonuc += c;
    return sonuc;
}
inline std::string bosluksuz(std::string_view utf8) { return u8(bosluksuz(QStringView(q(utf8)))); }

// The text without surrounding `bosluk_mu` blanks (QString::trimmed leaves U+001C..U+001F).
inline QString kirp(QStringView s) {
    qsizetype bas = 0, son = s.size();
    while (bas < son && bosluk_mu(s[bas].unicode())) ++bas;
    while (son > bas && bosluk_mu(s[son - 1].unicode())) --son;
    return s.mid(bas, son - bas).toString();
}

// The text with a zero-width space after every `en_uzun` characters of a run without blanks, so
// that a word-wrapping label can break a digest or a long path instead of overflowing its window.
inline QString kirilabilir(QStringView metin, qsizetype en_uzun = 40) {
    QString sonuc;
    qsizetype kosu = 0;
    for (QChar c : metin) {
        if (kosu == en_uzun && !c.isSpace()) {
            sonuc += QChar(0x200B);
            kosu = 0;
        }
        sonuc += c;
        kosu = c.isSpace() ? 0 : kosu + 1;
    }
    return sonuc;
}

}  // namespace tarvix::ortak_metin
