#include "translation/dil.h"

#include <QRegularExpression>
#include <QStringView>

#include "core/json_dosya.h"
#include "core/klasorler.h"
#include "translation/metin.h"

namespace tarvix {

using ceviri_metni::q;
using ceviri_metni::u8;

namespace {

// Runs of letters: word characters other than decimal digits and the underscore.
const QRegularExpression& kelime_kalibi() {
    // Without the Unicode option, letters such as ğ or ş would not count as word characters and
    // would cut words apart. The pattern is compiled once and shared.
    static const QRegularExpression k(QStringLiteral("[^\\W\\d_]+"), QRegularExpression::UseUnicodePropertiesOption);
    return k;
}

// Both cases are listed because the line is searched as written, not lower-cased.
const QString TURKCE_HARFLER = QStringLiteral(u"ğışçöüĞİŞÇÖÜ");
// One known word is too little to decide on; a language needs at least this much evidence.
constexpr int EN_AZ_KANIT = 2;

// Spelled without Turkish letters, as often typed in chat: "cok" matches here, while "çok" counts
// through its letter ç.
const char* const TURKCE_KELIMELER[] = {
    "abi", "al", "ama", "at", "atarsan", "ayarla", "az", "bak", "bana", "bekle", "beklerim", "ben", "bende",
    "benim", "bes", "bir", "biri", "birisi", "biz", "bize", "bu", "bunu", "cikiyorum", "cok", "daha", "dakika",
    "dakka", "dort", "dur", "et", "etme", "evet", "gel", "gelirim", "gelirsen", "geliyorum", "gelsin", "giderim",
    "gidiyorum", "giriyorum", "git", "gorusuruz", "gunaydin", "guzel", "hala", "hangi", "hayir", "hemen", "icin",
    "iki", "ile", "iyi", "kac", "kanka", "kardes", "kasma", "kim", "kolay", "kotu", "lutfen", "merhaba", "naber",
    "nabersin", "napiyorsun", "nasil", "neden", "nerde", "nerede", "niye", "oldu", "olmaz", "olur", "olursa",
    "ona", "once", "onu", "onun", "parti", "saat", "sagol", "sagolun", "sana", "selam", "sen", "sende", "senin",
    "simdi", "siz", "size", "sonra", "su", "sunu", "tamam", "tamamdir", "tesekkur", "tesekkurler", "uc", "var",
    "varmi", "ve", "ver", "yap", "yaz", "yine", "yok", "yokmu", "zaten"};

const char* const INGILIZCE_KELIMELER[] = {
    "a", "again", "all", "already", "am", "an", "and", "any", "anyone", "are", "at", "back", "bad", "be", "been",
    "but", "buy", "can", "come", "could", "did", "do", "does", "dude", "for", "from", "get", "give", "go", "good",
    "guild", "guys", "had", "has", "have", "hello", "help", "here", "hey", "how", "in", "invite", "is", "join",
    "leader", "make", "man", "me", "mine", "my", "need", "nice", "no", "not", "of", "on", "or", "our", "party",
    "please", "room", "sell", "some", "someone", "sorry", "still", "take", "team", "thank", "thanks", "that", "the",
    "their", "there", "these", "they", "this", "those", "to", "wait", "want", "was", "we", "were", "what", "when",
    "where", "which", "who", "why", "will", "with", "would", "yes", "you", "your", "yours"};

// Simple lower-casing, one code point at a time.
QString kucult(QStringView s) {
    // No locale is involved, so "KIM" becomes "kim" and matches the list; Turkish rules would give
    // a dotless ı.
    QString sonuc;
    sonuc.reserve(s.size());
    for (char32_t c : s.toUcs4()) {
        const char32_t kucuk = QChar::toLower(c);
        sonuc.append(QString::fromUcs4(&kucuk, 1));
    }
    return sonuc;
}

}  // namespace

DilListeleri dil_listelerini_yukle(const std::filesystem::path& yol) {
    DilListeleri l;
    for (const char* k : TURKCE_KELIMELER) l.turkce.insert(k);
    for (const char* k : INGILIZCE_KELIMELER) l.ingilizce.insert(k);

    const Json veri = ayar::json_oku(yol, Json());
    // The null default stands for an unreadable file, and the built-in lists are returned as they
    // are.
    if (!veri.is_object()) return l;
    const Json& tr = ayar::uye(veri, "turkce");
    if (!tr.is_array()) return l;
    for (const auto& k : tr)
        if (k.is_string()) l.turkce.insert(u8(kucult(q(k.get<std::string>()))));
    const Json& en = ayar::uye(veri, "ingilizce");
    // The Turkish words read so far are kept, but the removal of shared words below is not
    // reached.
    if (!en.is_array()) return l;
    for (const auto& k : en)
        if (k.is_string()) l.ingilizce.insert(u8(kucult(q(k.get<std::string>()))));

    // A word in both lists, like the built-in "at", is no evidence for either language. Such words
    // are collected first, because erasing them inside the loop would invalidate its iterator.
    std::vector<std::string> ortak;
    for (const auto& k : l.turkce)
        if (l.ingilizce.count(k)) ortak.push_back(k);
    for (const auto& k : ortak) {
        l.turkce.erase(k);
        l.ingilizce.erase(k);
    }
    return l;
}

const DilListeleri& DIL_LISTELERI() {
    // Later changes to the file have no effect until the program restarts.
    static const DilListeleri l = dil_listelerini_yukle(ayar::VERI_KLASOR() / "diller.json");
    return l;
}

bool cevrilmeye_deger(std::string_view metin) {
    // Lengths are summed over the runs, so "a b" passes, while "a 1" has a single letter and does
    // not. Counting stops once two are found.
    qsizetype harf = 0;
    auto it = kelime_kalibi().globalMatch(q(metin));
    while (it.hasNext() && harf < 2) harf += it.next().capturedLength();
    return harf >= 2;
}

std::string dil_tahmini(std::string_view metin) { return dil_tahmini(metin, DIL_LISTELERI()); }

// Each known word is one point for its language. "merhaba abi" scores two for Turkish and gives
// "tr"; "selam guys" scores one each and stays undecided.
std::string dil_tahmini(std::string_view metin, const DilListeleri& listeler) {
    const QString m = q(metin);
    int kelime = 0, tr = 0, en = 0;
    auto it = kelime_kalibi().globalMatch(m);
    while (it.hasNext()) {
        const std::string k = u8(kucult(it.next().capturedView()));
        ++kelime;
        tr += static_cast<int>(listeler.turkce.count(k));
        en += static_cast<int>(listeler.ingilizce.count(k));
    }
    if (kelime == 0) return "";
    int ozel = 0;
    for (QChar c : m)
        if (TURKCE_HARFLER.contains(c)) ++ozel;
    // The bonus is fixed, however many such letters there are. One alone reaches the threshold,
    // but two English words balance it: "can you çok" is 2 against 2 and gives "".
    const int tr_kaniti = tr + (ozel > 0 ? 2 : 0);
    // The lead must be strict, so a tie falls through both tests and the line is sent for
    // translation rather than skipped on a guess.
    if (tr_kaniti >= EN_AZ_KANIT && tr_kaniti > en) return "tr";
    if (en >= EN_AZ_KANIT && en > tr_kaniti) return "en";
    return "";
}

}  // namespace tarvix
