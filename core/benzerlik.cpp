#include "core/benzerlik.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tarvix {

namespace {

// Texts this long or longer have their popular characters skipped in the block search.
constexpr std::size_t POPULER_ALT_SINIR = 200;

// a[alo, ahi) against b[blo, bhi).
struct Aralik {
    int alo, ahi, blo, bhi;
};

struct Blok {
    int i = 0;  // start in a
    int j = 0;  // start in b
    int boy = 0;
};

// Finds matching blocks of `a` and `b`. Positions of b are kept grouped by character so that the
// search visits only equal pairs, which keeps long texts cheap once popular characters are gone.
class Eslestirici {
public:
    Eslestirici(std::u32string_view a, std::u32string_view b) : a_(a), b_(b) {
        const int lb = static_cast<int>(b.size());
        dizin_.reserve(b.size());
        for (int j = 0; j < lb; ++j) dizin_.emplace_back(b[j], j);
        std::sort(dizin_.begin(), dizin_.end());

        if (b.size() >= POPULER_ALT_SINIR) {
            const std::size_t sinir = b.size() / 100 + 1;
            std::vector<std::pair<char32_t, int>> kalan;
            kalan.reserve(dizin_.size());
            for (std::size_t bas = 0; bas < dizin_.size();) {
                std::size_t son = bas;
                while (son < dizin_.size() && dizin_[son].first == dizin_[bas].first) ++son;
                if (son - bas <= sinir) kalan.insert(kalan.end(), dizin_.begin() + bas, dizin_.begin() + son);
                bas = son;
            }
            dizin_ = std::move(kalan);
        }

        // For each character of a, the slice of dizin_ holding its positions in b (ascending).
        araliklar_.reserve(a.size());
        for (char32_t c : a) {
            auto [ilk, son] = std::equal_range(dizin_.begin(), dizin_.end(), c,
                                               KarakterSirasi{});
            araliklar_.emplace_back(static_cast<int>(ilk - dizin_.begin()),
                                    static_cast<int>(son - dizin_.begin()));
        }
        onceki_.assign(b.size() + 1, 0);
        simdiki_.assign(b.size() + 1, 0);
    }

    // Sum of the sizes of all matching blocks.
    int eslesen_karakterler() {
        int toplam = 0;
        // Ranges still to search; an explicit stack keeps deep splits of long texts off the call
        // stack.
        std::vector<Aralik> bekleyen{{0, static_cast<int>(a_.size()), 0, static_cast<int>(b_.size())}};
        while (!bekleyen.empty()) {
            const Aralik r = bekleyen.back();
            bekleyen.pop_back();
            const Blok b = en_uzun_blok(r);
            if (b.boy == 0) continue;
            toplam += b.boy;
            if (r.alo < b.i && r.blo < b.j) bekleyen.push_back({r.alo, b.i, r.blo, b.j});
            if (b.i + b.boy < r.ahi && b.j + b.boy < r.bhi)
                bekleyen.push_back({b.i + b.boy, r.ahi, b.j + b.boy, r.bhi});
        }
        return toplam;
    }

private:
    struct KarakterSirasi {
        bool operator()(const std::pair<char32_t, int>& x, char32_t c) const { return x.first < c; }
        bool operator()(char32_t c, const std::pair<char32_t, int>& x) const { return c < x.first; }
    };

    // Longest block within a[alo, ahi) and b[blo, bhi), then widened over equal neighbours.
    Blok en_uzun_blok(const Aralik& r) {
        const auto [alo, ahi, blo, bhi] = r;
        Blok en{alo, blo, 0};
        // onceki_[j + 1]: length of the block ending at (i - 1, j); simdiki_ the same for row i.
        for (int i = alo; i < ahi; ++i) {
            const auto [ilk, son] = araliklar_[i];
            auto p = std::lower_bound(dizin_.begin() + ilk, dizin_.begin() + son, blo,
                                      [](const std::pair<char32_t, int>& x, int j) { return x.second < j; });
            for (; p != dizin_.begin() + son && p->second < bhi; ++p) {
                const int j = p->second;
                const int k = onceki_[j] + 1;
                simdiki_[j + 1] = k;
                dokunulan_simdiki_.push_back(j + 1);
                if (k > en.boy) en = {i - k + 1, j - k + 1, k};
            }
            for (int x : dokunulan_onceki_) onceki_[x] = 0;
            dokunulan_onceki_.clear();
            std::swap(onceki_, simdiki_);
            std::swap(dokunulan_onceki_, dokunulan_simdiki_);
        }
        for (int x : dokunulan_onceki_) onceki_[x] = 0;
        dokunulan_onceki_.clear();

        while (en.i > alo && en.j > blo && a_[en.i - 1] == b_[en.j - 1]) {
            --en.i;
            --en.j;
            ++en.boy;
        }
        while (en.i + en.boy < ahi && en.j + en.boy < bhi && a_[en.i + en.boy] == b_[en.j + en.boy])
            ++en.boy;
        return en;
    }

    std::u32string_view a_, b_;
    std::vector<std::pair<char32_t, int>> dizin_;  // (character, position in b), non-popular only
    std::vector<std::pair<int, int>> araliklar_;
    std::vector<int> onceki_, simdiki_;
    std::vector<int> dokunulan_onceki_, dokunulan_simdiki_;
};

}  // namespace

double benzerlik(std::u32string_view a, std::u32string_view b) {
    const std::size_t toplam = a.size() + b.size();
    if (toplam == 0) return 1.0;
    Eslestirici e(a, b);
    return 2.0 * e.eslesen_karakterler() / static_cast<double>(toplam);
}

double benzerlik(std::string_view a, std::string_view b) {
    return benzerlik(std::u32string_view(kod_noktalari(a)), std::u32string_view(kod_noktalari(b)));
}

}  // namespace tarvix
