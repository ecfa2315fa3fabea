// Placement and lock: window styles, staying on top, following the game's foreground state,
// hiding by hotkey, drag, resize, opacity and the timing of the geometry save (ayarlar.cpp
// writes it).

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>
#include <limits>

#include "panel/panel.h"
#include "panel/panel_ic.h"

namespace tarvix {

void Panel::_stil_uygula() {
    const panel::Bicim b = panel::bicim_hesapla(_mod_acik(), _kilitli);
    bicem_.panel_bicemi(_hwnd, b.etkinlesmez, b.gecirgen);
}

void Panel::_gorunumu_tazele() {
    try {
        _stil_uygula();
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "pencere bicemi:" << e.what();
    }
    _kenarlik_guncelle();
}

void Panel::kilit_degistir() {
    if (_kapaniyor) return;
    _kilitli = !_kilitli;
    _gorunumu_tazele();
    _kaydet_zamanla();
}

void Panel::_en_uste_getir() {
    if (_kapaniyor) return;
    try {
        bicem_.en_ustte_tut(_hwnd, true);
    } catch (const std::exception& e) {
        // A refused call will be refused again; stop for the rest of the run.
        qCWarning(panelGunlugu) << "en ustte tutma durdu:" << e.what();
        _ustte_tutma_gorevi.stop();
        return;
    }
    _ipucunu_uste_al();
    _ustte_tutma_gorevi.start(USTTE_TUTMA_MS);
}

bool Panel::_gizle() {
    _ipucunu_gizle();
    try {
        bicem_.gizle(_hwnd);
        return true;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "gizlenemedi:" << e.what();
        return false;
    }
}

namespace {

// The screen that holds `nokta` (logical pixels), else the nearest one.
QScreen* en_yakin_ekran(const QPoint& nokta) {
    QScreen* secilen = nullptr;
    qint64 en_az = std::numeric_limits<qint64>::max();
    for (QScreen* ekran : QGuiApplication::screens()) {
        const QRect g = ekran->geometry();
        const qint64 dx = std::max({g.left() - nokta.x(), 0, nokta.x() - g.right()});
        const qint64 dy = std::max({g.top() - nokta.y(), 0, nokta.y() - g.bottom()});
        if (dx * dx + dy * dy < en_az) {
            en_az = dx * dx + dy * dy;
            secilen = ekran;
        }
    }
    return secilen;
}

// A rectangle in the system's pixels as the toolkit's logical pixels: a screen keeps its
// top-left corner and divides its size by its scale.
QRect mantiksal(const platform::Dikdortgen& d) {
    for (QScreen* ekran : QGuiApplication::screens()) {
        const QRect g = ekran->geometry();
        const double o = ekran->devicePixelRatio();
        const QRect yerel(g.topLeft(), QSize(qRound(g.width() * o), qRound(g.height() * o)));
        if (!yerel.contains(d.x + d.genislik / 2, d.y + d.yukseklik / 2)) continue;
        return {g.left() + qRound((d.x - g.left()) / o), g.top() + qRound((d.y - g.top()) / o),
                qRound(d.genislik / o), qRound(d.yukseklik / o)};
    }
    return {d.x, d.y, d.genislik, d.yukseklik};
}

}  // namespace

QRect Panel::_calisma_alani(bool oyunun_ustunde) const {
    if (!kok_) return {};
    std::optional<QRect> oyun;
    if (oyunun_ustunde && olaylar.oyun_alani) {
        try {
            if (const auto d = olaylar.oyun_alani(); d && d->genislik > 0 && d->yukseklik > 0) oyun = mantiksal(*d);
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "oyun alani:" << e.what();
        }
    }
    // The game's screen, else the screen under the panel's centre or the nearest one: a place
    // saved below a smaller screen's edge comes back onto that screen, not onto another.
    QScreen* ekran = en_yakin_ekran(oyun ? oyun->center() : kok_->geometry().center());
    if (!ekran) return {};
    const QRect alan = ekran->availableGeometry();
    // Over the game where it leaves room for the smallest panel.
    if (oyun) {
        const QRect ortak = alan.intersected(*oyun);
        if (ortak.width() >= EN_AZ_GENISLIK && ortak.height() >= EN_AZ_YUKSEKLIK) return ortak;
    }
    return alan;
}

void Panel::_ekrana_sigdir() {
    if (!kok_) return;
    const QRect simdi = kok_->geometry();
    const QRect sigan = panel::alana_sigdir(simdi, _calisma_alani());
    if (sigan != simdi) kok_->setGeometry(sigan);
}

bool Panel::_goster() {
    // Windows does not pull a window back onto the screen, and a locked panel cannot be dragged.
    _ekrana_sigdir();
    try {
        bicem_.etkinlestirmeden_goster(_hwnd);
        return true;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "gosterilemedi:" << e.what();
        return false;
    }
}

void Panel::_gorunurlugu_yokla() {
    if (_kapaniyor) return;
    if (_elle_gizli || _ayar_penceresi_acik()) {
        // A failed hide leaves `_gizlendi` false, so the next poll tries again.
        if (!_gizlendi && _gizle()) _gizlendi_ayarla(true);
        _gorunurluk_gorevi.start(GORUNURLUK_MS);
        return;
    }

    OyunDurumu oyun = OyunDurumu::yok;
    if (_oyuna_yapisik && olaylar.oyun_durumu) {
        try {
            oyun = olaylar.oyun_durumu();
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "oyun durumu:" << e.what();
            oyun = OyunDurumu::yok;
        }
    }
    bool panel_onde = false;
    if (_oyuna_yapisik) {
        try {
            panel_onde = on_plan_.on_pencere() == _hwnd;
        } catch (const std::exception&) {
        }
    }
    const bool istenir =
        panel::gorunur_istenir(_oyuna_yapisik, _mod_acik(), oyun, panel_onde) || _hata_gosterme_gorevi.isActive();

    // Hide at once, show again only on the second poll in a row that wants it, so a short
    // switch through another window does not make the panel flicker.
    if (istenir && _gizlendi && !_mod_acik()) {
        if (++_gosterme_sayaci < 2) {
            _gorunurluk_gorevi.start(GORUNURLUK_MS);
            return;
        }
    }
    if (!istenir) _gosterme_sayaci = 0;
    if (istenir == _gizlendi) {
        if (istenir ? _goster() : _gizle()) _gizlendi_ayarla(!istenir);
    }
    _gorunurluk_gorevi.start(GORUNURLUK_MS);
}

bool Panel::gorunurluk_degistir() {
    if (_kapaniyor) return !_elle_gizli;
    _elle_gizli = !_elle_gizli;
    // Hiding closes writing mode, notes mode and the settings window, so that no entry field
    // stays open on an invisible panel.
    if (_elle_gizli) {
        _normale_don();
        _ayarlar_kapat();
    }
    if (_elle_gizli ? _gizle() : _goster()) _gizlendi_ayarla(_elle_gizli);
    _durumu_bildir();
    return !_elle_gizli;
}


// ---- Drag and resize -------------------------------------------------------------------------

namespace panel {

bool etkilesimli_mi(QWidget* arac, const QWidget* kok) {
    for (QWidget* w = arac; w && w != kok; w = w->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSlider*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            return true;
    }
    return false;
}

}  // namespace panel

void Panel::_suruklemeyi_baslat(QMouseEvent* olay) {
    if (_kilitli || _mod == panel::PanelModu::yazma || _kapaniyor || !kok_) return;
    // The grip has handlers of its own that take every press.
    if (panel::etkilesimli_mi(kok_->childAt(olay->position().toPoint()), kok_)) return;
    _surukleme = Surukleme{olay->globalPosition().toPoint(), kok_->pos()};
}

void Panel::_surukle(QMouseEvent* olay) {
    // Locking in the middle of a drag stops the movement at once.
    if (!_surukleme || _kilitli || !kok_) return;
    kok_->move(_surukleme->pencere + (olay->globalPosition().toPoint() - _surukleme->imlec));
}

void Panel::_suruklemeyi_bitir() {
    if (!_surukleme) return;
    _surukleme.reset();
    _kaydet_zamanla();
}

void Panel::_boyutlamayi_baslat(QMouseEvent* olay) {
    if (_kilitli || _mod == panel::PanelModu::yazma || !kok_) return;
    _boyutlama = Boyutlama{olay->globalPosition().toPoint(), kok_->size()};
}

void Panel::_boyutla(QMouseEvent* olay) {
    if (!_boyutlama || _kilitli || !kok_) return;
    const QPoint fark = olay->globalPosition().toPoint() - _boyutlama->imlec;
    // The top-left corner stays; the size never goes below the smallest panel.
    kok_->resize(std::max(EN_AZ_GENISLIK, _boyutlama->boyut.width() + fark.x()),
                 std::max(EN_AZ_YUKSEKLIK, _boyutlama->boyut.height() + fark.y()));
}

void Panel::_boyutlamayi_bitir() {
    if (!_boyutlama) return;
    _boyutlama.reset();
    _kaydet_zamanla();
}

void Panel::_saydamlik_degisti(const QString& deger) {
    bool tamam = false;
    const double sayi = deger.trimmed().toDouble(&tamam);
    if (!tamam || !kok_) return;
    _saydamlik = panel::saydamlik_sinirla(sayi);
    kok_->setWindowOpacity(_saydamlik);
    if (_ayar_penceresi) _ayar_penceresi->setWindowOpacity(_saydamlik);
    _kaydet_zamanla();
}

// ---- Geometry save ---------------------------------------------------------------------------

void Panel::_yapilandirildi() {
    if (!kok_) return;
    _durum_hizala();
    if (_boyut_tutamaci && _boyut_tutamaci->isVisible())
        _boyut_tutamaci->move(kok_->width() - _boyut_tutamaci->width(),
                              kok_->height() - _boyut_tutamaci->height());
    _kaydet_zamanla();
}

void Panel::_kaydet_zamanla() {
    if (_kapaniyor || !_hazir) return;
    // Restarting cancels the pending save: a drag writes the file once, after it ends.
    _kayit_gorevi.start(KAYIT_GECIKMESI_MS);
}

}  // namespace tarvix
