#include "capture/goz.h"

#include <chrono>
#include <cmath>
#include <exception>

#include <QLoggingCategory>
#include <QString>

namespace tarvix {

namespace {

// Debug lines (a session that would not stop) stay below the default threshold.
Q_LOGGING_CATEGORY(lcGoz, "tarvix.goz", QtInfoMsg)

QString katlanmis(const std::string& s) { return QString::fromStdString(s).toCaseFolded(); }

std::string son_bilesen(const std::string& yol) {
    const auto i = yol.find_last_of("\\/");
    return i == std::string::npos ? yol : yol.substr(i + 1);
}

const char* ozet(const std::exception& e) { return e.what(); }

}  // namespace

bool oyun_penceresi_adlari_mi(const std::string& sinif, const std::string& surec_yolu,
                              const std::string& pencere_sinifi, const std::string& surec_adi) {
    return katlanmis(sinif) == katlanmis(pencere_sinifi) &&
           katlanmis(son_bilesen(surec_yolu)) == katlanmis(surec_adi);
}

bool oyun_penceresi_mi(platform::Pencereler& pencereler, platform::PencereKimligi pencere,
                       const std::string& pencere_sinifi, const std::string& surec_adi) {
    const std::string sinif = pencereler.sinif(pencere);
    // The process is opened only for windows of the right class.
    if (katlanmis(sinif) != katlanmis(pencere_sinifi)) return false;
    const std::uint32_t surec = pencereler.surec_kimligi(pencere);
    if (surec == 0) return false;
    const auto yol = pencereler.surec_yolu(surec);
    return yol && oyun_penceresi_adlari_mi(sinif, *yol, pencere_sinifi, surec_adi);
}

Goz::Goz(std::string surec_adi, std::string pencere_sinifi, platform::Pencereler& pencereler,
         platform::YakalamaAraci& yakalama)
    : surec_adi_(std::move(surec_adi)),
      pencere_sinifi_(std::move(pencere_sinifi)),
      pencereler_(pencereler),
      yakalama_(yakalama) {}

Goz::~Goz() { kapat(); }

std::optional<platform::PencereKimligi> Goz::pencere_bul() {
    std::vector<platform::PencereKimligi> liste;
    try {
        liste = pencereler_.ust_pencereler();
    } catch (const std::exception& e) {
        qCWarning(lcGoz, "Oyun pencereleri taranamadi: %s", ozet(e));
        return std::nullopt;
    }
    for (const auto pencere : liste) {
        try {
            if (oyun_penceresi_mi(pencereler_, pencere, pencere_sinifi_, surec_adi_)) return pencere;
        } catch (const std::exception&) {
            // A window that vanished or cannot be queried is not the game's.
        }
    }
    qCWarning(lcGoz, "Oyun penceresi bulunamadi (surec=%s, sinif=%s).", surec_adi_.c_str(),
              pencere_sinifi_.c_str());
    return std::nullopt;
}

bool Goz::on_pencere_oyun_mu() {
    try {
        const auto on = pencereler_.on_pencere();
        return on != 0 && oyun_penceresi_mi(pencereler_, on, pencere_sinifi_, surec_adi_);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<std::string> Goz::baslik_oku() {
    const auto pencere = pencere_bul();
    if (!pencere) return std::nullopt;
    std::string baslik;
    try {
        baslik = pencereler_.baslik(*pencere);
    } catch (const std::exception& e) {
        qCWarning(lcGoz, "Oyun penceresinin basligi okunamadi: %s", ozet(e));
        return std::nullopt;
    }
    if (baslik.empty()) return std::nullopt;
    return baslik;
}

std::optional<Goruntu> Goz::kare_al(double zaman_asimi) {
    const auto pencere = pencere_bul();
    if (!pencere) return std::nullopt;

    std::string baslik;
    try {
        if (!pencereler_.gorunur_mu(*pencere)) {
            qCWarning(lcGoz, "Oyun penceresi gorunur degil; kare alinamadi.");
            return std::nullopt;
        }
        if (pencereler_.simge_mi(*pencere)) {
            qCWarning(lcGoz, "Oyun penceresi simge durumunda; kare alinamadi.");
            return std::nullopt;
        }
        baslik = pencereler_.baslik(*pencere);
    } catch (const std::exception& e) {
        qCWarning(lcGoz, "Oyun penceresinin durumu okunamadi: %s", ozet(e));
        return std::nullopt;
    }
    if (baslik.empty()) {
        qCWarning(lcGoz, "Oyun penceresinin basligi bos; kare alinamadi.");
        return std::nullopt;
    }

    const double bekleme = std::isnan(zaman_asimi) ? 0.0 : std::max(0.0, zaman_asimi);
    if (!_oturum_saglat(baslik)) return std::nullopt;

    std::unique_lock kilit(istek_kilidi_);
    _son_kare.reset();
    _son_hata.reset();
    hazir_ = false;
    isteniyor_ = true;
    // The end of the capture wakes the request too, even one reported before it was made.
    const bool geldi = hazir_kosulu_.wait_for(kilit, std::chrono::duration<double>(std::min(bekleme, 1e7)),
                                              [this] { return hazir_ || kapandi_; });
    if (!geldi) {
        isteniyor_ = false;
        kilit.unlock();
        qCWarning(lcGoz, "Oyun karesi %.2f saniyede alinamadi (zaman asimi).", bekleme);
        return std::nullopt;
    }
    isteniyor_ = false;
    if (kapandi_) {
        kilit.unlock();
        {
            std::lock_guard oturum(_oturum_kilidi);
            _oturumu_kapat();
        }
        qCWarning(lcGoz, "Yakalama oturumu kapandi.");
        return std::nullopt;
    }
    if (_son_kare) return std::move(_son_kare);
    const std::optional<std::string> hata = _son_hata;
    kilit.unlock();
    if (hata)
        qCWarning(lcGoz, "Oyun karesi yakalanamadi: %s", hata->c_str());
    else
        qCWarning(lcGoz, "Yakalayici pencere kapanmadan once kare uretmedi.");
    return std::nullopt;
}

Goruntu Goz::chat_kirp(const Goruntu& kare, const Ayarlar& ayarlar) const {
    return tarvix::chat_kirp(kare, ayarlar);
}

void Goz::kapat() {
    std::lock_guard kilit(_oturum_kilidi);
    _oturumu_kapat();
}

bool Goz::_oturum_saglat(const std::string& baslik) {
    std::lock_guard kilit(_oturum_kilidi);
    bool kapandi;
    {
        std::lock_guard istek(istek_kilidi_);
        kapandi = kapandi_;
    }
    if (_oturum && _oturum_baslik == baslik && !kapandi) return true;

    _oturumu_kapat();
    {
        // After the old session is stopped, so a late end report of it cannot leak into the new one.
        std::lock_guard istek(istek_kilidi_);
        kapandi_ = false;
    }
    try {
        _oturum = yakalama_.baslat(
            baslik, [this](const platform::KareGorunumu& k) { _kare_geldi(k); }, [this] { _kapandi(); });
        if (!_oturum) throw std::runtime_error("yakalama denetcisi yok");
        _oturum_baslik = baslik;
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcGoz, "Yakalama oturumu acilamadi: %s", ozet(e));
        _oturumu_kapat();
        return false;
    }
}

void Goz::_oturumu_kapat() {
    std::unique_ptr<platform::YakalamaOturumu> oturum = std::move(_oturum);
    _oturum.reset();
    _oturum_baslik.clear();
    if (!oturum) return;
    try {
        oturum->durdur();
    } catch (const std::exception& e) {
        qCDebug(lcGoz, "Yakalama oturumu durdurulamadi: %s", ozet(e));
    }
}

void Goz::_kare_geldi(const platform::KareGorunumu& kare) {
    std::lock_guard kilit(istek_kilidi_);
    // Frames nobody asked for are dropped before any copy.
    if (!isteniyor_) return;
    try {
        const std::size_t satir = static_cast<std::size_t>(std::max(kare.genislik, 0)) * std::max(kare.kanal, 0);
        if (kare.yukseklik <= 0 || kare.genislik <= 0 || kare.kanal < 3 || !kare.veri ||
            kare.satir_adimi < satir) {
            _son_hata = "Beklenmeyen kare bicimi: (" + std::to_string(kare.yukseklik) + ", " +
                        std::to_string(kare.genislik) + ", " + std::to_string(kare.kanal) + ")";
        } else {
            Goruntu g{kare.genislik, kare.yukseklik,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(kare.genislik) * kare.yukseklik * 3)};
            std::uint8_t* hedef = g.rgb.data();
            for (int y = 0; y < kare.yukseklik; ++y) {
                const std::uint8_t* p = kare.veri + static_cast<std::size_t>(y) * kare.satir_adimi;
                for (int x = 0; x < kare.genislik; ++x, p += kare.kanal, hedef += 3) {
                    hedef[0] = p[2];
                    hedef[1] = p[1];
                    hedef[2] = p[0];
                }
            }
            _son_kare = std::move(g);
            _son_hata.reset();
        }
    } catch (const std::exception& e) {
        _son_kare.reset();
        _son_hata = e.what();
    }
    isteniyor_ = false;
    hazir_ = true;
    hazir_kosulu_.notify_all();
}

void Goz::_kapandi() {
    std::lock_guard kilit(istek_kilidi_);
    kapandi_ = true;
    hazir_ = true;
    hazir_kosulu_.notify_all();
}

}  // namespace tarvix
