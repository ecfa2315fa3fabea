// The term dictionary: an arbitrary sozluk.json, then protecting and restoring arbitrary text.
// Input: file NUL text NUL translated text.
#include "fuzz_yardimci.h"
#include "translation/sozluk.h"

using namespace tarvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const auto p = fuzz::parcalar(fuzz::metin(veri, boyut), 3);
    const auto yol = fuzz::bos_klasor() / "sozluk.json";
    fuzz::dosyaya_yaz(yol, p[0]);

    Sozluk s;
    (void)s.yukle(yol);
    for (const auto& [kaynak, hedef] : {std::pair{"en", "tr"}, std::pair{"tr", "en"}, std::pair{"ar", "tr"}}) {
        const KorunmusMetin k = s.uygula(p[1], kaynak, hedef);
        (void)Sozluk::terimleri_geri_koy(k.metin, k.korunanlar);
        // The engine may hand back anything in place of the protected text.
        (void)Sozluk::terimleri_geri_koy(p[2], k.korunanlar);
    }
    (void)Sozluk::esya_adini_duzelt(QString::fromUtf8(p[1].data(), static_cast<qsizetype>(p[1].size())));
    return 0;
}
