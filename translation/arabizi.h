#pragma once
// Arabizi: Arabic written in Latin letters and digits (3 for ayn, 7 for ha...). Engines hand such
// lines back untranslated, so they are recognised and rewritten roughly in Arabic script first;
// game words written in Latin letters, and chat text that looks like a placeholder of either kind,
// are held out of the rewriting behind TRVLAT placeholders and put back after translation.

#include <map>
#include <string>
#include <string_view>

namespace tarvix {

// Placeholder token -> the Latin word it holds.
using LatinKorunanlar = std::map<std::string, std::string>;

struct ArapYazisi {
    std::string metin;
    LatinKorunanlar korunanlar;
};

bool arabizi_mi(std::string_view metin);

// The text with every Latin stretch rewritten in Arabic script, kept words behind placeholders.
ArapYazisi arap_yazisina(std::string_view metin);

// Replaces "TRVLAT<n>" (blanks after TRVLAT and any letter case tolerated) by its word; an index
// without an entry stays as found.
std::string latin_kelimeleri_geri_koy(std::string_view metin, const LatinKorunanlar& korunanlar);

}  // namespace tarvix
