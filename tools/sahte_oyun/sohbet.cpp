/*
 * Reads the channel mark off a typed chat line, picks the colour of a shown line and polls a chat
 * file for new lines. The first two keep no state between calls. SohbetDosyasi remembers the last
 * content and how many lines it handed out, so the caller must pass the same list to each yokla
 * call.
 */
#include "sohbet.h"

#include <QFile>
#include <QRegularExpression>

namespace tarvix::sahte_oyun {

Giden isaret_coz(const QString& giris) {
    Giden g{QStringLiteral("All"), giris, QString()};
    if (giris.isEmpty()) return g;
    const QChar ilk = giris.front();
    const auto kanal_ile = [&](const char* kanal) {
        g.kanal = QString::fromLatin1(kanal);
        g.isaret = QString(ilk) + QLatin1Char(' ');
        g.metin = giris.mid(1).trimmed();
    };
    if (ilk == u'#') kanal_ile("Party");
    else if (ilk == u'@') kanal_ile("Guild");
    else if (ilk == u'%') kanal_ile("Union");
    else if (ilk == u'&') kanal_ile("Academy");
    else if (ilk == u'$') {
        const qsizetype bosluk = giris.indexOf(u' ');
        // In "$Crix hi" the space is at 5, so a length of 4 gives "Crix". Without a space, -1
        // takes the whole rest as the name and the text stays empty.
        const QString hedef = giris.mid(1, bosluk < 0 ? -1 : bosluk - 1);
        g.kanal = QStringLiteral("Private");
        g.isaret = QLatin1Char('$') + hedef + QLatin1Char(' ');
        g.metin = bosluk < 0 ? QString() : giris.mid(bosluk + 1).trimmed();
    } else {
        g.metin = giris.trimmed();
    }
    return g;
}

QColor satir_rengi(const QString& satir) {
    // Anchored at the start, so a "(Party)" later in the message cannot set the colour.
    static const QRegularExpression kanalli(QStringLiteral(R"(^\s*[^\s():]+\(([^()]+)\)\s*:)"));
    static const QRegularExpression gonderenli(QStringLiteral(R"(^[^\s():]+:)"));
    const auto m = kanalli.match(satir);
    if (m.hasMatch()) {
        const QString k = m.captured(1).toLower();
        if (k == u"whisper" || k == u"private" || k == u"from" || k == u"to") return {150, 255, 150};
        if (k == u"global") return {255, 200, 60};
        if (k == u"academy") return {255, 170, 220};
        if (k == u"party") return {120, 220, 255};
        if (k == u"union") return {190, 160, 255};
        if (k == u"guild") return {255, 225, 120};
        return {255, 255, 255};
    }
    if (gonderenli.match(satir).hasMatch()) return {255, 255, 255};
    return {255, 150, 120};
}

bool SohbetDosyasi::yokla(QStringList& satirlar) {
    QFile f(yol_);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray icerik = f.readAll();
    if (icerik == son_icerik_) return false;
    // On the first look the old content is empty, which any content starts with, so lines are
    // appended.
    const bool yeniden = !icerik.startsWith(son_icerik_);
    son_icerik_ = icerik;
    // Only complete lines: one still being written waits for its line end.
    QList<QByteArray> parcalar = icerik.split('\n');
    // The split yields at least one piece, even for an empty file, so there is always one to
    // remove.
    parcalar.removeLast();
    if (yeniden) {
        satirlar.clear();
        okunan_ = 0;
    }
    for (qsizetype i = okunan_; i < parcalar.size(); ++i) {
        QByteArray s = parcalar[i];
        if (s.endsWith('\r')) s.chop(1);
        satirlar << QString::fromUtf8(s);
    }
    okunan_ = static_cast<int>(parcalar.size());
    return true;
}

}  // namespace tarvix::sahte_oyun
