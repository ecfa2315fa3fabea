#pragma once
// Typed settings and their one owner.
//
// `Ayarlar` is ayar.json as the program uses it: every known key as a typed member whose
// initialiser is the key's default (the one table of defaults; the fresh file is written from it),
// read leniently from the file (a whole number as is, a fraction cut toward zero, a text of digits
// converted; anything unusable takes the default) and held to the key's range (ayar_siniri), so
// that every part reads the same value.
//
// `AyarSahibi` owns the settings of a running program: it alone writes ayar.json, hands every
// thread an immutable snapshot, and applies changes one key at a time under its lock, so that two
// changes from different threads can never undo each other.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QString>

#include "core/json_dosya.h"
#include "core/surum.h"

class QFileSystemWatcher;

namespace tarvix {

// The range of a numeric key: a value outside it is read as the nearer end.
// A default-made one bounds nothing.
struct AyarSiniri {
    double en_az = 0;
    double en_cok = 0;
    bool var = false;
    constexpr AyarSiniri() = default;
    constexpr AyarSiniri(double az, double cok) : en_az(az), en_cok(cok), var(true) {}
    std::int64_t uygula(std::int64_t v) const {
        return var ? std::clamp(v, static_cast<std::int64_t>(en_az), static_cast<std::int64_t>(en_cok)) : v;
    }
    double uygula(double v) const { return var ? std::clamp(v, en_az, en_cok) : v; }
};

// The ranges of the settings table, the one place each is stated.
namespace ayar_siniri {
inline constexpr AyarSiniri OCR_OLCEK{1, 16};
inline constexpr AyarSiniri OCR_KENAR_DOLGU{0, 200};
inline constexpr AyarSiniri GUVEN_ESIGI{0, 1};
// What the settings window offers: a file's 100,000 rows would cost the panel hundreds of MB.
inline constexpr AyarSiniri GECMIS_SATIR{3, 50};
inline constexpr AyarSiniri DOGRULAMA_GECIKMESI{0, 5000};  // ms
inline constexpr AyarSiniri PARCA_SINIRI{20, 1'000'000};   // characters
inline constexpr AyarSiniri PARCA_ARASI_BEKLEME{0, 5000};  // ms
inline constexpr AyarSiniri CHAT_ONEK_TEMIZLEME{0, 60};    // Backspaces
inline constexpr AyarSiniri YAZI_BOYUTU{8, 16};            // points
inline constexpr AyarSiniri SAYDAMLIK{0.35, 1.0};
inline constexpr AyarSiniri GECIKME{0, 1e12};  // each send delay, ms
}  // namespace ayar_siniri

// The owner's change notice: `degisti` names each top-level key whose value changed, on the
// thread the owner was made on (the UI thread), whoever changed it (a part, the settings window,
// a hand edit).
class AyarBildirimi : public QObject {
    Q_OBJECT
signals:
    void degisti(const QString& anahtar);
};

// The top-level keys of the table whose values differ between two documents, in table order.
std::vector<std::string> degisen_anahtarlar(const Json& eski, const Json& yeni);

struct GondermeGecikmeleri {
    std::int64_t one_alma = 150;
    std::int64_t chat_acilma = 250;
    std::int64_t yapistirma = 100;
    std::int64_t onek_temizleme = 40;
};

struct PanelAyari {
    // Above the default chat box (from y 1205 of the game down), so that the panel never covers
    // the chat it reads.
    std::int64_t x = 40;
    std::int64_t y = 800;
    std::int64_t genislik = 440;
    std::int64_t yukseklik = 380;
    double saydamlik = 0.85;
    bool kilitli = true;
    bool oyuna_yapisik = true;
};

// The translation engines `motor_sirasi` may name, in the order the settings window lists them.
inline constexpr const char* MOTOR_ADLARI[] = {"google", "mymemory", "deepl", "microsoft", "libretranslate",
                                               "dil_modeli"};

// Members in the order a fresh file lists them.
struct Ayarlar {
    std::string surec_adi = "sro_client.exe";
    std::string pencere_sinifi = "CLIENT";
    // Kept as written: the crop checks it and names what is wrong with it.
    Json chat_kutusu = Json::array({0, 1205, 900, 1365});
    std::int64_t ocr_olcek = 2;
    std::string ocr_yeniden_orneklem = "nearest";
    double ocr_kontrast = 2.2;
    std::int64_t ocr_kenar_dolgu = 20;
    double guven_esigi = 0.6;
    // Hotkey texts; a value that is no text keeps its JSON form, so that it is reported as unusable.
    std::string kisayol_oku = "alt+o";
    std::string kisayol_yaz = "alt+y";
    std::string kisayol_kilit = "alt+k";
    std::string kisayol_not = "alt+n";
    std::string kisayol_gizle = "alt+g";
    std::string kisayol_gecmis_yukari = "alt+up";
    std::string kisayol_gecmis_asagi = "alt+down";
    std::string guncelleme_deposu = VARSAYILAN_DEPO;
    std::string cevirmen = "google";
    std::string kaynak_dil = "en";
    std::string hedef_dil = "tr";
    std::int64_t gecmis_satir = 12;
    bool kayit_tut = true;
    std::int64_t interception_klavye = 0;
    GondermeGecikmeleri gonderme_gecikmeleri;
    bool gonderim_dogrula = true;
    std::int64_t gonderim_dogrulama_gecikmesi = 900;
    double gonderim_dogrulama_esigi = 0.75;
    std::int64_t parca_siniri = 90;
    std::int64_t parca_arasi_bekleme = 900;
    std::string varsayilan_kanal = "all";
    std::vector<std::string> son_ozel_hedefler;
    std::int64_t chat_onek_temizleme = 24;
    PanelAyari panel;
    bool turkce_harfleri_sadelestir = false;
    // Reads by itself whenever the chat box changes (the game in front, the panel in normal mode).
    bool otomatik_oku = false;
    // Point size of a row's translation; the header and the original text follow it (two less).
    std::int64_t yazi_boyutu = 10;
    // Channel words whose lines are neither translated nor listed ("Global", "Party", ...).
    std::vector<std::string> gizli_kanallar;
    // The compose bar shows the preview translated back into the player's language.
    bool geri_ceviri = true;
    // Reads leave out the chat lines that Tarvix itself typed into the game.
    bool kendi_satirlarini_gizle = false;
    // Translation engines tried in this order ("google", "mymemory", "deepl", "microsoft",
    // "libretranslate", "dil_modeli"); MyMemory after Google stands in for it as before. Keys are
    // kept in the key store, never here.
    std::vector<std::string> motor_sirasi{"google", "mymemory"};
    std::string libretranslate_adresi = "http://127.0.0.1:5000";
    std::string dil_modeli_adresi = "http://127.0.0.1:11434/v1";
    std::string dil_modeli_adi = "qwen2.5:7b";
    std::string microsoft_bolgesi;
    std::string mymemory_eposta;
    // Channel words whose lines go only to an engine on this machine, or stay untranslated.
    std::vector<std::string> yerel_kanallar;
    // A note taken in notes mode also saves the last read's chat crop and the reader's raw text
    // into okuma_ornekleri/ in the program's folder.
    bool okuma_ornegi_kaydet = false;

    // The whole document as loaded and changed since, keys unknown to this release included;
    // what the owner writes back.
    Json belge = Json::object();

    // The hotkey text of a settings key such as "kisayol_oku"; empty for other keys.
    const std::string& kisayol(std::string_view anahtar) const;
};

// The typed view of a settings document (normally one that ayar::yukle returned).
Ayarlar ayarlari_oku(const Json& belge);
// The defaults in the file's form, key order and values: what a fresh ayar.json holds.
Json varsayilan_belge();

using AyarAnligi = std::shared_ptr<const Ayarlar>;

class AyarSahibi {
public:
    // Loads `dosya` with ayar::yukle (repairing a corrupt file); throws as it does. A file that
    // cannot be read leaves the owner on the defaults (`okunamadi`).
    explicit AyarSahibi(std::filesystem::path dosya);
    // Starts from a document already loaded.
    AyarSahibi(Json belge, std::filesystem::path dosya);
    ~AyarSahibi();
    AyarSahibi(const AyarSahibi&) = delete;
    AyarSahibi& operator=(const AyarSahibi&) = delete;

    // Any thread: the current settings. A snapshot never changes; a change publishes a new one.
    AyarAnligi anlik() const;

    // Any thread: sets one key (or one nested key of a map-valued key such as "panel") and writes
    // the whole document, after taking in what another writer changed in the file meanwhile.
    // Throws std::runtime_error when the file cannot be written; the settings stay as they were
    // then. While the file cannot be read (`okunamadi`) the change is made in memory only.
    void degistir(std::string_view anahtar, Json deger);
    void degistir(std::string_view anahtar, std::string_view alt_anahtar, Json deger);
    // Like `degistir`, but the value is made from the current settings under the owner's lock,
    // so that a read-modify-write (a list that grows) never works on a stale copy. No write when
    // `yap` returns the value already stored.
    void guncelle(std::string_view anahtar, const std::function<Json(const Ayarlar&)>& yap);
    // Typed forms: the key is the member's own (`degistir(&Ayarlar::otomatik_oku, true)`).
    template <class T, class D>
    void degistir(T Ayarlar::*uye, D&& deger) {
        degistir(anahtar_adi(&(ornek().*uye)), Json(T(std::forward<D>(deger))));
    }
    template <class T, class D>
    void degistir(T PanelAyari::*uye, D&& deger) {
        degistir(anahtar_adi(&ornek().panel), panel_anahtar_adi(&(ornek().panel.*uye)),
                 Json(T(std::forward<D>(deger))));
    }
    // A hotkey's text by its key of the table ("kisayol_oku", ...: the member `kisayol` names);
    // throws std::logic_error for a key that is no hotkey.
    void kisayol_degistir(std::string_view anahtar, std::string metin);

    // Where the change notices come from; lives as long as the owner.
    AyarBildirimi& bildirim() const { return *bildirim_; }

    // Takes in the file as it now stands when someone else changed it (a hand edit), completed
    // like a load. True when the settings changed. A file that does not parse (an editor between
    // two writes, a typing mistake) is left alone and the settings stay; changes made meanwhile
    // are kept in memory and written over the file once it parses again. Only the start-up load
    // repairs a corrupt file.
    bool dosyadan_tazele();
    // True while the file, changed since the last take-in, does not parse.
    bool cozulemiyor() const;

    // What the watch found.
    enum class DosyaOlayi {
        degisti,     // the settings changed from the file
        cozulemedi,  // the file still does not parse a short wait after it changed
    };
    // Watches the file and its folder from the calling thread's event loop and calls
    // `dosyadan_tazele` when either changes (an editor saves in place or replaces the file), so
    // that hand edits take effect without a restart; a file that does not parse is looked at
    // again after a short wait. `bildir` hears of each outcome on that thread. Needs a Qt event
    // loop.
    void dosyayi_izle(std::function<void(DosyaOlayi)> bildir = {});

    const std::filesystem::path& dosya() const { return dosya_; }
    // True while the file exists but could not be read: the owner then runs on the defaults and
    // keeps changes in memory only, so that the player's file is never overwritten. It ends when
    // the file can be read again (`dosyadan_tazele`).
    bool okunamadi() const;

private:
    static const Ayarlar& ornek();
    // The key of a member of ornek() (or of its `panel`); throws std::logic_error for a member
    // the table does not list.
    static std::string_view anahtar_adi(const void* uye);
    static std::string_view panel_anahtar_adi(const void* uye);
    void bildir(std::vector<std::string> anahtarlar);

    // With `kilit_` held: writes `belge` and publishes it; nothing changes when the write fails.
    void yaz_ve_yayimla(Json belge);
    void yayimla(Json belge);
    // With `kilit_` held: takes in what another writer (a hand edit, another process) put in the
    // file since this owner last wrote or read it, so that a change never undoes theirs.
    bool disaridan_al();
    // The watch saw a change (or its second look came): takes the file in and says what came of it.
    void izlenen_degisti();

    // Changes made while the file does not parse: the document as it was when the file stopped
    // parsing, so that what changed in memory since can be laid over the file once it parses.
    std::optional<Json> taban_;
    std::optional<std::string> cozulemeyen_;  // the text that did not parse, while it stands

    const std::filesystem::path dosya_;
    mutable std::mutex kilit_;          // every change: the document and the file's writes
    mutable std::mutex anlik_kilidi_;   // the snapshot pointer only, so readers never wait on a write
    AyarAnligi anlik_;
    std::string son_metin_;          // the file's text as this owner last wrote or read it
    std::atomic<bool> okunamadi_{false};
    std::unique_ptr<QFileSystemWatcher> izleyici_;
    std::unique_ptr<AyarBildirimi> bildirim_ = std::make_unique<AyarBildirimi>();
    // The watch's own state, on the watching thread only.
    std::function<void(DosyaOlayi)> bildir_;
    std::optional<std::string> izlenen_bozuk_;  // the text that did not parse, as the watch saw it
    std::chrono::steady_clock::time_point bozuk_gorulme_;  // since when it has stood
    std::optional<std::string> bildirilen_bozuk_;          // the one already said
    bool ikinci_bakis_bekliyor_ = false;
};

}  // namespace tarvix
