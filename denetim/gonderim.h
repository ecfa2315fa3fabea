#pragma once
// The send pipeline's judgements, free of the parts: what the verification read says about a
// message of one or more chat lines, and what is left to send after a send that stopped halfway.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix::gonderim {

enum class Gorunme {
    goruldu,    // the last part is on the chat, and above it the parts before it, in order, as far
                // as they can still be there (the earlier ones may have scrolled out)
    gorulmedi,  // no part is on the chat
    kismen,     // some parts are there, but the last one or one between them is not
};

// `parcalar`: the keys of the sent lines in order; `okunan`: the keys of the lines read, top to
// bottom. A part is on the chat when a line read is at least `esik` alike (gestalt).
Gorunme gorunme_durumu(const std::vector<std::string>& parcalar, const std::vector<std::string>& okunan,
                       double esik);

// The status text of a send the sender reports as successful (`mesaj`), judged by the
// verification of `parca_sayisi` lines; nullopt for a verification that measured nothing.
std::string dogrulama_mesaji(const std::string& mesaj, std::optional<Gorunme> gorunme, std::size_t parca_sayisi);

// The words of `metin` after the words that the delivered `gonderilenler` carried, joined by one
// blank: what a retry still has to send. nullopt when the parts are not the text's first words.
std::optional<std::string> kalan_metin(std::string_view metin, const std::vector<std::string>& gonderilenler);

inline constexpr const char* GORUNMEDI =
    "Gonderildi ama oyunda gorunmedi — mesaj cok uzun olabilir, kisaltip yeniden deneyin.";
inline constexpr const char* PARCALAR_GORUNMEDI =
    "Gönderildi ama parçaların hepsi oyunda görünmedi — sohbete bakın; görünen parçaları yeniden göndermeyin.";
inline constexpr const char* GORULDU = " — oyunda görüldü.";

}  // namespace tarvix::gonderim
