#include "core/kisayol.h"

#include <QString>
#include <QStringList>

#include "core/qmetin.h"

namespace tarvix::ayar {

using ortak_metin::q;

const std::vector<std::pair<std::string, int>>& DEGISTIRICILER() {
    static const std::vector<std::pair<std::string, int>> d = {
        {"alt", MOD_ALT}, {"ctrl", MOD_CONTROL}, {"control", MOD_CONTROL},
        {"shift", MOD_SHIFT}, {"win", MOD_WIN}};
    return d;
}

const std::vector<std::pair<std::string, int>>& TUS_KODLARI() {
    static const std::vector<std::pair<std::string, int>> t = [] {
        std::vector<std::pair<std::string, int>> v;
        for (int i = 1; i <= 12; ++i) v.emplace_back("f" + std::to_string(i), 111 + i);
        v.insert(v.end(), {{"space", 32},  {"enter", 13},  {"tab", 9},      {"insert", 45},
                           {"delete", 46}, {"home", 36},   {"end", 35},     {"pageup", 33},
                           {"pagedown", 34}, {"left", 37}, {"up", 38},      {"right", 39},
                           {"down", 40}});
        return v;
    }();
    return t;
}

// ---- Parsing ---------------------------------------------------------------------------------

std::optional<Kisayol> kisayol_coz(std::string_view metin) {
    QString s = q(metin).trimmed().toLower();
    s.remove(QChar(' '));
    const QStringList parcalar = s.split(QChar('+'), Qt::SkipEmptyParts);
    if (parcalar.isEmpty()) return std::nullopt;

    int maske = 0;
    std::optional<std::string> tus;
    for (const QString& parca : parcalar) {
        const std::string p = parca.toStdString();
        bool degistirici = false;
        for (const auto& [ad, bit] : DEGISTIRICILER())
            if (ad == p) {
                maske |= bit;
                degistirici = true;
            }
        if (!degistirici) tus = p;
    }
    if (!tus) return std::nullopt;

    for (const auto& [ad, kod] : TUS_KODLARI())
        if (ad == *tus) return Kisayol{maske | MOD_NOREPEAT, kod};
    if (tus->size() == 1) {
        const char c = (*tus)[0];
        if (c >= 'a' && c <= 'z') return Kisayol{maske | MOD_NOREPEAT, c - 'a' + 'A'};
        if (c >= '0' && c <= '9') return Kisayol{maske | MOD_NOREPEAT, static_cast<int>(c)};
    }
    return std::nullopt;
}

}  // namespace tarvix::ayar
