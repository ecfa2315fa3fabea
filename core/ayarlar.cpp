/*
 * Maps the settings document to typed settings and back, and owns the live copy that the program
 * reads and changes. One table per settings struct is walked by small visitors that write
 * defaults, read values or compare documents. The owner publishes immutable snapshots: a change
 * first takes in edits made to the file from outside, then writes the file, then swaps the
 * snapshot and queues a notice for each changed key. While the file is unreadable or does not
 * parse, changes live in memory only.
 */
#include "core/ayarlar.h"

#include <QFileSystemWatcher>
#include <QLoggingCategory>

#include <type_traits>

#include "core/ayar.h"

namespace tarvix {

Q_LOGGING_CATEGORY(lcAyar, "tarvix.ayar")

namespace {

// The settings table: every key of the file in its order, with the member that holds it and, for
// a number, its range (ayar_siniri). The defaults, the typed reading, its bounds and the fresh
// file all come from here.
template <class A, class F>
    requires std::is_same_v<std::remove_const_t<A>, Ayarlar>
void alanlari_gez(A& a, F&& f) {
    // `f` gets the member itself, const when `a` is, so the same walk serves reading and writing.
    // A key missing from this table has no default, no typed value and no change notice.
    f("surec_adi", a.surec_adi);
    f("pencere_sinifi", a.pencere_sinifi);
    f("chat_kutusu", a.chat_kutusu);
    f("ocr_olcek", a.ocr_olcek, ayar_siniri::OCR_OLCEK);
    f("ocr_yeniden_orneklem", a.ocr_yeniden_orneklem);
    f("ocr_kontrast", a.ocr_kontrast);
    f("ocr_kenar_dolgu", a.ocr_kenar_dolgu, ayar_siniri::OCR_KENAR_DOLGU);
    f("guven_esigi", a.guven_esigi, ayar_siniri::GUVEN_ESIGI);
    f("kisayol_oku", a.kisayol_oku);
    f("kisayol_yaz", a.kisayol_yaz);
    f("kisayol_kilit", a.kisayol_kilit);
    f("kisayol_not", a.kisayol_not);
    f("kisayol_gizle", a.kisayol_gizle);
    f("kisayol_gecmis_yukari", a.kisayol_gecmis_yukari);
    f("kisayol_gecmis_asagi", a.kisayol_gecmis_asagi);
    f("guncelleme_deposu", a.guncelleme_deposu);
    f("cevirmen", a.cevirmen);
    f("kaynak_dil", a.kaynak_dil);
    f("hedef_dil", a.hedef_dil);
    f("gecmis_satir", a.gecmis_satir, ayar_siniri::GECMIS_SATIR);
    f("kayit_tut", a.kayit_tut);
    f("interception_klavye", a.interception_klavye);
    f("gonderme_gecikmeleri", a.gonderme_gecikmeleri);
    f("gonderim_dogrula", a.gonderim_dogrula);
    f("gonderim_dogrulama_gecikmesi", a.gonderim_dogrulama_gecikmesi, ayar_siniri::DOGRULAMA_GECIKMESI);
    f("gonderim_dogrulama_esigi", a.gonderim_dogrulama_esigi);
    f("parca_siniri", a.parca_siniri, ayar_siniri::PARCA_SINIRI);
    f("parca_arasi_bekleme", a.parca_arasi_bekleme, ayar_siniri::PARCA_ARASI_BEKLEME);
    f("varsayilan_kanal", a.varsayilan_kanal);
    f("son_ozel_hedefler", a.son_ozel_hedefler);
    f("chat_onek_temizleme", a.chat_onek_temizleme, ayar_siniri::CHAT_ONEK_TEMIZLEME);
    f("panel", a.panel);
    // Later addition: kept last so that files written by earlier releases keep their order.
    f("turkce_harfleri_sadelestir", a.turkce_harfleri_sadelestir);
    f("otomatik_oku", a.otomatik_oku);
    f("yazi_boyutu", a.yazi_boyutu, ayar_siniri::YAZI_BOYUTU);
    f("gizli_kanallar", a.gizli_kanallar);
    f("geri_ceviri", a.geri_ceviri);
    f("kendi_satirlarini_gizle", a.kendi_satirlarini_gizle);
    f("motor_sirasi", a.motor_sirasi);
    f("libretranslate_adresi", a.libretranslate_adresi);
    f("dil_modeli_adresi", a.dil_modeli_adresi);
    f("dil_modeli_adi", a.dil_modeli_adi);
    f("microsoft_bolgesi", a.microsoft_bolgesi);
    f("mymemory_eposta", a.mymemory_eposta);
    f("yerel_kanallar", a.yerel_kanallar);
    f("okuma_ornegi_kaydet", a.okuma_ornegi_kaydet);
}

template <class G, class F>
    requires std::is_same_v<std::remove_const_t<G>, GondermeGecikmeleri>
void alanlari_gez(G& g, F&& f) {
    f("one_alma", g.one_alma, ayar_siniri::GECIKME);
    f("chat_acilma", g.chat_acilma, ayar_siniri::GECIKME);
    f("yapistirma", g.yapistirma, ayar_siniri::GECIKME);
    f("onek_temizleme", g.onek_temizleme, ayar_siniri::GECIKME);
}

template <class P, class F>
    requires std::is_same_v<std::remove_const_t<P>, PanelAyari>
void alanlari_gez(P& p, F&& f) {
    f("x", p.x);
    f("y", p.y);
    f("genislik", p.genislik);
    f("yukseklik", p.yukseklik);
    f("saydamlik", p.saydamlik, ayar_siniri::SAYDAMLIK);
    f("kilitli", p.kilitli);
    f("oyuna_yapisik", p.oyuna_yapisik);
}

// Types stored as a map inside the file. Each one needs its own alanlari_gez, which the visitors
// call to go one level down.
template <class T>
concept IcIceAyar = std::is_same_v<T, GondermeGecikmeleri> || std::is_same_v<T, PanelAyari>;

// Member -> file value.
struct JsonaYaz {
    // The range is accepted only to fit the table's calls; values are written as the member holds
    // them.
    Json& hedef;
    template <class T>
    void operator()(const char* anahtar, const T& deger, AyarSiniri = {}) const {
        if constexpr (IcIceAyar<T>) {
            Json ic = Json::object();
            alanlari_gez(deger, JsonaYaz{ic});
            hedef[anahtar] = std::move(ic);
        } else {
            hedef[anahtar] = deger;
        }
    }
};

// A hotkey value as text, the way it would be printed; null prints as Python's None.
std::string basili_metin(const Json& deger) { return ayar::deger_metni(deger, "None"); }

// File value -> member, leniently: what cannot be used leaves the member at its default.
struct JsondanOku {
    // The member's type picks the overload. Only a reference is held, so the document must outlive
    // the walk.
    const Json& kaynak;
    void operator()(const char* anahtar, std::string& m) const {
        const auto it = kaynak.find(anahtar);
        if (it == kaynak.end()) return;
        // Hotkeys accept values that are not text: a JSON 5 is read as its printed form and null
        // as "None". Only an absent key keeps the default.
        if (std::string_view(anahtar).starts_with("kisayol_"))
            m = basili_metin(*it);
        else if (it->is_string())
            m = it->get<std::string>();
    }
    // The fallback is the member's current value, which is the default in a fresh Ayarlar. The
    // range is applied last, to whichever value was chosen.
    void operator()(const char* anahtar, std::int64_t& m, AyarSiniri sinir = {}) const {
        m = sinir.uygula(ayar::tam_sayi_ya_da(ayar::uye(kaynak, anahtar), m));
    }
    void operator()(const char* anahtar, double& m, AyarSiniri sinir = {}) const {
        m = sinir.uygula(ayar::sayi_ya_da(ayar::uye(kaynak, anahtar), m));
    }
    // A number counts as a switch: 0 is false, 0.5 or 1 is true. Text and null keep the default.
    void operator()(const char* anahtar, bool& m) const {
        const Json& d = ayar::uye(kaynak, anahtar);
        if (d.is_boolean())
            m = d.get<bool>();
        else if (d.is_number())
            m = d.get<double>() != 0.0;
    }
    // Taken as it stands, whatever its type, so code using such a member has to check the shape
    // itself.
    void operator()(const char* anahtar, Json& m) const {
        if (const auto it = kaynak.find(anahtar); it != kaynak.end()) m = *it;
    }
    // An array replaces the default list and loses its non-text elements: ["a", 3, "b"] gives "a"
    // and "b", and [] gives an empty list. Anything else keeps the default.
    void operator()(const char* anahtar, std::vector<std::string>& m) const {
        const Json& d = ayar::uye(kaynak, anahtar);
        if (!d.is_array()) return;
        m.clear();
        for (const auto& e : d)
            if (e.is_string()) m.push_back(e.get<std::string>());
    }
    template <IcIceAyar T>
    void operator()(const char* anahtar, T& m) const {
        const Json& d = ayar::uye(kaynak, anahtar);
        // Starts from the nested defaults, so {"x": 5} changes x alone.
        if (d.is_object()) alanlari_gez(m, JsondanOku{d});
    }
};

}  // namespace

// The result refers into this object and lives no longer than it does. A key that is no hotkey in
// the table yields a shared empty string, which looks the same as a hotkey set to empty text.
const std::string& Ayarlar::kisayol(std::string_view anahtar) const {
    static const std::string bos;
    const std::string* bulunan = &bos;
    alanlari_gez(*this, [&](const char* a, const auto& deger, AyarSiniri = {}) {
        // The lambda is instantiated for every member type; without the compile-time test, taking
        // a number's address as a string pointer would not compile.
        if constexpr (std::is_same_v<std::decay_t<decltype(deger)>, std::string>)
            if (anahtar == a && anahtar.starts_with("kisayol_")) bulunan = &deger;
    });
    return *bulunan;
}

Json varsayilan_belge() {
    Json belge = Json::object();
    const Ayarlar varsayilan;
    alanlari_gez(varsayilan, JsonaYaz{belge});
    return belge;
}

// The typed members are bounded and defaulted, but `belge` keeps the document as given, unknown
// keys and out-of-range values included. Saves start from `belge`, so those survive a change to
// another key.
Ayarlar ayarlari_oku(const Json& belge) {
    Ayarlar a;
    if (belge.is_object()) {
        alanlari_gez(a, JsondanOku{belge});
        a.belge = belge;
    } else {
        a.belge = varsayilan_belge();
    }
    return a;
}

// ---- The owner -------------------------------------------------------------------------------

AyarSahibi::AyarSahibi(std::filesystem::path dosya) : dosya_(std::move(dosya)) {
    ayar::AyarYuklemesi y = ayar::yukle_ayrintili(dosya_);
    if (y.okunamadi) {
        okunamadi_ = true;
        qCWarning(lcAyar, "%s okunamadi; dosyaya dokunulmuyor.", dosya_.string().c_str());
    }
    try {
        // Read again after the load, which may itself have written the file. The text is what
        // disaridan_al compares against to notice an outside edit.
        son_metin_ = ayar::dosyayi_oku(dosya_);
    } catch (const std::exception&) {
    }
    yayimla(std::move(y.belge));
}

bool AyarSahibi::okunamadi() const { return okunamadi_; }

AyarSahibi::AyarSahibi(Json belge, std::filesystem::path dosya) : dosya_(std::move(dosya)) {
    // A file that holds something else is taken in before the first change writes.
    son_metin_ = ayar::json_metni(belge);
    yayimla(std::move(belge));
}

AyarSahibi::~AyarSahibi() = default;

// Callers get a shared, constant snapshot: it stays valid and consistent while they hold it, even
// when a newer one is published meanwhile.
AyarAnligi AyarSahibi::anlik() const {
    std::lock_guard kilit(anlik_kilidi_);
    return anlik_;
}

// The new snapshot is built before the lock is taken, so readers wait only for the pointer swap.
// The first publication has no predecessor and sends no notice.
void AyarSahibi::yayimla(Json belge) {
    auto yeni = std::make_shared<const Ayarlar>(ayarlari_oku(belge));
    AyarAnligi eski;
    {
        std::lock_guard kilit(anlik_kilidi_);
        eski = std::exchange(anlik_, yeni);
    }
    if (eski) bildir(degisen_anahtarlar(eski->belge, yeni->belge));
}

// Compares the raw values of the table's top-level keys: a move of the panel from x 1 to x 5
// reports "panel", and a change to an unknown key reports nothing.
std::vector<std::string> degisen_anahtarlar(const Json& eski, const Json& yeni) {
    std::vector<std::string> v;
    const Ayarlar tablo;
    alanlari_gez(tablo, [&](const char* a, const auto&, AyarSiniri = {}) {
        if (ayar::uye(eski, a) != ayar::uye(yeni, a)) v.emplace_back(a);
    });
    return v;
}

void AyarSahibi::bildir(std::vector<std::string> anahtarlar) {
    if (anahtarlar.empty()) return;
    // Queued onto the notice's thread, so that a listener never runs inside a change (under the
    // owner's lock) or on a worker thread.
    QMetaObject::invokeMethod(
        bildirim_.get(),
        [b = bildirim_.get(), anahtarlar = std::move(anahtarlar)] {
            for (const auto& a : anahtarlar) emit b->degisti(QString::fromStdString(a));
        },
        Qt::QueuedConnection);
}

// Called with `kilit_` held. The text is recorded only after a successful write, so the next
// disaridan_al recognises the owner's own output, and a failed write leaves the snapshot and the
// recorded text as they were.
void AyarSahibi::yaz_ve_yayimla(Json belge) {
    // The player's file is not written over while it cannot be read or does not parse.
    if (okunamadi_ || taban_) {
        yayimla(std::move(belge));
        return;
    }
    const std::string metin = ayar::json_metni(belge);
    ayar::json_yaz(dosya_, belge);  // throws; then nothing is published
    son_metin_ = metin;
    yayimla(std::move(belge));
}

void AyarSahibi::degistir(std::string_view anahtar, Json deger) {
    std::lock_guard kilit(kilit_);
    // Takes in an outside edit first; otherwise the write below would put the old document over
    // it.
    disaridan_al();
    Json belge = anlik()->belge;
    belge[std::string(anahtar)] = std::move(deger);
    yaz_ve_yayimla(std::move(belge));
}

void AyarSahibi::degistir(std::string_view anahtar, std::string_view alt_anahtar, Json deger) {
    std::lock_guard kilit(kilit_);
    disaridan_al();
    Json belge = anlik()->belge;
    Json& ic = belge[std::string(anahtar)];
    // A value that is no map cannot hold a sub-key, so it is replaced by an empty map.
    if (!ic.is_object()) ic = Json::object();
    ic[std::string(alt_anahtar)] = std::move(deger);
    yaz_ve_yayimla(std::move(belge));
}

// `yap` runs under `kilit_` on the snapshot just brought up to date, so no other change through
// the owner can slip in between reading the old value and storing the new one. A result equal to
// the stored value skips the write.
void AyarSahibi::guncelle(std::string_view anahtar, const std::function<Json(const Ayarlar&)>& yap) {
    std::lock_guard kilit(kilit_);
    disaridan_al();
    const AyarAnligi simdi = anlik();
    Json deger = yap(*simdi);
    if (ayar::uye(simdi->belge, anahtar) == deger) return;
    Json belge = simdi->belge;
    belge[std::string(anahtar)] = std::move(deger);
    yaz_ve_yayimla(std::move(belge));
}

// True when a new document was published, false when the settings in use stay.
bool AyarSahibi::dosyadan_tazele() {
    std::lock_guard kilit(kilit_);
    return disaridan_al();
}

bool AyarSahibi::cozulemiyor() const {
    std::lock_guard kilit(kilit_);
    return cozulemeyen_.has_value();
}

namespace {

// `dosya` with what changed in memory since `taban` laid over it (one level into maps such as
// "panel"), so that a change made while the file did not parse survives its taking in.
Json ustune_koy(Json dosya, const Json& taban, const Json& bellek) {
    // With x 1, y 2 as the base, x 5, y 2 in memory and x 1, y 9 in the file, the result is x 5, y
    // 9. Only keys present in memory are visited, so a key missing there stays in the file's
    // document.
    for (auto it = bellek.begin(); it != bellek.end(); ++it) {
        const Json& eski = ayar::uye(taban, it.key());
        if (*it == eski) continue;
        Json& hedef = dosya[it.key()];
        if (it->is_object() && eski.is_object() && hedef.is_object()) {
            for (auto ic = it->begin(); ic != it->end(); ++ic)
                if (*ic != ayar::uye(eski, ic.key())) hedef[ic.key()] = *ic;
        } else {
            hedef = *it;
        }
    }
    return dosya;
}

}  // namespace

// Needs `kilit_` held by the caller. Compares the file with the last known text, parses it when it
// differs, and publishes it, merged with changes made in memory while it did not parse.
bool AyarSahibi::disaridan_al() {
    std::string metin;
    try {
        metin = ayar::dosyayi_oku(dosya_);
    } catch (const std::exception&) {
        return false;  // no file: what this owner holds is all there is, and its next write makes one
    }
    // Unchanged text is no reason to stop while `taban_` is set: a file restored to its old text
    // must still be merged with the changes waiting in memory.
    if (metin == son_metin_ && !okunamadi_ && !taban_) {
        cozulemeyen_.reset();
        return false;
    }
    std::optional<Json> belge = ayar::belge_coz(metin);
    if (!belge) {
        // An editor between two writes, or a typing mistake: the settings in use stay, and the
        // file is taken in once it parses.
        if (cozulemeyen_ != metin) qCWarning(lcAyar, "ayar.json cozulemedi; onceki ayarlar kullaniliyor.");
        // Remembering the broken text keeps the warning to one per distinct text, however often
        // the file is checked.
        cozulemeyen_ = std::move(metin);
        // Set at the first failure only, so it stays the state before any memory-only change.
        // While it is set, yaz_ve_yayimla does not write.
        if (!taban_) taban_ = anlik()->belge;
        return false;
    }
    cozulemeyen_.reset();
    son_metin_ = std::move(metin);
    // This flag and `taban_` must both be cleared before the merge is saved below, as either would
    // make yaz_ve_yayimla publish without writing.
    if (okunamadi_.exchange(false)) qCInfo(lcAyar, "ayar.json yeniden okunabiliyor; degisiklikler kaydediliyor.");
    if (const std::optional<Json> taban = std::exchange(taban_, std::nullopt); taban && *taban != anlik()->belge) {
        Json birlesik = ustune_koy(std::move(*belge), *taban, anlik()->belge);
        try {
            // Passes a copy, because the handler still needs the document if the write throws.
            yaz_ve_yayimla(birlesik);
        } catch (const std::exception& e) {
            qCWarning(lcAyar, "ayar.json yazilamadi: %s", e.what());
            // The merged values are used even though the disk refused them; the next change tries
            // to write the whole document again.
            yayimla(std::move(birlesik));
        }
        return true;
    }
    // Different text may hold the same document, for example after a change of spacing; that is no
    // change of settings.
    if (*belge == anlik()->belge) return false;
    qCInfo(lcAyar, "ayar.json disaridan degisti; yeni degerler kullaniliyor.");
    yayimla(std::move(*belge));
    return true;
}

// A default object whose member addresses identify settings: a caller names a setting by pointing
// at its member here.
const Ayarlar& AyarSahibi::ornek() {
    static const Ayarlar o;
    return o;
}

namespace {
// Matches by address, so `adres` must point into `yapi` itself; the same member of a snapshot or
// copy throws. The returned view refers to a string literal of the table and stays valid.
template <class A>
std::string_view adresin_anahtari(const A& yapi, const void* adres) {
    std::string_view bulunan;
    alanlari_gez(yapi, [&](const char* a, const auto& deger, AyarSiniri = {}) {
        if (static_cast<const void*>(&deger) == adres) bulunan = a;
    });
    if (bulunan.empty()) throw std::logic_error("ayar tablosunda olmayan uye");
    return bulunan;
}
}  // namespace

std::string_view AyarSahibi::anahtar_adi(const void* uye) { return adresin_anahtari(ornek(), uye); }

// The walk covers one level only, so members of the panel are looked up in the panel's own table.
std::string_view AyarSahibi::panel_anahtar_adi(const void* uye) { return adresin_anahtari(ornek().panel, uye); }

void AyarSahibi::kisayol_degistir(std::string_view anahtar, std::string metin) {
    const std::string& uye = ornek().kisayol(anahtar);
    // The test looks at the default value, so a hotkey is accepted only if its default is not
    // empty. It throws before anything is changed or written.
    if (uye.empty()) throw std::logic_error("kisayol anahtari degil: " + std::string(anahtar));
    degistir(anahtar_adi(&uye), Json(std::move(metin)));
}

}  // namespace tarvix
