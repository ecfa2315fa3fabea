#pragma once
// Yazici: types one finished, translated message into the running game's chat line.
//
// A long message is cut at word boundaries into chunks that each go out as a chat line of their
// own, channel prefix in front. Every line runs the same sequence: keyboard driver ready, line on
// the clipboard, game window found and brought to the front, Enter (opens the chat line),
// Backspaces over what the game left in it, Ctrl+V, Enter (sends), and in every case the release
// of Ctrl, Shift and Alt. Before each step of the keys the game window must still exist and be
// in front; otherwise the line stops there, so that no key reaches another program. Keys go out
// only through the keyboard driver (Interception on Windows, XTest on X11), never through the
// desktop's ordinary input functions.
//
// The algorithm lives here above the platform interfaces; every wait goes through the injected
// sleeper so that tests see what was waited for without waiting.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/ayarlar.h"
#include "core/parcalar.h"
#include "platform/klavye.h"
#include "platform/on_plan.h"
#include "platform/pano.h"
#include "capture/oyun_penceresi.h"
#include "platform/pencereler.h"

namespace tarvix {


// One game window as the lookup found it.
struct PencereBilgisi {
    platform::PencereKimligi hwnd = 0;
    std::string baslik;
    std::string sinif;
    std::string surec_adi;
};

// What a Yazici works through. The platform objects must outlive it.
struct YaziciOrtami {
    // The game window finder the capture shares, so that keys go to the window that was read.
    OyunPenceresi& oyun_penceresi;
    platform::OnPlan& on_plan;
    platform::Pano& pano;
    platform::KlavyeSurucusu& klavye;
    // Every wait; empty: std::this_thread::sleep_for.
    std::function<void(std::chrono::milliseconds)> uyu;
    // The settings: a send reads its delays, chunk limit and switches from one snapshot taken as
    // it starts, so that a change takes effect on the next message; the detected keyboard is
    // stored through it.
    AyarSahibi& ayarlar;
    // The data folder that holds `interception_dll`; empty: ayar::VERI_KLASOR().
    std::filesystem::path veri_klasoru;
    // The player's driver folder, which updates never empty; empty: `surucu` in ayar::KLASOR().
    std::filesystem::path surucu_klasoru;
};

// Moves the driver library the player put where older releases said (`interception_dll` in the
// data folder, which every update mirrors away) into the driver folder, unless one is there
// already. nullopt when nothing was there to move or it moved, else why it could not.
std::optional<std::string> surucuyu_tasi(const std::filesystem::path& veri_klasoru,
                                         const std::filesystem::path& surucu_klasoru);

// Turkish letters written as their plain Latin look-alikes (ç→c, Ğ→G, ı→i, İ→I, ...), for game
// clients that show them garbled. Every other character stays.
std::string turkce_harfleri_sadelestir(const std::string& metin);

// The result box shared with the keyboard detection's thread.
struct BulmaKutusu {
    std::mutex kilit;
    std::condition_variable bitti_kosulu;
    bool bitti = false;
    std::optional<std::pair<std::optional<int>, std::string>> sonuc;
};

class Yazici : public YaziciArayuzu {
public:
    // Runs the driver's loading step.
    Yazici(bool kuru_calisma, YaziciOrtami ortam);
    // Joins a keyboard detection still scanning.
    ~Yazici() override;
    Yazici(const Yazici&) = delete;
    Yazici& operator=(const Yazici&) = delete;


    // Types `metin` behind `onek` (the channel prefix), in chunks when it is long. Never throws.
    SonucCifti gonder(const std::string& metin, const std::string& onek = "") override;

    // ---- Readiness of the keyboard driver ------------------------------------------------------
    // Whether keys can be sent, with a status-line text. The first call decides (and may detect
    // and store the keyboard); its outcome, failure included, stays for the object's life.
    SonucCifti surucu_hazir();

    // ---- Game window -------------------------------------------------------------------------
    // The game window the shared finder keeps, when it is visible; else nullopt.
    std::optional<PencereBilgisi> pencere_bilgisi();

    // The chat lines the last call typed into the game, prefix left out, in order: the chunks of
    // the text as the game shows them (plain letters included), up to the first that failed.
    const std::vector<std::string>& son_parcalar() const override { return son_parcalar_; }

    // The send trace of the last call: "+{seconds} sn | {text}", each step also on the debug log.
    const std::vector<std::string>& son_iz() const { return son_iz_; }

    const bool kuru_calisma;
    double otomatik_bulma_suresi = 3.0;  // seconds the keyboard detection may take

    // ---- Parts of the sequence, open for tests -----------------------------------------------
    // Chunks of at most `sinir` characters (code points) cut at whitespace; a word longer than
    // `sinir` is cut into pieces. A text that fits comes back unchanged.
    static std::vector<std::string> _parcala(const std::string& metin, int sinir);
    // The driver is loaded, its context valid and device `mi` has a hardware id; never throws.
    static bool _klavye_hwid_var(platform::KlavyeSurucusu& klavye, int mi);

    SonucCifti _tek_mesaj_gonder(const std::string& metin);
    // The key sequence into `hwnd` after the foreground wait, then the modifiers' release; the
    // line's result.
    SonucCifti _diziyi_yaz(platform::PencereKimligi hwnd);
    void _tus_dizisi();
    // Before every step of the key sequence (the opening Enter, each Backspace, the paste, the
    // sending Enter): the game window still exists and is in front, else the sequence stops.
    void _oyun_onde_mi();
    void _onceki_oneki_temizle();
    SonucCifti _panoya_koy(const std::string& metin);
    // The send delay `gecikme` of the message's settings, named `ad` in the trace.
    void _bekle(const char* ad, std::int64_t GondermeGecikmeleri::*gecikme);
    void _ize_ekle(const std::string& metin);
    // (device or nullopt, error text); the detection runs on a thread of its own whose result
    // is no longer waited for after `zaman_asimi` seconds (the thread is joined later).
    std::pair<std::optional<int>, std::string> _klavyeyi_otomatik_bul(double zaman_asimi = 3.0);
    void _tus_asagi(const std::string& tus);
    void _tus_yukari(const std::string& tus);
    void _tusa_bas(const std::string& tus);
    // Key up of ctrl, shift and alt, each tried; the failures as "tus: hata; ...", or nullopt.
    std::optional<std::string> _degistiricileri_birak();
    SonucCifti _one_getir(platform::PencereKimligi hwnd);

private:
    // The settings of the message being sent (of the last one outside a send).
    const Ayarlar& _ayar();
    SonucCifti _surucuyu_denetle();
    void _uyu(std::chrono::milliseconds sure);
    std::string _ad() const;

    YaziciOrtami o_;

    AyarAnligi gonderim_ayari_;
    std::vector<std::string> son_iz_;
    std::vector<std::string> son_parcalar_;
    std::chrono::steady_clock::time_point iz_baslangici_;
    platform::PencereKimligi hedef_pencere_ = 0;  // the game window while its keys are typed

    std::optional<std::string> yukleme_hatasi_;

    std::thread algilama_;
    std::shared_ptr<BulmaKutusu> algilama_kutusu_;

    std::mutex _surucu_kilidi;
    bool _surucu_kontrol_edildi = false;
    SonucCifti _surucu_sonucu;
};

}  // namespace tarvix
