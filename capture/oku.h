#pragma once
// OCR reader: runs the OCR engine over the prepared chat image and turns its text boxes into chat
// lines, filtered by confidence, top to bottom, parsed into `Satir` records with continuation lines
// joined. The engine sits behind `OcrMotoru` so that the reading rules are tested without it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/ayristir.h"
#include "capture/goruntu.h"
#include "core/parcalar.h"

namespace tarvix {

struct Nokta {
    double x = 0;
    double y = 0;
};

// One text box as an engine hands it over. Every member is optional because an engine's output is
// not trusted: a box without its corner points, text or confidence is not a usable triple and is
// skipped; corner points that give no finite centre sort the box last.
struct OcrKutusu {
    std::optional<std::vector<Nokta>> koseler;  // four corners in pixels of the given image
    std::optional<std::string> metin;           // UTF-8
    std::optional<double> guven;                // 0..1
    std::vector<float> harf_guvenleri;          // 0..1 per byte of metin as the engine read it, if it gives them
};

// An OCR engine: an 8-bit RGB image in, text boxes out (nullopt when it finds no text).
class OcrMotoru {
public:
    virtual ~OcrMotoru() = default;
    virtual std::optional<std::vector<OcrKutusu>> tani(const Goruntu& resim) = 0;
    // Threads for one recognition; applied on the thread that calls `tani`.
    virtual void is_parcacigi_ayarla(int sayi) = 0;
    // Starts building and exercising what a recognition needs, in the background; `tani` waits for
    // it. Nothing to do for an engine that is ready as built.
    virtual void isit() {}
    // Returns once the warm-up has ended.
    virtual void isinmayi_bekle() {}
};

// Tesseract behind `OcrMotoru`, with the preparation of oku_hazirlik.h. Throws std::runtime_error
// when no model can be loaded: a chat model that will not load gives way to eng. `varsayilan`: no
// settings of ours at all (the fallback), with eng. `veri_klasoru`: the data folder, VERI_KLASOR
// when absent.
std::unique_ptr<OcrMotoru> tesseract_motoru(int is_parcacigi, bool varsayilan = false,
                                            std::optional<std::filesystem::path> veri_klasoru = std::nullopt);

// The folder holding eng.traineddata: VERI_KLASOR/tessdata, then $TESSDATA_PREFIX; nullopt means
// Tesseract's built-in system folder.
std::optional<std::filesystem::path> tessdata_klasoru(const std::filesystem::path& veri_klasoru,
                                                      const char* tessdata_prefix);

// The chat model (tools/egitim: the stock eng model trained further on the game's small chat fonts):
// the folder VERI_KLASOR/tessdata when it holds SOHBET_MODELI.traineddata. The line reader prefers it
// to eng; without it, eng from tessdata_klasoru.
inline constexpr const char* SOHBET_MODELI = "sohbet";
std::optional<std::filesystem::path> sohbet_modeli_klasoru(const std::filesystem::path& veri_klasoru);

// The chat recognition network (oku_ag.h, tools/egitim/ag): VERI_KLASOR/ag/SOHBET_AGI. The reader
// runs it beside Tesseract (birlesik_motor); Tesseract alone reads when it is missing or will not
// load.
inline constexpr const char* SOHBET_AGI = "sohbet.ag";
std::optional<std::filesystem::path> sohbet_agi_yolu(const std::filesystem::path& veri_klasoru);

// The network behind `OcrMotoru`, with the row preparation of oku_hazirlik.h. Throws
// std::runtime_error when the model file cannot be read or is not one.
std::unique_ptr<OcrMotoru> ag_motoru(int is_parcacigi, const std::filesystem::path& model);
// The network and Tesseract reading the same image side by side, Tesseract (the slower) on three
// quarters of the threads: a row keeps Tesseract's reading where Tesseract is surer of it by more
// than `fark` (a reading in the row's band, the only one there) and not a part of the row short (an
// item link its luma page lost), but for each short part the network read otherwise and was sure
// of (emin_parcalari_al); the network's otherwise, with each short part that Tesseract read
// otherwise and the network was unsure of taken from Tesseract (zayif_parcalari_al); a row the
// network does not read stays unread. The two confidences are of different scales, so `fark` is
// chosen by measurement (BIRLESIK_FARKI).
std::unique_ptr<OcrMotoru> birlesik_motor(std::unique_ptr<OcrMotoru> ag, std::unique_ptr<OcrMotoru> tesseract,
                                          double fark);
inline constexpr double BIRLESIK_FARKI = -0.1;

// Threads for the engine: a third of the logical processors (4 when unknown), at least 2.
int ocr_is_parcacigi(unsigned mantiksal_islemci);

// The rows of one read shared among up to `isci` workers, widest first: a row costs about its width,
// and the workers end together when the long ones are not left for last. Each worker runs
// `basla(worker)` once, then `oku(worker, row)` for each row it takes; worker 0 is the calling
// thread, and a thread that cannot be started leaves its share to the others.
void satirlari_paylas(const std::vector<int>& genislikler, std::size_t isci,
                      const std::function<void(std::size_t)>& basla,
                      const std::function<void(std::size_t, std::size_t)>& oku);

// An axis-aligned box of the given image with its reading.
OcrKutusu dikdortgen_kutu(double sol, double ust, double sag, double alt, std::string metin, double guven);

// Share of `guven_esigi` that a line in the chat's own frame needs (OkumaAyari::satir_esigi).
inline constexpr double SOHBET_CERCEVESI_ORANI = 2.0 / 3.0;

// What one reading found: the text lines the engine returned and those of them dropped because
// their confidence was under their threshold.
struct OkumaSayimi {
    int bulunan = 0;
    int dusuk_guven = 0;
};

// What one read takes from the settings; made from the job's snapshot, so that a change reaches
// the next read.
struct OkumaAyari {
    int olcek = 2;             // the preparation's enlargement (`ocr_olcek`), for joining lines
    double guven_esigi = 0.6;  // lines of lower confidence are dropped
    static OkumaAyari ayarlardan(const Ayarlar& a) { return {static_cast<int>(a.ocr_olcek), a.guven_esigi}; }
    // The confidence a parsed line needs: `guven_esigi`, or SOHBET_CERCEVESI_ORANI of it for a line
    // in the chat's own frame, a sender with its channel (Name(Party):...). Such lines read with a
    // doubtful glyph or two come out with a low line confidence yet nearly right, while unframed
    // text at that confidence is mostly the scene misread.
    double satir_esigi(const Satir& satir) const;
};

class Okuyucu : public OkuyucuArayuzu {
public:
    // Creates the chat network's engine and the Tesseract engine side by side (birlesik_motor), or
    // whichever of the two loads; Tesseract is slow to load, and its warm-up starts in the
    // background (OcrMotoru::isit), so that the first read is as quick as the next.
    Okuyucu();
    // With a given engine.
    explicit Okuyucu(std::unique_ptr<OcrMotoru> motor);

    // Chat lines of the image, top to bottom; empty when nothing usable. Never throws.
    std::vector<Satir> oku(const Goruntu& resim, const Ayarlar& ayarlar) override {
        return oku(resim, OkumaAyari::ayarlardan(ayarlar));
    }
    std::vector<Satir> oku(const Goruntu& resim, const OkumaAyari& ayar);

    // Lines of already recognised boxes: order, confidence filter, parsing, continuation joining.
    // A box dropped under its threshold (OkumaAyari::satir_esigi) is logged and counted in `sayim`
    // when given.
    std::vector<Satir> kutulardan_satirlar(std::vector<OcrKutusu> kutular, const OkumaAyari& ayar,
                                           OkumaSayimi* sayim = nullptr) const;

    std::string son_ham_metin() const override { return son_ham_metin_; }

    // Returns once the engine's warm-up has ended.
    void isinmayi_bekle() {
        if (motor_) motor_->isinmayi_bekle();
    }

    // The counts of the last `oku`.
    const OkumaSayimi& son_okuma() const { return son_okuma_; }

private:
    std::unique_ptr<OcrMotoru> motor_;
    OkumaSayimi son_okuma_;
    std::string son_ham_metin_;
};

}  // namespace tarvix
