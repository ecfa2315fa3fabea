#include "translation/sozluk.h"

#include <QCryptographicHash>
#include <QLoggingCategory>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/ayar.h"
#include "translation/metin.h"

Q_LOGGING_CATEGORY(lcSozluk, "tarvix.sozluk")

namespace tarvix {

using ceviri_metni::katla;
using ceviri_metni::q;
using ceviri_metni::u8;

namespace fs = std::filesystem;

namespace {

const QRegularExpression& esya_baglantisi() {
    static const QRegularExpression k(QStringLiteral(u"[<≤][^<>≤=]{2,48}[>=]|=[A-Za-z][^=<>]{2,48}="));
    return k;
}

const QRegularExpression& terim_yer_tutucusu() {
    static const QRegularExpression k(QStringLiteral("TRVTERM\\s*(\\d+)"), QRegularExpression::CaseInsensitiveOption |
                                                                              QRegularExpression::UseUnicodePropertiesOption);
    return k;
}

// Replaces every match of `kalip` in `metin` by what `yerine` returns.
template <typename F>
QString hepsini_degistir(const QRegularExpression& kalip, const QString& metin, F&& yerine) {
    QString cikti;
    qsizetype son = 0;
    auto it = kalip.globalMatch(metin);
    if (!it.hasNext()) return metin;
    while (it.hasNext()) {
        const auto e = it.next();
        cikti += QStringView(metin).mid(son, e.capturedStart() - son);
        son = e.capturedEnd();
        cikti += yerine(e);
    }
    cikti += QStringView(metin).mid(son);
    return cikti;
}

// Whole-line form: blanks collapsed and trimmed, folded, trailing ".", "!" and "?" removed.
QString tam_satir_bicimi(const QString& metin) {
    QString k = metin.simplified().toCaseFolded();
    while (!k.isEmpty() && (k.back() == u'.' || k.back() == u'!' || k.back() == u'?')) k.chop(1);
    return k;
}

QStringList uzundan_kisaya(QStringList terimler) {
    std::stable_sort(terimler.begin(), terimler.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return terimler;
}

}  // namespace

// ---- Matcher ---------------------------------------------------------------------------------

Eslestirici::Eslestirici(const QStringList& terimler) {
    QStringList kacisli;
    kacisli.reserve(terimler.size());
    for (const auto& t : terimler) kacisli.push_back(QRegularExpression::escape(t));
    kalip_.setPattern(QStringLiteral("(?<![\\p{L}\\p{N}_])(?:") + kacisli.join(u'|') +
                      QStringLiteral(")(?![\\p{L}\\p{N}_])"));
    kalip_.setPatternOptions(QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (!kalip_.isValid()) qCWarning(lcSozluk) << "terim kalibi kurulamadi:" << kalip_.errorString();
    kalip_.optimize();
}

QString Eslestirici::degistir(const QString& metin,
                              const std::function<std::optional<QString>(const QString&)>& yerine) const {
    return hepsini_degistir(kalip_, metin, [&](const QRegularExpressionMatch& e) {
        const QString bulunan = e.captured(0);
        return yerine(bulunan).value_or(bulunan);
    });
}

// ---- Load ------------------------------------------------------------------------------------

std::optional<std::int64_t> Sozluk::dosya_zamani(const fs::path& yol) {
    std::error_code hata;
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
    zaman_ = dosya_zamani(yol).value_or(0);
    std::error_code hata;
    if (!fs::exists(yol, hata)) return {BULUNAMADI};
    const Json veri = ayar::json_oku(yol, Json());
    if (!veri.is_object()) return {BOZUK};

    const Json& degismez = ayar::uye(veri, "degismeyenler");
    if (degismez.is_array()) {
        for (const auto& k : degismez) {
            if (!k.is_string()) continue;
            const QString t = q(k.get<std::string>()).trimmed();
            if (!t.isEmpty()) degismeyenler_.insert(t.toCaseFolded());
        }
    }

    for (const char* yon_adi : {"en_tr", "tr_en"}) {
        const Json& uye = ayar::uye(veri, yon_adi);
        const bool metinler = uye.is_object() && std::all_of(uye.begin(), uye.end(), [](const Json& d) { return d.is_string(); });
        if (!metinler) {
            // A damaged dictionary is used not at all, not half.
            temizle();
            return {BOZUK};
        }
        const bool tam_satirli = std::string_view(yon_adi) == "tr_en";
        Yon& yon = yonler_[yon_adi];

        QStringList anahtarlar, degerler;
        std::vector<std::pair<QString, QString>> girdiler;
        for (auto it = uye.begin(); it != uye.end(); ++it) girdiler.emplace_back(q(it.key()), q(it.value().get<std::string>()));
        std::stable_sort(girdiler.begin(), girdiler.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });

        QStringList satir_ici;
        for (const auto& [anahtar, deger] : girdiler) {
            if (!deger.isEmpty() && !degerler.contains(deger)) degerler.push_back(deger);
            if (anahtar.isEmpty() || anahtar.startsWith(u'_')) continue;
            const QString katli = anahtar.toCaseFolded();
            yon.terimler.insert(katli, deger);
            if (tam_satirli && anahtar.contains(u' ')) {
                yon.tam_eslesmeler.insert(katli, deger);
            } else if (!satir_ici.contains(katli)) {
                satir_ici.push_back(katli);
            }
        }
        for (const auto& d : degismeyenler_)
            if (!satir_ici.contains(d)) satir_ici.push_back(d);
        if (!satir_ici.isEmpty()) yon.kaliplar.emplace(uzundan_kisaya(satir_ici));

        QStringList hedefler;
        for (const auto& d : uzundan_kisaya(degerler)) {
            const QString katli = d.toCaseFolded();
            if (!yon.hedef_terimleri.contains(katli)) {
                yon.hedef_terimleri.insert(katli, d);
                hedefler.push_back(katli);
            }
        }
        if (!hedefler.isEmpty()) yon.hedef_kaliplari.emplace(hedefler);
    }
    return {};
}

// ---- Protect and restore ---------------------------------------------------------------------

QString Sozluk::esya_adini_duzelt(const QString& baglanti) {
    return u'<' + baglanti.mid(1, baglanti.size() - 2).trimmed() + u'>';
}

KorunmusMetin Sozluk::uygula(std::string_view metin_, std::string_view kaynak, std::string_view hedef) const {
    KorunmusMetin sonuc;
    auto yer_tut = [&](const QString& geri) {
        const std::string belirtec = "TRVTERM" + std::to_string(sonuc.korunanlar.size());
        sonuc.korunanlar[belirtec] = u8(geri);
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

    metin = hepsini_degistir(esya_baglantisi(), metin,
                             [&](const QRegularExpressionMatch& e) { return yer_tut(esya_adini_duzelt(e.captured(0))); });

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
        const auto it = korunanlar.find("TRVTERM" + u8(e.captured(1)));
        return it == korunanlar.end() ? e.captured(0) : q(it->second);
    }));
}

std::optional<QString> Sozluk::terim(const std::string& yon, const QString& kelime) const {
    const auto y = yonler_.find(yon);
    if (y == yonler_.end()) return std::nullopt;
    const auto it = y->second.terimler.constFind(kelime.toCaseFolded());
    if (it == y->second.terimler.constEnd()) return std::nullopt;
    return it.value();
}

std::string sozluk_imzasi(const fs::path& yol) {
    std::ifstream giris(yol, std::ios::binary);
    if (!giris) return "sozluksuz";
    const std::string bayt((std::istreambuf_iterator<char>(giris)), std::istreambuf_iterator<char>());
    if (giris.bad()) return "sozluksuz";
    return QCryptographicHash::hash(QByteArray::fromStdString(bayt), QCryptographicHash::Sha1).toHex().left(16).toStdString();
}

}  // namespace tarvix
