// Cost of the already-shown test of one read: every new chat line is parsed, normalised and
// compared with up to 200 remembered keys. Prints the median time per line and per comparison.
//   bench_benzerlik [lines=10] [rounds=50]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "capture/ayristir.h"
#include "core/benzerlik.h"

namespace {

// Chat-like message: words from a small game vocabulary, 20 to 90 characters.
std::string mesaj_uret(std::mt19937& rng) {
    static const char* kelimeler[] = {"wts", "wtb", "+7", "blade", "elixir", "party", "for", "job",
                                      "temple", "uniques", "pm", "me", "cheap", "jangan", "gate",
                                      "selling", "buying", "11dg", "stones", "lf", "guild", "hi"};
    std::uniform_int_distribution<int> k(0, std::size(kelimeler) - 1), boy(20, 90);
    std::string s;
    const int hedef = boy(rng);
    while (static_cast<int>(s.size()) < hedef) s += std::string(kelimeler[k(rng)]) + ' ';
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int satir_sayisi = argc > 1 ? std::atoi(argv[1]) : 10;
    const int tur = argc > 2 ? std::atoi(argv[2]) : 50;
    std::mt19937 rng(7);

    std::vector<std::string> gorulen;
    for (int i = 0; i < 200; ++i) gorulen.push_back(tarvix::normalize(mesaj_uret(rng)));
    std::vector<std::string> satirlar;
    for (int i = 0; i < satir_sayisi; ++i) satirlar.push_back("Crix(Party):" + mesaj_uret(rng));

    std::vector<double> sureler;
    double toplam_benzer = 0;  // keeps the work from being optimised away
    for (int t = 0; t < tur; ++t) {
        const auto bas = std::chrono::steady_clock::now();
        for (const std::string& metin : satirlar) {
            const tarvix::Satir s = tarvix::_ayristir(metin, 1.0);
            const std::string anahtar = tarvix::normalize(s.mesaj);
            for (const std::string& eski : gorulen) toplam_benzer += tarvix::benzerlik(anahtar, eski);
        }
        sureler.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - bas).count());
    }
    std::sort(sureler.begin(), sureler.end());
    const double ortanca = sureler[sureler.size() / 2];
    std::printf("%d lines x 200 keys: median %.0f us per read, %.1f us per line, %.2f us per comparison"
                " (checksum %.3f)\n",
                satir_sayisi, ortanca, ortanca / satir_sayisi, ortanca / (satir_sayisi * 200.0), toplam_benzer);
}
