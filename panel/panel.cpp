// The panel window: construction and widget tree, status line, mode indicator, foreground
// hand-over, closing, the event loop and scheduling from other threads.

#include "panel/panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

#include "panel/panel_ic.h"
#include "panel/tepsi.h"

Q_LOGGING_CATEGORY(panelGunlugu, "tarvix.panel")

namespace tarvix {

// ---- Small widgets ---------------------------------------------------------------------------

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

namespace panel {

QFont yazi(double punto, bool kalin) {
    static const QString aile = yazi_ailesi_sec(QFontDatabase::families());
    QFont f;
    if (!aile.isEmpty())
        f.setFamily(aile);
    else
        f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punto);
    // "Segoe UI Semibold" is the semibold weight of the same family.
    if (kalin) f.setWeight(QFont::DemiBold);
    return f;
}

void boya(QWidget* arac, const char* arka, const char* metin) {
    QPalette p = arac->palette();
    p.setColor(QPalette::Window, QColor(arka));
    if (metin) p.setColor(QPalette::WindowText, QColor(metin));
    arac->setPalette(p);
    arac->setAutoFillBackground(true);
}

QLabel* soluk_etiket(const QString& metin, QWidget* ust, double punto) {
    auto* e = new QLabel(metin, ust);
    e->setTextFormat(Qt::PlainText);
    e->setFont(yazi(punto));
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    boya(e, PanelSabitleri::ARKA_PLAN, PanelSabitleri::SOLUK);
    return e;
}

QPushButton* duz_dugme(const QString& metin, QWidget* ust, const char* ad) {
    auto* d = new QPushButton(metin, ust);
    d->setObjectName(QLatin1String(ad));
    d->setFlat(true);
    d->setCursor(Qt::PointingHandCursor);
    d->setFocusPolicy(Qt::NoFocus);
    return d;
}

QString dugme_bicemi(const char* arka, const char* metin, const char* basili_arka,
                     const char* basili_metin, int yan_bosluk) {
    return QStringLiteral(
               "QPushButton{background:%1;color:%2;border:none;padding:0px %5px;}"
               "QPushButton:pressed{background:%3;color:%4;}")
        .arg(QLatin1String(arka), QLatin1String(metin), QLatin1String(basili_arka),
             QLatin1String(basili_metin))
        .arg(yan_bosluk);
}

}  // namespace panel

// ---- Construction ----------------------------------------------------------------------------

Panel::Panel(AyarSahibi& ayar_, PanelOlaylari olaylar_, platform::PencereBicemi& bicem,
             platform::OnPlan& on_plan)
    : ayar(ayar_), olaylar(std::move(olaylar_)), bicem_(bicem), on_plan_(on_plan) {
    const panel::PanelAyarlari a = panel::panel_ayarlarini_oku(ayar.anlik()->belge);
    _kilitli = a.kilitli;
    _saydamlik = a.saydamlik;
    _oyuna_yapisik = a.oyuna_yapisik;
    _gecmis_siniri = a.gecmis_siniri;
    _varsayilan_kanal = a.varsayilan_kanal;

    // Every timer is one-shot; the steps re-arm themselves.
    for (QTimer* t : {&_ustte_tutma_gorevi, &_gorunurluk_gorevi, &_kayit_gorevi, &_ipucu_gorevi, &_hata_gosterme_gorevi})
        t->setSingleShot(true);
    _hata_gosterme_gorevi.setInterval(HATA_GOSTERME_MS);
    connect(&_ustte_tutma_gorevi, &QTimer::timeout, this, [this] { _en_uste_getir(); });
    connect(&_gorunurluk_gorevi, &QTimer::timeout, this, [this] { _gorunurlugu_yokla(); });
    connect(&_kayit_gorevi, &QTimer::timeout, this, [this] { _panel_ayarini_kaydet(); });
    connect(&_ipucu_gorevi, &QTimer::timeout, this, [this] { _ipucunu_goster(); });
    connect(&ayar.bildirim(), &AyarBildirimi::degisti, this,
            [this](const QString& anahtar) { _ayar_degisti(anahtar.toStdString()); });

    kok_ = new KokPencere;
    try {
        kok_->setWindowOpacity(_saydamlik);
        panel::boya(kok_, KAPALI_KENAR);
        kok_->setMinimumSize(EN_AZ_GENISLIK, EN_AZ_YUKSEKLIK);
        kok_->resize(a.genislik, a.yukseklik);

        _agaci_kur();
        _eklentileri_kur();
        _kenarlik_guncelle();
        kok_->layout()->activate();
        _hwnd = static_cast<platform::PencereKimligi>(kok_->winId());

        _stil_uygula();
        // The saved place, pulled into the screen's work area where it is outside.
        kok_->setGeometry(a.x, a.y, a.genislik, a.yukseklik);
        _ekrana_sigdir();
        bicem_.en_ustte_tut(_hwnd, true);
        kok_->show();
        // Showing lets the toolkit rewrite some window-manager hints on X11 from its own flags;
        // once its requests have reached the server, set the styles again over them.
        QGuiApplication::sync();
        _stil_uygula();
        _en_uste_getir();
        _gorunurlugu_yokla();

        kok_->kapatma_istegi = [this] { _kapat(); };
        kok_->yapilandirildi = [this] { _yapilandirildi(); };
        kok_->basildi = [this](QMouseEvent* e) { _suruklemeyi_baslat(e); };
        kok_->surukleniyor = [this](QMouseEvent* e) { _surukle(e); };
        kok_->birakildi = [this](QMouseEvent*) { _suruklemeyi_bitir(); };
    } catch (...) {
        _ustte_tutma_gorevi.stop();
        _gorunurluk_gorevi.stop();
        delete kok_;
        throw;
    }
    _hazir = true;
}

Panel::~Panel() {
    for (QTimer* t : {&_ustte_tutma_gorevi, &_gorunurluk_gorevi, &_kayit_gorevi, &_ipucu_gorevi, &_hata_gosterme_gorevi})
        t->stop();
    delete _ipucu;
    delete _ayar_penceresi;
    delete kok_;
    _satirlar.clear();
}

QWidget* Panel::kok() const { return kok_.data(); }

void Panel::_agaci_kur() {
    auto* kok_duzeni = new QVBoxLayout(kok_);
    // The root's background shows through this 1-pixel margin as the coloured border.
    kok_duzeni->setContentsMargins(1, 1, 1, 1);
    kok_duzeni->setSpacing(0);

    auto* ana = new QFrame(kok_);
    ana->setObjectName(QStringLiteral("ana"));
    panel::boya(ana, ARKA_PLAN);
    kok_duzeni->addWidget(ana);
    auto* ana_duzeni = new QVBoxLayout(ana);
    ana_duzeni->setContentsMargins(0, 0, 0, 0);
    ana_duzeni->setSpacing(0);

    auto* ust = new QFrame(ana);
    ust->setObjectName(QStringLiteral("ust_cubuk"));
    ust->setFixedHeight(30);
    panel::boya(ust, UST_ARKA_PLAN);
    _ust_cubugu_kur(ust);
    ana_duzeni->addWidget(ust);

    // Shown only while the status line needs it, directly under the top bar.
    _detay_etiketi = new QLabel(ana);
    _detay_etiketi->setObjectName(QStringLiteral("_detay_etiketi"));
    _detay_etiketi->setTextFormat(Qt::PlainText);
    _detay_etiketi->setWordWrap(true);
    _detay_etiketi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _detay_etiketi->setFont(panel::yazi(8));
    _detay_etiketi->setContentsMargins(9, 3, 9, 3);
    panel::boya(_detay_etiketi, ARKA_PLAN, NOTR);
    _detay_etiketi->hide();
    ana_duzeni->addWidget(_detay_etiketi, 0, Qt::AlignLeft);

    _listeyi_kur(ana_duzeni);

    // Holds the compose frame (writing mode) or the notes frame; 1 pixel high while empty.
    _alt_bolum = new QWidget(ana);
    _alt_bolum->setObjectName(QStringLiteral("_alt_bolum"));
    panel::boya(_alt_bolum, ARKA_PLAN);
    _alt_bolum->setFixedHeight(1);
    auto* alt_duzeni = new QVBoxLayout(_alt_bolum);
    alt_duzeni->setContentsMargins(0, 0, 0, 0);
    alt_duzeni->setSpacing(0);
    ana_duzeni->addWidget(_alt_bolum);
    _yazma_cubugunu_kur(_alt_bolum);
    _not_cercevesini_kur(_alt_bolum);

    _boyut_tutamaci = new BoyutTutamaci(kok_);
    _boyut_tutamaci->basildi = [this](QMouseEvent* e) { _boyutlamayi_baslat(e); };
    _boyut_tutamaci->surukleniyor = [this](QMouseEvent* e) { _boyutla(e); };
    _boyut_tutamaci->birakildi = [this](QMouseEvent*) { _boyutlamayi_bitir(); };
    _boyut_tutamaci->hide();
}

void Panel::_ust_cubugu_kur(QWidget* ust) {
    auto* duzen = new QHBoxLayout(ust);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    auto* baslik = new QLabel(QStringLiteral("Tarvix"), ust);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setFont(panel::yazi(9, true));
    baslik->setContentsMargins(10, 0, 10, 0);
    panel::boya(baslik, UST_ARKA_PLAN, METIN);
    duzen->addWidget(baslik);

    _durum_etiketi = new QLabel(QStringLiteral("Hazır"), ust);
    _durum_etiketi->setObjectName(QStringLiteral("_durum_etiketi"));
    // Messages may carry text from the chat or from a server; never read them as markup.
    _durum_etiketi->setTextFormat(Qt::PlainText);
    _durum_etiketi->setFont(panel::yazi(8));
    _durum_etiketi->setAlignment(Qt::AlignCenter);
    _durum_etiketi->setContentsMargins(6, 0, 6, 0);
    // What does not fit is cut off; a long status must never widen the panel.
    _durum_etiketi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _durum_etiketi->setMinimumWidth(1);
    panel::boya(_durum_etiketi, UST_ARKA_PLAN, NOTR);
    duzen->addWidget(_durum_etiketi, 1);

    auto dugme = [&](const QString& metin, const QFont& yazi, const char* ad) {
        QPushButton* d = panel::duz_dugme(metin, ust, ad);
        d->setFont(yazi);
        d->setFixedHeight(30);
        return d;
    };
    const auto uc_karakter = [](QPushButton* d) {
        d->setFixedWidth(3 * QFontMetrics(d->font()).horizontalAdvance(QLatin1Char('0')) + 4);
    };

    _ayar_dugmesi = dugme(QStringLiteral("⚙"), panel::yazi(11), "_ayar_dugmesi");
    _ayar_dugmesi->setStyleSheet(panel::dugme_bicemi(UST_ARKA_PLAN, SOLUK, "#222b39", AKSAN, 0));
    uc_karakter(_ayar_dugmesi);
    connect(_ayar_dugmesi, &QPushButton::clicked, this, [this] { ayarlar_ac(); });

    _kilit_dugmesi = dugme(QString(), panel::yazi(8, true), "_kilit_dugmesi");
    connect(_kilit_dugmesi, &QPushButton::clicked, this, [this] { kilit_degistir(); });

    _kapat_dugmesi = dugme(QStringLiteral("×"), panel::yazi(12), "_kapat_dugmesi");
    _kapat_dugmesi->setStyleSheet(panel::dugme_bicemi(UST_ARKA_PLAN, SOLUK, HATA, "#ffffff", 0));
    uc_karakter(_kapat_dugmesi);
    // Queued: closing destroys the window whose button is still handling the click.
    connect(_kapat_dugmesi, &QPushButton::clicked, this, [this] { _kapat(); }, Qt::QueuedConnection);

    duzen->addWidget(_ayar_dugmesi);
    duzen->addWidget(_kilit_dugmesi);
    duzen->addWidget(_kapat_dugmesi);
}

// ---- Mode indicator and status line ----------------------------------------------------------

void Panel::_kenarlik_guncelle() {
    if (!kok_) return;
    const panel::Kenarlik k = panel::kenarlik_durumu(_mod, _kilitli);
    panel::boya(kok_, k.kenar);
    _kilit_dugmesi->setText(k.metin);
    _kilit_dugmesi->setStyleSheet(panel::dugme_bicemi(UST_ARKA_PLAN, k.renk, "#222b39", METIN, 8));
    if (k.tutamac) {
        _boyut_tutamaci->move(kok_->width() - _boyut_tutamaci->width(),
                              kok_->height() - _boyut_tutamaci->height());
        _boyut_tutamaci->show();
        _boyut_tutamaci->raise();
    } else {
        _boyut_tutamaci->hide();
    }
}

void Panel::durum(const std::string& metin, DurumTuru tur) {
    if (!kok_) return;
    const QString yazi = QString::fromStdString(metin);
    const char* renk = panel::durum_rengi(tur);
    _durum_etiketi->setText(yazi);
    panel::boya(_durum_etiketi, UST_ARKA_PLAN, renk);
    _durum_hizala();

    if (panel::detay_gerekli(metin, tur)) {
        // The wrap width follows the panel's width at this moment, as the strip is filled.
        _detay_sarma = panel::detay_sarma_genisligi(kok_->width());
        _detay_etiketi->setText(yazi);
        panel::boya(_detay_etiketi, ARKA_PLAN, renk);
        _detay_etiketi->setFixedWidth(_detay_sarma + 18);
        if (!_detay_acik) {
            _detay_etiketi->show();
            _detay_acik = true;
        }
    } else if (_detay_acik) {
        _detay_etiketi->hide();
        _detay_acik = false;
    }
    // A hotkey's failure while the game is minimised or behind would land on a hidden panel.
    if (tur == tarvix::HATA && _gizlendi && !_elle_gizli && !_ayar_penceresi_acik() && !_kapaniyor) {
        _hata_gosterme_gorevi.start();
        if (_goster()) _gizlendi_ayarla(false);
    }
}

void Panel::_durum_hizala() {
    // Centred while it fits; a longer text starts at the left, so that its beginning is read
    // (the detail strip below holds it whole).
    const QFontMetrics olcu(_durum_etiketi->font());
    const bool sigar = olcu.horizontalAdvance(_durum_etiketi->text()) <= _durum_etiketi->contentsRect().width();
    _durum_etiketi->setAlignment(sigar ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

// The modes live in modlar.cpp, the settings window in ayarlar.cpp.

// ---- Foreground ------------------------------------------------------------------------------

void Panel::_onu_al() {
    _onceki_on_pencere.reset();
    try {
        const platform::PencereKimligi onceki = on_plan_.on_pencere();
        if (on_plan_.one_al(_hwnd) && onceki != _hwnd) _onceki_on_pencere = onceki;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "on plan alinamadi:" << e.what();
        _onceki_on_pencere.reset();
    }
    if (kok_) kok_->raise();
}

void Panel::_onu_geri_birak() {
    const platform::PencereKimligi onceki = _onceki_on_pencere.value_or(0);
    _onceki_on_pencere.reset();
    // A window closed in the meantime gets nothing.
    if (onceki != 0 && on_plan_.pencere_mi(onceki)) _one_geri_ver(onceki);
}

bool Panel::_one_geri_ver(platform::PencereKimligi hwnd) {
    try {
        on_plan_.one_ver(hwnd);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "on plan verilemedi:" << e.what();
    }
    // The system may grant the request a moment later; look a few times before giving up.
    for (int deneme = 0; deneme < 12; ++deneme) {
        try {
            if (on_plan_.on_pencere() == hwnd) return true;
        } catch (const std::exception&) {
            return false;
        }
        if (deneme < 11) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

// ---- Closing, event loop, scheduling ---------------------------------------------------------

void Panel::_kapat() {
    if (_kapaniyor) return;
    _kapaniyor = true;
    _durumu_bildir();
    _ipucunu_gizle();
    _ayarlar_kapat();
    _kayit_gorevi.stop();
    _gorunurluk_gorevi.stop();
    _ustte_tutma_gorevi.stop();
    _panel_ayarini_kaydet();

    std::exception_ptr hata;
    try {
        if (olaylar.kapaniyor) olaylar.kapaniyor();
    } catch (...) {
        hata = std::current_exception();
    }
    // Whatever the controller did, the loop ends and the window goes.
    if (dongu_) dongu_->quit();
    if (kok_) {
        kok_->hide();
        kok_->deleteLater();
    }
    if (hata) {
        try {
            std::rethrow_exception(hata);
        } catch (const std::exception& e) {
            qCCritical(panelGunlugu) << "kapaniyor basarisiz:" << e.what();
        } catch (...) {
            qCCritical(panelGunlugu) << "kapaniyor basarisiz";
        }
    }
}

void Panel::calistir() {
    if (_kapaniyor) return;
    QEventLoop dongu;
    dongu_ = &dongu;
    dongu.exec();
    dongu_ = nullptr;
    // The root window was handed to deferred deletion while the loop ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace tarvix
