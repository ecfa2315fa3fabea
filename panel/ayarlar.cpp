// The panel's side of the settings window: opening it in place of the panel, closing it, and
// applying and saving what it changes; and every write of the panel to the settings file.

#include <QTimer>

#include "panel/panel.h"
#include "panel/panel_ic.h"

namespace tarvix {

bool Panel::_ayar_penceresi_acik() const { return !_ayar_penceresi.isNull(); }

void Panel::ayarlar_ac() {
    if (_kapaniyor || !kok_) return;
    if (_ayar_penceresi) {
        _ayar_penceresi->raise();
        _ayar_penceresi->activateWindow();
        _ayar_penceresi->setFocus(Qt::OtherFocusReason);
        return;
    }

    AyarPenceresi::Baslangic b;
    b.ayarlar = ayar.anlik()->belge;
    b.saydamlik = _saydamlik;
    b.gecmis_siniri = _gecmis_siniri;
    b.oyuna_yapisik = _oyuna_yapisik;
    b.guncelleme = _guncelleme;
    b.kurulabilir = static_cast<bool>(olaylar.guncelleme_kur);
    b.denetlenebilir = static_cast<bool>(olaylar.guncelleme_denetle);
    try {
        if (olaylar.anahtar_saklama_bilgisi && olaylar.motor_anahtari_kaydet)
            b.anahtar_saklama = olaylar.anahtar_saklama_bilgisi();
        if (olaylar.motor_anahtari_var)
            for (const char* ad : MOTOR_ADLARI) b.anahtar_kayitli[ad] = olaylar.motor_anahtari_var(ad);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "anahtar deposu sorulamadi:" << e.what();
    }
    auto* pencere = new AyarPenceresi(std::move(b));
    _ayar_penceresi = pencere;
    _durumu_bildir();
    _ayar_penceresini_bagla(pencere);
    // Under the panel's top bar, and inside the screen's work area with its buttons.
    pencere->adjustSize();
    const QPoint yer = panel::ayar_penceresi_yeri(kok_->geometry(), pencere->width());
    pencere->setGeometry(panel::alana_sigdir(QRect(yer, pencere->size()), _calisma_alani(false)));
    const auto kimlik = static_cast<platform::PencereKimligi>(pencere->winId());

    _ayar_onceki_pencere.reset();
    try {
        const platform::PencereKimligi on = on_plan_.on_pencere();
        if (on != 0 && on != _hwnd) _ayar_onceki_pencere = on;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "on pencere sorulamadi:" << e.what();
    }
    _ipucunu_gizle();
    // The visibility poll keeps the panel hidden while the window is open (and retries a failed
    // hide).
    if (_gizle()) _gizlendi_ayarla(true);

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

void Panel::_ayar_penceresini_bagla(AyarPenceresi* pencere) {
    connect(pencere, &AyarPenceresi::kapatma_istendi, this, [this] { _ayarlar_kapat(); });
    connect(pencere, &AyarPenceresi::not_al_istendi, this, [this] {
        _ayarlar_kapat();
        not_moduna_gec();
    });
    connect(pencere, &AyarPenceresi::ayar_degisti, this,
            [this](const std::string& anahtar, const Json& deger) { _genel_ayari_kaydet(anahtar, deger); });
    connect(pencere, &AyarPenceresi::kisayol_yakalaniyor, this,
            [this](bool yakalaniyor) { _kisayollari_duraklat(yakalaniyor); });
    connect(pencere, &AyarPenceresi::saydamlik_degisti, this,
            [this](double deger) { _saydamlik_degisti(QString::number(deger, 'f', 2)); });
    connect(pencere, &AyarPenceresi::gecmis_siniri_degisti, this, [this](int sinir) {
        if (_genel_ayari_kaydet("gecmis_satir", sinir)) _gecmis_siniri_degistir(sinir);
    });
    connect(pencere, &AyarPenceresi::oyuna_yapisiklik_degisti, this, [this](bool acik) {
        if (_panel_alt_ayarini_kaydet("oyuna_yapisik", acik)) _oyuna_yapisik = acik;
    });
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
    _ek_ayar_baglantilari(pencere);
}

void Panel::_kisayollari_duraklat(bool duraklat) {
    // Does nothing when the state is already the asked one, so _ayarlar_kapat can resume without
    // knowing whether a capture was running.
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
    QPointer<AyarPenceresi> pencere = std::exchange(_ayar_penceresi, nullptr);
    _durumu_bildir();
    if (pencere) {
        // Later: this may run inside one of the window's own events (Escape, a button).
        pencere->hide();
        pencere->deleteLater();
        if (!_elle_gizli && !_kapaniyor && _goster()) {
            try {
                bicem_.en_ustte_tut(_hwnd, true);
            } catch (const std::exception& e) {
                qCWarning(panelGunlugu) << "en ustte tutulamadi:" << e.what();
            }
            _gizlendi_ayarla(false);
        }
    }

    const std::optional<platform::PencereKimligi> onceki = std::exchange(_ayar_onceki_pencere, std::nullopt);
    if (!onceki) return;
    try {
        if (on_plan_.pencere_mi(*onceki)) _one_geri_ver(*onceki);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "on plan geri verilemedi:" << e.what();
    }
}

void Panel::guncelleme_ilerlemesi(int yuzde) {
    if (_ayar_penceresi) _ayar_penceresi->guncelleme_ilerlemesi_goster(yuzde);
}

void Panel::guncelleme_bilgisi_ayarla(const GuncellemeKaydi& kayit) {
    // Kept even with no window open: ayarlar_ac passes it to the next one.
    _guncelleme = kayit;
    if (_ayar_penceresi) _ayar_penceresi->guncelleme_bilgisi_ayarla(_guncelleme);
}

// ---- Changes from elsewhere ---------------------------------------------------------------------

void Panel::_ayar_degisti(const std::string& anahtar) {
    if (_kapaniyor || !kok_) return;
    const AyarAnligi a = ayar.anlik();
    if (anahtar == "yazi_boyutu") {
        if (a->yazi_boyutu != _yazi_boyutu) _yazi_boyutunu_uygula(static_cast<int>(a->yazi_boyutu));
    } else if (anahtar == "gecmis_satir") {
        if (a->gecmis_satir != _gecmis_siniri) _gecmis_siniri_degistir(static_cast<int>(a->gecmis_satir));
    } else if (anahtar == "varsayilan_kanal") {
        _varsayilan_kanal = panel::kanal_coz(Json(a->varsayilan_kanal));
    } else if (anahtar == "panel" && !_kayit_gorevi.isActive()) {
        // While a save of the panel's own place, lock and opacity is pending, that save is what
        // the file will hold; the notice of it finds nothing to change.
        _oyuna_yapisik = a->panel.oyuna_yapisik;
        if (a->panel.kilitli != _kilitli) {
            _kilitli = a->panel.kilitli;
            _gorunumu_tazele();
        }
        if (panel::iki_basamak(a->panel.saydamlik) != panel::iki_basamak(_saydamlik)) {
            _saydamlik = a->panel.saydamlik;
            kok_->setWindowOpacity(_saydamlik);
            if (_ayar_penceresi) _ayar_penceresi->setWindowOpacity(_saydamlik);
        }
    } else if (anahtar == "panel") {
        return;  // the pending save of the panel's own values is what the window shows
    }
    // An open settings window follows too.
    if (_ayar_penceresi) _ayar_penceresi->ayar_goster(anahtar, a->belge, {_saydamlik, _gecmis_siniri, _oyuna_yapisik});
}

// ---- Saving ----------------------------------------------------------------------------------

bool Panel::_genel_ayari_kaydet(const std::string& anahtar, const Json& deger) {
    try {
        ayar.degistir(anahtar, deger);  // mirrors the key into the map once written
        return true;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "ayar yazilamadi:" << anahtar.c_str() << e.what();
    }
    // Nothing changes: a setting that only seems saved would be lost at the next start.
    durum(panel::AYAR_YAZILAMADI, tarvix::HATA);
    if (_ayar_penceresi) _ayar_penceresi->kaydedilemedi(anahtar, ayar::uye(ayar.anlik()->belge, anahtar));
    return false;
}

bool Panel::_panel_alt_ayarini_kaydet(const std::string& anahtar, const Json& deger) {
    try {
        ayar.degistir("panel", anahtar, deger);
        return true;
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "panel ayari yazilamadi:" << anahtar.c_str() << e.what();
    }
    durum(panel::AYAR_YAZILAMADI, tarvix::HATA);
    if (_ayar_penceresi) _ayar_penceresi->kaydedilemedi(anahtar, ayar::uye(ayar::uye(ayar.anlik()->belge, "panel"), anahtar));
    return false;
}

// The geometry, opacity and lock, all at once; a failure is logged only.
void Panel::_panel_ayarini_kaydet() {
    _kayit_gorevi.stop();
    if (!kok_) return;
    const QRect g = kok_->geometry();
    const std::pair<const char*, Json> degerler[] = {
        {"x", g.x()},
        {"y", g.y()},
        {"genislik", g.width()},
        {"yukseklik", g.height()},
        {"saydamlik", panel::iki_basamak(_saydamlik)},
        {"kilitli", _kilitli},
    };
    try {
        for (const auto& [anahtar, deger] : degerler) ayar.degistir("panel", anahtar, deger);
    } catch (const std::exception& e) {
        // Side work: a failed save never disturbs the panel.
        qCWarning(panelGunlugu) << "panel ayari kaydedilemedi:" << e.what();
    }
}

}  // namespace tarvix
