#pragma once
// Two cheap local tests that keep lines away from the network: whether a line holds enough
// letters to be worth translating, and a guess whether it is already Turkish or English.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tarvix {

struct DilListeleri {
    std::unordered_set<std::string> turkce;     // lower-case words
    std::unordered_set<std::string> ingilizce;  // lower-case words
};

// The built-in lists plus the words of `diller.json` at `yol` ("turkce", "ingilizce"); words that
// end up in both lists are removed from both. A missing or broken file leaves the lists as they
// stood when it failed, silently.
DilListeleri dil_listelerini_yukle(const std::filesystem::path& yol);

// The lists built once from the data folder's diller.json.
const DilListeleri& DIL_LISTELERI();

// True when the letter runs of the text add up to at least two letters.
bool cevrilmeye_deger(std::string_view metin);

// "tr", "en", or "" when unsure.
std::string dil_tahmini(std::string_view metin);
std::string dil_tahmini(std::string_view metin, const DilListeleri& listeler);

}  // namespace tarvix
