// The translation list: rows with their stripes, the bounded history, scrolling, history
// navigation and tooltips.

#include <QCursor>
#include <QGridLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

#include "panel/panel.h"
#include "panel/panel_ic.h"
#include "panel/yazma.h"

namespace tarvix {

// Builds the scrolling list of translated lines and keeps it in step with the history limit, the
// selection and the pointer. A new row gets its widgets, joins the layout and `_satirlar`, and
// leaves a copy of its texts in `_son_satirlar`; both lists drop their oldest entries past
// `_gecmis_siniri`. The selection is an index into `_satirlar`, so it is cleared before rows are
// added or trimmed. Pointer and resize events arrive through eventFilter, and scrolling is mostly
// queued, so queued steps check the state again. This method has to run before rows are added,
// which need the frame and layout made here.
void Panel::_listeyi_kur(QVBoxLayout* ana) {
    _govde = new QScrollArea;
    _govde->setObjectName(QStringLiteral("_govde"));
    _govde->setFrameShape(QFrame::NoFrame);
    _govde->setFocusPolicy(Qt::NoFocus);
    _govde->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _govde->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows frame is sized here, not by the scroll area, so that its height is the height of
    // its rows (the scroll region) and the view can be placed by fractions of it.
    _govde->setWidgetResizable(false);
    panel::boya(_govde, ARKA_PLAN);
    panel::boya(_govde->viewport(), ARKA_PLAN);

    _satir_cercevesi = new QWidget;
    _satir_cercevesi->setObjectName(QStringLiteral("_satir_cercevesi"));
    panel::boya(_satir_cercevesi, ARKA_PLAN);
    _satir_duzeni = new QVBoxLayout(_satir_cercevesi);
    // 6 pixels at the sides and 5 above every row.
    _satir_duzeni->setContentsMargins(6, 5, 6, 0);
    _satir_duzeni->setSpacing(5);
    _satir_duzeni->setSizeConstraint(QLayout::SetNoConstraint);
    _govde->setWidget(_satir_cercevesi);
    _govde_gorunumu = _govde->viewport();
    _govde_gorunumu->installEventFilter(this);
    ana->addWidget(_govde, 1);
}

// A width passed in wins, then that of a visible viewport. Otherwise 0 goes on, which makes
// panel::sarma_genisligi fall back to the saved panel width.
int Panel::_sarma_genisligi(std::optional<int> govde_genisligi) const {
    int genislik = 0;
    if (govde_genisligi)
        genislik = *govde_genisligi;
    else if (_govde && _govde->viewport()->isVisible())
        genislik = _govde->viewport()->width();
    return panel::sarma_genisligi(genislik, ayar::uye(ayar.anlik()->belge, "panel"));
}

// ---- Rows ------------------------------------------------------------------------------------

void Panel::satir_ekle(const std::optional<std::string>& isim, const std::string& ceviri,
                       const std::string& mesaj, const std::optional<std::string>& kanal, bool cevrilemedi,
                       const std::string& motor) {
    if (_kapaniyor || !kok_) return;
    // Trimming below removes rows from the front and shifts the indices, so a kept selection could
    // end up on another row.
    _secimi_temizle();

    auto satir = std::make_unique<PanelSatiri>();
    const int sarma = _sarma_genisligi();
    auto* cerceve = new QFrame(_satir_cercevesi);
    cerceve->setObjectName(QStringLiteral("satir"));
    panel::boya(cerceve, SATIR_ARKA_PLAN);
    auto* izgara = new QGridLayout(cerceve);
    // 6 pixels inside above and below; labels keep 9 pixels free at their right.
    izgara->setContentsMargins(0, 6, 9, 6);
    izgara->setHorizontalSpacing(8);
    izgara->setVerticalSpacing(0);
    izgara->setColumnStretch(1, 1);

    satir->cerceve = cerceve;
    satir->_serit = new QFrame(cerceve);
    satir->_serit->setObjectName(QStringLiteral("_serit"));
    satir->_serit->setFixedWidth(3);
    satir->_serit_rengi = YENI_SERIT;
    panel::boya(satir->_serit, YENI_SERIT);
    // The stripe spans the three grid rows of header, translation and original, so it grows when
    // the original is shown.
    izgara->addWidget(satir->_serit, 0, 0, 3, 1);

    const QString baslik = panel::baslik_metni(isim, kanal);
    if (!baslik.isEmpty()) {
        satir->baslik = new QLabel(baslik, cerceve);
        satir->baslik->setObjectName(QStringLiteral("baslik"));
        satir->baslik->setTextFormat(Qt::PlainText);
        satir->baslik->setFont(panel::yazi(8));
        // One line; a long name is cut off rather than widening the row.
        satir->baslik->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panel::boya(satir->baslik, SATIR_ARKA_PLAN, SOLUK);
        izgara->addWidget(satir->baslik, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    }

    auto etiket = [&](const std::string& metin, double punto, const char* renk, const char* ad) {
        auto* e = new QLabel(QString::fromStdString(metin), cerceve);
        e->setObjectName(QLatin1String(ad));
        e->setTextFormat(Qt::PlainText);  // chat text is never markup
        e->setWordWrap(true);
        e->setFont(panel::yazi(punto));
        // The fixed width determines where the text wraps and so the row's height;
        // _govde_boyutlandi sets it anew when the list is resized.
        e->setFixedWidth(sarma);
        panel::boya(e, SATIR_ARKA_PLAN, renk);
        return e;
    };
    // A line left in its language says so, so that it is never taken for a translation.
    satir->_ceviri_etiketi = cevrilemedi ? etiket(panel::CEVRILEMEDI + ceviri, 10, UYARI, "_ceviri_etiketi")
                                         : etiket(ceviri, 10, METIN, "_ceviri_etiketi");
    izgara->addWidget(satir->_ceviri_etiketi, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    satir->_ham_etiketi = etiket(mesaj, 8, SOLUK, "_ham_etiketi");
    satir->_ham_etiketi->setContentsMargins(0, 2, 0, 0);
    satir->_ham_etiketi->hide();  // shown as the third line only while the row is selected
    izgara->addWidget(satir->_ham_etiketi, 2, 1, Qt::AlignLeft | Qt::AlignTop);

    satir->_veri = SatirUclusu{isim, ceviri, mesaj};
    satir->okundu = QDateTime::currentDateTime();
    satir->motor = motor;
    _satir_yazilarini_ayarla(*satir);
    // These widgets change colour with the row and report its pointer events. The stripe is left
    // out, so a hover highlight does not paint over its colour.
    satir->_araclar = {cerceve, satir->_ceviri_etiketi};
    if (satir->baslik) satir->_araclar.insert(satir->_araclar.begin() + 1, satir->baslik);
    for (QWidget* a : satir->_araclar) a->installEventFilter(this);

    _satir_duzeni->addWidget(cerceve);
    cerceve->show();
    // The copy has to be taken before the next line moves `satir` away and leaves it null.
    _son_satirlar.push_back(satir->_veri);
    _satirlar.push_back(std::move(satir));
    _gecmisi_kirp();
    _bos_ipucunu_tazele();
    // Queued, so the scroll runs from the event loop once the row is in place; with `this` as
    // context it is dropped if the panel is destroyed first.
    QTimer::singleShot(0, this, [this] { _sona_kaydir(); });
}

void Panel::_satir_sil(std::size_t i) {
    PanelSatiri& s = *_satirlar[i];
    // Deleting the frame also deletes its stripe and labels, so the row must not be used between
    // here and the erase. Later rows move down by one index.
    delete s.cerceve;  // its layout forgets it
    _satirlar.erase(_satirlar.begin() + static_cast<std::ptrdiff_t>(i));
}

// With a limit of 12, a 13th row pushes out row 0. The limit must not be negative: the cast would
// turn it into a huge number and nothing would be trimmed.
void Panel::_gecmisi_kirp() {
    while (_satirlar.size() > static_cast<std::size_t>(_gecmis_siniri)) _satir_sil(0);
    if (_son_satirlar.size() > static_cast<std::size_t>(_gecmis_siniri))
        _son_satirlar.erase(_son_satirlar.begin(),
                            _son_satirlar.end() - static_cast<std::ptrdiff_t>(_gecmis_siniri));
}

void Panel::_gecmis_siniri_degistir(int sinir) {
    // At least one row is kept, which also keeps the casts in _gecmisi_kirp valid.
    _gecmis_siniri = std::max(1, sinir);
    _secimi_temizle();
    _gecmisi_kirp();
    QTimer::singleShot(0, this, [this] { _sona_kaydir(); });
}

void Panel::yeni_isaretlerini_temizle() {
    if (_kapaniyor) return;
    for (auto& s : _satirlar) {
        // Stored for the selected row too, so _secimi_ciz gives it the idle colour once the
        // selection moves on.
        s->_serit_rengi = YENI_SERIT_BOSTA;
        // The selected row keeps its gold stripe until the selection moves.
        if (!s->secili) panel::boya(s->_serit, YENI_SERIT_BOSTA);
    }
}

void Panel::_satir_boya(PanelSatiri& satir, const char* renk) {
    // No text colour is passed, so the header and translation keep theirs, including the warning
    // colour of a failed translation.
    for (QWidget* a : satir._araclar) panel::boya(a, renk);
}

const char* Panel::_temel_renk(const PanelSatiri&) const { return SATIR_ARKA_PLAN; }

// Compares addresses only; null means the object belongs to no row, and eventFilter then hands the
// event to the base class.
PanelSatiri* Panel::_satir_bul(QObject* arac) {
    for (auto& s : _satirlar)
        for (QWidget* a : s->_araclar)
            if (a == arac) return s.get();
    return nullptr;
}

// ---- Scrolling -------------------------------------------------------------------------------

// The rows frame as wide as the canvas and as high as its rows: the scroll region.
static void cerceveyi_boyutla(QScrollArea* govde, QWidget* cerceve, QLayout* duzen) {
    const int genislik = std::max(1, govde->viewport()->width());
    // Brings the layout's hints up to date before they are read, as a row may just have been added
    // or changed.
    duzen->activate();
    // Wrapped labels make the height depend on the width, so the plain size hint would not match
    // the rows as they are laid out.
    const int yukseklik = duzen->hasHeightForWidth() ? duzen->totalHeightForWidth(genislik)
                                                     : duzen->totalSizeHint().height();
    cerceve->resize(genislik, std::max(1, yukseklik));
    // Places the rows within the new size at once, so that _secime_kaydir can read their positions
    // right after this call.
    duzen->activate();
}

void Panel::_govde_boyutlandi() {
    if (!kok_) return;
    const int sarma = _sarma_genisligi(_govde->viewport()->width());
    // The labels are rewrapped before the frame is measured, because their heights follow from
    // these widths.
    for (auto& s : _satirlar) {
        s->_ceviri_etiketi->setFixedWidth(sarma);
        s->_ham_etiketi->setFixedWidth(sarma);
    }
    cerceveyi_boyutla(_govde, _satir_cercevesi, _satir_duzeni);
    QTimer::singleShot(0, this, [this] { _sona_kaydir(); });
}

void Panel::_sona_kaydir() {
    if (_kapaniyor || !kok_) return;
    // A selected row has priority over the end of the list, so a resize while browsing does not
    // take the view away from it.
    if (_secim_indeksi) {
        _secime_kaydir();
        return;
    }
    // The bar's maximum follows from the frame's height, so the frame is sized before the maximum
    // is read.
    cerceveyi_boyutla(_govde, _satir_cercevesi, _satir_duzeni);
    QScrollBar* cubuk = _govde->verticalScrollBar();
    cubuk->setValue(cubuk->maximum());
}

void Panel::_kaydir_kesir(double kesir) {
    const int toplam = std::max(1, _satir_cercevesi->height());
    // The fraction is of the frame's full height, not of the bar's maximum: 0.28 of 1000 pixels is
    // 280. The bar itself limits a value beyond its end.
    _govde->verticalScrollBar()->setValue(static_cast<int>(std::lround(kesir * toplam)));
}

void Panel::_secime_kaydir() {
    // Usually reached from a queued call, by which time the selection may be gone or the rows
    // fewer; hence this check and the index check after it.
    if (_kapaniyor || !kok_ || !_secim_indeksi) return;
    if (*_secim_indeksi < 0 || *_secim_indeksi >= static_cast<int>(_satirlar.size())) return;
    cerceveyi_boyutla(_govde, _satir_cercevesi, _satir_duzeni);
    const QWidget* satir = _satirlar[static_cast<std::size_t>(*_secim_indeksi)]->cerceve;
    const double toplam = std::max(1, _satir_cercevesi->height());
    const double ust = satir->y();
    const double alt = ust + satir->height();
    const double gorunur_ust = _govde->verticalScrollBar()->value();
    // Rows shorter than the view end before it does: 120 pixels of rows in a viewport of 300 give
    // a visible bottom of 120.
    const double gorunur_alt = std::min(toplam, gorunur_ust + _govde->viewport()->height());
    if (const auto kesir = panel::kaydirma_hedefi(ust, alt, gorunur_ust, gorunur_alt, toplam))
        _kaydir_kesir(*kesir);
}

void Panel::_tekerlek(int delta) {
    // Locked, the wheel goes to the game; in notes mode on a locked panel it does nothing.
    if (_kilitli && _mod != panel::PanelModu::yazma) return;
    QScrollBar* cubuk = _govde->verticalScrollBar();
    // One step is a tenth of the visible height, 30 pixels for 300, and at least 1 so that a tiny
    // view still moves.
    const int adim = std::max(1, _govde->viewport()->height() / 10);
    cubuk->setValue(cubuk->value() + (delta > 0 ? -adim : adim));
}

// ---- History navigation ----------------------------------------------------------------------

void Panel::gecmiste_gez(int yon) {
    if (_kapaniyor || _mod_acik()) return;
    const auto hedef = panel::gezinme_hedefi(_secim_indeksi, yon, static_cast<int>(_satirlar.size()));
    // Up on the first row gives the same index, and an empty list gives none again; neither needs
    // a redraw.
    if (hedef == _secim_indeksi) return;
    _secim_indeksi = hedef;
    _secimi_ciz();
}

void Panel::_secimi_temizle() {
    // Returning early spares satir_ekle a repaint of the whole list for each new line when nothing
    // is selected.
    if (!_secim_indeksi) return;
    _secim_indeksi.reset();
    _secimi_ciz();
}

void Panel::_secimi_ciz() {
    const int n = static_cast<int>(_satirlar.size());
    // An index outside the list marks no row as selected, so each stripe returns to its stored
    // colour.
    const bool gecerli = _secim_indeksi && *_secim_indeksi >= 0 && *_secim_indeksi < n;
    for (int i = 0; i < n; ++i) {
        PanelSatiri& s = *_satirlar[static_cast<std::size_t>(i)];
        s.secili = gecerli && i == *_secim_indeksi;
        panel::boya(s._serit, s.secili ? SECIM_SERIT : s._serit_rengi);
        // Showing the original makes the row taller, so the scroll below is queued and measures
        // the row afterwards.
        s._ham_etiketi->setVisible(s.secili);
    }
    // Ending the selection leaves the view where it is.
    if (gecerli) QTimer::singleShot(0, this, [this] { _secime_kaydir(); });
}

// ---- Pointer: hover, wheel, tooltips ---------------------------------------------------------

bool Panel::eventFilter(QObject* nesne, QEvent* olay) {
    if (_govde_gorunumu && nesne == _govde_gorunumu) {
        if (olay->type() == QEvent::Resize) {
            // The writing part, when there is one, hears of the new width before the rows are
            // rewrapped.
            if (_yazma) _yazma->liste_genisligi_degisti(static_cast<QResizeEvent*>(olay)->size().width());
            _govde_boyutlandi();
        }
        if (olay->type() == QEvent::Wheel) {
            _tekerlek(static_cast<QWheelEvent*>(olay)->angleDelta().y());
            // Consumed, or the scroll area would handle the same wheel turn by its own rules, even
            // on a locked panel.
            return true;
        }
        return false;
    }
    const QEvent::Type tur = olay->type();
    // Sorted by type first, so that paints and other frequent events do not cost a search through
    // the rows.
    if (tur != QEvent::Enter && tur != QEvent::Leave && tur != QEvent::Wheel &&
        tur != QEvent::MouseButtonPress)
        return false;
    PanelSatiri* satir = _satir_bul(nesne);
    if (!satir) return QObject::eventFilter(nesne, olay);
    switch (tur) {
    case QEvent::Enter:
        // While a row is being picked, the highlight takes the place of the tooltip.
        if (_mod == panel::PanelModu::not_secimi) {
            _satir_boya(*satir, SATIR_VURGU);
            return false;
        }
        _ipucu_planla(_satir_ipucu(*satir));
        return false;
    case QEvent::Leave:
        // Covers both notes stages: the mode can go from picking to typing while the pointer rests
        // on a highlighted row.
        if (panel::not_modu_mu(_mod)) _satir_boya(*satir, _temel_renk(*satir));
        _ipucunu_gizle();
        return false;
    case QEvent::Wheel:
        _tekerlek(static_cast<QWheelEvent*>(olay)->angleDelta().y());
        return true;
    case QEvent::MouseButtonPress:
        // In notes mode's selection stage a left click picks the row and goes no further, so it
        // starts no drag; otherwise the press travels on to the root window.
        if (static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton) return _satira_tiklandi(*satir);
        if (static_cast<QMouseEvent*>(olay)->button() == Qt::RightButton) {
            _satir_menusunu_ac(*satir, static_cast<QMouseEvent*>(olay)->globalPosition().toPoint());
            return true;
        }
        return false;
    default:
        return false;
    }
}

void Panel::_ipucu_planla(const QString& metin) {
    _ipucunu_gizle();
    if (metin.isEmpty()) return;
    _ipucu_metni = metin;
    // The place is taken now, not when the delay ends, and the offset keeps the tooltip from
    // opening under the pointer.
    _ipucu_yeri = QCursor::pos() + QPoint(12, 18);
    _ipucu_gorevi.start(IPUCU_GECIKMESI_MS);
}

void Panel::_ipucunu_goster() {
    // Checked when the delay ends, because the panel may have been hidden, locked or begun closing
    // since the pointer entered.
    if (_kapaniyor || _gizlendi || (_kilitli && !_mod_acik())) return;
    // It has no parent to delete it; `_ipucu` holds it until _ipucunu_gizle does.
    auto* ipucu = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ipucu->setObjectName(QStringLiteral("_ipucu"));
    ipucu->setAttribute(Qt::WA_ShowWithoutActivating);
    panel::boya(ipucu, "#445168");  // seen as a 1-pixel border
    auto* duzen = new QVBoxLayout(ipucu);
    duzen->setContentsMargins(1, 1, 1, 1);
    auto* etiket = new QLabel(_ipucu_metni, ipucu);
    etiket->setTextFormat(Qt::PlainText);
    etiket->setWordWrap(true);
    etiket->setFont(panel::yazi(8));
    etiket->setContentsMargins(8, 6, 8, 6);
    // 420 pixels for the text plus the 8-pixel margin on either side.
    etiket->setMaximumWidth(420 + 16);
    panel::boya(etiket, "#202936", "#d7deea");
    duzen->addWidget(etiket);
    ipucu->move(_ipucu_yeri);
    ipucu->adjustSize();
    _ipucu = ipucu;
    try {
        // winId() creates the native window, so the style is set before the tooltip is first
        // shown. A failure is only logged, and the tooltip still appears.
        bicem_.arac_penceresi_yap(static_cast<platform::PencereKimligi>(ipucu->winId()));
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "ipucu bicemi:" << e.what();
    }
    ipucu->show();
    _ipucunu_uste_al();
}

void Panel::_ipucunu_uste_al() {
    if (!_ipucu) return;
    // Topmost after the panel, which takes the top again every half second.
    try {
        bicem_.en_ustte_tut(static_cast<platform::PencereKimligi>(_ipucu->winId()), true);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "ipucu ustte tutulamadi:" << e.what();
    }
}

void Panel::_ipucunu_gizle() {
    // Stops a tooltip that is still waiting, so none opens after the pointer has left the row.
    _ipucu_gorevi.stop();
    delete _ipucu;  // QPointer: null when already gone
}

}  // namespace tarvix
