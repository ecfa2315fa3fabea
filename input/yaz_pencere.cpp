// The game window for the sender: lookup among visible windows and the foreground step.
#include <exception>

#include "capture/oyun_penceresi.h"
#include "input/yaz.h"
#include "input/yaz_ic.h"

namespace tarvix {

namespace {

// Together these bound the wait for the foreground: 2 requests, 20 reads after each and 40 ms
// after a failed read make at most 2 * 20 * 40 = 1600 ms of sleeping.
constexpr int ON_PLAN_DENEMESI = 2;
constexpr int ON_PLAN_OKUMASI = 20;
constexpr std::chrono::milliseconds ON_PLAN_ARASI{40};

}  // namespace

std::optional<PencereBilgisi> Yazici::pencere_bilgisi() {
    // The window the reads capture: the shared finder keeps it by its id.
    const auto hwnd = o_.oyun_penceresi.bul();
    if (!hwnd) return std::nullopt;
    auto& p = o_.oyun_penceresi.pencereler();
    try {
        // A hidden game window is no target for keys.
        if (!p.gorunur_mu(*hwnd)) return std::nullopt;
        PencereBilgisi b;
        b.hwnd = *hwnd;
        b.baslik = p.baslik(*hwnd);
        b.sinif = p.sinif(*hwnd);
        b.surec_adi = surec_dosya_adi(p.surec_yolu(p.surec_kimligi(*hwnd)).value_or(""));
        return b;
    } catch (const std::exception& e) {
        qCWarning(lcYaz, "Oyun penceresi sorgulanamadi: %s", e.what());
        return std::nullopt;
    }
}

SonucCifti Yazici::_one_getir(platform::PencereKimligi hwnd) {
    // A dry run reports success so that the caller's sequence can go on without the foreground
    // being touched.
    if (kuru_calisma) {
        _ize_ekle("KURU: " + std::to_string(hwnd) + " penceresini one alma atlandi.");
        return {true, "Kuru calismada on plan degistirilmedi."};
    }
    bool kullanilabilir = false;
    try {
        kullanilabilir = o_.on_plan.kullanilabilir();
    } catch (...) {
    }
    if (!kullanilabilir) return {false, "Windows pencere denetimi kullanilamiyor."};

    for (int deneme = 1; deneme <= ON_PLAN_DENEMESI; ++deneme) {
        try {
            o_.on_plan.one_getir(hwnd);
        } catch (const std::exception&) {
            // The reads below decide.
        }
        // The request's own outcome is not used: success means reading back exactly this window. A
        // read that throws leaves `on` at 0 and counts as a miss.
        for (int okuma = 0; okuma < ON_PLAN_OKUMASI; ++okuma) {
            platform::PencereKimligi on = 0;
            try {
                on = o_.on_plan.on_pencere();
            } catch (const std::exception&) {
            }
            if (on == hwnd) {
                if (deneme == 2) _ize_ekle("On plan ikinci denemede saglandi.");
                return {true, "Oyun penceresi one alindi."};
            }
            _uyu(ON_PLAN_ARASI);
        }
    }
    return {false, "Oyun one alinamadi; lutfen oyuna bir kez tiklayip yeniden deneyin."};
}

}  // namespace tarvix
