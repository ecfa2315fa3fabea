#pragma once
// What the settings window's two files share: the hotkey buttons' look and the lenient reads of
// its own copy of the settings.

#include <QString>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ayarlar.h"
#include "core/json_dosya.h"
#include "panel/hesap.h"
#include "panel/panel_ic.h"

namespace tarvix::ayar_penceresi {

inline QString kisayol_dugme_bicemi(const char* renk) {
    return panel::dugme_bicemi("#202936", renk, "#2a3341", "#ffffff", 4);
}

inline bool acik_mi(const Json& deger, bool varsayilan) { return deger.is_boolean() ? deger.get<bool>() : varsayilan; }

inline int yazi_boyutu_oku(const Json& ayarlar) {
    return static_cast<int>(std::clamp<std::int64_t>(
        ayar::tam_sayi_ya_da(ayar::uye(ayarlar, "yazi_boyutu"), Ayarlar{}.yazi_boyutu), panel::YAZI_EN_KUCUK,
        panel::YAZI_EN_BUYUK));
}

// The channel words of `gizli_kanallar` that are texts.
inline std::vector<std::string> gizli_kanallar(const Json& ayarlar) {
    std::vector<std::string> gizli;
    if (const Json& d = ayar::uye(ayarlar, "gizli_kanallar"); d.is_array())
        for (const auto& e : d)
            if (e.is_string()) gizli.push_back(e.get<std::string>());
    return gizli;
}

inline bool kanal_gizli_mi(const std::vector<std::string>& gizli, const std::string& kanal) {
    return std::any_of(gizli.begin(), gizli.end(), [&](const std::string& g) {
        return QString::fromStdString(g).compare(QString::fromStdString(kanal), Qt::CaseInsensitive) == 0;
    });
}

}  // namespace tarvix::ayar_penceresi
