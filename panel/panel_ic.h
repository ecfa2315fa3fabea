#pragma once
// Widgets and helpers shared by the panel's source files; not for use outside panel/.

#include <QDateTime>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

#include "core/turler.h"

Q_DECLARE_LOGGING_CATEGORY(panelGunlugu)

class QLabel;

namespace tarvix {

// The panel's top-level window: hands the close request, its own moves and resizes and the
// left-button presses its children leave unhandled to the panel.
class KokPencere : public QWidget {
public:
    KokPencere();
    std::function<void()> kapatma_istegi;
    std::function<void()> yapilandirildi;
    std::function<void(QMouseEvent*)> basildi, surukleniyor, birakildi;

protected:
    void closeEvent(QCloseEvent* olay) override;
    void moveEvent(QMoveEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
};

// The 17 x 17 resize grip at the bottom-right corner (free mode only).
class BoyutTutamaci : public QWidget {
public:
    explicit BoyutTutamaci(QWidget* ust);
    std::function<void(QMouseEvent*)> basildi, surukleniyor, birakildi;

protected:
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
};

// One listed row and its widgets.
struct PanelSatiri {
    QFrame* cerceve = nullptr;
    QFrame* _serit = nullptr;
    QLabel* baslik = nullptr;  // absent without sender and channel
    QLabel* _ceviri_etiketi = nullptr;
    QLabel* _ham_etiketi = nullptr;
    const char* _serit_rengi = nullptr;
    SatirUclusu _veri;
    QDateTime okundu;  // when the row was listed
    std::string motor;  // the engine that translated it
    std::vector<QWidget*> _araclar;  // row frame, header, translation: they react to the pointer
    bool secili = false;
};

namespace panel {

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
// A plain-text label in the settings window's muted colour.
QLabel* soluk_etiket(const QString& metin, QWidget* ust, double punto);
// Flat, borderless button with a hand cursor and the given pressed colours.
QString dugme_bicemi(const char* arka, const char* metin, const char* basili_arka,
                     const char* basili_metin, int yan_bosluk);

}  // namespace panel
}  // namespace tarvix
