#include "app/gercek_parcalar.h"

#include "capture/goz.h"
#include "capture/oku.h"
#include "input/yaz.h"
#include "log/kayit.h"
#include "platform/fabrika.h"
#include "platform/surec.h"
#include "translation/cevir.h"
#include "update/guncelle.h"

namespace tarvix {

namespace {


// Goz with the capture facility it opens sessions with, which must live as long as it does.
class GercekGoz : public GozArayuzu {
public:
    GercekGoz(const Ayarlar& ayarlar, OyunPenceresi& oyun_penceresi)
        : yakalama_(platform::yakalama_araci_olustur()),
          goz_(ayarlar.surec_adi, ayarlar.pencere_sinifi, oyun_penceresi, *yakalama_) {}
    AlinanKare kare_al(double zaman_asimi) override { return goz_.kare_al(zaman_asimi); }
    Goruntu chat_kirp(const Goruntu& kare, const Ayarlar& ayarlar) override { return goz_.chat_kirp(kare, ayarlar); }
    AlinanKare chat_bolgesi_al(const Ayarlar& ayarlar, double zaman_asimi) override {
        return goz_.chat_bolgesi_al(ayarlar, zaman_asimi);
    }
    bool on_pencere_oyun_mu() override { return goz_.on_pencere_oyun_mu(); }
    std::optional<platform::PencereKimligi> pencere_bul() override { return goz_.pencere_bul(); }
    std::optional<platform::Dikdortgen> pencere_alani() override { return goz_.pencere_alani(); }
    void kapat() override { goz_.kapat(); }

private:
    std::unique_ptr<platform::YakalamaAraci> yakalama_;
    Goz goz_;
};

class GercekCevirmen : public CevirmenArayuzu {
public:
    explicit GercekCevirmen(std::stop_token durdurma)
        : c_(ayar::SOZLUK_YOLU(), ayar::ONBELLEK_YOLU(),
             CevirmenParcalari{std::make_shared<WebCeviriIstemcisi>(CEVIRI_ZAMAN_ASIMI, durdurma),
                               sistem_saati(durdurma)}) {}
    std::vector<CeviriSonucu> toplu_cevir(const std::vector<std::string>& satirlar, const std::string& kaynak,
                                          const std::string& hedef) override {
        return c_.toplu_cevir_sonuclu(satirlar, kaynak, hedef);
    }
    CeviriSonucu cevir(const std::string& m, const std::string& kaynak, const std::string& hedef) override {
        return c_.cevir_sonuclu(m, kaynak, hedef);
    }
    std::optional<std::string> son_uyari() override { return c_.son_uyari(); }

private:
    Cevirmen c_;
};

class GercekKayitci : public KayitciArayuzu {
public:
    explicit GercekKayitci(bool acik) : k_(kayit::KLASOR(), acik) {}
    void oku_kaydet(const std::optional<std::string>& isim, const std::optional<std::string>& kanal,
                    const std::string& ham, const std::string& mesaj, const std::string& ceviri,
                    const std::string& motor) override {
        k_.oku_kaydet(isim, kanal, ham, mesaj, ceviri, motor);
    }
    void gonder_kaydet(const std::string& t, const std::string& e, bool b, const std::string& motor,
                       std::optional<bool> g, const std::string& kanal, const std::string& hedef) override {
        k_.gonder_kaydet(t, e, b, motor, g, kanal, hedef);
    }
    bool not_kaydet(const std::string& m, const std::vector<SatirUclusu>& s) override { return k_.not_kaydet(m, s); }

private:
    Kayitci k_;
};

class GercekYazici : public YaziciArayuzu {
public:
    explicit GercekYazici(std::unique_ptr<Yazici> y) : y_(std::move(y)) {}
    SonucCifti gonder(const std::string& m, const std::string& onek) override { return y_->gonder(m, onek); }
    std::vector<std::string> son_parcalar() override { return y_->son_parcalar(); }

private:
    std::unique_ptr<Yazici> y_;
};

}  // namespace

UygulamaParcalari gercek_parcalar(PanelUretici panel) {
    UygulamaParcalari p;
    // One finder for the capture, the sender and the send's verification: a read and a send act
    // on the same window. It lives as long as the controller's parts do.
    auto pencereler = std::shared_ptr<platform::Pencereler>(platform::pencereler_olustur());
    auto oyun_penceresi = std::make_shared<OyunPenceresi>(*pencereler);
    p.goz = [pencereler, oyun_penceresi](const Ayarlar& a) { return std::make_unique<GercekGoz>(a, *oyun_penceresi); };
    p.okuyucu = [](const Ayarlar& a) {
        return std::make_unique<Okuyucu>(static_cast<int>(std::clamp<std::int64_t>(a.ocr_olcek, 1, 16)), a.guven_esigi);
    };
    // Closing cancels a translation or update request in flight and the translator's waits.
    p.cevirmen = [dur = p.kapanis.get_token()](const Ayarlar&) { return std::make_unique<GercekCevirmen>(dur); };
    p.kayitci = [](const Ayarlar& a) { return std::make_unique<GercekKayitci>(a.kayit_tut); };
    p.yazici = [pencereler, oyun_penceresi](AyarSahibi& ayarlar) {
        const AyarAnligi a = ayarlar.anlik();
        return std::make_unique<GercekYazici>(
            Yazici::olustur(a->surec_adi, a->pencere_sinifi, ayarlar, *oyun_penceresi));
    };
    p.guncelleyici = [dur = p.kapanis.get_token()] { return std::make_unique<guncelle::Guncelleyici>(dur); };
    p.panel = std::move(panel);
    p.kisayol_sistemi = [] { return platform::kisayol_sistemi_olustur(); };
    p.ayar_yolu = ayar::AYAR_YOLU();
    p.kurulum_klasoru = ayar::KLASOR();
    p.gecici_klasor = platform::gecici_klasor();
    p.surec_kimligi = platform::kendi_surec_kimligi();
    p.donmus = ayar::DONMUS();
    p.bolge_sec = [] {
        return platform::surec_olustur()->ayrik_baslat({platform::calistirilabilir_yolu().string(), "--bolge"});
    };
    return p;
}

}  // namespace tarvix
