// The chat network behind OcrMotoru: the image is cut into its rows as for Tesseract
// (oku_hazirlik.h) and every row page is read by the network; a row with the dark rims of
// outlined text and an unsure first reading is read once more from what its rims enclose, and
// the surer reading stays. Rows are shared among a few threads, widest first.

#include <algorithm>
#include <atomic>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

#include <QLoggingCategory>

#include "capture/oku.h"
#include "capture/oku_ag.h"
#include "capture/oku_hazirlik.h"
#include "core/json_dosya.h"

Q_DECLARE_LOGGING_CATEGORY(lcOku)

namespace tarvix {

namespace {

// Below this the enclosed page of an outlined row is read too.
constexpr double AG_CEVRILI_GUVENI = 0.9;

class AgMotoru final : public OcrMotoru {
public:
    AgMotoru(oku::SohbetAgi ag, int is_parcacigi) : ag_(std::move(ag)), is_parcacigi_(std::max(1, is_parcacigi)) {}

    void is_parcacigi_ayarla(int sayi) override { is_parcacigi_ = std::max(1, sayi); }

    std::optional<std::vector<OcrKutusu>> tani(const Goruntu& resim) override {
        if (resim.bos() || resim.rgb.size() < std::size_t(resim.genislik) * resim.yukseklik * 3)
            return std::nullopt;
        const std::vector<oku::HazirSatir> satirlar = oku::satirlari_hazirla(resim);
        if (satirlar.empty()) return std::nullopt;
        std::vector<oku::AgOkumasi> okumalar(satirlar.size());
        std::vector<std::size_t> dizi(satirlar.size());
        std::iota(dizi.begin(), dizi.end(), std::size_t{0});
        std::stable_sort(dizi.begin(), dizi.end(), [&](std::size_t a, std::size_t b) {
            return satirlar[a].sayfa.genislik > satirlar[b].sayfa.genislik;
        });
        std::atomic<std::size_t> sira{0};
        const auto calis = [&] {
            for (std::size_t j = sira++; j < dizi.size(); j = sira++) {
                const oku::HazirSatir& h = satirlar[dizi[j]];
                oku::AgOkumasi o = ag_.oku(h.sayfa);
                if (o.guven < AG_CEVRILI_GUVENI && !h.cevrili_sayfa.piksel.empty()) {
                    oku::AgOkumasi c = ag_.oku(h.cevrili_sayfa);
                    if (c.guven > o.guven) o = std::move(c);
                }
                okumalar[dizi[j]] = std::move(o);
            }
        };
        const std::size_t n = std::min<std::size_t>(std::size_t(is_parcacigi_), satirlar.size());
        std::vector<std::thread> iplikler;
        try {
            for (std::size_t i = 1; i < n; ++i) iplikler.emplace_back(calis);
        } catch (const std::system_error& e) {
            qCWarning(lcOku, "OCR is parcacigi baslatilamadi: %s", e.what());  // this thread reads the rest
        }
        calis();
        for (auto& t : iplikler) t.join();

        std::vector<OcrKutusu> kutular;
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            if (okumalar[i].metin.empty()) continue;
            const oku::SatirBandi& b = satirlar[i].bant;
            OcrKutusu k;
            k.koseler = std::vector<Nokta>{{double(b.sol), double(b.ust)},
                                           {double(b.sag), double(b.ust)},
                                           {double(b.sag), double(b.alt)},
                                           {double(b.sol), double(b.alt)}};
            k.metin = std::move(okumalar[i].metin);
            k.guven = std::clamp(okumalar[i].guven, 0.0, 1.0);
            kutular.push_back(std::move(k));
        }
        if (kutular.empty()) return std::nullopt;
        return kutular;
    }

private:
    oku::SohbetAgi ag_;
    int is_parcacigi_;
};

}  // namespace

std::optional<std::filesystem::path> sohbet_agi_yolu(const std::filesystem::path& veri_klasoru) {
    std::error_code hata;
    const auto yol = veri_klasoru / "ag" / SOHBET_AGI;
    if (std::filesystem::is_regular_file(yol, hata)) return yol;
    return std::nullopt;
}

std::unique_ptr<OcrMotoru> ag_motoru(int is_parcacigi, const std::filesystem::path& model) {
    std::string hata;
    auto ag = oku::SohbetAgi::yukle(ayar::dosyayi_oku(model), &hata);
    if (!ag) throw std::runtime_error(hata);
    return std::make_unique<AgMotoru>(std::move(*ag), is_parcacigi);
}

}  // namespace tarvix
