// Notes mode: the hint rule and the notes frame.

#include "panel/notlar.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "panel/hesap.h"
#include "panel/gorunum.h"

namespace tarvix {
namespace panel {

// Counts and cuts by code point, so a surrogate pair such as an emoji is not split. 60 characters
// pass whole; 61 become the first 57 plus "…", 58 in all.
QString ipucu_kisalt(const QString& metin) {
    const QList<uint> harfler = metin.toUcs4();
    if (harfler.size() <= NOT_IPUCU_SINIRI) return metin;
    QString kisa;
    for (qsizetype i = 0; i < NOT_IPUCU_SINIRI - 3; ++i) {
        const char32_t h = harfler[i];
        kisa += QString::fromUcs4(&h, 1);
    }
    return kisa + QStringLiteral("…");
}

// Only the quoted translation is shortened; the question after it is appended whole.
QString not_ipucu(const std::optional<SatirUclusu>& secili) {
    if (!secili) return QString::fromUtf8(NOT_SATIRSIZ_IPUCU);
    return QStringLiteral("Seçilen: ") + ipucu_kisalt(QString::fromStdString(secili->ceviri)) +
           QStringLiteral("  ·  neyi yanlış, doğrusu ne?");
}

}  // namespace panel

namespace {

using S = PanelSabitleri;

QPushButton* not_dugmesi(const QString& metin, QWidget* ust, const char* ad, const QFont& yazi) {
    QPushButton* d = panel::duz_dugme(metin, ust, ad);
    d->setFont(yazi);
    d->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);  // full row height
    return d;
}

}  // namespace

NotCercevesi::NotCercevesi(QWidget* ust) : QFrame(ust) {
    setObjectName(QStringLiteral("_not_cercevesi"));
    panel::boya(this, S::GIRDI_ARKA_PLAN);
    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(7, 7, 7, 7);
    izgara->setHorizontalSpacing(0);
    izgara->setVerticalSpacing(0);
    // The columns are entry, 6-pixel gap, save, 5-pixel gap, cancel. Only the entry's column
    // stretches, so it takes the extra width.
    izgara->setColumnStretch(0, 1);

    _not_girdisi = new QLineEdit(this);
    _not_girdisi->setObjectName(QStringLiteral("_not_girdisi"));
    _not_girdisi->setFont(panel::yazi(10));
    _not_girdisi->setFrame(false);
    _not_girdisi->setStyleSheet(
        QStringLiteral("QLineEdit{background:#202936;color:%1;selection-background-color:#246b8d;"
                       "selection-color:#ffffff;padding:3px 2px;}")
            .arg(QLatin1String(S::METIN)));
    izgara->addWidget(_not_girdisi, 0, 0);
    izgara->addItem(new QSpacerItem(6, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 1);

    _kaydet_dugmesi = not_dugmesi(QStringLiteral("Kaydet"), this, "_kaydet_dugmesi", panel::yazi(9, true));
    _kaydet_dugmesi->setStyleSheet(panel::dugme_bicemi("#2f7d5b", "#ffffff", "#3a996f", "#ffffff", 11));
    izgara->addWidget(_kaydet_dugmesi, 0, 2);
    izgara->addItem(new QSpacerItem(5, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);

    _iptal_dugmesi = not_dugmesi(QStringLiteral("İptal"), this, "_not_iptal_dugmesi", panel::yazi(9));
    _iptal_dugmesi->setStyleSheet(panel::dugme_bicemi("#2a3341", S::METIN, "#3a4657", "#ffffff", 10));
    izgara->addWidget(_iptal_dugmesi, 0, 4);

    _not_ipucu = new QLabel(this);
    _not_ipucu->setObjectName(QStringLiteral("_not_ipucu"));
    _not_ipucu->setTextFormat(Qt::PlainText);  // the hint quotes chat text
    _not_ipucu->setFont(panel::yazi(8));
    _not_ipucu->setContentsMargins(0, 4, 0, 4);
    _not_ipucu->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A long hint is cut off rather than widening the panel.
    _not_ipucu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panel::boya(_not_ipucu, S::GIRDI_ARKA_PLAN, S::SOLUK);
    // Row 1 is just a 3-pixel gap; the hint below it spans all five columns.
    izgara->addItem(new QSpacerItem(0, 3, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    izgara->addWidget(_not_ipucu, 2, 0, 1, 5);

    // Enter and the save button share _kaydet(), so both go through its test for a blank note.
    connect(_not_girdisi, &QLineEdit::returnPressed, this, [this] { _kaydet(); });
    connect(_kaydet_dugmesi, &QPushButton::clicked, this, [this] { _kaydet(); });
    connect(_iptal_dugmesi, &QPushButton::clicked, this, &NotCercevesi::kapatma_istendi);
    hide();
}

// An application-wide filter would otherwise outlive the window.
NotCercevesi::~NotCercevesi() { _esc_izle(false); }

void NotCercevesi::_esc_izle(bool izle) {
    // Pairs each installation with one removal: a second ac(), or the destructor after kapat(),
    // changes nothing.
    if (izle == _esc_izleniyor) return;
    _esc_izleniyor = izle;
    // Removing the filter from inside its own call is safe: the application only blanks its slot.
    if (izle)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// Escape anywhere in the panel closes notes mode. Watching the application's key presses finds
// it whichever child has the focus; presses meant for other windows pass untouched.
bool NotCercevesi::eventFilter(QObject* nesne, QEvent* olay) {
    // The type is tested first because the cast holds only for key events. Everything but an
    // Escape press returns false and goes on to its receiver.
    if (olay->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(olay)->key() != Qt::Key_Escape) return false;
    // An application filter also sees objects that are not widgets, such as the QWindow that gets
    // a key before the widget does; those pass.
    auto* arac = qobject_cast<QWidget*>(nesne);
    if (!arac || arac->window() != window()) return false;
    emit kapatma_istendi();
    // Consumes the press, so the focused child does not handle it as well.
    return true;
}

// Leaves the hint alone; yazmaya_gec() sets it when typing begins.
void NotCercevesi::ac() {
    _secili_satir.reset();
    _not_girdisi->clear();
    _esc_izle(true);
}

// The typed text stays in the entry until the next ac() clears it.
void NotCercevesi::kapat() {
    _secili_satir.reset();
    _esc_izle(false);
}

void NotCercevesi::yazmaya_gec(const std::optional<SatirUclusu>& secili) {
    _secili_satir = secili;
    _not_ipucu->setText(panel::not_ipucu(_secili_satir));
    // Repainted because _kaydet() or kaydedilemedi() may have left the hint in the warning or
    // error colour.
    panel::boya(_not_ipucu, S::GIRDI_ARKA_PLAN, S::SOLUK);
}

void NotCercevesi::odaklan() { _not_girdisi->setFocus(Qt::OtherFocusReason); }

// Keeps both the text and _secili_satir, so Enter hands over the same note and row again.
void NotCercevesi::kaydedilemedi() {
    _not_ipucu->setText(QString::fromUtf8(panel::NOT_DURUYOR));
    panel::boya(_not_ipucu, S::GIRDI_ARKA_PLAN, S::HATA);
    odaklan();
}

// Hands the note over without clearing the entry or closing the frame, which is what lets
// kaydedilemedi() offer another try.
void NotCercevesi::_kaydet() {
    const std::string metin = _not_girdisi->text().trimmed().toStdString();
    if (metin.empty()) {
        _not_ipucu->setText(QString::fromUtf8(panel::NOT_BOS_UYARISI));
        panel::boya(_not_ipucu, S::GIRDI_ARKA_PLAN, S::UYARI);
        return;
    }
    // The second argument refers to the member itself: a directly connected receiver that calls
    // ac() or kapat() sees it emptied, so it must use the row first.
    emit kaydedilmek_istendi(metin, _secili_satir);
}

}  // namespace tarvix
