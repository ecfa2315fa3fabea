/*
 * Copies the game window, or a rectangle of it, into RGB images through a capture session kept
 * between reads. The reads meet in _al, which finds the window, rules out a hidden or minimised
 * one, obtains a session and copies the pixels inside the capture callback. A failure to open a
 * session or take a frame comes back as an AlinanKare with a reason, not as an exception. The
 * session, its window and the last logged method are shared state under _oturum_kilidi, which is
 * not held while a frame is awaited.
 */
#include "capture/goz.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <QLoggingCategory>
#include <QString>

namespace tarvix {

namespace {

// Info is the lowest level enabled by default, so the capture method logged by _yontemi_bildir
// shows without extra logging rules.
Q_LOGGING_CATEGORY(lcGoz, "tarvix.goz", QtInfoMsg)

const char* ozet(const std::exception& e) { return e.what(); }

// The frame as contiguous R, G, B; throws for a buffer that is not rows of at least 3 channels.
Goruntu rgb_kopyasi(const platform::KareGorunumu& kare) {
    // Negative sizes become 0 before the unsigned multiplication, so they cannot wrap to a huge
    // row length. A row of 800 pixels with 4 channels needs a step of at least 3200 bytes.
    const std::size_t satir = static_cast<std::size_t>(std::max(kare.genislik, 0)) * std::max(kare.kanal, 0);
    if (kare.yukseklik <= 0 || kare.genislik <= 0 || kare.kanal < 3 || !kare.veri || kare.satir_adimi < satir)
        throw std::runtime_error("Beklenmeyen kare bicimi: (" + std::to_string(kare.yukseklik) + ", " +
                                 std::to_string(kare.genislik) + ", " + std::to_string(kare.kanal) + ")");
    Goruntu g{kare.genislik, kare.yukseklik,
              std::vector<std::uint8_t>(static_cast<std::size_t>(kare.genislik) * kare.yukseklik * 3)};
    std::uint8_t* hedef = g.rgb.data();
    for (int y = 0; y < kare.yukseklik; ++y) {
        // Each row starts from its own step, which skips padding at the row's end.
        const std::uint8_t* p = kare.veri + static_cast<std::size_t>(y) * kare.satir_adimi;
        for (int x = 0; x < kare.genislik; ++x, p += kare.kanal, hedef += 3) {
            // The source holds blue first, so bytes 0 and 2 trade places; channels past the third
            // are skipped by the step of p.
            hedef[0] = p[2];
            hedef[1] = p[1];
            hedef[2] = p[0];
        }
    }
    return g;
}

}  // namespace

namespace kare_nedeni {
// Three significant digits with a decimal comma: 1.5 gives "1,5" and 2.0 gives "2".
std::string zaman_asimi(double saniye) {
    return "Oyun penceresi " + QString::number(saniye, 'g', 3).replace('.', ',').toStdString() +
           " saniyede görüntü vermedi.";
}
}  // namespace kare_nedeni

Goz::Goz(OyunPenceresi& oyun_penceresi, platform::YakalamaAraci& yakalama)
    : oyun_penceresi_(oyun_penceresi), yakalama_(yakalama) {}

Goz::~Goz() { kapat(); }

std::optional<platform::PencereKimligi> Goz::pencere_bul() { return oyun_penceresi_.bul(); }

bool Goz::on_pencere_oyun_mu() { return oyun_penceresi_.onde_mi(); }

std::optional<platform::Dikdortgen> Goz::pencere_alani() {
    const auto pencere = pencere_bul();
    if (!pencere) return std::nullopt;
    auto& pencereler = oyun_penceresi_.pencereler();
    try {
        // A minimised or hidden window has no area for the caller, the same answer as a missing
        // window or a failed query.
        if (pencereler.simge_mi(*pencere) || !pencereler.gorunur_mu(*pencere)) return std::nullopt;
        return pencereler.dikdortgen(*pencere);
    } catch (const platform::PlatformHatasi&) {
        return std::nullopt;
    }
}

AlinanKare Goz::kare_al(double zaman_asimi) { return _al(zaman_asimi, std::nullopt); }

AlinanKare Goz::bolge_al(int sol, int ust, int sag, int alt, double zaman_asimi) {
    // Ordered edges keep the spans computed in _al from being negative: 300 and 100 become 100 and
    // 300, a width of 200.
    if (sag < sol) std::swap(sol, sag);
    if (alt < ust) std::swap(ust, alt);
    return _al(zaman_asimi, Bolge{sol, ust, sag, alt});
}

AlinanKare Goz::chat_bolgesi_al(const Ayarlar& ayarlar, double zaman_asimi) {
    // A malformed rectangle throws std::invalid_argument to the caller before any window is looked
    // up; it is not turned into a reason.
    const goruntu::Kutu k = goruntu::chat_kutusu_oku(ayarlar.chat_kutusu);
    return bolge_al(k.sol, k.ust, k.sag, k.alt, zaman_asimi);
}

// Gives the reason the window cannot be captured, or nothing when it can. Visibility is tested
// first, so a window both hidden and minimised reports GIZLI.
std::optional<std::string> Goz::_alinamaz(platform::PencereKimligi pencere) {
    auto& pencereler = oyun_penceresi_.pencereler();
    try {
        if (!pencereler.gorunur_mu(pencere)) {
            qCWarning(lcGoz, "Oyun penceresi gorunur degil; kare alinamadi.");
            return std::string(kare_nedeni::GIZLI);
        }
        if (pencereler.simge_mi(pencere)) {
            qCWarning(lcGoz, "Oyun penceresi simge durumunda; kare alinamadi.");
            return std::string(kare_nedeni::YOK_YA_DA_SIMGE);
        }
    } catch (const std::exception& e) {
        qCWarning(lcGoz, "Oyun penceresinin durumu okunamadi: %s", ozet(e));
        return std::string(kare_nedeni::SORGULANAMADI);
    }
    return std::nullopt;
}

AlinanKare Goz::_al(double zaman_asimi, std::optional<Bolge> bolge) {
    const auto pencere = pencere_bul();
    if (!pencere) return AlinanKare::yok(kare_nedeni::YOK_YA_DA_SIMGE);
    if (auto engel = _alinamaz(*pencere)) return AlinanKare::yok(std::move(*engel));

    // NaN and negative waits count as 0, and the cap of 1e7 seconds keeps an infinite or huge wait
    // from overflowing the clock's duration. The deadline is set once, so a retry in the loop gets
    // no extra time.
    const double bekleme = std::isnan(zaman_asimi) ? 0.0 : std::max(0.0, zaman_asimi);
    const auto son_an = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(std::min(bekleme, 1e7)));

    // A session kept from an earlier read may find its window gone before the finder does: one
    // fresh session is then tried at once.
    for (;;) {
        bool yeni = false;
        // The local shared pointer keeps the session alive during the capture even if kapat or a
        // read of another window drops the shared one meanwhile.
        const auto oturum = _oturum_saglat(*pencere, yeni);
        if (!oturum) return AlinanKare::yok(kare_nedeni::BASLATILAMADI);
        std::optional<Goruntu> kare;
        std::optional<std::string> hata;
        platform::KareSonucu sonuc;
        try {
            const auto kopyala = [&](const platform::KareGorunumu& k) {
                // A failed copy is caught inside the callback, so it does not unwind through the
                // capture code; its text is kept for the log after the call returns.
                try {
                    // A part that lies wholly outside the window has no pixels.
                    kare = bolge && (k.genislik == 0 || k.yukseklik == 0) ? Goruntu{k.genislik, k.yukseklik, {}}
                                                                          : rgb_kopyasi(k);
                } catch (const std::exception& e) {
                    hata = e.what();
                }
            };
            // Far-off edges (clamped to 2^30 by the settings' reading) keep their span within int.
            const auto yayilim = [](int a, int b) {
                // Edges of -2^30 and 2^30 are 2^31 apart, one more than INT_MAX, so the difference
                // is taken in long long and cut to INT_MAX.
                return static_cast<int>(std::min<long long>(static_cast<long long>(b) - a, INT_MAX));
            };
            sonuc = bolge ? oturum->bolge_al(son_an, bolge->sol, bolge->ust, yayilim(bolge->sol, bolge->sag),
                                             yayilim(bolge->ust, bolge->alt), kopyala)
                          : oturum->kare_al(son_an, kopyala);
        } catch (const std::exception& e) {
            qCWarning(lcGoz, "Oyun karesi yakalanamadi: %s", ozet(e));
            return AlinanKare::yok(kare_nedeni::YAKALANAMADI);
        }
        switch (sonuc) {
            case platform::KareSonucu::verildi:
                _yontemi_bildir(*oturum);
                // Even a delivered result has no image if the copy threw or the callback never
                // ran; the log tells the two apart, while the caller gets YAKALANAMADI for both.
                if (kare) return {std::move(kare), {}};
                if (hata)
                    qCWarning(lcGoz, "Oyun karesi yakalanamadi: %s", hata->c_str());
                else
                    qCWarning(lcGoz, "Yakalayici pencere kapanmadan once kare uretmedi.");
                return AlinanKare::yok(kare_nedeni::YAKALANAMADI);
            case platform::KareSonucu::zaman_asimi:
                // A timeout leaves the session in place for the next read.
                qCWarning(lcGoz, "Oyun karesi %.2f saniyede alinamadi (zaman asimi).", bekleme);
                return AlinanKare::yok(kare_nedeni::zaman_asimi(bekleme));
            case platform::KareSonucu::kapandi:
                // Leaves only the switch; the steps below drop the closed session and decide about
                // another pass.
                break;
        }
        {
            // The inner block frees the lock before the next pass takes it again in
            // _oturum_saglat.
            std::lock_guard kilit(_oturum_kilidi);
            // Unless `kapat` or another window's session replaced it meanwhile.
            if (_oturum == oturum) _oturumu_kapat();
        }
        qCWarning(lcGoz, "Yakalama oturumu kapandi.");
        // Only a reused session earns another pass; one opened in this pass that closes already
        // ends the read.
        if (yeni) return AlinanKare::yok(kare_nedeni::KAPANDI);
    }
}

Goruntu Goz::chat_kirp(const Goruntu& kare, const Ayarlar& ayarlar) {
    return tarvix::chat_kirp(kare, ayarlar);
}

void Goz::kapat() {
    std::lock_guard kilit(_oturum_kilidi);
    _oturumu_kapat();
}

std::shared_ptr<platform::YakalamaOturumu> Goz::_oturum_saglat(platform::PencereKimligi pencere, bool& yeni) {
    std::lock_guard kilit(_oturum_kilidi);
    yeni = false;
    if (_oturum && _oturum_penceresi == pencere) return _oturum;

    // A different window ends the old session before the new one is opened.
    _oturumu_kapat();
    try {
        _oturum = yakalama_.ac(pencere);
        // A null session takes the same path as an exception from ac, so the caller has one
        // failure to test for: nullptr.
        if (!_oturum) throw std::runtime_error("yakalama denetcisi yok");
        _oturum_penceresi = pencere;
        yeni = true;
        return _oturum;
    } catch (const std::exception& e) {
        qCWarning(lcGoz, "Yakalama oturumu acilamadi: %s", ozet(e));
        _oturumu_kapat();
        return nullptr;
    }
}

// Logs the method when it differs from the last one logged, so repeated reads through one session
// do not repeat the line. An empty name is ignored.
void Goz::_yontemi_bildir(const platform::YakalamaOturumu& oturum) {
    const std::string yontem = oturum.yontem();
    if (yontem.empty()) return;
    std::lock_guard kilit(_oturum_kilidi);
    if (yontem == _bildirilen_yontem) return;
    _bildirilen_yontem = yontem;
    qCInfo(lcGoz, "Yakalama yontemi: %s", yontem.c_str());
}

// Does no locking itself: callers must hold _oturum_kilidi.
void Goz::_oturumu_kapat() {
    // The session ends with its last reference: here, or when a request still taking a frame
    // from it is done.
    _oturum.reset();
    _oturum_penceresi = 0;
    // Forgetting the method lets the next session log its own, even when it is the same.
    _bildirilen_yontem.clear();
}

}  // namespace tarvix
