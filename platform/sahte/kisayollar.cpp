/*
 * Imitates system-wide hotkeys: a process-wide registry maps each combination to its holder, and a
 * press is queued for the instance holding it. baslat makes an instance reachable, kaydet claims
 * combinations, bas queues ids and bekle takes them out until bitir ends the waiting. The registry
 * and instance list are guarded by sistem_kilidi, an instance's ids and events by kilit_; where
 * both are needed, sistem_kilidi is taken first.
 */
#include "platform/sahte/sahte.h"

namespace tarvix::platform::sahte {

// Never destroyed: a listener thread may still be releasing its fake while the test process exits.
std::map<SahteKisayolSistemi::Kayit, const void*>& SahteKisayolSistemi::sistem_kayitlari() {
    static auto* k = new std::map<Kayit, const void*>;
    return *k;
}

std::mutex& SahteKisayolSistemi::sistem_kilidi() {
    static auto* m = new std::mutex;
    return *m;
}

std::map<const void*, SahteKisayolSistemi*>& SahteKisayolSistemi::ornekler() {
    static auto* o = new std::map<const void*, SahteKisayolSistemi*>;
    return *o;
}

SahteKisayolSistemi::~SahteKisayolSistemi() {
    std::lock_guard k(sistem_kilidi());
    ornekler().erase(this);
    // Frees what this instance still holds; otherwise those combinations would stay taken for
    // later instances in the process.
    for (auto it = sistem_kayitlari().begin(); it != sistem_kayitlari().end();)
        it = it->second == this ? sistem_kayitlari().erase(it) : std::next(it);
}

void SahteKisayolSistemi::baslat() {
    std::lock_guard k(sistem_kilidi());
    ornekler()[this] = this;
}

bool SahteKisayolSistemi::kaydet(int kimlik, int degistirici, int tus) {
    std::lock_guard k(sistem_kilidi());
    const Kayit kayit{degistirici, tus};
    // The first holder wins, even when the second claim comes from the same instance.
    if (sistem_kayitlari().count(kayit)) return false;
    sistem_kayitlari()[kayit] = this;
    std::lock_guard b(kilit_);
    kimlikler_[kimlik] = kayit;
    return true;
}

void SahteKisayolSistemi::kaydi_sil(int kimlik) {
    std::lock_guard k(sistem_kilidi());
    std::lock_guard b(kilit_);
    auto it = kimlikler_.find(kimlik);
    if (it == kimlikler_.end()) return;
    auto s = sistem_kayitlari().find(it->second);
    if (s != sistem_kayitlari().end() && s->second == this) sistem_kayitlari().erase(s);
    kimlikler_.erase(it);
    if (kimlikler_.empty()) ornekler().erase(this);
}

int SahteKisayolSistemi::bekle(int& kimlik) {
    std::unique_lock b(kilit_);
    kosul_.wait(b, [&] { return bitsin_ || !olaylar_.empty(); });
    // Queued presses go out before the end is reported: after two presses and bitir, successive
    // calls return 1, 1 and then 0.
    if (!olaylar_.empty()) {
        kimlik = olaylar_.front();
        olaylar_.pop_front();
        return 1;
    }
    return 0;
}

void SahteKisayolSistemi::bitir() {
    {
        std::lock_guard b(kilit_);
        bitsin_ = true;
    }
    kosul_.notify_all();
}

bool SahteKisayolSistemi::bas(int degistirici, int tus) {
    std::lock_guard k(sistem_kilidi());
    auto it = sistem_kayitlari().find({degistirici, tus});
    if (it == sistem_kayitlari().end()) return false;
    auto o = ornekler().find(it->second);
    if (o == ornekler().end()) return false;  // held by "another program"
    // sistem_kilidi stays held to the end and the destructor needs it too, so s cannot vanish
    // before the notify.
    SahteKisayolSistemi* s = o->second;
    {
        std::lock_guard b(s->kilit_);
        for (const auto& [kimlik, kayit] : s->kimlikler_)
            if (kayit.degistirici == degistirici && kayit.tus == tus) s->olaylar_.push_back(kimlik);
    }
    s->kosul_.notify_all();
    return true;
}

}  // namespace tarvix::platform::sahte
