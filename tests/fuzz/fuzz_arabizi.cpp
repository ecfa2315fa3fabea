// Arabizi recognition, rewriting and the restoring of kept Latin words.
#include <QRegularExpression>
#include <QStringList>

#include "core/metin.h"
#include "fuzz_yardimci.h"
#include "translation/arabizi.h"

using namespace tarvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const auto p = fuzz::parcalar(fuzz::metin(veri, boyut), 2);
    (void)arabizi_mi(p[0]);
    const ArapYazisi a = arap_yazisina(p[0]);
    (void)latin_kelimeleri_geri_koy(a.metin, a.korunanlar);
    // The engine's answer may be anything, placeholders mangled or out of range.
    (void)latin_kelimeleri_geri_koy(p[1], a.korunanlar);

    // Chat text that looks like a placeholder comes back as written, in its place among them.
    if (ortak_metin::utf8_onar(p[0]) == p[0]) {
        static const QRegularExpression benzer(QStringLiteral("(?:TRVLAT|TRVTERM)\\s*[0-9]+"),
                                               QRegularExpression::CaseInsensitiveOption);
        auto hepsi = [](const std::string& m) {
            QStringList v;
            auto it = benzer.globalMatch(QString::fromStdString(m));
            while (it.hasNext()) v << it.next().captured(0);
            return v;
        };
        if (hepsi(latin_kelimeleri_geri_koy(a.metin, a.korunanlar)) != hepsi(std::string(p[0])))
            fuzz::bulgu("yer tutucu benzeri metin geri gelmedi");
    }
    return 0;
}
