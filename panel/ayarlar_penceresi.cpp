// The settings window: building it, opening and closing, each control's handler, hotkey capture,
// the update button and dragging the window.

#include "panel/ayarlar_penceresi.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/surum.h"
#include "panel/panel.h"
#include "panel/panel_ic.h"

namespace tarvix {
namespace panel {

bool degistirici_keysym_mi(std::string_view keysym) {
    return std::find(DEGISTIRICI_KEYSYMLER.begin(), DEGISTIRICI_KEYSYMLER.end(), keysym) !=
           DEGISTIRICI_KEYSYMLER.end();
}

namespace {

// "f" and the number for "F1".."F12" (either case); none for anything else.
std::optional<std::string> f_tusu(std::string_view keysym) {
    if (keysym.size() < 2 || keysym.size() > 4 || (keysym[0] != 'F' && keysym[0] != 'f')) return std::nullopt;
    int sayi = 0;
    for (char c : keysym.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        sayi = sayi * 10 + (c - '0');
    }
    if (sayi < 1 || sayi > 12) return std::nullopt;
    return "f" + std::to_string(sayi);
}

}  // namespace

std::optional<std::string> kisayol_yakala(int durum, std::string_view keysym) {
    if (keysym.empty() || degistirici_keysym_mi(keysym) || keysym == "Escape") return std::nullopt;

    std::optional<std::string> kelime;
    bool f = false;
    for (const auto& [ad, karsilik] : KEYSYM_ESLEME)
        if (ad == keysym) kelime = std::string(karsilik);
    if (!kelime) {
        const QList<uint> harfler = QString::fromUtf8(keysym.data(), static_cast<qsizetype>(keysym.size())).toUcs4();
        if (harfler.size() == 1) {
            // One character: only a–z and 0–9; other letters (Turkish ones too) have no key code.
            if (!QChar::isLetterOrNumber(harfler[0])) return std::nullopt;
            const uint k = QChar::toLower(harfler[0]);
            if (!((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9'))) return std::nullopt;
            kelime = std::string(1, static_cast<char>(k));
        } else if ((kelime = f_tusu(keysym))) {
            f = true;
        } else {
            return std::nullopt;
        }
    }

    std::string sonuc;
    if (durum & DURUM_CTRL) sonuc += "ctrl+";
    if (durum & DURUM_ALT) sonuc += "alt+";
    if (durum & DURUM_SHIFT) sonuc += "shift+";
    if (!f && !(durum & (DURUM_CTRL | DURUM_ALT))) return std::nullopt;
    return sonuc + *kelime;
}

TusBasimi tus_basimi(int tus, Qt::KeyboardModifiers degistiriciler) {
    TusBasimi t;
    if (degistiriciler & Qt::ShiftModifier) t.durum |= DURUM_SHIFT;
    if (degistiriciler & Qt::ControlModifier) t.durum |= DURUM_CTRL;
    if (degistiriciler & Qt::AltModifier) t.durum |= DURUM_ALT;

    static const std::pair<int, const char*> adlar[] = {
        {Qt::Key_Return, "Return"},   {Qt::Key_Enter, "Return"},     {Qt::Key_Space, "space"},
        {Qt::Key_Tab, "Tab"},         {Qt::Key_Backtab, "Tab"},      {Qt::Key_Insert, "Insert"},
        {Qt::Key_Delete, "Delete"},   {Qt::Key_Home, "Home"},        {Qt::Key_End, "End"},
        {Qt::Key_PageUp, "Prior"},    {Qt::Key_PageDown, "Next"},    {Qt::Key_Left, "Left"},
        {Qt::Key_Up, "Up"},           {Qt::Key_Right, "Right"},      {Qt::Key_Down, "Down"},
        {Qt::Key_Escape, "Escape"},   {Qt::Key_Shift, "Shift_L"},    {Qt::Key_Control, "Control_L"},
        {Qt::Key_Alt, "Alt_L"},       {Qt::Key_AltGr, "Alt_R"},      {Qt::Key_Meta, "Win_L"},
        {Qt::Key_Super_L, "Super_L"}, {Qt::Key_Super_R, "Super_R"}, {Qt::Key_NumLock, "Num_Lock"},
        {Qt::Key_CapsLock, "Caps_Lock"},
    };
    for (const auto& [k, ad] : adlar)
        if (k == tus) {
            t.keysym = ad;
            return t;
        }
    if (tus >= Qt::Key_F1 && tus <= Qt::Key_F35) {
        t.keysym = "F" + std::to_string(tus - Qt::Key_F1 + 1);
        return t;
    }
    // Printable keys carry their (upper-case) character as the key code.
    if (tus > 0 && tus < 0x110000 && QChar::isLetterOrNumber(static_cast<char32_t>(tus))) {
        const char32_t harf = QChar::toLower(static_cast<char32_t>(tus));
        t.keysym = QString::fromUcs4(&harf, 1).toStdString();
    }
    return t;
}

std::string ayar_metni(const Json& deger) {
    if (deger.is_string()) return deger.get<std::string>();
    if (deger.is_null()) return {};
    return deger.dump();
}

std::optional<std::string> kisayol_catisiyor(const Json& ayarlar, std::string_view anahtar, std::string_view metin) {
    const auto yeni = ayar::kisayol_coz(metin);
    if (!yeni) return std::nullopt;
    for (const KisayolAlani& alan : KISAYOL_ALANLARI) {
        if (anahtar == alan.anahtar) continue;
        const auto mevcut = ayar::kisayol_coz(ayar_metni(ayar::uye(ayarlar, alan.anahtar)));
        // Compared as parsed pairs: "ctrl+alt+o" and "alt+ctrl+o" are one combination.
        if (mevcut && *mevcut == *yeni) return std::string(alan.ad);
    }
    return std::nullopt;
}

QString kisayol_gosterimi(std::string_view metin) {
    return QString::fromUtf8(metin.data(), static_cast<qsizetype>(metin.size())).toUpper();
}

GuncellemeGorunumu guncelleme_gorunumu(const std::optional<GuncellemeKaydi>& bilgi) {
    if (bilgi && !bilgi->surum.empty())
        return {QStringLiteral("v") + QString::fromStdString(bilgi->surum) + QStringLiteral(" sürümüne GÜNCELLE"),
                true};
    return {QStringLiteral("Güncellemeyi denetle"), false};
}

QPoint ayar_penceresi_yeri(const QRect& panel, int genislik) {
    return {std::max(0, panel.x() + panel.width() - genislik), panel.y() + 32};
}

}  // namespace panel

// ---- The window ------------------------------------------------------------------------------

AyarPenceresi::AyarPenceresi()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName(QStringLiteral("TarvixAyarlari"));
    setWindowTitle(QStringLiteral("Tarvix Ayarlar"));
    // Holds the keyboard focus during a capture, whatever control was used before.
    setFocusPolicy(Qt::StrongFocus);
}

void AyarPenceresi::closeEvent(QCloseEvent* olay) {
    olay->ignore();
    if (kapatma_istegi) kapatma_istegi();
}
void AyarPenceresi::mousePressEvent(QMouseEvent* olay) {
    if (olay->button() == Qt::LeftButton && basildi) basildi(olay);
}
void AyarPenceresi::mouseMoveEvent(QMouseEvent* olay) {
    if (surukleniyor) surukleniyor(olay);
}
void AyarPenceresi::mouseReleaseEvent(QMouseEvent* olay) {
    if (olay->button() == Qt::LeftButton && birakildi) birakildi(olay);
}

namespace {

// Every key press of the settings window, whichever of its controls has the focus.
class AyarTusFiltresi : public QObject {
public:
    AyarTusFiltresi(QWidget* pencere, std::function<bool(QKeyEvent*)> isle)
        : pencere_(pencere), isle_(std::move(isle)) {}

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() != QEvent::KeyPress || !pencere_) return false;
        auto* arac = qobject_cast<QWidget*>(nesne);
        if (!arac || arac->window() != pencere_) return false;
        return isle_(static_cast<QKeyEvent*>(olay));
    }

private:
    QPointer<QWidget> pencere_;
    std::function<bool(QKeyEvent*)> isle_;
};

QString kisayol_dugme_bicemi(const char* renk) {
    return panel::dugme_bicemi("#202936", renk, "#2a3341", "#ffffff", 4);
}

QPushButton* ayar_dugmesi(const QString& metin, QWidget* ust, const char* ad, const QFont& yazi) {
    auto* d = new QPushButton(metin, ust);
    d->setObjectName(QLatin1String(ad));
    d->setFlat(true);
    d->setCursor(Qt::PointingHandCursor);
    d->setFocusPolicy(Qt::NoFocus);
    d->setFont(yazi);
    return d;
}

QLabel* soluk_etiket(const QString& metin, QWidget* ust, double punto, const char* arka) {
    auto* e = new QLabel(metin, ust);
    e->setTextFormat(Qt::PlainText);
    e->setFont(panel::yazi(punto));
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel::boya(e, arka, PanelSabitleri::SOLUK);
    return e;
}

QCheckBox* onay_kutusu(const QString& metin, QWidget* ust, const char* ad) {
    auto* k = new QCheckBox(metin, ust);
    k->setObjectName(QLatin1String(ad));
    k->setFont(panel::yazi(9));
    k->setCursor(Qt::PointingHandCursor);
    k->setStyleSheet(QStringLiteral("QCheckBox{color:%1;background:%2;}"
                                    "QCheckBox::indicator{background:%3;border:1px solid #445168;width:11px;height:11px;}"
                                    "QCheckBox::indicator:checked{background:%4;}")
                         .arg(QLatin1String(PanelSabitleri::METIN), QLatin1String(PanelSabitleri::ARKA_PLAN),
                              QLatin1String(PanelSabitleri::GIRDI_ARKA_PLAN), QLatin1String(PanelSabitleri::AKSAN)));
    return k;
}

bool ayar_etkilesimli_mi(QWidget* arac, QWidget* pencere) {
    for (QWidget* w = arac; w && w != pencere; w = w->parentWidget())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w))
            return true;
    return false;
}

}  // namespace

void AyarDurumuSil::operator()(AyarDurumu* a) const {
    if (a) {
        delete a->tus_filtresi;
        delete a->_ayar_penceresi;  // a top-level window of its own, not a child of the panel
    }
    delete a;
}

void Panel::_ayar_durumunu_kur() { _ayar.reset(new AyarDurumu); }

bool Panel::_ayar_penceresi_acik() const { return _ayar && _ayar->_ayar_penceresi; }

// ---- Opening and closing ---------------------------------------------------------------------

void Panel::ayarlar_ac() {
    if (_kapaniyor || !kok_) return;
    AyarDurumu& a = *_ayar;
    if (a._ayar_penceresi) {
        a._ayar_penceresi->raise();
        a._ayar_penceresi->activateWindow();
        a._ayar_penceresi->setFocus(Qt::OtherFocusReason);
        return;
    }

    auto* pencere = new AyarPenceresi;
    a._ayar_penceresi = pencere;
    a._kisayol_dugmeleri_ayar.clear();
    a._yakalanan_anahtar.reset();
    a._ayar_surukleme.reset();
    pencere->setWindowOpacity(_saydamlik);
    panel::boya(pencere, "#445168");  // seen as the 1-pixel border
    _ayar_penceresini_kur();

    pencere->kapatma_istegi = [this] { _ayarlar_kapat(); };
    pencere->basildi = [this](QMouseEvent* e) { _ayar_suruklemeyi_baslat(e); };
    pencere->surukleniyor = [this](QMouseEvent* e) { _ayar_surukle(e); };
    pencere->birakildi = [this](QMouseEvent*) { _ayar->_ayar_surukleme.reset(); };
    auto* filtre = new AyarTusFiltresi(pencere, [this](QKeyEvent* e) { return _ayar_tusu_basildi(e); });
    qApp->installEventFilter(filtre);
    a.tus_filtresi = filtre;

    pencere->layout()->activate();
    pencere->adjustSize();
    pencere->move(panel::ayar_penceresi_yeri(kok_->geometry(), pencere->width()));
    const auto kimlik = static_cast<platform::PencereKimligi>(pencere->winId());

    a._ayar_onceki_pencere.reset();
    try {
        const platform::PencereKimligi on = on_plan_.on_pencere();
        if (on != 0 && on != _hwnd) a._ayar_onceki_pencere = on;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "on pencere sorulamadi:" << e.what();
    }
    _ipucunu_gizle();
    // The visibility poll keeps the panel hidden while the window is open (and retries a failed
    // hide).
    if (_gizle()) _gizlendi = true;

    pencere->show();
    try {
        // No taskbar button; unlike the panel it stays activatable, since it needs the keyboard.
        bicem_.gorev_cubugu_dugmesi(kimlik, false);
        bicem_.en_ustte_tut(kimlik, true);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "ayar penceresi bicemi:" << e.what();
    }
    pencere->raise();
    pencere->activateWindow();
    try {
        on_plan_.one_al(kimlik);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "ayar penceresi one alinamadi:" << e.what();
    }
    pencere->setFocus(Qt::OtherFocusReason);
}

void Panel::_ayarlar_kapat() {
    if (!_ayar) return;
    AyarDurumu& a = *_ayar;
    a._yakalanan_anahtar.reset();
    QPointer<AyarPenceresi> pencere = a._ayar_penceresi;
    const bool vardi = !pencere.isNull();
    a._ayar_penceresi = nullptr;
    a._kisayol_dugmeleri_ayar.clear();
    a._guncelleme_dugmesi = nullptr;
    a._ayar_bilgi = nullptr;
    a._saydamlik_kaydirici = nullptr;
    a._gecmis_degiskeni = nullptr;
    a._yapisik_degiskeni = a._dogrulama_degiskeni = a._sadelestir_degiskeni = nullptr;
    a._not_al_dugmesi = a._kapat_dugmesi = nullptr;
    a._ayar_surukleme.reset();
    if (a.tus_filtresi) {
        qApp->removeEventFilter(a.tus_filtresi);
        a.tus_filtresi->deleteLater();
        a.tus_filtresi = nullptr;
    }
    if (pencere) {
        // Later: this may run inside one of the window's own events (Escape, a button).
        pencere->hide();
        pencere->deleteLater();
    }

    if (vardi && !_elle_gizli && !_kapaniyor && _goster()) {
        try {
            bicem_.en_ustte_tut(_hwnd, true);
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "en ustte tutulamadi:" << e.what();
        }
        _gizlendi = false;
    }

    const std::optional<platform::PencereKimligi> onceki = a._ayar_onceki_pencere;
    a._ayar_onceki_pencere.reset();
    if (!onceki) return;
    try {
        if (on_plan_.pencere_mi(*onceki)) _one_geri_ver(*onceki);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "on plan geri verilemedi:" << e.what();
    }
}

// ---- Building --------------------------------------------------------------------------------

void Panel::_ayar_penceresini_kur() {
    AyarDurumu& a = *_ayar;
    AyarPenceresi* pencere = a._ayar_penceresi;
    auto* dis = new QVBoxLayout(pencere);
    dis->setContentsMargins(1, 1, 1, 1);
    dis->setSizeConstraint(QLayout::SetFixedSize);
    auto* ic = new QFrame(pencere);
    ic->setObjectName(QStringLiteral("ic"));
    panel::boya(ic, ARKA_PLAN);
    dis->addWidget(ic);
    auto* duzen = new QVBoxLayout(ic);
    duzen->setContentsMargins(12, 10, 12, 10);
    duzen->setSpacing(0);

    // Title strip.
    auto* ust = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("Ayarlar"), ic);
    baslik->setFont(panel::yazi(10, true));
    panel::boya(baslik, ARKA_PLAN, METIN);
    ust->addWidget(baslik);
    ust->addStretch(1);
    auto* x = ayar_dugmesi(QStringLiteral("×"), ic, "_ayar_x_dugmesi", panel::yazi(11));
    x->setStyleSheet(panel::dugme_bicemi(ARKA_PLAN, SOLUK, HATA, "#ffffff", 0));
    x->setFixedWidth(3 * QFontMetrics(x->font()).horizontalAdvance(QLatin1Char('0')) + 4);
    connect(x, &QPushButton::clicked, this, [this] { _ayarlar_kapat(); });
    ust->addWidget(x);
    duzen->addLayout(ust);
    duzen->addSpacing(8);

    // Settings grid.
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(4);
    izgara->setColumnStretch(1, 1);
    auto etiket = [&](const char* metin, int satir) {
        izgara->addWidget(soluk_etiket(QString::fromUtf8(metin), ic, 9, ARKA_PLAN), satir, 0);
    };

    etiket("Saydamlık", 0);
    a._saydamlik_kaydirici = new QSlider(Qt::Horizontal, ic);
    a._saydamlik_kaydirici->setObjectName(QStringLiteral("_saydamlik_kaydirici"));
    a._saydamlik_kaydirici->setRange(35, 100);  // hundredths: 0.35 to 1.0 in steps of 0.01
    a._saydamlik_kaydirici->setFixedWidth(150);
    a._saydamlik_kaydirici->setCursor(Qt::PointingHandCursor);
    a._saydamlik_kaydirici->setStyleSheet(
        QStringLiteral("QSlider{background:%1;}"
                       "QSlider::groove:horizontal{background:#303a49;height:8px;border:none;}"
                       "QSlider::handle:horizontal{background:%2;width:14px;margin:-3px 0;border:none;}")
            .arg(QLatin1String(ARKA_PLAN), QLatin1String(AKSAN)));
    a._saydamlik_kaydirici->setValue(static_cast<int>(std::lround(_saydamlik * 100)));
    connect(a._saydamlik_kaydirici, &QSlider::valueChanged, this,
            [this](int deger) { _saydamlik_degisti(QString::number(deger / 100.0, 'f', 2)); });
    izgara->addWidget(a._saydamlik_kaydirici, 0, 1, Qt::AlignLeft);

    etiket("Geçmiş satır sayısı", 1);
    a._gecmis_degiskeni = new QSpinBox(ic);
    a._gecmis_degiskeni->setObjectName(QStringLiteral("_gecmis_degiskeni"));
    a._gecmis_degiskeni->setRange(panel::GECMIS_EN_AZ, panel::GECMIS_EN_COK);
    a._gecmis_degiskeni->setValue(std::clamp(_gecmis_siniri, panel::GECMIS_EN_AZ, panel::GECMIS_EN_COK));
    // Typed digits apply on Enter or leaving the box, not per keystroke: typing "25" must not
    // first apply 2 and destroy rows.
    a._gecmis_degiskeni->setKeyboardTracking(false);
    a._gecmis_degiskeni->setFont(panel::yazi(9));
    a._gecmis_degiskeni->setFixedWidth(QFontMetrics(a._gecmis_degiskeni->font()).horizontalAdvance(QStringLiteral("00000")) + 24);
    a._gecmis_degiskeni->setStyleSheet(
        QStringLiteral("QSpinBox{background:#202936;color:%1;border:none;}"
                       "QSpinBox::up-button,QSpinBox::down-button{background:#2a3341;}")
            .arg(QLatin1String(METIN)));
    connect(a._gecmis_degiskeni, &QSpinBox::valueChanged, this, [this] { _gecmis_sinirini_uygula(); });
    izgara->addWidget(a._gecmis_degiskeni, 1, 1, Qt::AlignLeft);

    a._yapisik_degiskeni = onay_kutusu(QStringLiteral("Panel yalnız oyundayken görünsün"), ic, "_yapisik_degiskeni");
    a._yapisik_degiskeni->setChecked(_oyuna_yapisik);
    connect(a._yapisik_degiskeni, &QCheckBox::toggled, this, [this] { _yapisikligi_uygula(); });
    izgara->addWidget(a._yapisik_degiskeni, 2, 0, 1, 2);

    a._dogrulama_degiskeni =
        onay_kutusu(QStringLiteral("Gönderimden sonra oyunda görünmesini doğrula"), ic, "_dogrulama_degiskeni");
    const Json dogrula = ayar.al("gonderim_dogrula");
    a._dogrulama_degiskeni->setChecked(dogrula.is_boolean() ? dogrula.get<bool>() : true);
    connect(a._dogrulama_degiskeni, &QCheckBox::toggled, this,
            [this](bool acik) { _genel_ayari_kaydet("gonderim_dogrula", acik); });
    izgara->addWidget(a._dogrulama_degiskeni, 3, 0, 1, 2);

    a._sadelestir_degiskeni =
        onay_kutusu(QStringLiteral("Türkçe harfleri sadeleştir (ş → s, ğ → g, ı → i …)"), ic, "_sadelestir_degiskeni");
    const Json sade = ayar.al("turkce_harfleri_sadelestir");
    a._sadelestir_degiskeni->setChecked(sade.is_boolean() && sade.get<bool>());
    connect(a._sadelestir_degiskeni, &QCheckBox::toggled, this,
            [this](bool acik) { _genel_ayari_kaydet("turkce_harfleri_sadelestir", acik); });
    izgara->addWidget(a._sadelestir_degiskeni, 4, 0, 1, 2);
    auto* ipucu = soluk_etiket(QString::fromUtf8(panel::SADELESTIR_IPUCU), ic, 8, ARKA_PLAN);
    ipucu->setContentsMargins(0, 0, 0, 2);
    izgara->addWidget(ipucu, 5, 0, 1, 2);

    auto* surum = soluk_etiket(QStringLiteral("Sürüm: v") + QLatin1String(SURUM), ic, 9, ARKA_PLAN);
    surum->setContentsMargins(0, 6, 0, 0);
    izgara->addWidget(surum, 6, 0);
    a._guncelleme_dugmesi = ayar_dugmesi(QString(), ic, "_guncelleme_dugmesi", panel::yazi(8));
    connect(a._guncelleme_dugmesi, &QPushButton::clicked, this, [this] { _guncelleme_dugmesine_basildi(); });
    izgara->addWidget(a._guncelleme_dugmesi, 6, 1, Qt::AlignRight | Qt::AlignBottom);
    duzen->addLayout(izgara);
    _guncelleme_dugmesini_tazele();

    // Hotkeys.
    duzen->addSpacing(10);
    duzen->addWidget(soluk_etiket(QStringLiteral("Kısayollar — düğmeye tıkla, sonra yeni tuşa bas"), ic, 8, ARKA_PLAN));
    duzen->addSpacing(3);
    auto* kisayollar = new QGridLayout;
    kisayollar->setVerticalSpacing(2);
    kisayollar->setColumnStretch(0, 1);
    int satir = 0;
    for (const panel::KisayolAlani& alan : KISAYOL_ALANLARI) {
        auto* ad = new QLabel(QString::fromUtf8(alan.ad), ic);
        ad->setFont(panel::yazi(9));
        panel::boya(ad, ARKA_PLAN, METIN);
        kisayollar->addWidget(ad, satir, 0);
        auto* d = ayar_dugmesi(panel::kisayol_gosterimi(panel::ayar_metni(ayar.al(alan.anahtar))), ic,
                               alan.anahtar, panel::yazi(8));
        d->setFixedWidth(16 * QFontMetrics(d->font()).horizontalAdvance(QLatin1Char('0')));
        d->setStyleSheet(kisayol_dugme_bicemi(METIN));
        const std::string anahtar = alan.anahtar;
        connect(d, &QPushButton::clicked, this, [this, anahtar] { _yakalamayi_baslat(anahtar); });
        kisayollar->addWidget(d, satir, 1, Qt::AlignRight);
        a._kisayol_dugmeleri_ayar.emplace_back(anahtar, d);
        ++satir;
    }
    duzen->addLayout(kisayollar);

    duzen->addSpacing(6);
    a._ayar_bilgi = soluk_etiket(QString(), ic, 8, ARKA_PLAN);
    a._ayar_bilgi->setObjectName(QStringLiteral("_ayar_bilgi"));
    a._ayar_bilgi->setWordWrap(true);
    a._ayar_bilgi->setFixedWidth(280);
    duzen->addWidget(a._ayar_bilgi);

    duzen->addSpacing(8);
    auto* alt = new QHBoxLayout;
    a._not_al_dugmesi = ayar_dugmesi(QStringLiteral("NOT AL"), ic, "_not_al_dugmesi", panel::yazi(8, true));
    a._not_al_dugmesi->setStyleSheet(panel::dugme_bicemi("#2a3341", METIN, "#3a4657", "#ffffff", 10));
    connect(a._not_al_dugmesi, &QPushButton::clicked, this, [this] {
        _ayarlar_kapat();
        not_moduna_gec();
    });
    alt->addWidget(a._not_al_dugmesi);
    alt->addStretch(1);
    a._kapat_dugmesi = ayar_dugmesi(QStringLiteral("Kapat"), ic, "_ayar_kapat_dugmesi", panel::yazi(9, true));
    a._kapat_dugmesi->setStyleSheet(panel::dugme_bicemi("#187ca5", "#ffffff", "#2197c6", "#ffffff", 12));
    connect(a._kapat_dugmesi, &QPushButton::clicked, this, [this] { _ayarlar_kapat(); });
    alt->addWidget(a._kapat_dugmesi);
    duzen->addLayout(alt);
    for (QPushButton* d : ic->findChildren<QPushButton*>()) d->setMinimumHeight(22);
}

// ---- Controls --------------------------------------------------------------------------------

void Panel::_ayar_bilgi_yaz(const QString& metin, const std::string& tur) {
    if (!_ayar || !_ayar->_ayar_bilgi) return;
    _ayar->_ayar_bilgi->setText(metin);
    panel::boya(_ayar->_ayar_bilgi, ARKA_PLAN, tur == tarvix::UYARI ? UYARI : SOLUK);
}

void Panel::_ayar_saydamligini_uygula() {
    if (_ayar && _ayar->_ayar_penceresi) _ayar->_ayar_penceresi->setWindowOpacity(_saydamlik);
}

void Panel::_gecmis_sinirini_uygula() {
    if (!_ayar || !_ayar->_gecmis_degiskeni) return;
    const int sinir = std::clamp(_ayar->_gecmis_degiskeni->value(), panel::GECMIS_EN_AZ, panel::GECMIS_EN_COK);
    _gecmis_siniri_degistir(sinir);
    _genel_ayari_kaydet("gecmis_satir", sinir);
}

void Panel::_yapisikligi_uygula() {
    if (!_ayar || !_ayar->_yapisik_degiskeni) return;
    _oyuna_yapisik = _ayar->_yapisik_degiskeni->isChecked();
    _panel_alt_ayarini_kaydet("oyuna_yapisik", _oyuna_yapisik);
}

void Panel::_genel_ayari_kaydet(const std::string& anahtar, const Json& deger) {
    try {
        ayar.dosyaya_yaz(anahtar, deger);  // mirrors the key into the map once written
        return;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "ayar yazilamadi:" << anahtar.c_str() << e.what();
    }
    durum(panel::AYAR_YAZILAMADI, tarvix::HATA);
    // The change holds in memory until the program ends.
    ayar.koy(anahtar, deger);
}

void Panel::_panel_alt_ayarini_kaydet(const std::string& anahtar, const Json& deger) {
    try {
        ayar.dosyaya_yaz("panel", anahtar, deger);
        return;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "panel ayari yazilamadi:" << anahtar.c_str() << e.what();
    }
    durum(panel::AYAR_YAZILAMADI, tarvix::HATA);
    Json panel_ayari = ayar.al("panel");
    if (!panel_ayari.is_object()) panel_ayari = Json::object();
    panel_ayari[anahtar] = deger;
    ayar.koy("panel", std::move(panel_ayari));
}

// ---- Update button ---------------------------------------------------------------------------

void Panel::guncelleme_bilgisi_ayarla(const GuncellemeKaydi& kayit) {
    _guncelleme = kayit;
    _guncelleme_dugmesini_tazele();
}

void Panel::_guncelleme_dugmesini_tazele() {
    if (!_ayar || !_ayar->_ayar_penceresi || !_ayar->_guncelleme_dugmesi) return;
    QPushButton* d = _ayar->_guncelleme_dugmesi;
    const panel::GuncellemeGorunumu g = panel::guncelleme_gorunumu(_guncelleme);
    d->setText(g.metin);
    d->setFont(panel::yazi(8, g.kurulum));
    d->setStyleSheet(g.kurulum ? panel::dugme_bicemi(AKSAN, "#08131b", "#2a3341", "#ffffff", 8)
                               : panel::dugme_bicemi("#202936", METIN, "#2a3341", "#ffffff", 8));
}

void Panel::_guncelleme_dugmesine_basildi() {
    if (!_ayar || !_ayar->_guncelleme_dugmesi) return;
    if (panel::guncelleme_gorunumu(_guncelleme).kurulum) {
        if (!olaylar.guncelleme_kur) return;
        _ayar_bilgi_yaz(QString::fromUtf8(panel::GUNCELLEME_INIYOR), BILGI);
        _ayar->_guncelleme_dugmesi->setEnabled(false);
        try {
            olaylar.guncelleme_kur();
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "guncelleme_kur:" << e.what();
        }
        return;
    }
    if (!olaylar.guncelleme_denetle) return;
    _ayar_bilgi_yaz(QString::fromUtf8(panel::GUNCELLEME_DENETLENIYOR), BILGI);
    try {
        olaylar.guncelleme_denetle(false);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "guncelleme_denetle:" << e.what();
    }
    // Tied to the window: a window closed meanwhile takes the refresh with it.
    QTimer::singleShot(panel::GUNCELLEME_TAZELEME_MS, _ayar->_ayar_penceresi.data(),
                       [this] { _guncelleme_dugmesini_tazele(); });
}

// ---- Hotkey capture --------------------------------------------------------------------------

std::optional<std::string> Panel::_kisayol_catisiyor(const Json& ayarlar, std::string_view anahtar,
                                                     std::string_view metin) {
    return panel::kisayol_catisiyor(ayarlar, anahtar, metin);
}

namespace {
QPushButton* dugmesi(const AyarDurumu& a, const std::string& anahtar) {
    for (const auto& [k, d] : a._kisayol_dugmeleri_ayar)
        if (k == anahtar) return d;
    return nullptr;
}
}  // namespace

void Panel::_yakalamayi_baslat(const std::string& anahtar) {
    if (!_ayar || !_ayar->_ayar_penceresi) return;
    _yakalamayi_iptal_et();
    AyarDurumu& a = *_ayar;
    a._yakalanan_anahtar = anahtar;
    if (QPushButton* d = dugmesi(a, anahtar)) {
        d->setText(QString::fromUtf8(panel::YAKALAMA_BEKLIYOR));
        d->setStyleSheet(kisayol_dugme_bicemi(UYARI));
    }
    _ayar_bilgi_yaz(QString::fromUtf8(panel::YAKALAMA_BASLADI), BILGI);
    a._ayar_penceresi->activateWindow();
    a._ayar_penceresi->setFocus(Qt::OtherFocusReason);
}

void Panel::_yakalamayi_iptal_et() {
    if (!_ayar) return;
    AyarDurumu& a = *_ayar;
    const std::optional<std::string> anahtar = a._yakalanan_anahtar;
    a._yakalanan_anahtar.reset();
    if (!anahtar) return;
    if (QPushButton* d = dugmesi(a, *anahtar)) {
        d->setText(panel::kisayol_gosterimi(panel::ayar_metni(ayar.al(*anahtar))));
        d->setStyleSheet(kisayol_dugme_bicemi(METIN));
    }
}

bool Panel::_ayar_tusu_basildi(QKeyEvent* olay) {
    if (!_ayar || !_ayar->_ayar_penceresi) return false;
    AyarDurumu& a = *_ayar;
    if (!a._yakalanan_anahtar) {
        if (olay->key() != Qt::Key_Escape) return false;
        _ayarlar_kapat();
        return true;
    }
    if (olay->key() == Qt::Key_Escape) {
        _yakalamayi_iptal_et();
        _ayar_bilgi_yaz(QString::fromUtf8(panel::YAKALAMA_VAZGECILDI), BILGI);
        return true;
    }
    const panel::TusBasimi tus = panel::tus_basimi(olay->key(), olay->modifiers());
    if (panel::degistirici_keysym_mi(tus.keysym)) return true;  // keep waiting for the key

    const std::optional<std::string> metin = panel::kisayol_yakala(tus.durum, tus.keysym);
    if (!metin) {
        _ayar_bilgi_yaz(QString::fromUtf8(panel::TEK_BASINA_OLAMAZ), tarvix::UYARI);
        return true;
    }
    if (!ayar::kisayol_coz(*metin)) {
        _ayar_bilgi_yaz(QString::fromUtf8(panel::DESTEKLENMIYOR), tarvix::UYARI);
        return true;
    }
    const std::string anahtar = *a._yakalanan_anahtar;
    const QString gosterim = panel::kisayol_gosterimi(*metin);
    if (const auto ad = _kisayol_catisiyor(ayar.kopya(), anahtar, *metin)) {
        _ayar_bilgi_yaz(gosterim + QStringLiteral(" zaten '") + QString::fromStdString(*ad) +
                            QStringLiteral("' için kullanılıyor."),
                        tarvix::UYARI);
        return true;
    }

    a._yakalanan_anahtar.reset();
    _genel_ayari_kaydet(anahtar, *metin);
    if (QPushButton* d = dugmesi(a, anahtar)) {
        d->setText(gosterim);
        d->setStyleSheet(kisayol_dugme_bicemi(METIN));
    }
    if (olaylar.kisayollar_degisti) {
        try {
            olaylar.kisayollar_degisti();
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "kisayollar tazelenemedi:" << e.what();
            durum(panel::TAZELENEMEDI, tarvix::UYARI);
        } catch (...) {
            durum(panel::TAZELENEMEDI, tarvix::UYARI);
        }
    }
    _ayar_bilgi_yaz(QStringLiteral("Kaydedildi: ") + gosterim, BILGI);
    return true;
}

// ---- Dragging --------------------------------------------------------------------------------

void Panel::_ayar_suruklemeyi_baslat(QMouseEvent* olay) {
    if (!_ayar || !_ayar->_ayar_penceresi) return;
    AyarPenceresi* pencere = _ayar->_ayar_penceresi;
    if (ayar_etkilesimli_mi(pencere->childAt(olay->position().toPoint()), pencere)) return;
    _ayar->_ayar_surukleme = AyarDurumu::Surukleme{olay->globalPosition().toPoint(), pencere->pos()};
}

void Panel::_ayar_surukle(QMouseEvent* olay) {
    if (!_ayar || !_ayar->_ayar_surukleme || !_ayar->_ayar_penceresi) return;
    const auto& s = *_ayar->_ayar_surukleme;
    _ayar->_ayar_penceresi->move(s.pencere + (olay->globalPosition().toPoint() - s.imlec));
}

}  // namespace tarvix
