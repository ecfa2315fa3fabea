/*
 * Builds the frameless launcher window, runs it in an event loop of its own and answers with a
 * word that says whether to go on to the panel or to exit. The constructor lays out header, card
 * and footer, posts the ready state and starts a quiet release check. Background jobs do not touch
 * widgets: they post actions into the shared interface queue, and those actions change the status
 * line, the buttons and the progress bar. `_mesgul` keeps a second check or download from starting
 * beside a running one. Teardown has a fixed order: close the queue, request the stop, join the
 * threads, delete the window.
 */
#include "launcher/baslatici.h"

#include <algorithm>
#include <thread>

#include <QCloseEvent>
#include <QEventLoop>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ayar.h"
#include "core/kisayol.h"
#include "core/klasorler.h"
#include "core/qmetin.h"
#include "core/surum.h"
#include "platform/fabrika.h"
#include "platform/surec.h"
#include "update/guncelle.h"
#include "update/guncelleme_akisi.h"

Q_LOGGING_CATEGORY(baslaticiGunlugu, "tarvix.baslatici")

namespace tarvix::baslatici {

// ---- Pure rules ------------------------------------------------------------------------------

QPoint konum_hesapla(int ekran_genisligi, int ekran_yuksekligi) {
    // Floor division, as a negative free space must still land on 0 and not round toward it.
    auto taban = [](int pay, int payda) { return pay >= 0 ? pay / payda : -((-pay + payda - 1) / payda); };
    // On a 1920 x 1080 screen the free space is 1100 x 520, which gives (550, 173). An
    // 800-pixel-wide screen leaves -20 across, halved to -10 and raised to 0, so the header with
    // its buttons starts on the screen.
    return {std::max(0, taban(ekran_genisligi - GENISLIK, 2)), std::max(0, taban(ekran_yuksekligi - YUKSEKLIK, 3))};
}

const char* durum_rengi(DurumTuru tur) {
    switch (tur) {
        case DurumTuru::basari: return BASARI;
        case DurumTuru::uyari: return UYARI;
        case DurumTuru::hata: return HATA;
        case DurumTuru::bilgi: break;
    }
    // Reached by `bilgi`, and by a value outside the listed kinds, so the function has an answer
    // for whatever it is given.
    return SOLUK;
}

// Clamps while the value is still wide and narrows afterwards, so a huge number cannot wrap: 250
// gives 100 and -5 gives 0.
int yuzde_sinirla(long long yuzde) { return static_cast<int>(std::clamp<long long>(yuzde, 0, 100)); }

// The product is formed in 64 bits so that a wide track cannot overflow, and the division rounds
// down: 45 percent of 500 pixels is 225, 1 percent of 50 pixels is 0. A negative track width
// counts as 0.
int dolu_genislik(int yuzde, int iz_genisligi) {
    return static_cast<int>(static_cast<long long>(std::max(0, iz_genisligi)) * yuzde_sinirla(yuzde) / 100);
}

std::string depo_oku(const Json& ayarlar) {
    const Json& v = ayar::uye(ayarlar, "guncelleme_deposu");
    if (v.is_null()) return VARSAYILAN_DEPO;
    // A string is taken without its JSON quotes. Another type is written out as JSON text, so a
    // number 5 becomes "5" instead of raising a type error.
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// ---- Widgets ---------------------------------------------------------------------------------

std::string utf8(const std::filesystem::path& yol);

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// Copies the bytes of the UTF-8 form one by one, because `u8string()` yields `char8_t` in C++20.
// `path::string()` would use the local code page on Windows and could lose Turkish letters in
// folder names.
std::string utf8(const std::filesystem::path& yol) {
    const auto u8 = yol.u8string();
    return std::string(u8.begin(), u8.end());
}

namespace {

// "Segoe UI Black" and "Segoe UI Semibold" are families of their own on Windows; elsewhere the
// weight keeps the look when a fallback family is used. A family that is not installed gives way
// to the application's own (the entry point sets the panel's sans-serif choice), not to the
// system's substitute, which is a serif face under Wine.
QFont yazi(const char* aile, int boyut) {
    // The weight below is chosen from the requested name, not from the family finally used, so it
    // applies after a fallback too.
    const QString a = q(aile);
    QFont f(QFontDatabase::hasFamily(a) ? a : QApplication::font().family(), boyut);
    if (a.endsWith(QLatin1String("Black"))) f.setWeight(QFont::Black);
    else if (a.endsWith(QLatin1String("Semibold"))) f.setWeight(QFont::DemiBold);
    return f;
}

// A width of `n` characters of the font, as character-sized buttons and chips are measured.
int karakter_genisligi(const QFont& f, int n) { return QFontMetrics(f).horizontalAdvance(QLatin1Char('0')) * n + 8; }

QLabel* etiket(const QString& metin, const QFont& f, const char* renk, const char* zemin, QWidget* ust) {
    auto* l = new QLabel(metin, ust);
    l->setFont(f);
    // The background is painted explicitly, so the caller has to pass the colour of the surface
    // the label lies on.
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; }").arg(q(renk), q(zemin)));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// The object name in the selector limits the style to this one frame. A plain QFrame rule would
// also reach the labels inside, since QLabel derives from QFrame, and would draw the card's border
// around each of them. `ek` takes such extra declarations.
QFrame* alan(const char* ad, const char* zemin, QWidget* ust, const QString& ek = {}) {
    auto* f = new QFrame(ust);
    f->setObjectName(q(ad));
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; %3 }").arg(q(ad), q(zemin), ek));
    return f;
}

// Forwards one widget's events to a function.
class OlayFiltresi : public QObject {
public:
    // The filter becomes a child of `ust` and is deleted with it, so whatever the function
    // captures has to live at least as long as `ust`.
    OlayFiltresi(QObject* ust, std::function<void(QEvent*)> islev) : QObject(ust), islev_(std::move(islev)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        islev_(e);
        // False passes the event on to the widget; the filter observes and does not consume.
        return false;
    }

private:
    std::function<void(QEvent*)> islev_;
};

}  // namespace

// The top-level window. It reports its closing through a plain function, whether the close came
// from the launcher's buttons or from the system, so there is one path out of the event loop.
class Baslatici::Kok : public QWidget {
public:
    explicit Kok(std::function<void()> kapandi) : kapandi_(std::move(kapandi)) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        QWidget::closeEvent(e);
        if (kapandi_) kapandi_();
    }

private:
    std::function<void()> kapandi_;
};

// The header's own surface is the drag handle; presses on its stripe, labels and buttons are not.
class Baslatici::UstCubuk : public QFrame {
public:
    UstCubuk(Baslatici& b, QWidget* ust) : QFrame(ust), b_(b) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // `childAt` gives null only where the bar itself lies under the pointer. Global
        // coordinates are passed on because the window moves during the drag, which would shift
        // local ones.
        if (e->button() == Qt::LeftButton && !childAt(e->position().toPoint()))
            b_._suruklemeyi_baslat(e->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // A move event carries no single button, so the held buttons are tested instead. A move
        // whose press did not start a drag is dropped in `_surukle()`.
        if (e->buttons() & Qt::LeftButton) b_._surukle(e->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) b_._suruklemeyi_bitir();
    }

private:
    Baslatici& b_;
};

// ---- Baslatici -------------------------------------------------------------------------------

Baslatici::Baslatici(Json ayar, BaslaticiParcalari parcalar)
    : ayar_(std::move(ayar)), p_(std::move(parcalar)) {
    // Filled in before anything is posted, so the rest of the class can use the queue without a
    // null test.
    if (!p_.arayuz) p_.arayuz = std::make_shared<QtArayuzSirasi>();
    // The default runner starts one thread per job and keeps it in `arka_isler_` until the
    // destructor joins it. The vector has no lock; the constructor and the click handler both add
    // to it from the interface thread.
    if (!p_.is_baslat)
        p_.is_baslat = [this](std::function<void()> is) { arka_isler_.emplace_back(std::move(is)); };

    // `kapali_` records a close that happens before `calistir()` waits, while `kapandi_` is set
    // during the wait and ends the loop.
    kok_ = new Kok([this] {
        kapali_ = true;
        if (kapandi_) kapandi_();
    });
    kok_->setObjectName(QStringLiteral("TarvixBaslatici"));
    kok_->setWindowTitle(QStringLiteral("Tarvix"));
    kok_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    kok_->setStyleSheet(QStringLiteral("QWidget#TarvixBaslatici { background: %1; }").arg(q(CIZGI)));
    kok_->setFixedSize(GENISLIK, YUKSEKLIK);
    if (QScreen* ekran = QGuiApplication::primaryScreen()) {
        const QRect alan = ekran->geometry();
        // The screen's own corner is added because the primary screen need not start at (0, 0) on
        // a desktop with several screens.
        kok_->move(alan.topLeft() + konum_hesapla(alan.width(), alan.height()));
    }
    const QIcon simge(QString::fromStdString((ayar::VERI_KLASOR() / "tx.ico").string()));
    if (!simge.isNull()) kok_->setWindowIcon(simge);

    // Has to come before the posts below, which use the status label and the buttons created here.
    _arayuzu_kur();

    // A zero delay puts the call off to the first turn of the event loop, by which time
    // `calistir()` has shown the window. With `kok_` as context the call is dropped if the window
    // goes first.
    QTimer::singleShot(0, kok_, [this] { _gorev_cubugu_dugmesi_ver(); });
    // Background results reach the window through the UI hand-off, which closes before the
    // window goes, so that a late result never reaches it.
    // The ready state arrives like a background result, and before the quiet check's: a found
    // release is what the status line keeps.
    _arayuze([this] {
        _baslat_dugmesi->setEnabled(true);
        _dugme_bicemi(_baslat_dugmesi, AKSAN, AKSAN_YAZISI, AKSAN_BASILI, AKSAN_YAZISI);
        // A check or download that is already running keeps its own status text.
        if (!_mesgul) durum(HAZIR_METNI, DurumTuru::basari);
    });
    _is_baslat(_isi_guncelleme_yokla(true));
}

// The jobs capture `this`, so the threads are joined while the members and the window still exist.
// The stop is requested before the join, as the join would otherwise wait for a whole download.
// Jobs given to a runner supplied by the caller are not joined here.
Baslatici::~Baslatici() {
    kapandi_ = nullptr;
    p_.arayuz->kapat();
    p_.kapanis.request_stop();  // a check or download in flight ends now
    for (auto& is : arka_isler_) is.join();
    delete kok_;
}

QWidget* Baslatici::kok() const { return kok_; }

// Blocks until the window closes. `sonuc_` starts as "cikis", so a close by the system counts as
// leaving, and a window that was closed earlier skips the loop instead of waiting for a close that
// has already happened.
std::string Baslatici::calistir() {
    kok_->show();
    if (!kapali_) {
        QEventLoop dongu;
        kapandi_ = [&dongu] { dongu.quit(); };
        dongu.exec();
        // The function refers to the local loop, so it has to be cleared before the loop goes out
        // of scope.
        kapandi_ = nullptr;
    }
    return sonuc_;
}

void Baslatici::durum(const std::string& metin, DurumTuru tur) {
    _durum_etiketi->setText(ortak_metin::kirilabilir(QString::fromStdString(metin)));
    // This replaces the label's whole style, so the background is given again beside the new
    // colour.
    _durum_etiketi->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; }").arg(q(durum_rengi(tur)), q(UST)));
}

void Baslatici::_arayuzu_kur() {
    auto* dis = new QVBoxLayout(kok_);
    // The one-pixel margin lets the root's CIZGI background show through as the outline of the
    // frameless window.
    dis->setContentsMargins(1, 1, 1, 1);
    dis->setSpacing(0);
    QFrame* govde = alan("govde", ZEMIN, kok_);
    dis->addWidget(govde);

    auto* dikey = new QVBoxLayout(govde);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    dikey->addWidget(_ust_cubuk());

    QFrame* orta = alan("orta", ZEMIN, govde);
    auto* orta_duzen = new QVBoxLayout(orta);
    orta_duzen->setContentsMargins(18, 16, 18, 16);
    orta_duzen->addWidget(_tanitim_karti());
    // The stretch hands the remaining height to the middle band: 560 less 2 for the outline, 44
    // for the header and 86 for the footer leaves 428 pixels.
    dikey->addWidget(orta, 1);

    dikey->addWidget(_alt_cubuk());
}

QWidget* Baslatici::_ust_cubuk() {
    // Created without a parent; `_arayuzu_kur()` adds the bar to a layout, which then makes it a
    // child of the window's body.
    auto* cubuk = new UstCubuk(*this, nullptr);
    cubuk->setObjectName(QStringLiteral("ust"));
    cubuk->setStyleSheet(QStringLiteral("QFrame#ust { background: %1; }").arg(q(UST)));
    cubuk->setFixedHeight(44);
    auto* d = new QHBoxLayout(cubuk);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    d->addSpacing(14);
    QFrame* serit = alan("serit", AKSAN, cubuk);
    serit->setFixedWidth(4);
    d->addWidget(serit);

    QLabel* logo = etiket(QStringLiteral("TX"), yazi("Segoe UI Black", 15), AKSAN, UST, cubuk);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setContentsMargins(8, 0, 8, 0);
    d->addWidget(logo);
    QLabel* baslik = etiket(QStringLiteral("TARVIX"), yazi("Segoe UI Semibold", 12), METIN, UST, cubuk);
    baslik->setObjectName(QStringLiteral("baslik"));
    d->addWidget(baslik);
    QLabel* surum = etiket(QStringLiteral("v%1").arg(q(SURUM)), yazi("Segoe UI", 9), SOLUK, UST, cubuk);
    surum->setObjectName(QStringLiteral("surum"));
    surum->setContentsMargins(10, 0, 10, 0);
    d->addWidget(surum);
    d->addStretch(1);

    auto ust_dugme = [&](const char* ad, const char* metin, const char* basili_zemin) {
        auto* b = new QPushButton(q(metin), cubuk);
        b->setObjectName(q(ad));
        b->setFlat(true);
        // Without focus, the title buttons stay out of the Tab order and cannot be pressed by
        // accident with the space bar.
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(yazi("Segoe UI", 11));
        // Measured from the font set just above, so that order matters. With a digit 8 pixels wide
        // the button becomes 4 * 8 + 8 = 40 pixels wide.
        b->setFixedSize(karakter_genisligi(b->font(), 4), 44);
        _dugme_bicemi(b, UST, SOLUK, basili_zemin, "#ffffff");
        d->addWidget(b);
        return b;
    };
    QPushButton* kucult = ust_dugme("kucult", "—", NOTR);
    QPushButton* kapat = ust_dugme("kapat", "✕", HATA);
    // `kok_` as the context ties the connection to the window: once the window is deleted, the
    // function holding `this` is not called.
    QObject::connect(kucult, &QPushButton::clicked, kok_, [this] { _kucult(); });
    QObject::connect(kapat, &QPushButton::clicked, kok_, [this] { _kapat(); });
    return cubuk;
}

QWidget* Baslatici::_tanitim_karti() {
    QFrame* kart = alan("kart", KART, nullptr, QStringLiteral("border: 1px solid %1;").arg(q(CIZGI)));
    auto* d = new QVBoxLayout(kart);
    d->setContentsMargins(22, 20, 22, 20);
    d->setSpacing(0);

    d->addWidget(etiket(QStringLiteral("Silkroad sohbet çevirmeni"), yazi("Segoe UI Semibold", 10), AKSAN, KART, kart));
    QLabel* manset = etiket(QStringLiteral("Oyunun sohbetini oku,\nTürkçe cevap ver."), yazi("Segoe UI Black", 22),
                            METIN, KART, kart);
    manset->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d->addSpacing(6);
    d->addWidget(manset);
    d->addSpacing(14);

    // The player's own hotkeys, all seven, as the settings hold them.
    for (const ayar::KisayolAlani& alan : ayar::KISAYOL_ALANLARI) {
        auto* satir = new QHBoxLayout;
        satir->setContentsMargins(0, 1, 0, 1);
        satir->setSpacing(10);
        const QString tus = QString::fromStdString(ayar::metin_ya_da_varsayilan(ayar_, alan.anahtar)).toUpper();
        QLabel* cip = etiket(tus, yazi("Segoe UI Semibold", 9), METIN, KOYU_ZEMIN, kart);
        cip->setObjectName(QStringLiteral("cip"));
        cip->setContentsMargins(6, 1, 6, 1);
        // A shared width for the chips lines up the descriptions beside them, however long a key
        // name is.
        cip->setFixedWidth(karakter_genisligi(cip->font(), 13));
        satir->addWidget(cip);
        satir->addWidget(etiket(QString::fromUtf8(alan.ad), yazi("Segoe UI", 9), SOLUK, KART, kart), 1);
        d->addLayout(satir);
    }
    // Takes up the spare height, so the note below sits at the bottom of the card.
    d->addStretch(1);
    d->addWidget(etiket(QStringLiteral("Oyunun dosyalarına ve ağına dokunmaz;\nyalnızca ekranı okur, senin yazdığını gönderir."),
                        yazi("Segoe UI", 8), SOLUK, KART, kart));
    return kart;
}

// Besides building the footer, this sets the label, progress and button pointers that the status,
// progress and update methods use without null tests.
QWidget* Baslatici::_alt_cubuk() {
    QFrame* cubuk = alan("alt", UST, nullptr);
    cubuk->setFixedHeight(86);
    auto* d = new QHBoxLayout(cubuk);
    d->setContentsMargins(0, 0, 18, 0);
    d->setSpacing(0);

    auto* blok = new QWidget(cubuk);
    auto* bd = new QVBoxLayout(blok);
    bd->setContentsMargins(18, 12, 18, 12);
    bd->setSpacing(0);
    bd->addStretch(1);
    // Stays visible until the ready action posted by the constructor replaces it.
    _durum_etiketi = etiket(QStringLiteral("Hazırlanıyor…"), yazi("Segoe UI", 9), SOLUK, UST, blok);
    _durum_etiketi->setObjectName(QStringLiteral("durum"));
    _durum_etiketi->setWordWrap(true);
    // Together with the word wrap this breaks a long error text into lines instead of letting it
    // push the buttons aside.
    _durum_etiketi->setMaximumWidth(430);
    bd->addWidget(_durum_etiketi);
    bd->addSpacing(8);
    _ilerleme_zemin = alan("ilerleme_zemin", KOYU_ZEMIN, blok);
    _ilerleme_zemin->setFixedHeight(6);
    bd->addWidget(_ilerleme_zemin);
    bd->addStretch(1);
    // The fill is a child of the track but belongs to no layout; `_ilerlemeyi_ciz()` places it by
    // hand.
    _ilerleme_dolu = alan("ilerleme_dolu", AKSAN, _ilerleme_zemin);
    _ilerleme_dolu->hide();
    // The track gets its real width when the layout runs and not when the progress is set, so the
    // fill is worked out again on each resize.
    _ilerleme_zemin->installEventFilter(new OlayFiltresi(_ilerleme_zemin, [this](QEvent* e) {
        if (e->type() == QEvent::Resize) _ilerlemeyi_ciz();
    }));
    d->addWidget(blok, 1);

    _baslat_dugmesi = new QPushButton(QStringLiteral("BAŞLAT"), cubuk);
    _baslat_dugmesi->setObjectName(QStringLiteral("baslat"));
    _baslat_dugmesi->setFont(yazi("Segoe UI Black", 13));
    _baslat_dugmesi->setFixedWidth(karakter_genisligi(_baslat_dugmesi->font(), 14));
    _dugme_bicemi(_baslat_dugmesi, AKSAN, AKSAN_YAZISI, AKSAN_BASILI, AKSAN_YAZISI);

    _guncelle_dugmesi = new QPushButton(QStringLiteral("KONTROL"), cubuk);
    _guncelle_dugmesi->setObjectName(QStringLiteral("guncelle"));
    _guncelle_dugmesi->setFont(yazi("Segoe UI Semibold", 10));
    _guncelle_dugmesi->setFixedWidth(karakter_genisligi(_guncelle_dugmesi->font(), 12));
    // Starts in neutral colours and with the check label; a found release turns both into the
    // update look.
    _dugme_bicemi(_guncelle_dugmesi, NOTR, METIN, NOTR_BASILI, "#ffffff");

    for (QPushButton* b : {_baslat_dugmesi, _guncelle_dugmesi}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        // 86 - 28 = 58 pixels, which leaves 14 above and 14 below the buttons inside the bar.
        b->setFixedHeight(86 - 2 * 14);
    }
    d->addWidget(_baslat_dugmesi);
    d->addSpacing(10);
    d->addWidget(_guncelle_dugmesi);
    QObject::connect(_baslat_dugmesi, &QPushButton::clicked, kok_, [this] { _baslat_basildi(); });
    // One button serves both steps: the handler checks while no release is known and installs once
    // one is.
    QObject::connect(_guncelle_dugmesi, &QPushButton::clicked, kok_, [this] { _guncelle_dugmesi_basildi(); });
    return cubuk;
}

// Sets colours and nothing else; callers enable or disable the button in a separate call.
void Baslatici::_dugme_bicemi(QPushButton* d, const char* zemin, const char* yazi_rengi, const char* basili_zemin,
                              const char* basili_yazi) {
    // A disabled button keeps its colours: the start button's grey is set explicitly.
    d->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; }"
                                    "QPushButton:pressed { background: %3; color: %4; }"
                                    "QPushButton:disabled { background: %1; color: %2; }")
                         .arg(q(zemin), q(yazi_rengi), q(basili_zemin), q(basili_yazi)));
}

void Baslatici::_ilerleme_ayarla(long long yuzde) {
    ilerleme_ = yuzde_sinirla(yuzde);
    _ilerlemeyi_ciz();
}

// Runs after a new percentage and after a resize of the track. Zero hides the fill; 45 on a
// 500-pixel track gives a fill 225 pixels wide over the full track height.
void Baslatici::_ilerlemeyi_ciz() {
    if (ilerleme_ == 0) {
        _ilerleme_dolu->hide();
        return;
    }
    _ilerleme_dolu->setGeometry(0, 0, dolu_genislik(ilerleme_, _ilerleme_zemin->width()), _ilerleme_zemin->height());
    _ilerleme_dolu->show();
}

void Baslatici::_suruklemeyi_baslat(QPoint imlec) { _surukleme = std::make_pair(imlec, kok_->pos()); }

void Baslatici::_surukle(QPoint imlec) {
    if (!_surukleme) return;
    // The offset is taken from the press and not from the previous move, so rounding cannot add
    // up. Pressed at (500, 300) with the window at (100, 100), a pointer at (530, 310) puts the
    // window at (130, 110).
    kok_->move(_surukleme->second + (imlec - _surukleme->first));
}

void Baslatici::_suruklemeyi_bitir() { _surukleme.reset(); }

void Baslatici::_gorev_cubugu_dugmesi_ver() {
    if (!p_.bicem) return;
    // A desktop backend that fails costs the taskbar button and a log line, while the launcher
    // goes on.
    try {
        p_.bicem->gorev_cubugu_dugmesi(static_cast<platform::PencereKimligi>(kok_->winId()), true);
    } catch (const std::exception& e) {
        qCWarning(baslaticiGunlugu) << "gorev cubugu dugmesi:" << e.what();
    }
}

void Baslatici::_kucult() {
    // Minimising leaves the frameless window intact; the taskbar button brings it back.
    kok_->showMinimized();
}

// Goes through the replaceable runner, so a caller that supplies `is_baslat` decides where and
// when jobs run.
void Baslatici::_is_baslat(std::function<void()> islev) { p_.is_baslat(std::move(islev)); }

void Baslatici::_arayuze(std::function<void()> islev) { p_.arayuz->calistir(std::move(islev)); }

// Builds the job without running it. The repository is read from the settings here, on the calling
// thread, so the worker does not read `ayar_` while it runs.
std::function<void()> Baslatici::_isi_guncelleme_yokla(bool sessiz) {
    // The job holds only shared objects; the actions it posts run on this thread, by this object.
    return [this, sessiz, g = p_.guncelleyici, kuyruk = p_.arayuz, depo = depo_oku(ayar_)] {
        DenetimSonucu s;
        // An exception leaving a thread's function would end the process, so it is turned into an
        // unmeasured result carrying its text. A missing updater gives the same kind of result.
        try {
            s = g ? g->denetle(depo, SURUM) : DenetimSonucu{DenetimDurumu::olculemedi, std::nullopt, "guncelleyici yok"};
        } catch (const std::exception& e) {
            s = {DenetimDurumu::olculemedi, std::nullopt, e.what()};
        }
        if (s.durum == DenetimDurumu::yeni && s.kayit) {
            kuyruk->calistir([this, kayit = *s.kayit] {
                // From here on a click on the button installs this release instead of checking
                // again.
                _guncelleme = kayit;
                _guncelle_dugmesi->setText(QStringLiteral("GÜNCELLE"));
                _dugme_bicemi(_guncelle_dugmesi, AKSAN, AKSAN_YAZISI, AKSAN_BASILI, AKSAN_YAZISI);
                durum("Yeni sürüm hazır: v" + kayit.surum, DurumTuru::basari);
            });
        } else if (sessiz) {
            // A quiet check that found nothing new, or failed, leaves the ready text on the status
            // line.
            return;
        } else if (s.durum == DenetimDurumu::guncel) {
            kuyruk->calistir([this] { durum("Uygulaman güncel.", DurumTuru::basari); });
        } else {
            // Takes what is left: a failed check, and also a result marked `yeni` that carries no
            // record.
            kuyruk->calistir([this, bilgi = s.bilgi] { durum("Güncelleme denetlenemedi: " + bilgi, DurumTuru::uyari); });
        }
    };
}

void Baslatici::_guncelle_dugmesi_basildi() {
    if (_mesgul) return;
    if (!_guncelleme) {
        _mesgul = true;
        durum("Güncelleme denetleniyor…", DurumTuru::bilgi);
        // The check posts its result first and the release of `_mesgul` second, so the button
        // stays blocked until the answer has been handed over. `_mesgul` changes on the interface
        // thread alone and needs no lock.
        _is_baslat([yokla = _isi_guncelleme_yokla(false), kuyruk = p_.arayuz, this] {
            yokla();
            kuyruk->calistir([this] { _mesgul = false; });
        });
        return;
    }
    // Outside the packaged build a found release is announced but not installed. The return comes
    // before `_mesgul` is set, so nothing needs undoing.
    if (!p_.donmus) {
        durum("Güncelleme yalnız kurulu (exe) sürümde çalışır.", DurumTuru::uyari);
        return;
    }
    _mesgul = true;
    // `_guncelleme_hatasi()` unlocks both buttons again; after a success they stay locked until
    // the window closes.
    _baslat_dugmesi->setEnabled(false);
    _dugme_bicemi(_baslat_dugmesi, NOTR, AKSAN_YAZISI, NOTR, AKSAN_YAZISI);
    _guncelle_dugmesi->setEnabled(false);
    durum("v" + _guncelleme->surum + " indiriliyor…", DurumTuru::bilgi);

    _is_baslat([this, g = p_.guncelleyici, kuyruk = p_.arayuz, kayit = *_guncelleme,
                gecici = ortak_metin::metin_yolu(p_.gecici_klasor), klasor = ortak_metin::metin_yolu(p_.kurulum_klasoru),
                pid = p_.surec_kimligi] {
        // `g` is not null here, since `_guncelleme` is filled only by a check that went through
        // the updater. The progress function is called during the job, so it posts the percentage
        // instead of drawing it. An empty text counts as success.
        const std::string hata = guncellemeyi_indir_ve_kur(*g, kayit, gecici, klasor, pid, [this, kuyruk](int yuzde) {
            kuyruk->calistir([this, yuzde] { _ilerleme_ayarla(yuzde); });
        });
        if (!hata.empty())
            kuyruk->calistir([this, hata] { _guncelleme_hatasi(hata); });
        else
            kuyruk->calistir([this] { _guncelleme_tamam(); });
    });
}

// Undoes what the click handler locked. `_guncelleme` is kept, so the next click tries the same
// release again without a new check.
void Baslatici::_guncelleme_hatasi(const std::string& metin) {
    _mesgul = false;
    _ilerleme_ayarla(0);
    _guncelle_dugmesi->setEnabled(true);
    durum(metin, DurumTuru::hata);
    _baslat_dugmesi->setEnabled(true);
    _dugme_bicemi(_baslat_dugmesi, AKSAN, AKSAN_YAZISI, AKSAN_BASILI, AKSAN_YAZISI);
}

void Baslatici::_guncelleme_tamam() {
    _ilerleme_ayarla(100);
    durum("Güncelleme hazır — uygulama yeniden başlatılıyor…", DurumTuru::basari);
    // The update script waits for this process to end, so the answer has to be exit and not the
    // panel. `_mesgul` stays set, which keeps another update from starting in the meantime.
    sonuc_ = "cikis";
    // Leaves the message readable for 900 milliseconds before the window closes.
    QTimer::singleShot(KAPANMA_GECIKMESI_MS, kok_, [this] { kok_->close(); });
}

void Baslatici::_baslat_basildi() {
    sonuc_ = "baslat";
    // `close()` runs the window's close handler, which ends the loop in `calistir()`; that then
    // returns the answer stored above.
    kok_->close();
}

// May be pressed during a download: the loop ends with "cikis", and the destructor then requests
// the stop and waits for the job.
void Baslatici::_kapat() {
    sonuc_ = "cikis";
    kok_->close();
}

}  // namespace tarvix::baslatici

namespace tarvix {

std::string baslatici_calistir(const Json& ayarlar) {
    baslatici::BaslaticiParcalari p;
    // The token is taken before `p` is moved into the launcher. Moving a stop source hands over
    // its shared state, so the launcher's later stop request still reaches this updater.
    p.guncelleyici = std::make_shared<guncelle::Guncelleyici>(p.kapanis.get_token());
    // Declared before the launcher so that it is destroyed after it, as the launcher holds a plain
    // pointer to it. If creating it fails, the pointer stays null and the taskbar step is skipped.
    std::unique_ptr<platform::PencereBicemi> bicem;
    try {
        bicem = platform::pencere_bicemi_olustur();
    } catch (const std::exception& e) {
        qCWarning(baslaticiGunlugu) << "pencere bicemi:" << e.what();
    }
    p.bicem = bicem.get();
    p.donmus = ayar::DONMUS();
    p.gecici_klasor = baslatici::utf8(platform::gecici_klasor());
    p.kurulum_klasoru = baslatici::utf8(ayar::KLASOR());
    p.surec_kimligi = platform::kendi_surec_kimligi();
    baslatici::Baslatici b(ayarlar, std::move(p));
    // The answer is copied out before the launcher is destroyed, so the return can still wait for
    // a job that is stopping.
    return b.calistir();
}

}  // namespace tarvix
