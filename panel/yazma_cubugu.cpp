// The compose bar: its widgets, the keys of its entries, previews and confirming a message.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "core/qmetin.h"
#include "panel/hesap.h"
#include "panel/gorunum.h"
#include "panel/yazma.h"

namespace tarvix {

namespace {

using S = PanelSabitleri;

// The sides are `%3` and the height `%4` because a style sheet's padding names the vertical value
// first: `yan` 7 and `dikey` 2 give "padding:2px 7px".
QString kucuk_dugme_bicemi(const char* arka, const char* metin, int yan, int dikey) {
    return QStringLiteral(
               "QPushButton{background:%1;color:%2;border:none;padding:%4px %3px;}"
               "QPushButton:pressed{background:#2a3341;color:#ffffff;}")
        .arg(QLatin1String(arka), QLatin1String(metin))
        .arg(yan)
        .arg(dikey);
}

QString girdi_bicemi(int ust, int alt) {
    return QStringLiteral(
               "QLineEdit{background:#202936;color:%1;border:none;padding:%2px 4px %3px 4px;"
               "selection-background-color:#246b8d;selection-color:#ffffff;}")
        .arg(QLatin1String(S::METIN))
        .arg(ust)
        .arg(alt);
}

}  // namespace

// ---- Building --------------------------------------------------------------------------------

YazmaCubugu::YazmaCubugu(KanalKaynagi varsayilan_kanal, NickKaynagi nickler, QWidget* ust)
    : QFrame(ust),
      nick_kaynagi_(std::move(nickler)),
      varsayilan_kanal_(std::move(varsayilan_kanal)),
      _kanal(varsayilan_kanal_()) {
    setObjectName(QStringLiteral("_girdi_cercevesi"));
    panel::boya(this, S::GIRDI_ARKA_PLAN);
    _otomatik_onizleme_gorevi.setParent(this);
    _otomatik_onizleme_gorevi.setObjectName(QStringLiteral("otomatik_onizleme_gorevi"));
    _otomatik_onizleme_gorevi.setSingleShot(true);
    connect(&_otomatik_onizleme_gorevi, &QTimer::timeout, this, [this] { _otomatik_onizle(); });

    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(7, 7, 7, 7);
    izgara->setSpacing(0);
    izgara->setColumnStretch(0, 1);

    // Row 0: one button per channel, in table order.
    _kanal_seridi = new QWidget(this);
    _kanal_seridi->setObjectName(QStringLiteral("_kanal_seridi"));
    auto* kanallar = new QHBoxLayout(_kanal_seridi);
    kanallar->setContentsMargins(0, 0, 0, 6);
    kanallar->setSpacing(4);
    for (const ayar::Kanal& k : ayar::KANALLAR()) {
        QPushButton* d = panel::duz_dugme(panel::kanal_dugme_metni(k), _kanal_seridi, "kanal_dugmesi");
        d->setProperty("kanal", QString::fromStdString(k.kimlik));
        connect(d, &QPushButton::clicked, this, [this, kimlik = k.kimlik] { kanal_sec(kimlik); });
        kanallar->addWidget(d);
        _kanal_dugmeleri.emplace_back(k.kimlik, d);
    }
    kanallar->addStretch(1);
    izgara->addWidget(_kanal_seridi, 0, 0, 1, 3);

    // Row 1: the private target, only for "ozel".
    _hedef_seridi = new QWidget(this);
    _hedef_seridi->setObjectName(QStringLiteral("_hedef_seridi"));
    auto* hedef = new QHBoxLayout(_hedef_seridi);
    hedef->setContentsMargins(0, 0, 0, 6);
    hedef->setSpacing(0);
    auto* kime = new QLabel(QStringLiteral("kime:"), _hedef_seridi);
    kime->setFont(panel::yazi(8));
    kime->setContentsMargins(0, 0, 5, 0);
    panel::boya(kime, S::GIRDI_ARKA_PLAN, S::SOLUK);
    hedef->addWidget(kime);
    _hedef_girdisi = new QLineEdit(_hedef_seridi);
    _hedef_girdisi->setObjectName(QStringLiteral("_hedef_girdisi"));
    _hedef_girdisi->setFont(panel::yazi(9));
    _hedef_girdisi->setStyleSheet(girdi_bicemi(1, 2));
    _hedef_girdisi->setFixedWidth(14 * QFontMetrics(_hedef_girdisi->font()).averageCharWidth() + 8);
    _hedef_girdisi->installEventFilter(this);
    connect(_hedef_girdisi, &QLineEdit::textChanged, this, [this] { _hedef_degisti(); });
    hedef->addWidget(_hedef_girdisi);
    hedef->addSpacing(6);
    _nick_kutusu = new QWidget(_hedef_seridi);
    _nick_kutusu->setObjectName(QStringLiteral("_nick_kutusu"));
    auto* nickler_duzeni = new QHBoxLayout(_nick_kutusu);
    nickler_duzeni->setContentsMargins(0, 0, 0, 0);
    nickler_duzeni->setSpacing(4);
    hedef->addWidget(_nick_kutusu);
    hedef->addStretch(1);
    _hedef_seridi->hide();
    izgara->addWidget(_hedef_seridi, 1, 0, 1, 3);

    // Row 2: the message entry with its placeholder, send and cancel.
    _girdi = new QLineEdit(this);
    _girdi->setObjectName(QStringLiteral("_girdi"));
    _girdi->setFont(panel::yazi(11));
    _girdi->setStyleSheet(girdi_bicemi(3, 4));
    _girdi->installEventFilter(this);
    connect(_girdi, &QLineEdit::textChanged, this, [this] { _girdi_degisti(); });
    izgara->addWidget(_girdi, 2, 0);

    _yer_tutucu = new QLabel(QString::fromUtf8(panel::YER_TUTUCU_METNI), _girdi);
    _yer_tutucu->setObjectName(QStringLiteral("_yer_tutucu"));
    _yer_tutucu->setFont(panel::yazi(11));
    // Its own style sheet: under the entry's, the palette alone would be drawn black on white.
    _yer_tutucu->setStyleSheet(QStringLiteral("QLabel{background:#202936;color:%1;}").arg(QLatin1String(S::SOLUK)));
    // A click on it lands in the entry underneath, which takes the focus.
    _yer_tutucu->setAttribute(Qt::WA_TransparentForMouseEvents);
    _yer_tutucu->hide();

    _gonder_dugmesi = panel::duz_dugme(QStringLiteral("Gönder"), this, "_gonder_dugmesi");
    _gonder_dugmesi->setFont(panel::yazi(9, true));
    _gonder_dugmesi->setStyleSheet(QStringLiteral(
        "QPushButton{background:#187ca5;color:#ffffff;border:none;padding:0px 11px;margin-left:6px;}"
        "QPushButton:pressed{background:#2197c6;}"));
    _gonder_dugmesi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(_gonder_dugmesi, &QPushButton::clicked, this, [this] { _girdi_onaylandi(); });
    izgara->addWidget(_gonder_dugmesi, 2, 1);

    _iptal_dugmesi = panel::duz_dugme(QStringLiteral("İptal"), this, "_iptal_dugmesi");
    _iptal_dugmesi->setFont(panel::yazi(9));
    _iptal_dugmesi->setStyleSheet(
        QStringLiteral("QPushButton{background:#2a3341;color:%1;border:none;padding:0px 10px;margin-left:5px;}"
                       "QPushButton:pressed{background:#3a4657;color:#ffffff;}")
            .arg(QLatin1String(S::METIN)));
    _iptal_dugmesi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(_iptal_dugmesi, &QPushButton::clicked, this, &YazmaCubugu::kapatma_istendi);
    izgara->addWidget(_iptal_dugmesi, 2, 2);

    // Row 3: the preview line.
    _onizleme_etiketi = new QLabel(this);
    _onizleme_etiketi->setObjectName(QStringLiteral("_onizleme_etiketi"));
    // Previews carry text from a web service; never read them as markup.
    _onizleme_etiketi->setTextFormat(Qt::PlainText);
    _onizleme_etiketi->setWordWrap(true);
    _onizleme_etiketi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _onizleme_etiketi->setFont(panel::yazi(9));
    _onizleme_etiketi->setContentsMargins(0, 8, 0, 4);
    _onizleme_etiketi->setMaximumWidth(panel::onizleme_sarma_genisligi(std::nullopt));
    panel::boya(_onizleme_etiketi, S::GIRDI_ARKA_PLAN, S::SOLUK);
    izgara->addWidget(_onizleme_etiketi, 3, 0, 1, 3);
    _geri_ceviri_kur(izgara, 4);

    _kanal_seridini_tazele();
    hide();
}

void YazmaCubugu::liste_genisligi_degisti(int genislik) {
    // A width of 1 or less is not a usable measurement, so the last wrap width stays. A width of
    // 400 wraps the line at 370.
    if (genislik > 1) _onizleme_etiketi->setMaximumWidth(panel::onizleme_sarma_genisligi(genislik));
}

// ---- Keys of the entries ---------------------------------------------------------------------

bool YazmaCubugu::eventFilter(QObject* nesne, QEvent* olay) {
    const bool girdi = nesne == _girdi;
    if (!girdi && nesne != _hedef_girdisi) return false;
    if (olay->type() == QEvent::Resize) {
        if (girdi) _yer_tutucuyu_guncelle();
        // The entry still has to handle its own resize; the filter only uses the event to centre
        // the placeholder again.
        return false;
    }
    if (olay->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(olay);
        const int tus = k->key();
        // Enter confirms from the message entry, but from the target entry it only moves on to the
        // message, so choosing a name cannot send anything.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (girdi)
                _girdi_onaylandi();
            else
                _girdi->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (tus == Qt::Key_Escape) {
            emit kapatma_istendi();
            return true;
        }
        // Caught before the entry's own handling, so Ctrl+Tab never moves the focus.
        if ((tus == Qt::Key_Tab || tus == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)) {
            k->accept();
            kanal_sec(panel::sonraki_kanal(_kanal));
            return true;
        }
        return false;
    }
    // By the release the entry already holds the typed character. With releases at 0 and 500 ms
    // the preview is asked for at 1400 ms. The keys left out below confirm, close or move, so they
    // must not schedule a preview. An arrow key does restart the timer, but `otomatik` then
    // refuses a text already requested or previewed.
    if (olay->type() == QEvent::KeyRelease && girdi) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        // Restarting cancels the pending one: one request per pause in typing.
        if (acik_ && tus != Qt::Key_Tab && tus != Qt::Key_Backtab && tus != Qt::Key_Escape &&
            tus != Qt::Key_Return && tus != Qt::Key_Enter)
            _otomatik_onizleme_gorevi.start(panel::OTOMATIK_ONIZLEME_MS);
    }
    return false;
}

// ---- Opening and closing ---------------------------------------------------------------------

void YazmaCubugu::ac() {
    acik_ = true;
    durum.ac();
    _girdi->clear();
    _geri_ceviriyi_temizle();
    _onizleme_yaz(QString::fromUtf8(panel::ONIZLEME_IPUCU), S::SOLUK);
    _yer_tutucuyu_guncelle();
    _kanal_seridini_tazele();
    _hedef_seridini_goster();
}

void YazmaCubugu::kapat() {
    acik_ = false;
    durum.kapat();
    _otomatik_onizleme_gorevi.stop();
    _yer_tutucu->hide();
    _kanal = varsayilan_kanal_();
    _hedef_girdisi->clear();
    _kanal_seridini_tazele();
    _hedef_seridini_goster();
}

// The order matters: `kanal_sec` moves the focus to the target entry for "ozel", so the message
// entry takes it back last. Restoring the text requests no preview, since the timer starts on key
// releases; the next key typed or Enter does. An unknown channel leaves the current one selected.
void YazmaCubugu::geri_yukle(const std::string& metin, const std::string& kanal, const std::string& hedef) {
    if (!acik_) return;
    _hedef_girdisi->setText(QString::fromStdString(hedef));
    kanal_sec(kanal);
    _girdi->setText(QString::fromStdString(metin));
    _girdi->setFocus(Qt::OtherFocusReason);
}

bool YazmaCubugu::yazilan_var() const { return !_girdi_metni().empty(); }

void YazmaCubugu::odaklan() { _girdi->setFocus(Qt::OtherFocusReason); }

// ---- Channel and private target --------------------------------------------------------------

void YazmaCubugu::kanal_sec(const std::string& kimlik) {
    // `durum` is left alone: a preview depends on the text and not on the channel, so switching
    // keeps a finished preview and a pending request valid. Only the prefix in the preview line
    // changes.
    const std::optional<std::string> kanal = panel::kanal_kimligi(kimlik);
    if (!kanal) return;
    _kanal = *kanal;
    _kanal_seridini_tazele();
    _hedef_seridini_goster();
    if (_kanal == "ozel" && acik_) _hedef_girdisi->setFocus(Qt::OtherFocusReason);
    _onizlemeyi_tazele();
}

void YazmaCubugu::_kanal_seridini_tazele() {
    // Every button is restyled, not just the new one, because the one selected before must lose
    // its underline and accent colour.
    for (auto& [kimlik, d] : _kanal_dugmeleri) {
        const bool secili = kimlik == _kanal;
        QFont f = panel::yazi(8, secili);
        f.setUnderline(secili);
        d->setFont(f);
        d->setStyleSheet(secili ? kucuk_dugme_bicemi("#1c2836", S::AKSAN, 7, 2)
                                : kucuk_dugme_bicemi("#202936", S::NOTR, 7, 2));
    }
}

// The target strip with fresh suggestions for "ozel"; hidden for every other channel.
void YazmaCubugu::_hedef_seridini_goster() {
    const bool ozel = _kanal == "ozel";
    _hedef_seridi->setVisible(ozel);
    if (ozel) _nick_listesini_kur();
}

void YazmaCubugu::_nick_listesini_kur() {
    for (QPushButton* d : _nick_dugmeleri) {
        // Deletion waits for the event loop; without hiding, the old names would stand beside the
        // new ones until then.
        d->hide();
        // A suggestion's own click may be what is running now.
        d->deleteLater();
    }
    _nick_dugmeleri.clear();
    // Calling an empty `std::function` throws, so without a source the list simply stays empty.
    if (!nick_kaynagi_) return;
    for (const std::string& ad : nick_kaynagi_()) {
        QPushButton* d = panel::duz_dugme(QString::fromStdString(ad), _nick_kutusu, "nick_dugmesi");
        d->setFont(panel::yazi(8));
        d->setStyleSheet(kucuk_dugme_bicemi("#202936", S::NOTR, 6, 1));
        // `ad` is captured by value: the list returned by `nick_kaynagi_` is gone once the loop
        // ends, long before a click.
        connect(d, &QPushButton::clicked, this, [this, ad] {
            // Setting the text updates `_ozel_hedef` through the change handler; the name is
            // chosen, so the typing goes on in the message.
            _hedef_girdisi->setText(QString::fromStdString(ad).trimmed());
            // Picking the name already in the entry changes no text and so runs no handler; this
            // refresh covers that case.
            _onizlemeyi_tazele();
            _girdi->setFocus(Qt::OtherFocusReason);
        });
        _nick_kutusu->layout()->addWidget(d);
        _nick_dugmeleri.push_back(d);
    }
}

void YazmaCubugu::_hedef_degisti() {
    // "Ay Se" is stored as "AySe" while the entry keeps what was typed.
    _ozel_hedef = ortak_metin::u8(ortak_metin::bosluksuz(QStringView(_hedef_girdisi->text())));
    _onizlemeyi_tazele();
}

// ---- Typing, previews and sending ------------------------------------------------------------

void YazmaCubugu::_yer_tutucuyu_guncelle() {
    // Tests the raw text and not the trimmed one, so a single space already hides the placeholder,
    // though confirming it counts as an empty message.
    if (!acik_ || !_girdi->text().isEmpty()) {
        _yer_tutucu->hide();
        return;
    }
    _yer_tutucu->adjustSize();
    // Needs the size set by `adjustSize`. An entry 30 high and a label 20 high give y = 5; a label
    // taller than the entry is held at 0.
    _yer_tutucu->move(7, std::max(0, (_girdi->height() - _yer_tutucu->height()) / 2));
    _yer_tutucu->show();
    _yer_tutucu->raise();
}

void YazmaCubugu::_onizleme_yaz(const QString& metin, const char* renk) {
    _onizleme_etiketi->setText(metin);
    panel::boya(_onizleme_etiketi, S::GIRDI_ARKA_PLAN, renk);
}

// Builds the line anew from channel, target and previewed text, so it also replaces any status or
// warning shown there.
void YazmaCubugu::_onizlemeyi_tazele() {
    if (!acik_) return;
    const panel::OnizlemeSatiri s = panel::onizleme_satiri(_kanal, _ozel_hedef, durum._onizlenen_metin);
    _onizleme_yaz(s.metin, s.renk);
}

// Every text given to `durum` comes in this trimmed form; its comparisons are exact and would fail
// if one caller kept the outer spaces.
std::string YazmaCubugu::_girdi_metni() const { return _girdi->text().trimmed().toStdString(); }

void YazmaCubugu::_girdi_degisti() {
    if (!acik_) return;
    _yer_tutucuyu_guncelle();
    durum.metin_degisti();
    _geri_ceviriyi_temizle();
    _onizlemeyi_tazele();
}

void YazmaCubugu::_otomatik_onizle() {
    if (!acik_) return;
    const std::string metin = _girdi_metni();
    // None also when Enter has asked for this text before the timer ran out: it is then pending
    // and its status line must stay.
    const std::optional<std::int64_t> nesil = durum.otomatik(metin);
    if (!nesil) return;
    // Shown before asking: an answer that comes back at once writes over it.
    _onizleme_yaz(QString::fromUtf8(panel::ONIZLEME_HAZIRLANIYOR), S::NOTR);
    emit onizleme_istendi(metin, *nesil);
}

void YazmaCubugu::_girdi_onaylandi() {
    if (!acik_) return;
    const std::string metin = _girdi_metni();
    // The state is updated before any signal goes out, so an answer delivered during the `emit`
    // below already finds its request and the waiting send.
    const panel::OnizlemeDurumu::Onay onay = durum.onayla(metin);
    switch (onay.tur) {
    case panel::OnizlemeDurumu::Onay::bos:
        _onizleme_yaz(QString::fromUtf8(panel::BOS_MESAJ), S::UYARI);
        return;
    case panel::OnizlemeDurumu::Onay::ilet:
        _gonderimi_ilet(metin);
        return;
    case panel::OnizlemeDurumu::Onay::bekle:
        _onizleme_yaz(QString::fromUtf8(panel::CEVIRI_BEKLENIYOR), S::UYARI);
        // Without `istek` the automatic preview has already asked for this text, and its answer
        // will send the message.
        if (onay.istek) emit onizleme_istendi(metin, *onay.istek);
        return;
    }
}

void YazmaCubugu::onizleme_geldi(const CeviriSonucu& ceviri, std::int64_t nesil) {
    if (!acik_) return;
    const std::string metin = _girdi_metni();
    const panel::OnizlemeDurumu::Gelis gelis = durum.geldi(metin, nesil, ceviri.basarili());
    using enum panel::OnizlemeDurumu::Gelis;
    if (gelis == dusur) return;
    _onizlemeyi_tazele();
    if (gelis == basarisiz) {
        _onizleme_yaz(QString::fromUtf8(panel::CEVIRI_YAPILAMADI) + QString::fromStdString(*ceviri.hata) +
                          QString::fromUtf8(panel::YENIDEN_DENE),
                      S::UYARI);
        return;
    }
    const QString cikti = QString::fromStdString(ceviri.metin);
    _onaylanacak = ceviri;
    if (gelis == gonder) {
        _onizleme_yaz(QStringLiteral("Gönderiliyor: ") + cikti, S::AKSAN);
        _gonderimi_ilet(metin);
        return;
    }
    _onizleme_yaz(QStringLiteral("İngilizce: ") + cikti + QStringLiteral("  ·  Enter/Gönder: onayla"), S::AKSAN);
    // Asked only now that the preview is there, with its generation.
    _geri_ceviriyi_temizle();
    _geri_ceviri_nesli = nesil;
    emit geri_ceviri_istendi(ceviri.metin, nesil);
}

// ---- Back-translation ------------------------------------------------------------------------

void YazmaCubugu::_geri_ceviri_kur(QGridLayout* izgara, int satir) {
    _geri_ceviri_etiketi = new QLabel(this);
    _geri_ceviri_etiketi->setObjectName(QStringLiteral("_geri_ceviri_etiketi"));
    _geri_ceviri_etiketi->setTextFormat(Qt::PlainText);
    _geri_ceviri_etiketi->setWordWrap(true);
    _geri_ceviri_etiketi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _geri_ceviri_etiketi->setFont(panel::yazi(8));
    _geri_ceviri_etiketi->setContentsMargins(0, 0, 0, 4);
    panel::boya(_geri_ceviri_etiketi, S::GIRDI_ARKA_PLAN, S::SOLUK);
    _geri_ceviri_etiketi->hide();
    izgara->addWidget(_geri_ceviri_etiketi, satir, 0, 1, 3);
}

void YazmaCubugu::_geri_ceviriyi_temizle() {
    _geri_ceviri_nesli.reset();
    if (!_geri_ceviri_etiketi) return;
    _geri_ceviri_etiketi->clear();
    _geri_ceviri_etiketi->hide();
}

void YazmaCubugu::geri_ceviri_geldi(const std::string& metin, std::int64_t nesil) {
    // Only for the preview on show, while it still answers the entry's text.
    if (!acik_ || _geri_ceviri_nesli != nesil || durum._onizlenen_metin != _girdi_metni()) return;
    _geri_ceviri_nesli.reset();
    if (!ortak_metin::dolu_mu(metin)) return;
    _geri_ceviri_etiketi->setMaximumWidth(_onizleme_etiketi->maximumWidth());
    _geri_ceviri_etiketi->setText(QStringLiteral("Geri çeviri: ") + QString::fromStdString(metin));
    _geri_ceviri_etiketi->show();
}

bool YazmaCubugu::_gonderimi_ilet(const std::string& metin) {
    const std::string yazilan_hedef = _hedef_girdisi->text().toStdString();
    if (const std::optional<std::string> engel = panel::gonderim_engeli(_kanal, yazilan_hedef)) {
        _onizleme_yaz(QString::fromStdString(*engel), S::UYARI);
        _hedef_girdisi->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The preview on show answers `metin` (a changed text is previewed anew before it is sent).
    emit gonderim_istendi(metin, _kanal, _ozel_hedef, _onaylanacak);
    return true;
}

}  // namespace tarvix
