#include "translation/motor_ag.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstdlib>

#include "translation/metin.h"

Q_LOGGING_CATEGORY(lcMotorAg, "tarvix.motor")

namespace tarvix::motor_ag {

namespace {

// A request body of JSON; a text that is no valid UTF-8 is replaced, never thrown over.
std::string json_govde(const Json& deger) { return deger.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string ortamdan(const char* ad, const char* varsayilan) {
    const char* d = std::getenv(ad);
    return d && *d ? std::string(d) : std::string(varsayilan);
}

std::string kisalt(std::string_view govde) {
    std::string parca(govde.substr(0, 400));
    for (char& c : parca)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return ceviri_metni::hata_ozeti(parca, "");
}

std::string gizle(std::string metin, const std::string& anahtar) {
    if (anahtar.empty()) return metin;
    for (std::size_t i = metin.find(anahtar); i != std::string::npos; i = metin.find(anahtar, i + 3))
        metin.replace(i, anahtar.size(), "***");
    return metin;
}

MotorSonucu gonder(net::Istek istek, std::chrono::milliseconds zaman_asimi, std::chrono::milliseconds en_cok,
                   const std::stop_token& durdurma, const char* servis, const Cozucu& coz) {
    const auto sure = std::max(std::chrono::milliseconds(1), std::min(zaman_asimi, en_cok));
    istek.zaman_asimi = sure;
    istek.baglanti_zaman_asimi = sure;
    istek.en_cok_bayt = CEVIRI_YANIT_SINIRI;
    istek.durdurma = durdurma;
    const net::Yanit y = net::HttpIstemcisi{}.gonder(istek);
    if (!y.tamam) {
        qCDebug(lcMotorAg) << servis << "istegi basarisiz:" << y.hata.c_str();
        if (y.tur == net::HataTuru::Ulasilamadi) {
            MotorSonucu s = MotorSonucu::basarisiz(ULASILAMIYOR, "Ulasilamadi");
            s.ulasilamadi = true;
            return s;
        }
        MotorSonucu s = MotorSonucu::basarisiz(y.hata, "BaglantiHatasi");
        s.zaman_asimi = y.tur == net::HataTuru::ZamanAsimi;
        return s;
    }
    MotorSonucu s = coz(y.durum, y.govde);
    if (!s.ceviri)
        if (const auto bekle = y.yeniden_dene()) s.yeniden_dene = static_cast<double>(bekle->count());
    return s;
}

MotorSonucu json_gonder(net::Istek istek, const Json& govde, const MotorAyari& ayar, std::chrono::milliseconds en_cok,
                        const char* servis, const Cozucu& coz) {
    istek.yontem = "POST";
    istek.basliklar.emplace_back("Content-Type", "application/json");
    istek.govde = json_govde(govde);
    MotorSonucu s = gonder(std::move(istek), ayar.zaman_asimi, en_cok, ayar.durdurma, servis, coz);
    s.hata = gizle(std::move(s.hata), ayar.anahtar);
    return s;
}

std::string adres_koku(std::string adres) {
    while (!adres.empty() && adres.back() == '/') adres.pop_back();
    return adres;
}

MotorSonucu dizi_sonucu(const Json& ceviriler, std::size_t beklenen, const char* servis, std::string_view govde) {
    const auto bozuk = [&] {
        return MotorSonucu::basarisiz(std::string(servis) + " yanıtı anlaşılamadı: " + kisalt(govde), "YanitHatasi");
    };
    if (!ceviriler.is_array() || ceviriler.size() != beklenen) return bozuk();
    std::vector<std::string> satirlar;
    for (const auto& c : ceviriler) {
        if (!c.is_string()) return bozuk();
        satirlar.push_back(c.get<std::string>());
    }
    std::string birlesik = satirlari_birlestir(satirlar);
    if (!ceviri_metni::dolu_mu(birlesik))
        return MotorSonucu::basarisiz(std::string(servis) + " boş yanıt verdi", "BosYanit");
    return MotorSonucu::basari(std::move(birlesik));
}

std::string hata_mesaji(const Json& uye, std::string_view govde) {
    return uye.is_string() ? kisalt(uye.get<std::string>()) : kisalt(govde);
}

MotorSonucu http_hatasi(long durum, const std::string& mesaj) {
    return MotorSonucu::basarisiz("HTTP " + std::to_string(durum) + ": " + mesaj, "HttpHatasi");
}

MotorSonucu sinir_yaniti(MotorSonucu::Sinir sinir, long durum, std::string mesaj) {
    std::string m = "HTTP " + std::to_string(durum);
    if (!mesaj.empty()) m += ": " + mesaj;
    MotorSonucu s = MotorSonucu::basarisiz(std::move(m), "SinirHatasi");
    s.sinir = sinir;
    return s;
}

}  // namespace tarvix::motor_ag
