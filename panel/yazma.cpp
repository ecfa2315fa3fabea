// Writing mode's rules: suggestions, channels, the preview line, the send rule and the preview
// bookkeeping.

#include "panel/yazma.h"

#include <algorithm>
#include <set>

#include "core/oyuncu_adi.h"
#include "core/qmetin.h"
#include "panel/hesap.h"

namespace tarvix::panel {

using ortak_metin::q;

// Both sources pass through `sun`, which keeps the first spelling of a name; the cut comes last,
// so stored targets win over chat senders.
std::vector<std::string> nick_onerileri(const Json& son_hedefler, const std::vector<SatirUclusu>& son_satirlar,
                                        std::size_t en_fazla) {
    std::vector<std::string> sonuc;
    std::set<QString> gorulen;
    const auto sun = [&](const QString& ad) {
        const QString temiz = ortak_metin::bosluksuz(QStringView(ad));
        if (temiz.isEmpty()) return;
        if (!gorulen.insert(temiz.toCaseFolded()).second) return;
        sonuc.push_back(temiz.toStdString());
    };
    // The settings file is hand-editable: a name may be stored as a number or as null.
    if (son_hedefler.is_array()) {
        for (const Json& ad : son_hedefler) {
            // A number such as 42 is offered as "42" through its JSON text.
            if (ad.is_string())
                sun(q(ad.get<std::string>()));
            else if (!ad.is_null())
                sun(q(ad.dump()));
        }
    }
    // A row without a sender becomes an empty name, which `sun` drops.
    for (auto it = son_satirlar.rbegin(); it != son_satirlar.rend(); ++it) sun(q(it->isim.value_or("")));
    if (sonuc.size() > en_fazla) sonuc.resize(en_fazla);
    return sonuc;
}

std::optional<std::string> kanal_kimligi(std::string_view kimlik) {
    // The folded form is what gets returned, so callers can compare it with the table's
    // identifiers directly.
    const std::string aranan = q(kimlik).trimmed().toCaseFolded().toStdString();
    const auto& kimlikler = ayar::KANAL_KIMLIKLERI();
    if (std::find(kimlikler.begin(), kimlikler.end(), aranan) == kimlikler.end()) return std::nullopt;
    return aranan;
}

std::string sonraki_kanal(std::string_view kanal) {
    const auto& kimlikler = ayar::KANAL_KIMLIKLERI();
    const auto it = std::find(kimlikler.begin(), kimlikler.end(), kanal);
    // Unknown counts as standing before the first, so the next is the first.
    const std::size_t sonraki = it == kimlikler.end() ? 0 : (static_cast<std::size_t>(it - kimlikler.begin()) + 1) % kimlikler.size();
    return kimlikler[sonraki];
}

QString kanal_dugme_metni(const ayar::Kanal& kanal) {
    // A button reads "&" as the mark of its shortcut letter: Academy's "&" is doubled to show.
    return QString(q(kanal.isaret) + q(kanal.etiket)).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::optional<std::string> gonderim_engeli(std::string_view kanal, std::string_view ozel_hedef) {
    if (kanal != "ozel") return std::nullopt;
    // The missing target is tested before the name's validity, so an empty entry gets the request
    // to choose a player.
    if (ayar::kanal_oneki(kanal, ozel_hedef).empty()) return std::string(OZEL_HEDEF_GEREKLI);
    return ayar::oyuncu_adi_sorunu(ozel_hedef);
}

OnizlemeSatiri onizleme_satiri(std::string_view kanal, std::string_view ozel_hedef,
                               const std::optional<std::string>& onizlenen) {
    const std::string onek = ayar::kanal_oneki(kanal, ozel_hedef);
    if (kanal == "ozel" && onek.empty()) return {QString::fromUtf8(OZEL_HEDEF_GEREKLI), PanelSabitleri::UYARI};
    const QString gosterilen = onek.empty() ? QStringLiteral("(ALL — onek yok)") : q(onek);
    if (onizlenen) return {gosterilen + q(*onizlenen), PanelSabitleri::METIN};
    return {gosterilen + QStringLiteral("… · ") + QString::fromUtf8(ONIZLEME_IPUCU), PanelSabitleri::SOLUK};
}

int onizleme_sarma_genisligi(std::optional<int> liste_genisligi) {
    // A list 400 wide gives 370; one 150 wide would give 120 and is raised to 160.
    return liste_genisligi ? std::max(160, *liste_genisligi - 30) : 380;
}

void OnizlemeDurumu::ac() {
    _onizleme_bekleyen_metin.reset();
    _onizlenen_metin.reset();
    // An answer still under way from an earlier opening carries an older number, so `geldi` drops
    // it.
    ++_onizleme_nesli;
}

// The generation stays as it is: with no text waiting, `geldi` drops a late answer anyway.
void OnizlemeDurumu::kapat() {
    _onizleme_bekleyen_metin.reset();
    _onizlenen_metin.reset();
    _gonder_bekliyor = false;
}

void OnizlemeDurumu::metin_degisti() {
    // The generation and a waiting send stay: an edited text is sent once its own preview arrives.
    _onizleme_bekleyen_metin.reset();
    _onizlenen_metin.reset();
}

std::optional<std::int64_t> OnizlemeDurumu::otomatik(const std::string& metin) {
    // An empty optional equals no string, so after a reset a non-empty text passes this test.
    if (metin.empty() || metin == _onizlenen_metin || metin == _onizleme_bekleyen_metin) return std::nullopt;
    _onizleme_bekleyen_metin = metin;
    // The new number also outdates the request before it: after 5 is handed out, an answer for 4
    // is dropped.
    return ++_onizleme_nesli;
}

OnizlemeDurumu::Onay OnizlemeDurumu::onayla(const std::string& metin) {
    if (metin.empty()) return {Onay::bos, std::nullopt};
    if (metin == _onizlenen_metin) return {Onay::ilet, std::nullopt};
    // Set before the duplicate test, so that an automatic preview already under way also leads to
    // the send when it arrives.
    _gonder_bekliyor = true;
    // A request still waiting for this very text is not repeated.
    if (metin == _onizleme_bekleyen_metin) return {Onay::bekle, std::nullopt};
    _onizleme_bekleyen_metin = metin;
    return {Onay::bekle, ++_onizleme_nesli};
}

OnizlemeDurumu::Gelis OnizlemeDurumu::geldi(const std::string& metin, std::int64_t nesil, bool basarili) {
    // `nesil` tells which request is answered, while the next test makes sure the entry still
    // holds the requested text.
    if (!_onizleme_bekleyen_metin || nesil != _onizleme_nesli) return Gelis::dusur;
    if (metin != *_onizleme_bekleyen_metin) return Gelis::dusur;
    // Cleared for success and failure alike, so a second answer with the same generation is
    // dropped and a failed text can be requested again.
    _onizleme_bekleyen_metin.reset();
    if (!basarili) {
        // The confirmation ends with the failure; otherwise a later automatic preview would be
        // sent without a new Enter.
        _gonder_bekliyor = false;
        return Gelis::basarisiz;
    }
    _onizlenen_metin = metin;
    if (!_gonder_bekliyor) return Gelis::goster;
    // One confirmation covers one send, so the flag is cleared before the caller is told to send.
    _gonder_bekliyor = false;
    return Gelis::gonder;
}

}  // namespace tarvix::panel
