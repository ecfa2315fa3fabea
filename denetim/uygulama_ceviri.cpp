// The controller's translation of a read: private channels' lines kept on this machine, and the
// engine of each line for the log.
#include "denetim/uygulama.h"

namespace tarvix {

std::vector<CeviriSonucu> Uygulama::satirlari_cevir(const std::vector<Satir>& satirlar, const Ayarlar& ayarlar) {
    cevirmen_->ayarlari_uygula(ayarlar);
    // Lines of the private channels go in a batch of their own, to engines on this machine only.
    std::vector<std::string> gruplar[2];
    std::vector<std::pair<int, std::size_t>> yerler;
    for (const Satir& s : satirlar) {
        const int yerel = kanal_gizli_mi(s.kanal, ayarlar.yerel_kanallar) ? 1 : 0;
        yerler.emplace_back(yerel, gruplar[yerel].size());
        gruplar[yerel].push_back(s.mesaj);
    }
    std::vector<CeviriSonucu> sonuc[2];
    for (int yerel = 0; yerel < 2; ++yerel) {
        if (gruplar[yerel].empty()) continue;
        sonuc[yerel] = yerel ? cevirmen_->yerel_toplu_cevir(gruplar[yerel], ayarlar.kaynak_dil, ayarlar.hedef_dil)
                             : cevirmen_->toplu_cevir_sonuclu(gruplar[yerel], ayarlar.kaynak_dil, ayarlar.hedef_dil);
    }
    std::vector<CeviriSonucu> c;
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const auto [yerel, j] = yerler[i];
        c.push_back(j < sonuc[yerel].size() ? sonuc[yerel][j]
                                            : CeviriSonucu{satirlar[i].mesaj, std::string("ceviri sonucu eksik")});
    }
    return c;
}

void Uygulama::motor_olaylarini_bagla(PanelOlaylari& olaylar) {
    auto kasa = p_.anahtar_kasasi;
    olaylar.motor_dene = [this](const std::string& motor) { is_koy(is::MotorDene{motor}); };
    if (!kasa) return;
    olaylar.motor_anahtari_var = [kasa](const std::string& motor) { return !kasa->oku(motor).empty(); };
    olaylar.anahtar_saklama_bilgisi = [kasa] { return kasa->nasil(); };
    olaylar.motor_anahtari_kaydet = [kasa](const std::string& motor, const std::string& anahtar) {
        return kasa->yaz(motor, anahtar);
    };
}

void Uygulama::isi_motor_dene(const std::string& motor) {
    const CeviriSonucu sonuc = cevirmen_->motoru_dene(motor, *ayar_.anlik());
    panele([motor, sonuc](PanelArayuzu& p) { p.motor_denemesi_goster(motor, sonuc); });
}

}  // namespace tarvix
