#pragma once
// The panel's own small widgets: its top-level window, which hands its close request, moves,
// resizes and unhandled left-button presses to whoever set the callbacks, and the resize grip.

#include <QWidget>

#include <functional>

class QMouseEvent;

namespace tarvix {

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

// The 17 x 17 resize grip at the bottom-right corner (free mode only), named "_boyut_tutamaci".
class BoyutTutamaci : public QWidget {
public:
    explicit BoyutTutamaci(QWidget* ust);
    std::function<void(QMouseEvent*)> basildi, surukleniyor, birakildi;
    // At the bottom-right corner of its parent.
    void koseye_yerles();

protected:
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
};

}  // namespace tarvix
