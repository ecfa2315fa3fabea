// Sending a message: chunks, the single-line sequence, the prefix clearing, the clipboard step
// and the trace. The driver check and key strokes are in yaz_surucu.cpp, the window lookup and
// the foreground step in yaz_pencere.cpp.
#include "input/yaz.h"

#include <QChar>
#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <thread>

#include "core/klasorler.h"
#include "core/qmetin.h"
#include "input/yaz_ic.h"

namespace tarvix {

// Turns one text into one or more chat lines and reports each step in a trace. gonder freezes the
// settings, trims and cuts the text, then hands each piece to _tek_mesaj_gonder, which runs driver
// check, clipboard, window lookup, foreground and key sequence in that order and stops at the
// first failure. The key steps signal trouble by throwing; _diziyi_yaz turns that into a result
// after releasing the modifiers. The settings snapshot, the trace and the target window are
// members shared by these steps without a lock of their own, so sends must not overlap on one
// object.
Q_LOGGING_CATEGORY(lcYaz, "tarvix.yaz")

namespace {

constexpr const char* BOS_MESAJ = "Bos mesaj gonderilemez.";
constexpr const char* OYUN_YOK = "Oyun acik degil veya oyun penceresi bulunamadi.";
// Can state that the message was not sent because the last window check comes before the sending
// Enter; nothing after that Enter checks the window.
constexpr const char* OYUN_KAYBOLDU =
    "Oyun penceresi gönderim sırasında kayboldu; başka tuşa basılmadı, mesaj gönderilmedi.";
constexpr int PANO_DENEMESI = 3;
constexpr std::chrono::milliseconds PANO_ARASI{50};

using ortak_metin::kod_noktalari;
std::string utf8(std::u32string_view s) { return ortak_metin::u8(s); }

// Chat text trimmed of Qt's blanks, as the game's chat line sees them.
bool bosluk_mu(char32_t c) { return QChar::isSpace(c); }
// A text of blanks only moves `bas` to the end, so the result is empty rather than out of range.
std::u32string kirp(const std::u32string& s) {
    std::size_t bas = 0, son = s.size();
    while (bas < son && bosluk_mu(s[bas])) ++bas;
    while (son > bas && bosluk_mu(s[son - 1])) --son;
    return s.substr(bas, son - bas);
}

}  // namespace

namespace yaz_ic {

// Counts code points, not bytes: "ğ" takes two bytes in UTF-8 but counts as one.
std::size_t uzunluk(const std::string& s) { return kod_noktalari(s).size(); }

}  // namespace yaz_ic

// ---- Construction ------------------------------------------------------------------------------

Yazici::Yazici(bool kuru_calisma_, YaziciOrtami ortam) : kuru_calisma(kuru_calisma_), o_(std::move(ortam)) {
    if (o_.veri_klasoru.empty()) o_.veri_klasoru = ayar::VERI_KLASOR();
    if (o_.surucu_klasoru.empty()) o_.surucu_klasoru = ayar::KLASOR() / "surucu";
    // The move must come before the load below, which looks in the driver folder. A failed move is
    // only logged, and loading is still tried.
    if (auto neden = surucuyu_tasi(o_.veri_klasoru, o_.surucu_klasoru))
        qCWarning(lcYaz, "surucu kutuphanesi tasinamadi: %s", neden->c_str());
    // A driver that fails to load does not stop construction. The reason is kept in
    // yukleme_hatasi_ and comes back as the send's failure text when surucu_hazir finds no loaded
    // driver.
    try {
        yukleme_hatasi_ = o_.klavye.yukle(o_.surucu_klasoru, o_.veri_klasoru);
    } catch (const std::exception& e) {
        yukleme_hatasi_ = e.what();
    }
    if (yukleme_hatasi_) qCWarning(lcYaz, "%s yuklenemedi: %s", _ad().c_str(), yukleme_hatasi_->c_str());
}

// Destroying a joinable std::thread ends the program, and the detection thread still uses the
// driver that o_ refers to, so it has to finish first.
Yazici::~Yazici() {
    if (algilama_.joinable()) algilama_.join();
}

// Takes a snapshot only when none exists yet, for steps called outside gonder. The reference
// points into the held snapshot, so don't keep it past the next gonder, which replaces that
// snapshot.
const Ayarlar& Yazici::_ayar() {
    if (!gonderim_ayari_) gonderim_ayari_ = o_.ayarlar.anlik();
    return *gonderim_ayari_;
}

// ---- Chunks ------------------------------------------------------------------------------------

std::vector<std::string> Yazici::_parcala(const std::string& metin, int sinir) {
    const std::u32string m = kod_noktalari(metin);
    // A limit below 1 would make the cutting loop below remove nothing and run forever.
    const std::size_t s = static_cast<std::size_t>(std::max(sinir, 1));
    // Only a text that fits keeps its inner spacing; a longer one is rebuilt from its words with
    // single spaces between them.
    if (m.size() <= s) return {metin};

    std::vector<std::u32string> kelimeler;
    for (std::size_t i = 0; i < m.size();) {
        while (i < m.size() && bosluk_mu(m[i])) ++i;
        const std::size_t bas = i;
        while (i < m.size() && !bosluk_mu(m[i])) ++i;
        if (i > bas) kelimeler.push_back(m.substr(bas, i - bas));
    }

    std::vector<std::string> parcalar;
    std::u32string guncel;
    for (std::u32string kelime : kelimeler) {
        // With a limit of 5, a 12-letter word gives pieces of 5 and 5, and the remaining 2 letters
        // go on as an ordinary word that later words may join.
        while (kelime.size() > s) {
            // The words gathered so far go out before the pieces of the long word, which keeps the
            // text in order.
            if (!guncel.empty()) {
                parcalar.push_back(utf8(guncel));
                guncel.clear();
            }
            parcalar.push_back(utf8(kelime.substr(0, s)));
            kelime.erase(0, s);
        }
        if (guncel.empty()) {
            // The 1 is the joining space. With a limit of 10, "merhaba" and "ne" make 7 + 1 + 2 =
            // 10 and share a chunk; "merhaba" and "sen" make 11, so "sen" starts the next one.
            guncel = kelime;  // may be empty after cutting a word of a multiple of `sinir`
        } else if (guncel.size() + 1 + kelime.size() <= s) {
            guncel += U' ';
            guncel += kelime;
        } else {
            parcalar.push_back(utf8(guncel));
            guncel = kelime;
        }
    }
    if (!guncel.empty()) parcalar.push_back(utf8(guncel));
    return parcalar;
}

// ---- Sending -----------------------------------------------------------------------------------

std::string turkce_harfleri_sadelestir(const std::string& metin) {
    // Each letter maps to exactly one letter, so the length in code points, and with it the
    // chunking, is the same before and after.
    static const std::pair<char32_t, char32_t> karsiliklar[] = {
        {U'ç', U'c'}, {U'ğ', U'g'}, {U'ı', U'i'}, {U'ö', U'o'}, {U'ş', U's'}, {U'ü', U'u'},
        {U'Ç', U'C'}, {U'Ğ', U'G'}, {U'I', U'I'}, {U'İ', U'I'}, {U'Ö', U'O'}, {U'Ş', U'S'}, {U'Ü', U'U'},
    };
    std::u32string k = kod_noktalari(metin);
    for (char32_t& c : k)
        for (const auto& [turkce, sade] : karsiliklar)
            if (c == turkce) c = sade;
    return utf8(k);
}

SonucCifti Yazici::gonder(const std::string& metin_girdisi, const std::string& onek_girdisi) {
    son_parcalar_.clear();
    // One snapshot for the whole message: a change (the settings window, a hand edit) takes
    // effect on the next one.
    gonderim_ayari_ = o_.ayarlar.anlik();
    try {
        const bool sade = _ayar().turkce_harfleri_sadelestir;
        const std::string metin = sade ? turkce_harfleri_sadelestir(metin_girdisi) : metin_girdisi;
        const std::string onek = sade ? turkce_harfleri_sadelestir(onek_girdisi) : onek_girdisi;
        const std::u32string kirpik = kirp(kod_noktalari(metin));
        if (kirpik.empty()) {
            // _tek_mesaj_gonder, which normally clears the trace, is not reached here; without
            // this the previous message's trace would remain.
            son_iz_.clear();
            return {false, BOS_MESAJ};
        }
        const int parca_siniri = static_cast<int>(_ayar().parca_siniri);
        // The prefix is repeated on each line, so it comes off the limit: 100 with a 3-character
        // prefix leaves 97 for text. The floor of 20 keeps a long prefix or a small limit from
        // cutting the text into tiny pieces.
        const int sinir = std::max(20, parca_siniri - static_cast<int>(yaz_ic::uzunluk(onek)));
        const auto parcalar = _parcala(utf8(kirpik), sinir);
        if (parcalar.size() == 1) {
            SonucCifti sonuc = _tek_mesaj_gonder(onek + parcalar.front());
            if (sonuc.first) son_parcalar_ = parcalar;
            return sonuc;
        }

        // Each _tek_mesaj_gonder call clears son_iz_ and restarts its clock, so the traces are
        // gathered here and the times in the joined trace begin again near zero for each chunk.
        std::vector<std::string> toplam_iz;
        for (std::size_t i = 0; i < parcalar.size(); ++i) {
            if (i > 0) _uyu(std::chrono::milliseconds(_ayar().parca_arasi_bekleme));
            const auto [basarili, mesaj] = _tek_mesaj_gonder(onek + parcalar[i]);
            toplam_iz.insert(toplam_iz.end(), son_iz_.begin(), son_iz_.end());
            // Lines already sent cannot be taken back. If the second of three chunks fails,
            // son_parcalar_ holds the first, the text names chunk 2 and the third is not tried.
            if (!basarili) {
                son_iz_ = std::move(toplam_iz);
                return {false, std::to_string(i + 1) + ". parca gonderilemedi: " + mesaj};
            }
            son_parcalar_.push_back(parcalar[i]);
        }
        son_iz_ = std::move(toplam_iz);
        return {true, "Mesaj " + std::to_string(parcalar.size()) + " parca halinde gonderildi."};
    } catch (const std::exception& e) {
        qCWarning(lcYaz, "Gonderme beklenmedik bicimde kesildi: %s", e.what());
        return {false, "Mesaj gonderilemedi; beklenmeyen bir hata olustu."};
    }
}

SonucCifti Yazici::_tek_mesaj_gonder(const std::string& metin) {
    son_iz_.clear();
    iz_baslangici_ = std::chrono::steady_clock::now();
    try {
        if (kirp(kod_noktalari(metin)).empty()) return {false, BOS_MESAJ};

        // Checked before the clipboard is touched, so a missing driver does not cost the user
        // their clipboard contents.
        auto [hazir, surucu_mesaji] = surucu_hazir();
        _ize_ekle(surucu_mesaji);
        if (!hazir) return {false, surucu_mesaji};

        auto [panoda, pano_mesaji] = _panoya_koy(metin);
        _ize_ekle(pano_mesaji);
        if (!panoda) return {false, pano_mesaji};

        const auto pencere = pencere_bilgisi();
        if (!pencere) {
            _ize_ekle(OYUN_YOK);
            return {false, OYUN_YOK};
        }
        _ize_ekle("Oyun bulundu: hwnd=" + std::to_string(pencere->hwnd) + ", baslik=\"" + pencere->baslik + "\".");

        auto [onde, on_mesaji] = _one_getir(pencere->hwnd);
        if (!onde) {
            _ize_ekle(on_mesaji);
            return {false, on_mesaji};
        }

        return _diziyi_yaz(pencere->hwnd);
    } catch (const std::exception& e) {
        _ize_ekle(std::string("Beklenmeyen hata: ") + e.what());
        return {false, "Mesaj gonderilemedi; beklenmeyen bir hata olustu."};
    }
}

// Failures of the sequence are only noted at first. After the release they are reported by rank: a
// failed release, then a lost window, then any other key error, since a stuck modifier is what the
// user must act on.
SonucCifti Yazici::_diziyi_yaz(platform::PencereKimligi hwnd) {
    // A failed key step is kept until the modifiers are released: a Ctrl left down would
    // turn the user's next keys into shortcuts.
    hedef_pencere_ = hwnd;
    std::optional<std::string> ana_hata;
    std::optional<std::string> kayip;
    try {
        _bekle("one_alma", &GondermeGecikmeleri::one_alma);
        _tus_dizisi();
    } catch (const yaz_ic::OyunKayboldu& e) {
        // OyunKayboldu derives from std::runtime_error, so this handler must stay ahead of the
        // std::exception one or a lost window would be reported as a driver failure.
        kayip = e.what();
    } catch (const std::exception& e) {
        ana_hata = e.what();
    } catch (...) {
        ana_hata = "bilinmeyen hata";
    }
    // The release below runs even when the window is gone, because key-ups are sent without a
    // window check.
    hedef_pencere_ = 0;
    if (const auto birakma_hatasi = _degistiricileri_birak()) {
        _ize_ekle("Guvenlik birakmasi basarisiz: " + *birakma_hatasi);
        return {false, "Tuslar guvenle birakilamadi; Ctrl, Shift ve Alt'a basip birakin."};
    }
    if (kayip) {
        _ize_ekle("Oyun penceresi kayboldu (" + *kayip + "); dizi durduruldu.");
        return {false, OYUN_KAYBOLDU};
    }
    if (ana_hata) {
        _ize_ekle("Tus iletimi basarisiz: " + *ana_hata);
        return {false, "Mesaj gonderilemedi; " + _ad() + " tus iletimi basarisiz."};
    }
    _ize_ekle("Gonderme dizisi tamamlandi.");
    if (kuru_calisma) return {true, "Kuru calisma tamamlandi; hicbir tus gonderilmedi."};
    return {true, "Mesaj oyuna gonderildi."};
}

// Must run under _diziyi_yaz, which sets the target window and releases Ctrl if a step throws
// between its down and up. The checks follow the waits, because focus can change while the
// sequence sleeps.
void Yazici::_tus_dizisi() {
    _oyun_onde_mi();
    _tusa_bas("enter");
    _bekle("chat_acilma", &GondermeGecikmeleri::chat_acilma);
    _onceki_oneki_temizle();
    _oyun_onde_mi();
    _tus_asagi("ctrl");
    _tusa_bas("v");
    _tus_yukari("ctrl");
    _bekle("yapistirma", &GondermeGecikmeleri::yapistirma);
    _oyun_onde_mi();
    _tusa_bas("enter");
}

void Yazici::_oyun_onde_mi() {
    // Keys go to whatever window is in front: once the game has closed or lost the foreground,
    // the next key would edit another program's text.
    if (kuru_calisma || hedef_pencere_ == 0) return;
    // A failed query counts as a lost window: without proof that the game is in front, the
    // sequence stops.
    bool var = false;
    platform::PencereKimligi on = 0;
    try {
        var = o_.on_plan.pencere_mi(hedef_pencere_);
        if (var) on = o_.on_plan.on_pencere();
    } catch (const std::exception& e) {
        throw yaz_ic::OyunKayboldu(std::string("on plan okunamadi: ") + e.what());
    }
    if (!var) throw yaz_ic::OyunKayboldu("pencere kapandi");
    if (on != hedef_pencere_) throw yaz_ic::OyunKayboldu("on planda baska pencere: " + std::to_string(on));
}

void Yazici::_onceki_oneki_temizle() {
    const std::int64_t adet = _ayar().chat_onek_temizleme;
    if (adet == 0) return;
    _ize_ekle("Onek temizleme: " + std::to_string(adet) + " kez geri silme.");
    for (std::int64_t i = 0; i < adet; ++i) {
        // Checked on every round, since each one ends with a wait during which focus can move.
        _oyun_onde_mi();
        _tusa_bas("backspace");
        _bekle("onek_temizleme", &GondermeGecikmeleri::onek_temizleme);
    }
}

// A reason from kullanilamama_nedeni ends the step at once. Only a failed write is retried: three
// tries with a 50 ms pause after the first and second, so 100 ms of waiting at most.
SonucCifti Yazici::_panoya_koy(const std::string& metin) {
    std::optional<std::string> neden;
    try {
        neden = o_.pano.kullanilamama_nedeni();
    } catch (const std::exception& e) {
        neden = e.what();
    }
    if (neden) return {false, "Pano kullanilamiyor: " + *neden};

    std::string son_hata;
    for (int deneme = 1; deneme <= PANO_DENEMESI; ++deneme) {
        std::optional<std::string> hata;
        try {
            hata = o_.pano.metin_koy(metin);
        } catch (const std::exception& e) {
            hata = e.what();
        }
        if (!hata) return {true, "Metin panoya kopyalandi."};
        son_hata = *hata;
        if (deneme < PANO_DENEMESI) _uyu(PANO_ARASI);
    }
    const std::string ek = son_hata.empty() ? std::string() : " (" + son_hata + ")";
    return {false, "Pano su anda baska bir uygulama tarafindan kullaniliyor" + ek + "."};
}

// The member pointer picks the delay from the message's snapshot; `ad` serves only the trace and
// has to be kept in step with it by hand.
void Yazici::_bekle(const char* ad, std::int64_t GondermeGecikmeleri::*gecikme) {
    const std::int64_t ms = _ayar().gonderme_gecikmeleri.*gecikme;
    _ize_ekle(std::string("Bekleme ") + ad + ": " + std::to_string(ms) + " ms.");
    _uyu(std::chrono::milliseconds(ms));
}

void Yazici::_ize_ekle(const std::string& metin) {
    // Seconds since the current line began, on a clock that system time changes do not affect; a
    // quarter of a second shows as "+0.250 sn | ".
    const double gecen =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - iz_baslangici_).count();
    char zaman[32];
    std::snprintf(zaman, sizeof zaman, "+%.3f sn | ", gecen);
    son_iz_.push_back(zaman + metin);
    // The trace of each step, for a player's log when a send goes wrong.
    qCDebug(lcYaz, "%s", son_iz_.back().c_str());
}

void Yazici::_uyu(std::chrono::milliseconds sure) {
    if (o_.uyu)
        o_.uyu(sure);
    else
        std::this_thread::sleep_for(sure);
}

// Error texts are built with this name, also outside any try block, so a throwing driver yields a
// fixed name instead of a second failure.
std::string Yazici::_ad() const {
    try {
        return o_.klavye.ad();
    } catch (...) {
        return "Interception";
    }
}

}  // namespace tarvix
