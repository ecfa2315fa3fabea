#pragma once
// Cevirmen: the translator. Turns batches of chat lines into the user's language and the user's
// messages into the chat's: cache first, cheap local filters, Arabizi rewriting, dictionary term
// protection, one engine request per source-language group (one by one as the fallback), with
// Google as the engine and MyMemory standing in for a while when Google keeps failing. It never
// fails towards the caller: an untranslated line comes back as given, the reason in son_uyari().
// Calls must not overlap; the controller makes them all from its worker thread.

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/json_dosya.h"
#include "core/klasorler.h"
#include "core/parcalar.h"
#include "core/turler.h"
#include "platform/anahtar_kasasi.h"
#include "translation/arabizi.h"
#include "translation/motor.h"
#include "translation/motorlar.h"
#include "translation/onbellek.h"
#include "translation/sozluk.h"

namespace tarvix {

// Makes the engine of a name in the chain beyond Google and MyMemory; nullptr skips the name.
using MotorUretici = std::function<std::unique_ptr<CeviriMotoru>(const std::string& ad)>;

// The engine chain: names of `motor_sirasi` in order, and where their engines come from.
struct MotorZinciri {
    std::vector<std::string> sira{"google", "mymemory"};
    MotorUretici uret;
};

// What the translator reaches the outside world through; tests put fakes in.
struct CevirmenParcalari {
    std::shared_ptr<CeviriIstemcisi> istemci;  // default: WebCeviriIstemcisi
    std::shared_ptr<Saat> saat;                // default: the monotonic system clock
    // Where the chain's engines find their keys; none: the engines go keyless.
    std::shared_ptr<platform::AnahtarKasasi> anahtarlar{};
    // Ends the chain engines' requests in flight when the program closes.
    std::stop_token durdurma{};
};

class Cevirmen : public CevirmenArayuzu {
public:
    static constexpr double TEKIL_BEKLEME = 1.2;
    static constexpr double YEDEK_SURESI = 180.0;
    static constexpr double EN_AZ_ARALIK = 0.45;
    static constexpr int DENEME_SAYISI = 3;
    static constexpr double GERI_CEKILME = 0.9;
    static constexpr int YEDEGE_GECIS_ESIGI = 3;
    // An engine of the chain that names a time beyond this (seconds) is asked again after it.
    static constexpr double EN_UZUN_KENAR = 3600.0;
    // How long a limit without a named time puts an engine aside: a quota, too many requests.
    static constexpr double KOTA_KENARI = 3600.0;
    static constexpr double SINIR_KENARI = 60.0;
    // Whole time of one batch or single translation, waits and requests together: one request's
    // time-out and a little more, so a dead service costs one time-out and never minutes.
    static constexpr double TOPLAM_SURE =
        std::chrono::duration<double>(CEVIRI_ZAMAN_ASIMI).count() + 5.0;

    explicit Cevirmen(std::filesystem::path sozluk_yolu = ayar::SOZLUK_YOLU(),
                      std::filesystem::path onbellek_yolu = ayar::ONBELLEK_YOLU(), CevirmenParcalari parcalar = {});

    // One text per input line, in order: its translation, or the line unchanged.
    std::vector<std::string> toplu_cevir(const std::vector<std::string>& satirlar, const std::string& kaynak,
                                         const std::string& hedef);
    // The same with each line's reason, when it failed, and the engine that translated it.
    std::vector<CeviriSonucu> toplu_cevir_sonuclu(const std::vector<std::string>& satirlar,
                                                  const std::string& kaynak, const std::string& hedef) override;
    std::string cevir(const std::string& metin, const std::string& kaynak, const std::string& hedef);
    // The same, telling a failed translation apart from a text that stays as it is.
    CeviriSonucu cevir_sonuclu(const std::string& metin, const std::string& kaynak, const std::string& hedef) override;
    // The same, for lines that must stay on this machine: only engines that run here are asked.
    std::vector<CeviriSonucu> yerel_toplu_cevir(const std::vector<std::string>& satirlar, const std::string& kaynak,
                                                const std::string& hedef) override;
    // The engine in use: with the default chain the state of the Google / MyMemory pair
    // ("google" or "mymemory"); with another chain the engine that answered last (at first the
    // chain's first), which is also what a line from the cache is logged under.
    std::string aktif_motor() const;
    // Replaces the chain (at first Google, MyMemory standing in); engines that stay keep nothing
    // of the old ones, their limits neither.
    void zincir_kur(MotorZinciri zincir);
    // The chain of a snapshot's engine settings and the stored keys; made again only when they
    // changed.
    void ayarlari_uygula(const Ayarlar& ayarlar) override;
    // A sample sentence through engine `motor` alone: its translation or its exact error.
    CeviriSonucu motoru_dene(const std::string& motor, const Ayarlar& ayarlar) override;
    // The last warning for the user; it stays until a MyMemory period ends.
    std::optional<std::string> son_uyari() const override { return son_uyari_; }

private:
    struct Bekleyen {
        std::size_t sira;
        std::string ozgun;
        std::string hazirlanmis;
        std::string anahtar;
        TerimKorunanlari korunanlar;
        LatinKorunanlar latin_korunanlar;
    };
    struct Grup {
        std::string kaynak;
        std::vector<Bekleyen> bekleyenler;
    };
    // A line's translation and the engine that gave it; empty when it failed, with the engine
    // error of that moment.
    struct Ceviri {
        std::string metin;
        std::optional<std::string> hata;
        std::string motor;  // the engine that translated it
    };
    // What the translator knows about one service beyond a single request.
    struct Servis {
        explicit Servis(const char* a) : ad(a) {}
        const char* ad;  // "Google" or "MyMemory"
        // What shut it for the current batch (its time-out, or no request reaching it after the
        // retries); it is not asked again until the next batch.
        std::optional<MotorSonucu> kapatan;
        // No request before this moment (its Retry-After), and the answer that asked for it.
        double bekle_bitis = 0;
        MotorSonucu bekleten;
    };
    // An engine of the chain beyond the pair, and the limit it is put aside for.
    struct ZincirMotoru {
        std::unique_ptr<CeviriMotoru> motor;
        Servis servis;
        double kenarda_bitis = 0;  // no request before this moment on `saat_`
        std::string kenar_nedeni;  // the status text that says why and until when
    };
    struct Yanit {
        std::string metin;
        std::string motor;
    };

    std::vector<CeviriSonucu> sonuclu_cevir_(const std::vector<std::string>& satirlar, const std::string& kaynak,
                                             const std::string& hedef);
    std::vector<Ceviri> grubu_cevir(const Grup& grup, const std::string& hedef);
    std::vector<Ceviri> tek_tek_cevir(const Grup& grup, const std::string& hedef);
    // The chain in order until one engine answers.
    std::optional<Yanit> motorla_cevir(const std::vector<std::string>& metinler, const std::string& kaynak,
                                       const std::string& hedef, bool sert = true);
    std::optional<Yanit> zincirden_sor(const std::vector<std::string>& metinler, const std::string& kaynak,
                                       const std::string& hedef, bool sert);
    // Google with its retries and spacing, MyMemory standing in when it follows Google in the chain.
    std::optional<Yanit> google_ile_cevir(const std::string& metin, const std::string& kaynak,
                                          const std::string& hedef, bool sert);
    // One request to an engine of the chain, unless it is put aside; a limit puts it aside.
    std::optional<std::string> zincirle_cevir(ZincirMotoru& m, const std::vector<std::string>& metinler,
                                              const std::string& kaynak, const std::string& hedef);
    void kenara_koy(ZincirMotoru& m, const MotorSonucu& s);
    MotorAyari motor_ayari(const Ayarlar& a, const std::string& ad) const;
    ZincirMotoru* zincir_motoru(const std::string& ad);
    // The service that answers a one-by-one line next, for the pause before it.
    bool siradaki_kapali() const;
    std::optional<std::string> mymemory_ile_cevir(const std::string& metin, const std::string& kaynak,
                                                  const std::string& hedef);
    void istek_araligini_bekle();
    // One request to `servis` within the batch's time, after its Retry-After wait; a service that
    // cannot be asked in time fails at once with the reason.
    MotorSonucu servise_sor(Servis& servis,
                            const std::function<MotorSonucu(std::chrono::milliseconds)>& istek);
    // True when `servis` cannot be asked again before the batch's time runs out.
    bool kapali(const Servis& servis) const;
    double kalan_sure() const;
    // Sleeps unless the pause would reach the end of the batch's time; false then.
    bool sure_icinde_uyu(double saniye);

    void sozluk_yukle();
    void sozlugu_tazele();
    void onbellek_yukle();
    void onbellegi_kaydet();
    std::string latin_kelimeleri_yerlestir(const std::string& metin, const LatinKorunanlar& korunanlar,
                                           const std::string& hedef) const;
    void uyari_ekle(const std::string& metin);

    static constexpr const char* SURE_DOLDU = "ceviri icin ayrilan sure doldu";

    std::string aktif_motor_ = "google";
    std::optional<std::string> son_uyari_;
    std::filesystem::path sozluk_yolu_, onbellek_yolu_;
    std::shared_ptr<CeviriIstemcisi> istemci_;
    std::shared_ptr<Saat> saat_;

    int google_ardisik_hata_ = 0;
    std::optional<std::string> son_motor_hatasi_;
    double mymemory_bitis_ = 0;
    double son_istek_zamani_ = 0;
    std::mutex istek_kilidi_;
    double son_an_ = std::numeric_limits<double>::infinity();  // end of the current batch's time on `saat_`
    Servis google_{"Google"}, mymemory_{"MyMemory"};
    std::vector<std::string> sira_;
    std::shared_ptr<platform::AnahtarKasasi> anahtarlar_;
    std::stop_token durdurma_;
    Json motor_imzasi_;  // what the chain was last made of (`ayarlari_uygula`)
    std::vector<ZincirMotoru> zincir_;
    bool mymemory_yedek_ = true;  // MyMemory follows Google in the chain: it stands in for it
    bool yalniz_yerel_ = false;   // the current call may use only engines on this machine
    std::string son_ceviren_;  // the engine of the last answer

    Sozluk sozluk_;
    Onbellek onbellek_;
};

// Codes as each engine wants them: "en-US" -> "en" for Google; "tr" -> "tr-TR" for MyMemory.
std::string google_dili(const std::string& kod);
std::string mymemory_dili(const std::string& kod);

}  // namespace tarvix
