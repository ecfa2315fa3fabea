// tarvix-resim-oku: the `--resim-oku` reader as a program of its own, for the OCR benchmark.
#include <string>
#include <vector>

#include "capture/resim_oku.h"

int main(int argc, char** argv) {
    std::vector<std::string> argumanlar(argv + 1, argv + argc);
    if (!argumanlar.empty() && argumanlar.front() == "--resim-oku") argumanlar.erase(argumanlar.begin());
    return tarvix::resim_oku_calistir(argumanlar);
}
