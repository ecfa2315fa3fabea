/*
 * Decides whether a chat line is new by comparing its normalized sender and message with a bounded
 * queue of remembered lines; only a line judged new is stored.
 */
#include "capture/gorulen.h"

#include "capture/ayristir.h"
#include "core/benzerlik.h"

namespace tarvix {

namespace {

bool ayni_gonderen(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return a == b;
    return a == b || benzerlik(a, b) >= GorulenSatirlar::ISIM_ESIGI;
}

}  // namespace

bool GorulenSatirlar::yeni_mi(const Satir& satir) {
    Anahtar yeni{satir.isim ? normalize(*satir.isim) : std::string(), normalize(satir.mesaj)};
    // A message key under two code points, as from "?" or "k", is reported as not new and never
    // remembered.
    if (kod_noktalari(yeni.mesaj).size() < 2) return false;
    for (const Anahtar& eski : gorulen_) {
        if (!ayni_gonderen(yeni.isim, eski.isim)) continue;
        if (eski.mesaj == yeni.mesaj || benzerlik(yeni.mesaj, eski.mesaj) >= MESAJ_ESIGI) return false;
    }
    gorulen_.push_back(std::move(yeni));
    while (gorulen_.size() > pencere_) gorulen_.pop_front();
    return true;
}

}  // namespace tarvix
