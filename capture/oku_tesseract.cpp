// Tesseract behind OcrMotoru. The chat image is cut into its text rows, each row is cleaned into
// dark text on white (oku_hazirlik.h) and recognised as one line: the chat's rows are regular, and
// Tesseract's own layout analysis on the busy game background loses, merges and truncates lines.
// Rows are read with the chat model (eng trained further on the chat's fonts, oku_model.h) when it
// is installed, else with the stock eng model.
//
// Threads: Debian's libtesseract parallelises inside each line with OpenMP, whose `num_threads`
// clauses ignore omp_set_num_threads; on a small machine the spinning teams made one chat image take
// seconds. So OpenMP is kept serial on the threads that recognise, and the engine's thread count is
// spent on rows instead: that many Tesseract instances read rows side by side.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <QLoggingCategory>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include "capture/oku.h"
#include "capture/oku_hazirlik.h"
#include "capture/oku_model.h"
#include "capture/oku_onarim.h"
#include "capture/openmp_tek.h"
#include "core/json_dosya.h"
#include "core/klasorler.h"

Q_DECLARE_LOGGING_CATEGORY(lcOku)

namespace tarvix {

namespace {

// Everything the game's chat font draws.
constexpr const char* KARAKTERLER =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    " ()[]{}:;.,!?'\"+-_/&%#@*=<>~$";

std::string kirp(std::string s) {
    const auto bosluk = [](unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!s.empty() && bosluk(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t bas = 0;
    while (bas < s.size() && bosluk(static_cast<unsigned char>(s[bas]))) ++bas;
    return s.substr(bas);
}

// The text lines Tesseract found in what it was last given, boxes in its pixels.
std::vector<OcrKutusu> satirlari_al(tesseract::TessBaseAPI& api) {
    std::vector<OcrKutusu> kutular;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it) return kutular;
    do {
        if (it->Empty(tesseract::RIL_TEXTLINE)) continue;
        std::unique_ptr<char[]> ham(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
        if (!ham) continue;
        std::string metin = kirp(ham.get());
        if (metin.empty()) continue;
        const double guven = it->Confidence(tesseract::RIL_TEXTLINE) / 100.0;
        int sol, ust, sag, alt;
        if (it->BoundingBox(tesseract::RIL_TEXTLINE, &sol, &ust, &sag, &alt)) {
            kutular.push_back(dikdortgen_kutu(sol, ust, sag, alt, std::move(metin), guven));
        } else {
            OcrKutusu k;
            k.metin = std::move(metin);
            k.guven = std::clamp(guven, 0.0, 1.0);
            kutular.push_back(std::move(k));
        }
    } while (it->Next(tesseract::RIL_TEXTLINE));
    return kutular;
}

// The engine's '?' and 'Z' that the glyph itself shows to be a 7 (oku::yedi_gibi), mended in the
// single line read from `sayfa`. Symbols come in reading order, so the n-th '?' symbol is the n-th
// '?' of the line's text.
void yedileri_duzelt(tesseract::TessBaseAPI& api, const oku::GriResim& sayfa, std::vector<OcrKutusu>& kutular) {
    if (kutular.size() != 1 || !kutular[0].metin) return;
    std::string& metin = *kutular[0].metin;
    if (metin.find_first_of("?Z") == std::string::npos) return;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it) return;
    std::size_t konum[2] = {0, 0};  // where the search for the next '?' and 'Z' goes on
    do {
        std::unique_ptr<char[]> ham(it->GetUTF8Text(tesseract::RIL_SYMBOL));
        if (!ham || (std::string_view(ham.get()) != "?" && std::string_view(ham.get()) != "Z")) continue;
        const char c = ham[0];
        std::size_t& bas = konum[c == 'Z'];
        const std::size_t yer = metin.find(c, bas);
        if (yer == std::string::npos) return;  // text and symbols disagree: leave the line alone
        bas = yer + 1;
        int sol, ust, sag, alt;
        if (it->BoundingBox(tesseract::RIL_SYMBOL, &sol, &ust, &sag, &alt) && oku::yedi_gibi(sayfa, sol, ust, sag, alt))
            metin[yer] = '7';
    } while (it->Next(tesseract::RIL_SYMBOL));
}

// The words of the single line just read, from its mended text with the engine's confidence in
// each; empty when the two do not line up.
std::vector<OkunanKelime> kelimeleri_al(tesseract::TessBaseAPI& api, const std::vector<OcrKutusu>& kutular) {
    std::vector<OkunanKelime> kelimeler;
    if (kutular.size() != 1 || !kutular[0].metin) return kelimeler;
    std::vector<double> guvenler;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it) return kelimeler;
    do {
        if (!it->Empty(tesseract::RIL_WORD)) guvenler.push_back(it->Confidence(tesseract::RIL_WORD));
    } while (it->Next(tesseract::RIL_WORD));
    const std::string& metin = *kutular[0].metin;
    for (std::size_t bas = 0; bas < metin.size();) {
        const std::size_t son = std::min(metin.find(' ', bas), metin.size());
        if (son > bas) kelimeler.push_back({metin.substr(bas, son - bas), 0});
        bas = son + 1;
    }
    if (kelimeler.size() != guvenler.size()) return {};
    for (std::size_t i = 0; i < kelimeler.size(); ++i) kelimeler[i].guven = guvenler[i];
    return kelimeler;
}

// A row read with at least this line confidence is not read again: on the chat samples the second
// reading never mended one, and it doubles the cost of a row.
constexpr double YENIDEN_OKUMA_GUVENI = 0.9;

// Reads the row page `sayfa` afresh into `kutular`, its sevens mended; false when the engine failed.
bool satir_sayfasini_oku(tesseract::TessBaseAPI& api, const oku::GriResim& sayfa, std::vector<OcrKutusu>& kutular) {
    api.Clear();
    api.SetImage(sayfa.piksel.data(), sayfa.genislik, sayfa.yukseklik, 1, sayfa.genislik);
    api.SetSourceResolution(300);
    if (api.Recognize(nullptr) != 0) return false;
    kutular = satirlari_al(api);
    yedileri_duzelt(api, sayfa, kutular);
    return true;
}

// Whether a reading gave one line with its text.
bool tek_satir(const std::vector<OcrKutusu>& kutular) { return kutular.size() == 1 && kutular[0].metin; }

// Reads the row page `ilk_sayfa` a second time at 7/8 of its size: the small font's glyphs fall
// differently on the pixel grid there, and the engine misreads other letters. `ilk`, the first
// reading, keeps each word from the reading surer of it; when the two disagree on the words, the
// surer line. The boxes stay those of the first reading.
void ikinci_okuma(tesseract::TessBaseAPI& api, const oku::GriResim& ilk_sayfa, std::vector<OcrKutusu>& ilk) {
    if (!tek_satir(ilk) || ilk[0].guven.value_or(0) >= YENIDEN_OKUMA_GUVENI) return;
    const oku::GriResim sayfa = oku::boyutlandir(ilk_sayfa, ilk_sayfa.genislik * 7 / 8, ilk_sayfa.yukseklik * 7 / 8);
    if (sayfa.piksel.empty()) return;
    const std::vector<OkunanKelime> a = kelimeleri_al(api, ilk);
    std::vector<OcrKutusu> ikinci;
    if (!satir_sayfasini_oku(api, sayfa, ikinci) || !tek_satir(ikinci)) return;
    if (auto birlesik = okumalari_birlestir(a, kelimeleri_al(api, ikinci))) {
        ilk[0].metin = std::move(*birlesik);
        // Each word comes from the reading surer of it: the line is at least as sure as the surer one.
        ilk[0].guven = std::max(ilk[0].guven.value_or(0), ikinci[0].guven.value_or(0));
    } else if (ikinci[0].guven.value_or(0) > ilk[0].guven.value_or(0)) {
        ilk[0].metin = ikinci[0].metin;
        ilk[0].guven = ikinci[0].guven;
    }
}

// Below this line confidence a row with the dark rims of outlined text is read once more from what
// its rims enclose (HazirSatir::cevrili_sayfa).
constexpr double CEVRILI_GUVENI = 0.75;

// The enclosed page's reading replaces the first where the engine is surer of it.
void cevrili_okuma(tesseract::TessBaseAPI& api, const oku::GriResim& sayfa, std::vector<OcrKutusu>& ilk) {
    if (sayfa.piksel.empty() || ilk.size() > 1) return;
    if (ilk.size() == 1 && ilk[0].guven.value_or(0) >= CEVRILI_GUVENI) return;
    std::vector<OcrKutusu> ikinci;
    if (!satir_sayfasini_oku(api, sayfa, ikinci) || !tek_satir(ikinci)) return;
    // Both pages have the same size and place, so the boxes map back alike.
    if (ilk.empty() || ikinci[0].guven.value_or(0) > ilk[0].guven.value_or(0)) ilk = std::move(ikinci);
}

class TesseractMotoru final : public OcrMotoru {
public:
    TesseractMotoru(int is_parcacigi, bool varsayilan, const std::filesystem::path& veri_klasoru)
        : is_parcacigi_(std::max(1, is_parcacigi)), varsayilan_(varsayilan) {
        const auto klasor = tessdata_klasoru(veri_klasoru, std::getenv("TESSDATA_PREFIX"));
        veri_ = klasor ? klasor->string() : std::string();
        if (!varsayilan_) sohbet_modelini_yukle(veri_klasoru, klasor);
        std::string hata;
        auto ilk = motor_kur(hata);
        if (!ilk && !sohbet_modeli_.empty()) {
            // A damaged chat model must not stop the reading: eng reads the chat too, less well.
            qCWarning(lcOku, "%s; eng kullaniliyor", hata.c_str());
            sohbet_modeli_.clear();
            ilk = motor_kur(hata);
        }
        if (!ilk) throw std::runtime_error(hata);
        apiler_.push_back(std::move(ilk));
    }

    ~TesseractMotoru() override { isinmayi_bekle(); }

    void is_parcacigi_ayarla(int sayi) override {
        isinmayi_bekle();
        is_parcacigi_ = std::max(1, sayi);
    }

    void isit() override {
        if (varsayilan_ || isitici_.joinable()) return;
        try {
            isitici_ = std::thread([this] { isin(); });
        } catch (const std::system_error& e) {
            qCWarning(lcOku, "OCR motoru isitilamadi: %s", e.what());  // the first read builds what it needs
        }
    }

    void isinmayi_bekle() override {
        if (isitici_.joinable()) isitici_.join();
    }

    std::optional<std::vector<OcrKutusu>> tani(const Goruntu& resim) override {
        isinmayi_bekle();
        if (resim.bos() || resim.rgb.size() < std::size_t(resim.genislik) * resim.yukseklik * 3)
            return std::nullopt;
        auto kutular = varsayilan_ ? sayfa_oku(resim) : satir_satir_oku(resim);
        if (kutular.empty()) return std::nullopt;
        return kutular;
    }

private:
    std::unique_ptr<tesseract::TessBaseAPI> motor_kur(std::string& hata) {
        // Leptonica reports to the error stream what its build lacks (TIFF, the bitmap fonts of
        // its debug drawing) whenever Tesseract probes for it; none of it concerns a chat image,
        // and Tesseract answers its own failures.
        static const bool sessiz = (setMsgSeverity(L_SEVERITY_NONE), true);
        (void)sessiz;
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        const char* veri = veri_.empty() ? nullptr : veri_.c_str();
        int sonuc;
        if (varsayilan_) {
            sonuc = api->Init(veri, "eng");
        } else {
            // The LSTM engine only. Its word lists guide the beam search (the model's own: Tesseract
            // does not apply the load_*_dawg settings to them), and cost the chat's names nothing.
            if (sohbet_modeli_.empty()) {
                sonuc = api->Init(veri, "eng", tesseract::OEM_LSTM_ONLY);
            } else {
                sonuc = api->Init(sohbet_modeli_.data(), static_cast<int>(sohbet_modeli_.size()), SOHBET_MODELI,
                                  tesseract::OEM_LSTM_ONLY, nullptr, 0, nullptr, nullptr, false, nullptr);
            }
            if (sonuc == 0) {
                api->SetVariable("tessedit_char_whitelist", KARAKTERLER);
                // Our row pages are always dark text on white: the engine's second try of an unsure
                // line in inverted colours only costs time.
                api->SetVariable("tessedit_do_invert", "0");
            }
        }
        if (sonuc != 0) {
            hata = sohbet_modeli_.empty()
                       ? "Tesseract eng modeli yuklenemedi (" + (veri_.empty() ? std::string("sistem klasoru") : veri_) + ")"
                       : std::string("Tesseract sohbet modeli yuklenemedi");
            return nullptr;
        }
        api->SetVariable("debug_file", "/dev/null");
        return api;
    }

    // One engine per row reader, up to `sayi`: each loads the model, tens of milliseconds.
    void apileri_kur(std::size_t sayi) {
        while (apiler_.size() < sayi) {
            std::string hata;
            auto api = motor_kur(hata);
            if (!api) {
                qCWarning(lcOku, "Ek OCR motoru kurulamadi: %s", hata.c_str());
                break;
            }
            apiler_.push_back(std::move(api));
        }
    }

    // The warm-up, on a thread of its own: every row reader's engine is built and reads one small
    // page, so that the player's first read costs what the next ones do. A failure here only
    // leaves the work to the first read.
    void isin() {
        try {
            apileri_kur(std::size_t(is_parcacigi_));
            oku::GriResim sayfa{120, 36, std::vector<std::uint8_t>(120 * 36, 255)};
            for (int x = 8; x + 3 < 112; x += 9)
                for (int y = 8; y < 28; ++y)
                    for (int dx = 0; dx < 3; ++dx) sayfa.piksel[std::size_t(y) * 120 + x + dx] = 0;
            oku::openmp_tek_is_parcacigi();
            for (auto& api : apiler_) {
                api->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
                api->SetImage(sayfa.piksel.data(), sayfa.genislik, sayfa.yukseklik, 1, sayfa.genislik);
                api->SetSourceResolution(300);
                api->Recognize(nullptr);
                api->Clear();
            }
        } catch (const std::exception& e) {
            qCWarning(lcOku, "OCR motoru isitilamadi: %s", e.what());
        }
    }

    // Fallback: the whole image with Tesseract's own layout analysis.
    std::vector<OcrKutusu> sayfa_oku(const Goruntu& resim) {
        oku::openmp_tek_is_parcacigi();
        auto& api = *apiler_.front();
        api.SetImage(resim.rgb.data(), resim.genislik, resim.yukseklik, 3, resim.genislik * 3);
        api.SetSourceResolution(300);
        std::vector<OcrKutusu> kutular;
        if (api.Recognize(nullptr) == 0) kutular = satirlari_al(api);
        api.Clear();
        return kutular;
    }

    std::vector<OcrKutusu> satir_satir_oku(const Goruntu& resim) {
        const std::vector<oku::HazirSatir> satirlar = oku::satirlari_hazirla(resim);
        std::vector<std::vector<OcrKutusu>> sonuclar(satirlar.size());
        if (satirlar.empty()) return {};

        const std::size_t isci = std::min<std::size_t>(std::size_t(is_parcacigi_), satirlar.size());
        apileri_kur(isci);

        std::vector<int> genislikler;
        for (const auto& h : satirlar) genislikler.push_back(h.sayfa.genislik);
        satirlari_paylas(
            genislikler, std::min(isci, apiler_.size()),
            [&](std::size_t no) {
                oku::openmp_tek_is_parcacigi();
                apiler_[no]->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
            },
            [&](std::size_t no, std::size_t i) {
                tesseract::TessBaseAPI& api = *apiler_[no];
                const oku::HazirSatir& h = satirlar[i];
                try {
                    if (satir_sayfasini_oku(api, h.sayfa, sonuclar[i])) {
                        ikinci_okuma(api, h.sayfa, sonuclar[i]);
                        cevrili_okuma(api, h.cevrili_sayfa, sonuclar[i]);
                    }
                } catch (const std::exception& e) {
                    qCWarning(lcOku, "OCR satiri okunamadi: %s", e.what());  // the other rows still count
                }
                api.Clear();
            });

        std::vector<OcrKutusu> kutular;
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            const oku::HazirSatir& h = satirlar[i];
            for (OcrKutusu& k : sonuclar[i]) {
                if (k.koseler) {
                    for (Nokta& n : *k.koseler) {
                        n.x = h.x0 + n.x * h.olcek;
                        n.y = h.y0 + n.y * h.olcek;
                    }
                } else {
                    k = dikdortgen_kutu(h.bant.sol, h.bant.ust, h.bant.sag, h.bant.alt, *k.metin, *k.guven);
                }
                kutular.push_back(std::move(k));
            }
        }
        return kutular;
    }

    // The chat model when it is installed, with the word lists of the stock eng model added (the
    // first eng found of `eng_klasoru`, then the usual system folders); empty otherwise.
    void sohbet_modelini_yukle(const std::filesystem::path& veri_klasoru,
                               const std::optional<std::filesystem::path>& eng_klasoru) {
        const auto klasor = sohbet_modeli_klasoru(veri_klasoru);
        if (!klasor) return;
        try {
            sohbet_modeli_ = ayar::dosyayi_oku(*klasor / (std::string(SOHBET_MODELI) + ".traineddata"));
        } catch (const std::exception&) {
            qCWarning(lcOku, "Sohbet modeli okunamadi, eng kullaniliyor");
            return;
        }
        std::vector<std::filesystem::path> adaylar;
        if (eng_klasoru) adaylar.push_back(*eng_klasoru);
        for (const char* k : {"/usr/share/tesseract-ocr/5/tessdata", "/usr/share/tesseract-ocr/4.00/tessdata",
                              "/usr/share/tessdata", "/usr/local/share/tessdata"})
            adaylar.emplace_back(k);
        for (const auto& k : adaylar) {
            std::error_code yok;
            if (!std::filesystem::is_regular_file(k / "eng.traineddata", yok)) continue;
            try {
                sohbet_modeli_ = oku::sozluklerle_tamamla(sohbet_modeli_, ayar::dosyayi_oku(k / "eng.traineddata"));
            } catch (const std::exception&) {
                qCWarning(lcOku, "eng sozlukleri okunamadi: %s", k.string().c_str());  // the model reads without them
            }
            return;
        }
    }

    std::string veri_;
    std::string sohbet_modeli_;
    std::vector<std::unique_ptr<tesseract::TessBaseAPI>> apiler_;
    int is_parcacigi_;
    bool varsayilan_;
    std::thread isitici_;  // the warm-up; joined before anything else touches the engines
};

}  // namespace

std::unique_ptr<OcrMotoru> tesseract_motoru(int is_parcacigi, bool varsayilan,
                                            std::optional<std::filesystem::path> veri_klasoru) {
    return std::make_unique<TesseractMotoru>(is_parcacigi, varsayilan, veri_klasoru.value_or(ayar::VERI_KLASOR()));
}

}  // namespace tarvix
