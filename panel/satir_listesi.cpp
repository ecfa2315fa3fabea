// The translation list: rows with their stripes, the bounded history, scrolling, history
// navigation, the pointer (hover, wheel, clicks), tooltips, the row menu, the text size and the
// empty list's hint.

#include "panel/satir_listesi.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "panel/gorunum.h"
#include "panel/hesap.h"
#include "panel/mod_denetimi.h"

namespace tarvix {

using S = PanelSabitleri;
using panel::PanelModu;

// Builds the scroll area, the rows frame inside it and the hint label. Rows come later through
// satir_ekle; pointer events reach eventFilter from the viewport and from each row's widgets.
// `gizli` is asked just before a tooltip opens, so it must stay callable as long as the list
// lives.
SatirListesi::SatirListesi(AyarSahibi& ayar, platform::PencereBicemi& bicem, const ModDenetimi& modlar,
                           std::function<bool()> gizli, QObject* ust)
    : QObject(ust), ayar_(ayar), bicem_(bicem), modlar_(modlar), gizli_(std::move(gizli)) {
    setObjectName(QStringLiteral("satir_listesi"));
    const AyarAnligi a = ayar_.anlik();
    gecmis_siniri_ = static_cast<int>(a->gecmis_satir);
    yazi_boyutu_ = static_cast<int>(a->yazi_boyutu);
    // The timer is a member as well as a child: it is destroyed, and leaves the child list, before
    // the QObject base deletes its children, so it is not deleted twice.
    ipucu_gorevi_.setParent(this);
    ipucu_gorevi_.setObjectName(QStringLiteral("ipucu_gorevi"));
    ipucu_gorevi_.setSingleShot(true);
    connect(&ipucu_gorevi_, &QTimer::timeout, this, [this] { _ipucunu_goster(); });

    // Created without a parent. The destructor here deletes only the tooltip, so the widget tree
    // that takes this area in has to own it; the area in turn owns the rows frame through
    // setWidget.
    govde_ = new QScrollArea;
    govde_->setObjectName(QStringLiteral("_govde"));
    govde_->setFrameShape(QFrame::NoFrame);
    govde_->setFocusPolicy(Qt::NoFocus);
    govde_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    govde_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows frame is sized here, not by the scroll area, so that its height is the height of
    // its rows (the scroll region) and the view can be placed by fractions of it.
    govde_->setWidgetResizable(false);
    panel::boya(govde_, S::ARKA_PLAN);
    panel::boya(govde_->viewport(), S::ARKA_PLAN);

    satir_cercevesi_ = new QWidget;
    satir_cercevesi_->setObjectName(QStringLiteral("_satir_cercevesi"));
    panel::boya(satir_cercevesi_, S::ARKA_PLAN);
    satir_duzeni_ = new QVBoxLayout(satir_cercevesi_);
    // 6 pixels at the sides and 5 above every row.
    satir_duzeni_->setContentsMargins(6, 5, 6, 0);
    satir_duzeni_->setSpacing(5);
    // The layout sets no size limits of its own on the frame; cerceveyi_boyutla decides its size.
    satir_duzeni_->setSizeConstraint(QLayout::SetNoConstraint);
    govde_->setWidget(satir_cercevesi_);
    govde_gorunumu_ = govde_->viewport();
    // This filter sees the viewport's resizes before the scroll area handles them, and takes its
    // wheel events so that _tekerlek alone decides whether and how far to scroll.
    govde_gorunumu_->installEventFilter(this);

    bos_ipucu_ = new QLabel(satir_cercevesi_);
    bos_ipucu_->setObjectName(QStringLiteral("_bos_ipucu"));
    bos_ipucu_->setTextFormat(Qt::PlainText);
    bos_ipucu_->setWordWrap(true);
    bos_ipucu_->setFont(panel::yazi(9));
    bos_ipucu_->setContentsMargins(4, 6, 4, 6);
    panel::boya(bos_ipucu_, S::ARKA_PLAN, S::SOLUK);
    // Index 0 keeps the hint above the rows, which are appended after it.
    satir_duzeni_->insertWidget(0, bos_ipucu_);
    bos_ipucunu_tazele();
}

// The tooltip is a top-level window without a parent, so no widget tree would delete it.
SatirListesi::~SatirListesi() { delete ipucu_; }

// Scrolls already queued on the event loop may still run after this; they, later additions,
// history steps and tooltips check `kapandi_` and return.
void SatirListesi::kapat() {
    kapandi_ = true;
    ipucunu_gizle();
}

// Width at which the row labels wrap. A given width wins, then that of a visible viewport;
// otherwise 0 is passed on, together with the saved panel settings, for panel::sarma_genisligi to
// settle.
int SatirListesi::_sarma_genisligi(std::optional<int> govde_genisligi) const {
    int genislik = 0;
    if (govde_genisligi)
        genislik = *govde_genisligi;
    else if (govde_ && govde_->viewport()->isVisible())
        genislik = govde_->viewport()->width();
    return panel::sarma_genisligi(genislik, ayar::uye(ayar_.anlik()->belge, "panel"));
}

// ---- Rows ------------------------------------------------------------------------------------

namespace {

QLabel* satir_etiketi(QWidget* cerceve, const std::string& metin, double punto, const char* renk,
                      const char* ad, int sarma) {
    auto* e = new QLabel(QString::fromStdString(metin), cerceve);
    e->setObjectName(QLatin1String(ad));
    e->setTextFormat(Qt::PlainText);  // chat text is never markup
    e->setWordWrap(true);
    e->setFont(panel::yazi(punto));
    e->setFixedWidth(sarma);
    panel::boya(e, S::SATIR_ARKA_PLAN, renk);
    return e;
}

}  // namespace

// Appends a row, drops the oldest ones beyond the limit and scrolls to the end. Without a sender
// or channel that yields a header, the row has none and `baslik` stays null, which later code has
// to check.
void SatirListesi::satir_ekle(const std::optional<std::string>& isim, const std::string& ceviri,
                              const std::string& mesaj, const std::optional<std::string>& kanal, bool cevrilemedi,
                              const std::string& motor) {
    if (kapandi_ || !govde_) return;
    // The selection is an index, and trimming below shifts the indexes. Clearing it first also
    // lets the scheduled scroll go to the end instead of to the selected row.
    secimi_temizle();

    auto satir = std::make_unique<PanelSatiri>();
    const int sarma = _sarma_genisligi();
    auto* cerceve = new QFrame(satir_cercevesi_);
    cerceve->setObjectName(QStringLiteral("satir"));
    panel::boya(cerceve, S::SATIR_ARKA_PLAN);
    auto* izgara = new QGridLayout(cerceve);
    // 6 pixels inside above and below; labels keep 9 pixels free at their right.
    izgara->setContentsMargins(0, 6, 9, 6);
    izgara->setHorizontalSpacing(8);
    izgara->setVerticalSpacing(0);
    izgara->setColumnStretch(1, 1);

    satir->cerceve = cerceve;
    satir->serit = new QFrame(cerceve);
    satir->serit->setObjectName(QStringLiteral("_serit"));
    satir->serit->setFixedWidth(3);
    // The row's own stripe colour is kept apart from what is painted, so that _secimi_ciz can
    // restore it when the selection leaves the row.
    satir->serit_rengi = S::YENI_SERIT;
    panel::boya(satir->serit, S::YENI_SERIT);
    // The stripe spans the three grid rows for header, translation and original text, so it runs
    // the full height of the row whichever of them are shown.
    izgara->addWidget(satir->serit, 0, 0, 3, 1);

    const QString baslik = panel::baslik_metni(isim, kanal);
    if (!baslik.isEmpty()) {
        satir->baslik = new QLabel(baslik, cerceve);
        satir->baslik->setObjectName(QStringLiteral("baslik"));
        satir->baslik->setTextFormat(Qt::PlainText);
        // One line; a long name is cut off rather than widening the row.
        satir->baslik->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panel::boya(satir->baslik, S::SATIR_ARKA_PLAN, S::SOLUK);
        izgara->addWidget(satir->baslik, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    }
    // A line left in its language says so, so that it is never taken for a translation.
    satir->ceviri_etiketi =
        cevrilemedi ? satir_etiketi(cerceve, panel::CEVRILEMEDI + ceviri, 10, S::UYARI, "_ceviri_etiketi", sarma)
                    : satir_etiketi(cerceve, ceviri, 10, S::METIN, "_ceviri_etiketi", sarma);
    izgara->addWidget(satir->ceviri_etiketi, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    satir->ham_etiketi = satir_etiketi(cerceve, mesaj, 8, S::SOLUK, "_ham_etiketi", sarma);
    satir->ham_etiketi->setContentsMargins(0, 2, 0, 0);
    satir->ham_etiketi->hide();  // shown as the third line only while the row is selected
    izgara->addWidget(satir->ham_etiketi, 2, 1, Qt::AlignLeft | Qt::AlignTop);

    satir->veri = SatirUclusu{isim, ceviri, mesaj};
    satir->okundu = QDateTime::currentDateTime();
    satir->motor = motor;
    // Replaces the 10 and 8 point fonts given above with the current text size, and gives the
    // header its font.
    _satir_yazilarini_ayarla(*satir);
    satir->araclar = {cerceve, satir->ceviri_etiketi};
    // Goes in right after the frame, giving the order frame, header, translation.
    if (satir->baslik) satir->araclar.insert(satir->araclar.begin() + 1, satir->baslik);
    for (QWidget* a : satir->araclar) a->installEventFilter(this);

    satir_duzeni_->addWidget(cerceve);
    // A child added to a parent that is already visible stays hidden until it is shown. The
    // original text was hidden explicitly, so showing the frame does not reveal it.
    cerceve->show();
    son_satirlar_.push_back(satir->veri);
    satirlar_.push_back(std::move(satir));
    // Trimming follows the append, so with a limit of 50 and 50 rows listed the list briefly holds
    // 51 and then loses its first.
    _gecmisi_kirp();
    bos_ipucunu_tazele();
    sona_kaydir_zamanla();
}

// Deletes the frame with its labels, then the record that points to them; `s` dangles after the
// erase. The selection index is not adjusted, so it must be cleared before rows are removed.
void SatirListesi::_satir_sil(std::size_t i) {
    PanelSatiri& s = *satirlar_[i];
    delete s.cerceve;  // its layout forgets it
    satirlar_.erase(satirlar_.begin() + static_cast<std::ptrdiff_t>(i));
}

void SatirListesi::_gecmisi_kirp() {
    while (satirlar_.size() > static_cast<std::size_t>(gecmis_siniri_)) _satir_sil(0);
    // Keeps the newest entries: with 53 stored and a limit of 50, the range from the start to 50
    // before the end covers the 3 oldest.
    if (son_satirlar_.size() > static_cast<std::size_t>(gecmis_siniri_))
        son_satirlar_.erase(son_satirlar_.begin(),
                            son_satirlar_.end() - static_cast<std::ptrdiff_t>(gecmis_siniri_));
}

void SatirListesi::gecmis_siniri_ayarla(int sinir) {
    // A limit of 0 or less becomes 1. A negative value would turn into a huge number in the size_t
    // casts of _gecmisi_kirp.
    gecmis_siniri_ = std::max(1, sinir);
    secimi_temizle();
    _gecmisi_kirp();
    sona_kaydir_zamanla();
}

void SatirListesi::yeni_isaretlerini_temizle() {
    if (kapandi_) return;
    for (auto& s : satirlar_) {
        // Set for the selected row too, so that it gets the quiet colour once the selection moves
        // on.
        s->serit_rengi = S::YENI_SERIT_BOSTA;
        // The selected row keeps its gold stripe until the selection moves.
        if (!s->secili) panel::boya(s->serit, S::YENI_SERIT_BOSTA);
    }
}

void SatirListesi::_satir_boya(PanelSatiri& satir, const char* renk) {
    for (QWidget* a : satir.araclar) panel::boya(a, renk);
}

void SatirListesi::vurgulari_kaldir() {
    for (auto& s : satirlar_) _satir_boya(*s, S::SATIR_ARKA_PLAN);
}

// Finds the row a widget belongs to, or null. The pointer outlives additions to the list, because
// the vector holds each row through a unique_ptr, but not the removal of that row.
PanelSatiri* SatirListesi::_satir_bul(QObject* arac) {
    for (auto& s : satirlar_)
        for (QWidget* a : s->araclar)
            if (a == arac) return s.get();
    return nullptr;
}

// ---- Scrolling -------------------------------------------------------------------------------

namespace {

// The rows frame as wide as the canvas and as high as its rows: the scroll region.
void cerceveyi_boyutla(QScrollArea* govde, QWidget* cerceve, QLayout* duzen) {
    const int genislik = std::max(1, govde->viewport()->width());
    // Takes in pending changes, such as a new font or a label just shown or hidden, before the
    // height is measured.
    duzen->activate();
    // Wrapped labels grow taller as they get narrower, so the height has to be asked for at this
    // width; the plain size hint serves only when no item depends on width.
    const int yukseklik = duzen->hasHeightForWidth() ? duzen->totalHeightForWidth(genislik)
                                                     : duzen->totalSizeHint().height();
    cerceve->resize(genislik, std::max(1, yukseklik));
    // Lays out whatever the resize invalidated, because _secime_kaydir reads row positions right
    // afterwards.
    duzen->activate();
}

}  // namespace

void SatirListesi::_govde_boyutlandi() {
    if (!govde_) return;
    // The width is passed explicitly, since _sarma_genisligi would fall back to 0 while the
    // viewport is not visible.
    const int sarma = _sarma_genisligi(govde_->viewport()->width());
    for (auto& s : satirlar_) {
        s->ceviri_etiketi->setFixedWidth(sarma);
        s->ham_etiketi->setFixedWidth(sarma);
    }
    cerceveyi_boyutla(govde_, satir_cercevesi_, satir_duzeni_);
    sona_kaydir_zamanla();
}

void SatirListesi::sona_kaydir_zamanla() {
    // Runs on the next turn of the event loop, after the current event and its layout work are
    // done. With `this` as context, the call is dropped if the list is destroyed first.
    QTimer::singleShot(0, this, [this] { _sona_kaydir(); });
}

void SatirListesi::_sona_kaydir() {
    if (kapandi_ || !govde_) return;
    // A selected row is kept in view instead of the end, so resizing the panel or changing the
    // text size does not scroll away from it.
    if (secim_) {
        _secime_kaydir();
        return;
    }
    // The frame is sized first so that the scroll bar's maximum belongs to the current rows.
    cerceveyi_boyutla(govde_, satir_cercevesi_, satir_duzeni_);
    QScrollBar* cubuk = govde_->verticalScrollBar();
    cubuk->setValue(cubuk->maximum());
}

void SatirListesi::_kaydir_kesir(double kesir) {
    // The fraction is of the whole frame height, not of the scroll range: 0.25 of an 800 pixel
    // frame scrolls to 200. The scroll bar clamps values beyond its maximum.
    const int toplam = std::max(1, satir_cercevesi_->height());
    govde_->verticalScrollBar()->setValue(static_cast<int>(std::lround(kesir * toplam)));
}

void SatirListesi::_secime_kaydir() {
    if (kapandi_ || !govde_ || !secim_) return;
    // This runs deferred, so the selection or the rows may have changed since it was scheduled.
    if (*secim_ < 0 || *secim_ >= static_cast<int>(satirlar_.size())) return;
    cerceveyi_boyutla(govde_, satir_cercevesi_, satir_duzeni_);
    const QWidget* satir = satirlar_[static_cast<std::size_t>(*secim_)]->cerceve;
    const double toplam = std::max(1, satir_cercevesi_->height());
    // Row positions are relative to the rows frame, the same scale as the scroll bar's value, so
    // both can be compared directly.
    const double ust = satir->y();
    const double alt = ust + satir->height();
    const double gorunur_ust = govde_->verticalScrollBar()->value();
    // With rows shorter than the view, the visible part ends at the frame: 200 pixels of rows in a
    // 300 pixel view give 0 to 200.
    const double gorunur_alt = std::min(toplam, gorunur_ust + govde_->viewport()->height());
    // No value means that the view stays where it is.
    if (const auto kesir = panel::kaydirma_hedefi(ust, alt, gorunur_ust, gorunur_alt, toplam))
        _kaydir_kesir(*kesir);
}

void SatirListesi::_tekerlek(int delta) {
    // Locked, the wheel goes to the game; in notes mode on a locked panel it does nothing.
    if (!govde_ || (modlar_.kilitli() && modlar_.mod() != PanelModu::yazma)) return;
    QScrollBar* cubuk = govde_->verticalScrollBar();
    // A tenth of the visible height per wheel event, 30 pixels in a 300 pixel view, and at least 1
    // so that a tiny view still moves. The scroll bar stops the value at both ends.
    const int adim = std::max(1, govde_->viewport()->height() / 10);
    cubuk->setValue(cubuk->value() + (delta > 0 ? -adim : adim));
}

// ---- History navigation ----------------------------------------------------------------------

void SatirListesi::gecmiste_gez(int yon) {
    if (kapandi_) return;
    const auto hedef = panel::gezinme_hedefi(secim_, yon, static_cast<int>(satirlar_.size()));
    // Also covers the case of no selection before and after; an unchanged target causes no repaint
    // or scroll.
    if (hedef == secim_) return;
    secim_ = hedef;
    _secimi_ciz();
}

void SatirListesi::secimi_temizle() {
    // Without a selection this does nothing, so callers can clear before any change to the rows.
    if (!secim_) return;
    secim_.reset();
    _secimi_ciz();
}

// Brings every row in line with `secim_`: its flag, its stripe and whether the original text
// shows. An index outside the list selects no row.
void SatirListesi::_secimi_ciz() {
    const int n = static_cast<int>(satirlar_.size());
    const bool gecerli = secim_ && *secim_ >= 0 && *secim_ < n;
    for (int i = 0; i < n; ++i) {
        PanelSatiri& s = *satirlar_[static_cast<std::size_t>(i)];
        s.secili = gecerli && i == *secim_;
        panel::boya(s.serit, s.secili ? S::SECIM_SERIT : s.serit_rengi);
        // Showing the original text makes the row taller, which is why the scroll below is
        // deferred and measures the frame again.
        s.ham_etiketi->setVisible(s.secili);
    }
    // Ending the selection leaves the view where it is.
    if (gecerli) QTimer::singleShot(0, this, [this] { _secime_kaydir(); });
}

// ---- Pointer: hover, wheel, clicks -----------------------------------------------------------

bool SatirListesi::eventFilter(QObject* nesne, QEvent* olay) {
    if (govde_gorunumu_ && nesne == govde_gorunumu_) {
        if (olay->type() == QEvent::Resize) {
            // Listeners hear the new width before the rows are wrapped to it.
            emit genislik_degisti(static_cast<QResizeEvent*>(olay)->size().width());
            _govde_boyutlandi();
        }
        if (olay->type() == QEvent::Wheel) {
            _tekerlek(static_cast<QWheelEvent*>(olay)->angleDelta().y());
            // Consumed, so the scroll area does not scroll a second time by its own step.
            return true;
        }
        return false;
    }
    const QEvent::Type tur = olay->type();
    // Other event types leave here without the search through all rows, which would otherwise run
    // for every paint and move of every row widget.
    if (tur != QEvent::Enter && tur != QEvent::Leave && tur != QEvent::Wheel && tur != QEvent::MouseButtonPress)
        return false;
    PanelSatiri* satir = _satir_bul(nesne);
    return satir ? _satir_olayi(*satir, olay) : QObject::eventFilter(nesne, olay);
}

// Returns true only for events that must go no further. Hovering highlights the row in the notes
// selection stage and schedules the tooltip in the other modes.
bool SatirListesi::_satir_olayi(PanelSatiri& satir, QEvent* olay) {
    switch (olay->type()) {
    case QEvent::Enter:
        if (modlar_.mod() == PanelModu::not_secimi)
            _satir_boya(satir, S::SATIR_VURGU);
        else
            _ipucu_planla(_satir_ipucu(satir));
        return false;
    case QEvent::Leave:
        if (panel::not_modu_mu(modlar_.mod())) _satir_boya(satir, S::SATIR_ARKA_PLAN);
        ipucunu_gizle();
        return false;
    case QEvent::Wheel:
        _tekerlek(static_cast<QWheelEvent*>(olay)->angleDelta().y());
        return true;
    case QEvent::MouseButtonPress: {
        const auto dugme = static_cast<QMouseEvent*>(olay)->button();
        // In notes mode's selection stage a left click picks the row and goes no further, so it
        // starts no drag; otherwise the press travels on to the root window.
        if (dugme == Qt::LeftButton) {
            if (modlar_.mod() != PanelModu::not_secimi) return false;
            // The highlight goes before the signal, whose receivers may change the mode.
            _satir_boya(satir, S::SATIR_ARKA_PLAN);
            emit satir_secildi(satir.veri);
            return true;
        }
        if (dugme == Qt::RightButton) {
            ipucunu_gizle();
            // popup returns at once instead of waiting for a choice, so the rows can change while
            // the menu is open.
            _satir_menusu(satir)->popup(static_cast<QMouseEvent*>(olay)->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// ---- Tooltips and the row menu ---------------------------------------------------------------

QString SatirListesi::_satir_ipucu(const PanelSatiri& satir) const {
    const QString ham = QString::fromStdString(satir.veri.ham);
    // Without a valid time the tooltip is the original text alone. Otherwise a row read at
    // 14:05:09 by engine "abc" starts with "Okundu: 14:05:09 · abc", and the original text, if
    // there is one, follows on the next line.
    if (!satir.okundu.isValid()) return ham;
    const QString motor = satir.motor.empty() ? QString() : QStringLiteral(" · ") + QString::fromStdString(satir.motor);
    return QStringLiteral("Okundu: ") + satir.okundu.toString(QStringLiteral("HH:mm:ss")) + motor +
           (ham.isEmpty() ? QString() : QStringLiteral("\n") + ham);
}

void SatirListesi::_ipucu_planla(const QString& metin) {
    // Stops a pending timer and removes an open tooltip, so at most one exists.
    ipucunu_gizle();
    if (metin.isEmpty()) return;
    // Text and place are stored now, so the timer needs no row, which may be gone by then. A
    // pointer at (100, 200) puts the tooltip at (112, 218), clear of the cursor.
    ipucu_metni_ = metin;
    ipucu_yeri_ = QCursor::pos() + QPoint(12, 18);
    ipucu_gorevi_.start(S::IPUCU_GECIKMESI_MS);
}

void SatirListesi::_ipucunu_goster() {
    // Checked when the delay has passed, because the panel may have been closed, hidden or locked
    // meanwhile. On a locked panel tooltips appear only while a mode is open.
    if (kapandi_ || (gizli_ && gizli_()) || (modlar_.kilitli() && !modlar_.mod_acik())) return;
    auto* ipucu = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ipucu->setObjectName(QStringLiteral("_ipucu"));
    // Showing the tooltip must not take activation from the game or from the entry being typed in.
    ipucu->setAttribute(Qt::WA_ShowWithoutActivating);
    panel::boya(ipucu, "#445168");  // seen as a 1-pixel border
    auto* duzen = new QVBoxLayout(ipucu);
    duzen->setContentsMargins(1, 1, 1, 1);
    auto* etiket = new QLabel(ipucu_metni_, ipucu);
    etiket->setTextFormat(Qt::PlainText);
    etiket->setWordWrap(true);
    etiket->setFont(panel::yazi(8));
    etiket->setContentsMargins(8, 6, 8, 6);
    // 420 pixels for the text plus the 8 pixel margins on both sides.
    etiket->setMaximumWidth(420 + 16);
    panel::boya(etiket, "#202936", "#d7deea");
    duzen->addWidget(etiket);
    ipucu->move(ipucu_yeri_);
    ipucu->adjustSize();
    ipucu_ = ipucu;
    try {
        // winId creates the native window, so the style is in place before the first show. A
        // failure is only logged and the tooltip still appears.
        bicem_.arac_penceresi_yap(static_cast<platform::PencereKimligi>(ipucu->winId()));
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "ipucu bicemi:" << e.what();
    }
    ipucu->show();
    ipucunu_uste_al();
}

void SatirListesi::ipucunu_uste_al() {
    if (!ipucu_) return;
    // Topmost after the panel, which takes the top again every half second.
    try {
        bicem_.en_ustte_tut(static_cast<platform::PencereKimligi>(ipucu_->winId()), true);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "ipucu ustte tutulamadi:" << e.what();
    }
}

void SatirListesi::ipucunu_gizle() {
    ipucu_gorevi_.stop();
    // Because the pointer clears itself, calling this again, or with no tooltip open, is harmless.
    delete ipucu_;  // QPointer: null when already gone
}

// Builds the menu without showing it; _satir_olayi pops it up, and it deletes itself when closed.
QMenu* SatirListesi::_satir_menusu(const PanelSatiri& satir) {
    auto* menu = new QMenu(govde_ ? govde_->window() : nullptr);
    menu->setObjectName(QStringLiteral("_satir_menusu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A copy, since new rows can push this one out of the history while the menu is open.
    const SatirUclusu veri = satir.veri;
    const auto kopyala = [this](const std::string& metin) {
        QClipboard* pano = QGuiApplication::clipboard();
        if (!pano) return;
        pano->setText(QString::fromStdString(metin));
        // Emitted only after the text was handed to the clipboard; without a clipboard there is no
        // signal.
        emit kopyalandi();
    };
    QAction* ceviri = menu->addAction(QStringLiteral("Çeviriyi kopyala"));
    ceviri->setObjectName(QStringLiteral("ceviriyi_kopyala"));
    connect(ceviri, &QAction::triggered, this, [kopyala, veri] { kopyala(veri.ceviri); });
    QAction* ozgun = menu->addAction(QStringLiteral("Özgün metni kopyala"));
    ozgun->setObjectName(QStringLiteral("ozgun_metni_kopyala"));
    ozgun->setEnabled(!veri.ham.empty());
    connect(ozgun, &QAction::triggered, this, [kopyala, veri] { kopyala(veri.ham); });
    menu->addSeparator();
    QAction* not_al = menu->addAction(QStringLiteral("Not al"));
    not_al->setObjectName(QStringLiteral("not_al"));
    // Queued: the note's frame takes the focus once the menu has closed.
    connect(not_al, &QAction::triggered, this, [this, veri] { emit not_istendi(veri); }, Qt::QueuedConnection);
    return menu;
}

// ---- Text size and the empty list's hint -----------------------------------------------------

void SatirListesi::_satir_yazilarini_ayarla(PanelSatiri& satir) {
    // Header and original text are two points smaller than the translation: 10 gives 8.
    const int kucuk = yazi_boyutu_ - 2;
    if (satir.baslik) satir.baslik->setFont(panel::yazi(kucuk));
    satir.ceviri_etiketi->setFont(panel::yazi(yazi_boyutu_));
    satir.ham_etiketi->setFont(panel::yazi(kucuk));
}

void SatirListesi::yazi_boyutu_ayarla(int punto) {
    // The clamped size is kept even when there is no scroll area, and rows added later use it.
    yazi_boyutu_ = std::clamp(punto, panel::YAZI_EN_KUCUK, panel::YAZI_EN_BUYUK);
    if (!govde_) return;
    for (auto& s : satirlar_) {
        _satir_yazilarini_ayarla(*s);
        // Word-wrapped labels of a fixed width: the new height comes from the new font.
        s->ceviri_etiketi->updateGeometry();
        s->ham_etiketi->updateGeometry();
    }
    // Sizes the frame for the new row heights and schedules the scroll to the selection or the
    // end.
    _govde_boyutlandi();
}

void SatirListesi::bos_ipucunu_tazele() {
    if (!bos_ipucu_) return;
    if (!satirlar_.empty()) {
        bos_ipucu_->hide();
        return;
    }
    const AyarAnligi a = ayar_.anlik();
    // The text is built from the current settings on every call, so a changed hotkey appears in
    // the hint only after this runs again.
    bos_ipucu_->setText(panel::bos_liste_ipucu(a->kisayol_oku, a->kisayol_yaz, a->kisayol_kilit));
    bos_ipucu_->show();
}

}  // namespace tarvix
