// The panel's modes: writing mode around the compose bar, and docking a mode's frame in the
// bottom section.

#include <QScrollArea>
#include <QVBoxLayout>

#include "panel/panel.h"
#include "panel/panel_ic.h"
#include "panel/yazma.h"

namespace tarvix {

void Panel::_alt_cerceveyi_tak(QWidget* cerceve) {
    auto* alt = static_cast<QVBoxLayout*>(_alt_bolum->layout());
    _alt_bolum->setMinimumHeight(0);
    _alt_bolum->setMaximumHeight(QWIDGETSIZE_MAX);
    if (alt->indexOf(cerceve) < 0) alt->insertWidget(0, cerceve);
    cerceve->show();
}

// ---- Writing mode ----------------------------------------------------------------------------

void Panel::_yazma_cubugunu_kur(QWidget* ust) {
    _yazma = new YazmaCubugu(
        _varsayilan_kanal,
        [this] { return panel::nick_onerileri(ayar.al("son_ozel_hedefler"), _son_satirlar); }, ust);
    connect(_yazma, &YazmaCubugu::onizleme_istendi, this, [this](const std::string& metin, std::int64_t nesil) {
        if (!_kapaniyor && olaylar.onizleme_istendi) olaylar.onizleme_istendi(metin, nesil);
    });
    connect(_yazma, &YazmaCubugu::gonderim_istendi, this,
            [this](const std::string& metin, const std::string& kanal, const std::string& hedef) {
                if (_kapaniyor) return;
                if (olaylar.gonder_istendi) olaylar.gonder_istendi(metin, kanal, hedef);
                _yazma_modunu_kapat();
            });
    connect(_yazma, &YazmaCubugu::kapatma_istendi, this, [this] { _yazma_modunu_kapat(); });
}

void Panel::yazma_moduna_gec() {
    if (_kapaniyor || !kok_) return;
    if (_elle_gizli) gorunurluk_degistir();
    // The settings window closes first, so the mode opens on the visible panel; notes mode
    // gives way to writing mode.
    _ayarlar_kapat();
    _not_modunu_kapat();
    if (_yazma_acik) {
        kok_->activateWindow();
        _yazma->odaklan();
        return;
    }

    _yazma_acik = true;
    _secimi_temizle();
    QTimer::singleShot(0, this, [this] { _sona_kaydir(); });
    _alt_cerceveyi_tak(_yazma);
    _yazma->ac();

    try {
        _stil_uygula();
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "pencere bicemi:" << e.what();
    }
    _kenarlik_guncelle();

    _onu_al();
    kok_->raise();
    kok_->activateWindow();
    _yazma->odaklan();
}

void Panel::_yazma_modunu_kapat() {
    if (!_yazma_acik) return;
    _yazma_acik = false;
    if (!kok_) return;
    _yazma->kapat();
    _alt_cerceveyi_kaldir(_yazma);
}

void Panel::kanal_sec(const std::string& kimlik) {
    if (_kapaniyor || !kok_) return;
    _yazma->kanal_sec(kimlik);
}

void Panel::onizleme_goster(const std::string& ceviri, std::int64_t nesil) {
    if (_kapaniyor || !kok_ || !_yazma_acik) return;
    _yazma->onizleme_geldi(ceviri, nesil);
}

}  // namespace tarvix
