// The translator's engine chain: Google under its own rules with MyMemory standing in, then the
// further engines of `motor_sirasi` in order, each put aside while a limit it hit lasts.
#include "translation/cevir.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

#include "translation/metin.h"

Q_DECLARE_LOGGING_CATEGORY(lcCevir)

namespace tarvix {

using ceviri_metni::hata_ozeti;

namespace {

const std::string GOOGLE_YANIT_VERMIYOR = "Google su an cevap vermiyor; gecici olarak yedek motor kullaniliyor.";
const std::string YEREL_MOTOR_YOK = "bu satırlar yalnızca bu makinede çalışan bir motorla çevrilir; sırada yok";

// "14:20'de": the local time a wait ends, to the next whole minute, with its Turkish suffix.
std::string saatinde(double duvar) {
    // Rounded up so that the time shown is never before the real end: 121 s gives 180, while 120
    // s, already a whole minute, stays 120.
    const auto dakika = static_cast<qint64>(std::ceil(duvar / 60.0)) * 60;
    const QTime t = QDateTime::fromSecsSinceEpoch(dakika).time();
    return ceviri_metni::saatte(t.hour(), t.minute());
}

// Google and MyMemory: the translator's own pair, asked through its client, not engines of the chain.
bool cift_motoru(const std::string& ad) { return ad == "google" || ad == "mymemory"; }

}  // namespace

// Builds the order and the engines anew, so limits kept in the old ZincirMotoru entries end here.
// The state of Google and MyMemory lives in the translator itself and survives the change.
void Cevirmen::zincir_kur(MotorZinciri zincir) {
    sira_.clear();
    zincir_.clear();
    for (const std::string& ad : zincir.sira) {
        // A name given twice keeps its first place; otherwise a failing engine would be asked a
        // second time in the same round.
        if (std::find(sira_.begin(), sira_.end(), ad) != sira_.end()) continue;
        if (!cift_motoru(ad)) {
            // Without a maker every name beyond the pair is skipped, as is one the maker has no
            // engine for; neither enters `sira_`.
            std::unique_ptr<CeviriMotoru> m = zincir.uret ? zincir.uret(ad) : nullptr;
            if (!m) {
                qCWarning(lcCevir) << "bilinmeyen ceviri motoru atlandi:" << ad.c_str();
                continue;
            }
            // Taken before the move below: the braces are evaluated from left to right, so `m` is
            // already empty when Servis is built. Servis keeps this pointer and not a copy of the
            // text.
            const char* gorunen = m->gorunen_ad();
            zincir_.push_back(ZincirMotoru{std::move(m), Servis(gorunen), 0, {}});
        }
        sira_.push_back(ad);
    }
    // Also covers a chain in which every name was skipped. `sira_` is therefore never empty, which
    // aktif_motor relies on when it calls front().
    if (sira_.empty()) sira_ = {"google", "mymemory"};
    const auto google = std::find(sira_.begin(), sira_.end(), "google");
    mymemory_yedek_ = google != sira_.end() && std::find(google, sira_.end(), "mymemory") != sira_.end();
    // A MyMemory period of an older chain ends with it.
    if (!mymemory_yedek_ && aktif_motor_ == "mymemory") aktif_motor_ = "google";
}

std::string Cevirmen::aktif_motor() const {
    if (sira_ == std::vector<std::string>{"google", "mymemory"}) return aktif_motor_;
    return son_ceviren_.empty() ? sira_.front() : son_ceviren_;
}

std::vector<CeviriSonucu> Cevirmen::yerel_toplu_cevir(const std::vector<std::string>& satirlar,
                                                      const std::string& kaynak, const std::string& hedef) {
    // The flag is read further down, in zincirden_sor and siradaki_kapali. Engine failures come
    // back as results and not as exceptions, so the line that clears it is reached. The cache
    // still answers here, whichever engine made the translation.
    yalniz_yerel_ = true;
    std::vector<CeviriSonucu> sonuc = toplu_cevir_sonuclu(satirlar, kaynak, hedef);
    yalniz_yerel_ = false;
    return sonuc;
}

// Matches the engine's own ad() against the name in the chain, so the two must agree for it to be
// found. The pointer leads into `zincir_` and is valid until the next zincir_kur.
Cevirmen::ZincirMotoru* Cevirmen::zincir_motoru(const std::string& ad) {
    for (ZincirMotoru& m : zincir_)
        if (ad == m.motor->ad()) return &m;
    return nullptr;
}

std::optional<Cevirmen::Yanit> Cevirmen::motorla_cevir(const std::vector<std::string>& metinler,
                                                      const std::string& kaynak, const std::string& hedef,
                                                      bool sert) {
    std::optional<Yanit> y = zincirden_sor(metinler, kaynak, hedef, sert);
    if (y) son_ceviren_ = y->motor;
    return y;
}

std::optional<Cevirmen::Yanit> Cevirmen::zincirden_sor(const std::vector<std::string>& metinler,
                                                      const std::string& kaynak, const std::string& hedef,
                                                      bool sert) {
    // Tells "every engine asked has failed", where the last one's reason stands, from "no engine
    // could be asked", which needs a reason of its own at the end.
    bool denendi = false;
    for (const std::string& ad : sira_) {
        if (cift_motoru(ad)) {
            // Web services: never for lines that must stay here; MyMemory after Google only
            // stands in for it.
            if (yalniz_yerel_ || (ad == "mymemory" && mymemory_yedek_)) continue;
            denendi = true;
            if (ad == "google") {
                // The pair takes the lines joined into one text, the other engines take the list.
                // google_ile_cevir names the engine itself because MyMemory may have answered in
                // its place.
                if (auto y = google_ile_cevir(satirlari_birlestir(metinler), kaynak, hedef, sert)) return y;
            } else if (auto c = mymemory_ile_cevir(satirlari_birlestir(metinler), kaynak, hedef)) {
                return Yanit{std::move(*c), "mymemory"};
            }
            continue;
        }
        ZincirMotoru* m = zincir_motoru(ad);
        if (!m || (yalniz_yerel_ && !m->motor->yerel())) continue;
        denendi = true;
        if (auto c = zincirle_cevir(*m, metinler, kaynak, hedef)) return Yanit{std::move(*c), ad};
    }
    if (!denendi) son_motor_hatasi_ = YEREL_MOTOR_YOK;
    return std::nullopt;
}

bool Cevirmen::siradaki_kapali() const {
    if (sira_ == std::vector<std::string>{"google", "mymemory"} && !yalniz_yerel_)
        return kapali(aktif_motor_ == "mymemory" ? mymemory_ : google_);
    for (const std::string& ad : sira_) {
        if (cift_motoru(ad)) {
            if (yalniz_yerel_) continue;
            // While MyMemory stands in, Google's place in the chain is answered by it, so it is
            // MyMemory's state that counts there.
            const bool yedekte = ad == "google" && aktif_motor_ == "mymemory";
            if (!kapali(ad == "mymemory" || yedekte ? mymemory_ : google_)) return false;
            continue;
        }
        // An engine counts as open only if it may be used for this call, is not shut for the batch
        // and is past its limit. The first open one is enough for the pause to make sense.
        for (const ZincirMotoru& m : zincir_)
            if (ad == m.motor->ad() && (!yalniz_yerel_ || m.motor->yerel()) && !kapali(m.servis) &&
                saat_->simdi() >= m.kenarda_bitis)
                return false;
    }
    return true;
}

std::optional<std::string> Cevirmen::zincirle_cevir(ZincirMotoru& m, const std::vector<std::string>& metinler,
                                                    const std::string& kaynak, const std::string& hedef) {
    // Still put aside: no request is made, and the stored status text serves as the reason for
    // this failure.
    if (saat_->simdi() < m.kenarda_bitis) {
        son_motor_hatasi_ = m.kenar_nedeni;
        return std::nullopt;
    }
    MotorSonucu s = servise_sor(m.servis, [&](std::chrono::milliseconds en_cok) {
        return m.motor->cevir(metinler, ceviri_metni::kisa_kod(kaynak), ceviri_metni::kisa_kod(hedef), en_cok);
    });
    const std::string gorunen = m.motor->gorunen_ad();
    // A blank answer counts as a failure, so the chain goes on to its next engine.
    if (s.ceviri && !ceviri_metni::dolu_mu(*s.ceviri))
        s = MotorSonucu::basarisiz(gorunen + " boş yanıt verdi", "BosYanit");
    if (s.ceviri) {
        son_motor_hatasi_.reset();
        // The warning is taken back only if it is still this engine's own notice; a warning from
        // elsewhere stays.
        if (!m.kenar_nedeni.empty() && son_uyari_ == m.kenar_nedeni) son_uyari_.reset();
        m.kenar_nedeni.clear();
        return std::move(s.ceviri);
    }
    if (s.ulasilamadi) m.servis.kapatan = s;
    // Set before kenara_koy, which replaces it with the status text when a limit applies; the log
    // line between them keeps the exact error.
    son_motor_hatasi_ = motor_hatasi(gorunen, s);
    qCInfo(lcCevir) << gorunen.c_str() << "basarisiz:" << son_motor_hatasi_->c_str();
    kenara_koy(m, s);
    return std::nullopt;
}

void Cevirmen::kenara_koy(ZincirMotoru& m, const MotorSonucu& s) {
    const bool sinir = s.sinir != MotorSonucu::Sinir::yok;
    const double istenen = s.yeniden_dene.value_or(0);
    // An ordinary failure, with neither a limit nor a named wait, leaves the engine in the chain
    // for the next request.
    if (!sinir && istenen <= 0) return;
    // A time the service names goes before the defaults: 90 s named gives 90 s, a quota without a
    // time 3600 s, too many requests without one 60 s. The cap below cuts 7200 s to 3600.
    double sure = istenen > 0 ? istenen : s.sinir == MotorSonucu::Sinir::kota ? KOTA_KENARI : SINIR_KENARI;
    sure = std::min(sure, EN_UZUN_KENAR);
    m.kenarda_bitis = saat_->simdi() + sure;
    const std::string ne = s.sinir == MotorSonucu::Sinir::kota        ? " kotası doldu; "
                           : s.sinir == MotorSonucu::Sinir::cok_istek ? " istek sınırına ulaştı; "
                                                                      : " şimdilik yanıt vermiyor; ";
    // The wait itself is measured on simdi(); the wall clock serves only for the time shown to the
    // user.
    m.kenar_nedeni = m.motor->gorunen_ad() + ne + saatinde(saat_->duvar_saati() + sure) + " yeniden denenecek";
    son_motor_hatasi_ = m.kenar_nedeni;
    // Must be the same text as `kenar_nedeni`, since zincirle_cevir compares the two to know
    // whether the warning is its own to clear.
    son_uyari_ = m.kenar_nedeni;
}

// ---- From the settings ----------------------------------------------------------------------

MotorAyari Cevirmen::motor_ayari(const Ayarlar& a, const std::string& ad) const {
    MotorAyari m;
    m.durdurma = durdurma_;
    // The key is read when the engine is made, so a key stored later reaches it only through a
    // rebuilt chain.
    m.anahtar = anahtarlar_ ? anahtarlar_->oku(ad) : std::string();
    if (ad == "libretranslate") m.adres = a.libretranslate_adresi;
    if (ad == "dil_modeli") m.adres = a.dil_modeli_adresi;
    m.model = a.dil_modeli_adi;
    m.bolge = a.microsoft_bolgesi;
    return m;
}

void Cevirmen::ayarlari_uygula(const Ayarlar& a) {
    // The key store's nesil() is part of the comparison, so a changed key rebuilds the chain even
    // when no setting differs, without the key itself being kept here.
    const Json imza = {a.motor_sirasi,      a.libretranslate_adresi, a.dil_modeli_adresi, a.dil_modeli_adi,
                       a.microsoft_bolgesi, a.mymemory_eposta,       anahtarlar_ ? anahtarlar_->nesil() : 0};
    // Equal settings must not rebuild: zincir_kur would drop the limits of engines put aside, and
    // they would be asked again too early.
    if (imza == motor_imzasi_) return;
    motor_imzasi_ = imza;
    istemci_->eposta_ayarla(a.mymemory_eposta);
    zincir_kur({a.motor_sirasi, [this, a](const std::string& ad) { return motor_olustur(ad, motor_ayari(a, ad)); }});
}

// Goes past the cache, the batch deadline and the failure counters. An engine beyond the pair is
// made fresh from the given settings, so the test also reaches one that is put aside in the chain.
CeviriSonucu Cevirmen::motoru_dene(const std::string& motor, const Ayarlar& a) {
    static const std::string ORNEK = "Anyone selling a blue stone near the Jangan gate?";
    MotorSonucu s;
    std::string gorunen = motor == "google" ? "Google" : "MyMemory";
    if (motor == "google") {
        s = istemci_->google(ORNEK, google_dili(a.kaynak_dil), google_dili(a.hedef_dil), CEVIRI_ZAMAN_ASIMI);
    } else if (motor == "mymemory") {
        istemci_->eposta_ayarla(a.mymemory_eposta);
        s = istemci_->mymemory(ORNEK, mymemory_dili(a.kaynak_dil), mymemory_dili(a.hedef_dil), CEVIRI_ZAMAN_ASIMI);
    } else if (auto m = motor_olustur(motor, motor_ayari(a, motor))) {
        gorunen = m->gorunen_ad();
        s = m->cevir({ORNEK}, a.kaynak_dil, a.hedef_dil, CEVIRI_ZAMAN_ASIMI);
    } else {
        return {ORNEK, "bilinmeyen motor: " + motor, motor};
    }
    if (s.ceviri && ceviri_metni::dolu_mu(*s.ceviri)) return {*s.ceviri, std::nullopt, motor};
    return {ORNEK, motor_hatasi(gorunen, s), motor};
}

// ---- Google, with MyMemory standing in -------------------------------------------------------

std::optional<Cevirmen::Yanit> Cevirmen::google_ile_cevir(const std::string& metin, const std::string& kaynak,
                                                         const std::string& hedef, bool sert) {
    // MyMemory's answer of its stand-in period, under its name.
    auto yedek = [&]() -> std::optional<Yanit> {
        if (auto c = mymemory_ile_cevir(metin, kaynak, hedef)) return Yanit{std::move(*c), "mymemory"};
        return std::nullopt;
    };
    if (aktif_motor_ == "mymemory") {
        if (saat_->simdi() < mymemory_bitis_) return yedek();
        aktif_motor_ = "google";
        google_ardisik_hata_ = 0;
        son_uyari_.reset();
    }

    MotorSonucu son = MotorSonucu::basarisiz(SURE_DOLDU, "SureDoldu");
    // Up to three attempts, with 0.9 s before the second and 1.8 s before the third.
    for (int deneme = 0; deneme < DENEME_SAYISI; ++deneme) {
        // A service that timed out, or asked for a pause beyond the batch's time, is not tried
        // again; nor is a back-off slept that would outlast the batch.
        if (kapali(google_)) {
            // Only the first attempt borrows the stored reason; later ones already hold the
            // failure of their own request.
            if (deneme == 0) son = google_.kapatan ? *google_.kapatan : google_.bekleten;
            break;
        }
        if (deneme > 0 && !sure_icinde_uyu(GERI_CEKILME * deneme)) break;
        // Comes before servise_sor, which works out the request's time limit only afterwards, so
        // this wait is taken from the batch's time too.
        istek_araligini_bekle();
        son = servise_sor(google_, [&](std::chrono::milliseconds en_cok) {
            return istemci_->google(metin, google_dili(kaynak), google_dili(hedef), en_cok);
        });
        if (son.ceviri && ceviri_metni::dolu_mu(*son.ceviri)) {
            // Any success clears the count, a single line's as well, so only failures in a row
            // lead to the switch.
            google_ardisik_hata_ = 0;
            son_motor_hatasi_.reset();
            return Yanit{std::move(*son.ceviri), "google"};
        }
        if (son.ceviri) son = MotorSonucu::basarisiz("Google bos yanit verdi", "BosYanit");
    }
    // Unreachable after the retries: the other lines of the batch do not wait on it again.
    if (son.ulasilamadi) google_.kapatan = son;
    son_motor_hatasi_ = motor_hatasi("Google", son);
    qCInfo(lcCevir) << "Google basarisiz:" << son_motor_hatasi_->c_str();
    // A single line's failure ends here uncounted: a group of five lines that fails together and
    // then one by one adds 1 to the count, not 6.
    if (!sert) return std::nullopt;

    // The third group failure in a row starts 180 s of MyMemory and asks it at once, so this
    // request can still be answered. Without MyMemory behind Google there is no switch, and the
    // chain moves on to its next engine.
    if (++google_ardisik_hata_ >= YEDEGE_GECIS_ESIGI && mymemory_yedek_) {
        aktif_motor_ = "mymemory";
        mymemory_bitis_ = saat_->simdi() + YEDEK_SURESI;
        son_uyari_ = GOOGLE_YANIT_VERMIYOR;
        return yedek();
    }
    return std::nullopt;
}

}  // namespace tarvix
