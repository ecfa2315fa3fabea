#include "core/kanallar.h"

#include "core/qmetin.h"

namespace tarvix::ayar {

using ortak_metin::q;

const std::vector<Kanal>& KANALLAR() {
    static const std::vector<Kanal> k = {
        {"all", "ALL", ""},         {"party", "PARTY", "#"},     {"guild", "GUILD", "@"},
        {"union", "UNION", "%"},    {"academy", "ACADEMY", "&"}, {"ozel", "ÖZEL", "$"},
    };
    return k;
}

const std::vector<std::string>& KANAL_KIMLIKLERI() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v;
        for (const auto& kanal : KANALLAR()) v.push_back(kanal.kimlik);
        return v;
    }();
    return k;
}

// ---- Channel prefix --------------------------------------------------------------------------

std::string kanal_oneki(std::string_view kanal, std::string_view hedef) {
    const QString aranan = q(kanal).trimmed().toCaseFolded();
    for (const auto& k : KANALLAR()) {
        if (q(k.kimlik).toCaseFolded() != aranan) continue;
        if (k.isaret.empty()) return {};
        if (k.isaret == "$") {
            const std::string ad = ortak_metin::bosluksuz(hedef);
            if (ad.empty()) return {};
            return "$" + ad + " ";
        }
        return k.isaret + " ";
    }
    return {};
}

}  // namespace tarvix::ayar
