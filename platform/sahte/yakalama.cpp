#include <condition_variable>

#include "platform/sahte/sahte.h"

namespace tarvix::platform::sahte {

struct SahteYakalama::Durum {
    mutable std::mutex kilit;
    std::condition_variable degisti;  // a frame was put or a window closed
    std::optional<Kare> kare;
    bool acinca_kapan = false;
    bool acma_bozuk = false;
    std::optional<std::string> yakalama_hatasi;
    std::string yontem;
    std::vector<PencereKimligi> acilanlar;
    int kapatilan = 0;
    int acik = 0;
    std::uint64_t kapatma_kusagi = 0;  // bumped by simdi_kapat
};

namespace {

class SahteOturum : public YakalamaOturumu {
public:
    explicit SahteOturum(std::shared_ptr<SahteYakalama::Durum> durum) : durum_(std::move(durum)) {
        std::lock_guard k(durum_->kilit);
        kapali_ = durum_->acinca_kapan;
        // A session counts as closed once the shared counter differs from this copy: opened at 0,
        // it is gone after simdi_kapat makes it 1, while a session opened afterwards stores 1 and
        // is unaffected.
        kusak_ = durum_->kapatma_kusagi;
    }
    ~SahteOturum() override {
        std::lock_guard k(durum_->kilit);
        // Pairs with the increment in ac. A session whose window is gone still counts in acik
        // until it is destroyed.
        ++durum_->kapatilan;
        --durum_->acik;
    }

    std::string yontem() const override {
        std::lock_guard k(durum_->kilit);
        return durum_->yontem;
    }

    KareSonucu kare_al(std::chrono::steady_clock::time_point son_an, const KareGeldi& kare_geldi) override {
        std::unique_lock k(durum_->kilit);
        const bool var = durum_->degisti.wait_until(k, son_an, [this] { return kapali() || durum_->yakalama_hatasi || durum_->kare; });
        // A closed window outranks an error, and an error outranks a frame. Past both checks, var
        // can be true only because a frame is there, which the dereference below relies on.
        if (kapali()) return KareSonucu::kapandi;
        if (durum_->yakalama_hatasi) throw PlatformHatasi(*durum_->yakalama_hatasi);
        if (!var) return KareSonucu::zaman_asimi;
        // Handed over outside the lock, like a real frame buffer that only this request reads.
        const SahteYakalama::Kare kare = *durum_->kare;
        // The callback may call SahteYakalama again, which would deadlock with the lock held. The
        // frame stays in durum_, so the next request gets it too.
        k.unlock();
        KareGorunumu g;
        // Points into the local copy, so the view is valid only during the callback.
        g.veri = kare.veri.data();
        g.yukseklik = kare.yukseklik;
        g.genislik = kare.genislik;
        g.kanal = kare.kanal;
        // Bytes from one row to the next: width 3, 4 channels and padding 2 give 14. Casting first
        // makes the product size_t arithmetic.
        g.satir_adimi = static_cast<std::size_t>(kare.genislik) * kare.kanal + kare.dolgu;
        kare_geldi(g);
        return KareSonucu::verildi;
    }

private:
    bool kapali() const { return kapali_ || durum_->kapatma_kusagi != kusak_; }  // with the lock held

    std::shared_ptr<SahteYakalama::Durum> durum_;
    bool kapali_ = false;
    std::uint64_t kusak_ = 0;
};

}  // namespace

SahteYakalama::SahteYakalama() : durum_(std::make_shared<Durum>()) {}
SahteYakalama::~SahteYakalama() = default;

void SahteYakalama::kare_koy(std::optional<Kare> kare) {
    {
        std::lock_guard k(durum_->kilit);
        durum_->kare = std::move(kare);
    }
    durum_->degisti.notify_all();
}

void SahteYakalama::yontem_koy(std::string yontem) {
    std::lock_guard k(durum_->kilit);
    durum_->yontem = std::move(yontem);
}

void SahteYakalama::acinca_kapan(bool evet) {
    std::lock_guard k(durum_->kilit);
    durum_->acinca_kapan = evet;
}

void SahteYakalama::simdi_kapat() {
    {
        std::lock_guard k(durum_->kilit);
        ++durum_->kapatma_kusagi;
    }
    durum_->degisti.notify_all();
}

void SahteYakalama::acma_bozuk(bool evet) {
    std::lock_guard k(durum_->kilit);
    durum_->acma_bozuk = evet;
}

void SahteYakalama::yakalama_hatasi(std::optional<std::string> metin) {
    std::lock_guard k(durum_->kilit);
    durum_->yakalama_hatasi = std::move(metin);
}

std::vector<PencereKimligi> SahteYakalama::acilanlar() const {
    std::lock_guard k(durum_->kilit);
    return durum_->acilanlar;
}

int SahteYakalama::kapatilan() const {
    std::lock_guard k(durum_->kilit);
    return durum_->kapatilan;
}

int SahteYakalama::acik() const {
    std::lock_guard k(durum_->kilit);
    return durum_->acik;
}

std::unique_ptr<YakalamaOturumu> SahteYakalama::ac(PencereKimligi pencere) {
    {
        std::lock_guard k(durum_->kilit);
        if (durum_->acma_bozuk) throw PlatformHatasi("yakalama acilamadi: " + std::to_string(pencere));
        durum_->acilanlar.push_back(pencere);
        ++durum_->acik;
    }
    return std::make_unique<SahteOturum>(durum_);
}

}  // namespace tarvix::platform::sahte
