#pragma once
// The application controller: builds and joins the parts, keeps slow work (capture, OCR,
// translation, typing into the game, network) on one worker thread, and hosts the read, preview,
// send and update pipelines, the game-state query and the hotkey dispatch.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "capture/okuma_ornegi.h"
#include "core/arayuz_sirasi.h"
#include "core/kisayol.h"
#include "core/kuyruk.h"
#include "core/parcalar.h"
#include "denetim/gonderim.h"
#include "denetim/kisayol_dinleyici.h"
#include "platform/anahtar_kasasi.h"

namespace tarvix {

// How the controller gets its parts and its environment. The builders run in this order during
// construction.
struct UygulamaParcalari {
    // The capture and the sender find the game by the owner's current settings.
    std::function<std::unique_ptr<GozArayuzu>(AyarSahibi& ayarlar)> goz;
    // The reader and the translator get each job's settings with the job.
    std::function<std::unique_ptr<OkuyucuArayuzu>()> okuyucu;
    std::function<std::unique_ptr<CevirmenArayuzu>()> cevirmen;
    // The log asks the owner at every record whether `kayit_tut` is on.
    std::function<std::unique_ptr<KayitciArayuzu>(AyarSahibi& ayarlar)> kayitci;
    // The sender reads its settings from the owner at every send.
    std::function<std::unique_ptr<YaziciArayuzu>(AyarSahibi& ayarlar)> yazici;
    std::function<std::unique_ptr<GuncelleyiciArayuzu>()> guncelleyici;
    std::function<std::unique_ptr<PanelArayuzu>(AyarSahibi& ayarlar, PanelOlaylari olaylar)> panel;
    std::function<std::unique_ptr<platform::KisayolSistemi>()> kisayol_sistemi;
    // How results and hotkey presses reach the UI thread; closed when the panel closes.
    std::shared_ptr<ArayuzSirasi> arayuz;
    // The already-shown memory of the lines read, one for the worker.
    std::function<std::unique_ptr<GorulenBellegi>()> gorulen;
    // Starts the chat region selector, which saves `chat_kutusu` itself; the failure's text, or
    // nullopt. Empty: the settings window's button does nothing.
    std::function<std::optional<std::string>()> bolge_sec;
    // Where the engines' keys are kept; empty: no keys (the engine section cannot store one).
    std::shared_ptr<platform::AnahtarKasasi> anahtar_kasasi;

    // The settings owner of the running program (made on the UI thread, whose event loop carries
    // its change notices).
    std::unique_ptr<AyarSahibi> ayarlar;
    std::filesystem::path kurulum_klasoru;  // what an update replaces
    std::filesystem::path gecici_klasor;    // where the release archive is downloaded
    std::uint32_t surec_kimligi = 0;        // this process, for the update script to wait on
    bool donmus = false;                    // packaged build: updates can be installed
    std::function<double()> saat;           // monotonic seconds
    // Pause of the worker; empty: a real pause that ends early when the program closes.
    std::function<void(int ms)> uyu;
    // Requested when the controller closes. The parts' slow work (requests in flight, their waits)
    // watches its token, so that closing never waits on a dead service.
    std::stop_source kapanis;
};

// The worker's jobs.
namespace is {
struct Oku {};
struct Onizleme {
    std::string metin;
    std::int64_t nesil = 0;
};
struct Gonder {
    std::string turkce;
    std::string kanal = "all";
    std::string hedef;
    // The preview the player confirmed: its English is typed as it was shown. Absent or failed:
    // the text is translated here.
    std::optional<CeviriSonucu> onaylanan{};
};
struct GuncellemeDenetle {
    bool sessiz = false;
};
struct GuncellemeKur {};
// A look at the chat box; a read only when it changed since the last read.
struct OtomatikOku {};
// The preview's English back into the player's language.
struct GeriCeviri {
    std::string ingilizce;
    std::int64_t nesil = 0;
};
// The settings window's try of one translation engine.
struct MotorDene {
    std::string motor;
};
}  // namespace is
using Is = std::variant<is::Oku, is::Onizleme, is::Gonder, is::GuncellemeDenetle, is::GuncellemeKur,
                        is::OtomatikOku, is::GeriCeviri, is::MotorDene>;

// How many of the chat lines sent last are known as the player's own.
inline constexpr std::size_t KENDI_SATIR_SINIRI = 40;

// Whether a line of channel `kanal` (as read, damage included: "Partyl") belongs to one of the
// hidden channel words, under case folding. A line without channel is never hidden.
bool kanal_gizli_mi(const std::optional<std::string>& kanal, const std::vector<std::string>& gizli_kanallar);


class Uygulama {
public:
    // Builds every part in order, starts the worker and the hotkey listener (waits up to 3 s for
    // its registrations). Throws when a part cannot be built.
    explicit Uygulama(UygulamaParcalari parcalar);
    // Stops the listener, cancels the worker's job in flight and joins every thread.
    ~Uygulama();
    Uygulama(const Uygulama&) = delete;
    Uygulama& operator=(const Uygulama&) = delete;

    // Runs the system until the panel closes.
    void calistir();

    // UI thread operations (panel callbacks and hotkey dispatch).
    void oku_istendi();
    void onizleme_istendi(const std::string& metin, std::int64_t nesil);
    void gonder_istendi(const std::string& turkce, const std::string& kanal = "all",
                        const std::string& hedef = "", std::optional<CeviriSonucu> onaylanan = std::nullopt);
    void guncelleme_denetle_istendi(bool sessiz = false);
    void guncelleme_kur_istendi();
    // Automatic reading's pulse, once a second on the UI thread from calistir() until the panel
    // closes: with the setting on, the panel free to show lines, the game in front and no read
    // under way, the worker looks at the chat box.
    static constexpr int OTOMATIK_OKUMA_MS = 1000;
    void otomatik_oku_yokla();
    void geri_ceviri_istendi(const std::string& ingilizce, std::int64_t nesil);
    void bolge_sec_istendi();
    bool not_alindi(const std::string& metin, const std::vector<SatirUclusu>& satirlar);
    OyunDurumu oyun_durumu();
    void kapaniyor();
    void kisayollari_yeniden_yukle();
    // Global hotkeys off while the settings window captures a new combination, then on again.
    void kisayollari_duraklat(bool duraklat);
    // A hotkey press, on the UI thread (the listener queues it there).
    void kisayol_basildi(KisayolEylemi eylem);

    // Puts a job on the worker's queue.
    void is_koy(Is is);

    // Visible for tests.
    bool mesgul() const { return mesgul_.load(); }
    const std::vector<std::string>& tanimsiz_kisayollar() const { return tanimsiz_kisayollar_; }
    AyarSahibi& ayarlar() { return ayar_; }

private:
    void isci_dongusu();
    void panele(std::function<void(PanelArayuzu&)> eylem);
    void durum_bildir(const std::string& metin, DurumTuru tur);
    // An update check's or install's answer, for the settings window as well as the status line.
    void guncelleme_sonucu_bildir(const std::string& metin, DurumTuru tur);

    void isi_oku();
    void isi_onizleme(const std::string& metin, std::int64_t nesil);
    void isi_gonder(const is::Gonder& is);
    void isi_guncelleme_denetle(bool sessiz);
    void isi_guncelleme_kur();
    void isi_otomatik_oku();
    void isi_geri_ceviri(const std::string& ingilizce, std::int64_t nesil);
    // OCR, the new lines, their translation and listing, for a prepared chat image. An automatic
    // read stays quiet when it finds nothing.
    // `bolge`: the chat rectangle as captured, before preparation (kept as a read sample).
    void okunani_isle(const Goruntu& hazir, const Goruntu& bolge, bool otomatik);
    // The status after rows were listed: how many, or the translation's warning.
    void okuma_durumunu_bildir(std::size_t yeni, const std::optional<std::string>& hata, std::size_t gizlenen);

    // A read's translations, in order, the lines of the private channels kept on this machine.
    std::vector<CeviriSonucu> satirlari_cevir(const std::vector<Satir>& satirlar, const Ayarlar& ayarlar);
    void isi_motor_dene(const std::string& motor);
    void motor_olaylarini_bagla(PanelOlaylari& olaylar);
    std::optional<gonderim::Gorunme> oyunda_goruldu_mu(const std::vector<std::string>& gonderilenler);
    // What the status line adds to a failed send of which `gidenler` reached the game; remembers
    // the rest for the retry.
    std::string gonderilemedi_eki(const is::Gonder& is, const CeviriSonucu& ceviri,
                                  const std::vector<std::string>& gidenler);
    void ozel_hedefi_hatirla(const std::string& hedef);
    std::vector<Satir> chat_oku();
    void dinleyiciyi_baslat();
    void dinleyiciyi_durdur();
    // A settings key changed (UI thread): a hotkey whose text now differs from the registered one
    // (a hand edit of ayar.json) has the listener register the new set at once.
    void ayar_degisti(const std::string& anahtar);
    // Unparsed hotkey texts and refused registrations on the status line; true when there were any.
    // The hotkey texts that did not parse and the registrations refused, as status texts.
    std::vector<std::string> kisayol_sorunlari() const;
    // Shows the problems as one warning; false when there are none.
    bool sorunlari_goster(const std::vector<std::string>& sorunlar);

    UygulamaParcalari p_;
    AyarSahibi& ayar_;  // *p_.ayarlar
    std::unique_ptr<GozArayuzu> goz_;
    std::unique_ptr<OkuyucuArayuzu> okuyucu_;
    std::unique_ptr<CevirmenArayuzu> cevirmen_;
    std::unique_ptr<KayitciArayuzu> kayitci_;
    std::unique_ptr<YaziciArayuzu> yazici_;
    std::unique_ptr<GuncelleyiciArayuzu> guncelleyici_;
    std::unique_ptr<PanelArayuzu> panel_;

    std::unique_ptr<GorulenBellegi> gorulen_;  // worker only
    // A message whose later parts did not reach the game: its text, channel and target as the
    // player sent it, and the English still to send (worker only).
    struct YarimGonderim {
        std::string turkce, kanal, hedef, kalan, motor;
    };
    std::optional<YarimGonderim> yarim_;
    std::optional<std::string> son_uyari_;  // the translator's warning at the last read (worker only)
    // Keys of the chat lines the last sends typed, as the reader reads them (worker only).
    std::deque<std::string> gonderilen_satirlar_;
    bool kendi_satiri_mi(const Satir& satir) const;
    // Fingerprint of the unprepared chat rectangle at the last read (worker only).
    std::optional<std::uint64_t> son_chat_ozeti_;
    // The last read while `okuma_ornegi_kaydet` is on, for the next note.
    OkumaOrnekDefteri ornekler_{[this](const std::string& uyari) { durum_bildir(uyari, UYARI); }};
    std::atomic<bool> mesgul_{false};
    Kuyruk<Is> is_kuyrugu_;
    std::unique_ptr<KisayolDinleyici> dinleyici_;
    std::vector<std::string> tanimsiz_kisayollar_;
    std::vector<std::string> kayitli_kisayollar_;  // the texts the listener was started with
    QMetaObject::Connection ayar_baglantisi_;      // the owner's change notices
    bool kisayollar_duraklatildi_ = false;  // UI thread
    PanelDurumu panel_durumu_;              // UI thread: what the panel last told
    void otomatik_nabzi_kur();
    std::optional<GuncellemeKaydi> guncelleme_;  // worker only
    bool oyun_penceresi_var_ = false;
    double oyun_penceresi_yoklama_zamani_;

    std::thread isci_;
};

}  // namespace tarvix
