// Entering and leaving the panel's modes: writing mode around the compose bar, notes mode's two
// stages around the notes frame, docking a mode's frame in the bottom section, and the one way
// back to normal.

#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "panel/gorunum.h"
#include "panel/kok_pencere.h"
#include "panel/mod_denetimi.h"
#include "panel/notlar.h"
#include "panel/panel.h"
#include "panel/satir_listesi.h"
#include "panel/yazma.h"

namespace tarvix {

using panel::PanelModu;

void Panel::_alt_cerceveyi_tak(QWidget* cerceve) {
    auto* alt = static_cast<QVBoxLayout*>(_alt_bolum->layout());
    _alt_bolum->setMinimumHeight(0);
    _alt_bolum->setMaximumHeight(QWIDGETSIZE_MAX);
    if (alt->indexOf(cerceve) < 0) alt->insertWidget(0, cerceve);
    cerceve->show();
}

void Panel::_normale_don() {
    const PanelModu eski = modlar_->normale_don();
    if (eski == PanelModu::normal || !kok_) return;
    QWidget* cerceve = nullptr;
    if (eski == PanelModu::yazma) {
        _yazma->kapat();
        cerceve = _yazma;
    } else {
        _not->kapat();
        liste_->vurgulari_kaldir();
        cerceve = _not;
        // The mode's hint says what to do in a mode that is over.
        const QString durum = _durum_etiketi->text();
        if (durum == QString::fromUtf8(panel::NOT_SECIM_DURUMU) || durum == QString::fromUtf8(panel::NOT_YAZMA_DURUMU))
            Panel::durum("Hazır", BILGI);
    }
    _alt_bolum->layout()->removeWidget(cerceve);
    cerceve->hide();
    _alt_bolum->setFixedHeight(1);
    liste_->sona_kaydir_zamanla();
    on_plan_.geri_birak();
}

void Panel::_moda_gir(PanelModu mod) {
    if (modlar_->mod() == PanelModu::normal) liste_->secimi_temizle();
    modlar_->moda_gir(mod);
}

void Panel::_onu_al_ve_etkinles() {
    on_plan_.al(_hwnd);
    kok_->raise();
    kok_->activateWindow();
}

// ---- Writing mode ----------------------------------------------------------------------------

void Panel::_yazma_cubugunu_kur(QWidget* ust) {
    _yazma = new YazmaCubugu(
        [this] { return panel::kanal_coz(Json(ayar.anlik()->varsayilan_kanal)); },
        [this] {
            return panel::nick_onerileri(ayar::uye(ayar.anlik()->belge, "son_ozel_hedefler"), liste_->son_satirlar());
        },
        ust);
    connect(_yazma, &YazmaCubugu::onizleme_istendi, this, [this](const std::string& metin, std::int64_t nesil) {
        if (!_kapaniyor && olaylar.onizleme_istendi) olaylar.onizleme_istendi(metin, nesil);
    });
    connect(_yazma, &YazmaCubugu::gonderim_istendi, this,
            [this](const std::string& metin, const std::string& kanal, const std::string& hedef,
                   const CeviriSonucu& onaylanan) {
                if (_kapaniyor || modlar_->mod() != PanelModu::yazma) return;
                if (olaylar.gonder_istendi) olaylar.gonder_istendi(metin, kanal, hedef, onaylanan);
                _normale_don();
            });
    connect(_yazma, &YazmaCubugu::kapatma_istendi, this, [this] {
        if (modlar_->mod() == PanelModu::yazma) _normale_don();
    });
    connect(_yazma, &YazmaCubugu::geri_ceviri_istendi, this, [this](const std::string& metin, std::int64_t nesil) {
        if (!_kapaniyor && olaylar.geri_ceviri_istendi) olaylar.geri_ceviri_istendi(metin, nesil);
    });
}

void Panel::yazma_moduna_gec() {
    if (_kapaniyor || !kok_) return;
    if (modlar_->elle_gizli()) gorunurluk_degistir();
    // The settings window closes first, so the mode opens on the visible panel.
    _ayarlar_kapat();
    if (modlar_->mod() == PanelModu::yazma) {
        kok_->activateWindow();
        _yazma->odaklan();
        return;
    }
    _normale_don();  // notes mode gives way to writing mode

    liste_->sona_kaydir_zamanla();
    _alt_cerceveyi_tak(_yazma);
    _yazma->ac();
    _moda_gir(PanelModu::yazma);
    _onu_al_ve_etkinles();
    _yazma->odaklan();
}

void Panel::kanal_sec(const std::string& kimlik) {
    if (_kapaniyor || !kok_) return;
    _yazma->kanal_sec(kimlik);
}

void Panel::onizleme_goster(const CeviriSonucu& ceviri, std::int64_t nesil) {
    if (_kapaniyor || !kok_ || modlar_->mod() != PanelModu::yazma) return;
    _yazma->onizleme_geldi(ceviri, nesil);
}

void Panel::gonderilemedi(const std::string& turkce, const std::string& kanal, const std::string& hedef) {
    if (_kapaniyor || !kok_) return;
    // A new message the player began meanwhile is theirs: it is never written over (the status
    // line has said what failed, and the log keeps it).
    if (modlar_->mod() == PanelModu::yazma && _yazma->yazilan_var()) return;
    yazma_moduna_gec();
    if (modlar_->mod() == PanelModu::yazma) _yazma->geri_yukle(turkce, kanal, hedef);
}

void Panel::geri_ceviri_goster(const std::string& metin, std::int64_t nesil) {
    if (_kapaniyor || !_yazma || modlar_->mod() != PanelModu::yazma) return;
    _yazma->geri_ceviri_geldi(metin, nesil);
}

// ---- Notes mode ------------------------------------------------------------------------------

void Panel::_not_cercevesini_kur(QWidget* ust) {
    _not = new NotCercevesi(ust);
    connect(_not, &NotCercevesi::kaydedilmek_istendi, this,
            [this](const std::string& metin, const std::optional<SatirUclusu>& secili) { _notu_kaydet(metin, secili); });
    connect(_not, &NotCercevesi::kapatma_istendi, this, [this] {
        if (panel::not_modu_mu(modlar_->mod())) _normale_don();
    });
}

void Panel::not_moduna_gec() {
    if (_kapaniyor || !kok_) return;
    // The mode opens on the visible panel: the settings window (which hides the panel) closes
    // first.
    _ayarlar_kapat();
    if (modlar_->elle_gizli()) gorunurluk_degistir();
    if (panel::not_modu_mu(modlar_->mod())) {
        if (modlar_->mod() == PanelModu::not_yazimi) {
            kok_->activateWindow();
            _not->odaklan();
        }
        return;
    }
    _normale_don();  // writing mode gives way to notes mode

    _not->ac();
    if (liste_->satir_sayisi() == 0) {
        // Nothing to pick: straight to typing.
        _not_yazma_asamasina_gec(std::nullopt, false);
    } else {
        _moda_gir(PanelModu::not_secimi);
        durum(panel::NOT_SECIM_DURUMU, BILGI);
    }
    _onu_al_ve_etkinles();
    if (modlar_->mod() == PanelModu::not_yazimi) _not->odaklan();
}

void Panel::_satirdan_not_al(const SatirUclusu& veri) {
    if (_kapaniyor || !kok_) return;
    _ayarlar_kapat();
    if (modlar_->elle_gizli()) gorunurluk_degistir();
    _normale_don();
    _not->ac();
    _not_yazma_asamasina_gec(veri, true);
}

void Panel::_not_yazma_asamasina_gec(const std::optional<SatirUclusu>& secili, bool odak_al) {
    _not->yazmaya_gec(secili);
    _alt_cerceveyi_tak(_not);
    _moda_gir(PanelModu::not_yazimi);
    durum(panel::NOT_YAZMA_DURUMU, BILGI);
    if (odak_al && kok_) {
        kok_->activateWindow();
        _not->odaklan();
    }
}

void Panel::_notu_kaydet(const std::string& metin, const std::optional<SatirUclusu>& secili) {
    if (!panel::not_modu_mu(modlar_->mod())) return;
    std::vector<SatirUclusu> baglam;
    if (secili)
        baglam.push_back(*secili);
    else
        baglam = liste_->son_satirlar();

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
    if (!kaydedildi) {
        // Notes mode stays open with the text, so that nothing typed is lost.
        durum(panel::NOT_KAYDEDILEMEDI, tarvix::HATA);
        _not->kaydedilemedi();
        return;
    }
    _normale_don();
    durum(panel::NOT_KAYDEDILDI, BILGI);
}

}  // namespace tarvix
