// The translation cache loader: an arbitrary onbellek.json, then a save and a reload that must give
// back the same entries.
#include "fuzz_yardimci.h"
#include "translation/onbellek.h"

using namespace tarvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const auto& klasor = fuzz::bos_klasor();
    const auto yol = klasor / "onbellek.json";
    fuzz::dosyaya_yaz(yol, fuzz::metin(veri, boyut));

    const std::string imza = "0123456789abcdef";
    Onbellek o;
    (void)o.yukle(yol, imza);
    if (o.boyut() > Onbellek::SINIR) fuzz::bulgu("onbellek siniri asildi");
    o.ekle(Onbellek::anahtar("hello", "en", "tr"), "merhaba");

    const auto ikinci = klasor / "onbellek2.json";
    o.kaydet(ikinci, imza);
    Onbellek geri;
    if (geri.yukle(ikinci, imza).bozuk) fuzz::bulgu("kaydedilen onbellek bozuk okundu");
    if (geri.boyut() != o.boyut()) fuzz::bulgu("kaydedip geri okuyunca kayit sayisi degisti");
    const std::string* c = geri.bul(Onbellek::anahtar("hello", "en", "tr"));
    if (!c || *c != "merhaba") fuzz::bulgu("son eklenen kayit geri okunamadi");
    return 0;
}
