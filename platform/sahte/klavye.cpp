#include "platform/sahte/sahte.h"

namespace tarvix::platform::sahte {

// Without this, a hung detection would still be waiting on a condition variable that is being
// destroyed.
SahteKlavye::~SahteKlavye() { serbest_birak(); }

std::optional<std::string> SahteKlavye::yukle(const std::filesystem::path& surucu_klasoru,
                                             const std::filesystem::path& veri_klasoru) {
    std::lock_guard k(kilit);
    yukleme_klasorleri.push_back(veri_klasoru);
    surucu_klasorleri.push_back(surucu_klasoru);
    yuklendi_ = !yukleme_hatasi;
    return yukleme_hatasi;
}

bool SahteKlavye::yuklu() const {
    std::lock_guard k(kilit);
    return yuklendi_;
}

bool SahteKlavye::baglam_gecerli() {
    std::lock_guard k(kilit);
    return baglam;
}

std::string SahteKlavye::donanim_kimligi(int aygit) {
    std::lock_guard k(kilit);
    const auto it = kimlikler.find(aygit);
    return it == kimlikler.end() ? std::string() : it->second;
}

int SahteKlavye::gecerli_klavye() {
    std::lock_guard k(kilit);
    if (yanit_vermiyor) throw PlatformHatasi("surucu yanit vermiyor");
    return secili_;
}

void SahteKlavye::klavye_sec(int aygit) {
    std::lock_guard k(kilit);
    secimler.push_back(aygit);
    secili_ = aygit;
}

void SahteKlavye::klavye_otomatik_sec() {
    std::unique_lock k(kilit);
    ++bulma_sayisi;
    ++suren_bulma_;
    // Remembered before the wait, so a detection that was told to hang ends with the exception and
    // leaves secili_ as it was.
    const bool askida = bulma_askida;
    kosul_.wait(k, [this] { return !bulma_askida || serbest_; });
    --suren_bulma_;
    kosul_.notify_all();
    // A released hang touches this object no more: the caller may be gone with it.
    if (askida) throw PlatformHatasi("tanima birakildi");
    if (bulma_hatasi) throw PlatformHatasi(*bulma_hatasi);
    secili_ = bulunacak;
}

void SahteKlavye::tus(const std::string& ad, bool basili) {
    std::lock_guard k(kilit);
    vuruslar.push_back(ad + (basili ? "+" : "-"));
    // The stroke is already recorded here. With "enter" only in bozuk_birakmalar, "enter+"
    // succeeds and "enter-" throws.
    if (bozuk_tuslar.count(ad) || (!basili && bozuk_birakmalar.count(ad)))
        throw PlatformHatasi("interception_send basarisiz");
}

int SahteKlavye::secili() const {
    std::lock_guard k(kilit);
    return secili_;
}

void SahteKlavye::serbest_birak() {
    std::unique_lock k(kilit);
    // Stays set, so later detections do not hang; with bulma_askida on they throw at once.
    serbest_ = true;
    kosul_.notify_all();
    kosul_.wait(k, [this] { return suren_bulma_ == 0; });
}

}  // namespace tarvix::platform::sahte
