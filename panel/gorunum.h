#pragma once
// The look shared by the panel's widgets (fonts, colours, flat buttons) and its log category; not
// for use outside panel/.

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QWidget>

Q_DECLARE_LOGGING_CATEGORY(panelGunlugu)

namespace tarvix::panel {

// "Segoe UI" (or its nearest installed stand-in) at `punto` points; semibold when asked.
QFont yazi(double punto, bool kalin = false);
// Background and text colour through the palette.
void boya(QWidget* arac, const char* arka, const char* metin = nullptr);
// A flat button named `ad` with a hand cursor that never takes the keyboard focus (clicks keep
// it in the game or in the entry the user types in).
QPushButton* duz_dugme(const QString& metin, QWidget* ust, const char* ad);
// Whether `arac` or one of its parents below `kok` is a control (button, entry, slider, spin
// box, ...): a press there is the control's, never the start of a window drag.
bool etkilesimli_mi(QWidget* arac, const QWidget* kok);
// A one-line label that draws a text too wide for it cut at a blank with "…" (Qt's own elision
// breaks words); text() stays whole, for the tooltip and whoever asks.
class KisalanEtiket : public QLabel {
public:
    using QLabel::QLabel;
    // The text as it is drawn at the label's present width.
    QString gosterilen() const;

protected:
    void paintEvent(QPaintEvent* olay) override;
};
// A plain-text label in the settings window's muted colour.
QLabel* soluk_etiket(const QString& metin, QWidget* ust, double punto);
// Flat, borderless button with a hand cursor and the given pressed colours.
QString dugme_bicemi(const char* arka, const char* metin, const char* basili_arka,
                     const char* basili_metin, int yan_bosluk);

}  // namespace tarvix::panel
