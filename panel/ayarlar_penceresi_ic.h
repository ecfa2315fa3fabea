#pragma once
// What the settings window's two files share: the hotkey buttons' look and the hidden-channel
// test.

#include <QString>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ayarlar.h"
#include "core/json_dosya.h"
#include "panel/hesap.h"
#include "panel/gorunum.h"

namespace tarvix::ayar_penceresi {

inline QString kisayol_dugme_bicemi(const char* renk) {
    return panel::dugme_bicemi("#202936", renk, "#2a3341", "#ffffff", 4);
}

// Whether `kanal` is among the hidden channel words, letter case aside.
inline bool kanal_gizli_mi(const std::vector<std::string>& gizli, const std::string& kanal) {
    return std::any_of(gizli.begin(), gizli.end(), [&](const std::string& g) {
        return QString::fromStdString(g).compare(QString::fromStdString(kanal), Qt::CaseInsensitive) == 0;
    });
}

}  // namespace tarvix::ayar_penceresi
