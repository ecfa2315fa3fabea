/*
 * Records window-style and foreground calls as text, then acts on the answers the test has
 * scripted. The SahteBicem style methods share one recorder that writes first and throws
 * afterwards. SahteOnPlan also keeps a foreground window, on, which one_getir, one_al and one_ver
 * move and on_pencere reads; its two queries leave no record.
 */
#include <algorithm>

#include "platform/sahte/sahte.h"

namespace tarvix::platform::sahte {

namespace {
std::string s(PencereKimligi p) { return std::to_string(p); }
std::string s(bool b) { return b ? "1" : "0"; }
}  // namespace

void SahteBicem::kaydet(const std::string& ad, const std::string& metin) {
    cagrilar.push_back(metin);
    // Only the method name is looked up, so a scripted failure hits that method for every window
    // and flag.
    if (bozuk.count(ad)) throw PlatformHatasi(ad + " reddedildi");
}

void SahteBicem::panel_bicemi(PencereKimligi p, bool etkinlesmez, bool gecirgen) {
    kaydet("panel_bicemi", "panel_bicemi " + s(p) + " " + s(etkinlesmez) + " " + s(gecirgen));
}
void SahteBicem::arac_penceresi_yap(PencereKimligi p) {
    kaydet("arac_penceresi_yap", "arac_penceresi_yap " + s(p));
}
void SahteBicem::tiklama_gecirgen(PencereKimligi p, bool gecirgen) {
    kaydet("tiklama_gecirgen", "tiklama_gecirgen " + s(p) + " " + s(gecirgen));
}
void SahteBicem::en_ustte_tut(PencereKimligi p, bool ustte) {
    kaydet("en_ustte_tut", "en_ustte_tut " + s(p) + " " + s(ustte));
}
void SahteBicem::etkinlestirmeden_goster(PencereKimligi p) {
    kaydet("etkinlestirmeden_goster", "etkinlestirmeden_goster " + s(p));
}
void SahteBicem::gizle(PencereKimligi p) { kaydet("gizle", "gizle " + s(p)); }
void SahteBicem::gorev_cubugu_dugmesi(PencereKimligi p, bool goster) {
    kaydet("gorev_cubugu_dugmesi", "gorev_cubugu_dugmesi " + s(p) + " " + s(goster));
}

int SahteBicem::sayi(const std::string& ad) const {
    // rfind at position 0 matches a prefix only: "gizle" counts "gizle 7", and "gizle 7" would
    // count "gizle 70" too.
    return static_cast<int>(std::count_if(cagrilar.begin(), cagrilar.end(),
                                          [&](const std::string& c) { return c.rfind(ad, 0) == 0; }));
}

bool SahteOnPlan::one_getir(PencereKimligi p) {
    cagrilar.push_back("one_getir " + s(p));
    // Shares its refusal flag with one_ver and needs a listed window; on keeps its old value when
    // this returns false.
    if (one_ver_reddet || !pencereler.count(p)) return false;
    on = p;
    return true;
}

PencereKimligi SahteOnPlan::on_pencere() {
    if (sorgu_bozuk) throw PlatformHatasi("GetForegroundWindow basarisiz");
    return on;
}

bool SahteOnPlan::pencere_mi(PencereKimligi p) { return pencereler.count(p) > 0; }

bool SahteOnPlan::one_al(PencereKimligi p) {
    cagrilar.push_back("one_al " + s(p));
    if (one_al_reddet) return false;
    // Unlike one_getir and one_ver, this does not ask whether the window is in pencereler.
    on = p;
    return true;
}

void SahteOnPlan::one_ver(PencereKimligi p) {
    cagrilar.push_back("one_ver " + s(p));
    if (!one_ver_reddet && pencereler.count(p)) on = p;
}

}  // namespace tarvix::platform::sahte
