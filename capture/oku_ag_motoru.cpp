// The chat network behind OcrMotoru: the image is cut into its rows as for Tesseract
// (oku_hazirlik.h) and every row page is read by the network; a row with the dark rims of
// outlined text and a first reading not all but certain is read once more from what its rims
// enclose, and the surer reading stays. Rows are shared among a few threads (satirlari_paylas).

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <QLoggingCategory>

#include "capture/oku.h"
#include "capture/oku_ag.h"
#include "capture/oku_hazirlik.h"
#include "capture/oku_onarim.h"
#include "core/json_dosya.h"

Q_DECLARE_LOGGING_CATEGORY(lcOku)

namespace tarvix {

namespace {

// Below this the enclosed page of an outlined row is read too. A sure reading of the rims can still
// be wrong where the cores read right: on generated game-look boxes apart from the check folders,
// 0.9 gave 1,079 of 1,705 lines exact, 0.995 gave 1,104 and reading every enclosed page 1,105, at
// twice the added time of 0.995.
constexpr double AG_CEVRILI_GUVENI = 0.995;
// Tesseract's page of a row is drawn from luma, where an item link of another colour than the chat
// beside it can vanish; Tesseract then reads the rest of the row, surely. A reading of Tesseract's
// shorter than the network's by more than this many bytes has lost a part and is not taken
// (chosen on the generated check folders: 3 and 6 read alike, 1 and 10 worse).
constexpr std::size_t TESSERACT_EKSIGI = 6;
// Where the network's reading of a row stays, a part Tesseract read otherwise is taken from
// Tesseract when the network was less sure of it than this: the engines err on different letters
// (chosen on generated folders apart from the check folders).
constexpr double HARF_GUVENI = 0.7;
// Where Tesseract's reading of a row is taken, a part the network read otherwise is taken from the
// network when it was at least this sure of it: Tesseract's line is surer as a whole, not in every
// letter (generated tuning folders: 0.9, 0.95, 0.98, 0.99 and 0.995 gave 1,619, 1,627, 1,631,
// 1,629 and 1,623 lines exact, against 1,576 with Tesseract's line kept whole).
constexpr double AG_EMIN_HARFI = 0.98;

class AgMotoru final : public OcrMotoru {
public:
    AgMotoru(oku::SohbetAgi ag, int is_parcacigi) : ag_(std::move(ag)), is_parcacigi_(std::max(1, is_parcacigi)) {}

    void is_parcacigi_ayarla(int sayi) override { is_parcacigi_ = std::max(1, sayi); }

    std::optional<std::vector<OcrKutusu>> tani(const Goruntu& resim) override {
        if (resim.bos() || resim.rgb.size() < std::size_t(resim.genislik) * resim.yukseklik * 3)
            return std::nullopt;
        const std::vector<oku::HazirSatir> satirlar = oku::satirlari_hazirla(resim, oku::SayfaKaynagi::sohbet_agi);
        if (satirlar.empty()) return std::nullopt;
        std::vector<oku::AgOkumasi> okumalar(satirlar.size());
        std::vector<int> genislikler;
        for (const auto& h : satirlar) genislikler.push_back(h.sayfa.genislik);
        satirlari_paylas(genislikler, std::size_t(is_parcacigi_), [](std::size_t) {}, [&](std::size_t, std::size_t i) {
            const oku::HazirSatir& h = satirlar[i];
            oku::AgOkumasi o = ag_.oku(h.sayfa);
            if (o.guven < AG_CEVRILI_GUVENI && !h.cevrili_sayfa.piksel.empty()) {
                oku::AgOkumasi c = ag_.oku(h.cevrili_sayfa);
                if (c.guven > o.guven) o = std::move(c);
            }
            okumalar[i] = std::move(o);
        });

        std::vector<OcrKutusu> kutular;
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            if (okumalar[i].metin.empty()) continue;
            const oku::SatirBandi& b = satirlar[i].bant;
            kutular.push_back(dikdortgen_kutu(b.sol, b.ust, b.sag, b.alt, std::move(okumalar[i].metin), okumalar[i].guven));
            kutular.back().harf_guvenleri = std::move(okumalar[i].guvenler);
        }
        if (kutular.empty()) return std::nullopt;
        return kutular;
    }

private:
    oku::SohbetAgi ag_;
    int is_parcacigi_;
};

// The row box of `kutular` whose vertical centre lies in rows [ust, alt), when exactly one does.
const OcrKutusu* tek_kutu(const std::vector<OcrKutusu>& kutular, double ust, double alt) {
    const OcrKutusu* bulunan = nullptr;
    for (const OcrKutusu& k : kutular) {
        if (!k.koseler || k.koseler->size() != 4 || !k.metin || !k.guven) continue;
        const double m = ((*k.koseler)[0].y + (*k.koseler)[2].y) / 2;
        if (m < ust || m >= alt) continue;
        if (bulunan) return nullptr;
        bulunan = &k;
    }
    return bulunan;
}

// The network and Tesseract side by side over the same rows: a row keeps Tesseract's reading
// where that is surer by more than `fark`.
class BirlesikMotor final : public OcrMotoru {
public:
    BirlesikMotor(std::unique_ptr<OcrMotoru> ag, std::unique_ptr<OcrMotoru> tesseract, double fark)
        : ag_(std::move(ag)), tesseract_(std::move(tesseract)), fark_(fark) {}
    // Tesseract reads a row several times slower than the network, and the read waits for the
    // slower of the two: a quarter of the threads to the network and the rest to Tesseract (1 and 4
    // of 5 took the median from 70 to 55 ms on the sample folders, against 2 and 3).
    void is_parcacigi_ayarla(int sayi) override {
        const int ag = std::max(1, sayi / 4);
        ag_->is_parcacigi_ayarla(ag);
        tesseract_->is_parcacigi_ayarla(std::max(1, sayi - ag));
    }
    void isit() override { tesseract_->isit(); }
    void isinmayi_bekle() override { tesseract_->isinmayi_bekle(); }
    std::optional<std::vector<OcrKutusu>> tani(const Goruntu& resim) override {
        std::optional<std::vector<OcrKutusu>> a, t;
        std::exception_ptr ag_hatasi, tesseract_hatasi;
        const auto tesseract_oku = [&] {
            try {
                t = tesseract_->tani(resim);
            } catch (...) {
                tesseract_hatasi = std::current_exception();
            }
        };
        std::thread ip;
        try {
            ip = std::thread(tesseract_oku);
        } catch (const std::system_error&) {
            tesseract_oku();  // no thread to spare: one after the other
        }
        try {
            a = ag_->tani(resim);
        } catch (...) {
            ag_hatasi = std::current_exception();
        }
        if (ip.joinable()) ip.join();
        // An engine that fails leaves the reading to the other.
        if (ag_hatasi && tesseract_hatasi) std::rethrow_exception(ag_hatasi);
        if (ag_hatasi || tesseract_hatasi)
            qCWarning(lcOku, "%s okuyamadi; digerinin okumasi kullaniliyor", ag_hatasi ? "Sohbet agi" : "Tesseract");
        if (ag_hatasi) return t;
        if (!a || !t) return a ? a : t;
        for (OcrKutusu& k : *a) {
            const OcrKutusu* o = tek_kutu(*t, (*k.koseler)[0].y, (*k.koseler)[2].y);
            if (!o) continue;
            if (*o->guven > *k.guven + fark_ && o->metin->size() + TESSERACT_EKSIGI >= k.metin->size()) {
                k.metin = emin_parcalari_al(*k.metin, k.harf_guvenleri, *o->metin, AG_EMIN_HARFI);
                k.guven = o->guven;
                k.harf_guvenleri.clear();  // Tesseract gives none
            } else if (std::string onarilan = zayif_parcalari_al(*k.metin, k.harf_guvenleri, *o->metin, HARF_GUVENI);
                       onarilan != *k.metin) {
                k.metin = std::move(onarilan);
                k.harf_guvenleri.clear();  // some of its letters are Tesseract's
            }
        }
        return a;
    }

private:
    std::unique_ptr<OcrMotoru> ag_, tesseract_;
    double fark_;
};

}  // namespace

std::unique_ptr<OcrMotoru> birlesik_motor(std::unique_ptr<OcrMotoru> ag, std::unique_ptr<OcrMotoru> tesseract,
                                          double fark) {
    return std::make_unique<BirlesikMotor>(std::move(ag), std::move(tesseract), fark);
}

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
