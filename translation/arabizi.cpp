/*
 * Decides whether a chat line is Arabic typed in Latin letters and digits, and rewrites such a
 * line in Arabic script. The decision adds up evidence from word lists and from letter-digit
 * mixes, against a threshold that rises with line length. The rewrite swaps game words for
 * numbered TRVLAT placeholders and records them in the result's map; everything else Latin goes
 * through a word dictionary, then a letter table. That map must travel with the text, because the
 * last function needs it to put the Latin words back.
 */
#include "translation/arabizi.h"

#include <QRegularExpression>

#include <array>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "translation/metin.h"

namespace tarvix {

using ceviri_metni::q;
using ceviri_metni::u8;

namespace {

// Reached by one strong word (2 points) or by two different weak words (1 point each).
constexpr int EN_AZ_KANIT = 2;
// From five words up, a line needs 3 points, so one strong word among four unknown ones is not
// enough.
constexpr int UZUN_SATIR_KELIME_SAYISI = 5;
constexpr int UZUN_SATIR_KANITI = 3;
constexpr int EN_KISA_KARISIM = 4;

// Strong evidence, 2 points per distinct word. Entries must be lower-case, since lookups use
// lower-cased text, and must stay out of the weak list, or the word would score 3.
const std::unordered_set<std::string_view> KESIN_KELIMELER = {
    "3ala", "3andak", "3andi", "3atini", "3auz", "3awz", "3ayez", "5alas", "7abibi", "a3teni", "a5i", "aiwa",
    "akhi", "akhy", "aro7", "arou7", "aywa", "ba3d", "ba3den", "bade", "badi", "badna", "bardo", "bdi", "bdna",
    "brdo", "da2aye2", "daqayeq", "delwa2ti", "dlw2ty", "e7na", "ehna", "eish", "enta", "ente", "enti", "ento",
    "esh", "feen", "fein", "habibi", "hala2", "halla2", "inshallah", "kaman", "keda", "keefak", "kefak", "khalas",
    "kifak", "kteer", "ktir", "la2", "laish", "lazem", "leish", "m3ak", "m3aya", "ma3ak", "ma3lesh", "maalesh",
    "mabrouk", "mesh", "mish", "momken", "msh", "mumkin", "nrou7", "sa7", "sa77", "sawany", "sho", "shu",
    "shukran", "shway", "shwaya", "swany", "ta3a", "ta3al", "tayeb", "tayyeb", "walla", "wallah", "ween", "wein",
    "ya3ni", "yalla"};

// Weak evidence, 1 point each: short words that other languages or names also use, so one alone
// never decides.
const std::unordered_set<std::string_view> ZAYIF_KELIMELER = {
    "ajey", "aji", "al", "ana", "el", "fee", "fi", "fy", "hena", "heya", "hnak", "hon", "howa", "il", "jib", "kda",
    "la", "men", "min", "mn", "sa3a", "tamam", "zay"};

// Words held in Latin letters during the rewrite. This list wins over the dictionary: "min" counts
// as weak evidence above, yet stays "min" in the output.
const std::unordered_set<std::string_view> KORUNAN_KELIMELER = {
    "academy", "afk", "alchemy", "berserk", "boss", "brb", "buff", "cap", "drop", "dw", "elixir", "exp", "ftw",
    "gg", "gm", "gold", "guild", "hp", "hunter", "invite", "item", "job", "join", "kick", "leader", "leave",
    "level", "lol", "lvl", "min", "mob", "moon", "mp", "nab", "no", "noob", "npc", "ok", "parti", "party", "plus",
    "pm", "premium", "pro", "pt", "pvp", "quest", "reverse", "seal", "sec", "silk", "skill", "sox", "sp", "spot",
    "star", "stone", "sun", "thief", "trade", "union", "unique", "wtb", "wts", "wtt", "xd", "yes", "zerk"};

// Two-character entries first, then digits, then letters: the first entry whose Latin text starts
// at a position wins.
const std::pair<std::string_view, std::string_view> CEVRIM_TABLOSU[] = {
    {"sh", "ش"},
    {"ch", "تش"},
    {"th", "ث"},
    {"kh", "خ"},
    {"gh", "غ"},
    {"dh", "ذ"},
    {"ph", "ف"},
    {"aa", "ا"},
    {"ee", "ي"},
    {"ii", "ي"},
    {"oo", "و"},
    {"ou", "و"},
    {"uu", "و"},
    {"7'", "خ"},
    {"3'", "غ"},
    {"6'", "ظ"},
    {"9'", "ض"},
    {"5'", "خ"},
    {"2", "أ"},
    {"3", "ع"},
    {"5", "خ"},
    {"6", "ط"},
    {"7", "ح"},
    {"9", "ص"},
    {"a", "ا"},
    {"b", "ب"},
    {"c", "ك"},
    {"d", "د"},
    {"e", "ي"},
    {"f", "ف"},
    {"g", "ج"},
    {"h", "ه"},
    {"i", "ي"},
    {"j", "ج"},
    {"k", "ك"},
    {"l", "ل"},
    {"m", "م"},
    {"n", "ن"},
    {"o", "و"},
    {"p", "ب"},
    {"q", "ق"},
    {"r", "ر"},
    {"s", "س"},
    {"t", "ت"},
    {"u", "و"},
    {"v", "ف"},
    {"w", "و"},
    {"x", "كس"},
    {"y", "ي"},
    {"z", "ز"},
};

// Whole-word spellings, tried before the letter table, which would turn "el" into yeh-lam instead
// of the article alef-lam. The list is independent of the evidence lists: "sah" is translated here
// but scores nothing, while "nrou7" scores but is spelled by letters.
const std::unordered_map<std::string_view, std::string_view> KELIME_ESLEMELERI = {
    {"el", "ال"},
    {"al", "ال"},
    {"il", "ال"},
    {"ana", "أنا"},
    {"enta", "أنت"},
    {"ente", "أنت"},
    {"enti", "أنتِ"},
    {"ehna", "إحنا"},
    {"e7na", "إحنا"},
    {"ento", "أنتم"},
    {"mn", "من"},
    {"men", "من"},
    {"min", "من"},
    {"fi", "في"},
    {"fee", "في"},
    {"fy", "في"},
    {"mesh", "مش"},
    {"mish", "مش"},
    {"msh", "مش"},
    {"shu", "شو"},
    {"sho", "شو"},
    {"eish", "ايش"},
    {"esh", "ايش"},
    {"wein", "وين"},
    {"ween", "وين"},
    {"fein", "فين"},
    {"feen", "فين"},
    {"yalla", "يلا"},
    {"khalas", "خلاص"},
    {"5alas", "خلاص"},
    {"habibi", "حبيبي"},
    {"7abibi", "حبيبي"},
    {"akhi", "أخي"},
    {"a5i", "أخي"},
    {"akhy", "أخي"},
    {"shukran", "شكرا"},
    {"aywa", "ايوه"},
    {"aiwa", "ايوه"},
    {"la", "لا"},
    {"la2", "لأ"},
    {"sa7", "صح"},
    {"sah", "صح"},
    {"tamam", "تمام"},
    {"ma3lesh", "معلش"},
    {"maalesh", "معلش"},
    {"ya3ni", "يعني"},
    {"wallah", "والله"},
    {"walla", "والله"},
    {"mumkin", "ممكن"},
    {"momken", "ممكن"},
    {"lazem", "لازم"},
    {"3andi", "عندي"},
    {"3andak", "عندك"},
    {"3ala", "على"},
    {"3ayez", "عايز"},
    {"3awz", "عاوز"},
    {"3auz", "عاوز"},
    {"bdi", "بدي"},
    {"badi", "بدي"},
    {"bade", "بدي"},
    {"bdna", "بدنا"},
    {"badna", "بدنا"},
    {"kaman", "كمان"},
    {"ba3d", "بعد"},
    {"ba3den", "بعدين"},
    {"brdo", "برضو"},
    {"bardo", "برضو"},
    {"kda", "كده"},
    {"keda", "كده"},
    {"daqayeq", "دقايق"},
    {"da2aye2", "دقايق"},
    {"sa3a", "ساعة"},
    {"sawany", "ثواني"},
    {"swany", "ثواني"},
    {"m3ak", "معاك"},
    {"ma3ak", "معاك"},
    {"m3aya", "معايا"},
    {"arou7", "أروح"},
    {"aro7", "أروح"},
    {"ta3al", "تعال"},
    {"ta3a", "تعال"},
    {"halla2", "هلأ"},
    {"hala2", "هلأ"},
    {"delwa2ti", "دلوقتي"},
    {"kteer", "كتير"},
    {"ktir", "كتير"},
    {"shwaya", "شوية"},
    {"shway", "شوية"},
    {"inshallah", "ان شاء الله"},
    {"mabrouk", "مبروك"},
    {"kifak", "كيفك"},
    {"kefak", "كيفك"},
    {"tayeb", "طيب"},
    {"tayyeb", "طيب"},
};

const QRegularExpression& harf_rakam_karisimi() {
    // The lookahead wants the token's first digit to be 2, 3, 5, 6 or 7, so "lvl90" does not
    // match. With Unicode properties on, the lookbehind also refuses a start right behind a
    // non-ASCII letter.
    static const QRegularExpression k(QStringLiteral("(?<![\\w])(?=[a-z]*[23567])[a-z0-9]*[a-z][a-z0-9]*"),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::UseUnicodePropertiesOption);
    return k;
}

const QRegularExpression& latin_oge() {
    // Every match holds at least one letter, so a bare number such as "90" stays as typed. A match
    // that starts with a digit or apostrophe ends at its last letter: "'gg2" gives "'gg" and
    // leaves the 2 outside.
    static const QRegularExpression k(QStringLiteral("[A-Za-z][A-Za-z0-9']*|[A-Za-z0-9']*[A-Za-z]"));
    return k;
}

const QRegularExpression& yer_tutucu_kalibi() {
    // Accepts changed case and added white space, so "trvlat 0" is still recognised as TRVLAT0.
    static const QRegularExpression k(QStringLiteral("TRVLAT\\s*([0-9]+)"), QRegularExpression::CaseInsensitiveOption |
                                                                             QRegularExpression::UseUnicodePropertiesOption);
    return k;
}

// Chat text that looks like a placeholder of either kind: kept as written, never rewritten.
const QRegularExpression& yer_tutucu_benzeri() {
    static const QRegularExpression k(QStringLiteral("(?:TRVLAT|TRVTERM)\\s*[0-9]+"),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::UseUnicodePropertiesOption);
    return k;
}

bool ascii_harf(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

using ortak_metin::ascii_kucuk;

// Words: runs of Latin letters, digits and apostrophes, lower-cased.
std::vector<std::string> kelimeler(std::string_view metin) {
    std::vector<std::string> v;
    std::string k;
    for (char c : metin) {
        // Bytes of non-ASCII UTF-8 characters fail all three tests and therefore separate words.
        if (ascii_harf(c) || (c >= '0' && c <= '9') || c == '\'') {
            k += ascii_kucuk(c);
        } else if (!k.empty()) {
            v.push_back(std::move(k));
            // A moved-from string has unspecified content, so it is emptied before the next word
            // is gathered.
            k.clear();
        }
    }
    if (!k.empty()) v.push_back(std::move(k));
    return v;
}

std::string kelimeyi_cevir(std::string_view oge) {
    const std::string k = ascii_kucuk(oge);
    if (auto it = KELIME_ESLEMELERI.find(k); it != KELIME_ESLEMELERI.end()) return std::string(it->second);
    std::string sonuc;
    for (size_t i = 0; i < k.size();) {
        bool bulundu = false;
        // Scans left to right and takes the first fitting entry: "nrou7" splits into n, r, ou, 7.
        // Were "o" listed before "ou", the pair would give two letters instead of one.
        for (const auto& [latin, arap] : CEVRIM_TABLOSU) {
            if (std::string_view(k).substr(i).starts_with(latin)) {
                sonuc += arap;
                i += latin.size();
                bulundu = true;
                break;
            }
        }
        // 0, 1, 4, 8 and a lone apostrophe have no entry; they are copied, which also keeps the
        // loop advancing.
        if (!bulundu) sonuc += k[i++];
    }
    return sonuc;
}

}  // namespace

bool arabizi_mi(std::string_view metin) {
    if (metin.empty()) return false;
    const std::vector<std::string> tum = kelimeler(metin);
    // Repeats score once, so "ana ana" has 1 point and fails, but they still count towards the
    // line length taken from `tum`.
    const std::unordered_set<std::string> farkli(tum.begin(), tum.end());
    int kanit = 0;

    auto it = harf_rakam_karisimi().globalMatch(q(metin));
    while (it.hasNext()) {
        const std::string belirtec = ascii_kucuk(u8(it.next().captured(0)));
        // Listed words are scored in the loop below; counting them here too would give "ma3lesh" 4
        // points and let it carry a long line alone.
        if (KESIN_KELIMELER.count(belirtec) || ZAYIF_KELIMELER.count(belirtec)) continue;
        int harf = 0;
        for (char c : belirtec) harf += ascii_harf(c) ? 1 : 0;
        // An unlisted mix such as "m7tag" (five characters, four letters) adds 2 points, once per
        // line however many there are.
        if (static_cast<int>(belirtec.size()) >= EN_KISA_KARISIM && harf >= 2) {
            kanit += 2;
            break;
        }
    }
    for (const auto& k : farkli) {
        if (KESIN_KELIMELER.count(k)) kanit += 2;
        if (ZAYIF_KELIMELER.count(k)) kanit += 1;
    }
    // "yalla join" has 2 points in two words and passes; "yalla join us right now" has the same 2
    // in five words and fails.
    const int esik = static_cast<int>(tum.size()) >= UZUN_SATIR_KELIME_SAYISI ? UZUN_SATIR_KANITI : EN_AZ_KANIT;
    return kanit >= esik;
}

namespace {

QString yer_tut(ArapYazisi& sonuc, const std::string& oge) {
    // The map's size before insertion is the next free index, so entries must not be removed while
    // a line is being rewritten. Each occurrence gets its own number: "gg gg" becomes TRVLAT0
    // TRVLAT1.
    const std::string yer = "TRVLAT" + std::to_string(sonuc.korunanlar.size());
    sonuc.korunanlar[yer] = oge;
    return q(yer);
}

// One stretch without placeholder look-alikes: its Latin words in Arabic letters, game words held.
QString parcayi_yaz(ArapYazisi& sonuc, const QString& m) {
    QString cikti;
    qsizetype son = 0;
    auto it = latin_oge().globalMatch(m);
    while (it.hasNext()) {
        const auto eslesme = it.next();
        cikti += m.mid(son, eslesme.capturedStart() - son);
        son = eslesme.capturedEnd();
        const std::string oge = u8(eslesme.captured(0));
        std::string anahtar = ascii_kucuk(oge);
        const size_t bas = anahtar.find_first_not_of('\'');
        // Outer apostrophes are dropped for the lookup only: "'gg'" is found as "gg" but stored
        // with its quotes.
        anahtar = bas == std::string::npos ? std::string() : anahtar.substr(bas, anahtar.find_last_not_of('\'') - bas + 1);
        if (!KORUNAN_KELIMELER.count(anahtar)) {
            cikti += q(kelimeyi_cevir(oge));
            continue;
        }
        // Digits right behind a kept word ("'gg2") go into its placeholder, where they would
        // otherwise read as part of the index.
        while (son < m.size() && m[son] >= u'0' && m[son] <= u'9') ++son;
        // "'gg2" is stored whole under TRVLAT0. Left outside, the 2 would make it TRVLAT02, a key
        // the map lacks. Advancing `son` also keeps the digits from being copied a second time.
        cikti += yer_tut(sonuc, oge + u8(m.mid(eslesme.capturedEnd(), son - eslesme.capturedEnd())));
    }
    cikti += m.mid(son);
    return cikti;
}

}  // namespace

// "yalla gg" gives the Arabic word followed by TRVLAT0, with "gg" in the map. A look-alike typed
// by a player gets a fresh number as well, so "TRVLAT5" comes back as typed and cannot pull in
// another held word.
ArapYazisi arap_yazisina(std::string_view metin) {
    ArapYazisi sonuc;
    sonuc.metin = u8(ceviri_metni::hepsini_degistir(
        yer_tutucu_benzeri(), q(metin), [&](const QRegularExpressionMatch& e) { return yer_tut(sonuc, u8(e.captured(0))); },
        [&](const QString& ara) { return parcayi_yaz(sonuc, ara); }));
    return sonuc;
}

std::string latin_kelimeleri_geri_koy(std::string_view metin, const LatinKorunanlar& korunanlar) {
    if (korunanlar.empty()) return std::string(metin);
    return u8(ceviri_metni::hepsini_degistir(yer_tutucu_kalibi(), q(metin), [&](const QRegularExpressionMatch& e) {
        // The key is rebuilt from the digits alone, which undoes any change of case or spacing. An
        // index absent from the map, including one with added leading zeros, leaves the text as it
        // stands.
        const auto bulunan = korunanlar.find("TRVLAT" + u8(e.captured(1)));
        return bulunan != korunanlar.end() ? q(bulunan->second) : e.captured(0);
    }));
}

}  // namespace tarvix
