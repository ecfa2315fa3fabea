// The controller's update jobs: the release check and the install of a found release.

#include "core/surum.h"
#include "denetim/uygulama.h"
#include "update/guncelleme_akisi.h"

namespace tarvix {

// A found release is announced even when `sessiz` is set; the flag mutes only the up-to-date and
// failure messages. A failed check leaves an earlier `guncelleme_` in place.
void Uygulama::isi_guncelleme_denetle(bool sessiz) {
    const DenetimSonucu sonuc = guncelleyici_->denetle(ayar_.anlik()->guncelleme_deposu, SURUM);
    if (sonuc.durum == DenetimDurumu::yeni && sonuc.kayit) {
        guncelleme_ = sonuc.kayit;
        // The closure holds its own copy of the record, so it does not depend on the local
        // `sonuc`.
        panele([k = *sonuc.kayit](PanelArayuzu& p) { p.guncelleme_bilgisi_ayarla(k); });
        guncelleme_sonucu_bildir("Yeni sürüm hazır: v" + sonuc.kayit->surum + " — ⚙ penceresinden Güncelle.", BILGI);
    } else if (sonuc.durum == DenetimDurumu::guncel) {
        if (!sessiz) guncelleme_sonucu_bildir(std::string("Uygulama güncel (v") + SURUM + ").", BILGI);
    } else if (!sessiz) {
        guncelleme_sonucu_bildir("Güncelleme denetlenemedi: " + sonuc.bilgi, UYARI);
    }
}

void Uygulama::isi_guncelleme_kur() {
    if (!p_.donmus) {
        guncelleme_sonucu_bildir("Güncelleme yalnız paketli (exe) sürümde kurulur.", UYARI);
        return;
    }
    // Without a remembered release the check runs right here, on the worker, and reports its own
    // outcome, so the next line can return silently.
    if (!guncelleme_) isi_guncelleme_denetle(false);
    if (!guncelleme_) return;
    durum_bildir("Güncelleme indiriliyor…", BILGI);
    std::optional<int> son_yuzde;
    const std::string hata = guncellemeyi_indir_ve_kur(
        *guncelleyici_, *guncelleme_, p_.gecici_klasor, p_.kurulum_klasoru, p_.surec_kimligi, [&](int yuzde) {
            // Repeated percentages are dropped: 41, 41, 42 updates the panel twice.
            if (son_yuzde == yuzde) return;
            son_yuzde = yuzde;
            durum_bildir("Güncelleme indiriliyor… %" + std::to_string(yuzde), BILGI);
            panele([yuzde](PanelArayuzu& p) { p.guncelleme_ilerlemesi(yuzde); });
        });
    // An empty text means success. After a failure `guncelleme_` stays set, so another try skips
    // the check.
    if (!hata.empty()) {
        guncelleme_sonucu_bildir(hata, HATA);
        return;
    }
    guncelleme_sonucu_bildir("Güncelleme hazır — uygulama yeniden başlatılıyor…", BILGI);
    try {
        // The worker must not close the panel itself, so the call goes through the UI queue.
        PanelArayuzu* panel = panel_.get();
        p_.arayuz->calistir([panel] { panel->kapat(); }, 700);
    } catch (...) {
    }
}

}  // namespace tarvix
