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

#include "core/turler.h"

namespace tarvix {

class GorulenBellegi {
public:
    virtual ~GorulenBellegi() = default;
    // True when `satir` was not shown before; it is remembered then, so that a near-copy later
    // in the same read is not new either. A message whose key has fewer than 2 characters is
    // never new (and not remembered).
    virtual bool yeni_mi(const Satir& satir) = 0;
};

// The memory of the last `pencere` shown lines. A line counts as shown when a remembered line
// has a message of similarity at least `mesaj_esigi` (gestalt over `normalize` keys) and the same
// sender: both without one, or names whose keys are at least `isim_esigi` alike (a letter of a
// name of four, two of eight; a name of three letters must match).
class GorulenSatirlar : public GorulenBellegi {
public:
    static constexpr std::size_t PENCERE = 200;
    static constexpr double MESAJ_ESIGI = 0.9;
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
