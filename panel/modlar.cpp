// The panel's modes: writing mode around the compose bar, notes mode's two stages around the
// notes frame, and docking a mode's frame in the bottom section.

#include <QScrollArea>
#include <QVBoxLayout>

#include "panel/notlar.h"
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

// ---- Notes mode ------------------------------------------------------------------------------

void Panel::_not_cercevesini_kur(QWidget* ust) {
    _not = new NotCercevesi(ust);
    connect(_not, &NotCercevesi::kaydedilmek_istendi, this,
            [this](const std::string& metin, const std::optional<SatirUclusu>& secili) { _notu_kaydet(metin, secili); });
    connect(_not, &NotCercevesi::kapatma_istendi, this, [this] { _not_modunu_kapat(); });
}

void Panel::not_moduna_gec() {
    if (_kapaniyor || !kok_) return;
    // The mode opens on the visible panel: the settings window (which hides the panel) closes
    // first.
    _ayarlar_kapat();
    if (_elle_gizli) gorunurluk_degistir();
    _yazma_modunu_kapat();
    if (_not_acik) {
        if (_not_asamasi == panel::NotAsamasi::yazma) {
            kok_->activateWindow();
            _not->odaklan();
        }
        return;
    }

    _not_acik = true;
    _secimi_temizle();
    _not->ac();
    try {
        _stil_uygula();
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "pencere bicemi:" << e.what();
    }

    if (!_satirlar.empty()) {
        _not_asamasi = panel::NotAsamasi::secim;
        durum(panel::NOT_SECIM_DURUMU, BILGI);
    } else {
        _not_yazma_asamasina_gec(std::nullopt, false);
    }
    _kenarlik_guncelle();

    _onu_al();
    kok_->raise();
    kok_->activateWindow();
    if (_not_asamasi == panel::NotAsamasi::yazma) _not->odaklan();
}

bool Panel::_satira_tiklandi(PanelSatiri& satir) {
    if (!_not_acik || _not_asamasi != panel::NotAsamasi::secim) return false;
    _satir_boya(satir, _temel_renk(satir));
    _not_yazma_asamasina_gec(satir._veri, true);
    return true;
}

void Panel::_not_yazma_asamasina_gec(const std::optional<SatirUclusu>& secili, bool odak_al) {
    _not_asamasi = panel::NotAsamasi::yazma;
    _not->yazmaya_gec(secili);
    _alt_cerceveyi_tak(_not);
    _kenarlik_guncelle();
    durum(panel::NOT_YAZMA_DURUMU, BILGI);
    if (odak_al && kok_) {
        kok_->activateWindow();
        _not->odaklan();
    }
}

void Panel::_notu_kaydet(const std::string& metin, const std::optional<SatirUclusu>& secili) {
    if (!_not_acik) return;
    std::vector<SatirUclusu> baglam;
    if (secili)
        baglam.push_back(*secili);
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
    if (!_not_acik) return;
    _not_acik = false;
    _not_asamasi = panel::NotAsamasi::secim;
    if (!kok_) return;
    _not->kapat();
    for (auto& s : _satirlar) _satir_boya(*s, _temel_renk(*s));
    _alt_cerceveyi_kaldir(_not);
}

}  // namespace tarvix
