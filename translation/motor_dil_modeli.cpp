/*
 * Turns a batch of chat lines into one chat-completions request and reads the reply back as one
 * text. The constructor settles address and model once, and cevir builds each request from them:
 * the instruction as the system message, the joined lines as the user message.
 * motor_ag::json_gonder sends it and is given dil_modeli_yanitini_coz, which sorts failures by
 * status and cleans the model's text. The line count appears only in the instruction; nothing here
 * compares it with the answer.
 */
#include "translation/motor_dil_modeli.h"

#include "core/json_dosya.h"
#include "translation/metin.h"
#include "translation/motor_ag.h"

namespace tarvix {

namespace {

// A code other than these three goes into the instruction in its short form, not as a language
// name.
std::string dil_adi(const std::string& kod) {
    const std::string k = ceviri_metni::kisa_kod(kod);
    if (k == "en") return "English";
    if (k == "tr") return "Turkish";
    if (k == "ar") return "Arabic";
    return k;
}

// Reasoning models open their answer with <think>...</think>; the translation follows it.
std::string dusunceyi_at(std::string m) {
    const std::size_t bas = m.find_first_not_of(" \t\r\n");
    // The tag counts only at the very start, after white space; a "<think>" further on stays part
    // of the translation.
    if (bas != std::string::npos && m.compare(bas, 7, "<think>") == 0) {
        const std::size_t son = m.find("</think>", bas);
        // The 8 is the length of "</think>". A block that is never closed leaves an empty string,
        // so unfinished reasoning cannot pass for a translation.
        m = son == std::string::npos ? std::string() : m.substr(son + 8);
    }
    // Leading spaces of the first line survive, as only line breaks are skipped in front, while
    // the end loses spaces too: "\n\n  selam \n" gives ilk 2 and sonuncu 8, so "  selam". A text
    // of spaces alone has an ilk but no sonuncu, hence both tests.
    const std::size_t ilk = m.find_first_not_of("\r\n");
    const std::size_t sonuncu = m.find_last_not_of(" \t\r\n");
    return ilk == std::string::npos || sonuncu == std::string::npos ? std::string() : m.substr(ilk, sonuncu - ilk + 1);
}

}  // namespace

DilModeliMotoru::DilModeliMotoru(MotorAyari ayar) : ayar_(std::move(ayar)) {
    // cevir appends "/chat/completions" to this, so the setting holds the API root, not the full
    // endpoint.
    ayar_.adres = motor_ag::adres_koku(ayar_.adres.empty() ? DIL_MODELI_ADRESI : ayar_.adres);
    if (ayar_.model.empty()) ayar_.model = DIL_MODELI_ADI;
}

bool DilModeliMotoru::yerel() const { return net::yerel_adres(ayar_.adres); }

// The reply is one block of text, so only line order and line count tie a translation to its
// input; that is why the number is spelled out.
std::string dil_modeli_talimati(const std::string& kaynak, const std::string& hedef, std::size_t satir) {
    return "You translate chat lines of the online game Silkroad Online from " + dil_adi(kaynak) + " to " +
           dil_adi(hedef) + ". The input has " + std::to_string(satir) +
           " line(s); answer with exactly as many lines, the translation of each input line on its own line, "
           "in the same order, and nothing else: no numbering, quotes or notes. Keep these exactly as they are: "
           "tokens like TRVTERM0, anything in [square brackets] or <angle brackets> (item links), player names, "
           "numbers. Keep the casual tone of game chat.";
}

MotorSonucu DilModeliMotoru::cevir(const std::vector<std::string>& metinler, const std::string& kaynak,
                                   const std::string& hedef, std::chrono::milliseconds en_cok) {
    net::Istek istek;
    istek.url = ayar_.adres + "/chat/completions";
    if (!ayar_.anahtar.empty()) istek.basliklar.emplace_back("Authorization", "Bearer " + ayar_.anahtar);
    istek.anahtarli = !ayar_.anahtar.empty();
    // Plain http is allowed only without a key; the default local address relies on this.
    istek.duz_http_izinli = !istek.anahtarli;
    // Temperature 0 keeps the wording as steady as the model allows. Streaming is off because the
    // parser expects one whole JSON document, not a series of events.
    const Json govde{{"model", ayar_.model},
                     {"temperature", 0},
                     {"stream", false},
                     {"messages",
                      {{{"role", "system"}, {"content", dil_modeli_talimati(kaynak, hedef, metinler.size())}},
                       {{"role", "user"}, {"content", satirlari_birlestir(metinler)}}}}};
    return motor_ag::json_gonder(std::move(istek), govde, ayar_, en_cok, "Dil modeli", &dil_modeli_yanitini_coz);
}

MotorSonucu dil_modeli_yanitini_coz(long durum, std::string_view govde) {
    const Json veri = ayar::json_coz(govde, std::nothrow);
    if (durum != 200) {
        const Json& hata = ayar::uye(veri, "error");
        // "error" may be a plain string or an object with a "message"; both forms are read.
        const std::string mesaj = motor_ag::hata_mesaji(hata.is_string() ? hata : ayar::uye(hata, "message"), govde);
        const Json& kod = ayar::uye(hata, "code");
        const Json& tur = ayar::uye(hata, "type");
        // A 429 can mean a short pause or an exhausted quota. The marker may sit in "code" or in
        // "type", and it is consulted for status 429 alone.
        const bool kota = (kod.is_string() && kod.get<std::string>() == "insufficient_quota") ||
                          (tur.is_string() && tur.get<std::string>() == "insufficient_quota");
        using Sinir = MotorSonucu::Sinir;
        if (durum == 429) return motor_ag::sinir_yaniti(kota ? Sinir::kota : Sinir::cok_istek, durum, mesaj);
        if (durum == 401 || durum == 403)
            return MotorSonucu::basarisiz("anahtar kabul edilmedi (HTTP " + std::to_string(durum) + ": " + mesaj + ")",
                                          "AnahtarHatasi");
        return motor_ag::http_hatasi(durum, mesaj);
    }
    const Json& secenekler = ayar::uye(veri, "choices");
    // Held by value on purpose: the conditional yields a temporary Json, and a reference into it
    // would dangle after this statement. The empty test comes first because indexing an empty
    // const array is undefined.
    const Json icerik = ayar::uye(ayar::uye(secenekler.is_array() && !secenekler.empty() ? secenekler[0] : Json(),
                                             "message"),
                                   "content");
    if (!icerik.is_string())
        return MotorSonucu::basarisiz("Dil modeli yanıtı anlaşılamadı: " + motor_ag::kisalt(govde), "YanitHatasi");
    std::string ceviri = dusunceyi_at(icerik.get<std::string>());
    // Checked after the reasoning is cut, so an answer made of reasoning alone ends as BosYanit.
    if (!ceviri_metni::dolu_mu(ceviri)) return MotorSonucu::basarisiz("Dil modeli boş yanıt verdi", "BosYanit");
    return MotorSonucu::basari(std::move(ceviri));
}

}  // namespace tarvix
