/*
 * Loads ayar.json into a complete settings document, creating or repairing the file on the way.
 * Parsed text first has an old value migrated and is then merged over the defaults. A missing or
 * unparsable file is written anew with the defaults, while an unreadable one is left alone. The
 * path of the latest kept copy is shared by the whole process under a mutex.
 */
#include "core/ayar.h"

#include <chrono>
#include <mutex>

#include <QtGlobal>

#include "core/ayarlar.h"
#include "core/klasorler.h"
#include "core/qmetin.h"

namespace tarvix::ayar {

namespace fs = std::filesystem;

namespace {

// Works in place on the loaded map, before the merge; an absent key or another value is left as it
// is.
void eski_onek_temizlemeyi_tasi(Json& harita) {
    auto it = harita.find("chat_onek_temizleme");
    if (it == harita.end()) return;
    if (tam_sayi(*it) == ESKI_ONEK_TEMIZLEME) *it = VARSAYILAN()["chat_onek_temizleme"];
}

// Keeps a corrupt settings file beside the original, timestamps included. Failures are ignored.
std::mutex& onarim_kilidi() {
    static std::mutex k;
    return k;
}
std::optional<fs::path>& onarilan() {
    static std::optional<fs::path> kopya;
    return kopya;
}

// At second 1700000000 the copy is ayar.json.bozuk_1700000000; a second repair within the same
// second overwrites it.
void bozuk_kopyasini_sakla(const fs::path& yol) {
    const auto saniye = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    fs::path kopya = yol;
    kopya += ".bozuk_" + std::to_string(saniye);
    std::error_code hata;
    fs::copy_file(yol, kopya, fs::copy_options::overwrite_existing, hata);
    if (hata) return;
    const auto zaman = fs::last_write_time(yol, hata);
    if (!hata) fs::last_write_time(kopya, zaman, hata);
    qWarning("ayar.json bozuktu; %s olarak saklandi, varsayilan ayarlar kullaniliyor",
             ortak_metin::yol_metni(kopya).c_str());
    std::lock_guard kilit(onarim_kilidi());
    onarilan() = kopya;
}

}  // namespace

const Json& VARSAYILAN() {
    static const Json v = varsayilan_belge();
    return v;
}

// ---- Loading ---------------------------------------------------------------------------------

Json birlestir(const Json& varsayilan, const Json& yuklenen) {
    Json sonuc = varsayilan;
    for (auto it = yuklenen.begin(); it != yuklenen.end(); ++it) {
        auto hedef = sonuc.find(it.key());
        if (hedef != sonuc.end() && varsayilan.contains(it.key()) && hedef->is_object() &&
            it->is_object())
            *hedef = birlestir(*hedef, *it);
        else
            sonuc[it.key()] = *it;
    }
    return sonuc;
}

Json yukle() { return yukle(AYAR_YOLU()); }

Json yukle(const fs::path& yol) { return yukle_ayrintili(yol).belge; }

AyarYuklemesi yukle_ayrintili(const fs::path& yol) {
    std::error_code hata;
    if (!fs::exists(yol, hata)) {
        json_yaz(yol, VARSAYILAN());
        return {VARSAYILAN()};
    }
    std::string metin;
    try {
        metin = dosyayi_oku(yol);
    } catch (const std::exception&) {
        // Not the player's settings' fault: a copy could fail the same way and a save would lose
        // them, so the file is left as it is.
        return {VARSAYILAN(), true};
    }
    std::optional<Json> belge = belge_coz(metin);
    if (!belge) {
        // Must come before the write, which replaces the text being kept.
        bozuk_kopyasini_sakla(yol);
        json_yaz(yol, VARSAYILAN());
        return {VARSAYILAN()};
    }
    return {std::move(*belge)};
}

std::optional<Json> belge_coz(const std::string& metin) {
    // Tested before parsing, so the result does not depend on whether the parser skips the mark.
    if (metin.starts_with("\xEF\xBB\xBF")) return std::nullopt;
    Json yuklenen;
    try {
        yuklenen = json_coz(metin);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!yuklenen.is_object()) return std::nullopt;
    eski_onek_temizlemeyi_tasi(yuklenen);
    return birlestir(VARSAYILAN(), yuklenen);
}

std::optional<fs::path> onarilan_kopya() {
    std::lock_guard kilit(onarim_kilidi());
    return onarilan();
}

std::string onarim_uyarisi(const fs::path& kopya) {
    return "ayar.json bozuktu; " + ortak_metin::yol_metni(kopya.filename()) +
           " olarak saklandı ve varsayılan ayarlar kullanılıyor.";
}

// `anahtar` must name a text key of the defaults: the fallback looks it up there unchecked and
// reads it as a string.
std::string metin_ya_da_varsayilan(const Json& harita, const std::string& anahtar) {
    const Json& v = uye(harita, anahtar);
    return v.is_string() ? v.get<std::string>() : VARSAYILAN()[anahtar].get<std::string>();
}

}  // namespace tarvix::ayar
