#pragma once
// Tesseract's traineddata container, for the chat model: we ship only what training changed (the
// network with its character set and coder, about 400 KB) and take the word lists from the stock
// eng model the machine already has, so the package does not carry another 4 MB copy of them.
//
// The container: a 32-bit count of component slots, a table of 64-bit offsets (-1 for an absent
// component), then the components in slot order, each running to the next present one.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix::oku {

// Component slots of the LSTM part of a traineddata file.
enum class ModelParcasi : int {
    lstm = 17,
    noktalama_sozlugu = 18,
    kelime_sozlugu = 19,
    sayi_sozlugu = 20,
    karakter_kumesi = 21,
    kodlayici = 22,
    surum = 23,
};

using ModelParcalari = std::map<int, std::string>;

// The present components of a traineddata file by slot; nullopt when the bytes are not one (short,
// a count beyond the format, an offset out of the file or going backwards).
std::optional<ModelParcalari> model_parcalari(std::string_view veri);

// The container for `parcalar` (slots 0..23; empty components are left out).
std::string model_yaz(const ModelParcalari& parcalar);

// The chat model given the stock model's word lists: when `eng` is a traineddata file with the
// same LSTM character set as `sohbet`, its punctuation, word and number lists (which are stored by
// character number, hence the check) are added where `sohbet` has none. Otherwise, or when `eng`
// is empty or unreadable, `sohbet` unchanged.
std::string sozluklerle_tamamla(std::string_view sohbet, std::string_view eng);

}  // namespace tarvix::oku
