// Building the settings window: its frame and title strip, the settings grid, the reading and
// list additions, the engine section, the hotkey list and the buttons.

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "core/surum.h"
#include "panel/ayarlar_penceresi.h"
#include "panel/ayarlar_penceresi_ic.h"
#include "panel/hesap.h"
#include "panel/motor_bolumu.h"
#include "panel/gorunum.h"

namespace tarvix {

using S = PanelSabitleri;
using namespace ayar_penceresi;

namespace {

// Height of the open engine section; more scrolls.
constexpr int MOTOR_BOLUMU_YUKSEKLIGI = 300;

// Builds the settings window's widget tree from top to bottom and ties each control either to a
// write through the settings owner or to a signal for the panel. The free helpers make styled
// controls that already hold their value, and the section methods connect them only afterwards, so
// filling the window writes nothing back. _kur runs the sections in their visual order, each
// adding to the one vertical layout it passes along. On the way the boxes and buttons are stored
// beside their setting, channel word or hotkey key, which lets the window find them again when
// stored values have to be shown.
QPushButton* ayar_dugmesi(const QString& metin, QWidget* ust, const char* ad, const QFont& yazi) {
    QPushButton* d = panel::duz_dugme(metin, ust, ad);
    d->setFont(yazi);
    return d;
}

using panel::soluk_etiket;

// The state is set before the box is handed back, while no handler is connected yet. A caller that
// connects toggled and then calls setChecked would write the setting just by opening the window.
QCheckBox* onay_kutusu(const QString& metin, QWidget* ust, const char* ad, bool secili) {
    auto* k = new QCheckBox(metin, ust);
    k->setObjectName(QLatin1String(ad));
    k->setFont(panel::yazi(9));
    k->setCursor(Qt::PointingHandCursor);
    k->setStyleSheet(QStringLiteral("QCheckBox{color:%1;background:%2;}"
                                    "QCheckBox::indicator{background:%3;border:1px solid #445168;width:11px;height:11px;}"
                                    "QCheckBox::indicator:checked{background:%4;}")
                         .arg(QLatin1String(S::METIN), QLatin1String(S::ARKA_PLAN), QLatin1String(S::GIRDI_ARKA_PLAN),
                              QLatin1String(S::AKSAN)));
    k->setChecked(secili);
    return k;
}

// The range has to be set before the value: a new QSpinBox accepts 0 to 99, so a value of 150
// given first would be cut to 99. A value outside the given range is shown at the nearest bound.
QSpinBox* sayi_kutusu(QWidget* ust, const char* ad, int en_az, int en_cok, int deger) {
    auto* k = new QSpinBox(ust);
    k->setObjectName(QLatin1String(ad));
    k->setRange(en_az, en_cok);
    k->setValue(deger);
    // Typed digits apply on Enter or leaving the box, not per keystroke: typing "25" in the
    // history box must not first apply 2 and destroy rows.
    k->setKeyboardTracking(false);
    k->setFont(panel::yazi(9));
    // Five digit widths plus 24 pixels, of which the arrow buttons styled below take 14. With
    // digits 6 pixels wide the box is 5 * 6 + 24 = 54 pixels.
    k->setFixedWidth(QFontMetrics(k->font()).horizontalAdvance(QStringLiteral("00000")) + 24);
    k->setStyleSheet(
        // Styled buttons lose the style's own arrows: they are drawn here as small triangles.
        QStringLiteral("QSpinBox{background:#202936;color:%1;border:none;}"
                       "QSpinBox::up-button,QSpinBox::down-button{background:#2a3341;width:14px;border:none;}"
                       "QSpinBox::up-arrow{width:0px;height:0px;border-left:4px solid #2a3341;"
                       "border-right:4px solid #2a3341;border-bottom:4px solid %1;}"
                       "QSpinBox::down-arrow{width:0px;height:0px;border-left:4px solid #2a3341;"
                       "border-right:4px solid #2a3341;border-top:4px solid %1;}")
            .arg(QLatin1String(S::METIN)));
    return k;
}

}  // namespace

// Makes a check box for a bool that lives directly in Ayarlar and enters the pair in _kutular, so
// the box can later be set from the same member it writes. A bool of another settings struct does
// not fit the member pointer type and has to be wired by hand.
QCheckBox* AyarPenceresi::_ayar_kutusu(const QString& metin, QWidget* ic, const char* ad, bool Ayarlar::*uye) {
    // The raw pointer is needed because ->* does not work on a smart pointer. The snapshot is a
    // temporary that lives until the end of this statement, long enough for the bool to be passed
    // by value.
    QCheckBox* kutu = onay_kutusu(metin, ic, ad, ayar_.anlik().get()->*uye);
    _kutular.emplace_back(kutu, uye);
    // The result of _yaz is not needed here: a failed write already restores the controls and
    // shows the message, and no signal depends on success.
    connect(kutu, &QCheckBox::toggled, this, [this, uye](bool acik) { _yaz(uye, acik); });
    return kutu;
}

// The order matters beyond the look: the update button must exist before it is refreshed, and the
// info line _bilgi is only created by the last section, so no earlier step may count on it.
void AyarPenceresi::_kur(const Baslangic& b) {
    auto* dis = new QVBoxLayout(this);
    // One pixel of the window itself stays visible round the inner frame and serves as its border.
    dis->setContentsMargins(1, 1, 1, 1);
    // Ties the window's size to the layout's size hint, so the player cannot resize it and it
    // follows its content when the engine section opens or folds.
    dis->setSizeConstraint(QLayout::SetFixedSize);
    auto* ic = new QFrame(this);
    ic->setObjectName(QStringLiteral("ic"));
    panel::boya(ic, S::ARKA_PLAN);
    dis->addWidget(ic);
    auto* duzen = new QVBoxLayout(ic);
    duzen->setContentsMargins(12, 10, 12, 10);
    duzen->setSpacing(0);

    _baslik_seridini_kur(duzen, ic);
    _ayar_izgarasini_kur(duzen, ic, b);
    // The grid made this button without a text; its label and state come from the release record
    // here.
    _guncelleme_dugmesini_tazele();
    _ek_ayarlari_kur(duzen, ic);
    _motor_bolumunu_kur(duzen, ic, b);
    _kisayol_listesini_kur(duzen, ic);
    _alt_bolumu_kur(duzen, ic);
    // Stays after the sections because it only reaches buttons that exist by now. The search is
    // recursive, so it also covers buttons nested in the engine section's scroll area.
    for (QPushButton* d : ic->findChildren<QPushButton*>()) d->setMinimumHeight(22);
}

void AyarPenceresi::_baslik_seridini_kur(QVBoxLayout* duzen, QWidget* ic) {
    auto* ust = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("Ayarlar"), ic);
    baslik->setFont(panel::yazi(10, true));
    panel::boya(baslik, S::ARKA_PLAN, S::METIN);
    ust->addWidget(baslik);
    ust->addStretch(1);
    auto* x = ayar_dugmesi(QStringLiteral("×"), ic, "_ayar_x_dugmesi", panel::yazi(11));
    x->setStyleSheet(panel::dugme_bicemi(S::ARKA_PLAN, S::SOLUK, S::HATA, "#ffffff", 0));
    x->setFixedWidth(3 * QFontMetrics(x->font()).horizontalAdvance(QLatin1Char('0')) + 4);
    // Signal to signal: the window does not close itself but asks its owner to, just as the button
    // at the bottom does.
    connect(x, &QPushButton::clicked, this, &AyarPenceresi::kapatma_istendi);
    ust->addWidget(x);
    duzen->addLayout(ust);
    duzen->addSpacing(8);
}

// Labels stand in column 0 and their controls in column 1, while check boxes and the hint span
// both. Row numbers are written out, so a row put in the middle means renumbering the ones below
// it.
void AyarPenceresi::_ayar_izgarasini_kur(QVBoxLayout* duzen, QWidget* ic, const Baslangic& b) {
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(4);
    izgara->setColumnStretch(1, 1);
    auto etiket = [&](const char* metin, int satir) {
        izgara->addWidget(soluk_etiket(QString::fromUtf8(metin), ic, 9), satir, 0);
    };

    etiket("Saydamlık", 0);
    _saydamlik_kaydiricisini_kur(ic, b.saydamlik);
    izgara->addWidget(_saydamlik_kaydirici, 0, 1, Qt::AlignLeft);

    etiket("Geçmiş satır sayısı", 1);
    _gecmis_kutusunu_kur(ic, b.gecmis_siniri);
    izgara->addWidget(_gecmis_degiskeni, 1, 1, Qt::AlignLeft);

    // Built by hand instead of through _ayar_kutusu because the value belongs to PanelAyari, and
    // it starts from what the panel currently applies rather than from the snapshot.
    _yapisik_degiskeni =
        onay_kutusu(QStringLiteral("Panel yalnız oyundayken görünsün"), ic, "_yapisik_degiskeni", b.oyuna_yapisik);
    connect(_yapisik_degiskeni, &QCheckBox::toggled, this, [this](bool acik) {
        // The panel hears of the change only once it is stored. After a failed write the box is
        // put back, and a signal would leave the panel acting on a value the file does not hold.
        if (_yaz(&PanelAyari::oyuna_yapisik, acik)) emit oyuna_yapisiklik_degisti(acik);
    });
    izgara->addWidget(_yapisik_degiskeni, 2, 0, 1, 2);

    izgara->addWidget(_ayar_kutusu(QStringLiteral("Gönderimden sonra oyunda görünmesini doğrula"), ic,
                                   "_dogrulama_degiskeni", &Ayarlar::gonderim_dogrula),
                      3, 0, 1, 2);
    izgara->addWidget(_ayar_kutusu(QStringLiteral("Türkçe harfleri sadeleştir (ş → s, ğ → g, ı → i …)"), ic,
                                   "_sadelestir_degiskeni", &Ayarlar::turkce_harfleri_sadelestir),
                      4, 0, 1, 2);
    auto* ipucu = soluk_etiket(QString::fromUtf8(panel::SADELESTIR_IPUCU), ic, 8);
    ipucu->setContentsMargins(0, 0, 0, 2);
    izgara->addWidget(ipucu, 5, 0, 1, 2);

    auto* surum = soluk_etiket(QStringLiteral("Sürüm: v") + QLatin1String(SURUM), ic, 9);
    surum->setContentsMargins(0, 6, 0, 0);
    izgara->addWidget(surum, 6, 0);
    // The text stays empty until _kur calls _guncelleme_dugmesini_tazele right after this grid.
    _guncelleme_dugmesi = ayar_dugmesi(QString(), ic, "_guncelleme_dugmesi", panel::yazi(8));
    connect(_guncelleme_dugmesi, &QPushButton::clicked, this, [this] { _guncelleme_dugmesine_basildi(); });
    izgara->addWidget(_guncelleme_dugmesi, 6, 1, Qt::AlignRight | Qt::AlignBottom);
    duzen->addLayout(izgara);
}

// QSlider works in whole numbers, so opacity travels as hundredths: 0.85 becomes position 85 and
// is emitted as 85 / 100.0 = 0.85 again. Rounding is needed because 0.57 * 100 lands just under 57
// in floating point and a plain cast would give 56.
void AyarPenceresi::_saydamlik_kaydiricisini_kur(QWidget* ic, double saydamlik) {
    _saydamlik_kaydirici = new QSlider(Qt::Horizontal, ic);
    _saydamlik_kaydirici->setObjectName(QStringLiteral("_saydamlik_kaydirici"));
    // Hundredths over the settings' range, in steps of 0.01.
    _saydamlik_kaydirici->setRange(static_cast<int>(std::lround(ayar_siniri::SAYDAMLIK.en_az * 100)),
                                   static_cast<int>(std::lround(ayar_siniri::SAYDAMLIK.en_cok * 100)));
    _saydamlik_kaydirici->setFixedWidth(150);
    _saydamlik_kaydirici->setCursor(Qt::PointingHandCursor);
    _saydamlik_kaydirici->setStyleSheet(
        QStringLiteral("QSlider{background:%1;}"
                       "QSlider::groove:horizontal{background:#303a49;height:8px;border:none;}"
                       "QSlider::handle:horizontal{background:%2;width:14px;margin:-3px 0;border:none;}")
            .arg(QLatin1String(S::ARKA_PLAN), QLatin1String(S::AKSAN)));
    // Set after the range, which would otherwise clip it, and before the connection, so the
    // opening position is not announced as a change.
    _saydamlik_kaydirici->setValue(static_cast<int>(std::lround(saydamlik * 100)));
    // Nothing is written from here. The signal fires for each step of a drag, and the panel
    // applies the value and saves it.
    connect(_saydamlik_kaydirici, &QSlider::valueChanged, this,
            [this](int deger) { emit saydamlik_degisti(deger / 100.0); });
}

void AyarPenceresi::_gecmis_kutusunu_kur(QWidget* ic, int gecmis_siniri) {
    _gecmis_degiskeni = sayi_kutusu(ic, "_gecmis_degiskeni", panel::GECMIS_EN_AZ, panel::GECMIS_EN_COK,
                                    std::clamp(gecmis_siniri, panel::GECMIS_EN_AZ, panel::GECMIS_EN_COK));
    // The handler ignores the signal's value and leaves checking, writing and announcing the limit
    // to _gecmis_sinirini_uygula. Keyboard tracking is off in sayi_kutusu, so it runs for a
    // finished number and not for its first digit.
    connect(_gecmis_degiskeni, &QSpinBox::valueChanged, this, [this] { _gecmis_sinirini_uygula(); });
}

void AyarPenceresi::_ek_ayarlari_kur(QVBoxLayout* duzen, QWidget* ic) {
    duzen->addSpacing(6);
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(4);
    izgara->setColumnStretch(1, 1);

    izgara->addWidget(_ayar_kutusu(QStringLiteral("Sohbet değişince kendiliğinden oku"), ic, "_otomatik_degiskeni",
                                   &Ayarlar::otomatik_oku),
                      0, 0, 1, 2);
    izgara->addWidget(_ayar_kutusu(QStringLiteral("Yazarken İngilizcenin geri çevirisini göster"), ic,
                                   "_geri_ceviri_degiskeni", &Ayarlar::geri_ceviri),
                      1, 0, 1, 2);
    izgara->addWidget(_ayar_kutusu(QStringLiteral("Gönderdiğim satırları listede gösterme"), ic, "_kendi_degiskeni",
                                   &Ayarlar::kendi_satirlarini_gizle),
                      2, 0, 1, 2);

    // One snapshot serves both the text size and the hidden channels, so the two come from the
    // same state. It must stay in scope while the channel boxes are built, because gizli below
    // refers into it.
    const AyarAnligi a = ayar_.anlik();
    izgara->addWidget(soluk_etiket(QStringLiteral("Yazı boyutu"), ic, 9), 3, 0);
    // A stored size outside the limits appears at the nearest bound, and since the connection is
    // made afterwards the corrected number is not written back.
    _yazi_degiskeni = sayi_kutusu(ic, "_yazi_degiskeni", panel::YAZI_EN_KUCUK, panel::YAZI_EN_BUYUK,
                                  static_cast<int>(a->yazi_boyutu));
    connect(_yazi_degiskeni, &QSpinBox::valueChanged, this, [this](int punto) {
        // As with stick-to-game, the signal follows a successful write only, so the rows never
        // change to a size that was not stored.
        if (_yaz(&Ayarlar::yazi_boyutu, punto)) emit yazi_boyutu_degisti(punto);
    });
    izgara->addWidget(_yazi_degiskeni, 3, 1, Qt::AlignLeft);

    // Hidden channels: their lines are neither translated nor listed.
    izgara->addWidget(soluk_etiket(QStringLiteral("Gizlenen kanallar"), ic, 9), 4, 0, 1, 2);
    auto* kanallar = new QGridLayout;
    kanallar->setHorizontalSpacing(8);
    kanallar->setVerticalSpacing(2);
    const std::vector<std::string>& gizli = a->gizli_kanallar;
    int i = 0;
    for (const char* kanal : panel::GIZLENEBILIR_KANALLAR) {
        // The boxes share one object name; what tells them apart is the word stored with each in
        // _kanal_kutulari. The ticks ignore letter case, so a hand-written "trade" still ticks a
        // box named "Trade".
        QCheckBox* k = onay_kutusu(QLatin1String(kanal), ic, "kanal_kutusu", kanal_gizli_mi(gizli, kanal));
        k->setFont(panel::yazi(8));
        // Each box calls the same save without saying which one changed, since the setting is a
        // single list of words and not a flag per channel.
        connect(k, &QCheckBox::toggled, this, [this] { _gizli_kanallari_kaydet(); });
        // Four boxes to a row: the fifth, with i = 4, goes to row 4 / 4 = 1 and column 4 % 4 = 0.
        kanallar->addWidget(k, i / 4, i % 4);
        _kanal_kutulari.emplace_back(kanal, k);
        ++i;
    }
    izgara->addLayout(kanallar, 5, 0, 1, 2);

    _bolge_dugmesi = ayar_dugmesi(QStringLiteral("Chat alanını seç…"), ic, "_bolge_dugmesi", panel::yazi(8, true));
    _bolge_dugmesi->setStyleSheet(panel::dugme_bicemi("#2a3341", S::METIN, "#3a4657", "#ffffff", 10));
    connect(_bolge_dugmesi, &QPushButton::clicked, this, &AyarPenceresi::bolge_secimi_istendi);
    izgara->addWidget(_bolge_dugmesi, 6, 0, 1, 2, Qt::AlignLeft);
    duzen->addLayout(izgara);
}

void AyarPenceresi::_motor_bolumunu_kur(QVBoxLayout* duzen, QWidget* ic, const Baslangic& b) {
    // Folded at first: most players keep Google and MyMemory and never need it.
    auto* ac = ayar_dugmesi(QStringLiteral("Çeviri motorları ▸"), ic, "motor_bolumu_dugmesi", panel::yazi(9, true));
    ac->setStyleSheet(panel::dugme_bicemi(S::ARKA_PLAN, S::METIN, "#2a3341", "#ffffff", 0));
    duzen->addSpacing(8);
    duzen->addWidget(ac, 0, Qt::AlignLeft);
    // Scrolled within a bounded height, so the open section never pushes the window's buttons off
    // a small screen.
    auto* kaydirma = new QScrollArea(ic);
    kaydirma->setObjectName(QStringLiteral("motor_kaydirma"));
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setMaximumHeight(MOTOR_BOLUMU_YUKSEKLIGI);
    panel::boya(kaydirma, S::ARKA_PLAN);
    // The section writes its own settings through the same owner. The braces hand it the engines
    // with a stored key and the description of how keys are kept, in that order.
    _motor_bolumu = new MotorBolumu(ayar_, {b.anahtar_kayitli, b.anahtar_saklama}, kaydirma);
    kaydirma->setWidget(_motor_bolumu);
    // Hidden to match the closed arrow on the button; both change together in the click handler
    // below.
    kaydirma->hide();
    duzen->addWidget(kaydirma);
    connect(ac, &QPushButton::clicked, this, [this, ac, kaydirma] {
        // The scroll area's visibility is itself the open or closed state, so there is no flag to
        // keep in step. isVisible is also false while a parent is hidden, which cannot mislead
        // here because a click needs a shown window.
        const bool acik = !kaydirma->isVisible();
        kaydirma->setVisible(acik);
        ac->setText(acik ? QStringLiteral("Çeviri motorları ▾") : QStringLiteral("Çeviri motorları ▸"));
        // Fits the window to the new content at once, in both directions.
        adjustSize();
    });
    // A failed write in the section takes the window's own path, so the controls return to the
    // stored values and the message appears on the same info line.
    connect(_motor_bolumu, &MotorBolumu::yazilamadi, this, [this] { _yazilamadi(); });
    // Typed keys and tries only pass through this window. The answers come back later by
    // motor_anahtari_kaydedildi and motor_denemesi_bitti.
    connect(_motor_bolumu, &MotorBolumu::anahtar_girildi, this, &AyarPenceresi::motor_anahtari_girildi);
    connect(_motor_bolumu, &MotorBolumu::deneme_istendi, this, &AyarPenceresi::motor_denenmek_istendi);
}

void AyarPenceresi::_kisayol_listesini_kur(QVBoxLayout* duzen, QWidget* ic) {
    // Hotkeys.
    duzen->addSpacing(10);
    duzen->addWidget(soluk_etiket(QStringLiteral("Kısayollar — düğmeye tıkla, sonra yeni tuşa bas"), ic, 8));
    duzen->addSpacing(3);
    auto* kisayollar = new QGridLayout;
    kisayollar->setVerticalSpacing(2);
    kisayollar->setColumnStretch(0, 1);
    int satir = 0;
    for (const panel::KisayolAlani& alan : panel::KISAYOL_ALANLARI) {
        auto* ad = new QLabel(QString::fromUtf8(alan.ad), ic);
        ad->setFont(panel::yazi(9));
        panel::boya(ad, S::ARKA_PLAN, S::METIN);
        kisayollar->addWidget(ad, satir, 0);
        // The hotkey's settings key doubles as the button's object name, and the text is the
        // stored combination in its display form.
        auto* d = ayar_dugmesi(panel::kisayol_gosterimi(ayar_.anlik()->kisayol(alan.anahtar)), ic, alan.anahtar,
                               panel::yazi(8));
        // A fixed width of 16 digits keeps the column still when a capture or a new combination
        // changes the text.
        d->setFixedWidth(16 * QFontMetrics(d->font()).horizontalAdvance(QLatin1Char('0')));
        d->setStyleSheet(kisayol_dugme_bicemi(S::METIN));
        // An own copy, so the click handler and the list entry below do not depend on the table's
        // string.
        const std::string anahtar = alan.anahtar;
        connect(d, &QPushButton::clicked, this, [this, anahtar] { _yakalamayi_baslat(anahtar); });
        kisayollar->addWidget(d, satir, 1, Qt::AlignRight);
        // Lets _kisayol_dugmesi find the button from the settings key during a capture or a
        // refresh.
        _kisayol_dugmeleri.emplace_back(anahtar, d);
        ++satir;
    }
    duzen->addLayout(kisayollar);
}

// The message line, then notes and closing.
void AyarPenceresi::_alt_bolumu_kur(QVBoxLayout* duzen, QWidget* ic) {
    duzen->addSpacing(6);
    _bilgi = soluk_etiket(QString(), ic, 8);
    _bilgi->setObjectName(QStringLiteral("_ayar_bilgi"));
    _bilgi->setWordWrap(true);
    // The fixed width makes long messages wrap instead of widening a window that follows its
    // layout. The height below reserves three lines: with a line spacing of 15 pixels and no
    // margins, 3 * 15 = 45 pixels.
    _bilgi->setFixedWidth(280);
    // Room for three lines from the start: a message that appears never grows the window or
    // moves its buttons.
    _bilgi->setFixedHeight(3 * QFontMetrics(_bilgi->font()).lineSpacing() + _bilgi->contentsMargins().top() +
                           _bilgi->contentsMargins().bottom());
    // A one-line message sits at the top of the reserved space rather than floating in its middle.
    _bilgi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    duzen->addWidget(_bilgi);

    duzen->addSpacing(8);
    auto* alt = new QHBoxLayout;
    _not_al_dugmesi = ayar_dugmesi(QStringLiteral("NOT AL"), ic, "_not_al_dugmesi", panel::yazi(8, true));
    _not_al_dugmesi->setStyleSheet(panel::dugme_bicemi("#2a3341", S::METIN, "#3a4657", "#ffffff", 10));
    connect(_not_al_dugmesi, &QPushButton::clicked, this, &AyarPenceresi::not_al_istendi);
    alt->addWidget(_not_al_dugmesi);
    alt->addStretch(1);
    auto* kapat = ayar_dugmesi(QStringLiteral("Kapat"), ic, "_ayar_kapat_dugmesi", panel::yazi(9, true));
    kapat->setStyleSheet(panel::dugme_bicemi("#187ca5", "#ffffff", "#2197c6", "#ffffff", 12));
    connect(kapat, &QPushButton::clicked, this, &AyarPenceresi::kapatma_istendi);
    alt->addWidget(kapat);
    duzen->addLayout(alt);
}

}  // namespace tarvix
