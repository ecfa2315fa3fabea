// A second Tarvix started in the folder writes the wake file: the running panel comes forward,
// from the hotkey's hiding too, and says why.

#include <QFileInfo>
#include <QFileSystemWatcher>

#include "core/klasorler.h"
#include "panel/mod_denetimi.h"
#include "panel/panel.h"
#include "panel/yerlesim.h"

namespace tarvix {

void Panel::_uyandirmayi_izle() {
    const QString yol = QString::fromStdString(ayar::UYANDIRMA_YOLU().string());
    _uyandirma_zamani = QFileInfo(yol).lastModified();
    _uyandirma_izleyici = new QFileSystemWatcher(this);
    // The folder tells of a file made anew, the file of one written over.
    _uyandirma_izleyici->addPath(QFileInfo(yol).absolutePath());
    if (QFileInfo::exists(yol)) _uyandirma_izleyici->addPath(yol);
    const auto degisti = [this, yol] {
        if (!QFileInfo::exists(yol)) return;
        if (!_uyandirma_izleyici->files().contains(yol)) _uyandirma_izleyici->addPath(yol);
        const QDateTime zaman = QFileInfo(yol).lastModified();
        if (zaman == _uyandirma_zamani) return;
        _uyandirma_zamani = zaman;
        _uyandirildi();
    };
    connect(_uyandirma_izleyici, &QFileSystemWatcher::directoryChanged, this, degisti);
    connect(_uyandirma_izleyici, &QFileSystemWatcher::fileChanged, this, degisti);
}

void Panel::_uyandirildi() {
    if (_kapaniyor || !kok_) return;
    if (modlar_->elle_gizli()) gorunurluk_degistir();
    // Shown a while even with the game behind, so that the player sees where Tarvix is.
    if (!_ayar_penceresi_acik()) yerlesim_->bir_sure_goster();
    durum("Tarvix zaten açık; panel burada.", BILGI);
}

}  // namespace tarvix
