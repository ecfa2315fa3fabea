// Notes mode: the notes frame, the selection and typing stages, saving and closing.

#include "panel/notlar.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "panel/panel.h"
#include "panel/panel_ic.h"

namespace tarvix {
namespace panel {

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

QString not_ipucu(const std::optional<SatirUclusu>& secili) {
    if (!secili) return QString::fromUtf8(NOT_SATIRSIZ_IPUCU);
    return QStringLiteral("Seçilen: ") + ipucu_kisalt(QString::fromStdString(secili->ceviri)) +
           QStringLiteral("  ·  neyi yanlış, doğrusu ne?");
}

}  // namespace panel

namespace {

// Escape anywhere in the panel closes notes mode. Watching the application's key presses finds
// it whichever child has the focus; presses meant for other windows pass untouched.
class NotEscFiltresi : public QObject {
public:
    NotEscFiltresi(QWidget* kok, std::function<void()> kapat) : kok_(kok), kapat_(std::move(kapat)) {}

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() != QEvent::KeyPress || !kok_) return false;
        if (static_cast<QKeyEvent*>(olay)->key() != Qt::Key_Escape) return false;
        auto* arac = qobject_cast<QWidget*>(nesne);
        if (!arac || arac->window() != kok_) return false;
        kapat_();
        return true;
    }

private:
    QPointer<QWidget> kok_;
    std::function<void()> kapat_;
};

QPushButton* not_dugmesi(const QString& metin, QWidget* ust, const char* ad, const QFont& yazi) {
    QPushButton* d = panel::duz_dugme(metin, ust, ad);
    d->setFont(yazi);
    d->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);  // full row height
    return d;
}

}  // namespace

void NotModuSil::operator()(NotModu* n) const {
    if (n) delete n->_not_esc_kimligi;  // an application-wide filter outlives the window otherwise
    delete n;
}

void Panel::_not_cercevesini_kur(QWidget* ust) {
    _not.reset(new NotModu);
    NotModu& n = *_not;
    auto* cerceve = new QFrame(ust);
    cerceve->setObjectName(QStringLiteral("_not_cercevesi"));
    panel::boya(cerceve, GIRDI_ARKA_PLAN);
    auto* izgara = new QGridLayout(cerceve);
    izgara->setContentsMargins(7, 7, 7, 7);
    izgara->setHorizontalSpacing(0);
    izgara->setVerticalSpacing(0);
    izgara->setColumnStretch(0, 1);

    n._not_girdisi = new QLineEdit(cerceve);
    n._not_girdisi->setObjectName(QStringLiteral("_not_girdisi"));
    n._not_girdisi->setFont(panel::yazi(10));
    n._not_girdisi->setFrame(false);
    n._not_girdisi->setStyleSheet(
        QStringLiteral("QLineEdit{background:#202936;color:%1;selection-background-color:#246b8d;"
                       "selection-color:#ffffff;padding:3px 2px;}")
            .arg(QLatin1String(METIN)));
    izgara->addWidget(n._not_girdisi, 0, 0);
    izgara->addItem(new QSpacerItem(6, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 1);

    n._kaydet_dugmesi = not_dugmesi(QStringLiteral("Kaydet"), cerceve, "_kaydet_dugmesi", panel::yazi(9, true));
    n._kaydet_dugmesi->setStyleSheet(panel::dugme_bicemi("#2f7d5b", "#ffffff", "#3a996f", "#ffffff", 11));
    izgara->addWidget(n._kaydet_dugmesi, 0, 2);
    izgara->addItem(new QSpacerItem(5, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);

    n._iptal_dugmesi = not_dugmesi(QStringLiteral("İptal"), cerceve, "_not_iptal_dugmesi", panel::yazi(9));
    n._iptal_dugmesi->setStyleSheet(panel::dugme_bicemi("#2a3341", METIN, "#3a4657", "#ffffff", 10));
    izgara->addWidget(n._iptal_dugmesi, 0, 4);

    n._not_ipucu = new QLabel(cerceve);
    n._not_ipucu->setObjectName(QStringLiteral("_not_ipucu"));
    n._not_ipucu->setTextFormat(Qt::PlainText);  // the hint quotes chat text
    n._not_ipucu->setFont(panel::yazi(8));
    n._not_ipucu->setContentsMargins(0, 4, 0, 4);
    n._not_ipucu->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A long hint is cut off rather than widening the panel.
    n._not_ipucu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panel::boya(n._not_ipucu, GIRDI_ARKA_PLAN, SOLUK);
    izgara->addItem(new QSpacerItem(0, 3, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    izgara->addWidget(n._not_ipucu, 2, 0, 1, 5);

    connect(n._not_girdisi, &QLineEdit::returnPressed, this, [this] { _notu_kaydet(); });
    connect(n._kaydet_dugmesi, &QPushButton::clicked, this, [this] { _notu_kaydet(); });
    connect(n._iptal_dugmesi, &QPushButton::clicked, this, [this] { _not_modunu_kapat(); });

    n._not_cercevesi = cerceve;
    cerceve->hide();
}

void Panel::not_moduna_gec() {
    if (_kapaniyor || !kok_) return;
    // The mode opens on the visible panel: the settings window (which hides the panel) closes
    // first.
    _ayarlar_kapat();
    if (_elle_gizli) gorunurluk_degistir();
    _yazma_modunu_kapat();
    NotModu& n = *_not;
    if (_not_acik) {
        if (_not_asamasi == panel::NotAsamasi::yazma) {
            kok_->activateWindow();
            n._not_girdisi->setFocus(Qt::OtherFocusReason);
        }
        return;
    }

    _not_acik = true;
    _secimi_temizle();
    n._secili_satir.reset();
    n._not_girdisi->clear();
    try {
        _stil_uygula();
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "pencere bicemi:" << e.what();
    }

    if (!_satirlar.empty()) {
        _not_asamasi = panel::NotAsamasi::secim;
        if (n._not_cercevesi->isVisible()) {
            _alt_bolum->layout()->removeWidget(n._not_cercevesi);
            n._not_cercevesi->hide();
            _alt_bolum->setFixedHeight(1);
        }
        durum(panel::NOT_SECIM_DURUMU, BILGI);
    } else {
        _not_asamasi = panel::NotAsamasi::yazma;
    }
    // Escape closes the mode from anywhere in the panel, the note entry included. Removing the
    // filter from inside its own call is safe: the application only blanks its slot.
    auto* filtre = new NotEscFiltresi(kok_, [this] { _not_modunu_kapat(); });
    qApp->installEventFilter(filtre);
    n._not_esc_kimligi = filtre;
    if (_not_asamasi == panel::NotAsamasi::yazma) _not_yazma_asamasina_gec(false);
    _kenarlik_guncelle();

    _onu_al();
    kok_->raise();
    kok_->activateWindow();
    if (_not_asamasi == panel::NotAsamasi::yazma) n._not_girdisi->setFocus(Qt::OtherFocusReason);
}

bool Panel::_satira_tiklandi(PanelSatiri& satir) {
    if (!_not_acik || _not_asamasi != panel::NotAsamasi::secim) return false;
    _not->_secili_satir = satir._veri;
    _satir_boya(satir, _temel_renk(satir));
    _not_yazma_asamasina_gec(true);
    return true;
}

void Panel::_not_yazma_asamasina_gec(bool odak_al) {
    NotModu& n = *_not;
    _not_asamasi = panel::NotAsamasi::yazma;
    n._not_ipucu->setText(panel::not_ipucu(n._secili_satir));
    panel::boya(n._not_ipucu, GIRDI_ARKA_PLAN, SOLUK);

    auto* alt = static_cast<QVBoxLayout*>(_alt_bolum->layout());
    _alt_bolum->setMinimumHeight(0);
    _alt_bolum->setMaximumHeight(QWIDGETSIZE_MAX);
    if (alt->indexOf(n._not_cercevesi) < 0) alt->insertWidget(0, n._not_cercevesi);
    n._not_cercevesi->show();

    _kenarlik_guncelle();
    durum(panel::NOT_YAZMA_DURUMU, BILGI);
    if (odak_al && kok_) {
        kok_->activateWindow();
        n._not_girdisi->setFocus(Qt::OtherFocusReason);
    }
}

void Panel::_notu_kaydet() {
    if (!_not_acik) return;
    NotModu& n = *_not;
    const std::string metin = n._not_girdisi->text().trimmed().toStdString();
    if (metin.empty()) {
        n._not_ipucu->setText(QString::fromUtf8(panel::NOT_BOS_UYARISI));
        panel::boya(n._not_ipucu, GIRDI_ARKA_PLAN, UYARI);
        return;
    }
    std::vector<SatirUclusu> baglam;
    if (n._secili_satir)
        baglam.push_back(*n._secili_satir);
    else
        baglam = _son_satirlar;

    bool kaydedildi = false;
    if (olaylar.not_alindi) {
        try {
            kaydedildi = olaylar.not_alindi(metin, baglam);
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "not kaydedilemedi:" << e.what();
        } catch (...) {
            qCWarning(panelGunlugu) << "not kaydedilemedi";
        }
    }
    _not_modunu_kapat();
    if (kaydedildi)
        durum(panel::NOT_KAYDEDILDI, BILGI);
    else
        durum(panel::NOT_KAYDEDILEMEDI, tarvix::HATA);
}

void Panel::_not_modunu_kapat() {
    if (!_not_acik || !_not) return;
    NotModu& n = *_not;
    _not_acik = false;
    _not_asamasi = panel::NotAsamasi::secim;
    n._secili_satir.reset();
    if (n._not_esc_kimligi) {
        qApp->removeEventFilter(n._not_esc_kimligi);
        n._not_esc_kimligi->deleteLater();
        n._not_esc_kimligi = nullptr;
    }
    if (!kok_) return;
    for (auto& s : _satirlar) _satir_boya(*s, _temel_renk(*s));
    _alt_cerceveyi_kaldir(n._not_cercevesi);
}

}  // namespace tarvix
