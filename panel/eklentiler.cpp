// What the panel offers beyond reading and writing: the state it tells the controller, the row
// menu and tooltip, the row text size, the tray icon, the empty list's hint, the back-translation
// under the preview, and the settings window's requests for them.

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

#include "core/klasorler.h"
#include "panel/panel.h"
#include "panel/panel_ic.h"
#include "panel/notlar.h"
#include "panel/tepsi.h"
#include "panel/yazma.h"

namespace tarvix {

// Adds the panel's extras and links them to the controller through the optional callbacks in
// olaylar, which are tested before use because they may be unset. _eklentileri_kur does the wiring
// once: the hint label has to exist before its first refresh, and the wake-up watch and the tray
// follow. Visibility changes end in _durumu_bildir, which tells the controller only of a state
// that differs from the last one told. Answers and queued actions can arrive late, so their
// handlers first check whether the panel is closing, has lost its window or has left the mode they
// belong to.
void Panel::_eklentileri_kur() {
    _yazi_boyutu = static_cast<int>(ayar.anlik()->yazi_boyutu);

    connect(_yazma, &YazmaCubugu::geri_ceviri_istendi, this, [this](const std::string& metin, std::int64_t nesil) {
        if (!_kapaniyor && olaylar.geri_ceviri_istendi) olaylar.geri_ceviri_istendi(metin, nesil);
    });

    _bos_ipucu = new QLabel(_satir_cercevesi);
    _bos_ipucu->setObjectName(QStringLiteral("_bos_ipucu"));
    _bos_ipucu->setTextFormat(Qt::PlainText);
    _bos_ipucu->setWordWrap(true);
    _bos_ipucu->setFont(panel::yazi(9));
    _bos_ipucu->setContentsMargins(4, 6, 4, 6);
    panel::boya(_bos_ipucu, ARKA_PLAN, SOLUK);
    _satir_duzeni->insertWidget(0, _bos_ipucu);
    _bos_ipucunu_tazele();
    _uyandirmayi_izle();

    _tepsi = std::make_unique<Tepsi>(Tepsi::Eylemler{
        [this] { gorunurluk_degistir(); },
        [this] {
            // The settings window opens on a visible panel, as from the gear button.
            if (_elle_gizli) gorunurluk_degistir();
            ayarlar_ac();
        },
        // Later: closing destroys windows while the menu is still handling its click.
        [this] { QTimer::singleShot(0, this, [this] { _kapat(); }); },
    });
}

// Null until _eklentileri_kur has made the tray icon.
QMenu* Panel::_tepsi_menusu() const { return _tepsi ? _tepsi->menu() : nullptr; }

// ---- The state the controller is told -----------------------------------------------------------

void Panel::_gizlendi_ayarla(bool gizli) {
    // The flag is changed together with the report, so the controller does not keep an outdated
    // view of it.
    _gizlendi = gizli;
    _durumu_bildir();
}

void Panel::_durumu_bildir() {
    // A panel without its window counts as hidden, whatever _gizlendi says.
    const PanelDurumu d{_elle_gizli, _gizlendi || !kok_, _mod_acik(), _ayar_penceresi_acik(), _kapaniyor};
    // Repeated states are dropped. With no callback set the state is not recorded either, so a
    // callback set later still receives it.
    if (d == _bildirilen_durum || !olaylar.durumu_degisti) return;
    // Recorded before the call, so a callback that leads back here with the same state stops at
    // the check above instead of recursing. The price is that a state whose callback throws is not
    // sent again until it changes.
    _bildirilen_durum = d;
    try {
        olaylar.durumu_degisti(d);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "durum bildirilemedi:" << e.what();
    }
}

// ---- Row menu and tooltip --------------------------------------------------------------------

QString Panel::_satir_ipucu(const PanelSatiri& satir) const {
    const QString ham = QString::fromStdString(satir._veri.ham);
    // Without a valid reading time only the original text is shown. Otherwise the tooltip reads
    // like "Okundu: 14:05:09 · engine" with the original on the next line, and an empty engine or
    // original drops out together with its separator.
    if (!satir.okundu.isValid()) return ham;
    const QString motor = satir.motor.empty() ? QString() : QStringLiteral(" · ") + QString::fromStdString(satir.motor);
    return QStringLiteral("Okundu: ") + satir.okundu.toString(QStringLiteral("HH:mm:ss")) + motor +
           (ham.isEmpty() ? QString() : QStringLiteral("\n") + ham);
}

QMenu* Panel::_satir_menusu(const PanelSatiri& satir) {
    auto* menu = new QMenu(kok_);
    menu->setObjectName(QStringLiteral("_satir_menusu"));
    // The menu is opened with popup and nobody keeps it, so it deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The actions work on a copy, because the row may leave the list while the menu is still open.
    const SatirUclusu veri = satir._veri;
    const auto kopyala = [this](const std::string& metin) {
        QClipboard* pano = QGuiApplication::clipboard();
        if (!pano) return;
        pano->setText(QString::fromStdString(metin));
        durum("Kopyalandı", BILGI);
    };
    QAction* ceviri = menu->addAction(QStringLiteral("Çeviriyi kopyala"));
    ceviri->setObjectName(QStringLiteral("ceviriyi_kopyala"));
    connect(ceviri, &QAction::triggered, this, [kopyala, veri] { kopyala(veri.ceviri); });
    QAction* ozgun = menu->addAction(QStringLiteral("Özgün metni kopyala"));
    ozgun->setObjectName(QStringLiteral("ozgun_metni_kopyala"));
    // A row without original text keeps the entry but greyed out, so an empty string cannot
    // replace the clipboard's content.
    ozgun->setEnabled(!veri.ham.empty());
    connect(ozgun, &QAction::triggered, this, [kopyala, veri] { kopyala(veri.ham); });
    menu->addSeparator();
    QAction* not_al = menu->addAction(QStringLiteral("Not al"));
    not_al->setObjectName(QStringLiteral("not_al"));
    // Queued: the note's frame takes the focus once the menu has closed.
    connect(not_al, &QAction::triggered, this, [this, veri] { _satirdan_not_al(veri); }, Qt::QueuedConnection);
    return menu;
}

void Panel::_satir_menusunu_ac(const PanelSatiri& satir, const QPoint& yer) {
    _ipucunu_gizle();
    // popup returns at once, unlike exec, so new lines can go on arriving while the menu is open.
    _satir_menusu(satir)->popup(yer);
}

void Panel::_satirdan_not_al(const SatirUclusu& veri) {
    // This runs from a queued connection, so the panel may have begun closing since the click.
    if (_kapaniyor || !kok_) return;
    // The panel is brought to a known state first: settings closed, panel shown, normal mode. Only
    // then is the note opened and moved on to its writing stage with the row's text.
    _ayarlar_kapat();
    if (_elle_gizli) gorunurluk_degistir();
    _normale_don();
    _not->ac();
    _not_yazma_asamasina_gec(veri, true);
}

// ---- Text size -------------------------------------------------------------------------------

void Panel::_satir_yazilarini_ayarla(PanelSatiri& satir) {
    // The heading and the original are two points smaller than the translation: at size 10 they
    // get 8.
    const int kucuk = _yazi_boyutu - 2;
    if (satir.baslik) satir.baslik->setFont(panel::yazi(kucuk));
    satir._ceviri_etiketi->setFont(panel::yazi(_yazi_boyutu));
    satir._ham_etiketi->setFont(panel::yazi(kucuk));
}

void Panel::_yazi_boyutunu_uygula(int punto) {
    // Clamped before it is stored, so the rows and the value saved afterwards agree. Without a
    // window the size is still kept.
    _yazi_boyutu = std::clamp(punto, panel::YAZI_EN_KUCUK, panel::YAZI_EN_BUYUK);
    if (!kok_) return;
    for (auto& s : _satirlar) {
        _satir_yazilarini_ayarla(*s);
        // Word-wrapped labels of a fixed width: the new height comes from the new font.
        s->_ceviri_etiketi->updateGeometry();
        s->_ham_etiketi->updateGeometry();
    }
    _govde_boyutlandi();
}

// ---- The empty list's hint -------------------------------------------------------------------

void Panel::_bos_ipucunu_tazele() {
    if (!_bos_ipucu) return;
    if (!_satirlar.empty()) {
        _bos_ipucu->hide();
        return;
    }
    // The hotkeys are read afresh on each call, which is why calling this again after a hotkey
    // change is enough to correct the text.
    const AyarAnligi a = ayar.anlik();
    _bos_ipucu->setText(panel::bos_liste_ipucu(a->kisayol_oku, a->kisayol_yaz, a->kisayol_kilit));
    _bos_ipucu->show();
}

// ---- A second Tarvix -------------------------------------------------------------------------

void Panel::_uyandirmayi_izle() {
    const QString yol = QString::fromStdString(ayar::UYANDIRMA_YOLU().string());
    // The starting time is the baseline, so a file left from an earlier run does not count as a
    // call. If there is none the time is invalid, and any file made later differs from it.
    _uyandirma_zamani = QFileInfo(yol).lastModified();
    _uyandirma_izleyici = new QFileSystemWatcher(this);
    // The folder tells of a file made anew, the file of one written over.
    _uyandirma_izleyici->addPath(QFileInfo(yol).absolutePath());
    if (QFileInfo::exists(yol)) _uyandirma_izleyici->addPath(yol);
    const auto degisti = [this, yol] {
        if (!QFileInfo::exists(yol)) return;
        // The watcher drops a file that is deleted or replaced, so it is added again once the
        // folder reports it back.
        if (!_uyandirma_izleyici->files().contains(yol)) _uyandirma_izleyici->addPath(yol);
        const QDateTime zaman = QFileInfo(yol).lastModified();
        // One write can be reported through both the folder and the file, and the folder also
        // reports unrelated files. Comparing times lets a change wake the panel once.
        if (zaman == _uyandirma_zamani) return;
        _uyandirma_zamani = zaman;
        _uyandirildi();
    };
    connect(_uyandirma_izleyici, &QFileSystemWatcher::directoryChanged, this, degisti);
    connect(_uyandirma_izleyici, &QFileSystemWatcher::fileChanged, this, degisti);
}

void Panel::_uyandirildi() {
    if (_kapaniyor || !kok_) return;
    if (_elle_gizli) gorunurluk_degistir();
    // Shown a while even with the game behind, so that the player sees where Tarvix is.
    if (!_ayar_penceresi_acik()) {
        _hata_gosterme_gorevi.start();
        // The hidden flag is cleared only when _goster reports that the panel was really shown.
        if (_goster()) _gizlendi_ayarla(false);
    }
    durum("Tarvix zaten açık; panel burada.", BILGI);
}

// ---- Back-translation ------------------------------------------------------------------------

void Panel::geri_ceviri_goster(const std::string& metin, std::int64_t nesil) {
    // A translation that arrives after writing mode has ended is dropped. Within the mode nesil
    // travels along, so the writing bar can match the answer to its request.
    if (_kapaniyor || !_yazma || _mod != panel::PanelModu::yazma) return;
    _yazma->geri_ceviri_geldi(metin, nesil);
}

// ---- The settings window's requests ----------------------------------------------------------

void Panel::_ek_ayar_baglantilari(AyarPenceresi* pencere) {
    connect(pencere, &AyarPenceresi::yazi_boyutu_degisti, this, [this](int punto) {
        _yazi_boyutunu_uygula(punto);
        // Passes on _yazi_boyutu and not punto, because the call above may have clamped it.
        _genel_ayari_kaydet("yazi_boyutu", _yazi_boyutu);
    });
    connect(pencere, &AyarPenceresi::bolge_secimi_istendi, this, [this] {
        _ayarlar_kapat();
        if (!olaylar.bolge_sec_istendi) return;
        try {
            olaylar.bolge_sec_istendi();
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "bolge secici:" << e.what();
        }
    });
    // New hotkeys change the empty list's hint.
    connect(pencere, &AyarPenceresi::kisayollar_degisti, this, [this] { _bos_ipucunu_tazele(); });
    connect(pencere, &AyarPenceresi::motor_anahtari_girildi, this,
            [this, pencere](const std::string& motor, const std::string& anahtar) {
                // This error stands if no callback is set. Otherwise the callback's result
                // replaces it, an empty optional meaning the key was stored, or the exception's
                // text does, so the window gets an answer in each case.
                std::optional<std::string> hata = std::string("anahtar deposu yok");
                try {
                    if (olaylar.motor_anahtari_kaydet) hata = olaylar.motor_anahtari_kaydet(motor, anahtar);
                } catch (const std::exception& e) {
                    hata = e.what();
                }
                pencere->motor_anahtari_kaydedildi(motor, hata);
            });
    connect(pencere, &AyarPenceresi::motor_denenmek_istendi, this, [this, pencere](const std::string& motor) {
        try {
            // Once the try is handed over there is nothing to report yet; its result arrives later
            // through motor_denemesi_goster. A missing callback or an exception falls through to
            // the immediate failure below, so the section is not left waiting.
            if (olaylar.motor_dene) return olaylar.motor_dene(motor);
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "motor denenemedi:" << e.what();
        }
        pencere->motor_denemesi_bitti(motor, {std::string(), std::string("denenemedi")});
    });
}

void Panel::motor_denemesi_goster(const std::string& motor, const CeviriSonucu& sonuc) {
    // The settings window may have been closed while the try was running; its result is then
    // dropped.
    if (_ayar_penceresi) _ayar_penceresi->motor_denemesi_bitti(motor, sonuc);
}

}  // namespace tarvix
