// Reads row pages with the chat recognition network: for each PNG, its text and line confidence,
// tab-separated, and with a .gt.txt beside it the character error count against it; at the end,
// the rows read exactly and the character error rate. Compares checkpoints of tools/egitim/ag.
//
//   ag_oku MODEL.ag PAGE.png...

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <QImage>

#include "capture/oku_ag.h"
#include "core/json_dosya.h"

namespace {

std::size_t uzaklik(const std::string& a, const std::string& b) {
    std::vector<std::size_t> onceki(b.size() + 1), simdi(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) onceki[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        simdi[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
            simdi[j] = std::min({onceki[j] + 1, simdi[j - 1] + 1, onceki[j - 1] + (a[i - 1] != b[j - 1])});
        std::swap(onceki, simdi);
    }
    return onceki[b.size()];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "kullanim: ag_oku MODEL.ag SAYFA.png...\n");
        return 2;
    }
    std::string hata;
    const auto ag = tarvix::oku::SohbetAgi::yukle(tarvix::ayar::dosyayi_oku(argv[1]), &hata);
    if (!ag) {
        std::fprintf(stderr, "%s\n", hata.c_str());
        return 1;
    }
    std::size_t satir = 0, dogru = 0, hatali = 0, toplam = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string yol = argv[i];
        const QImage resim = QImage(QString::fromStdString(yol)).convertToFormat(QImage::Format_Grayscale8);
        if (resim.isNull()) continue;
        tarvix::oku::GriResim sayfa{resim.width(), resim.height(), {}};
        for (int y = 0; y < resim.height(); ++y) {
            const uchar* r = resim.constScanLine(y);
            sayfa.piksel.insert(sayfa.piksel.end(), r, r + resim.width());
        }
        const auto okuma = ag->oku(sayfa);
        std::printf("%s\t%.3f\t%s", yol.c_str(), okuma.guven, okuma.metin.c_str());
        std::ifstream gt(yol.substr(0, yol.size() - 4) + ".gt.txt");
        std::string dogrusu;
        if (std::getline(gt, dogrusu)) {
            const std::size_t u = uzaklik(okuma.metin, dogrusu);
            std::printf("\t%zu", u);
            ++satir;
            dogru += u == 0;
            hatali += u;
            toplam += dogrusu.size();
        }
        std::printf("\n");
    }
    if (satir)
        std::printf("dogru satir %zu/%zu (%.1f %%), karakter hatasi %.2f %%\n", dogru, satir, 100.0 * dogru / satir,
                    100.0 * hatali / std::max<std::size_t>(1, toplam));
    return 0;
}
