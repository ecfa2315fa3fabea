#pragma once
// What the crash-safety driver writes and how a test checks what it left: every document the
// driver saves is whole by its own content, so a torn or mixed file shows.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ayar.h"
#include "core/json_dosya.h"
#include "translation/onbellek.h"

namespace tarvix::kesinti {

namespace fs = std::filesystem;

inline const std::string IMZA = "0123456789abcdef";
inline constexpr std::size_t EN_UZUN_LISTE = 20;

// ["h1", ..., "hn"]
inline Json hedef_listesi(std::size_t n) {
    Json l = Json::array();
    for (std::size_t i = 1; i <= n; ++i) l.push_back("h" + std::to_string(i));
    return l;
}
inline std::string girdi_anahtari(std::size_t i) { return Onbellek::anahtar("satir " + std::to_string(i), "en", "tr"); }
inline std::string girdi_cevirisi(std::size_t i) { return "ceviri " + std::to_string(i); }
inline std::string kayit_ham(std::size_t i) { return "satir " + std::to_string(i); }

struct Durum {
    std::string hata;      // empty when the files are whole
    std::size_t adet = 0;  // ayar: list length; onbellek: the last entry's number + 1; log: records
};

inline Json kati_oku(const fs::path& yol, std::string& hata) {
    Json j = Json::parse(ayar::dosyayi_oku(yol), nullptr, false);
    if (j.is_discarded()) hata = yol.filename().string() + " gecerli JSON degil";
    return j;
}

// ayar.json: a complete settings file whose list of recent targets is one the driver writes.
inline Durum ayar_durumu(const fs::path& yol) {
    Durum d;
    const Json j = kati_oku(yol, d.hata);
    if (!d.hata.empty()) return d;
    if (!j.is_object()) return {"ayar.json nesne degil", 0};
    for (const auto& [anahtar, _] : ayar::VARSAYILAN().items())
        if (!j.contains(anahtar)) return {"ayar.json eksik: " + anahtar, 0};
    const Json& l = j["son_ozel_hedefler"];
    if (!l.is_array() || l.size() > EN_UZUN_LISTE || l != hedef_listesi(l.size()))
        return {"son_ozel_hedefler karisik: " + l.dump(), 0};
    d.adet = l.size();
    return d;
}

// onbellek.json: the signature first, then entries numbered one after another.
inline Durum onbellek_durumu(const fs::path& yol) {
    Durum d;
    if (!fs::exists(yol)) return d;
    const Json j = kati_oku(yol, d.hata);
    if (!d.hata.empty()) return d;
    if (!j.is_object() || j.empty() || j.begin().key() != Onbellek::IMZA_ANAHTARI || j.begin().value() != IMZA)
        return {"onbellek.json imzayla baslamiyor", 0};
    std::size_t ilk = 0;
    std::size_t sayac = 0;
    for (auto it = std::next(j.begin()); it != j.end(); ++it, ++sayac) {
        const std::string& k = it.key();
        const auto bosluk = k.find(' ');
        const auto ayirac = k.find(Onbellek::ANAHTAR_AYIRACI);
        if (bosluk == std::string::npos || ayirac == std::string::npos) return {"onbellek anahtari bozuk: " + k, 0};
        const std::size_t no = std::stoul(k.substr(bosluk + 1, ayirac - bosluk - 1));
        if (sayac == 0) ilk = no;
        if (no != ilk + sayac || k != girdi_anahtari(no) || it.value() != girdi_cevirisi(no))
            return {"onbellek girdileri sirali degil: " + k, 0};
    }
    d.adet = sayac == 0 ? 0 : ilk + sayac;
    return d;
}

// The daily log: every line a whole record, numbered one after another from the first.
inline Durum kayit_durumu(const fs::path& klasor) {
    Durum d;
    if (!fs::exists(klasor)) return d;
    std::vector<fs::path> dosyalar;
    for (const auto& g : fs::directory_iterator(klasor)) dosyalar.push_back(g.path());
    std::sort(dosyalar.begin(), dosyalar.end());
    for (const auto& yol : dosyalar) {
        std::ifstream giris(yol, std::ios::binary);
        std::string satir;
        while (std::getline(giris, satir)) {
            const Json j = Json::parse(satir, nullptr, false);
            if (j.is_discarded() || !j.is_object()) return {"kayit satiri yarim: " + satir, 0};
            if (j.value("ham", std::string()) != kayit_ham(d.adet)) return {"kayit sirasi bozuk: " + satir, 0};
            ++d.adet;
        }
    }
    return d;
}

}  // namespace tarvix::kesinti
