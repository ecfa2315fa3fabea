#pragma once
// The translation cache: every translation obtained, in insertion order, at most 5000 entries,
// kept in onbellek.json together with the signature of the dictionary it was made under.

#include <cstddef>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace tarvix {

class Onbellek {
public:
    static constexpr std::size_t SINIR = 5000;
    static constexpr char ANAHTAR_AYIRACI = '\x1f';
    static inline const std::string IMZA_ANAHTARI = "__sozluk_imzasi__";
    static inline const std::string BOZUK = "Ceviri onbellegi bozuk; bos onbellekle baslandi.";

    // line U+001F source U+001F target, the line exactly as given.
    static std::string anahtar(std::string_view satir, std::string_view kaynak, std::string_view hedef);

    const std::string* bul(const std::string& anahtar) const;
    // A new key goes to the end, a known one keeps its place; the oldest entries leave beyond SINIR.
    void ekle(const std::string& anahtar, std::string ceviri);
    std::size_t boyut() const { return sira_.size(); }
    void temizle();

    struct Yukleme {
        bool bozuk = false;  // the file exists but is not a JSON object
    };
    // Replaces the content by the file's entries when its signature equals `imza`.
    Yukleme yukle(const std::filesystem::path& yol, const std::string& imza);
    // Signature first, then every entry in order; throws std::runtime_error when it cannot write.
    void kaydet(const std::filesystem::path& yol, const std::string& imza) const;

private:
    using Sira = std::list<std::pair<std::string, std::string>>;
    void sinira_indir();

    Sira sira_;
    std::unordered_map<std::string, Sira::iterator> dizin_;
};

}  // namespace tarvix
