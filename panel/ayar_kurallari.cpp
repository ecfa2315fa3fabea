// The settings window's rules: hotkey capture from Qt key presses, conflicts, the update button.

#include "panel/ayar_kurallari.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace tarvix::panel {

namespace {

// Named keys -> hotkey words (the words `ayar::kisayol_coz` reads).
constexpr std::pair<int, const char*> ADLI_TUSLAR[] = {
    {Qt::Key_Return, "enter"},  {Qt::Key_Enter, "enter"},       {Qt::Key_Space, "space"},
    {Qt::Key_Tab, "tab"},       {Qt::Key_Backtab, "tab"},       {Qt::Key_Insert, "insert"},
    {Qt::Key_Delete, "delete"}, {Qt::Key_Home, "home"},         {Qt::Key_End, "end"},
    {Qt::Key_PageUp, "pageup"}, {Qt::Key_PageDown, "pagedown"}, {Qt::Key_Left, "left"},
    {Qt::Key_Up, "up"},         {Qt::Key_Right, "right"},       {Qt::Key_Down, "down"},
};

constexpr int DEGISTIRICI_TUSLAR[] = {
    Qt::Key_Shift,   Qt::Key_Control, Qt::Key_Alt,     Qt::Key_AltGr,    Qt::Key_Meta,
    Qt::Key_Super_L, Qt::Key_Super_R, Qt::Key_NumLock, Qt::Key_CapsLock,
};

// The hotkey word of the key itself, and whether it is one of F1–F12; none for other keys.
std::optional<std::pair<std::string, bool>> tus_kelimesi(int tus) {
    for (const auto& [k, kelime] : ADLI_TUSLAR)
        if (k == tus) return std::pair{std::string(kelime), false};
    if (tus >= Qt::Key_F1 && tus <= Qt::Key_F12) return std::pair{"f" + std::to_string(tus - Qt::Key_F1 + 1), true};
    // Letter keys report their capital; only a–z and 0–9 have a key code of their own (Turkish
    // letters do not).
    if (tus >= Qt::Key_A && tus <= Qt::Key_Z) return std::pair{std::string(1, static_cast<char>(tus - Qt::Key_A + 'a')), false};
    if (tus >= Qt::Key_0 && tus <= Qt::Key_9) return std::pair{std::string(1, static_cast<char>(tus)), false};
    return std::nullopt;
}

}  // namespace

bool degistirici_tus_mu(int tus) {
    return std::find(std::begin(DEGISTIRICI_TUSLAR), std::end(DEGISTIRICI_TUSLAR), tus) != std::end(DEGISTIRICI_TUSLAR);
}

std::optional<std::string> kisayol_yakala(int tus, Qt::KeyboardModifiers degistiriciler) {
    const auto kelime = tus_kelimesi(tus);
    if (!kelime) return std::nullopt;
    const bool ctrl = degistiriciler & Qt::ControlModifier;
    const bool alt = degistiriciler & Qt::AltModifier;
    if (!kelime->second && !ctrl && !alt) return std::nullopt;
    std::string sonuc;
    if (ctrl) sonuc += "ctrl+";
    if (alt) sonuc += "alt+";
    if (degistiriciler & Qt::ShiftModifier) sonuc += "shift+";
    return sonuc + kelime->first;
}

std::string ayar_metni(const Json& deger) {
    if (deger.is_string()) return deger.get<std::string>();
    if (deger.is_null()) return {};
    return deger.dump();
}

std::optional<std::string> kisayol_catisiyor(const Json& ayarlar, std::string_view anahtar, std::string_view metin) {
    const auto yeni = ayar::kisayol_coz(metin);
    if (!yeni) return std::nullopt;
    for (const KisayolAlani& alan : KISAYOL_ALANLARI) {
        if (anahtar == alan.anahtar) continue;
        const auto mevcut = ayar::kisayol_coz(ayar_metni(ayar::uye(ayarlar, alan.anahtar)));
        // Compared as parsed pairs: "ctrl+alt+o" and "alt+ctrl+o" are one combination.
        if (mevcut && *mevcut == *yeni) return std::string(alan.ad);
    }
    return std::nullopt;
}

QString kisayol_gosterimi(std::string_view metin) {
    return QString::fromUtf8(metin.data(), static_cast<qsizetype>(metin.size())).toUpper();
}

GuncellemeGorunumu guncelleme_gorunumu(const std::optional<GuncellemeKaydi>& bilgi) {
    if (bilgi && !bilgi->surum.empty())
        return {QStringLiteral("v") + QString::fromStdString(bilgi->surum) + QStringLiteral(" sürümüne GÜNCELLE"),
                true};
    return {QStringLiteral("Güncellemeyi denetle"), false};
}

QPoint ayar_penceresi_yeri(const QRect& panel, int genislik) {
    return {std::max(0, panel.x() + panel.width() - genislik), panel.y() + 32};
}

std::string virgullu(const Json& liste) {
    std::string s;
    if (!liste.is_array()) return s;
    for (const auto& e : liste) {
        if (!e.is_string()) continue;
        if (!s.empty()) s += ", ";
        s += e.get<std::string>();
    }
    return s;
}

std::vector<std::string> virgulden_liste(const std::string& metin) {
    std::vector<std::string> liste;
    for (const QString& parca : QString::fromStdString(metin).split(QLatin1Char(','))) {
        const QString p = parca.trimmed();
        if (p.isEmpty()) continue;
        const bool var = std::any_of(liste.begin(), liste.end(), [&](const std::string& l) {
            return QString::fromStdString(l).compare(p, Qt::CaseInsensitive) == 0;
        });
        if (!var) liste.push_back(p.toStdString());
    }
    return liste;
}

std::vector<std::string> motor_sirasi_oku(const std::string& metin, std::vector<std::string>* bilinmeyen) {
    std::vector<std::string> sira;
    for (const std::string& p : virgulden_liste(metin)) {
        const std::string ad = QString::fromStdString(p).toLower().toStdString();
        if (std::find(std::begin(MOTOR_ADLARI), std::end(MOTOR_ADLARI), ad) == std::end(MOTOR_ADLARI)) {
            if (bilinmeyen) bilinmeyen->push_back(p);
        } else if (std::find(sira.begin(), sira.end(), ad) == sira.end()) {
            sira.push_back(ad);
        }
    }
    return sira;
}

}  // namespace tarvix::panel
