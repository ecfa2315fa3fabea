// The panel's top-level window and its resize grip.

#include "panel/kok_pencere.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "panel/hesap.h"

namespace tarvix {

KokPencere::KokPencere()
    // Created once with every flag it needs: changing flags later recreates the native window
    // and loses the styles set on its handle.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName(QStringLiteral("TarvixPaneli"));
    setWindowTitle(QStringLiteral("Tarvix"));
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void KokPencere::closeEvent(QCloseEvent* olay) {
    // The panel decides how it closes (save, tell the controller, then destroy).
    olay->ignore();
    if (kapatma_istegi) kapatma_istegi();
}
void KokPencere::moveEvent(QMoveEvent*) {
    if (yapilandirildi) yapilandirildi();
}
void KokPencere::resizeEvent(QResizeEvent*) {
    if (yapilandirildi) yapilandirildi();
}
void KokPencere::mousePressEvent(QMouseEvent* olay) {
    if (olay->button() == Qt::LeftButton && basildi) basildi(olay);
}
void KokPencere::mouseMoveEvent(QMouseEvent* olay) {
    if (surukleniyor) surukleniyor(olay);
}
void KokPencere::mouseReleaseEvent(QMouseEvent* olay) {
    if (olay->button() == Qt::LeftButton && birakildi) birakildi(olay);
}

BoyutTutamaci::BoyutTutamaci(QWidget* ust) : QWidget(ust) {
    setObjectName(QStringLiteral("_boyut_tutamaci"));
    setFixedSize(17, 17);
    setCursor(Qt::SizeFDiagCursor);
}

void BoyutTutamaci::koseye_yerles() {
    if (QWidget* ust = parentWidget()) move(ust->width() - width(), ust->height() - height());
}

void BoyutTutamaci::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(PanelSabitleri::AKSAN));
    p.setPen(QPen(QColor("#062b3a"), 1));
    for (int k : {4, 8, 12}) p.drawLine(k, 16, 16, k);
}

// The grip's handlers take every event, so the root never starts a drag from it.
void BoyutTutamaci::mousePressEvent(QMouseEvent* olay) {
    olay->accept();
    if (olay->button() == Qt::LeftButton && basildi) basildi(olay);
}
void BoyutTutamaci::mouseMoveEvent(QMouseEvent* olay) {
    olay->accept();
    if (surukleniyor) surukleniyor(olay);
}
void BoyutTutamaci::mouseReleaseEvent(QMouseEvent* olay) {
    olay->accept();
    if (olay->button() == Qt::LeftButton && birakildi) birakildi(olay);
}

}  // namespace tarvix
