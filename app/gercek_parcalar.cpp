#include "app/gercek_parcalar.h"

#include "capture/gorulen.h"
#include "capture/goz.h"
#include "capture/oku.h"
#include "input/yaz.h"
#include "log/kayit.h"
#include "platform/anahtar_kasasi.h"
#include "platform/fabrika.h"
#include "platform/surec.h"
#include "translation/cevir.h"
#include "translation/metin.h"
#include "update/guncelle.h"

namespace tarvix {

namespace {

// The desktop's platform objects, one of each for the program, and the one game window finder
// they serve: the capture, the sender and the send's verification act on the same window. It
// lives as long as the controller's parts (their builders hold it).
struct Masaustu {
    explicit Masaustu(platform::OnPlan& on_plan_) : on_plan(on_plan_) {}
    platform::OnPlan& on_plan;
    std::unique_ptr<platform::Pencereler> pencereler = platform::pencereler_olustur();
    std::unique_ptr<platform::YakalamaAraci> yakalama = platform::yakalama_araci_olustur();
    std::unique_ptr<platform::Pano> pano = platform::pano_olustur();
    std::unique_ptr<platform::KlavyeSurucusu> klavye = platform::klavye_surucusu_olustur();
    std::unique_ptr<OyunPenceresi> oyun;
    OyunPenceresi& oyun_penceresi(const AyarSahibi& ayarlar) {
        if (!oyun) oyun = std::make_unique<OyunPenceresi>(*pencereler, ayarlar);
        return *oyun;
    }
};

}  // namespace

UygulamaParcalari gercek_parcalar(PanelUretici panel, platform::OnPlan& on_plan) {
    UygulamaParcalari p;
    auto m = std::make_shared<Masaustu>(on_plan);
    p.goz = [m](AyarSahibi& a) { return std::make_unique<Goz>(m->oyun_penceresi(a), *m->yakalama); };
    p.okuyucu = [] { return std::make_unique<Okuyucu>(); };
    p.gorulen = [] { return std::make_unique<GorulenSatirlar>(); };
    // Closing cancels a translation or update request in flight and the translator's waits.
    p.anahtar_kasasi = platform::anahtar_kasasi_olustur(ayar::KLASOR());
    p.cevirmen = [dur = p.kapanis.get_token(), kasa = p.anahtar_kasasi] {
        return std::make_unique<Cevirmen>(
            ayar::SOZLUK_YOLU(), ayar::ONBELLEK_YOLU(),
            CevirmenParcalari{std::make_shared<WebCeviriIstemcisi>(CEVIRI_ZAMAN_ASIMI, dur), sistem_saati(dur), kasa,
                              dur});
    };
    p.kayitci = [](AyarSahibi& a) {
        return std::make_unique<Kayitci>(kayit::KLASOR(), [&a] { return a.anlik()->kayit_tut; });
    };
    p.yazici = [m](AyarSahibi& ayarlar) {
        return std::make_unique<Yazici>(
            false, YaziciOrtami{m->oyun_penceresi(ayarlar), m->on_plan, *m->pano, *m->klavye, {}, ayarlar, {}, {}});
    };
    p.guncelleyici = [dur = p.kapanis.get_token()] { return std::make_unique<guncelle::Guncelleyici>(dur); };
    p.panel = std::move(panel);
    p.kisayol_sistemi = [] { return platform::kisayol_sistemi_olustur(); };
    p.arayuz = std::make_shared<QtArayuzSirasi>();
    p.ayarlar = std::make_unique<AyarSahibi>(ayar::AYAR_YOLU());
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
