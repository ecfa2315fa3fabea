#pragma once
// Goz: finds the game's main window, keeps a capture session of it open between reads and takes
// one frame on request; and cuts the chat rectangle out of a frame for OCR (goruntu.h).
//
// The frame is taken on the asking thread; between reads the session only holds the window (and,
// on X11, its off-screen redirect). A session is replaced when the game window's title changes or
// the session finds its window gone.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "capture/goruntu.h"
#include "platform/pencereler.h"
#include "platform/yakalama.h"

namespace tarvix {

// True when `sinif` equals `pencere_sinifi` and the last component of `surec_yolu` (after the
// last '\' or '/') equals `surec_adi`, both under Unicode case folding. Shared with the message
// sender's window lookup.
bool oyun_penceresi_adlari_mi(const std::string& sinif, const std::string& surec_yolu,
                              const std::string& pencere_sinifi, const std::string& surec_adi);

// The game's-window test on a live window: the class first, the process only for windows of the
// right class. Throws platform::PlatformHatasi when a query fails.
bool oyun_penceresi_mi(platform::Pencereler& pencereler, platform::PencereKimligi pencere,
                       const std::string& pencere_sinifi, const std::string& surec_adi);

class Goz {
public:
    // No window work here; the platform objects must outlive the Goz.
    Goz(std::string surec_adi, std::string pencere_sinifi, platform::Pencereler& pencereler,
        platform::YakalamaAraci& yakalama);
    ~Goz();
    Goz(const Goz&) = delete;
    Goz& operator=(const Goz&) = delete;

    // The game's top-level window (the first in system order), or nullopt.
    std::optional<platform::PencereKimligi> pencere_bul();
    // True when the foreground window belongs to the game.
    bool on_pencere_oyun_mu();
    // The game window's current title; nullopt when empty, absent or unreadable.
    std::optional<std::string> baslik_oku();
    // One RGB frame of the game window, taken now; waits at most `zaman_asimi` seconds while the
    // window has nothing to read. nullopt on failure.
    std::optional<Goruntu> kare_al(double zaman_asimi = 3.0);
    // Like `kare_al`, for the columns [sol, sag) and rows [ust, alt) of the window only, clipped
    // to it (empty when nothing is left): what a cheap look at one part of the window takes.
    std::optional<Goruntu> bolge_al(int sol, int ust, int sag, int alt, double zaman_asimi = 3.0);
    // The settings' chat rectangle as `bolge_al` takes it; throws std::invalid_argument like
    // chat_kirp for a malformed rectangle. goruntu::bolge_hazirla prepares it for OCR.
    std::optional<Goruntu> chat_bolgesi_al(const Ayarlar& ayarlar, double zaman_asimi = 3.0);
    // See tarvix::chat_kirp.
    Goruntu chat_kirp(const Goruntu& kare, const Ayarlar& ayarlar) const;
    // Closes the capture session (program end).
    void kapat();

private:
    struct Bolge {
        int sol, ust, sag, alt;
    };
    std::optional<Goruntu> _al(double zaman_asimi, std::optional<Bolge> bolge);
    // The open session for this title, opened when there is none; `yeni` tells whether it was.
    // nullptr when it cannot be opened.
    std::shared_ptr<platform::YakalamaOturumu> _oturum_saglat(const std::string& baslik, bool& yeni);
    void _oturumu_kapat();  // with _oturum_kilidi held
    // Logs how the session reads the window, once per session and whenever that changes.
    void _yontemi_bildir(const platform::YakalamaOturumu& oturum);

    const std::string surec_adi_;
    const std::string pencere_sinifi_;
    platform::Pencereler& pencereler_;
    platform::YakalamaAraci& yakalama_;

    // Guards the three fields below. A request holds its own reference to the session while it
    // takes the frame, so `kapat` never waits for a capture.
    std::mutex _oturum_kilidi;
    std::shared_ptr<platform::YakalamaOturumu> _oturum;
    std::string _oturum_baslik;
    std::string _bildirilen_yontem;
};

}  // namespace tarvix
