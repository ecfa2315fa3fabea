#pragma once
// The chat recognition network: reads one row page (oku_hazirlik.h) into its text, with the
// network's confidence in every character. A small convolutional network trained on generated
// game chat (tools/egitim/ag), run here on the CPU with no library of its own; greedy CTC decoding.
//
// The model file: "TARVIXAG", a 32-bit version (1), a 32-bit header length, the header (JSON:
// input height, margin, channels, pools, feature size, context dilations, character set), then the
// float16 weights in the order tools/egitim/ag/ag_disa_aktar.py writes them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/oku_maske.h"

namespace tarvix::oku {

// One row as the network read it.
struct AgOkumasi {
    std::string metin;
    std::vector<float> guvenler;  // one per character of `metin`, 0..1
    double guven = 0;             // the line's: the mean of `guvenler`, 0 for no text
};

// Where the blank wins a column but the space still has at least this probability, a space is read.
// Chosen on generated tuning boxes with the network before today's: 0.1 read more lines exactly
// than 0.05, 0.2, 0.3 and none at all. With today's network those read 0.1 and none alike (1,628
// and 1,630 lines) and 0.2 best (1,638), while the check folders read 0.1 best (1,669 lines,
// against 1,664 at 0.2 and 1,650 for none): it stays.
inline constexpr double SILIK_BOSLUK_OLASILIGI = 0.1;

// Greedy CTC decoding of a row's scores: `skor[s * adim + x]` is class s at column x, class 0 the
// blank and class i the character karakterler[i - 1]. The best class of each column; a run of one
// class is one character, the blank parts runs; a character's confidence is its best column's
// probability. A space whose column the blank wins is read too, at the space's own probability,
// when that is at least SILIK_BOSLUK_OLASILIGI and it stands between two other characters.
AgOkumasi ctc_coz(const float* skor, std::size_t adim, int sutun, const std::vector<std::string>& karakterler);

// The matrix product the network runs on: the fastest this processor has, or the SSE2 one that
// every x86-64 processor has (which the fastest must agree with).
enum class AgCarpimi { en_hizli, temel };

class SohbetAgi {
public:
    // The network of a model file's bytes; nullopt with the reason in `hata` when they are not one
    // (wrong magic or version, a header that is no JSON or describes another network, too few or
    // too many weights).
    static std::optional<SohbetAgi> yukle(std::string_view veri, std::string* hata = nullptr,
                                          AgCarpimi carpim = AgCarpimi::en_hizli);

    // Reads a row page, dark text on white, of any size; an empty page reads as no text.
    // Thread-safe: the network is not changed by reading.
    AgOkumasi oku(const GriResim& sayfa) const;

    struct Agirliklar;

private:
    explicit SohbetAgi(std::shared_ptr<const Agirliklar> a) : a_(std::move(a)) {}
    std::shared_ptr<const Agirliklar> a_;
};

}  // namespace tarvix::oku
