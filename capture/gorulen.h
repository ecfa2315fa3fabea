#pragma once
// The already-shown test of chat lines. The chat box keeps its lines for a while, so each read
// sees again most of what the last one listed; this memory tells those re-reads from the lines
// that are new, so that a line is listed once. A line is its sender and its message: the same
// words from another player are a new line, while a re-read whose OCR changed a letter or two
// of the message or of the name stays quiet.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "core/benzerlik.h"
#include "core/parcalar.h"

namespace tarvix {

// The memory of the last `pencere` shown lines, the real `GorulenBellegi`. A line counts as shown when a remembered line
// has a message of similarity at least `mesaj_esigi` (gestalt over `normalize` keys) and the same
// sender: both without one, or names whose keys are at least `isim_esigi` alike (a letter of a
// name of four, two of eight; a name of three letters must match).
class GorulenSatirlar : public GorulenBellegi {
public:
    static constexpr std::size_t PENCERE = 200;
    static constexpr double MESAJ_ESIGI = AYNI_MESAJ_BENZERLIGI;
    static constexpr double ISIM_ESIGI = 0.75;

    explicit GorulenSatirlar(std::size_t pencere = PENCERE) : pencere_(pencere) {}
    bool yeni_mi(const Satir& satir) override;

private:
    struct Anahtar {
        std::string isim;  // empty without sender
        std::string mesaj;
    };
    std::deque<Anahtar> gorulen_;
    std::size_t pencere_;
};

}  // namespace tarvix
