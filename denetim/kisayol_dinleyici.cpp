/*
 * Turns the hotkey texts of the settings into bindings and runs them on a thread of their own.
 * That thread starts the hotkey system, tries each registration, marks itself ready, hands presses
 * to the callback until the wait ends, then releases the ids and marks itself finished. The
 * owner's calls reach it through one shared state: two atomics for starting and stopping, and a
 * mutex with a condition variable for the progress flags and error texts.
 */
#include "denetim/kisayol_dinleyici.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QString>

namespace tarvix {

KisayolBaglari baglari_kur(const Ayarlar& ayarlar, std::vector<std::string>& tanimsizlar) {
    tanimsizlar.clear();
    KisayolBaglari baglar;
    for (const ayar::KisayolAlani& alan : ayar::KISAYOL_ALANLARI) {
        const std::string& metin = ayarlar.kisayol(alan.anahtar);
        if (auto k = ayar::kisayol_coz(metin))
            baglar[kisayol_kimligi(alan.eylem)] = {k->degistirici, k->tus, metin};
        else
            tanimsizlar.push_back(metin);
    }
    return baglar;
}

// `kilit` guards `hazir`, `bitti` and `hatalar`; the first three fields are filled by the
// constructor, before the thread exists.
struct KisayolDinleyici::Durum {
    KisayolBaglari baglar;
    Basildi basildi;
    std::unique_ptr<platform::KisayolSistemi> sistem;

    std::atomic<bool> basladi{false};
    std::atomic<bool> durdurulsun{false};

    mutable std::mutex kilit;
    std::condition_variable kosul;
    bool hazir = false;
    bool bitti = false;
    std::vector<std::string> hatalar;

    void calis() {
        sistem->baslat();
        // Set only after baslat() returns, because durdur() calls bitir() as soon as it sees this.
        basladi.store(true);
        for (const auto& [kimlik, bag] : baglar) {
            if (sistem->kaydet(kimlik, bag.degistirici, bag.tus)) continue;
            const std::string ad = QString::fromStdString(bag.metin).toUpper().toStdString();
            std::lock_guard k(kilit);
            hatalar.push_back(ad + " kisayolu kaydedilemedi — baska bir program kullaniyor olabilir.");
        }
        // Reached even when registrations were refused, so ready does not mean that all hotkeys
        // work.
        isaretle(hazir);
        if (!durdurulsun.load()) {
            int kimlik = 0;
            while (sistem->bekle(kimlik) > 0) {
                // Ids count from 1, so id 3 is entry 2 of the table; an id outside it is ignored.
                if (kimlik >= 1 && kimlik <= static_cast<int>(ayar::KISAYOL_ALANLARI.size()))
                    basildi(ayar::KISAYOL_ALANLARI[static_cast<std::size_t>(kimlik) - 1].eylem);
            }
        }
        for (const auto& [kimlik, bag] : baglar) sistem->kaydi_sil(kimlik);
        isaretle(bitti);
    }

    void isaretle(bool& bayrak) {
        {
            // Changing the flag under the lock keeps a waiter from missing the wake-up between its
            // check and its sleep.
            std::lock_guard k(kilit);
            bayrak = true;
        }
        kosul.notify_all();
    }

    bool bekle(const bool& bayrak, std::chrono::milliseconds sure) {
        std::unique_lock k(kilit);
        return kosul.wait_for(k, sure, [&] { return bayrak; });
    }
};

KisayolDinleyici::KisayolDinleyici(KisayolBaglari baglar, Basildi basildi,
                                   std::unique_ptr<platform::KisayolSistemi> sistem)
    : d_(std::make_shared<Durum>()) {
    d_->baglar = std::move(baglar);
    d_->basildi = std::move(basildi);
    d_->sistem = std::move(sistem);
}

KisayolDinleyici::~KisayolDinleyici() {
    durdur();
    if (is_.joinable()) is_.join();
}

void KisayolDinleyici::baslat() {
    // A second call does nothing while the thread object is unjoined, even if its loop has ended.
    if (!is_.joinable()) is_ = std::thread([d = d_] { d->calis(); });
}

void KisayolDinleyici::durdur() {
    // Flag first, then look: either the thread sees the flag before looping, or it has started
    // and its wait can be interrupted.
    d_->durdurulsun.store(true);
    if (d_->basladi.load()) d_->sistem->bitir();
}

bool KisayolDinleyici::hazir_bekle(std::chrono::milliseconds sure) { return d_->bekle(d_->hazir, sure); }

bool KisayolDinleyici::bitmesini_bekle(std::chrono::milliseconds sure) { return d_->bekle(d_->bitti, sure); }

std::vector<std::string> KisayolDinleyici::hatalar() const {
    std::lock_guard k(d_->kilit);
    return d_->hatalar;
}

}  // namespace tarvix
