#pragma once
// Chat logic of the stand-in game client, apart from its window: channel marks of a sent line,
// the colour a chat line is drawn in, and following the chat file.

#include <QColor>
#include <QString>
#include <QStringList>

namespace tarvix::sahte_oyun {

// A line typed into the chat input, after the channel mark is read.
struct Giden {
    QString kanal;   // All, Party, Guild, Union, Academy, Private
    QString metin;   // without the mark
    QString isaret;  // the mark as the input line keeps it ("# ", "$Crix "), empty for All
};

// "#" Party, "@" Guild, "%" Union, "&" Academy, "$name text" Private, anything else All.
Giden isaret_coz(const QString& giris);

// Colour of a chat line, by its channel word as the game draws it; system lines (no sender) are
// orange.
QColor satir_rengi(const QString& satir);

// Follows a chat file: the complete lines appended since the last look, or the whole file again
// when it was rewritten.
class SohbetDosyasi {
public:
    explicit SohbetDosyasi(QString yol) : yol_(std::move(yol)) {}
    // True when the shown lines changed; `satirlar` then holds all lines to show.
    bool yokla(QStringList& satirlar);

private:
    QString yol_;
    QByteArray son_icerik_;
    int okunan_ = 0;
};

}  // namespace tarvix::sahte_oyun
