// Settings loading, repair and merging: an arbitrary ayar.json through the settings owner.
#include "core/ayar.h"
#include "core/ayarlar.h"
#include "core/json_dosya.h"
#include "core/kisayol.h"
#include "fuzz_yardimci.h"

using namespace tarvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view girdi = fuzz::metin(veri, boyut);
    const auto yol = fuzz::bos_klasor() / "ayar.json";
    fuzz::dosyaya_yaz(yol, girdi);

    Json yuklenen;
    {
        AyarSahibi sahip(yol);
        yuklenen = sahip.anlik()->belge;
        const AyarAnligi a = sahip.anlik();
        for (const char* k : {"kisayol_oku", "kisayol_yaz", "kisayol_kilit", "kisayol_not", "kisayol_gizle"})
            (void)ayar::kisayol_coz(a->kisayol(k));
        // A change is written over whatever the load left, repaired or not.
        sahip.degistir("panel", "x", 7);
        if (sahip.anlik()->panel.x != 7) fuzz::bulgu("panel.x degisikligi tutmadi");
    }
    // What the owner left behind is always a settings file that loads without repair.
    const Json sonra = Json::parse(ayar::dosyayi_oku(yol), nullptr, false);
    if (!sonra.is_object()) fuzz::bulgu("kayittan sonra ayar.json gecerli bir nesne degil");

    // The same bytes as a hand edit while the program runs: a file that does not parse is left as
    // it is and the settings in use stay, also across a change; one that parses is taken in.
    {
        fuzz::dosyaya_yaz(yol, "{}");
        AyarSahibi calisan(yol);
        calisan.degistir("panel", "x", 9);
        fuzz::dosyaya_yaz(yol, girdi);
        calisan.dosyadan_tazele();
        const std::optional<Json> cozulen = ayar::belge_coz(std::string(girdi));
        if (cozulen) {
            if (calisan.anlik()->belge != *cozulen) fuzz::bulgu("cozulen elle duzenleme alinmadi");
        } else {
            calisan.degistir("gecmis_satir", 5);
            if (calisan.anlik()->panel.x != 9) fuzz::bulgu("cozulemeyen dosya ayarlari degistirdi");
            if (ayar::dosyayi_oku(yol) != girdi) fuzz::bulgu("cozulemeyen dosyanin ustune yazildi");
        }
    }

    // Merging what was loaded in both directions, as a newer or older release would.
    (void)ayar::birlestir(ayar::VARSAYILAN(), yuklenen);
    (void)ayar::birlestir(yuklenen, ayar::VARSAYILAN());
    (void)ayarlari_oku(yuklenen);
    return 0;
}
