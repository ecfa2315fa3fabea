#include "capture/oku_onarim.h"

#include <algorithm>
#include <vector>

#include <QRegularExpression>
#include <QString>

namespace tarvix {

namespace {

// Edit distance of two short texts, case-insensitive.
int uzaklik(const QString& a, const QString& b) {
    std::vector<int> onceki(b.size() + 1), simdi(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j) onceki[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        simdi[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int degis = a[i - 1].toCaseFolded() == b[j - 1].toCaseFolded() ? 0 : 1;
            simdi[j] = std::min({onceki[j] + 1, simdi[j - 1] + 1, onceki[j - 1] + degis});
        }
        std::swap(onceki, simdi);
    }
    return onceki[b.size()];
}

// Whether `kanal`, snapped by kanal_duzelt, is one of the game's channels.
bool oyun_kanali(const std::string& kanal) {
    return std::find(ayristir_ic::KANALLAR.begin(), ayristir_ic::KANALLAR.end(), kanal) != ayristir_ic::KANALLAR.end();
}

// Whether the capital I at `yer` opens the next part of a name in camel case ("DarkInferno",
// "CouncilImmov_"): its word so far is a capital and small letters, at least two, and a small
// letter follows. Such an I is the player's, not the engine's l.
bool deve_kambur_i(const QString& s, qsizetype yer) {
    if (yer + 1 >= s.size() || !s[yer + 1].isLower()) return false;
    qsizetype bas = yer;
    while (bas > 0 && s[bas - 1].isLetterOrNumber()) --bas;
    if (yer - bas < 3 || !s[bas].isUpper()) return false;
    for (qsizetype i = bas + 1; i < yer; ++i)
        if (!s[i].isLower()) return false;
    return true;
}

}  // namespace

std::string ocr_metnini_onar(std::string_view metin) {
    QString s = QString::fromUtf8(metin.data(), static_cast<qsizetype>(metin.size()));

    // A sender name is letters, digits and underscores: a '/' or '|' in it is the edge of a
    // neighbouring stroke, and a '?' is this font's 7 ("Hassan/7(Party):", "Hassan?:"). Only
    // before a channel frame or a colon, where a name stands.
    static const QRegularExpression isim_kirik(QStringLiteral(R"(^(\s*)(\w*[/|\\?][\w/|\\?]*)(?= ?[(\[{]|:))"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    if (const auto m = isim_kirik.match(s); m.hasMatch()) {
        QString isim = m.captured(2);
        for (const QChar c : {QLatin1Char('/'), QLatin1Char('|'), QLatin1Char('\\')}) isim.remove(c);
        isim.replace(QLatin1Char('?'), QLatin1Char('7'));
        static const QRegularExpression harfli(QStringLiteral(R"(^\w*\p{L}\w*\p{L}\w*$)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
        if (isim.size() <= 16 && harfli.match(isim).hasMatch()) s = m.captured(1) + isim + s.mid(m.capturedEnd(0));
    }

    // A name never holds a blank: "Ahm et_TR(Union):" is one name. Only when the frame of one of
    // the game's channels follows, so that system messages keep their words.
    static const QRegularExpression isim_bosluklu(
        QStringLiteral(R"(^(\s*)(\w+(?: \w+){1,2}) ?(?=[(\[{]\s*([\w ]+?)\s*[)\]}j]*\s*[:.;,]))"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (const auto m = isim_bosluklu.match(s); m.hasMatch()) {
        QString isim = m.captured(2);
        isim.remove(QLatin1Char(' '));
        const std::string kanal = m.captured(3).toStdString();
        if (oyun_kanali(kanal_duzelt(kanal)) && isim.size() <= 16) s = m.captured(1) + isim + s.mid(m.capturedEnd(0));
    }

    // In this font the capital I and the small l are the same bar; inside a word, between a letter
    // and a small letter, or ending a word after a small letter, it is the l ("IIkay" -> "Ilkay",
    // "lvI" -> "lvl"), except where it opens the next part of a name in camel case.
    static const QRegularExpression ic_i(QStringLiteral(R"((?<=\p{L})I(?=\p{Ll})|(?<=\p{Ll})I(?!\w))"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QString onarilan;
    qsizetype kalan = 0;
    for (auto it = ic_i.globalMatch(s); it.hasNext();) {
        const qsizetype yer = it.next().capturedStart(0);
        onarilan += s.mid(kalan, yer - kalan);
        onarilan += deve_kambur_i(s, yer) ? QLatin1Char('I') : QLatin1Char('l');
        kalan = yer + 1;
    }
    s = onarilan + s.mid(kalan);
    // No word starts with two small l's: the first bar is a capital I ("llkay" -> "Ilkay").
    static const QRegularExpression cift_l(QStringLiteral(R"(\bll(?=\p{Ll}))"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    s.replace(cift_l, QStringLiteral("Il"));
    // Nor does a sender name open with a small t before an l ("tlkay(Global):"): the engine took the
    // capital I's bar for a t. Only where a name stands.
    static const QRegularExpression isim_tl(QStringLiteral(R"(^(\s*)t(?=l\w* ?(?:[(\[{]|:)))"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    s.replace(isim_tl, QStringLiteral("\\1I"));
    // The chat's abbreviations that start with a small l, read with a capital I ("Ivl 80").
    // "lf" only after a small word: "If" opening a sentence is the English word.
    static const QRegularExpression kisaltma(QStringLiteral(R"(\bI(?=(?:vl|fg|fm|ol|mao)\b)|(?<=[\p{Ll}\d] )I(?=f\b))"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    s.replace(kisaltma, QStringLiteral("l"));

    // A game channel's frame that the reading left without its colon, or with a dash for it
    // ("Ghost_x( Guild) WTB", "DarkHunter(Academy)-yalla"): the colon is put back.
    static const QRegularExpression cerceve(
        QStringLiteral(R"(^(\s*\w+\s*[(\[{])\s*([\w ]+?)\s*([)\]}])(?:\s*[-~=]\s*|\s+)(?=[^\s:;.,]))"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (const auto m = cerceve.match(s); m.hasMatch()) {
        const std::string kanal = kanal_duzelt(m.captured(2).toStdString());
        if (oyun_kanali(kanal))
            s = m.captured(1) + QString::fromStdString(kanal) + m.captured(3) + QLatin1Char(':') + s.mid(m.capturedEnd(0));
    }
    return s.toStdString();
}

std::optional<std::string> okumalari_birlestir(const std::vector<OkunanKelime>& a,
                                               const std::vector<OkunanKelime>& b) {
    if (a.empty() || a.size() != b.size()) return std::nullopt;
    std::string sonuc;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) sonuc += ' ';
        sonuc += b[i].guven > a[i].guven ? b[i].metin : a[i].metin;
    }
    return sonuc;
}

// The longest part, on either side, that the part merges below take as a confusion of letters.
constexpr std::size_t EN_UZUN_PARCA = 2;

namespace {

// The parts of the least-edit alignment of `a` and `b`, each taken from `b` where
// `b_al(kisa, guven, a_dolu)` says so: `kisa` for a part of at most EN_UZUN_PARCA bytes on both
// sides, `guven` the least confidence of `a` over it, `a_dolu` unless the part only adds bytes of
// `b`. `varsayilan` when the confidences do not fit `a` or nothing differs.
template <class Secim>
std::string parcalari_sec(const std::string& a, const std::vector<float>& guvenler, const std::string& b,
                          const std::string& varsayilan, Secim b_al) {
    if (guvenler.size() != a.size() || a == b) return varsayilan;
    // Least edits from a to b (the rows are a line of chat: short), walked back from the end.
    const std::size_t n = a.size(), m = b.size();
    std::vector<int> d((n + 1) * (m + 1));
    const auto at = [&](std::size_t i, std::size_t j) -> int& { return d[i * (m + 1) + j]; };
    for (std::size_t i = 0; i <= n; ++i) at(i, 0) = int(i);
    for (std::size_t j = 0; j <= m; ++j) at(0, j) = int(j);
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] != b[j - 1])});
    // Whether the alignment's step back from (i, j) passes a byte both readings share.
    const auto ortak = [&](std::size_t i, std::size_t j) {
        return i > 0 && j > 0 && a[i - 1] == b[j - 1] && at(i, j) == at(i - 1, j - 1);
    };
    // The aligned parts, from the end: a shared byte stays; a run of edits is one part, a[i, i2)
    // against b[j, j2).
    std::vector<std::string> parcalar;
    std::size_t i = n, j = m;
    while (i > 0 || j > 0) {
        if (ortak(i, j)) {
            parcalar.emplace_back(1, a[i - 1]);
            --i;
            --j;
            continue;
        }
        const std::size_t i2 = i, j2 = j;
        while ((i > 0 || j > 0) && !ortak(i, j)) {
            if (i > 0 && j > 0 && at(i, j) == at(i - 1, j - 1) + 1) {
                --i;
                --j;
            } else if (i > 0 && at(i, j) == at(i - 1, j) + 1) {
                --i;
            } else {
                --j;
            }
        }
        // An insertion between two bytes of a counts the confidence of both.
        const std::size_t g1 = i2 > i ? i : (i > 0 ? i - 1 : 0), g2 = i2 > i ? i2 : std::min(n, i + 1);
        const float guven = g2 > g1 ? *std::min_element(guvenler.begin() + std::ptrdiff_t(g1),
                                                        guvenler.begin() + std::ptrdiff_t(g2))
                                    : 1.0f;
        // A longer part is no confusion of a letter or two but another reading of the row.
        const bool kisa = i2 - i <= EN_UZUN_PARCA && j2 - j <= EN_UZUN_PARCA;
        parcalar.push_back(b_al(kisa, guven, i2 > i) ? b.substr(j, j2 - j) : a.substr(i, i2 - i));
    }
    std::string sonuc;
    for (auto p = parcalar.rbegin(); p != parcalar.rend(); ++p) sonuc += *p;
    return sonuc;
}

}  // namespace

std::string zayif_parcalari_al(const std::string& a, const std::vector<float>& guvenler, const std::string& b,
                               double esik) {
    return parcalari_sec(a, guvenler, b, a, [esik](bool kisa, float guven, bool) { return kisa && guven < esik; });
}

std::string emin_parcalari_al(const std::string& a, const std::vector<float>& guvenler, const std::string& b,
                              double esik) {
    // Sure letters on both sides of a blank that `b` adds say nothing of the blank: `b` keeps what it
    // adds.
    return parcalari_sec(a, guvenler, b, b,
                         [esik](bool kisa, float guven, bool a_dolu) { return !kisa || !a_dolu || guven < esik; });
}

std::string kanal_duzelt(std::string_view kanal) {
    QString bitisik = QString::fromUtf8(kanal.data(), static_cast<qsizetype>(kanal.size()));
    bitisik.remove(QLatin1Char(' '));
    if (bitisik.isEmpty()) return std::string(kanal);
    int en_iyi = 1000;
    std::string_view secilen;
    for (std::string_view aday : ayristir_ic::KANALLAR) {
        const QString a = QString::fromUtf8(aday.data(), static_cast<qsizetype>(aday.size()));
        const int sinir = a.size() > 4 ? 2 : 1;
        const int d = uzaklik(bitisik, a);
        if (d <= sinir && d < en_iyi) {
            en_iyi = d;
            secilen = aday;
        }
    }
    return secilen.empty() ? std::string(kanal) : std::string(secilen);
}

}  // namespace tarvix
