/*
 * Carries a batch of lines from the cache to the engines and back. A line found in the cache is
 * answered at once; one that is empty, not worth translating or already in the target language
 * stays as it is; the rest is prepared and grouped by source language. A group goes out as one
 * request, then line by line if that fails or the answer does not split into as many filled lines.
 * `son_an_`, set when a batch starts, is the deadline its requests are measured against. Failures
 * travel as values, and toplu_cevir_sonuclu turns exceptions into untranslated lines.
 */
#include "translation/cevir.h"

#include <QByteArrayView>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <functional>

#include "translation/dil.h"
#include "translation/metin.h"

Q_LOGGING_CATEGORY(lcCevir, "tarvix.cevir")

namespace tarvix {

using ceviri_metni::hata_ozeti;
using ceviri_metni::q;
using ceviri_metni::u8;

namespace {

const std::string SATIR_SAYISI_DEGISTI = "Toplu ceviride satir sayisi degisti; satirlar tek tek cevrildi.";
const std::string BOS_YANIT = "ceviri motoru bos yanit verdi";

// Engine failures are values; a client that throws is one more failure, never the batch's end.
MotorSonucu guvenle(const std::function<MotorSonucu()>& cagri) {
    try {
        // Only standard exceptions become a result here; anything else thrown travels on to the
        // catch-all in toplu_cevir_sonuclu and ends the batch there.
        return cagri();
    } catch (const std::exception& e) {
        return MotorSonucu::basarisiz(e.what(), "IstemciHatasi");
    }
}

// The cache file is JSON: a text that is no valid UTF-8 would make every later save fail.
bool gecerli_utf8(std::string_view s) { return u8(q(s)) == s; }

}  // namespace

std::string google_dili(const std::string& kod) { return ceviri_metni::kisa_kod(kod); }

// The short code is compared, so "en" and "en-US" both give "en-US"; a language outside these
// three is passed on exactly as given.
std::string mymemory_dili(const std::string& kod) {
    const std::string g = google_dili(kod);
    if (g == "en") return "en-US";
    if (g == "tr") return "tr-TR";
    if (g == "ar") return "ar-SA";
    return kod;
}

Cevirmen::Cevirmen(std::filesystem::path sozluk_yolu, std::filesystem::path onbellek_yolu, CevirmenParcalari parcalar)
    : sozluk_yolu_(std::move(sozluk_yolu)),
      onbellek_yolu_(std::move(onbellek_yolu)),
      istemci_(parcalar.istemci ? std::move(parcalar.istemci) : std::make_shared<WebCeviriIstemcisi>()),
      saat_(parcalar.saat ? std::move(parcalar.saat) : sistem_saati()),
      anahtarlar_(std::move(parcalar.anahtarlar)),
      durdurma_(std::move(parcalar.durdurma)) {
    // An empty argument means the default order of MotorZinciri, Google and then MyMemory, so the
    // translator works before any settings are applied.
    zincir_kur({});
    sozluk_yukle();
    onbellek_yukle();
}

// ---- Batch -----------------------------------------------------------------------------------

std::vector<std::string> Cevirmen::toplu_cevir(const std::vector<std::string>& satirlar, const std::string& kaynak,
                                               const std::string& hedef) {
    std::vector<std::string> metinler;
    for (CeviriSonucu& s : toplu_cevir_sonuclu(satirlar, kaynak, hedef)) metinler.push_back(std::move(s.metin));
    return metinler;
}

std::string Cevirmen::cevir(const std::string& metin, const std::string& kaynak, const std::string& hedef) {
    return cevir_sonuclu(metin, kaynak, hedef).metin;
}

CeviriSonucu Cevirmen::cevir_sonuclu(const std::string& metin, const std::string& kaynak, const std::string& hedef) {
    std::vector<CeviriSonucu> sonuc = toplu_cevir_sonuclu({metin}, kaynak, hedef);
    // Both ways out of toplu_cevir_sonuclu give one result per line, so the empty case only guards
    // the call to front().
    return sonuc.empty() ? CeviriSonucu{metin, std::nullopt, aktif_motor()} : std::move(sonuc.front());
}

std::vector<CeviriSonucu> Cevirmen::toplu_cevir_sonuclu(const std::vector<std::string>& satirlar,
                                                        const std::string& kaynak, const std::string& hedef) {
    std::string hata;
    try {
        std::vector<CeviriSonucu> sonuc = sonuclu_cevir_(satirlar, kaynak, hedef);
        // What no engine answered is named after the one in use now (the cache's lines too).
        for (CeviriSonucu& s : sonuc)
            if (s.motor.empty()) s.motor = aktif_motor();
        return sonuc;
    } catch (const std::exception& e) {
        qCWarning(lcCevir) << "ceviri yapilamadi:" << e.what();
        hata = hata_ozeti(e);
    } catch (...) {
        hata = "bilinmeyen hata";
    }
    // Reached only after an exception: the partial results are gone, so every line comes back as
    // given with the same reason, even one the cache had already answered.
    son_uyari_ = "Ceviri yapilamadi: " + hata;
    std::vector<CeviriSonucu> sonuc;
    for (const std::string& s : satirlar) sonuc.push_back({s, hata, aktif_motor()});
    return sonuc;
}

std::vector<CeviriSonucu> Cevirmen::sonuclu_cevir_(const std::vector<std::string>& satirlar,
                                                   const std::string& kaynak, const std::string& hedef) {
    // The batch's time starts now; a service that timed out in an earlier batch is asked again.
    son_an_ = saat_->simdi() + TOPLAM_SURE;
    // Only `kapatan` is cleared. A pause a service asked for (`bekle_bitis`) and the time a chain
    // engine is put aside for carry over from the batch before.
    google_.kapatan.reset();
    mymemory_.kapatan.reset();
    for (ZincirMotoru& m : zincir_) m.servis.kapatan.reset();
    // Must come before the lookups below: a changed dictionary reloads the cache too, and
    // otherwise this batch could be answered with translations made under the old terms.
    sozlugu_tazele();
    std::vector<CeviriSonucu> sonuc;
    // Each result starts as its own line without an error, so every `continue` below leaves a
    // correct "unchanged" result behind.
    for (const std::string& s : satirlar) sonuc.push_back({s, std::nullopt});
    std::vector<Grup> gruplar;

    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const std::string& satir = satirlar[i];
        // The key is built from the line as given and the caller's source language, not from the
        // rewritten text, so a repeated line is found before any preparation is done.
        std::string anahtar = Onbellek::anahtar(satir, kaynak, hedef);
        if (const std::string* kayitli = onbellek_.bul(anahtar)) {
            sonuc[i].metin = *kayitli;
            continue;
        }
        if (satir.empty() || !cevrilmeye_deger(satir)) continue;
        const std::string tahmin = dil_tahmini(satir);
        if (tahmin == hedef) continue;

        // The source is kept per line because Arabizi changes it: a line whose language could not
        // be guessed, going to Turkish, is rewritten and sent as "ar" whatever the caller named.
        // The dictionary below then works on the rewritten text with that same source.
        std::string satir_kaynagi = kaynak;
        std::string hazir = satir;
        LatinKorunanlar latin;
        if (tahmin.empty() && hedef == "tr" && arabizi_mi(satir)) {
            ArapYazisi arap = arap_yazisina(satir);
            hazir = std::move(arap.metin);
            latin = std::move(arap.korunanlar);
            satir_kaynagi = "ar";
        }
        KorunmusMetin korunmus = sozluk_.uygula(hazir, satir_kaynagi, hedef);

        auto grup = std::find_if(gruplar.begin(), gruplar.end(), [&](const Grup& g) { return g.kaynak == satir_kaynagi; });
        if (grup == gruplar.end()) grup = gruplar.insert(gruplar.end(), Grup{satir_kaynagi, {}});
        grup->bekleyenler.push_back(Bekleyen{i, satir, std::move(korunmus.metin), std::move(anahtar),
                                             std::move(korunmus.korunanlar), std::move(latin)});
    }
    if (gruplar.empty()) return sonuc;

    bool yeni = false;
    for (const Grup& grup : gruplar) {
        // The indexing below relies on grubu_cevir giving exactly one entry per waiting line, in
        // the same order; both of its ways out keep to that.
        const std::vector<Ceviri> ceviriler = grubu_cevir(grup, hedef);
        for (std::size_t j = 0; j < grup.bekleyenler.size(); ++j) {
            const Bekleyen& b = grup.bekleyenler[j];
            const Ceviri& c = ceviriler[j];
            if (!c.metin.empty()) {
                // Undone in the reverse order of the preparation: Latin words were hidden first
                // and dictionary terms second, so the terms come back first.
                std::string son = Sozluk::terimleri_geri_koy(c.metin, b.korunanlar);
                son = latin_kelimeleri_yerlestir(son, b.latin_korunanlar, hedef);
                sonuc[b.sira].metin = son;
                sonuc[b.sira].motor = c.motor;
                // A text that fails this test still reaches the caller, only the cache does
                // without it. Failed lines are not stored either, so they are asked again the next
                // time they come.
                if (gecerli_utf8(b.anahtar) && gecerli_utf8(son)) {
                    onbellek_.ekle(b.anahtar, std::move(son));
                    yeni = true;
                }
            } else {
                const std::string neden = c.hata.value_or(BOS_YANIT);
                sonuc[b.sira] = {b.ozgun, neden};
                // No network is said as it is; the player can do nothing about a line.
                son_uyari_ = neden == ULASILAMIYOR ? neden : "Bazi satirlar cevrilemedi: " + neden;
            }
        }
    }
    // One save for the whole batch, after the last group, and none when nothing new was stored.
    if (yeni) onbellegi_kaydet();
    return sonuc;
}

std::vector<Cevirmen::Ceviri> Cevirmen::grubu_cevir(const Grup& grup, const std::string& hedef) {
    std::vector<std::string> metinler;
    for (const Bekleyen& b : grup.bekleyenler) metinler.push_back(b.hazirlanmis);
    // The last argument marks this as a group request: its failure counts towards the switch to
    // MyMemory, while failures of the single lines in tek_tek_cevir do not.
    const std::optional<Yanit> yanit = motorla_cevir(metinler, grup.kaynak, hedef, true);
    if (!yanit) return tek_tek_cevir(grup, hedef);

    const QStringList satirlar = ceviri_metni::satirlara_bol(q(yanit->metin));
    const bool hepsi_dolu = std::all_of(satirlar.begin(), satirlar.end(),
                                        [](const QString& s) { return !s.trimmed().isEmpty(); });
    // Answers are matched to lines by position alone. If five lines go out and four come back, or
    // five with one blank, nothing tells which is which, so the whole answer is dropped and the
    // lines are asked one by one.
    if (static_cast<std::size_t>(satirlar.size()) == grup.bekleyenler.size() && hepsi_dolu) {
        std::vector<Ceviri> c;
        for (const QString& s : satirlar) c.push_back({u8(s), std::nullopt, yanit->motor});
        return c;
    }
    son_uyari_ = SATIR_SAYISI_DEGISTI;
    return tek_tek_cevir(grup, hedef);
}

std::vector<Cevirmen::Ceviri> Cevirmen::tek_tek_cevir(const Grup& grup, const std::string& hedef) {
    std::vector<Ceviri> c;
    for (const Bekleyen& b : grup.bekleyenler) {
        // No pause for an engine that will not be asked anyway; none that would outlast the batch.
        if (!c.empty() && !siradaki_kapali() && !sure_icinde_uyu(TEKIL_BEKLEME)) {
            // The engine's own failure, when there was one, says more than the time that ran out.
            c.push_back({std::string(), son_motor_hatasi_.value_or(
                                            (aktif_motor_ == "mymemory" ? "MyMemory: " : "Google: ") +
                                            std::string(SURE_DOLDU)),
                         {}});
            continue;
        }
        if (auto yanit = motorla_cevir({b.hazirlanmis}, grup.kaynak, hedef, false))
            c.push_back({std::move(yanit->metin), std::nullopt, std::move(yanit->motor)});
        else
            // The reason of this line's failure, before a later line's success clears it.
            c.push_back({std::string(), son_motor_hatasi_, {}});
    }
    return c;
}

// ---- Engines ---------------------------------------------------------------------------------

std::optional<std::string> Cevirmen::mymemory_ile_cevir(const std::string& metin, const std::string& kaynak,
                                                        const std::string& hedef) {
    MotorSonucu s = servise_sor(mymemory_, [&](std::chrono::milliseconds en_cok) {
        return istemci_->mymemory(metin, mymemory_dili(kaynak), mymemory_dili(hedef), en_cok);
    });
    // A blank answer is turned into a failure before the check below, so the caller never takes it
    // for a translation.
    if (s.ceviri && !ceviri_metni::dolu_mu(*s.ceviri)) s = MotorSonucu::basarisiz("MyMemory bos yanit verdi", "BosYanit");
    if (s.ceviri) {
        son_motor_hatasi_.reset();
        return std::move(s.ceviri);
    }
    // There are no retries here: one unreachable answer shuts the service for the rest of the
    // batch, and the remaining lines get this result without a request.
    if (s.ulasilamadi) mymemory_.kapatan = s;
    son_motor_hatasi_ = motor_hatasi("MyMemory", s);
    return std::nullopt;
}

double Cevirmen::kalan_sure() const { return son_an_ - saat_->simdi(); }

bool Cevirmen::sure_icinde_uyu(double saniye) {
    // A pause as long as the time left is refused too, since nothing would remain for the request
    // after it.
    if (saniye >= kalan_sure()) return false;
    saat_->uyu(saniye);
    return true;
}

bool Cevirmen::kapali(const Servis& servis) const {
    // With 10 s left, a pause ending in 12 s shuts the service for this batch; one ending in 4 s
    // does not, and servise_sor sleeps it out first.
    return servis.kapatan || servis.bekle_bitis >= son_an_;
}

MotorSonucu Cevirmen::servise_sor(Servis& servis,
                                  const std::function<MotorSonucu(std::chrono::milliseconds)>& istek) {
    // A shut service answers with the failure that shut it, so each line still gets the real
    // reason without another request.
    if (servis.kapatan) return *servis.kapatan;
    if (servis.bekle_bitis >= son_an_) return servis.bekleten;
    const double bekle = servis.bekle_bitis - saat_->simdi();
    if (bekle > 0) saat_->uyu(bekle);
    // Whole milliseconds, rounded down: the request never outlasts the batch.
    const auto en_cok = std::chrono::milliseconds(static_cast<std::int64_t>(std::floor(kalan_sure() * 1000)));
    // Less than one whole millisecond left rounds down to 0; the request is then not made at all.
    if (en_cok.count() <= 0) return MotorSonucu::basarisiz(SURE_DOLDU, "SureDoldu");
    MotorSonucu s = guvenle([&] { return istek(en_cok); });
    if (s.zaman_asimi) {
        qCInfo(lcCevir) << servis.ad << "zaman asimina ugradi; bu ceviride bir daha sorulmayacak";
        servis.kapatan = s;
    }
    if (s.yeniden_dene && *s.yeniden_dene > 0) {
        // Honoured, but never longer than one batch's time: a year-long Retry-After must not
        // shut the service out for good.
        servis.bekle_bitis = saat_->simdi() + std::min(*s.yeniden_dene, TOPLAM_SURE);
        servis.bekleten = s;
    }
    return s;
}

void Cevirmen::istek_araligini_bekle() {
    std::lock_guard kilit(istek_kilidi_);
    // The lock is held through the sleep, so a second caller measures from the renewed time. If
    // the last pass was 0.2 s ago, this sleeps the missing 0.25 s.
    const double gecen = saat_->simdi() - son_istek_zamani_;
    if (gecen < EN_AZ_ARALIK) saat_->uyu(EN_AZ_ARALIK - gecen);
    son_istek_zamani_ = saat_->simdi();
}

// ---- Dictionary and cache --------------------------------------------------------------------

void Cevirmen::uyari_ekle(const std::string& metin) {
    // Adds to the warning instead of replacing it, so a dictionary warning and a cache warning can
    // stand side by side.
    if (!son_uyari_) {
        son_uyari_ = metin;
    } else if (son_uyari_->find(metin) == std::string::npos) {
        son_uyari_ = *son_uyari_ + " " + metin;
    }
    // Already there: left as it is, so a repeated warning never pushes out the others.
}

void Cevirmen::sozluk_yukle() {
    for (const std::string& u : sozluk_.yukle(sozluk_yolu_)) uyari_ekle(u);
}

void Cevirmen::sozlugu_tazele() {
    const auto zaman = Sozluk::dosya_zamani(sozluk_yolu_);
    // Without a readable file time the loaded terms stay in use. The times are compared for
    // difference only, so putting an older file back also counts as a change.
    if (!zaman || *zaman == sozluk_.zaman()) return;
    qCInfo(lcCevir) << "sozluk degisti, yeniden yukleniyor";
    sozluk_yukle();
    onbellek_yukle();
}

void Cevirmen::onbellek_yukle() {
    // Loaded with the signature of the dictionary file, the same value onbellegi_kaydet saves it
    // with; that ties the stored translations to the terms they were made under.
    if (onbellek_.yukle(onbellek_yolu_, sozluk_imzasi(sozluk_yolu_)).bozuk) uyari_ekle(Onbellek::BOZUK);
}

void Cevirmen::onbellegi_kaydet() {
    // Caught here because an exception passing on would reach toplu_cevir_sonuclu and cost the
    // batch its finished translations; a failed save costs only a warning.
    try {
        onbellek_.kaydet(onbellek_yolu_, sozluk_imzasi(sozluk_yolu_));
    } catch (const std::exception& e) {
        qCWarning(lcCevir) << "onbellek kaydedilemedi:" << e.what();
        uyari_ekle("Ceviri onbellegi kaydedilemedi: " + hata_ozeti(e));
    }
}

std::string Cevirmen::latin_kelimeleri_yerlestir(const std::string& metin, const LatinKorunanlar& korunanlar,
                                                 const std::string& hedef) const {
    if (korunanlar.empty()) return metin;
    // The kept words are looked up as English ones whatever the line's source: towards "tr" the
    // direction is "en_tr". A word without a term there goes back as it was written.
    const std::string yon = "en_" + ceviri_metni::kisa_kod(hedef);
    LatinKorunanlar karsiliklar = korunanlar;
    for (auto& [yer, kelime] : karsiliklar)
        if (const auto t = sozluk_.terim(yon, q(kelime))) kelime = u8(*t);
    return latin_kelimeleri_geri_koy(metin, karsiliklar);
}

}  // namespace tarvix
