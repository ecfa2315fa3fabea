// Writing mode: the compose bar's rules, its frame in the panel's bottom section, and the way it
// asks the controller for previews and hands confirmed messages over.

#include "panel/yazma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "panel/hesap.h"
#include "panel/panel.h"
#include "panel/panel_ic.h"

namespace tarvix {

// ---- Rules -----------------------------------------------------------------------------------

namespace panel {

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString bosluksuz_q(const QString& metin) {
    QString sonuc;
    for (const QChar c : metin)
        if (!c.isSpace()) sonuc += c;
    return sonuc;
}

}  // namespace

std::string bosluksuz(std::string_view metin) { return bosluksuz_q(q(metin)).toStdString(); }

std::vector<std::string> nick_onerileri(const Json& son_hedefler, const std::vector<SatirUclusu>& son_satirlar,
                                        std::size_t en_fazla) {
    std::vector<std::string> sonuc;
    std::set<QString> gorulen;
    const auto sun = [&](const QString& ad) {
        const QString temiz = bosluksuz_q(ad);
        if (temiz.isEmpty()) return;
        if (!gorulen.insert(temiz.toCaseFolded()).second) return;
        sonuc.push_back(temiz.toStdString());
    };
    // The settings file is hand-editable: a name may be stored as a number or as null.
    if (son_hedefler.is_array()) {
        for (const Json& ad : son_hedefler) {
            if (ad.is_string())
                sun(q(ad.get<std::string>()));
            else if (!ad.is_null())
                sun(q(ad.dump()));
        }
    }
    for (auto it = son_satirlar.rbegin(); it != son_satirlar.rend(); ++it) sun(q(it->isim.value_or("")));
    if (sonuc.size() > en_fazla) sonuc.resize(en_fazla);
    return sonuc;
}

std::optional<std::string> kanal_kimligi(std::string_view kimlik) {
    const std::string aranan = q(kimlik).trimmed().toCaseFolded().toStdString();
    const auto& kimlikler = ayar::KANAL_KIMLIKLERI();
    if (std::find(kimlikler.begin(), kimlikler.end(), aranan) == kimlikler.end()) return std::nullopt;
    return aranan;
}

std::string sonraki_kanal(std::string_view kanal) {
    const auto& kimlikler = ayar::KANAL_KIMLIKLERI();
    const auto it = std::find(kimlikler.begin(), kimlikler.end(), kanal);
    // Unknown counts as standing before the first, so the next is the first.
    const std::size_t sonraki = it == kimlikler.end() ? 0 : (static_cast<std::size_t>(it - kimlikler.begin()) + 1) % kimlikler.size();
    return kimlikler[sonraki];
}

QString kanal_dugme_metni(const ayar::Kanal& kanal) { return q(kanal.isaret) + q(kanal.etiket); }

std::optional<std::string> gonderim_engeli(std::string_view kanal, std::string_view ozel_hedef) {
    if (kanal == "ozel" && ayar::kanal_oneki(kanal, ozel_hedef).empty()) return std::string(OZEL_HEDEF_GEREKLI);
    return std::nullopt;
}

OnizlemeSatiri onizleme_satiri(std::string_view kanal, std::string_view ozel_hedef,
                               const std::optional<std::string>& onizlenen) {
    const std::string onek = ayar::kanal_oneki(kanal, ozel_hedef);
    if (kanal == "ozel" && onek.empty()) return {QString::fromUtf8(OZEL_HEDEF_GEREKLI), PanelSabitleri::UYARI};
    const QString gosterilen = onek.empty() ? QStringLiteral("(ALL — onek yok)") : q(onek);
    if (onizlenen) return {gosterilen + q(*onizlenen), PanelSabitleri::METIN};
    return {gosterilen + QStringLiteral("… · ") + QString::fromUtf8(ONIZLEME_IPUCU), PanelSabitleri::SOLUK};
}

int onizleme_sarma_genisligi(std::optional<int> liste_genisligi) {
    return liste_genisligi ? std::max(160, *liste_genisligi - 30) : 380;
}

void OnizlemeDurumu::ac() {
    _onizleme_bekleyen_metin.reset();
    _onizlenen_metin.reset();
    ++_onizleme_nesli;
}

void OnizlemeDurumu::kapat() {
    _onizleme_bekleyen_metin.reset();
    _onizlenen_metin.reset();
    _gonder_bekliyor = false;
}

void OnizlemeDurumu::metin_degisti() {
    // The generation and a waiting send stay: an edited text is sent once its own preview arrives.
    _onizleme_bekleyen_metin.reset();
    _onizlenen_metin.reset();
}

std::optional<std::int64_t> OnizlemeDurumu::otomatik(const std::string& metin) {
    if (metin.empty() || metin == _onizlenen_metin || metin == _onizleme_bekleyen_metin) return std::nullopt;
    _onizleme_bekleyen_metin = metin;
    return ++_onizleme_nesli;
}

OnizlemeDurumu::Onay OnizlemeDurumu::onayla(const std::string& metin) {
    if (metin.empty()) return {Onay::bos, std::nullopt};
    if (metin == _onizlenen_metin) return {Onay::ilet, std::nullopt};
    _gonder_bekliyor = true;
    // A request still waiting for this very text is not repeated.
    if (metin == _onizleme_bekleyen_metin) return {Onay::bekle, std::nullopt};
    _onizleme_bekleyen_metin = metin;
    return {Onay::bekle, ++_onizleme_nesli};
}

OnizlemeDurumu::Gelis OnizlemeDurumu::geldi(const std::string& metin, std::int64_t nesil) {
    if (!_onizleme_bekleyen_metin || nesil != _onizleme_nesli) return Gelis::dusur;
    if (metin != *_onizleme_bekleyen_metin) return Gelis::dusur;
    _onizlenen_metin = metin;
    _onizleme_bekleyen_metin.reset();
    if (!_gonder_bekliyor) return Gelis::goster;
    _gonder_bekliyor = false;
    return Gelis::gonder;
}

}  // namespace panel

// ---- Keys of the entries, and the list area's width -------------------------------------------

class YazmaFiltresi : public QObject {
public:
    explicit YazmaFiltresi(Panel& p) : QObject(&p), p_(p) {}

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        YazmaCubugu& y = *p_._yazma;
        const bool girdi = nesne == y._girdi;
        const bool hedef = nesne == y._hedef_girdisi;
        if (olay->type() == QEvent::Resize) {
            if (girdi) {
                p_._yer_tutucuyu_guncelle();
            } else if (!hedef) {  // the list area's viewport
                const int w = static_cast<QResizeEvent*>(olay)->size().width();
                if (w > 1) {
                    y.liste_genisligi = w;
                    y._onizleme_etiketi->setMaximumWidth(panel::onizleme_sarma_genisligi(y.liste_genisligi));
                }
            }
            return false;
        }
        if (!girdi && !hedef) return false;
        if (olay->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(olay);
            const int tus = k->key();
            if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
                if (girdi)
                    p_._girdi_onaylandi();
                else
                    y._girdi->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (tus == Qt::Key_Escape) {
                p_._yazma_modunu_kapat();
                return true;
            }
            // Caught before the entry's own handling, so Ctrl+Tab never moves the focus.
            if ((tus == Qt::Key_Tab || tus == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)) {
                p_.kanal_dolas(k);
                return true;
            }
            return false;
        }
        if (olay->type() == QEvent::KeyRelease && girdi) {
            const int tus = static_cast<QKeyEvent*>(olay)->key();
            if (tus != Qt::Key_Tab && tus != Qt::Key_Backtab && tus != Qt::Key_Escape && tus != Qt::Key_Return &&
                tus != Qt::Key_Enter)
                p_._otomatik_onizlemeyi_kur();
        }
        return false;
    }

private:
    Panel& p_;
};

void YazmaCubuguSil::operator()(YazmaCubugu* c) const { delete c; }

// ---- The compose frame -----------------------------------------------------------------------

namespace {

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
        .arg(QLatin1String(PanelSabitleri::METIN))
        .arg(ust)
        .arg(alt);
}

}  // namespace

void Panel::_yazma_cubugunu_kur(QWidget* ust) {
    _yazma.reset(new YazmaCubugu);
    YazmaCubugu& y = *_yazma;
    y._kanal = _varsayilan_kanal;
    y._otomatik_onizleme_gorevi.setSingleShot(true);
    connect(&y._otomatik_onizleme_gorevi, &QTimer::timeout, this, [this] { _otomatik_onizle(); });
    y.filtre = new YazmaFiltresi(*this);

    y._girdi_cercevesi = new QFrame(ust);
    y._girdi_cercevesi->setObjectName(QStringLiteral("_girdi_cercevesi"));
    panel::boya(y._girdi_cercevesi, GIRDI_ARKA_PLAN);
    y._girdi_cercevesi->hide();
    auto* izgara = new QGridLayout(y._girdi_cercevesi);
    izgara->setContentsMargins(7, 7, 7, 7);
    izgara->setSpacing(0);
    izgara->setColumnStretch(0, 1);

    // Row 0: one button per channel, in table order.
    y._kanal_seridi = new QWidget(y._girdi_cercevesi);
    y._kanal_seridi->setObjectName(QStringLiteral("_kanal_seridi"));
    auto* kanallar = new QHBoxLayout(y._kanal_seridi);
    kanallar->setContentsMargins(0, 0, 0, 6);
    kanallar->setSpacing(4);
    for (const ayar::Kanal& k : ayar::KANALLAR()) {
        QPushButton* d = panel::duz_dugme(panel::kanal_dugme_metni(k), y._kanal_seridi, "kanal_dugmesi");
        d->setProperty("kanal", QString::fromStdString(k.kimlik));
        connect(d, &QPushButton::clicked, this, [this, kimlik = k.kimlik] { kanal_sec(kimlik); });
        kanallar->addWidget(d);
        y._kanal_dugmeleri.emplace_back(k.kimlik, d);
    }
    kanallar->addStretch(1);
    izgara->addWidget(y._kanal_seridi, 0, 0, 1, 3);

    // Row 1: the private target, only for "ozel".
    y._hedef_seridi = new QWidget(y._girdi_cercevesi);
    y._hedef_seridi->setObjectName(QStringLiteral("_hedef_seridi"));
    auto* hedef = new QHBoxLayout(y._hedef_seridi);
    hedef->setContentsMargins(0, 0, 0, 6);
    hedef->setSpacing(0);
    auto* kime = new QLabel(QStringLiteral("kime:"), y._hedef_seridi);
    kime->setFont(panel::yazi(8));
    kime->setContentsMargins(0, 0, 5, 0);
    panel::boya(kime, GIRDI_ARKA_PLAN, SOLUK);
    hedef->addWidget(kime);
    y._hedef_girdisi = new QLineEdit(y._hedef_seridi);
    y._hedef_girdisi->setObjectName(QStringLiteral("_hedef_girdisi"));
    y._hedef_girdisi->setFont(panel::yazi(9));
    y._hedef_girdisi->setStyleSheet(girdi_bicemi(1, 2));
    y._hedef_girdisi->setFixedWidth(14 * QFontMetrics(y._hedef_girdisi->font()).averageCharWidth() + 8);
    y._hedef_girdisi->installEventFilter(y.filtre);
    connect(y._hedef_girdisi, &QLineEdit::textChanged, this, [this] { _hedef_degisti(); });
    hedef->addWidget(y._hedef_girdisi);
    hedef->addSpacing(6);
    y._nick_kutusu = new QWidget(y._hedef_seridi);
    y._nick_kutusu->setObjectName(QStringLiteral("_nick_kutusu"));
    auto* nickler = new QHBoxLayout(y._nick_kutusu);
    nickler->setContentsMargins(0, 0, 0, 0);
    nickler->setSpacing(4);
    hedef->addWidget(y._nick_kutusu);
    hedef->addStretch(1);
    y._hedef_seridi->hide();
    izgara->addWidget(y._hedef_seridi, 1, 0, 1, 3);

    // Row 2: the message entry with its placeholder, send and cancel.
    y._girdi = new QLineEdit(y._girdi_cercevesi);
    y._girdi->setObjectName(QStringLiteral("_girdi"));
    y._girdi->setFont(panel::yazi(11));
    y._girdi->setStyleSheet(girdi_bicemi(3, 4));
    y._girdi->installEventFilter(y.filtre);
    connect(y._girdi, &QLineEdit::textChanged, this, [this] { _girdi_degisti(); });
    izgara->addWidget(y._girdi, 2, 0);

    y._yer_tutucu = new QLabel(QString::fromUtf8(panel::YER_TUTUCU_METNI), y._girdi);
    y._yer_tutucu->setObjectName(QStringLiteral("_yer_tutucu"));
    y._yer_tutucu->setFont(panel::yazi(11));
    panel::boya(y._yer_tutucu, "#202936", SOLUK);
    // A click on it lands in the entry underneath, which takes the focus.
    y._yer_tutucu->setAttribute(Qt::WA_TransparentForMouseEvents);
    y._yer_tutucu->hide();

    y._gonder_dugmesi = panel::duz_dugme(QStringLiteral("Gönder"), y._girdi_cercevesi, "_gonder_dugmesi");
    y._gonder_dugmesi->setFont(panel::yazi(9, true));
    y._gonder_dugmesi->setStyleSheet(QStringLiteral(
        "QPushButton{background:#187ca5;color:#ffffff;border:none;padding:0px 11px;margin-left:6px;}"
        "QPushButton:pressed{background:#2197c6;}"));
    y._gonder_dugmesi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(y._gonder_dugmesi, &QPushButton::clicked, this, [this] { _girdi_onaylandi(); });
    izgara->addWidget(y._gonder_dugmesi, 2, 1);

    y._iptal_dugmesi = panel::duz_dugme(QStringLiteral("İptal"), y._girdi_cercevesi, "_iptal_dugmesi");
    y._iptal_dugmesi->setFont(panel::yazi(9));
    y._iptal_dugmesi->setStyleSheet(
        QStringLiteral("QPushButton{background:#2a3341;color:%1;border:none;padding:0px 10px;margin-left:5px;}"
                       "QPushButton:pressed{background:#3a4657;color:#ffffff;}")
            .arg(QLatin1String(METIN)));
    y._iptal_dugmesi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(y._iptal_dugmesi, &QPushButton::clicked, this, [this] { _yazma_modunu_kapat(); });
    izgara->addWidget(y._iptal_dugmesi, 2, 2);

    // Row 3: the preview line.
    y._onizleme_etiketi = new QLabel(y._girdi_cercevesi);
    y._onizleme_etiketi->setObjectName(QStringLiteral("_onizleme_etiketi"));
    // Previews carry text from a web service; never read them as markup.
    y._onizleme_etiketi->setTextFormat(Qt::PlainText);
    y._onizleme_etiketi->setWordWrap(true);
    y._onizleme_etiketi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    y._onizleme_etiketi->setFont(panel::yazi(9));
    y._onizleme_etiketi->setContentsMargins(0, 8, 0, 4);
    y._onizleme_etiketi->setMaximumWidth(panel::onizleme_sarma_genisligi(std::nullopt));
    panel::boya(y._onizleme_etiketi, GIRDI_ARKA_PLAN, SOLUK);
    izgara->addWidget(y._onizleme_etiketi, 3, 0, 1, 3);

    if (_govde) _govde->viewport()->installEventFilter(y.filtre);
    _kanal_seridini_tazele();
}

void Panel::_kanal_seridini_tazele() {
    for (auto& [kimlik, d] : _yazma->_kanal_dugmeleri) {
        const bool secili = kimlik == _yazma->_kanal;
        QFont f = panel::yazi(8, secili);
        f.setUnderline(secili);
        d->setFont(f);
        d->setStyleSheet(secili ? kucuk_dugme_bicemi("#1c2836", AKSAN, 7, 2)
                                : kucuk_dugme_bicemi("#202936", NOTR, 7, 2));
    }
}

void Panel::_hedef_seridini_goster(bool goster) { _yazma->_hedef_seridi->setVisible(goster); }

void Panel::_nick_listesini_kur() {
    YazmaCubugu& y = *_yazma;
    for (QPushButton* d : y._nick_dugmeleri) {
        d->hide();
        // A suggestion's own click may be what is running now.
        d->deleteLater();
    }
    y._nick_dugmeleri.clear();
    for (const std::string& ad : panel::nick_onerileri(ayar.al("son_ozel_hedefler"), _son_satirlar)) {
        QPushButton* d = panel::duz_dugme(QString::fromStdString(ad), y._nick_kutusu, "nick_dugmesi");
        d->setFont(panel::yazi(8));
        d->setStyleSheet(kucuk_dugme_bicemi("#202936", NOTR, 6, 1));
        connect(d, &QPushButton::clicked, this, [this, ad] { ozel_hedef_sec(ad); });
        y._nick_kutusu->layout()->addWidget(d);
        y._nick_dugmeleri.push_back(d);
    }
}

void Panel::_yer_tutucuyu_guncelle() {
    YazmaCubugu& y = *_yazma;
    if (!_yazma_acik || !y._girdi->text().isEmpty()) {
        y._yer_tutucu->hide();
        return;
    }
    y._yer_tutucu->adjustSize();
    y._yer_tutucu->move(7, std::max(0, (y._girdi->height() - y._yer_tutucu->height()) / 2));
    y._yer_tutucu->show();
    y._yer_tutucu->raise();
}

void Panel::_onizleme_yaz(const QString& metin, const char* renk) {
    _yazma->_onizleme_etiketi->setText(metin);
    panel::boya(_yazma->_onizleme_etiketi, GIRDI_ARKA_PLAN, renk);
}

void Panel::_onizlemeyi_tazele() {
    if (!_yazma_acik) return;
    const panel::OnizlemeSatiri s =
        panel::onizleme_satiri(_yazma->_kanal, _yazma->_ozel_hedef, _yazma->durum._onizlenen_metin);
    _onizleme_yaz(s.metin, s.renk);
}

std::string Panel::_girdi_metni() const { return _yazma->_girdi->text().trimmed().toStdString(); }

// ---- Opening and closing ---------------------------------------------------------------------

void Panel::yazma_moduna_gec() {
    if (_kapaniyor || !kok_) return;
    YazmaCubugu& y = *_yazma;
    if (_elle_gizli) gorunurluk_degistir();
    // The settings window closes first, so the mode opens on the visible panel; notes mode
    // gives way to writing mode.
    _ayarlar_kapat();
    _not_modunu_kapat();
    if (_yazma_acik) {
        kok_->activateWindow();
        y._girdi->setFocus(Qt::OtherFocusReason);
        return;
    }

    _yazma_acik = true;
    _secimi_temizle();
    y.durum.ac();
    y._girdi->clear();
    _onizleme_yaz(QString::fromUtf8(panel::ONIZLEME_IPUCU), SOLUK);
    QTimer::singleShot(0, this, [this] { _sona_kaydir(); });

    auto* alt = static_cast<QVBoxLayout*>(_alt_bolum->layout());
    _alt_bolum->setMinimumHeight(0);
    _alt_bolum->setMaximumHeight(QWIDGETSIZE_MAX);
    alt->insertWidget(0, y._girdi_cercevesi);
    y._girdi_cercevesi->show();
    _yer_tutucuyu_guncelle();
    _kanal_seridini_tazele();
    if (y._kanal == "ozel") {
        _hedef_seridini_goster(true);
        _nick_listesini_kur();
    } else {
        _hedef_seridini_goster(false);
    }

    try {
        _stil_uygula();
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "pencere bicemi:" << e.what();
    }
    _kenarlik_guncelle();

    _onu_al();
    kok_->raise();
    kok_->activateWindow();
    y._girdi->setFocus(Qt::OtherFocusReason);
}

void Panel::_yazma_modunu_kapat() {
    if (!_yazma_acik) return;
    YazmaCubugu& y = *_yazma;
    _yazma_acik = false;
    y.durum.kapat();
    y._otomatik_onizleme_gorevi.stop();
    if (!kok_) return;

    y._yer_tutucu->hide();
    _alt_cerceveyi_kaldir(y._girdi_cercevesi);
}

// ---- Channel and private target --------------------------------------------------------------

void Panel::kanal_sec(const std::string& kimlik) {
    if (_kapaniyor || !kok_) return;
    const std::optional<std::string> kanal = panel::kanal_kimligi(kimlik);
    if (!kanal) return;
    YazmaCubugu& y = *_yazma;
    y._kanal = *kanal;
    _kanal_seridini_tazele();
    if (y._kanal == "ozel") {
        _hedef_seridini_goster(true);
        _nick_listesini_kur();
        if (_yazma_acik) y._hedef_girdisi->setFocus(Qt::OtherFocusReason);
    } else {
        _hedef_seridini_goster(false);
    }
    _onizlemeyi_tazele();
}

void Panel::kanal_dolas(QKeyEvent* olay) {
    if (olay) olay->accept();
    if (_kapaniyor || !kok_) return;
    kanal_sec(panel::sonraki_kanal(_yazma->_kanal));
}

void Panel::ozel_hedef_sec(const std::string& ad) {
    if (_kapaniyor || !kok_) return;
    // Setting the text updates `_ozel_hedef` through the change handler.
    _yazma->_hedef_girdisi->setText(QString::fromStdString(ad).trimmed());
    _onizlemeyi_tazele();
}

void Panel::_hedef_degisti() {
    _yazma->_ozel_hedef = panel::bosluksuz(_yazma->_hedef_girdisi->text().toStdString());
    _onizlemeyi_tazele();
}

// ---- Typing, previews and sending ------------------------------------------------------------

void Panel::_girdi_degisti() {
    if (!_yazma_acik) return;
    _yer_tutucuyu_guncelle();
    _yazma->durum.metin_degisti();
    _onizlemeyi_tazele();
}

void Panel::_otomatik_onizlemeyi_kur() {
    if (!_yazma_acik) return;
    // Restarting cancels the pending one: one request per pause in typing.
    _yazma->_otomatik_onizleme_gorevi.start(panel::OTOMATIK_ONIZLEME_MS);
}

void Panel::_otomatik_onizle() {
    if (_kapaniyor || !kok_ || !_yazma_acik) return;
    const std::string metin = _girdi_metni();
    const std::optional<std::int64_t> nesil = _yazma->durum.otomatik(metin);
    if (!nesil) return;
    // Shown before asking: an answer that comes back at once writes over it.
    _onizleme_yaz(QString::fromUtf8(panel::ONIZLEME_HAZIRLANIYOR), NOTR);
    if (olaylar.onizleme_istendi) olaylar.onizleme_istendi(metin, *nesil);
}

void Panel::_girdi_onaylandi() {
    if (_kapaniyor || !kok_ || !_yazma_acik) return;
    const std::string metin = _girdi_metni();
    const panel::OnizlemeDurumu::Onay onay = _yazma->durum.onayla(metin);
    switch (onay.tur) {
    case panel::OnizlemeDurumu::Onay::bos:
        _onizleme_yaz(QString::fromUtf8(panel::BOS_MESAJ), UYARI);
        return;
    case panel::OnizlemeDurumu::Onay::ilet:
        if (_gonderimi_ilet(metin)) _yazma_modunu_kapat();
        return;
    case panel::OnizlemeDurumu::Onay::bekle:
        _onizleme_yaz(QString::fromUtf8(panel::CEVIRI_BEKLENIYOR), UYARI);
        if (onay.istek && olaylar.onizleme_istendi) olaylar.onizleme_istendi(metin, *onay.istek);
        return;
    }
}

void Panel::onizleme_goster(const std::string& ceviri, std::int64_t nesil) {
    if (_kapaniyor || !kok_ || !_yazma_acik) return;
    const std::string metin = _girdi_metni();
    const panel::OnizlemeDurumu::Gelis gelis = _yazma->durum.geldi(metin, nesil);
    if (gelis == panel::OnizlemeDurumu::Gelis::dusur) return;
    _onizlemeyi_tazele();
    const QString cikti = QString::fromStdString(ceviri);
    if (gelis == panel::OnizlemeDurumu::Gelis::gonder) {
        _onizleme_yaz(QStringLiteral("Gönderiliyor: ") + cikti, AKSAN);
        if (_gonderimi_ilet(metin)) _yazma_modunu_kapat();
        return;
    }
    _onizleme_yaz(QStringLiteral("İngilizce: ") + cikti + QStringLiteral("  ·  Enter/Gönder: onayla"), AKSAN);
}

std::optional<std::string> Panel::_gonderim_engeli() {
    return panel::gonderim_engeli(_yazma->_kanal, _yazma->_ozel_hedef);
}

bool Panel::_gonderimi_ilet(const std::string& metin) {
    if (const std::optional<std::string> engel = _gonderim_engeli()) {
        _onizleme_yaz(QString::fromStdString(*engel), UYARI);
        _yazma->_hedef_girdisi->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (olaylar.gonder_istendi) olaylar.gonder_istendi(metin, _yazma->_kanal, _yazma->_ozel_hedef);
    return true;
}

}  // namespace tarvix
