#include "denetim/gonderim.h"

#include <QString>
#include <QRegularExpression>
#include <QStringList>

#include "core/benzerlik.h"

namespace tarvix::gonderim {

Gorunme gorunme_durumu(const std::vector<std::string>& parcalar, const std::vector<std::string>& okunan,
                       double esik) {
    const auto okundu = [&](const std::string& parca, std::size_t ust) -> std::optional<std::size_t> {
        for (std::size_t j = ust; j-- > 0;)
            if (benzerlik(parca, okunan[j]) >= esik) return j;
        return std::nullopt;
    };
    // From the last part up, each one above the line of the part after it. Where the chain breaks,
    // the parts before it may have scrolled out; but any of them still on the chat means that
    // they did not show in order, one after the other.
    std::size_t ust = okunan.size();
    std::size_t k = parcalar.size();
    while (k > 0) {
        const std::optional<std::size_t> yer = okundu(parcalar[k - 1], ust);
        if (!yer) break;
        ust = *yer;
        --k;
    }
    for (std::size_t i = 0; i < k; ++i)
        if (okundu(parcalar[i], okunan.size())) return Gorunme::kismen;
    if (k == parcalar.size()) return Gorunme::gorulmedi;
    return Gorunme::goruldu;
}

std::string dogrulama_mesaji(const std::string& mesaj, std::optional<Gorunme> gorunme, std::size_t parca_sayisi) {
    if (!gorunme) return mesaj;
    if (*gorunme == Gorunme::goruldu) {
        std::string s = mesaj;
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s + GORULDU;
    }
    // Advice to send again only where nothing of it can be on the chat twice.
    return parca_sayisi > 1 || *gorunme == Gorunme::kismen ? PARCALAR_GORUNMEDI : GORUNMEDI;
}

std::optional<std::string> kalan_metin(std::string_view metin, const std::vector<std::string>& gonderilenler) {
    const QStringList kelimeler = QString::fromUtf8(metin.data(), static_cast<qsizetype>(metin.size()))
                                      .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    qsizetype i = 0;
    for (const std::string& g : gonderilenler)
        for (const QString& k : QString::fromStdString(g).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                Qt::SkipEmptyParts)) {
            if (i >= kelimeler.size() || kelimeler[i] != k) return std::nullopt;
            ++i;
        }
    return kelimeler.mid(i).join(QLatin1Char(' ')).toStdString();
}

}  // namespace tarvix::gonderim
