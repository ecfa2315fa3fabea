// The controller's automatic reading: its pulse on the UI thread and the worker's look at the chat
// box, which goes on to OCR only when the box's pixels changed since the last read.

#include <stdexcept>

#include "capture/goruntu.h"
#include "denetim/uygulama.h"

namespace tarvix {

void Uygulama::otomatik_nabzi_kur() {
    // Ends with the hand-off, which the panel's closing shuts.
    p_.arayuz->calistir(
        [this] {
            otomatik_nabzi_kur();
            otomatik_oku_yokla();
        },
        OTOMATIK_OKUMA_MS);
}

void Uygulama::otomatik_oku_yokla() {
    if (!ayar_.anlik()->otomatik_oku || !panel_durumu_.okumaya_acik()) return;
    if (oyun_durumu() != OyunDurumu::onde) return;
    // A read under way (a hotkey's or the last look's) is never doubled; nothing is said.
    bool bos = false;
    if (!mesgul_.compare_exchange_strong(bos, true)) return;
    is_koy(is::OtomatikOku{});
}

void Uygulama::isi_otomatik_oku() {
    const AyarAnligi ayarlar = ayar_.anlik();
    // A short wait: the game in front has a frame at once, and the next look comes in a second.
    AlinanKare bolge;
    try {
        bolge = goz_->chat_bolgesi_al(*ayarlar, 0.2);
    } catch (const std::exception&) {
        return;  // a malformed rectangle: the hotkey's read says what is wrong with it
    }
    if (!bolge) return;
    const std::uint64_t ozet = goruntu::ozet(*bolge);
    if (son_chat_ozeti_ == ozet) return;  // unchanged: no OCR, no request
    son_chat_ozeti_ = ozet;
    Goruntu goruntu;
    try {
        goruntu = goruntu::bolge_hazirla(*bolge, *ayarlar);
    } catch (const std::invalid_argument&) {
        return;  // too large at this scale: the hotkey's read says so
    }
    okunani_isle(goruntu, *bolge, true);
}

}  // namespace tarvix
