#pragma once
// The settings window's rules, free of widgets: a key press to hotkey text, hotkey conflicts,
// the update button's look, the window's place, and the window's texts.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <QPoint>
#include <QRect>
#include <QString>

#include "core/ayarlar.h"
#include "core/json_dosya.h"
#include "core/kisayol.h"
#include "core/parcalar.h"

namespace tarvix::panel {

// Modifier keys (Shift, Ctrl, Alt, AltGr, the Windows/Super keys, Num Lock, Caps Lock): pressed
// on their own during a capture they never finish it.
bool degistirici_tus_mu(int qt_tusu);

// Hotkey text of a key press ("ctrl+alt+o", "f5", "alt+up"), or none when the key cannot be a
// hotkey: modifiers and Escape, keys outside a–z, 0–9, F1–F12 and the named keys, and any key
// but F1–F12 without Ctrl or Alt (a global hotkey swallows its key everywhere, so a bare letter
// or Shift with a letter would eat ordinary typing in the game). The words come in the fixed
// order ctrl, alt, shift.
std::optional<std::string> kisayol_yakala(int qt_tusu, Qt::KeyboardModifiers degistiriciler);

// The hotkey table: settings key and the action's name shown, in the window's order.
using ayar::KisayolAlani;
using ayar::KISAYOL_ALANLARI;

// The name shown of the other action whose hotkey parses to the same (modifiers, key) pair as
// `metin`, or none. `ayarlar` is the whole settings map; `anahtar` is never compared with itself.
std::optional<std::string> kisayol_catisiyor(const Json& ayarlar, std::string_view anahtar,
                                             std::string_view metin);

// The string form of a setting value: a text as is, null as "", anything else as JSON.
std::string ayar_metni(const Json& deger);
// A hotkey as its button shows it: in capitals.
QString kisayol_gosterimi(std::string_view metin);

// The update button's text and whether it offers an installation.
struct GuncellemeGorunumu {
    QString metin;
    bool kurulum;
};
GuncellemeGorunumu guncelleme_gorunumu(const std::optional<GuncellemeKaydi>& bilgi);

// Top-left corner of the settings window: its right edge on the panel's right edge (never left
// of x = 0), its top 32 pixels below the panel's top.
QPoint ayar_penceresi_yeri(const QRect& panel, int genislik);

inline constexpr int GECMIS_EN_AZ = static_cast<int>(ayar_siniri::GECMIS_SATIR.en_az);
inline constexpr int GECMIS_EN_COK = static_cast<int>(ayar_siniri::GECMIS_SATIR.en_cok);
inline constexpr int GUNCELLEME_TAZELEME_MS = 2500;

inline constexpr const char* AYAR_YAZILAMADI = "Ayar dosyaya yazılamadı.";
inline constexpr const char* DEGISIKLIK_GERI_ALINDI = "Değişiklik geri alındı; klasörün yazılabilir olduğundan emin olun.";
inline constexpr const char* YAKALAMA_BASLADI = "Yeni tuşa bas. Vazgeçmek için Esc.";
inline constexpr const char* YAKALAMA_BEKLIYOR = "tuşa bas…";
inline constexpr const char* YAKALAMA_VAZGECILDI = "Vazgeçildi.";
inline constexpr const char* TEK_BASINA_OLAMAZ =
    "Bu tuş tek başına kısayol olamaz — ALT ya da CTRL ile birleştir.";
inline constexpr const char* DESTEKLENMIYOR = "Bu tuş desteklenmiyor.";
inline constexpr const char* TAZELENEMEDI = "Kısayol kaydedildi ama tazelenemedi — programı yeniden başlat.";
inline constexpr const char* GUNCELLEME_INIYOR = "Güncelleme indiriliyor; bitince uygulama kendini yeniden başlatır.";
inline constexpr const char* GUNCELLEME_DENETLENIYOR = "Güncelleme denetleniyor…";
inline constexpr const char* SADELESTIR_IPUCU = "Oyunda ş, ğ, ı gibi harfler bozuk görünüyorsa aç.";

// The engine section: a comma-separated list as the window shows it, and back. Reading drops
// blanks and repeats (case folded); for `motor_sirasi` also names that are no engine, which go
// into `bilinmeyen`.
std::string virgullu(const Json& liste);
std::vector<std::string> virgulden_liste(const std::string& metin);
std::vector<std::string> motor_sirasi_oku(const std::string& metin, std::vector<std::string>* bilinmeyen = nullptr);

}  // namespace tarvix::panel
