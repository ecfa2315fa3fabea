/*
 * Picks an OCR engine, feeds it a prepared image and turns the boxes it returns into parsed chat
 * lines. A default Okuyucu looks for model files and builds its engine once; each oku then runs
 * tani, records the raw text and hands the boxes to kutulardan_satirlar, which sorts, repairs,
 * parses, filters and joins them. The counts and raw text of the last read are members rewritten
 * by each oku without a lock, so reads on one Okuyucu must not overlap. satirlari_paylas stands
 * apart from that path: it spreads the rows of one recognition over threads.
 */
#include "capture/oku.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <numeric>
#include <system_error>
#include <thread>
#include <utility>

#include <QLoggingCategory>

#include "capture/oku_onarim.h"
#include "core/klasorler.h"

Q_LOGGING_CATEGORY(lcOku, "tarvix.oku")

namespace tarvix {

namespace {

// Mean y of the corner points; nullopt when there are none or one is not finite.
std::optional<double> dikey_merkez(const OcrKutusu& kutu) {
    if (!kutu.koseler || kutu.koseler->empty()) return std::nullopt;
    double toplam = 0;
    for (const Nokta& n : *kutu.koseler) {
        // A NaN centre would compare false with every other one and break the strict ordering
        // std::stable_sort needs in kutulardan_satirlar.
        if (!std::isfinite(n.y)) return std::nullopt;
        toplam += n.y;
    }
    return toplam / static_cast<double>(kutu.koseler->size());
}

// Smallest x of the corner points; 0.0 when it cannot be computed.
double sol_kenar(const OcrKutusu& kutu) {
    if (!kutu.koseler || kutu.koseler->empty()) return 0.0;
    double sol = std::numeric_limits<double>::infinity();
    for (const Nokta& n : *kutu.koseler) {
        if (!std::isfinite(n.x)) return 0.0;
        sol = std::min(sol, n.x);
    }
    return sol;
}

}  // namespace

void satirlari_paylas(const std::vector<int>& genislikler, std::size_t isci,
                      const std::function<void(std::size_t)>& basla,
                      const std::function<void(std::size_t, std::size_t)>& oku) {
    // Row numbers are sorted, not the widths, so `oku` still gets the caller's index: widths {40,
    // 90, 70} are handed out as rows 1, 2, 0.
    std::vector<std::size_t> dizi(genislikler.size());
    std::iota(dizi.begin(), dizi.end(), std::size_t{0});
    std::stable_sort(dizi.begin(), dizi.end(),
                     [&](std::size_t a, std::size_t b) { return genislikler[a] > genislikler[b]; });
    // The shared counter gives each row to exactly one worker; a worker stops when the number it
    // draws is past the last row.
    std::atomic<std::size_t> sira{0};
    const auto calis = [&](std::size_t no) {
        basla(no);
        for (std::size_t j = sira++; j < dizi.size(); j = sira++) oku(no, dizi[j]);
    };
    // No more workers than rows. With no rows, or `isci` 0, no thread starts, yet the calling
    // thread still runs basla(0) and takes whatever rows there are.
    const std::size_t n = std::min(isci, dizi.size());
    std::vector<std::thread> iplikler;
    try {
        for (std::size_t i = 1; i < n; ++i) iplikler.emplace_back(calis, i);
    } catch (const std::system_error& e) {
        qCWarning(lcOku, "OCR is parcacigi baslatilamadi: %s", e.what());  // the others read the rest
    }
    calis(0);
    // The workers hold references to `dizi`, `sira` and both callbacks, so they must end before
    // this function returns.
    for (auto& t : iplikler) t.join();
}

OcrKutusu dikdortgen_kutu(double sol, double ust, double sag, double alt, std::string metin, double guven) {
    OcrKutusu k;
    // Clockwise from the top left; dikey_merkez of such a box is (ust + alt) / 2.
    k.koseler = std::vector<Nokta>{{sol, ust}, {sag, ust}, {sag, alt}, {sol, alt}};
    k.metin = std::move(metin);
    k.guven = std::clamp(guven, 0.0, 1.0);
    return k;
}

int ocr_is_parcacigi(unsigned mantiksal_islemci) {
    // Integer division: 16 processors give 5 threads, 4 give 1, raised to 2, and an unknown count
    // (0) is treated as 4 and also ends at 2.
    const int n = mantiksal_islemci == 0 ? 4 : static_cast<int>(mantiksal_islemci);
    return std::max(2, n / 3);
}

std::optional<std::filesystem::path> tessdata_klasoru(const std::filesystem::path& veri_klasoru,
                                                      const char* tessdata_prefix) {
    // With an error_code, is_regular_file reports a path it cannot query as false instead of
    // throwing, so the search moves on to the next place.
    std::error_code hata;
    const auto bizim = veri_klasoru / "tessdata";
    if (std::filesystem::is_regular_file(bizim / "eng.traineddata", hata)) return bizim;
    // An empty prefix is skipped like an unset one; joined to the file name it would point into
    // the working directory.
    if (tessdata_prefix && *tessdata_prefix) {
        const std::filesystem::path onek(tessdata_prefix);
        if (std::filesystem::is_regular_file(onek / "eng.traineddata", hata)) return onek;
        // Older installs point the variable at the folder above tessdata.
        if (std::filesystem::is_regular_file(onek / "tessdata" / "eng.traineddata", hata))
            return onek / "tessdata";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> sohbet_modeli_klasoru(const std::filesystem::path& veri_klasoru) {
    std::error_code hata;
    const auto klasor = veri_klasoru / "tessdata";
    if (std::filesystem::is_regular_file(klasor / (std::string(SOHBET_MODELI) + ".traineddata"), hata)) return klasor;
    return std::nullopt;
}

Okuyucu::Okuyucu() {
    const int is_parcacigi = ocr_is_parcacigi(std::thread::hardware_concurrency());
    if (const auto ag = sohbet_agi_yolu(ayar::VERI_KLASOR())) {
        try {
            motor_ = ag_motoru(is_parcacigi, *ag);
        } catch (const std::exception& e) {
            // Tesseract reads the chat too, less well.
            qCWarning(lcOku, "Sohbet agi yuklenemedi (%s); Tesseract kullaniliyor.", e.what());
        }
    }
    if (motor_) {
        // Tesseract reads beside the network; the network alone when Tesseract will not load.
        try {
            motor_ = birlesik_motor(std::move(motor_), tesseract_motoru(is_parcacigi), BIRLESIK_FARKI);
        } catch (const std::exception& e) {
            qCWarning(lcOku, "Tesseract kurulamadi (%s); yalniz sohbet agi okuyor.", e.what());
        }
        motor_->is_parcacigi_ayarla(is_parcacigi);
        motor_->isit();
        return;
    }
    try {
        motor_ = tesseract_motoru(is_parcacigi);
    } catch (const std::exception& e) {
        qCWarning(lcOku, "OCR motoru ayarlarimizla kurulamadi (%s); varsayilanlarla deneniyor.", e.what());
        motor_ = tesseract_motoru(is_parcacigi, true);  // a second failure reaches the caller
    }
    motor_->isit();
}

// A null engine is accepted, and `oku` then returns no lines. Unlike the default constructor, this
// one starts no warm-up.
Okuyucu::Okuyucu(std::unique_ptr<OcrMotoru> motor) : motor_(std::move(motor)) {
    if (motor_) motor_->is_parcacigi_ayarla(ocr_is_parcacigi(std::thread::hardware_concurrency()));
}

std::vector<Satir> Okuyucu::oku(const Goruntu& resim, const OkumaAyari& ayar) {
    // Cleared before anything can fail, so that a failed read does not leave the previous read's
    // counts and text behind.
    son_okuma_ = {};
    son_ham_metin_.clear();
    try {
        // Three bytes per pixel: a 400 x 100 image needs 120000. A shorter buffer is refused
        // before the engine sees it; the cast comes first so that the product is computed in
        // size_t.
        if (!motor_ || resim.bos() ||
            resim.rgb.size() < static_cast<std::size_t>(resim.genislik) * resim.yukseklik * 3)
            return {};
        auto kutular = motor_->tani(resim);
        if (!kutular) return {};
        // Every box goes in, in the engine's order and before any filtering, with -1.000 for a
        // missing confidence. This has to precede the call below, which moves the boxes away.
        for (const OcrKutusu& k : *kutular) {
            char guven[16];
            std::snprintf(guven, sizeof guven, "%.3f", k.guven.value_or(-1.0));
            son_ham_metin_ += std::string(guven) + '\t' + k.metin.value_or("") + '\n';
        }
        return kutulardan_satirlar(std::move(*kutular), ayar, &son_okuma_);
    } catch (const std::exception& e) {
        qCWarning(lcOku, "OCR okumasi basarisiz: %s", e.what());
    } catch (...) {
        qCWarning(lcOku, "OCR okumasi bilinmeyen bir hatayla basarisiz.");
    }
    return {};
}

double OkumaAyari::satir_esigi(const Satir& satir) const {
    // With guven_esigi 0.6 a line having both sender and channel needs 0.4, any other 0.6; a
    // reading at 0.45 is kept only in the first case.
    return satir.isim && satir.kanal ? guven_esigi * SOHBET_CERCEVESI_ORANI : guven_esigi;
}

std::vector<Satir> Okuyucu::kutulardan_satirlar(std::vector<OcrKutusu> kutular, const OkumaAyari& ayar,
                                                OkumaSayimi* sayim) const {
    // Stable: equal centres keep the engine's order; boxes without a centre go last.
    std::vector<std::pair<std::optional<double>, std::size_t>> sira;
    sira.reserve(kutular.size());
    for (std::size_t i = 0; i < kutular.size(); ++i) sira.emplace_back(dikey_merkez(kutular[i]), i);
    // Two boxes without a centre must compare as equal, hence the test of `a` first. Centres {30,
    // none, 10} give the order 2, 0, 1.
    std::stable_sort(sira.begin(), sira.end(), [](const auto& a, const auto& b) {
        if (!a.first) return false;
        if (!b.first) return true;
        return *a.first < *b.first;
    });

    std::vector<Satir> satirlar;
    for (const auto& [merkez, i] : sira) {
        const OcrKutusu& kutu = kutular[i];
        // Incomplete boxes are passed over without being counted in `bulunan`.
        if (!kutu.koseler || !kutu.metin || !kutu.guven) continue;
        const double guven = *kutu.guven;
        // NaN is never less than the threshold, so it would pass the filter below as a confident
        // line.
        if (std::isnan(guven)) continue;
        if (sayim) ++sayim->bulunan;
        // Parsing comes before the filter because the threshold depends on whether a sender and a
        // channel were found.
        Satir satir = _ayristir(ocr_metnini_onar(*kutu.metin), guven, sol_kenar(kutu));
        const double esik = ayar.satir_esigi(satir);
        // A confidence equal to the threshold is kept.
        if (guven < esik) {
            // Found but not trusted: left out of the chat, yet not lost without a trace.
            if (sayim) ++sayim->dusuk_guven;
            qCInfo(lcOku, "Guven esiginin altinda kalan satir atlandi (%.3f < %.3f): %s", guven, esik,
                   kutu.metin->c_str());
            continue;
        }
        if (satir.kanal) satir.kanal = kanal_duzelt(*satir.kanal);
        satirlar.push_back(std::move(satir));
    }
    // Joining sees only the lines that passed the filter, already in top-to-bottom order.
    return devamlari_birlestir(std::move(satirlar), ayar.olcek);
}

}  // namespace tarvix
