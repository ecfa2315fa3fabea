// The panel's shared look: fonts, palette colours, flat buttons, and which children are controls.

#include "panel/gorunum.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>

#include "panel/hesap.h"

// Builds the fonts, palette colours and flat buttons shared by the panel's widgets, and decides
// whether a widget belongs to a control. The font helper settles on a family once and reuses it,
// and the muted label is put together from the font and colour helpers. Labels and frames are
// coloured through their palette, whereas button colours are returned as a style sheet string for
// the caller.
Q_LOGGING_CATEGORY(panelGunlugu, "tarvix.panel")

namespace tarvix::panel {

QFont yazi(double punto, bool kalin) {
    // Static, so the installed families are listed on the first call alone; a font installed while
    // the program runs is not noticed.
    static const QString aile = yazi_ailesi_sec(QFontDatabase::families());
    QFont f;
    if (!aile.isEmpty())
        f.setFamily(aile);
    else
        f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punto);
    // "Segoe UI Semibold" is the semibold weight of the same family.
    if (kalin) f.setWeight(QFont::DemiBold);
    return f;
}

void boya(QWidget* arac, const char* arka, const char* metin) {
    QPalette p = arac->palette();
    p.setColor(QPalette::Window, QColor(arka));
    // A null `metin` leaves the text colour as it was, which lets a row be highlighted by its
    // background alone.
    if (metin) p.setColor(QPalette::WindowText, QColor(metin));
    arac->setPalette(p);
    // Without this a child widget does not paint its own Window colour.
    arac->setAutoFillBackground(true);
}

QString KisalanEtiket::gosterilen() const {
    const QFontMetrics olcu = fontMetrics();
    return sozcukte_kisalt(text(), contentsRect().width(),
                           [&olcu](const QString& s) { return olcu.horizontalAdvance(s); });
}

void KisalanEtiket::paintEvent(QPaintEvent*) {
    QPainter boyaci(this);
    // QLabel's own painting is not called, since it would draw the uncut text().
    style()->drawItemText(&boyaci, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), gosterilen(), foregroundRole());
}

QLabel* soluk_etiket(const QString& metin, QWidget* ust, double punto) {
    auto* e = new QLabel(metin, ust);
    e->setTextFormat(Qt::PlainText);
    e->setFont(yazi(punto));
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    boya(e, PanelSabitleri::ARKA_PLAN, PanelSabitleri::SOLUK);
    return e;
}

QPushButton* duz_dugme(const QString& metin, QWidget* ust, const char* ad) {
    auto* d = new QPushButton(metin, ust);
    d->setObjectName(QLatin1String(ad));
    d->setFlat(true);
    d->setCursor(Qt::PointingHandCursor);
    d->setFocusPolicy(Qt::NoFocus);
    return d;
}

QString dugme_bicemi(const char* arka, const char* metin, const char* basili_arka,
                     const char* basili_metin, int yan_bosluk) {
    // The first arg() call fills %1 to %4 together, leaving %5 for the number: a `yan_bosluk` of 8
    // gives "padding:0px 8px;".
    return QStringLiteral(
               "QPushButton{background:%1;color:%2;border:none;padding:0px %5px;}"
               "QPushButton:pressed{background:%3;color:%4;}")
        .arg(QLatin1String(arka), QLatin1String(metin), QLatin1String(basili_arka),
             QLatin1String(basili_metin))
        .arg(yan_bosluk);
}

bool etkilesimli_mi(QWidget* arac, const QWidget* kok) {
    // `kok` itself is not tested, and a null `arac` gives false.
    for (QWidget* w = arac; w && w != kok; w = w->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSlider*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            return true;
    }
    return false;
}

}  // namespace tarvix::panel
