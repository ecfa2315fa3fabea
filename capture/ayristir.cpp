#include "capture/ayristir.h"

#include <algorithm>

#include <QChar>
#include <QList>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QString>

#include "core/qmetin.h"

namespace tarvix {

namespace {

Q_LOGGING_CATEGORY(lcOku, "tarvix.oku")

using ortak_metin::kirp;
using ortak_metin::q;
using ortak_metin::u8;

QRegularExpression derle(std::string_view desen, bool harf_duyarsiz) {
    QRegularExpression::PatternOptions secenekler = QRegularExpression::UseUnicodePropertiesOption;
    if (harf_duyarsiz) secenekler |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(q(desen), secenekler);
    if (!re.isValid())
        qCCritical(lcOku) << "gecersiz desen" << q(desen) << re.errorString();
    re.optimize();
    return re;
}

struct DerlenmisDesen {
    QRegularExpression re;
    bool harf_duyarsiz;
    bool kanalli;
};

// All six line patterns in the order they are tried, compiled once.
const std::vector<DerlenmisDesen>& derlenmis_desenler() {
    static const std::vector<DerlenmisDesen> desenler = [] {
        std::vector<DerlenmisDesen> v;
        auto ekle = [&v](const ayristir_ic::SatirDeseni& d) {
            QRegularExpression re = derle(d.desen, d.harf_duyarsiz);
            const bool kanalli = re.namedCaptureGroups().contains(u"kanal");
            v.push_back({std::move(re), d.harf_duyarsiz, kanalli});
        };
        for (const auto& d : ayristir_ic::SATIR_DESENLERI()) ekle(d);
        for (const auto& d : ayristir_ic::HOSGORULU_DESENLER()) ekle(d);
        return v;
    }();
    return desenler;
}

const QRegularExpression& ticaret_deseni() {
    static const QRegularExpression re = derle(ayristir_ic::TICARET_ONEKI(), false);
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

// The pieces of the patterns (see ayristir_ic).
std::string kelime() { return "[" + std::string(ayristir_ic::KELIME) + "]"; }
std::string bosluk() { return "[" + ortak_metin::bosluk_sinifi() + "]"; }
std::string bosluk_degil() { return "[^" + ortak_metin::bosluk_sinifi() + "]"; }
// Neither a word character nor a blank.
std::string ne_kelime_ne_bosluk() {
    return "[^" + std::string(ayristir_ic::KELIME) + ortak_metin::bosluk_sinifi() + "]";
}
// The end of the text, or a final line feed before it.
constexpr std::string_view SATIR_SONU = R"(\n?\z)";
// Blanks, then the rest of the line, possibly empty, as the message.
std::string mesaj_sonu() { return bosluk() + R"(*(?<mesaj>[^\n]*))" + std::string(SATIR_SONU); }
// The rest of the line as the message, which starts with a non-blank.
std::string dolu_mesaj_sonu() { return "(?<mesaj>" + bosluk_degil() + R"([^\n]*))" + std::string(SATIR_SONU); }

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
        const std::string s = bosluk(), w = kelime(), kanal = "(?<kanal>" + kanal_secenekleri() + ")";
        const std::string ayirici(AYIRICI), kapanis(KAPANIS), kelime_ya_da_bosluk = "[" + std::string(KELIME) + " ]";
        return std::array<SatirDeseni, 4>{{
            {"_PARANTEZLI_DESEN",
             "^" + s + "*(?<isim>" + w + "+)" + s + "*[([{]" + s + "*(?<kanal>" + kelime_ya_da_bosluk + "+?)" + s +
                 "*" + kapanis + s + "*" + ayirici + mesaj_sonu(),
             false},
            {"_ACILIS_EKSIK_KANAL_DESENI",
             "^" + s + "*(?<isim>" + w + "+?)" + kanal + s + "*" + kapanis + s + "*" + ayirici + mesaj_sonu(), true},
            {"_ACILIS_EKSIK_GENEL_DESEN",
             "^" + s + "*(?<isim>" + w + "+?)(?<kanal>[A-Z][a-z]+(?:[A-Z][a-z]+)*)" + s + R"(*[)\]}]+)" + s + "*" +
                 ayirici + mesaj_sonu(),
             false},
            {"_PARANTEZSIZ_DESEN", "^" + s + "*(?<isim>" + w + "{2,16})" + s + "*[:;]" + s + "*" + dolu_mesaj_sonu(),
             false},
        }};
    }();
    return desenler;
}

const std::array<SatirDeseni, 2>& HOSGORULU_DESENLER() {
    static const std::array<SatirDeseni, 2> desenler = [] {
        const std::string s = bosluk();
        const std::string bas = "^" + s + "*(?<isim>" + kelime() + "+?)" + ne_kelime_ne_bosluk() + "{0,2}(?<kanal>" +
                                kanal_secenekleri() + ")";
        return std::array<SatirDeseni, 2>{{
            {"_HOSGORULU_AYIRICILI", bas + std::string(HOSGORULU_ARTIK) + s + "*" + std::string(AYIRICI) + mesaj_sonu(),
             true},
            {"_HOSGORULU_AYIRICISIZ", bas + R"([)\]}]{0,2}[A-Za-z])" + s + "*" + dolu_mesaj_sonu(), true},
        }};
    }();
    return desenler;
}

const std::string& TICARET_ONEKI() {
    // The token is all word characters, so "no word character on either side" is the word boundary.
    static const std::string desen = "(?<!" + kelime() + ")(?<jeton>[TVWYtvwy]{0,2}[Tt][BSTbst])(?!" + kelime() + ")";
    return desen;
}

}  // namespace ayristir_ic

Satir _ayristir(std::string_view metin, double guven, double sol) {
    const QString t = q(metin);
    Satir s;
    // Re-encoded, so that the record holds valid UTF-8 whatever OCR handed over.
    s.ham = u8(t);
    s.guven = guven;
    s.sol = sol;
    // Under ignore case "İ" and "ı" count as "i": those patterns read a copy in which they are. Each
    // is one UTF-16 unit, so positions in the copy are positions in the text.
    QString i_li = t;
    i_li.replace(QChar(0x130), u'i').replace(QChar(0x131), u'i');
    for (const DerlenmisDesen& d : derlenmis_desenler()) {
        const QRegularExpressionMatch m = d.re.match(d.harf_duyarsiz ? i_li : t);
        if (!m.isValid()) {
            // The engine gave up (its backtracking limit): no real chat line gets here, so keep
            // the text whole rather than guess a split from a later pattern.
            qCWarning(lcOku) << "desen eslestirilemedi, satir ayristirilmadi; uzunluk" << t.size();
            break;
        }
        if (!m.hasMatch()) continue;
        const auto grup = [&](QStringView ad) { return QStringView(t).mid(m.capturedStart(ad), m.capturedLength(ad)); };
        s.isim = u8(grup(u"isim").toString());
        if (d.kanalli) s.kanal = u8(grup(u"kanal").toString());
        s.mesaj = u8(ticaret_onar(kirp(grup(u"mesaj"))));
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

std::string okunur_anahtar(std::string_view metin) {
    std::string sonuc;
    // Compatibility decomposition splits "é" into "e" and a mark and "ﬁ" into "fi"; the marks and
    // every letter outside ASCII drop out below. Dotless ı has no decomposition of its own.
    for (QChar c : q(metin).normalized(QString::NormalizationForm_KD)) {
        const char32_t k = c.unicode() == u'ı' ? U'i' : QChar::toLower(char32_t{c.unicode()});
        if ((k >= U'a' && k <= U'z') || (k >= U'0' && k <= U'9')) sonuc += static_cast<char>(k);
    }
    return sonuc;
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
