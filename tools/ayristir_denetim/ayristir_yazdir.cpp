// Prints how the chat line parser reads each line of its input, for the cross-check against
// Python's `re` (capraz_denetim.py). A line of input is one JSON string (so that line feeds, NULs
// and any white space survive); a line of output is one JSON object with the members "isim",
// "kanal" (null when absent), "mesaj" and "anahtar" (`normalize` of the whole text).
//   ayristir_yazdir < satirlar.jsonl

#include <iostream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "capture/ayristir.h"

namespace {

nlohmann::json metin_ya_da_null(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nullptr; }

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string girdi;
    while (std::getline(std::cin, girdi)) {
        const std::string metin = nlohmann::json::parse(girdi).get<std::string>();
        const tarvix::Satir s = tarvix::_ayristir(metin, 1.0);
        const nlohmann::ordered_json cikti = {{"isim", metin_ya_da_null(s.isim)},
                                              {"kanal", metin_ya_da_null(s.kanal)},
                                              {"mesaj", s.mesaj},
                                              {"anahtar", tarvix::normalize(metin)}};
        std::cout << cikti.dump() << '\n';
    }
    return 0;
}
