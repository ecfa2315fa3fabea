/*
 * Keeps the latest read in memory and, when a note is saved, writes it to disk as a picture and a
 * text sharing one name. sakla replaces son_ under kilit_; notla copies it out under the same lock
 * and passes the copy on with the current time. A failure travels as a reason string to uyari_ and
 * leaves the note's own result unchanged.
 */
#include "capture/okuma_ornegi.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include <QImage>
#include <QString>

#include "core/metin.h"

namespace tarvix {

std::string okuma_ornegi_adi(std::chrono::system_clock::time_point an) {
    using namespace std::chrono;
    // Flooring rather than truncating keeps the time of day non-negative even before 1970;
    // 09:05:07.042 ends the name with "-090507-042".
    const auto gun = floor<days>(an);
    const year_month_day tarih{gun};
    const hh_mm_ss saat{floor<milliseconds>(an - gun)};
    char ad[32];
    std::snprintf(ad, sizeof ad, "%04d%02u%02u-%02d%02d%02d-%03d", static_cast<int>(tarih.year()),
                  static_cast<unsigned>(tarih.month()), static_cast<unsigned>(tarih.day()),
                  static_cast<int>(saat.hours().count()), static_cast<int>(saat.minutes().count()),
                  static_cast<int>(saat.seconds().count()), static_cast<int>(saat.subseconds().count()));
    return ad;
}

std::optional<std::string> okuma_ornegi_kaydet(const std::filesystem::path& klasor, const Goruntu& kirpim,
                                               const std::string& ham_metin,
                                               std::chrono::system_clock::time_point an) {
    // The cast comes first so that the product is computed in size_t; a 2x2 crop needs 12 bytes,
    // and QImage below reads that many straight from the buffer.
    if (kirpim.bos() || kirpim.rgb.size() < static_cast<std::size_t>(kirpim.genislik) * kirpim.yukseklik * 3)
        return "okunan chat görüntüsü yok";
    std::error_code hata;
    std::filesystem::create_directories(klasor, hata);
    if (hata) return "klasör oluşturulamadı: " + hata.message();
    const std::string kok = okuma_ornegi_adi(an);
    std::filesystem::path resim, metin;
    // A name counts as taken when either file exists, so a lone .txt also moves the pair on to
    // "-2".
    for (int n = 1;; ++n) {
        const std::string ad = n == 1 ? kok : kok + "-" + std::to_string(n);
        resim = klasor / (ad + ".png");
        metin = klasor / (ad + ".txt");
        if (!std::filesystem::exists(resim, hata) && !std::filesystem::exists(metin, hata)) break;
    }
    // The row length is given because QImage otherwise expects rows padded to 4 bytes: 5 pixels
    // take 15 bytes here, not 16.
    const QImage goruntu(kirpim.rgb.data(), kirpim.genislik, kirpim.yukseklik, kirpim.genislik * 3,
                         QImage::Format_RGB888);
    bool tamam = goruntu.save(QString::fromStdString(ortak_metin::yol_metni(resim)), "PNG");
    if (tamam) {
        std::ofstream f(metin, std::ios::binary);
        f << ham_metin;
        // Closing flushes the buffer, so a late write error shows in the stream state tested next.
        f.close();
        tamam = static_cast<bool>(f);
    }
    if (tamam) return std::nullopt;
    std::filesystem::remove(resim, hata);
    std::filesystem::remove(metin, hata);
    return "dosya yazılamadı: " + ortak_metin::yol_metni(klasor);
}

void OkumaOrnekDefteri::sakla(bool acik, const Goruntu& bolge, std::string ham_metin) {
    if (!acik) return;
    std::lock_guard kilit(kilit_);
    son_.emplace(bolge, std::move(ham_metin));
}

bool OkumaOrnekDefteri::notla(bool not_kaydedildi, bool acik, const std::filesystem::path& program_klasoru) {
    if (!not_kaydedildi || !acik) return not_kaydedildi;
    std::optional<std::pair<Goruntu, std::string>> ornek;
    {
        // Only the copy is made under the lock; encoding and disk writes then never hold up sakla.
        std::lock_guard kilit(kilit_);
        ornek = son_;
    }
    const auto hata = ornek ? okuma_ornegi_kaydet(program_klasoru / OKUMA_ORNEKLERI, ornek->first, ornek->second,
                                                  std::chrono::system_clock::now())
                            : std::optional<std::string>("bu notun okuması yok");
    if (hata && uyari_) uyari_("Okuma örneği kaydedilemedi: " + *hata);
    return not_kaydedildi;
}

}  // namespace tarvix
