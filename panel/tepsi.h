#pragma once
// The notification-area icon (Windows' tray, an X11 system tray where the desktop has one): its
// menu shows or hides the panel, opens the settings window and quits; a click on the icon shows
// or hides the panel, so that a panel hidden with the hotkey can always be brought back.
//
// The menu ("tepsi_menusu") exists even without a tray (headless tests, desktops without one);
// only the icon is then left out.

#include <functional>
#include <memory>

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace tarvix {

class Tepsi : public QObject {
public:
    struct Eylemler {
        std::function<void()> goster_gizle;
        std::function<void()> ayarlar;
        std::function<void()> cik;
    };
    explicit Tepsi(Eylemler eylemler);
    ~Tepsi() override;

    QMenu* menu() const { return menu_.get(); }
    // Whether the icon is shown (the desktop has a tray).
    bool simge_var() const { return simge_ != nullptr; }

private:
    Eylemler eylemler_;
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* simge_ = nullptr;
};

}  // namespace tarvix
