#pragma once
// What the controller asks of each part it drives. The real parts derive from these; tests drive
// the controller with fakes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ayarlar.h"
#include "core/turler.h"
#include "platform/pencereler.h"

namespace tarvix {

// The already-shown memory of the lines read (capture/gorulen.h): the worker asks it of each line.
class GorulenBellegi {
public:
    virtual ~GorulenBellegi() = default;
    // True when `satir` was not shown before; it is remembered then, so that a near-copy later
    // in the same read is not new either. A message whose key has fewer than 2 characters is
    // never new (and not remembered).
    virtual bool yeni_mi(const Satir& satir) = 0;
};

// Game window finder and capturer.
class GozArayuzu {
public:
    virtual ~GozArayuzu() = default;
    // One frame of the game window, waiting at most `zaman_asimi` seconds; none with the reason.
    virtual AlinanKare kare_al(double zaman_asimi = 3.0) = 0;
    // The prepared chat image of the settings' rectangle; throws on a malformed rectangle.
    virtual Goruntu chat_kirp(const Goruntu& kare, const Ayarlar& ayarlar) = 0;
    // Only the settings' chat rectangle of the window, unprepared (goruntu::bolge_hazirla prepares
    // it): the cheap look of automatic reading. None with the reason; throws like chat_kirp.
    virtual AlinanKare chat_bolgesi_al(const Ayarlar& ayarlar, double zaman_asimi) = 0;
    virtual bool on_pencere_oyun_mu() = 0;
    virtual std::optional<platform::PencereKimligi> pencere_bul() = 0;
    // Where the game's window stands while it is shown; nullopt when it is not, or unknown.
    virtual std::optional<platform::Dikdortgen> pencere_alani() { return std::nullopt; }
    virtual void kapat() = 0;
};

// OCR reader: chat lines of a prepared image, top to bottom, with the job's settings (its
// `ocr_olcek` and `guven_esigi`); never throws.
class OkuyucuArayuzu {
public:
    virtual ~OkuyucuArayuzu() = default;
    virtual std::vector<Satir> oku(const Goruntu& goruntu, const Ayarlar& ayarlar) = 0;
    // What the engine returned in the last `oku`, before any repair or filter: one text box a line,
    // its confidence and text apart by a tab. Kept with a saved read sample.
    virtual std::string son_ham_metin() const { return {}; }
};

class CevirmenArayuzu {
public:
    virtual ~CevirmenArayuzu() = default;
    // One result per line, in order: its translation, or the line unchanged with the reason, and
    // the engine that translated it.
    virtual std::vector<CeviriSonucu> toplu_cevir_sonuclu(const std::vector<std::string>& satirlar,
                                                          const std::string& kaynak, const std::string& hedef) = 0;
    // One text; a failed translation comes back unchanged with its reason.
    virtual CeviriSonucu cevir_sonuclu(const std::string& metin, const std::string& kaynak,
                                       const std::string& hedef) = 0;
    // Lines that must stay on this machine: only an engine that runs here may translate them;
    // without one they come back unchanged with the reason.
    virtual std::vector<CeviriSonucu> yerel_toplu_cevir(const std::vector<std::string>& satirlar,
                                                        const std::string& /*kaynak*/, const std::string& /*hedef*/) {
        std::vector<CeviriSonucu> v;
        for (const std::string& s : satirlar) v.push_back({s, std::string("yerel motor yok")});
        return v;
    }
    // Takes in the engine settings of a snapshot (order, addresses, model); called before each job.
    virtual void ayarlari_uygula(const Ayarlar& /*ayarlar*/) {}
    // The settings window's try: a sample sentence through engine `motor` alone, with `ayarlar`;
    // its translation, or the engine's exact error.
    virtual CeviriSonucu motoru_dene(const std::string& motor, const Ayarlar& /*ayarlar*/) {
        return {motor, std::string("bu motor burada denenemez")};
    }
    // The current warning; it stays until the translator clears it.
    virtual std::optional<std::string> son_uyari() const = 0;
};

// (success, user-facing message)
using SonucCifti = std::pair<bool, std::string>;

class YaziciArayuzu {
public:
    virtual ~YaziciArayuzu() = default;
    // Types `metin` into the game chat after `onek` (the channel mark).
    virtual SonucCifti gonder(const std::string& metin, const std::string& onek) = 0;
    // The chat lines the last `gonder` typed, prefix left out: the parts of a long message.
    virtual const std::vector<std::string>& son_parcalar() const = 0;
};

class KayitciArayuzu {
public:
    virtual ~KayitciArayuzu() = default;
    virtual void oku_kaydet(const std::optional<std::string>& isim, const std::optional<std::string>& kanal,
                            const std::string& ham, const std::string& mesaj, const std::string& ceviri,
                            const std::string& motor) = 0;
    virtual void gonder_kaydet(const std::string& turkce, const std::string& ingilizce, bool basarili,
                               const std::string& motor, std::optional<bool> oyunda_goruldu,
                               const std::string& kanal, const std::string& hedef) = 0;
    virtual bool not_kaydet(const std::string& metin, const std::vector<SatirUclusu>& satirlar) = 0;
};


class GuncelleyiciArayuzu {
public:
    virtual ~GuncelleyiciArayuzu() = default;
    virtual DenetimSonucu denetle(const std::string& depo, const std::string& surum) = 0;
    // Throws std::runtime_error on failure; reports whole percentages.
    virtual void indir(const std::string& url, const std::string& yol, std::int64_t boyut,
                       const std::function<void(int)>& ilerleme) = 0;
    // Empty when the replacement script has started, else a user-facing error text.
    virtual std::string kur_ve_yeniden_baslat(const std::string& arsiv, const std::string& klasor,
                                              std::uint32_t surec) = 0;
};

// What the panel tells the controller of itself, so that the controller never asks it back: a
// panel hidden by hand keeps out of reads and of its own keys, and automatic reading looks at the
// chat only while the panel is shown, in normal mode, without its settings window, not closing.
struct PanelDurumu {
    bool elle_gizli = false;          // hidden with the hotkey
    bool gizli = false;               // not on the screen, for whatever reason
    bool mod_acik = false;            // writing or notes mode
    bool ayar_penceresi_acik = false;
    bool kapaniyor = false;
    bool operator==(const PanelDurumu&) const = default;
    bool okumaya_acik() const { return !elle_gizli && !gizli && !mod_acik && !ayar_penceresi_acik && !kapaniyor; }
};

// The callbacks from the panel to the controller.
struct PanelOlaylari {
    std::function<void()> oku_istendi;
    // `onaylanan`: the preview the player confirmed, the English that is typed.
    std::function<void(const std::string& turkce, const std::string& kanal, const std::string& hedef,
                       const CeviriSonucu& onaylanan)>
        gonder_istendi;
    std::function<void(const std::string& metin, std::int64_t nesil)> onizleme_istendi;
    std::function<void()> kapaniyor;
    std::function<bool(const std::string& metin, const std::vector<SatirUclusu>& satirlar)> not_alindi;
    std::function<OyunDurumu()> oyun_durumu;
    std::function<void()> kisayollar_degisti;
    // Global hotkeys off (true) or on again (false), around a hotkey capture.
    std::function<void(bool duraklat)> kisayollari_duraklat;
    std::function<void(bool sessiz)> guncelleme_denetle;
    std::function<void()> guncelleme_kur;
    // The panel's state each time it changes (PanelDurumu), told by the panel itself.
    std::function<void(const PanelDurumu&)> durumu_degisti;
    // The preview of generation `nesil` arrived: its English translated back.
    std::function<void(const std::string& ingilizce, std::int64_t nesil)> geri_ceviri_istendi;
    // The settings window's button: the chat region selector opens.
    std::function<void()> bolge_sec_istendi;
    // The engine section: whether a key is stored for an engine, how keys are kept, storing one
    // (the failure's text, or nullopt), and trying an engine (the answer comes back through
    // PanelArayuzu::motor_denemesi_goster).
    std::function<bool(const std::string& motor)> motor_anahtari_var;
    std::function<std::string()> anahtar_saklama_bilgisi;
    std::function<std::optional<std::string>(const std::string& motor, const std::string& anahtar)>
        motor_anahtari_kaydet;
    std::function<void(const std::string& motor)> motor_dene;
    // Where the game's window stands while it is shown, for placing the panel over it.
    std::function<std::optional<platform::Dikdortgen>()> oyun_alani;
};

// Status kinds of the status line (the launcher's and the panel's); `basari` is good news.
enum class DurumTuru { bilgi, uyari, hata, basari };
inline constexpr DurumTuru BILGI = DurumTuru::bilgi;
inline constexpr DurumTuru UYARI = DurumTuru::uyari;
inline constexpr DurumTuru HATA = DurumTuru::hata;
// "bilgi", "uyari", "hata", "basari": the kind's name in logs and tests.
inline const char* durum_turu_adi(DurumTuru tur) {
    switch (tur) {
        case DurumTuru::uyari: return "uyari";
        case DurumTuru::hata: return "hata";
        case DurumTuru::basari: return "basari";
        case DurumTuru::bilgi: break;
    }
    return "bilgi";
}

// The overlay panel as the controller drives it, on the UI thread (work from other threads comes
// through the controller's ArayuzSirasi).
class PanelArayuzu {
public:
    virtual ~PanelArayuzu() = default;
    virtual void durum(const std::string& metin, DurumTuru tur) = 0;
    // `cevrilemedi`: the translation failed and `ceviri` is the message itself; the row says so.
    // `motor` names the engine that translated it (shown over the row).
    virtual void satir_ekle(const std::optional<std::string>& isim, const std::string& ceviri,
                            const std::string& mesaj, const std::optional<std::string>& kanal,
                            bool cevrilemedi = false, const std::string& motor = {}) = 0;
    virtual void yeni_isaretlerini_temizle() = 0;
    // The preview of generation `nesil`: its translation, or why it failed.
    virtual void onizleme_goster(const CeviriSonucu& ceviri, std::int64_t nesil) = 0;
    // The controller did not send `turkce` (and said why on the status line): the text goes back
    // to the compose bar with its channel and target, so that nothing typed is lost.
    virtual void gonderilemedi(const std::string& turkce, const std::string& kanal, const std::string& hedef) = 0;
    // The back-translation of the preview of generation `nesil`.
    virtual void geri_ceviri_goster(const std::string& metin, std::int64_t nesil) = 0;
    virtual void guncelleme_bilgisi_ayarla(const GuncellemeKaydi& kayit) = 0;
    // Each new percentage of the update's download, for the settings window that started it.
    virtual void guncelleme_ilerlemesi(int yuzde) = 0;
    // The answer to an update check or install (found, current, failed, ready): on the status
    // line and in the settings window, which may be the one that asked and hides the panel.
    virtual void guncelleme_sonucu(const std::string& metin, DurumTuru tur) = 0;
    // Whether the panel is visible afterwards.
    virtual bool gorunurluk_degistir() = 0;
    virtual void yazma_moduna_gec() = 0;
    virtual void kilit_degistir() = 0;
    virtual void not_moduna_gec() = 0;
    virtual void gecmiste_gez(int adim) = 0;
    // Runs the UI event loop until the panel closes.
    virtual void calistir() = 0;
    // Closes the panel (saves its geometry, calls `kapaniyor`, ends the event loop).
    virtual void kapat() = 0;
    // The answer of the settings window's try of engine `motor`: its translation or its error.
    virtual void motor_denemesi_goster(const std::string& /*motor*/, const CeviriSonucu& /*sonuc*/) {}
};

}  // namespace tarvix
