#pragma once
// The term dictionary sozluk.json: fixes how game vocabulary is rendered. Before a text goes to an
// engine, whole-line phrases, item links, terms already in the target language and dictionary
// terms are replaced by TRVTERM<n> placeholders, which engines pass through as one word; after
// translation each placeholder gets its rendering back. Chat text that already looks like a
// placeholder is protected first, as itself, so that it never comes back as another term.

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix {

// Placeholder token -> the text that replaces it after translation.
using TerimKorunanlari = std::map<std::string, std::string>;

struct KorunmusMetin {
    std::string metin;
    TerimKorunanlari korunanlar;
};

// Finds whole-word, case-folded, literal occurrences of a set of terms, longest term first: from
// left to right, a match starts where no letter, digit or "_" precedes and ends where none
// follows, and at each start the longest term wins. A hash lookup per candidate length, so that a
// dictionary of 100,000 terms costs no more per line than one of ten.
class Eslestirici {
public:
    explicit Eslestirici(const QStringList& terimler);
    // Each match is replaced by what `yerine` returns for it; nullopt keeps the match as it is.
    QString degistir(const QString& metin, const std::function<std::optional<QString>(const QString&)>& yerine) const;

private:
    QSet<QString> terimler_;              // case-folded
    std::vector<qsizetype> uzunluklar_;  // the terms' distinct lengths, longest first
};

class Sozluk {
public:
    static inline const std::string BULUNAMADI = "Sozluk bulunamadi; bos sozluk kullaniliyor.";
    static inline const std::string BOZUK = "Sozluk bozuk; bos sozluk kullaniliyor.";

    // Replaces everything by the file's content; returns the warnings the load raised, in order.
    std::vector<std::string> yukle(const std::filesystem::path& yol);

    // Modification time of the file when it was loaded; 0 when it could not be read.
    std::int64_t zaman() const { return zaman_; }
    // Current modification time of a file; nullopt when it cannot be read.
    static std::optional<std::int64_t> dosya_zamani(const std::filesystem::path& yol);

    // The text for the engine and its placeholders, for the direction `kaynak` -> `hedef`.
    KorunmusMetin uygula(std::string_view metin, std::string_view kaynak, std::string_view hedef) const;
    // Puts the placeholders' texts back; tolerates "TRVTERM 0" and any letter case.
    static std::string terimleri_geri_koy(std::string_view metin, const TerimKorunanlari& korunanlar);
    // "≤Blue Stone=" -> "<Blue Stone>".
    static QString esya_adini_duzelt(const QString& baglanti);

    // Rendering of a term in a direction such as "en_tr", looked up by the term's case fold.
    std::optional<QString> terim(const std::string& yon, const QString& kelime) const;

private:
    struct Yon {
        QHash<QString, QString> terimler;       // folded key -> rendering (whole-line keys too)
        QHash<QString, QString> tam_eslesmeler;  // "tr_en" keys with a blank
        std::optional<Eslestirici> kaliplar;     // in-line terms and never-change words
        QHash<QString, QString> hedef_terimleri; // folded rendering -> rendering
        std::optional<Eslestirici> hedef_kaliplari;
    };

    void temizle();

    std::map<std::string, Yon> yonler_;
    std::set<QString> degismeyenler_;
    std::int64_t zaman_ = 0;
};

// First 16 hex digits of the SHA-1 of the file's bytes; "sozluksuz" when it cannot be read.
std::string sozluk_imzasi(const std::filesystem::path& yol);

}  // namespace tarvix
