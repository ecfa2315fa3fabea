// The term dictionary: an arbitrary sozluk.json, then protecting and restoring arbitrary text.
// Input: file NUL text NUL translated text.
#include "fuzz_yardimci.h"
#include "core/metin.h"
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

    // Without terms and item links an engine that hands the text back gives exactly the text,
    // chat text that looks like a placeholder included.
    const std::string metin(p[1]);
    if (ortak_metin::utf8_onar(metin) == metin && metin.find_first_of("<=") == std::string::npos &&
        metin.find("\u2264") == std::string::npos) {
        const KorunmusMetin k = Sozluk().uygula(metin, "en", "tr");
        if (Sozluk::terimleri_geri_koy(k.metin, k.korunanlar) != metin) fuzz::bulgu("yer tutucu benzeri metni degistirdi");
    }
    return 0;
}
