#include "capture/ayristir.h"

#include <algorithm>
#include <stdexcept>

#include <QChar>
#include <QList>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QString>

namespace tarvix {

namespace {

Q_LOGGING_CATEGORY(lcOku, "tarvix.oku")

// White space as the patterns' \s and the trimming of messages see it: the Unicode spaces,
// separators and the four information separators U+001C..U+001F.
constexpr const char* BOSLUK_SINIFI =
    R"(\t\n\x0B\f\r\x1C-\x1F \x85\xA0\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000})";
// \w: Unicode letters and numbers and the underscore (combining marks are not word characters).
constexpr const char* KELIME_SINIFI = R"(\p{L}\p{N}_)";
// Under ignore case "i" also matches these two.
constexpr const char* TURKCE_I = R"(\x{130}\x{131})";

bool bosluk_mu(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

QString kirp(QStringView s) {
    qsizetype bas = 0, son = s.size();
    while (bas < son && bosluk_mu(s[bas].unicode())) ++bas;
    while (son > bas && bosluk_mu(s[son - 1].unicode())) --son;
    return s.mid(bas, son - bas).toString();
}

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string u8(const QString& s) { return s.toUtf8().toStdString(); }

// One character class "[...]" starting at d[k]; appends its rewrite and returns the index of its
// closing bracket.
std::size_t sinifi_cevir(std::string_view d, std::size_t k, bool harf_duyarsiz, std::string& o) {
    o += '[';
    ++k;
    bool olumsuz = false;
    if (k < d.size() && d[k] == '^') {
        olumsuz = true;
        o += '^';
        ++k;
    }
    bool i_var = false;
    for (bool ilk = true; k < d.size() && (ilk || d[k] != ']'); ++k, ilk = false) {
        const char c = d[k];
        if (c == '\\' && k + 1 < d.size()) {
            const char e = d[++k];
            if (e == 'w') o += KELIME_SINIFI;
            else if (e == 's') o += BOSLUK_SINIFI;
            else if (e == 'W' || e == 'S' || e == 'b')
                throw std::logic_error("desen: sinif icinde desteklenmeyen kacis");
            else {
                o += '\\';
                o += e;
            }
            continue;
        }
        if (k + 2 < d.size() && d[k + 1] == '-' && d[k + 2] != ']') {
            const char bitis = d[k + 2];
            i_var = i_var || (c <= 'i' && 'i' <= bitis) || (c <= 'I' && 'I' <= bitis);
            o.append(d.substr(k, 3));
            k += 2;
            continue;
        }
        i_var = i_var || c == 'i' || c == 'I';
        o += c;
    }
    if (harf_duyarsiz && i_var && !olumsuz) o += TURKCE_I;
    o += ']';
    return k;
}

// Rewrites a pattern written in the Python flavour of the constants for PCRE2 with the same
// meaning: \w and \s are Unicode classes as above, \b the boundary between them, "." anything but
// a line feed, "$" the end or just before a final line feed, and under ignore case "i" also
// matches "İ" and "ı".
std::string motor_desenine_cevir(std::string_view d, bool harf_duyarsiz) {
    const std::string kelime = std::string("[") + KELIME_SINIFI + "]";
    std::string o;
    for (std::size_t k = 0; k < d.size(); ++k) {
        const char c = d[k];
        if (c == '\\' && k + 1 < d.size()) {
            const char e = d[++k];
            if (e == 'w') o += kelime;
            else if (e == 'W') o += std::string("[^") + KELIME_SINIFI + "]";
            else if (e == 's') o += std::string("[") + BOSLUK_SINIFI + "]";
            else if (e == 'S') o += std::string("[^") + BOSLUK_SINIFI + "]";
            else if (e == 'b')
                o += "(?:(?<=" + kelime + ")(?!" + kelime + ")|(?<!" + kelime + ")(?=" + kelime + "))";
            else {
                o += '\\';
                o += e;
            }
        } else if (c == '[') {
            k = sinifi_cevir(d, k, harf_duyarsiz, o);
        } else if (d.substr(k, 4) == "(?P<") {
            // Group names are copied untouched (they hold an "i" that must stay a name).
            const std::size_t son = std::min(d.find('>', k), d.size() - 1);
            o.append(d.substr(k, son - k + 1));
            k = son;
        } else if (c == '.') {
            o += R"([^\n])";
        } else if (c == '$') {
            o += R"((?=\n?\z))";
        } else if (harf_duyarsiz && (c == 'i' || c == 'I')) {
            o += std::string("[iI") + TURKCE_I + "]";
        } else {
            o += c;
        }
    }
    return o;
}

QRegularExpression derle(std::string_view desen, bool harf_duyarsiz) {
    QRegularExpression::PatternOptions secenekler = QRegularExpression::UseUnicodePropertiesOption;
    if (harf_duyarsiz) secenekler |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(QString::fromStdString(motor_desenine_cevir(desen, harf_duyarsiz)), secenekler);
    if (!re.isValid())
        qCCritical(lcOku) << "gecersiz desen" << QString::fromStdString(std::string(desen)) << re.errorString();
    re.optimize();
    return re;
}

struct DerlenmisDesen {
    QRegularExpression re;
    bool kanalli;
};

// All six line patterns in the order they are tried, compiled once.
const std::vector<DerlenmisDesen>& derlenmis_desenler() {
    static const std::vector<DerlenmisDesen> desenler = [] {
        std::vector<DerlenmisDesen> v;
        auto ekle = [&v](const ayristir_ic::SatirDeseni& d) {
            v.push_back({derle(d.desen, d.harf_duyarsiz), d.desen.find("(?P<kanal>") != std::string::npos});
        };
        for (const auto& d : ayristir_ic::SATIR_DESENLERI()) ekle(d);
        for (const auto& d : ayristir_ic::HOSGORULU_DESENLER()) ekle(d);
        return v;
    }();
    return desenler;
}

const QRegularExpression& ticaret_deseni() {
    static const QRegularExpression re = derle(ayristir_ic::TICARET_ONEKI, false);
    return re;
}

QString ticaret_onar(const QString& mesaj) {
    QString sonuc;
    qsizetype onceki_son = 0;
    auto eslesmeler = ticaret_deseni().globalMatch(mesaj);
    while (eslesmeler.hasNext()) {
        const QRegularExpressionMatch m = eslesmeler.next();
        const QString jeton = m.captured(u"jeton");
        sonuc += QStringView(mesaj).mid(onceki_son, m.capturedStart() - onceki_son);
        onceki_son = m.capturedEnd();
        // The token is ASCII letters only, so simple case mapping is exact here.
        const QString buyuk = jeton.toUpper();
        QString karsilik = jeton;
        if (jeton != jeton.toLower()) {
            bool dogru_yazilmis = false;
            for (const auto& kayit : ayristir_ic::TICARET_KARSILIKLARI)
                dogru_yazilmis = dogru_yazilmis || buyuk == q(kayit.second);
            // Otherwise its last two letters name the abbreviation: [Tt][BSTbst] -> TB, TS or TT.
            if (!dogru_yazilmis)
                for (const auto& [kisa, tam] : ayristir_ic::TICARET_KARSILIKLARI)
                    if (buyuk.right(2) == q(kisa)) karsilik = q(tam);
        }
        sonuc += karsilik;
    }
    sonuc += QStringView(mesaj).mid(onceki_son);
    return sonuc;
}

std::string kanal_secenekleri() {
    std::string s;
    for (std::string_view k : ayristir_ic::KANALLAR) {
        if (!s.empty()) s += '|';
        s += k;
    }
    return s;
}

}  // namespace

namespace ayristir_ic {

const std::array<SatirDeseni, 4>& SATIR_DESENLERI() {
    static const std::array<SatirDeseni, 4> desenler = [] {
        const std::string kanal = "(?P<kanal>" + kanal_secenekleri() + ")";
        const std::string ayirici(AYIRICI), kapanis(KAPANIS);
        const std::string mesaj = R"re(\s*(?P<mesaj>.*)$)re";
        return std::array<SatirDeseni, 4>{{
            {"_PARANTEZLI_DESEN",
             R"re(^\s*(?P<isim>\w+)\s*[([{]\s*(?P<kanal>[\w ]+?)\s*)re" + kapanis + R"re(\s*)re" + ayirici + mesaj,
             false},
            {"_ACILIS_EKSIK_KANAL_DESENI",
             R"re(^\s*(?P<isim>\w+?))re" + kanal + R"re(\s*)re" + kapanis + R"re(\s*)re" + ayirici + mesaj, true},
            {"_ACILIS_EKSIK_GENEL_DESEN",
             R"re(^\s*(?P<isim>\w+?)(?P<kanal>[A-Z][a-z]+(?:[A-Z][a-z]+)*)\s*[)\]}]+\s*)re" + ayirici + mesaj,
             false},
            {"_PARANTEZSIZ_DESEN", R"re(^\s*(?P<isim>\w{2,16})\s*[:;]\s*(?P<mesaj>\S.*)$)re", false},
        }};
    }();
    return desenler;
}

const std::array<SatirDeseni, 2>& HOSGORULU_DESENLER() {
    static const std::array<SatirDeseni, 2> desenler = [] {
        const std::string bas = R"re(^\s*(?P<isim>\w+?)[^\w\s]{0,2}(?P<kanal>)re" + kanal_secenekleri() + ")";
        return std::array<SatirDeseni, 2>{{
            {"_HOSGORULU_AYIRICILI",
             bas + std::string(HOSGORULU_ARTIK) + R"re(\s*)re" + std::string(AYIRICI) + R"re(\s*(?P<mesaj>.*)$)re",
             true},
            {"_HOSGORULU_AYIRICISIZ", bas + R"re([)\]}]{0,2}[A-Za-z]{1}\s*(?P<mesaj>\S.*)$)re", true},
        }};
    }();
    return desenler;
}

}  // namespace ayristir_ic

Satir _ayristir(std::string_view metin, double guven, double sol) {
    const QString t = q(metin);
    Satir s;
    // Re-encoded, so that the record holds valid UTF-8 whatever OCR handed over.
    s.ham = u8(t);
    s.guven = guven;
    s.sol = sol;
    for (const DerlenmisDesen& d : derlenmis_desenler()) {
        const QRegularExpressionMatch m = d.re.match(t);
        if (!m.isValid()) {
            // The engine gave up (its backtracking limit): no real chat line gets here, so keep
            // the text whole rather than guess a split from a later pattern.
            qCWarning(lcOku) << "desen eslestirilemedi, satir ayristirilmadi; uzunluk" << t.size();
            break;
        }
        if (!m.hasMatch()) continue;
        s.isim = u8(m.captured(u"isim"));
        if (d.kanalli) s.kanal = u8(m.captured(u"kanal"));
        s.mesaj = u8(ticaret_onar(kirp(m.capturedView(u"mesaj"))));
        return s;
    }
    s.mesaj = u8(ticaret_onar(t));
    return s;
}

std::string ticaret_onekini_onar(std::string_view mesaj) { return u8(ticaret_onar(q(mesaj))); }

std::string normalize(std::string_view metin) {
    QString sonuc;
    for (char32_t c : q(metin).toUcs4()) {
        // Full lower-casing makes "İ" an "i" and a combining dot, which is dropped below anyway.
        const char32_t kucuk = c == 0x130 ? U'i' : QChar::toLower(c);
        switch (QChar::category(kucuk)) {
            case QChar::Letter_Uppercase:
            case QChar::Letter_Lowercase:
            case QChar::Letter_Titlecase:
            case QChar::Letter_Modifier:
            case QChar::Letter_Other:
            case QChar::Number_DecimalDigit:
            case QChar::Number_Letter:
            case QChar::Number_Other:
                sonuc += QChar::fromUcs4(kucuk);
                break;
            default:
                break;
        }
    }
    return u8(sonuc);
}

std::vector<Satir> devamlari_birlestir(std::vector<Satir> satirlar, double olcek) {
    if (satirlar.size() < 2) return satirlar;
    double en_sol = satirlar.front().sol;
    for (const Satir& s : satirlar) en_sol = std::min(en_sol, s.sol);
    const double esik = en_sol + ayristir_ic::GIRINTI_ESIGI * std::max(1.0, olcek);

    std::vector<Satir> sonuc;
    sonuc.reserve(satirlar.size());
    for (Satir& s : satirlar) {
        const bool devam = !sonuc.empty() && !s.isim && s.sol > esik && !sonuc.back().mesaj.empty();
        if (!devam) {
            sonuc.push_back(std::move(s));
            continue;
        }
        Satir& son = sonuc.back();
        son.ham += ' ' + s.ham;
        son.mesaj = u8(kirp(q(son.mesaj + ' ' + s.mesaj)));
        son.guven = std::min(son.guven, s.guven);
    }
    return sonuc;
}

}  // namespace tarvix
