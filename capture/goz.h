#pragma once
// Goz: finds the game's main window, keeps a capture session of it open between reads and takes
// one frame on request; and cuts the chat rectangle out of a frame for OCR (goruntu.h).
//
// The frame is taken on the asking thread; between reads the session only holds the window (and,
// on X11, its off-screen redirect). The session is opened by the window's id, which the shared
// finder (oyun_penceresi.h) keeps while the window exists; it is replaced when the finder names
// another window or the session finds its window gone.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "capture/goruntu.h"
#include "capture/oyun_penceresi.h"
#include "core/parcalar.h"
#include "platform/pencereler.h"
#include "platform/yakalama.h"

namespace tarvix {

// Why no frame came, as the status line says it.
namespace kare_nedeni {
inline constexpr const char* YOK_YA_DA_SIMGE = "Oyun penceresi bulunamadi ya da simge durumunda.";
inline constexpr const char* GIZLI = "Oyun penceresi gizli; görüntüsü alınamadı.";
inline constexpr const char* SORGULANAMADI = "Oyun penceresinin durumu okunamadı.";
inline constexpr const char* BASLATILAMADI = "Oyun penceresinin görüntüsü alınamıyor: yakalama başlatılamadı.";
inline constexpr const char* YAKALANAMADI = "Oyun penceresinin görüntüsü alınamadı.";
inline constexpr const char* KAPANDI = "Oyun penceresi kapandı.";
// "Oyun penceresi 3 saniyede görüntü vermedi."
std::string zaman_asimi(double saniye);
}  // namespace kare_nedeni

class Goz : public GozArayuzu {
public:
    // No window work here; the finder and the capture facility must outlive the Goz.
    Goz(OyunPenceresi& oyun_penceresi, platform::YakalamaAraci& yakalama);
    ~Goz() override;
    Goz(const Goz&) = delete;
    Goz& operator=(const Goz&) = delete;

    // The game's top-level window as the shared finder keeps it, or nullopt.
    std::optional<platform::PencereKimligi> pencere_bul() override;
    // True when the foreground window belongs to the game.
    bool on_pencere_oyun_mu() override;
    // Where the game's window stands while it is shown (not minimised); nullopt without one.
    std::optional<platform::Dikdortgen> pencere_alani() override;
    // One RGB frame of the game window, taken now; waits at most `zaman_asimi` seconds while the
    // window has nothing to read. No image on failure, with the reason (kare_nedeni::...).
    AlinanKare kare_al(double zaman_asimi = 3.0) override;
    // Like `kare_al`, for the columns [sol, sag) and rows [ust, alt) of the window only, clipped
    // to it (empty when nothing is left): what a cheap look at one part of the window takes.
    AlinanKare bolge_al(int sol, int ust, int sag, int alt, double zaman_asimi = 3.0);
    // The settings' chat rectangle as `bolge_al` takes it; throws std::invalid_argument like
    // chat_kirp for a malformed rectangle. goruntu::bolge_hazirla prepares it for OCR.
    AlinanKare chat_bolgesi_al(const Ayarlar& ayarlar, double zaman_asimi = 3.0) override;
    // See tarvix::chat_kirp.
    Goruntu chat_kirp(const Goruntu& kare, const Ayarlar& ayarlar) override;
    // Closes the capture session (program end).
    void kapat() override;

private:
    struct Bolge {
        int sol, ust, sag, alt;
    };
    AlinanKare _al(double zaman_asimi, std::optional<Bolge> bolge);
    // Why the game window cannot give a frame now (hidden, minimised, not queryable), or nullopt.
    std::optional<std::string> _alinamaz(platform::PencereKimligi pencere);
    // The open session of this window, opened when there is none; `yeni` tells whether it was.
    // nullptr when it cannot be opened.
    std::shared_ptr<platform::YakalamaOturumu> _oturum_saglat(platform::PencereKimligi pencere, bool& yeni);
    void _oturumu_kapat();  // with _oturum_kilidi held
    // Logs how the session reads the window, once per session and whenever that changes.
    void _yontemi_bildir(const platform::YakalamaOturumu& oturum);

    OyunPenceresi& oyun_penceresi_;
    platform::YakalamaAraci& yakalama_;

    // Guards the three fields below. A request holds its own reference to the session while it
    // takes the frame, so `kapat` never waits for a capture.
    std::mutex _oturum_kilidi;
    std::shared_ptr<platform::YakalamaOturumu> _oturum;
    platform::PencereKimligi _oturum_penceresi = 0;
    std::string _bildirilen_yontem;
};

}  // namespace tarvix
