#pragma once
// Test fakes of the platform interfaces: scripted answers and recorded calls.

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/kisayollar.h"
#include "platform/klavye.h"
#include "platform/pano.h"
#include "platform/on_plan.h"
#include "platform/pencere_bicemi.h"
#include "platform/pencereler.h"
#include "platform/yakalama.h"

namespace tarvix::platform::sahte {

// A desktop of windows described by the test.
class SahtePencereler : public Pencereler {
public:
    struct Pencere {
        std::string sinif;
        std::string baslik;
        std::uint32_t surec = 0;
        bool gorunur = true;
        bool simge = false;
    };

    std::vector<std::pair<PencereKimligi, Pencere>> pencereler;  // system order
    std::map<std::uint32_t, std::string> surec_yollari;
    PencereKimligi on = 0;
    bool numaralandirma_bozuk = false;
    int numaralandirma_sayisi = 0;

    std::vector<PencereKimligi> ust_pencereler() override;
    std::string sinif(PencereKimligi pencere) override;
    std::string baslik(PencereKimligi pencere) override;
    bool gorunur_mu(PencereKimligi pencere) override;
    bool simge_mi(PencereKimligi pencere) override;
    bool pencere_mi(PencereKimligi pencere) override;
    std::uint32_t surec_kimligi(PencereKimligi pencere) override;
    std::optional<std::string> surec_yolu(std::uint32_t surec) override;
    PencereKimligi on_pencere() override;

private:
    const Pencere& bul(PencereKimligi pencere) const;
};

// A capture facility whose sessions hand out the scripted frame on request, on the asking
// thread, and find their window gone on request.
class SahteYakalama : public YakalamaAraci {
public:
    struct Kare {
        int yukseklik = 0;
        int genislik = 0;
        int kanal = 4;
        std::vector<std::uint8_t> veri;  // yukseklik rows of genislik * kanal + dolgu bytes
        int dolgu = 0;                   // padding at the end of each row
    };

    SahteYakalama();
    ~SahteYakalama() override;

    // The frame handed out from now on; nullopt: the window has nothing to read, so a request
    // waits until its deadline, a frame or the window's end.
    void kare_koy(std::optional<Kare> kare);
    // Every session opened from now on finds its window gone.
    void acinca_kapan(bool evet);
    // The window of the sessions open now is gone (a waiting request learns it at once).
    void simdi_kapat();
    // The next openings fail with PlatformHatasi.
    void acma_bozuk(bool evet);
    // Requests fail with PlatformHatasi of this text; nullopt ends that.
    void yakalama_hatasi(std::optional<std::string> metin);
    // What the sessions answer to `yontem()` from now on.
    void yontem_koy(std::string yontem);

    std::vector<PencereKimligi> acilanlar() const;  // window ids, in order
    int kapatilan() const;                       // sessions ended
    int acik() const;                            // sessions opened and not ended

    std::unique_ptr<YakalamaOturumu> ac(PencereKimligi pencere) override;

    struct Durum;

private:
    std::shared_ptr<Durum> durum_;
};

// Hotkeys of a pretend system: one registry shared by every instance (as the real system is),
// presses injected by the test.
class SahteKisayolSistemi : public KisayolSistemi {
public:
    struct Kayit {
        int degistirici;
        int tus;
        bool operator<(const Kayit& o) const {
            return degistirici != o.degistirici ? degistirici < o.degistirici : tus < o.tus;
        }
    };
    // Combinations held by anyone (another program, or a listener), shared process-wide.
    static std::map<Kayit, const void*>& sistem_kayitlari();
    static std::mutex& sistem_kilidi();

    ~SahteKisayolSistemi() override;
    void baslat() override;
    bool kaydet(int kimlik, int degistirici, int tus) override;
    void kaydi_sil(int kimlik) override;
    int bekle(int& kimlik) override;
    void bitir() override;

    // Test side: a press of the combination reaches whichever instance holds it.
    static bool bas(int degistirici, int tus);

private:
    std::mutex kilit_;
    std::condition_variable kosul_;
    std::deque<int> olaylar_;
    bool bitsin_ = false;
    std::map<int, Kayit> kimlikler_;
    static std::map<const void*, SahteKisayolSistemi*>& ornekler();
};

// Window styles: every call recorded as text ("panel_bicemi 7 1 0", "gizle 7", ...); a call whose
// name is in `bozuk` throws PlatformHatasi (and is still recorded).
class SahteBicem : public PencereBicemi {
public:
    std::vector<std::string> cagrilar;
    std::set<std::string> bozuk;

    void panel_bicemi(PencereKimligi pencere, bool etkinlesmez, bool gecirgen) override;
    void arac_penceresi_yap(PencereKimligi pencere) override;
    void tiklama_gecirgen(PencereKimligi pencere, bool gecirgen) override;
    void en_ustte_tut(PencereKimligi pencere, bool ustte) override;
    void etkinlestirmeden_goster(PencereKimligi pencere) override;
    void gizle(PencereKimligi pencere) override;
    void gorev_cubugu_dugmesi(PencereKimligi pencere, bool goster) override;

    // Recorded calls whose text starts with `ad`.
    int sayi(const std::string& ad) const;

private:
    void kaydet(const std::string& ad, const std::string& metin);
};

// Foreground of a pretend desktop: `on` is the foreground window; `one_ver` and `one_al` move it
// unless refused. Calls are recorded as text ("one_ver 9", ...).
class SahteOnPlan : public OnPlan {
public:
    PencereKimligi on = 0;
    std::set<PencereKimligi> pencereler;  // windows that exist (`pencere_mi`)
    bool sorgu_bozuk = false;             // `on_pencere` throws
    bool one_al_reddet = false;
    bool one_ver_reddet = false;
    std::vector<std::string> cagrilar;

    bool one_getir(PencereKimligi pencere) override;
    PencereKimligi on_pencere() override;
    bool pencere_mi(PencereKimligi pencere) override;
    bool one_al(PencereKimligi pencere) override;
    void one_ver(PencereKimligi pencere) override;
};

// A keyboard driver with scripted devices and a recorded stroke list ("enter+", "enter-", ...).
// The detection may run on a thread of its own, so its fields are read under `kilit`.
class SahteKlavye : public KlavyeSurucusu {
public:
    std::optional<std::string> yukleme_hatasi;  // answer of the loading step
    bool baglam = true;
    std::map<int, std::string> kimlikler{{1, "HID\\VID_046D&PID_C31C&REV_0001"}};
    bool yanit_vermiyor = false;                // gecerli_klavye throws
    int bulunacak = 1;                          // device the detection chooses, 0 none
    std::optional<std::string> bulma_hatasi;    // the detection throws this
    bool bulma_askida = false;                  // the detection hangs until serbest_birak
    std::set<std::string> bozuk_tuslar;         // strokes of these keys throw
    std::set<std::string> bozuk_birakmalar;     // key-up strokes of these keys throw

    std::vector<std::string> vuruslar;
    std::vector<int> secimler;
    std::vector<std::filesystem::path> yukleme_klasorleri;  // the data folder of each load
    std::vector<std::filesystem::path> surucu_klasorleri;   // the driver folder of each load
    int bulma_sayisi = 0;

    ~SahteKlavye() override;
    std::optional<std::string> yukle(const std::filesystem::path& surucu_klasoru,
                                     const std::filesystem::path& veri_klasoru) override;
    bool yuklu() const override;
    bool baglam_gecerli() override;
    std::string donanim_kimligi(int aygit) override;
    int gecerli_klavye() override;
    void klavye_sec(int aygit) override;
    void klavye_otomatik_sec() override;
    void tus(const std::string& ad, bool basili) override;
    std::string ad() const override { return "Interception"; }

    int secili() const;
    // Ends a hung detection and waits until it has returned.
    void serbest_birak();

    mutable std::mutex kilit;

private:
    std::condition_variable kosul_;
    bool serbest_ = false;
    int suren_bulma_ = 0;
    int secili_ = 0;
    bool yuklendi_ = false;
};

// A clipboard whose first `basarisiz_deneme` attempts fail with `hata`.
class SahtePano : public Pano {
public:
    std::optional<std::string> kullanilamaz;
    int basarisiz_deneme = 0;
    std::string hata = "OpenClipboard basarisiz (hata 5: Erisim engellendi.)";

    int deneme_sayisi = 0;
    std::vector<std::string> konanlar;  // texts that went onto the clipboard, in order

    std::optional<std::string> kullanilamama_nedeni() override { return kullanilamaz; }
    std::optional<std::string> metin_koy(const std::string& metin) override;
};

}  // namespace tarvix::platform::sahte
