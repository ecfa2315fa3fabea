#include "translation/sozluk.h"

#include <QCryptographicHash>
#include <QLoggingCategory>

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <iterator>
#include <system_error>

#include "core/json_dosya.h"
#include "translation/metin.h"

Q_LOGGING_CATEGORY(lcSozluk, "tarvix.sozluk")

namespace tarvix {

using ceviri_metni::hepsini_degistir;
using ceviri_metni::katla;
using ceviri_metni::q;
using ceviri_metni::u8;

namespace fs = std::filesystem;

namespace {

// An item link, and in group 1 the digits right behind it: they go into its placeholder, where
// they would otherwise read as part of the index ("<Blue Stone>5").
const QRegularExpression& esya_baglantisi() {
    static const QRegularExpression k(QStringLiteral(u"(?:[<≤][^<>≤=]{2,48}[>=]|=[A-Za-z][^=<>]{2,48}=)([0-9]*)"));
    return k;
}

// ASCII digits only: a placeholder followed by a digit of another script (Arabic-Indic) keeps its
// own index.
const QRegularExpression& terim_yer_tutucusu() {
    static const QRegularExpression k(QStringLiteral("TRVTERM\\s*([0-9]+)"), QRegularExpression::CaseInsensitiveOption |
                                                                              QRegularExpression::UseUnicodePropertiesOption);
    return k;
}

// Whole-line form: blanks collapsed and trimmed, folded, trailing ".", "!" and "?" removed.
QString tam_satir_bicimi(const QString& metin) {
    // "Tamam   mı?!" becomes "tamam mı".
    QString k = metin.simplified().toCaseFolded();
    while (!k.isEmpty() && (k.back() == u'.' || k.back() == u'!' || k.back() == u'?')) k.chop(1);
    return k;
}

// Decides where a term may begin and end: letters and numbers of any script and "_" belong to a
// word, while blanks and punctuation border it.
bool kelime_karakteri(char32_t c) { return c == U'_' || QChar::isLetter(c) || QChar::isNumber(c); }

// The character that ends just before `konum` / starts at `konum`, a surrogate pair read whole.
char32_t onceki_karakter(const QString& metin, qsizetype konum) {
    // Needs konum >= 1. An unpaired surrogate is returned as it is and counts as no word
    // character.
    if (metin[konum - 1].isLowSurrogate() && konum >= 2 && metin[konum - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(metin[konum - 2], metin[konum - 1]);
    return metin[konum - 1].unicode();
}
char32_t karakter(const QString& metin, qsizetype konum) {
    if (metin[konum].isHighSurrogate() && konum + 1 < metin.size() && metin[konum + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(metin[konum], metin[konum + 1]);
    return metin[konum].unicode();
}

QStringList uzundan_kisaya(QStringList terimler) {
    // The sort is stable, so terms of equal length keep their order and the result stays the same
    // from load to load.
    std::stable_sort(terimler.begin(), terimler.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return terimler;
}

// What the dictionary uses of sozluk.json, read in one pass in the file's order. Building a JSON
// document first would cost a linear duplicate search per member (ordered_json): most of a
// minute for a dictionary of 100,000 terms.
class SozlukOkuyucu : public nlohmann::json_sax<Json> {
public:
    struct YonGirdileri {
        bool nesne = false;
        // In the file's order; a repeated key keeps its first place and its last value, as the JSON
        // reader does. nullopt: the value is no text.
        std::vector<std::pair<std::string, std::optional<std::string>>> girdiler;
        // Position of each key in girdiler; it stays valid because entries are added or
        // overwritten but not removed.
        std::unordered_map<std::string, std::size_t> yer;
    };
    bool kok_nesne = false;
    std::map<std::string, YonGirdileri> yonler;
    std::optional<std::vector<std::string>> degismeyenler;  // absent, or the member is no list

    // Every value goes through deger, which judges it by the current depth. A null text pointer
    // marks a value that is no text; returning false from a handler would stop the parse.
    bool null() override { return deger(false, nullptr); }
    bool boolean(bool) override { return deger(false, nullptr); }
    bool number_integer(number_integer_t) override { return deger(false, nullptr); }
    bool number_unsigned(number_unsigned_t) override { return deger(false, nullptr); }
    bool number_float(number_float_t, const string_t&) override { return deger(false, nullptr); }
    bool string(string_t& s) override { return deger(false, &s); }
    bool binary(binary_t&) override { return deger(false, nullptr); }
    // The value is recorded first, at the depth of its parent; only then does acil go one level
    // down.
    bool start_object(std::size_t) override { return deger(true, nullptr) && acil(); }
    bool start_array(std::size_t) override { return deger(false, nullptr, true) && acil(); }
    bool key(string_t& k) override {
        // Remembers the path to the coming value: the root member, then the entry inside it.
        // Deeper keys are of no use here.
        if (derinlik_ == 1) ust_ = k;
        if (derinlik_ == 2) alt_ = std::move(k);
        return true;
    }
    bool end_object() override { return kapan(); }
    bool end_array() override { return kapan(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    static bool yon_mu(const std::string& ad) { return ad == "en_tr" || ad == "tr_en"; }
    // Every value at its start: a member of the root, of a direction, or of the word list.
    bool deger(bool nesne, std::string* metin, bool dizi = false) {
        if (derinlik_ == 0) {
            kok_nesne = nesne;
        } else if (derinlik_ == 1) {
            // A direction given twice starts afresh, so the last one counts. One that is no object
            // is kept with nesne false, which yukle reports as damage.
            if (yon_mu(ust_)) yonler[ust_] = YonGirdileri{nesne, {}, {}};
            if (ust_ == "degismeyenler") {
                // The earlier list is dropped even when the repeated member is no list.
                degismeyenler.reset();
                if (dizi) degismeyenler.emplace();
            }
        } else if (derinlik_ == 2) {
            if (yon_mu(ust_)) {
                YonGirdileri& y = yonler[ust_];
                if (!y.nesne) return true;
                std::optional<std::string> d;
                if (metin) d = std::move(*metin);
                // emplace inserts only an unknown key. {"a":"x","b":"y","a":"z"} therefore ends as
                // a: z, b: y.
                const auto [it, yeni] = y.yer.emplace(alt_, y.girdiler.size());
                if (yeni)
                    y.girdiler.emplace_back(alt_, std::move(d));
                else
                    y.girdiler[it->second].second = std::move(d);
            } else if (ust_ == "degismeyenler" && degismeyenler && metin) {
                // Only texts directly in the list arrive here; numbers and nested values are
                // passed over.
                degismeyenler->push_back(std::move(*metin));
            }
        }
        return true;
    }
    // Deeper than any dictionary: counts as damaged, like every outside document.
    bool acil() { return ++derinlik_ <= ayar::EN_DERIN_ICICE; }
    bool kapan() {
        --derinlik_;
        return true;
    }
    int derinlik_ = 0;
    std::string ust_, alt_;
};

}  // namespace

// ---- Matcher ---------------------------------------------------------------------------------

Eslestirici::Eslestirici(const QStringList& terimler) {
    // Each length once, longest first. degistir thus tries one slice per length instead of every
    // term.
    std::set<qsizetype, std::greater<>> uzunluklar;
    terimler_.reserve(terimler.size());
    for (const auto& t : terimler) {
        // Length 0 means "nothing found" in degistir, so an empty term must not get in.
        if (t.isEmpty()) continue;
        const QString katli = t.toCaseFolded();
        terimler_.insert(katli);
        uzunluklar.insert(katli.size());
    }
    uzunluklar_.assign(uzunluklar.begin(), uzunluklar.end());
}

QString Eslestirici::degistir(const QString& metin,
                              const std::function<std::optional<QString>(const QString&)>& yerine) const {
    if (terimler_.isEmpty()) return metin;
    const qsizetype n = metin.size();
    QString cikti;
    qsizetype son = 0;
    // Goes through the text from left to right and at each possible word start looks for the
    // longest term that also ends at a word border.
    for (qsizetype i = 0; i < n;) {
        // A start lies on a whole character (not inside a surrogate pair) after a non-word one.
        if (metin[i].isLowSurrogate() && i > 0 && metin[i - 1].isHighSurrogate()) {
            ++i;
            continue;
        }
        if (i > 0 && kelime_karakteri(onceki_karakter(metin, i))) {
            ++i;
            continue;
        }
        qsizetype bulunan = 0;
        for (const qsizetype u : uzunluklar_) {
            // n - i is what remains of the text; a longer term cannot fit.
            if (u > n - i) continue;
            const qsizetype bitis = i + u;
            // The end needs a border too: "sword" is not found in "swords", but it is in "sword,".
            // A low surrogate here would mean cutting a character in half.
            if (bitis < n && (metin[bitis].isLowSurrogate() || kelime_karakteri(karakter(metin, bitis)))) continue;
            if (terimler_.contains(QStringView(metin).mid(i, u).toString().toCaseFolded())) {
                // Lengths run from long to short, so the first hit is the longest: "iron sword"
                // wins over "iron".
                bulunan = u;
                break;
            }
        }
        if (bulunan == 0) {
            ++i;
            continue;
        }
        const QString eslesen = metin.mid(i, bulunan);
        cikti += QStringView(metin).mid(son, i - son);
        // Without a replacement the text stays as found, in its original case.
        cikti += yerine(eslesen).value_or(eslesen);
        // Continues behind the match, so terms never overlap.
        i += bulunan;
        son = i;
    }
    // A match is at least one unit long, so son is still 0 only when there was none.
    if (son == 0) return metin;
    cikti += QStringView(metin).mid(son);
    return cikti;
}

// ---- Load ------------------------------------------------------------------------------------

std::optional<std::int64_t> Sozluk::dosya_zamani(const fs::path& yol) {
    std::error_code hata;
    // The error_code form reports a missing file as nullopt instead of throwing. The number is in
    // ticks of the file clock and serves for comparison, not for display.
    const auto z = fs::last_write_time(yol, hata);
    if (hata) return std::nullopt;
    return static_cast<std::int64_t>(z.time_since_epoch().count());
}

void Sozluk::temizle() {
    yonler_.clear();
    degismeyenler_.clear();
}

std::vector<std::string> Sozluk::yukle(const fs::path& yol) {
    temizle();
    // Taken before reading: if the file changes meanwhile, the older time is kept and the
    // difference remains visible. It is also set for a missing (0) or damaged file.
    zaman_ = dosya_zamani(yol).value_or(0);
    std::error_code hata;
    if (!fs::exists(yol, hata)) return {BULUNAMADI};
    SozlukOkuyucu veri;
    try {
        const std::string metin = ayar::dosyayi_oku(yol);
        // The last argument demands that nothing but blanks follows the document.
        if (!Json::sax_parse(metin, &veri, nlohmann::detail::input_format_t::json, true) || !veri.kok_nesne)
            return {BOZUK};
    } catch (const std::exception&) {
        return {BOZUK};
    }

    // This list is optional, unlike the two directions below.
    if (veri.degismeyenler)
        for (const auto& k : *veri.degismeyenler) {
            const QString t = q(k).trimmed();
            if (!t.isEmpty()) degismeyenler_.insert(t.toCaseFolded());
        }

    for (const char* yon_adi : {"en_tr", "tr_en"}) {
        const auto uye = veri.yonler.find(yon_adi);
        // A direction is usable only if it is present, an object, and holds nothing but texts; a
        // single number among its values rejects the whole file.
        const bool metinler = uye != veri.yonler.end() && uye->second.nesne &&
                              std::all_of(uye->second.girdiler.begin(), uye->second.girdiler.end(),
                                          [](const auto& g) { return g.second.has_value(); });
        if (!metinler) {
            // A damaged dictionary is used not at all, not half.
            temizle();
            return {BOZUK};
        }
        // Only Turkish to English treats keys of several words as whole lines.
        const bool tam_satirli = std::string_view(yon_adi) == "tr_en";
        Yon& yon = yonler_[yon_adi];

        QStringList anahtarlar, degerler;
        std::vector<std::pair<QString, QString>> girdiler;
        girdiler.reserve(uye->second.girdiler.size());
        for (const auto& [a, d] : uye->second.girdiler) girdiler.emplace_back(q(a), q(*d));
        // Longest key first, with file order kept among equals. The loop below takes its
        // first-seen order from this.
        std::stable_sort(girdiler.begin(), girdiler.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });

        // The lists keep first-seen order; the sets only answer "seen already?" in constant time.
        QStringList satir_ici;
        QSet<QString> gorulen_degerler, gorulen_terimler;
        for (const auto& [anahtar, deger] : girdiler) {
            if (!deger.isEmpty() && !gorulen_degerler.contains(deger)) {
                gorulen_degerler.insert(deger);
                degerler.push_back(deger);
            }
            if (anahtar.isEmpty() || anahtar.startsWith(u'_')) continue;
            const QString katli = anahtar.toCaseFolded();
            // Keys differing only in case share one entry, and the later one replaces the earlier.
            // Whole-line keys are entered as well, so terim finds them too.
            yon.terimler.insert(katli, deger);
            // Such a key applies only when it is the entire line; inside a longer sentence its
            // words are left to the translation service.
            if (tam_satirli && anahtar.contains(u' ')) {
                yon.tam_eslesmeler.insert(katli, deger);
            } else if (!gorulen_terimler.contains(katli)) {
                gorulen_terimler.insert(katli);
                satir_ici.push_back(katli);
            }
        }
        // The unchanged words share the matcher with the terms; uygula tells them apart after a
        // match.
        for (const auto& d : degismeyenler_)
            if (!gorulen_terimler.contains(d)) {
                gorulen_terimler.insert(d);
                satir_ici.push_back(d);
            }
        if (!satir_ici.isEmpty()) yon.kaliplar.emplace(satir_ici);

        QStringList hedefler;
        // Folded form to the spelling used in the dictionary; of several spellings the first in
        // this order stays.
        for (const auto& d : uzundan_kisaya(degerler)) {
            const QString katli = d.toCaseFolded();
            if (!yon.hedef_terimleri.contains(katli)) {
                yon.hedef_terimleri.insert(katli, d);
                hedefler.push_back(katli);
            }
        }
        // Left empty without terms, which uygula checks before use.
        if (!hedefler.isEmpty()) yon.hedef_kaliplari.emplace(hedefler);
    }
    return {};
}

// ---- Protect and restore ---------------------------------------------------------------------

QString Sozluk::esya_adini_duzelt(const QString& baglanti) {
    // Drops the sign at each end, whichever it was, and writes the uniform form: "=Iron Sword ="
    // becomes "<Iron Sword>". Needs at least two characters, which the pattern ensures.
    return u'<' + baglanti.mid(1, baglanti.size() - 2).trimmed() + u'>';
}

KorunmusMetin Sozluk::uygula(std::string_view metin_, std::string_view kaynak, std::string_view hedef) const {
    KorunmusMetin sonuc;
    // `geri` is taken as it stands (chat text), or with the placeholders made so far in it put
    // back, so that an item link around chat text that looked like one keeps it as written.
    auto yer_tut = [&](const QString& geri, bool yer_tutuculu = true) {
        const std::string belirtec = "TRVTERM" + std::to_string(sonuc.korunanlar.size());
        sonuc.korunanlar[belirtec] = yer_tutuculu ? terimleri_geri_koy(u8(geri), sonuc.korunanlar) : u8(geri);
        return q(belirtec);
    };
    const std::string yon_adi = ceviri_metni::kisa_kod(kaynak) + "_" + ceviri_metni::kisa_kod(hedef);
    const auto yit = yonler_.find(yon_adi);
    const Yon* yon = yit == yonler_.end() ? nullptr : &yit->second;
    QString metin = q(metin_);

    if (yon && !yon->tam_eslesmeler.isEmpty()) {
        const auto tam = yon->tam_eslesmeler.constFind(tam_satir_bicimi(metin));
        if (tam != yon->tam_eslesmeler.constEnd()) {
            sonuc.metin = u8(yer_tut(tam.value()));
            return sonuc;
        }
    }

    // Chat text that looks like a placeholder ("TRVTERM 7") would be restored as another term:
    // it is a placeholder of its own, for exactly what was written.
    metin = hepsini_degistir(terim_yer_tutucusu(), metin, [&](const QRegularExpressionMatch& e) { return yer_tut(e.captured(0), false); });

    metin = hepsini_degistir(esya_baglantisi(), metin,
                             [&](const QRegularExpressionMatch& e) {
                                 const QString bag = e.captured(0).chopped(e.capturedLength(1));
                                 return yer_tut(esya_adini_duzelt(bag) + e.captured(1));
                             });

    if (yon && yon->hedef_kaliplari) {
        metin = yon->hedef_kaliplari->degistir(metin, [&](const QString& bulunan) -> std::optional<QString> {
            const auto it = yon->hedef_terimleri.constFind(bulunan.toCaseFolded());
            if (it == yon->hedef_terimleri.constEnd()) return std::nullopt;
            return yer_tut(it.value());
        });
    }

    if (yon && yon->kaliplar) {
        metin = yon->kaliplar->degistir(metin, [&](const QString& bulunan) -> std::optional<QString> {
            const QString katli = bulunan.toCaseFolded();
            if (degismeyenler_.count(katli)) return yer_tut(bulunan);
            const auto it = yon->terimler.constFind(katli);
            if (it == yon->terimler.constEnd()) return std::nullopt;
            return yer_tut(it.value());
        });
    }
    sonuc.metin = u8(metin);
    return sonuc;
}

std::string Sozluk::terimleri_geri_koy(std::string_view metin, const TerimKorunanlari& korunanlar) {
    if (korunanlar.empty()) return std::string(metin);
    return u8(hepsini_degistir(terim_yer_tutucusu(), q(metin), [&](const QRegularExpressionMatch& e) {
        // The name is rebuilt from the digits alone, so "trvterm 0" finds TRVTERM0. All digits are
        // taken together, which keeps 1 and 10 apart. An unknown number leaves the text as it is.
        const auto it = korunanlar.find("TRVTERM" + u8(e.captured(1)));
        return it == korunanlar.end() ? e.captured(0) : q(it->second);
    }));
}

// Expects the direction as "en_tr" or "tr_en" and ignores case in the word; nullopt means that the
// direction or the word is unknown.
std::optional<QString> Sozluk::terim(const std::string& yon, const QString& kelime) const {
    const auto y = yonler_.find(yon);
    if (y == yonler_.end()) return std::nullopt;
    const auto it = y->second.terimler.constFind(kelime.toCaseFolded());
    if (it == y->second.terimler.constEnd()) return std::nullopt;
    return it.value();
}

std::string sozluk_imzasi(const fs::path& yol) {
    std::string bayt;
    try {
        bayt = ayar::dosyayi_oku(yol);
    } catch (const std::exception&) {
        // A fixed word stands for a file that cannot be read, so that state has a stable signature
        // too.
        return "sozluksuz";
    }
    // Taken over the raw bytes: even a changed blank gives a new signature, and Onbellek::yukle
    // then ignores the stored entries. 16 of the 40 hex digits are kept, that is 64 bits.
    return QCryptographicHash::hash(QByteArray::fromStdString(bayt), QCryptographicHash::Sha1).toHex().left(16).toStdString();
}

}  // namespace tarvix
