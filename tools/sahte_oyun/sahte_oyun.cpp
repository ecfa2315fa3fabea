// Stand-in game client for the desktop tests: one window of class CLIENT, title SRO_Client, a
// dark game-like scene and the chat box at (0,1205)-(900,1365), where the default chat rectangle
// looks.
//
//   sro_client.exe [--sohbet FILE] [--giden FILE] [--oyuncu NAME] [--onek-kalsin] [--baslik TITLE]
//                  [--acilinca-cok MS]
//
// --sohbet       UTF-8 chat lines to show, newest at the bottom; the file is followed: appended
//                lines show up, a rewritten file is shown afresh.
// --giden        every sent line is appended here (UTF-8, one line each) as the chat box shows it.
// --oyuncu       the player's name in sent lines (default Tarvix). --ad is the same.
// --onek-kalsin  Enter opens the chat line still holding the last channel mark, as the game can.
//                --isaret-kalsin is the same.
// --baslik       window title instead of SRO_Client.
// --acilinca-cok the process ends abruptly MS ms after Enter first opens the chat line, as a
//                crashing game does (its window vanishes without closing the line).
//
// Chat input behaves like the game's: Enter opens the line, typing and Backspace edit it
// (Backspace in an empty line does nothing), Ctrl+V pastes the clipboard's text, Enter sends,
// Escape closes. A sent line shows as `Name(Channel):text`: no mark All, "#" Party, "@" Guild,
// "%" Union, "&" Academy, "$name text" Private.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "sohbet.h"

namespace {

using namespace tarvix::sahte_oyun;

constexpr int GENISLIK = 900;
constexpr int YUKSEKLIK = 1365;
constexpr QRect SOHBET_KUTUSU(0, 1205, 900, 160);  // left, top, width, height
constexpr int SATIR_YUKSEKLIGI = 17;
constexpr int GIRINTI = 24;

struct Secenekler {
    QString sohbet, giden, oyuncu = QStringLiteral("Tarvix"), baslik = QStringLiteral("SRO_Client");
    bool onek_kalsin = false;
    int acilinca_cok_ms = -1;
};

class OyunPenceresi : public QWidget {
public:
    explicit OyunPenceresi(Secenekler s) : s_(std::move(s)), dosya_(s_.sohbet) {
        setWindowTitle(s_.baslik);
        setFixedSize(GENISLIK, YUKSEKLIK);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        yazi_ = QFont(QStringLiteral("DejaVu Sans"));
        yazi_.setPixelSize(13);
        sahne_ciz();
        if (!s_.sohbet.isEmpty()) {
            dosya_.yokla(satirlar_);
            auto* izle = new QTimer(this);
            connect(izle, &QTimer::timeout, this, [this] {
                if (dosya_.yokla(satirlar_)) update();
            });
            izle->start(150);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, sahne_);
        sohbet_ciz(p);
    }

    void keyPressEvent(QKeyEvent* e) override {
        const int tus = e->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (giris_acik_) {
                gonder();
            } else {
                giris_acik_ = true;
                giris_ = s_.onek_kalsin ? son_isaret_ : QString();
                if (s_.acilinca_cok_ms >= 0) QTimer::singleShot(s_.acilinca_cok_ms, [] { std::_Exit(3); });
            }
        } else if (!giris_acik_) {
            return;
        } else if (tus == Qt::Key_Escape) {
            giris_acik_ = false;
            giris_.clear();
        } else if (tus == Qt::Key_Backspace) {
            if (!giris_.isEmpty()) {
                giris_.chop(1);
                if (!giris_.isEmpty() && giris_.back().isHighSurrogate()) giris_.chop(1);
            }
        } else if (tus == Qt::Key_V && (e->modifiers() & Qt::ControlModifier)) {
            QString metin = QApplication::clipboard()->text(QClipboard::Clipboard);
            metin.remove(u'\r');
            metin.remove(u'\n');
            giris_ += metin;
        } else if (!e->text().isEmpty() && e->text().front().isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
            giris_ += e->text();
        } else {
            return;
        }
        update();
    }

private:
    void gonder() {
        const Giden g = isaret_coz(giris_);
        son_isaret_ = g.isaret;
        giris_.clear();
        giris_acik_ = false;
        if (g.metin.isEmpty()) return;  // the game sends nothing for an empty line
        const QString satir = s_.oyuncu + u'(' + g.kanal + QStringLiteral("):") + g.metin;
        satirlar_ << satir;
        if (!s_.giden.isEmpty()) {
            QFile f(s_.giden);
            if (f.open(QIODevice::Append)) f.write(satir.toUtf8() + '\n');
        }
    }

    // A night scene with blurred lights, drawn once: the same pixels behind the chat every time.
    void sahne_ciz() {
        sahne_ = QPixmap(GENISLIK, YUKSEKLIK);
        QPainter p(&sahne_);
        QLinearGradient gok(0, 0, 0, YUKSEKLIK);
        gok.setColorAt(0, QColor(12, 16, 34));
        gok.setColorAt(0.55, QColor(28, 30, 44));
        gok.setColorAt(1, QColor(26, 30, 20));
        p.fillRect(sahne_.rect(), gok);
        QRandomGenerator r(1205);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            const QColor renk = QColor::fromHsv(r.bounded(360), 160 + r.bounded(80), 90 + r.bounded(80), 110);
            const int yaricap = 20 + r.bounded(60);
            p.setBrush(renk);
            p.drawEllipse(QPoint(r.bounded(GENISLIK), r.bounded(YUKSEKLIK)), yaricap, yaricap);
        }
        // Walls, figures, status bars and a minimap.
        for (int i = 0; i < 7; ++i) p.fillRect(40 + i * 125, 560 - (i % 3) * 40, 80, 140 + (i % 3) * 40, QColor(38, 36, 44));
        for (int i = 0; i < 5; ++i) p.fillRect(150 + i * 140, 820 + (i % 2) * 30, 20, 60, QColor(90, 70, 50));
        p.fillRect(10, 10, 250, 14, QColor(150, 20, 20));
        p.fillRect(10, 28, 210, 14, QColor(20, 50, 160));
        p.setBrush(QColor(30, 50, 30));
        p.drawEllipse(GENISLIK - 150, 10, 140, 140);
    }

    struct Parca {
        QString metin;
        QColor renk;
        int sol;
    };

    // Lines wrapped to the box; the overflow continues indented, as the game draws it.
    QList<Parca> parcalar(const QFontMetrics& fm) const {
        QList<Parca> v;
        for (const QString& satir : satirlar_) {
            const QColor renk = satir_rengi(satir);
            QString kalan = satir;
            int sol = 4;
            while (!kalan.isEmpty()) {
                const int sigan_genislik = SOHBET_KUTUSU.width() - sol - 4;
                qsizetype n = kalan.size();
                while (n > 1 && fm.horizontalAdvance(kalan.left(n)) > sigan_genislik) {
                    const qsizetype bosluk = kalan.lastIndexOf(u' ', n - 1);
                    n = bosluk > 0 ? bosluk : n - 1;
                }
                v.append({kalan.left(n), renk, sol});
                kalan = kalan.mid(n).trimmed();
                sol = 4 + GIRINTI;
            }
        }
        return v;
    }

    void sohbet_ciz(QPainter& p) {
        p.fillRect(SOHBET_KUTUSU, QColor(0, 0, 0, 150));
        p.setFont(yazi_);
        const QFontMetrics fm(yazi_);
        auto v = parcalar(fm);
        const int sigan = SOHBET_KUTUSU.height() / SATIR_YUKSEKLIGI;
        if (v.size() > sigan) v = v.mid(v.size() - sigan);
        p.save();
        p.setClipRect(SOHBET_KUTUSU);
        int y = SOHBET_KUTUSU.top();
        for (const Parca& parca : v) {
            p.setPen(parca.renk);
            p.drawText(parca.sol, y + fm.ascent() + 2, parca.metin);
            y += SATIR_YUKSEKLIGI;
        }
        p.restore();
        if (giris_acik_) {
            // The input line sits just above the chat box, outside the chat rectangle.
            const QRect kutu(0, SOHBET_KUTUSU.top() - 24, 600, 22);
            p.fillRect(kutu, QColor(40, 40, 48));
            p.setPen(Qt::white);
            p.drawText(kutu.adjusted(6, 0, 0, 0), Qt::AlignVCenter, giris_ + u'|');
        }
    }

    Secenekler s_;
    SohbetDosyasi dosya_;
    QStringList satirlar_;
    QPixmap sahne_;
    QFont yazi_;
    bool giris_acik_ = false;
    QString giris_;
    QString son_isaret_;
};

// WM_CLASS ("sro_client.exe", "CLIENT"), as the game's window has on Windows under Wine.
void sinif_koy(QWidget& w) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return;
    XClassHint ipucu;
    char ad[] = "sro_client.exe";
    char sinif[] = "CLIENT";
    ipucu.res_name = ad;
    ipucu.res_class = sinif;
    XSetClassHint(x11->display(), static_cast<Window>(w.winId()), &ipucu);
    XFlush(x11->display());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication uygulama(argc, argv);
    Secenekler s;
    const QStringList a = QApplication::arguments();
    for (qsizetype i = 1; i < a.size(); ++i) {
        const bool degerli = i + 1 < a.size();
        if (a[i] == u"--sohbet" && degerli) s.sohbet = a[++i];
        else if (a[i] == u"--giden" && degerli) s.giden = a[++i];
        else if ((a[i] == u"--oyuncu" || a[i] == u"--ad") && degerli) s.oyuncu = a[++i];
        else if (a[i] == u"--baslik" && degerli) s.baslik = a[++i];
        else if (a[i] == u"--onek-kalsin" || a[i] == u"--isaret-kalsin") s.onek_kalsin = true;
        else if (a[i] == u"--acilinca-cok" && degerli) s.acilinca_cok_ms = a[++i].toInt();
    }
    OyunPenceresi pencere(s);
    pencere.winId();  // the native window exists from here, so its class is set before mapping
    sinif_koy(pencere);
    pencere.move(0, 0);
    pencere.show();
    return uygulama.exec();
}
