#include "core/ayar.h"
#include "core/ayarlar.h"
#include "core/qmetin.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <QString>
#include <QtGlobal>
#include <QStringList>

#include "core/surum.h"
#include "platform/surec.h"

namespace tarvix {
namespace ayar {

namespace fs = std::filesystem;

namespace {

// Serialises every settings/JSON file write of the process: open of the temporary file up to the rename.
std::mutex& yazma_kilidi() {
    static std::mutex kilit;
    return kilit;
}

using ortak_metin::q;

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

// ---- Folders ---------------------------------------------------------------------------------

bool DONMUS() {
#ifdef TARVIX_DONMUS
    return true;
#else
    return false;
#endif
}

const fs::path& KLASOR() {
    static const fs::path klasor = [] {
        if (const char* ortam = std::getenv("TARVIX_KLASOR"); ortam && *ortam)
            return fs::path(ortam);
        return platform::calistirilabilir_yolu().parent_path();
    }();
    return klasor;
}

const fs::path& VERI_KLASOR() {
    static const fs::path klasor = [] {
        const fs::path program = platform::calistirilabilir_yolu().parent_path();
        if (DONMUS()) {
            std::error_code hata;
            if (fs::is_directory(program / "_internal", hata)) return program / "_internal";
        }
        return program;
    }();
    return klasor;
}

fs::path AYAR_YOLU() { return KLASOR() / "ayar.json"; }
fs::path SOZLUK_YOLU() { return VERI_KLASOR() / "sozluk.json"; }
fs::path ONBELLEK_YOLU() { return KLASOR() / "onbellek.json"; }
fs::path UYANDIRMA_YOLU() { return KLASOR() / "tarvix.uyandir"; }

// ---- Tables ----------------------------------------------------------------------------------

const Json& VARSAYILAN() {
    static const Json v = varsayilan_belge();
    return v;
}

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

const std::vector<std::pair<std::string, int>>& DEGISTIRICILER() {
    static const std::vector<std::pair<std::string, int>> d = {
        {"alt", MOD_ALT}, {"ctrl", MOD_CONTROL}, {"control", MOD_CONTROL},
        {"shift", MOD_SHIFT}, {"win", MOD_WIN}};
    return d;
}

const std::vector<std::pair<std::string, int>>& TUS_KODLARI() {
    static const std::vector<std::pair<std::string, int>> t = [] {
        std::vector<std::pair<std::string, int>> v;
        for (int i = 1; i <= 12; ++i) v.emplace_back("f" + std::to_string(i), 111 + i);
        v.insert(v.end(), {{"space", 32},  {"enter", 13},  {"tab", 9},      {"insert", 45},
                           {"delete", 46}, {"home", 36},   {"end", 35},     {"pageup", 33},
                           {"pagedown", 34}, {"left", 37}, {"up", 38},      {"right", 39},
                           {"down", 40}});
        return v;
    }();
    return t;
}

// ---- Loading and saving ----------------------------------------------------------------------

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
        bozuk_kopyasini_sakla(yol);
        json_yaz(yol, VARSAYILAN());
        return {VARSAYILAN()};
    }
    return {std::move(*belge)};
}

std::optional<Json> belge_coz(const std::string& metin) {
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

std::string json_metni(const Json& deger) {
    // Python-like form: 2-space indent, ": " and ", "-free lines, non-ASCII unescaped.
    return deger.dump(2, ' ', false, Json::error_handler_t::strict);
}

namespace {

// The file a path names, through symbolic links (a player who keeps the file elsewhere): a save
// replaces that file, so that the link stays a link. A loop or an unreadable link ends the walk.
fs::path baglanti_hedefi(fs::path yol) {
    std::error_code hata;
    for (int adim = 0; adim < 40 && fs::is_symlink(yol, hata); ++adim) {
        const fs::path hedef = fs::read_symlink(yol, hata);
        if (hata) break;
        yol = hedef.is_absolute() ? hedef : yol.parent_path() / hedef;
    }
    return yol;
}

}  // namespace

void json_yaz(const fs::path& yol, const Json& deger) {
    const fs::path hedef = baglanti_hedefi(yol);
    std::string metin;
    try {
        metin = json_metni(deger);
    } catch (const Json::exception& e) {
        throw std::runtime_error(yol.filename().string() + " yazilamadi: " + e.what());
    }
    // A name of its own for every save: two processes (or two owners) writing the same file must
    // never write into one temporary file, or the rename could install a mix of both.
    static std::atomic<std::uint64_t> sayac{0};
    fs::path gecici = hedef;
    gecici += "." + std::to_string(platform::kendi_surec_kimligi()) + "-" + std::to_string(++sayac) + ".tmp";
    auto gecici_sil = [&] {
        std::error_code e;
        fs::remove(gecici, e);
    };
    std::lock_guard kilit(yazma_kilidi());
    {
        std::ofstream cikis(gecici, std::ios::binary | std::ios::trunc);
        // Messages name the target: the temporary name changes with every save, and a repeated
        // failure must read the same.
        if (!cikis) throw std::runtime_error(yol.string() + " icin gecici dosya acilamadi");
        cikis.write(metin.data(), static_cast<std::streamsize>(metin.size()));
        cikis.flush();
        if (!cikis) {
            cikis.close();
            gecici_sil();
            throw std::runtime_error(yol.string() + " yazilamadi");
        }
    }
    std::error_code hata;
    fs::rename(gecici, hedef, hata);
    if (hata) {
        gecici_sil();
        throw std::runtime_error(yol.string() + " yerine konamadi: " + hata.message());
    }
}

std::string dosyayi_oku(const fs::path& yol) {
    std::error_code hata;
    if (!fs::is_regular_file(yol, hata)) throw std::runtime_error("okunamadi");
    std::ifstream giris(yol, std::ios::binary);
    if (!giris) throw std::runtime_error("okunamadi");
    std::ostringstream ss;
    ss << giris.rdbuf();
    if (giris.bad()) throw std::runtime_error("okunamadi");
    return ss.str();
}

Json json_coz(std::string_view metin) {
    // Brackets outside strings give the nesting of any valid document; an invalid one fails in
    // the parser whatever this count says.
    int derinlik = 0;
    bool metin_ici = false, kacis = false;
    for (const char c : metin) {
        if (metin_ici) {
            if (kacis)
                kacis = false;
            else if (c == '\\')
                kacis = true;
            else if (c == '"')
                metin_ici = false;
        } else if (c == '"') {
            metin_ici = true;
        } else if (c == '[' || c == '{') {
            if (++derinlik > EN_DERIN_ICICE)
                throw std::runtime_error("JSON cok derin ic ice (en cok " + std::to_string(EN_DERIN_ICICE) + " duzey)");
        } else if (c == ']' || c == '}') {
            --derinlik;
        }
    }
    return Json::parse(metin);
}

Json json_coz(std::string_view metin, std::nothrow_t) {
    try {
        return json_coz(metin);
    } catch (const std::exception&) {
        return Json(Json::value_t::discarded);
    }
}

Json json_oku(const fs::path& yol, Json varsayilan) {
    try {
        return json_coz(dosyayi_oku(yol));
    } catch (const std::exception&) {
        return varsayilan;
    }
}

// ---- Lenient readers -------------------------------------------------------------------------

std::optional<std::int64_t> tam_sayi(const Json& deger) {
    if (deger.is_number_integer()) return deger.get<std::int64_t>();
    if (deger.is_number_unsigned()) {
        const auto u = deger.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (deger.is_number_float()) {
        const double d = deger.get<double>();
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(std::trunc(d));
    }
    if (deger.is_string()) {
        const QString s = QString::fromStdString(deger.get<std::string>()).trimmed();
        bool tamam = false;
        const qlonglong n = s.toLongLong(&tamam, 10);
        if (tamam) return n;
    }
    return std::nullopt;
}

std::optional<double> sayi(const Json& deger) {
    if (deger.is_number()) {
        const double d = deger.get<double>();
        if (std::isfinite(d)) return d;
        return std::nullopt;
    }
    if (deger.is_string()) {
        const QString s = QString::fromStdString(deger.get<std::string>()).trimmed();
        bool tamam = false;
        const double d = s.toDouble(&tamam);
        if (tamam && std::isfinite(d)) return d;
    }
    return std::nullopt;
}

std::int64_t tam_sayi_ya_da(const Json& deger, std::int64_t varsayilan) {
    return tam_sayi(deger).value_or(varsayilan);
}

double sayi_ya_da(const Json& deger, double varsayilan) { return sayi(deger).value_or(varsayilan); }

const Json& uye(const Json& harita, std::string_view anahtar) {
    static const Json bos;
    if (!harita.is_object()) return bos;
    auto it = harita.find(std::string(anahtar));
    return it == harita.end() ? bos : *it;
}

std::string metin_ya_da_varsayilan(const Json& harita, const std::string& anahtar) {
    const Json& v = uye(harita, anahtar);
    return v.is_string() ? v.get<std::string>() : VARSAYILAN()[anahtar].get<std::string>();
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

std::optional<std::string> oyuncu_adi_sorunu(std::string_view ad) {
    const QString temiz = q(ad).trimmed();
    if (temiz.isEmpty()) return std::nullopt;  // a missing name has its own message
    if (std::any_of(temiz.begin(), temiz.end(), [](QChar c) { return c.isSpace(); }))
        return "Oyuncu adı boşluk içeremez: \"" + ortak_metin::u8(temiz) + "\"";
    if (static_cast<std::size_t>(temiz.toUcs4().size()) > OYUNCU_ADI_EN_UZUN)
        return "Oyuncu adı en çok " + std::to_string(OYUNCU_ADI_EN_UZUN) + " karakter olabilir: \"" +
               ortak_metin::u8(temiz) + "\"";
    return std::nullopt;
}

// ---- Hotkeys ---------------------------------------------------------------------------------

std::optional<Kisayol> kisayol_coz(std::string_view metin) {
    QString s = q(metin).trimmed().toLower();
    s.remove(QChar(' '));
    const QStringList parcalar = s.split(QChar('+'), Qt::SkipEmptyParts);
    if (parcalar.isEmpty()) return std::nullopt;

    int maske = 0;
    std::optional<std::string> tus;
    for (const QString& parca : parcalar) {
        const std::string p = parca.toStdString();
        bool degistirici = false;
        for (const auto& [ad, bit] : DEGISTIRICILER())
            if (ad == p) {
                maske |= bit;
                degistirici = true;
            }
        if (!degistirici) tus = p;
    }
    if (!tus) return std::nullopt;

    for (const auto& [ad, kod] : TUS_KODLARI())
        if (ad == *tus) return Kisayol{maske | MOD_NOREPEAT, kod};
    if (tus->size() == 1) {
        const char c = (*tus)[0];
        if (c >= 'a' && c <= 'z') return Kisayol{maske | MOD_NOREPEAT, c - 'a' + 'A'};
        if (c >= '0' && c <= '9') return Kisayol{maske | MOD_NOREPEAT, static_cast<int>(c)};
    }
    return std::nullopt;
}

}  // namespace ayar

}  // namespace tarvix
