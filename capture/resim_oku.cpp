/*
 * Turns a command line into one optional crop rectangle and a list of image paths, then reads each
 * image with a single engine built once. An image goes from file to packed RGB pixels, through
 * cropping and preparation with the loaded settings, into the engine, and out as a JSON line.
 * Results go to stdout and messages to stderr, so the output can be piped. A failing image only
 * changes the exit status; the ones after it are still read.
 */
#include "capture/resim_oku.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include <QImage>
#include <QString>
#include <QStringList>

#include "capture/oku.h"
#include "core/ayar.h"
#include "core/json_dosya.h"

namespace tarvix {

namespace {

constexpr const char* KULLANIM = "Kullanim: tarvix --resim-oku [--kutu sol,ust,sag,alt] RESIM.png...";

// "l,t,r,b" as four numbers; nullopt when it is anything else.
std::optional<Json> kutu_coz(const std::string& metin) {
    const QStringList parcalar = QString::fromStdString(metin).split(',');
    if (parcalar.size() != 4) return std::nullopt;
    Json kutu = Json::array();
    for (const QString& p : parcalar) {
        bool tamam = false;
        const double deger = p.trimmed().toDouble(&tamam);
        if (!tamam || !std::isfinite(deger)) return std::nullopt;
        kutu.push_back(deger);
    }
    return kutu;
}

Json satir_json(const Satir& s) {
    Json j = Json::object();
    j["isim"] = s.isim ? Json(*s.isim) : Json(nullptr);
    j["kanal"] = s.kanal ? Json(*s.kanal) : Json(nullptr);
    j["mesaj"] = s.mesaj;
    // Three decimals: 0.98765 becomes 987.65, then 988, then 0.988.
    j["guven"] = std::round(s.guven * 1000.0) / 1000.0;
    j["sol"] = s.sol;
    return j;
}

}  // namespace

std::optional<Goruntu> resim_yukle(const std::string& yol) {
    const QImage resim(QString::fromStdString(yol));
    if (resim.isNull()) return std::nullopt;
    return goruntuye_cevir(resim);
}

std::optional<Goruntu> goruntuye_cevir(const QImage& kaynak) {
    const QImage resim = kaynak.convertToFormat(QImage::Format_RGB888);
    if (resim.isNull() || resim.width() <= 0 || resim.height() <= 0) return std::nullopt;
    Goruntu g;
    g.genislik = resim.width();
    g.yukseklik = resim.height();
    const std::size_t satir = static_cast<std::size_t>(g.genislik) * 3;
    g.rgb.resize(satir * g.yukseklik);
    // Copied row by row because QImage pads each scan line to a multiple of 4 bytes, while `rgb`
    // has no gaps: at width 5 a row is 15 bytes here but 16 in the QImage.
    for (int y = 0; y < g.yukseklik; ++y)
        std::memcpy(g.rgb.data() + satir * y, resim.constScanLine(y), satir);
    return g;
}

Goruntu okunacak_hale_getir(const Goruntu& resim, const std::optional<Json>& kutu, const Ayarlar& ayarlar) {
    // Edges, not a size: a 640x200 image gives [0, 0, 640, 200].
    const Json bu_kutu = kutu ? *kutu : Json::array({0, 0, resim.genislik, resim.yukseklik});
    return chat_kirp(resim, bu_kutu, ayarlar.ocr_olcek, goruntu::hazirlik_oku(ayarlar));
}

int resim_oku_calistir(const std::vector<std::string>& argumanlar) {
    std::optional<Json> kutu;
    std::vector<std::string> dosyalar;
    for (std::size_t i = 0; i < argumanlar.size(); ++i) {
        const std::string& a = argumanlar[i];
        std::optional<std::string> kutu_metni;
        if (a == "--kutu") {
            if (i + 1 >= argumanlar.size()) {
                std::cerr << "--kutu bir deger bekliyor (sol,ust,sag,alt).\n" << KULLANIM << '\n';
                return 2;
            }
            // Advancing `i` consumes the value, so the loop does not take it for a file path.
            kutu_metni = argumanlar[++i];
        } else if (a.rfind("--kutu=", 0) == 0) {
            kutu_metni = a.substr(7);
        } else {
            dosyalar.push_back(a);
            continue;
        }
        // Each value is checked as it comes; with several, the last one holds, for all images,
        // wherever it stands among the paths.
        kutu = kutu_coz(*kutu_metni);
        if (!kutu) {
            std::cerr << "Gecersiz --kutu degeri: " << *kutu_metni << " (dort sayi bekleniyor: sol,ust,sag,alt)\n";
            return 2;
        }
    }
    if (dosyalar.empty()) {
        std::cerr << KULLANIM << '\n';
        return 2;
    }

    Ayarlar ayarlar;
    std::unique_ptr<Okuyucu> okuyucu;
    try {
        ayarlar = ayarlari_oku(ayar::yukle());
        okuyucu = std::make_unique<Okuyucu>();
    } catch (const std::exception& e) {
        std::cerr << "OCR motoru baslatilamadi: " << e.what() << '\n';
        return 1;
    }

    // A player's first read comes seconds after the start, with the engine warm: so does the first
    // image here, and the warm-up is timed on its own.
    const auto isinma_basi = std::chrono::steady_clock::now();
    okuyucu->isinmayi_bekle();
    // Optional so that it is printed once: line output below empties it, which puts the time on
    // the first image that gets that far, even if earlier ones failed.
    std::optional<double> isinma_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - isinma_basi).count();

    int durum = 0;
    for (const std::string& dosya : dosyalar) {
        const auto resim = resim_yukle(dosya);
        if (!resim) {
            std::cerr << "Resim okunamadi: " << dosya << '\n';
            durum = 1;
            continue;
        }
        try {
            // The time covers cropping, preparation and recognition, but not loading the file.
            const auto bas = std::chrono::steady_clock::now();
            const Goruntu hazir = okunacak_hale_getir(*resim, kutu, ayarlar);
            const std::vector<Satir> satirlar = okuyucu->oku(hazir, ayarlar);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();

            Json cikti = Json::object();
            cikti["dosya"] = dosya;
            cikti["satirlar"] = Json::array();
            for (const Satir& s : satirlar) cikti["satirlar"].push_back(satir_json(s));
            cikti["sure_ms"] = std::round(ms * 10.0) / 10.0;
            cikti["bulunan_satir"] = okuyucu->son_okuma().bulunan;
            cikti["dusuk_guvenli_satir"] = okuyucu->son_okuma().dusuk_guven;
            if (isinma_ms) cikti["isinma_ms"] = std::round(*std::exchange(isinma_ms, std::nullopt) * 10.0) / 10.0;
            // With `replace`, bytes that are not UTF-8 (possible in a path) become U+FFFD; the
            // default handler would throw. The flush hands over each result before the next image
            // starts.
            std::cout << cikti.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
        } catch (const std::exception& e) {
            std::cerr << "Resim islenemedi: " << dosya << ": " << e.what() << '\n';
            durum = 1;
        }
    }
    return durum;
}

}  // namespace tarvix
