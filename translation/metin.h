#pragma once
// Text helpers of the translation modules: Unicode case folding, line splitting at every Unicode
// line boundary, and the short form of an error for user messages. UTF-8 <-> QString comes from
// the shared helpers (core/qmetin.h).

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "core/qmetin.h"

namespace tarvix::ceviri_metni {

using ortak_metin::dolu_mu;
using ortak_metin::q;
using ortak_metin::u8;

using ortak_metin::katla;


// Lines of a text split at LF, CR, CR LF, VT, FF, FS, GS, RS, NEL, LS and PS; a final line end
// does not open an empty last line.
QStringList satirlara_bol(const QString& metin);

// The short form of an error: its message trimmed, line feeds as blanks, at most 180 characters;
// the name of its kind when nothing remains.
std::string hata_ozeti(std::string_view mesaj, std::string_view tur);
std::string hata_ozeti(const std::exception& hata);

// "en-US" -> "en", "TR" -> "tr": the part before the first "-", lower-cased.
std::string kisa_kod(std::string_view kod);

// "14:20'de", "14:30'da", "15:00'te": a time of day with the locative suffix its spoken last
// number takes.
std::string saatte(int saat, int dakika);

// Every match of `kalip` in `metin` replaced by what `yerine` returns for it, and the text
// between matches by what `arayi` returns for it.
template <typename F, typename G>
QString hepsini_degistir(const QRegularExpression& kalip, const QString& metin, F&& yerine, G&& arayi) {
    QString cikti;
    qsizetype son = 0;
    auto it = kalip.globalMatch(metin);
    while (it.hasNext()) {
        const auto e = it.next();
        cikti += arayi(metin.mid(son, e.capturedStart() - son));
        son = e.capturedEnd();
        cikti += yerine(e);
    }
    cikti += arayi(metin.mid(son));
    return cikti;
}
template <typename F>
QString hepsini_degistir(const QRegularExpression& kalip, const QString& metin, F&& yerine) {
    return hepsini_degistir(kalip, metin, std::forward<F>(yerine), [](QString ara) { return ara; });
}

}  // namespace tarvix::ceviri_metni
