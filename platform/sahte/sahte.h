#pragma once
// Test fakes of the platform interfaces: scripted answers and recorded calls.

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "platform/kisayollar.h"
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

// A capture facility with its own thread that offers the scripted frame every millisecond
// (the consumer drops what it does not want), and reports the end of a capture on request.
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

    // The frame offered from now on; nullopt offers none.
    void kare_koy(std::optional<Kare> kare);
    // Every session started from now on reports its end at once.
    void baslayinca_kapan(bool evet);
    // The running session reports its end.
    void simdi_kapat();
    // The next starts fail with PlatformHatasi.
    void baslatma_bozuk(bool evet);

    std::vector<std::string> baslatilanlar() const;  // titles, in order
    int durdurulan() const;
    int calisan() const;  // sessions started and not stopped
    int bildirilen_kapanis() const;  // end reports delivered so far

    std::unique_ptr<YakalamaOturumu> baslat(const std::string& baslik, KareGeldi kare_geldi,
                                            Kapandi kapandi) override;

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

}  // namespace tarvix::platform::sahte
