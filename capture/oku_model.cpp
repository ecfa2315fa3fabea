/*
 * Splits a traineddata container into a map from slot number to component bytes, and lays such a
 * map out again as a container. The merge at the end parses both models, copies the missing word
 * lists into the chat model's map and writes that map out. Since sizes are not stored, parsing and
 * writing both depend on components lying in slot order.
 */
#include "capture/oku_model.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tarvix::oku {

namespace {

// Tesseract 4 and 5 write 24 slots; it reads files with up to 1000.
constexpr std::uint32_t YAZILAN_YUVA = 24;
constexpr std::uint32_t EN_COK_YUVA = 1000;

// Little-endian, as Tesseract writes on every platform we build for.
template <typename T>
T oku_sayi(std::string_view v, std::size_t yer) {
    // Offsets start at byte 4, so they may be misaligned for a 64-bit load; memcpy copes with
    // that. The caller must have checked that the bytes exist.
    T x;
    std::memcpy(&x, v.data() + yer, sizeof x);
    return x;
}

template <typename T>
void yaz_sayi(std::string& s, T x) {
    char b[sizeof x];
    std::memcpy(b, &x, sizeof x);
    s.append(b, sizeof x);
}

}  // namespace

std::optional<ModelParcalari> model_parcalari(std::string_view veri) {
    if (veri.size() < sizeof(std::uint32_t)) return std::nullopt;
    const auto sayi = oku_sayi<std::uint32_t>(veri, 0);
    if (sayi == 0 || sayi > EN_COK_YUVA) return std::nullopt;
    // For 24 slots this is 4 + 24 * 8 = 196, the lowest offset a component may have.
    const std::size_t tablo_sonu = sizeof(std::uint32_t) + std::size_t(sayi) * sizeof(std::int64_t);
    if (veri.size() < tablo_sonu) return std::nullopt;

    std::vector<std::int64_t> yerler(sayi);
    for (std::uint32_t i = 0; i < sayi; ++i)
        yerler[i] = oku_sayi<std::int64_t>(veri, sizeof(std::uint32_t) + i * sizeof(std::int64_t));

    ModelParcalari parcalar;
    std::int64_t onceki = static_cast<std::int64_t>(tablo_sonu);
    for (std::uint32_t i = 0; i < sayi; ++i) {
        if (yerler[i] < 0) continue;
        // With offsets 196, -1, 300 and a 500-byte file, slot 0 is bytes 196 to 300 and slot 2 is
        // 300 to 500.
        std::uint32_t j = i + 1;
        while (j < sayi && yerler[j] < 0) ++j;
        const std::int64_t bas = yerler[i];
        const std::int64_t son = j < sayi ? yerler[j] : static_cast<std::int64_t>(veri.size());
        if (bas < onceki || son < bas || son > static_cast<std::int64_t>(veri.size())) return std::nullopt;
        parcalar[static_cast<int>(i)] = std::string(veri.substr(std::size_t(bas), std::size_t(son - bas)));
        onceki = son;
    }
    return parcalar;
}

std::string model_yaz(const ModelParcalari& parcalar) {
    std::string s;
    yaz_sayi(s, YAZILAN_YUVA);
    std::int64_t yer = sizeof(std::uint32_t) + YAZILAN_YUVA * sizeof(std::int64_t);
    for (std::uint32_t i = 0; i < YAZILAN_YUVA; ++i) {
        const auto p = parcalar.find(static_cast<int>(i));
        if (p == parcalar.end() || p->second.empty()) {
            // The explicit type matters: a plain -1 would be written as a 4-byte int and shift the
            // rest of the table.
            yaz_sayi<std::int64_t>(s, -1);
        } else {
            yaz_sayi<std::int64_t>(s, yer);
            yer += static_cast<std::int64_t>(p->second.size());
        }
    }
    // Must follow the same slot order as the table loop, or the offsets point at the wrong
    // components.
    for (std::uint32_t i = 0; i < YAZILAN_YUVA; ++i) {
        const auto p = parcalar.find(static_cast<int>(i));
        if (p != parcalar.end()) s += p->second;
    }
    return s;
}

std::string sozluklerle_tamamla(std::string_view sohbet, std::string_view eng) {
    auto bizim = model_parcalari(sohbet);
    const auto stok = model_parcalari(eng);
    if (!bizim || !stok) return std::string(sohbet);
    const int kume = static_cast<int>(ModelParcasi::karakter_kumesi);
    const auto a = bizim->find(kume);
    const auto b = stok->find(kume);
    if (a == bizim->end() || b == stok->end() || a->second != b->second) return std::string(sohbet);
    for (const ModelParcasi p : {ModelParcasi::noktalama_sozlugu, ModelParcasi::kelime_sozlugu, ModelParcasi::sayi_sozlugu}) {
        const auto s = stok->find(static_cast<int>(p));
        if (s != stok->end() && !bizim->count(static_cast<int>(p))) (*bizim)[static_cast<int>(p)] = s->second;
    }
    return model_yaz(*bizim);
}

}  // namespace tarvix::oku
