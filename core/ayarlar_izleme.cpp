// The settings owner's watch of ayar.json: hand edits are taken in as they are saved, and a file
// caught between an editor's writes is looked at again before it is called broken.
#include <QFileSystemWatcher>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTimer>

#include "core/ayarlar.h"

namespace tarvix {

Q_DECLARE_LOGGING_CATEGORY(lcAyar)

namespace {

// How long a file that does not parse may stand before it is called broken: an editor that
// saves in several writes has finished long before.
constexpr std::chrono::milliseconds IKINCI_BAKIS{500};

}  // namespace

void AyarSahibi::dosyayi_izle(std::function<void(DosyaOlayi)> bildir) {
    if (izleyici_) return;
    bildir_ = std::move(bildir);
    izleyici_ = std::make_unique<QFileSystemWatcher>();
    // The folder sees a save that replaces the file (a rename, as this owner and many editors
    // save); the file itself sees a save in place (Notepad, nano), which changes no folder entry.
    const QString klasor = QString::fromStdString(dosya_.parent_path().string());
    if (!izleyici_->addPath(klasor.isEmpty() ? QStringLiteral(".") : klasor))
        qCWarning(lcAyar, "ayar klasoru izlenemiyor; elle yapilan degisiklikler yeniden baslatinca gecerli olur.");
    izleyici_->addPath(QString::fromStdString(dosya_.string()));
    QObject::connect(izleyici_.get(), &QFileSystemWatcher::directoryChanged, [this] { izlenen_degisti(); });
    QObject::connect(izleyici_.get(), &QFileSystemWatcher::fileChanged, [this] { izlenen_degisti(); });
}

void AyarSahibi::izlenen_degisti() {
    // A replaced or deleted file ends the watch on it; the file now by that name is watched anew.
    const QString yol = QString::fromStdString(dosya_.string());
    if (!izleyici_->files().contains(yol)) izleyici_->addPath(yol);

    if (dosyadan_tazele() && bildir_) bildir_(DosyaOlayi::degisti);
    std::optional<std::string> bozuk;
    {
        std::lock_guard kilit(kilit_);
        bozuk = cozulemeyen_;
    }
    if (!bozuk) {
        izlenen_bozuk_.reset();
        bildirilen_bozuk_.reset();
        return;
    }
    const auto simdi = std::chrono::steady_clock::now();
    if (bozuk != izlenen_bozuk_) {
        izlenen_bozuk_ = bozuk;
        bozuk_gorulme_ = simdi;
    }
    if (simdi - bozuk_gorulme_ >= IKINCI_BAKIS) {
        // The same text a while later: no save is under way, the file has a mistake in it.
        if (bildirilen_bozuk_ != bozuk && bildir_) bildir_(DosyaOlayi::cozulemedi);
        bildirilen_bozuk_ = std::move(bozuk);
        return;
    }
    if (ikinci_bakis_bekliyor_) return;
    // The rest of a save may come without a notice the watch sees: look again shortly.
    ikinci_bakis_bekliyor_ = true;
    QTimer::singleShot(IKINCI_BAKIS, Qt::PreciseTimer, izleyici_.get(), [this] {
        ikinci_bakis_bekliyor_ = false;
        izlenen_degisti();
    });
}

}  // namespace tarvix
