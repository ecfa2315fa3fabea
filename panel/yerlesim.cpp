// The panel's placement: window and grip handlers, staying on top, following the game, screen
// fitting, opacity and the geometry save.

#include "panel/yerlesim.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <exception>
#include <limits>

#include "panel/gorunum.h"
#include "panel/hesap.h"
#include "panel/kok_pencere.h"
#include "panel/mod_denetimi.h"

namespace tarvix {

using S = PanelSabitleri;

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

PanelYerlesimi::PanelYerlesimi(AyarSahibi& ayar, platform::PencereBicemi& bicem, platform::OnPlan& on_plan,
                               const ModDenetimi& modlar, Sorular sorular, QObject* ust)
    : QObject(ust), ayar_(ayar), bicem_(bicem), on_plan_(on_plan), modlar_(modlar), sorular_(std::move(sorular)) {
    setObjectName(QStringLiteral("yerlesim"));
    const panel::PanelAyarlari a = panel::panel_ayarlarini_oku(ayar_.anlik()->belge);
    saydamlik_ = a.saydamlik;
    oyuna_yapisik_ = a.oyuna_yapisik;
    // Every timer is one-shot; the steps re-arm themselves. Named, so that they can be found.
    const std::pair<QTimer*, const char*> gorevler[] = {{&ustte_tutma_gorevi_, "ustte_tutma_gorevi"},
                                                        {&gorunurluk_gorevi_, "gorunurluk_gorevi"},
                                                        {&kayit_gorevi_, "kayit_gorevi"},
                                                        {&hata_gosterme_gorevi_, "hata_gosterme_gorevi"}};
    for (const auto& [t, ad] : gorevler) {
        t->setParent(this);
        t->setObjectName(QLatin1String(ad));
        t->setSingleShot(true);
    }
    hata_gosterme_gorevi_.setInterval(S::HATA_GOSTERME_MS);
    connect(&ustte_tutma_gorevi_, &QTimer::timeout, this, [this] { en_uste_getir(); });
    connect(&gorunurluk_gorevi_, &QTimer::timeout, this, [this] { gorunurlugu_yokla(); });
    connect(&kayit_gorevi_, &QTimer::timeout, this, [this] { kaydet(); });
}

PanelYerlesimi::~PanelYerlesimi() { durdur(); }

void PanelYerlesimi::pencereye_bagla(KokPencere* kok, platform::PencereKimligi kimlik, BoyutTutamaci* tutamac) {
    kok_ = kok;
    kimlik_ = kimlik;
    tutamac_ = tutamac;
    const panel::PanelAyarlari a = panel::panel_ayarlarini_oku(ayar_.anlik()->belge);
    kok_->setWindowOpacity(saydamlik_);
    // The saved place, pulled into the screen's work area where it is outside.
    kok_->setGeometry(a.x, a.y, a.genislik, a.yukseklik);
    ekrana_sigdir();
    kok_->yapilandirildi = [this] { _yapilandirildi(); };
    kok_->basildi = [this](QMouseEvent* e) { _suruklemeyi_baslat(e); };
    kok_->surukleniyor = [this](QMouseEvent* e) { _surukle(e); };
    kok_->birakildi = [this](QMouseEvent*) { _suruklemeyi_bitir(); };
    tutamac_->basildi = [this](QMouseEvent* e) { _boyutlamayi_baslat(e); };
    tutamac_->surukleniyor = [this](QMouseEvent* e) { _boyutla(e); };
    tutamac_->birakildi = [this](QMouseEvent*) { _boyutlamayi_bitir(); };
}

void PanelYerlesimi::baslat() {
    en_uste_getir();
    gorunurlugu_yokla();
    calisiyor_ = true;
}

void PanelYerlesimi::durdur() {
    durdu_ = true;
    for (QTimer* t : {&ustte_tutma_gorevi_, &gorunurluk_gorevi_, &kayit_gorevi_, &hata_gosterme_gorevi_}) t->stop();
}

// ---- Showing and hiding ----------------------------------------------------------------------

bool PanelYerlesimi::gizle() {
    emit gizlenecek();
    try {
        bicem_.gizle(kimlik_);
        return true;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "gizlenemedi:" << e.what();
        return false;
    }
}

bool PanelYerlesimi::goster() {
    // Windows does not pull a window back onto the screen, and a locked panel cannot be dragged.
    ekrana_sigdir();
    try {
        bicem_.etkinlestirmeden_goster(kimlik_);
        return true;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "gosterilemedi:" << e.what();
        return false;
    }
}

void PanelYerlesimi::gizlendi_ayarla(bool gizli) {
    gizlendi_ = gizli;
    emit gizlendi_degisti(gizli);
}

void PanelYerlesimi::bir_sure_goster() {
    hata_gosterme_gorevi_.start();
    if (goster()) gizlendi_ayarla(false);
}

void PanelYerlesimi::en_uste_getir() {
    if (durdu_ || !kok_) return;
    try {
        bicem_.en_ustte_tut(kimlik_, true);
    } catch (const std::exception& e) {
        // A refused call will be refused again; stop for the rest of the run.
        qCWarning(panelGunlugu) << "en ustte tutma durdu:" << e.what();
        ustte_tutma_gorevi_.stop();
        return;
    }
    emit uste_alindi();
    ustte_tutma_gorevi_.start(S::USTTE_TUTMA_MS);
}

void PanelYerlesimi::gorunurlugu_yokla() {
    if (durdu_ || !kok_) return;
    const bool ayar_penceresi = sorular_.ayar_penceresi_acik && sorular_.ayar_penceresi_acik();
    if (modlar_.elle_gizli() || ayar_penceresi) {
        // A failed hide leaves the panel counted as shown, so the next poll tries again.
        if (!gizlendi_ && gizle()) gizlendi_ayarla(true);
        gorunurluk_gorevi_.start(S::GORUNURLUK_MS);
        return;
    }

    OyunDurumu oyun = OyunDurumu::yok;
    bool panel_onde = false;
    if (oyuna_yapisik_) {
        try {
            if (sorular_.oyun_durumu) oyun = sorular_.oyun_durumu();
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "oyun durumu:" << e.what();
            oyun = OyunDurumu::yok;
        }
        try {
            panel_onde = on_plan_.on_pencere() == kimlik_;
        } catch (const std::exception&) {
        }
    }
    const bool mod_acik = modlar_.mod_acik();
    const bool istenir =
        panel::gorunur_istenir(oyuna_yapisik_, mod_acik, oyun, panel_onde) || hata_gosterme_gorevi_.isActive();

    // Hide at once, show again only on the second poll in a row that wants it, so a short
    // switch through another window does not make the panel flicker.
    if (istenir && gizlendi_ && !mod_acik && ++gosterme_sayaci_ < 2) {
        gorunurluk_gorevi_.start(S::GORUNURLUK_MS);
        return;
    }
    if (!istenir) gosterme_sayaci_ = 0;
    if (istenir == gizlendi_ && (istenir ? goster() : gizle())) gizlendi_ayarla(!istenir);
    gorunurluk_gorevi_.start(S::GORUNURLUK_MS);
}

// ---- Screens ---------------------------------------------------------------------------------

QRect PanelYerlesimi::calisma_alani(bool oyunun_ustunde) const {
    if (!kok_) return {};
    std::optional<QRect> oyun;
    if (oyunun_ustunde && sorular_.oyun_alani) {
        try {
            if (const auto d = sorular_.oyun_alani(); d && d->genislik > 0 && d->yukseklik > 0) oyun = mantiksal(*d);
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
        if (ortak.width() >= S::EN_AZ_GENISLIK && ortak.height() >= S::EN_AZ_YUKSEKLIK) return ortak;
    }
    return alan;
}

void PanelYerlesimi::ekrana_sigdir() {
    if (!kok_) return;
    const QRect simdi = kok_->geometry();
    const QRect sigan = panel::alana_sigdir(simdi, calisma_alani());
    if (sigan != simdi) kok_->setGeometry(sigan);
}

// ---- Drag and resize -------------------------------------------------------------------------

bool PanelYerlesimi::_surukleme_serbest() const {
    return kok_ && !durdu_ && !modlar_.kilitli() && modlar_.mod() != panel::PanelModu::yazma;
}

void PanelYerlesimi::_suruklemeyi_baslat(QMouseEvent* olay) {
    if (!_surukleme_serbest()) return;
    // The grip has handlers of its own that take every press.
    if (panel::etkilesimli_mi(kok_->childAt(olay->position().toPoint()), kok_)) return;
    surukleme_ = Surukleme{olay->globalPosition().toPoint(), kok_->pos()};
}

void PanelYerlesimi::_surukle(QMouseEvent* olay) {
    // Locking in the middle of a drag stops the movement at once.
    if (!surukleme_ || modlar_.kilitli() || !kok_) return;
    kok_->move(surukleme_->pencere + (olay->globalPosition().toPoint() - surukleme_->imlec));
}

void PanelYerlesimi::_suruklemeyi_bitir() {
    if (!surukleme_) return;
    surukleme_.reset();
    kaydet_zamanla();
}

void PanelYerlesimi::_boyutlamayi_baslat(QMouseEvent* olay) {
    if (!_surukleme_serbest()) return;
    boyutlama_ = Boyutlama{olay->globalPosition().toPoint(), kok_->size()};
}

void PanelYerlesimi::_boyutla(QMouseEvent* olay) {
    if (!boyutlama_ || modlar_.kilitli() || !kok_) return;
    const QPoint fark = olay->globalPosition().toPoint() - boyutlama_->imlec;
    // The top-left corner stays; the size never goes below the smallest panel.
    kok_->resize(std::max(S::EN_AZ_GENISLIK, boyutlama_->boyut.width() + fark.x()),
                 std::max(S::EN_AZ_YUKSEKLIK, boyutlama_->boyut.height() + fark.y()));
}

void PanelYerlesimi::_boyutlamayi_bitir() {
    if (!boyutlama_) return;
    boyutlama_.reset();
    kaydet_zamanla();
}

// ---- Opacity and the geometry save -----------------------------------------------------------

void PanelYerlesimi::saydamlik_ayarla(double deger) {
    if (!kok_) return;
    saydamlik_ = panel::saydamlik_sinirla(deger);
    kok_->setWindowOpacity(saydamlik_);
    emit saydamlik_degisti(saydamlik_);
    kaydet_zamanla();
}

void PanelYerlesimi::ayarlardan_al(const PanelAyari& a) {
    oyuna_yapisik_ = a.oyuna_yapisik;
    if (!kok_ || panel::iki_basamak(a.saydamlik) == panel::iki_basamak(saydamlik_)) return;
    saydamlik_ = a.saydamlik;
    kok_->setWindowOpacity(saydamlik_);
    emit saydamlik_degisti(saydamlik_);
}

void PanelYerlesimi::_yapilandirildi() {
    if (!kok_) return;
    emit yapilandirildi();
    if (tutamac_ && tutamac_->isVisible()) tutamac_->koseye_yerles();
    kaydet_zamanla();
}

void PanelYerlesimi::kaydet_zamanla() {
    if (durdu_ || !calisiyor_) return;
    // Restarting cancels the pending save: a drag writes the file once, after it ends.
    kayit_gorevi_.start(S::KAYIT_GECIKMESI_MS);
}

void PanelYerlesimi::kaydet() {
    kayit_gorevi_.stop();
    if (!kok_) return;
    const QRect g = kok_->geometry();
    try {
        ayar_.degistir(&PanelAyari::x, g.x());
        ayar_.degistir(&PanelAyari::y, g.y());
        ayar_.degistir(&PanelAyari::genislik, g.width());
        ayar_.degistir(&PanelAyari::yukseklik, g.height());
        ayar_.degistir(&PanelAyari::saydamlik, panel::iki_basamak(saydamlik_));
        ayar_.degistir(&PanelAyari::kilitli, modlar_.kilitli());
    } catch (const std::exception& e) {
        // Side work: a failed save never disturbs the panel.
        qCWarning(panelGunlugu) << "panel ayari kaydedilemedi:" << e.what();
    }
}

}  // namespace tarvix
