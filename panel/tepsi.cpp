/*
 * Builds a tray menu of three actions and, where the desktop has a tray, an icon whose plain click
 * calls the same callback as the first action. The constructor fills the menu first and returns
 * before making the icon when there is no tray, so simge_ then stays null. The callbacks stay in
 * eylemler_ and are looked up at each trigger, where an empty one is skipped.
 */
#include "panel/tepsi.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "panel/gorunum.h"

namespace tarvix {

namespace {

// The program's mark, drawn: no image file or image plugin is needed for it.
QIcon isaret() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter r(&p);
    r.setRenderHint(QPainter::Antialiasing);
    r.setBrush(QColor("#187ca5"));
    r.setPen(Qt::NoPen);
    r.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont f = panel::yazi(15, true);
    // The pixel size replaces the size passed to yazi, so the letters keep their proportion to the
    // 32-pixel square whatever the screen's DPI.
    f.setPixelSize(20);
    r.setFont(f);
    r.setPen(Qt::white);
    r.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("Tx"));
    return QIcon(p);
}

}  // namespace

Tepsi::Tepsi(Eylemler eylemler) : eylemler_(std::move(eylemler)), menu_(std::make_unique<QMenu>()) {
    menu_->setObjectName(QStringLiteral("tepsi_menusu"));
    const auto ekle = [this](const QString& metin, const char* ad, std::function<void()> Eylemler::*eylem) {
        QAction* a = menu_->addAction(metin);
        a->setObjectName(QLatin1String(ad));
        connect(a, &QAction::triggered, this, [this, eylem] {
            if (eylemler_.*eylem) (eylemler_.*eylem)();
        });
    };
    ekle(QStringLiteral("Paneli göster / gizle"), "tepsi_goster_gizle", &Eylemler::goster_gizle);
    ekle(QStringLiteral("Ayarlar"), "tepsi_ayarlar", &Eylemler::ayarlar);
    menu_->addSeparator();
    ekle(QStringLiteral("Çık"), "tepsi_cik", &Eylemler::cik);

    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    simge_ = new QSystemTrayIcon(isaret(), this);
    simge_->setToolTip(QStringLiteral("Tarvix"));
    simge_->setContextMenu(menu_.get());
    connect(simge_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason neden) {
        if (neden == QSystemTrayIcon::Trigger && eylemler_.goster_gizle) eylemler_.goster_gizle();
    });
    simge_->show();
}

Tepsi::~Tepsi() {
    // The member menu_ is destroyed before QObject deletes its child simge_, so the icon is hidden
    // while its menu still exists.
    if (simge_) simge_->hide();
}

}  // namespace tarvix
