#include "capture/okuma_ornegi.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include <QImage>
#include <QString>

#include "core/metin.h"

namespace tarvix {

std::string okuma_ornegi_adi(std::chrono::system_clock::time_point an) {
    const std::time_t saniye = std::chrono::system_clock::to_time_t(an);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(an.time_since_epoch()).count() % 1000;
    std::tm t{};
#ifdef _WIN32
    gmtime_s(&t, &saniye);
#else
    gmtime_r(&saniye, &t);
#endif
    char ad[32];
    std::snprintf(ad, sizeof ad, "%04d%02d%02d-%02d%02d%02d-%03d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(ms));
    return ad;
}

std::optional<std::string> okuma_ornegi_kaydet(const std::filesystem::path& klasor, const Goruntu& kirpim,
                                               const std::string& ham_metin,
                                               std::chrono::system_clock::time_point an) {
    if (kirpim.bos() || kirpim.rgb.size() < static_cast<std::size_t>(kirpim.genislik) * kirpim.yukseklik * 3)
        return "okunan chat görüntüsü yok";
    std::error_code hata;
    std::filesystem::create_directories(klasor, hata);
    if (hata) return "klasör oluşturulamadı: " + hata.message();
    const std::string kok = okuma_ornegi_adi(an);
    std::filesystem::path resim, metin;
    for (int n = 1;; ++n) {
        const std::string ad = n == 1 ? kok : kok + "-" + std::to_string(n);
        resim = klasor / (ad + ".png");
        metin = klasor / (ad + ".txt");
        if (!std::filesystem::exists(resim, hata) && !std::filesystem::exists(metin, hata)) break;
    }
    const QImage goruntu(kirpim.rgb.data(), kirpim.genislik, kirpim.yukseklik, kirpim.genislik * 3,
                         QImage::Format_RGB888);
    bool tamam = goruntu.save(QString::fromStdString(ortak_metin::yol_metni(resim)), "PNG");
    if (tamam) {
        std::ofstream f(metin, std::ios::binary);
        f << ham_metin;
        f.close();
        tamam = static_cast<bool>(f);
    }
    if (tamam) return std::nullopt;
    std::filesystem::remove(resim, hata);
    std::filesystem::remove(metin, hata);
    return "dosya yazılamadı: " + ortak_metin::yol_metni(klasor);
}

}  // namespace tarvix
