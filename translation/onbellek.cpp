#include "translation/onbellek.h"

#include <optional>
#include <system_error>
#include <vector>

#include "core/json_dosya.h"

namespace tarvix {

namespace fs = std::filesystem;

std::string Onbellek::anahtar(std::string_view satir, std::string_view kaynak, std::string_view hedef) {
    std::string a;
    a.reserve(satir.size() + kaynak.size() + hedef.size() + 2);
    a.append(satir).append(1, ANAHTAR_AYIRACI).append(kaynak).append(1, ANAHTAR_AYIRACI).append(hedef);
    return a;
}

const std::string* Onbellek::bul(const std::string& anahtar) const {
    const auto it = dizin_.find(anahtar);
    return it == dizin_.end() ? nullptr : &it->second->second;
}

void Onbellek::ekle(const std::string& anahtar, std::string ceviri) {
    if (const auto it = dizin_.find(anahtar); it != dizin_.end()) {
        it->second->second = std::move(ceviri);
        return;
    }
    sira_.emplace_back(anahtar, std::move(ceviri));
    dizin_.emplace(anahtar, std::prev(sira_.end()));
    sinira_indir();
}

void Onbellek::sinira_indir() {
    while (sira_.size() > SINIR) {
        dizin_.erase(sira_.front().first);
        sira_.pop_front();
    }
}

void Onbellek::temizle() {
    sira_.clear();
    dizin_.clear();
}

namespace {

// Reads the members of the top-level object straight into the cache order. Building an
// ordered_json first would cost a linear duplicate search per member: seconds for a full cache.
class UyeOkuyucu : public nlohmann::json_sax<Json> {
public:
    bool nesne = false;
    std::optional<std::string> imza;
    std::vector<std::pair<std::string, std::optional<std::string>>> uyeler;  // value absent: no text

    bool null() override { return deger(std::nullopt); }
    bool boolean(bool) override { return deger(std::nullopt); }
    bool number_integer(number_integer_t) override { return deger(std::nullopt); }
    bool number_unsigned(number_unsigned_t) override { return deger(std::nullopt); }
    bool number_float(number_float_t, const string_t&) override { return deger(std::nullopt); }
    bool string(string_t& s) override { return deger(std::move(s)); }
    bool binary(binary_t&) override { return deger(std::nullopt); }
    bool start_object(std::size_t) override {
        if (derinlik_ == 0) nesne = true;
        return acil();
    }
    bool start_array(std::size_t) override { return acil(); }
    bool key(string_t& k) override {
        if (derinlik_ == 1) anahtar_ = std::move(k);
        return true;
    }
    bool end_object() override { return kapan(); }
    bool end_array() override { return kapan(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool deger(std::optional<std::string> d) {
        if (derinlik_ == 1) uye(std::move(d));
        return true;
    }
    bool acil() {
        if (derinlik_ == 1) uye(std::nullopt);  // a nested value is no text
        // Deeper than any file of ours: the cache counts as corrupt, like every outside document.
        return ++derinlik_ <= ayar::EN_DERIN_ICICE;
    }
    bool kapan() {
        --derinlik_;
        return true;
    }
    void uye(std::optional<std::string> d) {
        if (anahtar_ == Onbellek::IMZA_ANAHTARI) {
            imza = d;
            return;
        }
        uyeler.emplace_back(std::move(anahtar_), std::move(d));
    }
    int derinlik_ = 0;
    std::string anahtar_;
};

}  // namespace

Onbellek::Yukleme Onbellek::yukle(const fs::path& yol, const std::string& imza) {
    temizle();
    std::error_code hata;
    if (!fs::exists(yol, hata)) return {};
    std::string metin;
    try {
        metin = ayar::dosyayi_oku(yol);
    } catch (const std::exception&) {
        return {true};
    }
    UyeOkuyucu okuyucu;
    const bool tamam = Json::sax_parse(metin, &okuyucu, nlohmann::detail::input_format_t::json, true);
    if (!tamam || !okuyucu.nesne) return {true};
    if (okuyucu.imza != imza) return {};

    // A repeated member keeps its first place and its last value, as the JSON reader does.
    std::unordered_map<std::string, std::optional<std::string>> son_deger;
    for (auto& [a, d] : okuyucu.uyeler) son_deger[a] = d;
    for (auto& [a, d] : okuyucu.uyeler) {
        const auto it = son_deger.find(a);
        if (it == son_deger.end()) continue;  // placed already
        if (it->second && !it->second->empty()) {
            sira_.emplace_back(a, std::move(*it->second));
            dizin_.emplace(a, std::prev(sira_.end()));
        }
        son_deger.erase(it);
    }
    sinira_indir();
    return {};
}

void Onbellek::kaydet(const fs::path& yol, const std::string& imza) const {
    Json veri = Json::object();
    auto& uyeler = veri.get_ref<Json::object_t&>();
    uyeler.reserve(sira_.size() + 1);
    // Keys are unique already, so the members go in without ordered_map's linear duplicate check.
    uyeler.emplace_back(IMZA_ANAHTARI, imza);
    for (const auto& [a, c] : sira_) uyeler.emplace_back(a, c);
    ayar::json_yaz(yol, veri);
}

}  // namespace tarvix
