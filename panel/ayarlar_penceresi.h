#pragma once
// The settings window: a small frameless window that the panel's gear button opens in place of
// the panel. It changes the opacity, the history length, stick-to-game, send verification, the
// plain-letters switch and the seven global hotkeys (set by pressing the new combination), shows
// the version with the update check and installation, and starts notes mode. Every change goes
// to the settings file at once and into the shared settings map.
//
// The rules live here free of widgets: key presses to hotkey text, conflicts, the update button's
// look, the window's place. ayarlar_penceresi.cpp builds the window and wires them on `Panel`.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "core/ayar.h"
#include "core/parcalar.h"

class QCheckBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class QSlider;
class QSpinBox;

namespace tarvix::panel {

// Bits of the modifier state that key presses carry into `kisayol_yakala` (the values the
// Windows toolkit reports, kept so that the rules read the same on every platform).
inline constexpr int DURUM_SHIFT = 1;
inline constexpr int DURUM_CTRL = 4;
inline constexpr int DURUM_ALT = 131072;

// Key names -> hotkey words.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 13> KEYSYM_ESLEME{{
    {"Return", "enter"}, {"space", "space"}, {"Tab", "tab"},     {"Insert", "insert"}, {"Delete", "delete"},
    {"Home", "home"},    {"End", "end"},     {"Prior", "pageup"}, {"Next", "pagedown"}, {"Left", "left"},
    {"Up", "up"},        {"Right", "right"}, {"Down", "down"},
}};
// Names of the modifier keys, which never finish a capture.
inline constexpr std::array<std::string_view, 12> DEGISTIRICI_KEYSYMLER{
    "Alt_L", "Alt_R", "Win_L", "Win_R", "Shift_L", "Shift_R", "Super_L", "Super_R",
    "Num_Lock", "Caps_Lock", "Control_L", "Control_R"};

bool degistirici_keysym_mi(std::string_view keysym);

// Hotkey text of a key press ("ctrl+alt+o", "f5"), or none when the key cannot be a hotkey:
// modifiers and Escape, keys outside a–z, 0–9, F1–F12 and the named keys, and any key but F1–F12
// without Ctrl or Alt (a global hotkey swallows its key everywhere, so a bare letter or Shift
// with a letter would eat ordinary typing in the game).
std::optional<std::string> kisayol_yakala(int durum, std::string_view keysym);

// A Qt key press in the terms `kisayol_yakala` takes: modifier bits and key name ("o", "F5",
// "Prior", "Control_L", a single Unicode letter for keys outside ASCII; "" for keys it has no
// name for).
struct TusBasimi {
    int durum = 0;
    std::string keysym;
};
TusBasimi tus_basimi(int qt_tusu, Qt::KeyboardModifiers degistiriciler);

// The hotkey table: settings key and the action's name shown, in the window's order.
struct KisayolAlani {
    const char* anahtar;
    const char* ad;
};
inline constexpr std::array<KisayolAlani, 7> KISAYOL_ALANLARI{{
    {"kisayol_oku", "Sohbeti oku"},
    {"kisayol_yaz", "Yazma kipi"},
    {"kisayol_kilit", "Kilit aç/kapa"},
    {"kisayol_not", "Not al"},
    {"kisayol_gizle", "Paneli gizle/göster"},
    {"kisayol_gecmis_yukari", "Geçmişte yukarı"},
    {"kisayol_gecmis_asagi", "Geçmişte aşağı"},
}};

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

inline constexpr int GECMIS_EN_AZ = 3;
inline constexpr int GECMIS_EN_COK = 50;
inline constexpr int GUNCELLEME_TAZELEME_MS = 2500;

inline constexpr const char* AYAR_YAZILAMADI = "Ayar dosyaya yazılamadı.";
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

}  // namespace tarvix::panel

namespace tarvix {

// The settings window itself: hands its close request and the left-button presses its
// children leave unhandled to the panel.
class AyarPenceresi : public QWidget {
public:
    AyarPenceresi();
    std::function<void()> kapatma_istegi;
    std::function<void(QMouseEvent*)> basildi, surukleniyor, birakildi;

protected:
    void closeEvent(QCloseEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
};

// The settings window's widgets and state while it is open, owned by `Panel`.
struct AyarDurumu {
    QPointer<AyarPenceresi> _ayar_penceresi;
    std::optional<std::uintptr_t> _ayar_onceki_pencere;
    struct Surukleme {
        QPoint imlec, pencere;
    };
    std::optional<Surukleme> _ayar_surukleme;
    std::vector<std::pair<std::string, QPushButton*>> _kisayol_dugmeleri_ayar;
    std::optional<std::string> _yakalanan_anahtar;
    QPushButton* _guncelleme_dugmesi = nullptr;
    QLabel* _ayar_bilgi = nullptr;
    QSlider* _saydamlik_kaydirici = nullptr;
    QSpinBox* _gecmis_degiskeni = nullptr;
    QCheckBox* _yapisik_degiskeni = nullptr;
    QCheckBox* _dogrulama_degiskeni = nullptr;
    QCheckBox* _sadelestir_degiskeni = nullptr;
    QPushButton* _not_al_dugmesi = nullptr;
    QPushButton* _kapat_dugmesi = nullptr;
    QObject* tus_filtresi = nullptr;  // sees every key press of the window while it is open
};

}  // namespace tarvix
