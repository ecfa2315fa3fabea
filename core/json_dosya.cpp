#include "core/json_dosya.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <QString>

#include "platform/surec.h"

namespace tarvix::ayar {

namespace fs = std::filesystem;

namespace {

// Serialises every settings/JSON file write of the process: open of the temporary file up to the rename.
std::mutex& yazma_kilidi() {
    static std::mutex kilit;
    return kilit;
}

}  // namespace

std::string json_metni(const Json& deger) {
    // Python-like form: 2-space indent, ": " and ", "-free lines, non-ASCII unescaped.
    return deger.dump(2, ' ', false, Json::error_handler_t::strict);
}

std::string deger_metni(const Json& deger, std::string_view bos) {
    if (deger.is_string()) return deger.get<std::string>();
    if (deger.is_null()) return std::string(bos);
    return deger.dump(-1, ' ', false, Json::error_handler_t::replace);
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

}  // namespace tarvix::ayar
