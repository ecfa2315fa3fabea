// The panel's side of the settings window: opening it in place of the panel, closing it,
// applying and saving what it changes, and answering its requests.

#include <QTimer>

#include "panel/gorunum.h"
#include "panel/kok_pencere.h"
#include "panel/mod_denetimi.h"
#include "panel/panel.h"
#include "panel/satir_listesi.h"
#include "panel/yerlesim.h"

namespace tarvix {

// False from the moment _ayarlar_kapat has taken the pointer, even while the hidden window still
// waits for its deletion.
bool Panel::_ayar_penceresi_acik() const { return !_ayar_penceresi.isNull(); }

// Does nothing while the panel is closing or has no root window, and a second call only brings the
// open window forward. Otherwise the order counts: collect the start values, connect, place,
// remember the foreground window, hide the panel, then show and activate.
void Panel::ayarlar_ac() {
    if (_kapaniyor || !kok_) return;
    if (_ayar_penceresi) {
        _ayar_penceresi->raise();
        _ayar_penceresi->activateWindow();
        _ayar_penceresi->setFocus(Qt::OtherFocusReason);
        return;
    }

    AyarPenceresi::Baslangic b;
    b.saydamlik = yerlesim_->saydamlik();
    b.gecmis_siniri = liste_->gecmis_siniri();
    b.oyuna_yapisik = yerlesim_->oyuna_yapisik();
    b.guncelleme = _guncelleme;
    // An unset handler converts to false, which tells the window that this action is not
    // available.
    b.kurulabilir = static_cast<bool>(olaylar.guncelleme_kur);
    b.denetlenebilir = static_cast<bool>(olaylar.guncelleme_denetle);
    // Asking the key store may throw. The window opens all the same, with whatever was filled in
    // before the failure.
    try {
        if (olaylar.anahtar_saklama_bilgisi && olaylar.motor_anahtari_kaydet)
            b.anahtar_saklama = olaylar.anahtar_saklama_bilgisi();
        if (olaylar.motor_anahtari_var)
            for (const char* ad : MOTOR_ADLARI) b.anahtar_kayitli[ad] = olaylar.motor_anahtari_var(ad);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "anahtar deposu sorulamadi:" << e.what();
    }
    auto* pencere = new AyarPenceresi(ayar, std::move(b));
    // Set before _durumu_bildir runs, so _ayar_penceresi_acik() already answers true there.
    _ayar_penceresi = pencere;
    _durumu_bildir();
    _ayar_penceresini_bagla(pencere);
    // Under the panel's top bar, and inside the screen's work area with its buttons.
    pencere->adjustSize();
    const QPoint yer = panel::ayar_penceresi_yeri(kok_->geometry(), pencere->width());
    // Uses the size adjustSize has just settled; the position is worked out from that width and
    // then fitted to the work area.
    pencere->setGeometry(panel::alana_sigdir(QRect(yer, pencere->size()), yerlesim_->calisma_alani(false)));
    // winId() creates the native window if there is none yet, so the identifier exists before the
    // window is shown.
    const auto kimlik = static_cast<platform::PencereKimligi>(pencere->winId());

    // Has to be read before the settings window is activated, or that window itself could be the
    // one remembered. _ayarlar_kapat hands the value back.
    _ayar_onceki_pencere = on_plan_.ondeki(_hwnd);
    // The visibility poll keeps the panel hidden while the window is open (and retries a failed
    // hide).
    if (yerlesim_->gizle()) yerlesim_->gizlendi_ayarla(true);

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
    on_plan_.one_al(kimlik);
    pencere->setFocus(Qt::OtherFocusReason);
}

// Called before the window is shown, so no signal is missed. Handlers that call into `olaylar`
// catch exceptions, because one must not travel through Qt's signal delivery. With `this`, liste_
// or yerlesim_ as receiver, a connection ends when either side is destroyed.
void Panel::_ayar_penceresini_bagla(AyarPenceresi* pencere) {
    connect(pencere, &AyarPenceresi::kapatma_istendi, this, [this] { _ayarlar_kapat(); });
    // The window closes first, so the panel is back, where it may be shown, before note mode
    // starts.
    connect(pencere, &AyarPenceresi::not_al_istendi, this, [this] {
        _ayarlar_kapat();
        not_moduna_gec();
    });
    // Nothing changed: a setting that only seems saved would be lost at the next start.
    connect(pencere, &AyarPenceresi::yazilamadi, this, [this] { durum(panel::AYAR_YAZILAMADI, tarvix::HATA); });
    connect(pencere, &AyarPenceresi::kisayol_yakalaniyor, this,
            [this](bool yakalaniyor) { _kisayollari_duraklat(yakalaniyor); });
    connect(pencere, &AyarPenceresi::saydamlik_degisti, this, [this](double deger) { yerlesim_->saydamlik_ayarla(deger); });
    connect(pencere, &AyarPenceresi::gecmis_siniri_degisti, liste_, &SatirListesi::gecmis_siniri_ayarla);
    connect(pencere, &AyarPenceresi::oyuna_yapisiklik_degisti, yerlesim_, &PanelYerlesimi::oyuna_yapisik_ayarla);
    // Connected ahead of the second kisayollar_degisti connection further down. Qt runs slots in
    // connection order, so the list's hint is refreshed after this handler has returned.
    connect(pencere, &AyarPenceresi::kisayollar_degisti, this, [this] {
        if (!olaylar.kisayollar_degisti) return;
        try {
            olaylar.kisayollar_degisti();
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "kisayollar tazelenemedi:" << e.what();
            durum(panel::TAZELENEMEDI, tarvix::UYARI);
        } catch (...) {
            durum(panel::TAZELENEMEDI, tarvix::UYARI);
        }
    });
    connect(pencere, &AyarPenceresi::guncelleme_kurulmak_istendi, this, [this] {
        try {
            olaylar.guncelleme_kur();
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "guncelleme_kur:" << e.what();
        }
    });
    connect(pencere, &AyarPenceresi::guncelleme_denetlenmek_istendi, this, [this] {
        try {
            olaylar.guncelleme_denetle(false);
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "guncelleme_denetle:" << e.what();
        }
    });
    connect(pencere, &AyarPenceresi::yazi_boyutu_degisti, liste_, &SatirListesi::yazi_boyutu_ayarla);
    // Closes the settings window before the handler runs, and does so even when no handler is set.
    connect(pencere, &AyarPenceresi::bolge_secimi_istendi, this, [this] {
        _ayarlar_kapat();
        if (!olaylar.bolge_sec_istendi) return;
        try {
            olaylar.bolge_sec_istendi();
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "bolge secici:" << e.what();
        }
    });
    // New hotkeys change the empty list's hint.
    connect(pencere, &AyarPenceresi::kisayollar_degisti, liste_, &SatirListesi::bos_ipucunu_tazele);
    _motor_istekleri_bagla(pencere);
}

// Both requests are answered on failure too, through a method of the window, so it is not left
// waiting for a result.
void Panel::_motor_istekleri_bagla(AyarPenceresi* pencere) {
    connect(pencere, &AyarPenceresi::motor_anahtari_girildi, this,
            [this, pencere](const std::string& motor, const std::string& anahtar) {
                // Starts out as an error, so a missing handler is reported as such; the handler's
                // own result or the exception text replaces it.
                std::optional<std::string> hata = std::string("anahtar deposu yok");
                try {
                    if (olaylar.motor_anahtari_kaydet) hata = olaylar.motor_anahtari_kaydet(motor, anahtar);
                } catch (const std::exception& e) {
                    hata = e.what();
                }
                pencere->motor_anahtari_kaydedildi(motor, hata);
            });
    connect(pencere, &AyarPenceresi::motor_denenmek_istendi, this, [this, pencere](const std::string& motor) {
        try {
            // With a handler set, this returns without answering; a result is passed to the window
            // by motor_denemesi_goster. Only a missing handler or an exception reaches the answer
            // below.
            if (olaylar.motor_dene) return olaylar.motor_dene(motor);
        } catch (const std::exception& e) {
            qCWarning(panelGunlugu) << "motor denenemedi:" << e.what();
        }
        pencere->motor_denemesi_bitti(motor, {std::string(), std::string("denenemedi")});
    });
}

void Panel::motor_denemesi_goster(const std::string& motor, const CeviriSonucu& sonuc) {
    // A result that arrives after the window was closed is dropped.
    if (_ayar_penceresi) _ayar_penceresi->motor_denemesi_bitti(motor, sonuc);
}

// Reached from the window's capture signal and again from _ayarlar_kapat, so repeated requests for
// the same state are filtered out and the handler sees only changes. The flag is updated first and
// keeps its new value even if the handler throws.
void Panel::_kisayollari_duraklat(bool duraklat) {
    if (duraklat == _kisayollar_duraklatildi) return;
    _kisayollar_duraklatildi = duraklat;
    if (!olaylar.kisayollari_duraklat) return;
    try {
        olaylar.kisayollari_duraklat(duraklat);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "kisayollar duraklatilamadi:" << e.what();
    }
}

void Panel::_ayarlar_kapat() {
    // A capture still waiting ends with the window.
    _kisayollari_duraklat(false);
    // Emptying the member first makes the window count as closed for _durumu_bildir and for any
    // nested call, which then finds nothing to close.
    QPointer<AyarPenceresi> pencere = std::exchange(_ayar_penceresi, nullptr);
    _durumu_bildir();
    if (pencere) {
        // Later: this may run inside one of the window's own events (Escape, a button).
        pencere->hide();
        pencere->deleteLater();
        // The panel comes back only if it was not hidden by hand, is not closing and goster()
        // reports success; the hidden flag is cleared under the same conditions.
        if (!modlar_->elle_gizli() && !_kapaniyor && yerlesim_->goster()) {
            try {
                bicem_.en_ustte_tut(_hwnd, true);
            } catch (const std::exception& e) {
                qCWarning(panelGunlugu) << "en ustte tutulamadi:" << e.what();
            }
            yerlesim_->gizlendi_ayarla(false);
        }
    }
    // Done last, after the panel is shown again. The exchange leaves nullopt behind, so a later
    // close does not hand back an outdated window.
    on_plan_.geri_ver(std::exchange(_ayar_onceki_pencere, std::nullopt));
}

void Panel::guncelleme_ilerlemesi(int yuzde) {
    if (_ayar_penceresi) _ayar_penceresi->guncelleme_ilerlemesi_goster(yuzde);
}

// The status line gets the result in any case, so it is seen even when the settings window has
// been closed meanwhile.
void Panel::guncelleme_sonucu(const std::string& metin, DurumTuru tur) {
    durum(metin, tur);
    if (_ayar_penceresi) _ayar_penceresi->guncelleme_sonucu_goster(QString::fromStdString(metin), tur);
}

void Panel::guncelleme_bilgisi_ayarla(const GuncellemeKaydi& kayit) {
    // Kept even with no window open, since ayarlar_ac passes it on in the start values of the next
    // one.
    _guncelleme = kayit;
    if (_ayar_penceresi) _ayar_penceresi->guncelleme_bilgisi_ayarla(_guncelleme);
}

}  // namespace tarvix
