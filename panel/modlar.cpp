// The panel's modes: writing mode around the compose bar, notes mode's two stages around the
// notes frame, docking a mode's frame in the bottom section, and the one way back to normal.

#include <QVBoxLayout>

#include <utility>

#include "panel/notlar.h"
#include "panel/panel.h"
#include "panel/panel_ic.h"
#include "panel/yazma.h"

namespace tarvix {

using panel::PanelModu;

// Undoes the fixed height of 1 that _normale_don leaves on the section. The index check makes a
// repeated call for a docked frame harmless.
void Panel::_alt_cerceveyi_tak(QWidget* cerceve) {
    auto* alt = static_cast<QVBoxLayout*>(_alt_bolum->layout());
    _alt_bolum->setMinimumHeight(0);
    _alt_bolum->setMaximumHeight(QWIDGETSIZE_MAX);
    if (alt->indexOf(cerceve) < 0) alt->insertWidget(0, cerceve);
    cerceve->show();
}

void Panel::_normale_don() {
    const PanelModu eski = std::exchange(_mod, PanelModu::normal);
    _durumu_bildir();
    if (eski == PanelModu::normal || !kok_) return;
    QWidget* cerceve = nullptr;
    if (eski == PanelModu::yazma) {
        _yazma->kapat();
        cerceve = _yazma;
    } else {
        _not->kapat();
        for (auto& s : _satirlar) _satir_boya(*s, _temel_renk(*s));
        cerceve = _not;
        // The mode's hint says what to do in a mode that is over.
        const QString durum = _durum_etiketi->text();
        if (durum == QString::fromUtf8(panel::NOT_SECIM_DURUMU) || durum == QString::fromUtf8(panel::NOT_YAZMA_DURUMU))
            Panel::durum("Hazır", BILGI);
    }
    _alt_bolum->layout()->removeWidget(cerceve);
    cerceve->hide();
    _alt_bolum->setFixedHeight(1);
    QTimer::singleShot(0, this, [this] { _sona_kaydir(); });
    _gorunumu_tazele();
    _onu_geri_birak();
}

void Panel::_moda_gir(PanelModu mod) {
    const bool normalden = _mod == PanelModu::normal;
    _mod = mod;
    _durumu_bildir();
    if (!normalden) {
        _kenarlik_guncelle();  // a new stage of the same mode: the styles stay
        return;
    }
    _secimi_temizle();
    _gorunumu_tazele();
}

void Panel::_onu_al_ve_etkinles() {
    _onu_al();
    kok_->raise();
    kok_->activateWindow();
}

// ---- Writing mode ----------------------------------------------------------------------------

void Panel::_yazma_cubugunu_kur(QWidget* ust) {
    _yazma = new YazmaCubugu(
        _varsayilan_kanal,
        [this] { return panel::nick_onerileri(ayar::uye(ayar.anlik()->belge, "son_ozel_hedefler"), _son_satirlar); }, ust);
    connect(_yazma, &YazmaCubugu::onizleme_istendi, this, [this](const std::string& metin, std::int64_t nesil) {
        if (!_kapaniyor && olaylar.onizleme_istendi) olaylar.onizleme_istendi(metin, nesil);
    });
    connect(_yazma, &YazmaCubugu::gonderim_istendi, this,
            [this](const std::string& metin, const std::string& kanal, const std::string& hedef,
                   const CeviriSonucu& onaylanan) {
                if (_kapaniyor || _mod != PanelModu::yazma) return;
                if (olaylar.gonder_istendi) olaylar.gonder_istendi(metin, kanal, hedef, onaylanan);
                _normale_don();
            });
    connect(_yazma, &YazmaCubugu::kapatma_istendi, this, [this] {
        if (_mod == PanelModu::yazma) _normale_don();
    });
}

void Panel::yazma_moduna_gec() {
    if (_kapaniyor || !kok_) return;
    if (_elle_gizli) gorunurluk_degistir();
    // The settings window closes first, so the mode opens on the visible panel.
    _ayarlar_kapat();
    // Already writing: the bar is only focused again, and the text being typed is not reset by
    // ac().
    if (_mod == PanelModu::yazma) {
        kok_->activateWindow();
        _yazma->odaklan();
        return;
    }
    // Does nothing when the mode is already normal.
    _normale_don();  // notes mode gives way to writing mode

    QTimer::singleShot(0, this, [this] { _sona_kaydir(); });
    _alt_cerceveyi_tak(_yazma);
    _yazma->ac();
    _moda_gir(PanelModu::yazma);
    _onu_al_ve_etkinles();
    // Focus comes last, once the bar is docked and the window has been activated.
    _yazma->odaklan();
}

void Panel::kanal_sec(const std::string& kimlik) {
    if (_kapaniyor || !kok_) return;
    _yazma->kanal_sec(kimlik);
}

void Panel::onizleme_goster(const CeviriSonucu& ceviri, std::int64_t nesil) {
    if (_kapaniyor || !kok_ || _mod != PanelModu::yazma) return;
    _yazma->onizleme_geldi(ceviri, nesil);
}

void Panel::gonderilemedi(const std::string& turkce, const std::string& kanal, const std::string& hedef) {
    if (_kapaniyor || !kok_) return;
    // A new message the player began meanwhile is theirs: it is never written over (the status
    // line has said what failed, and the log keeps it).
    if (_mod == PanelModu::yazma && _yazma->yazilan_var()) return;
    yazma_moduna_gec();
    if (_mod == PanelModu::yazma) _yazma->geri_yukle(turkce, kanal, hedef);
}

// ---- Notes mode ------------------------------------------------------------------------------

void Panel::_not_cercevesini_kur(QWidget* ust) {
    _not = new NotCercevesi(ust);
    connect(_not, &NotCercevesi::kaydedilmek_istendi, this,
            [this](const std::string& metin, const std::optional<SatirUclusu>& secili) { _notu_kaydet(metin, secili); });
    connect(_not, &NotCercevesi::kapatma_istendi, this, [this] {
        if (panel::not_modu_mu(_mod)) _normale_don();
    });
}

void Panel::not_moduna_gec() {
    if (_kapaniyor || !kok_) return;
    // The mode opens on the visible panel: the settings window (which hides the panel) closes
    // first.
    _ayarlar_kapat();
    if (_elle_gizli) gorunurluk_degistir();
    if (panel::not_modu_mu(_mod)) {
        // In the picking stage there is no text field to focus, so a repeated call leaves
        // everything as it is.
        if (_mod == PanelModu::not_yazimi) {
            kok_->activateWindow();
            _not->odaklan();
        }
        return;
    }
    _normale_don();  // writing mode gives way to notes mode

    _not->ac();
    // Focus is not requested here, because the window is activated only further down; the last
    // line of this method gives it.
    if (_satirlar.empty()) {
        // Nothing to pick: straight to typing.
        _not_yazma_asamasina_gec(std::nullopt, false);
    } else {
        _moda_gir(PanelModu::not_secimi);
        durum(panel::NOT_SECIM_DURUMU, BILGI);
    }
    _onu_al_ve_etkinles();
    if (_mod == PanelModu::not_yazimi) _not->odaklan();
}

// Returns true only when the click picked a row, which makes eventFilter consume it; otherwise the
// press goes on.
bool Panel::_satira_tiklandi(PanelSatiri& satir) {
    if (_mod != PanelModu::not_secimi) return false;
    _satir_boya(satir, _temel_renk(satir));
    _not_yazma_asamasina_gec(satir._veri, true);
    return true;
}

// Without a picked row, secili is empty and the note later takes the recent rows as its context.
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
    if (!panel::not_modu_mu(_mod)) return;
    std::vector<SatirUclusu> baglam;
    // A picked row is the whole context; otherwise all the rows kept in the history go with the
    // note.
    if (secili)
        baglam.push_back(*secili);
    else
        baglam = _son_satirlar;

    // Stays false when no handler is set or the handler throws, so both count as a failed save.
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
    // The mode is left before the message is set, so the confirmation replaces the typing-stage
    // status.
    _normale_don();
    durum(panel::NOT_KAYDEDILDI, BILGI);
}

}  // namespace tarvix
