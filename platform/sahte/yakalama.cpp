#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "platform/sahte/sahte.h"

namespace tarvix::platform::sahte {

struct SahteYakalama::Durum {
    mutable std::mutex kilit;
    std::optional<Kare> kare;
    bool baslayinca_kapan = false;
    bool baslatma_bozuk = false;
    std::vector<std::string> baslatilanlar;
    int durdurulan = 0;
    int calisan = 0;
    std::uint64_t kapatma_kusagi = 0;  // bumped by simdi_kapat
    int bildirilen_kapanis = 0;
};

namespace {

class SahteOturum : public YakalamaOturumu {
public:
    SahteOturum(std::shared_ptr<SahteYakalama::Durum> durum, YakalamaAraci::KareGeldi kare_geldi,
                YakalamaAraci::Kapandi kapandi)
        : durum_(std::move(durum)) {
        bool hemen_kapan;
        std::uint64_t kusak;
        {
            std::lock_guard k(durum_->kilit);
            hemen_kapan = durum_->baslayinca_kapan;
            kusak = durum_->kapatma_kusagi;
        }
        is_ = std::thread([this, kare_geldi = std::move(kare_geldi), kapandi = std::move(kapandi), hemen_kapan,
                           kusak]() mutable {
            bool bitti = false;
            while (!dur_.load()) {
                if (!bitti) {
                    std::optional<SahteYakalama::Kare> kare;
                    bool kapan = hemen_kapan;
                    {
                        std::lock_guard k(durum_->kilit);
                        kare = durum_->kare;
                        kapan = kapan || durum_->kapatma_kusagi != kusak;
                    }
                    if (kapan) {
                        // A closed capture delivers nothing more, like the real facilities.
                        bitti = true;
                        kapandi();
                        std::lock_guard k(durum_->kilit);
                        ++durum_->bildirilen_kapanis;
                    } else if (kare) {
                        KareGorunumu g;
                        g.veri = kare->veri.data();
                        g.yukseklik = kare->yukseklik;
                        g.genislik = kare->genislik;
                        g.kanal = kare->kanal;
                        g.satir_adimi = static_cast<std::size_t>(kare->genislik) * kare->kanal + kare->dolgu;
                        kare_geldi(g);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~SahteOturum() override { durdur(); }

    void durdur() override {
        if (dur_.exchange(true)) return;
        if (is_.joinable()) is_.join();
        std::lock_guard k(durum_->kilit);
        ++durum_->durdurulan;
        --durum_->calisan;
    }

private:
    std::shared_ptr<SahteYakalama::Durum> durum_;
    std::atomic<bool> dur_{false};
    std::thread is_;
};

}  // namespace

SahteYakalama::SahteYakalama() : durum_(std::make_shared<Durum>()) {}
SahteYakalama::~SahteYakalama() = default;

void SahteYakalama::kare_koy(std::optional<Kare> kare) {
    std::lock_guard k(durum_->kilit);
    durum_->kare = std::move(kare);
}

void SahteYakalama::baslayinca_kapan(bool evet) {
    std::lock_guard k(durum_->kilit);
    durum_->baslayinca_kapan = evet;
}

void SahteYakalama::simdi_kapat() {
    std::lock_guard k(durum_->kilit);
    ++durum_->kapatma_kusagi;
}

void SahteYakalama::baslatma_bozuk(bool evet) {
    std::lock_guard k(durum_->kilit);
    durum_->baslatma_bozuk = evet;
}

std::vector<std::string> SahteYakalama::baslatilanlar() const {
    std::lock_guard k(durum_->kilit);
    return durum_->baslatilanlar;
}

int SahteYakalama::durdurulan() const {
    std::lock_guard k(durum_->kilit);
    return durum_->durdurulan;
}

int SahteYakalama::calisan() const {
    std::lock_guard k(durum_->kilit);
    return durum_->calisan;
}

int SahteYakalama::bildirilen_kapanis() const {
    std::lock_guard k(durum_->kilit);
    return durum_->bildirilen_kapanis;
}

std::unique_ptr<YakalamaOturumu> SahteYakalama::baslat(const std::string& baslik, KareGeldi kare_geldi,
                                                       Kapandi kapandi) {
    {
        std::lock_guard k(durum_->kilit);
        if (durum_->baslatma_bozuk) throw PlatformHatasi("yakalama baslatilamadi: " + baslik);
        durum_->baslatilanlar.push_back(baslik);
        ++durum_->calisan;
    }
    return std::make_unique<SahteOturum>(durum_, std::move(kare_geldi), std::move(kapandi));
}

}  // namespace tarvix::platform::sahte
