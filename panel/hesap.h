#pragma once
// The panel's pure rules, free of widgets and display so they are tested on their own: colours and
// sizes, reading the panel settings, the status line's kinds and detail-strip rule, the mode
// indicator, window style bits, the visibility wish, wrap widths, navigation and scroll targets,
// and the choice of font family.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QRect>
#include <QString>
#include <QStringList>

#include "core/json_dosya.h"
#include "core/palet.h"
#include "core/parcalar.h"

namespace tarvix {

// Colour table and sizes shared by every part of the panel (`Panel::ARKA_PLAN`, ...).
struct PanelSabitleri {
    static constexpr const char* ARKA_PLAN = "#11151c";
    static constexpr const char* UST_ARKA_PLAN = palet::UST_SERIT;
    static constexpr const char* SATIR_ARKA_PLAN = palet::KART;
    static constexpr const char* YENI_SERIT = palet::AKSAN;
    static constexpr const char* YENI_SERIT_BOSTA = palet::KART;
    static constexpr const char* SECIM_SERIT = "#c9a35c";
    static constexpr const char* SATIR_VURGU = "#20362c";
    static constexpr const char* GIRDI_ARKA_PLAN = palet::KOYU_ZEMIN;
    static constexpr const char* METIN = palet::METIN;
    static constexpr const char* SOLUK = palet::SOLUK;
    static constexpr const char* NOTR = "#9aa8bb";
    static constexpr const char* AKSAN = palet::AKSAN;
    static constexpr const char* UYARI = palet::UYARI;
    static constexpr const char* HATA = palet::HATA;
    static constexpr const char* KAPALI_KENAR = "#11151c";

    static constexpr int EN_AZ_GENISLIK = 400;
    static constexpr int EN_AZ_YUKSEKLIK = 190;
    static constexpr int KAYIT_GECIKMESI_MS = 450;
    static constexpr int USTTE_TUTMA_MS = 500;
    static constexpr int GORUNURLUK_MS = 300;
    static constexpr int IPUCU_GECIKMESI_MS = 350;
    // How long an error keeps a panel shown that the game's state hides (a minimised game).
    static constexpr int HATA_GOSTERME_MS = 4000;
    static constexpr double EN_AZ_SAYDAMLIK = ayar_siniri::SAYDAMLIK.en_az;
    static constexpr double EN_COK_SAYDAMLIK = ayar_siniri::SAYDAMLIK.en_cok;
    // The detail strip opens for "bilgi" texts longer than this many characters.
    static constexpr int DETAY_SINIRI = 42;
};

namespace panel {

// What the panel reads from the settings at construction, defaults applied and clamped.
struct PanelAyarlari {
    bool kilitli = true;
    double saydamlik = 0.85;
    bool oyuna_yapisik = true;
    int gecmis_siniri = 12;
    std::string varsayilan_kanal = "all";
    int x = 40;
    int y = 800;
    int genislik = 440;
    int yukseklik = 380;
};

// `ayar` is the whole settings map (top level).
PanelAyarlari panel_ayarlarini_oku(const Json& ayar);

// The string form of the value, trimmed and case-folded; "all" when it names no channel.
std::string kanal_coz(const Json& deger);

double saydamlik_sinirla(double deger);
// Opacity as written to the file: two decimals.
double iki_basamak(double deger);

// Status kind -> text colour.
const char* durum_rengi(DurumTuru tur);
// Warnings, errors and texts longer than 42 characters (code points) need the detail strip.
bool detay_gerekli(std::string_view metin, DurumTuru tur);
int detay_sarma_genisligi(int kok_genislik);
// `metin` as it fits in `genislik` as `olc` measures it: whole, or cut at the last blank that
// leaves room for "…" (trailing blanks and separators dropped), so that no word is broken; only
// a first word wider than the room is cut inside.
QString sozcukte_kisalt(const QString& metin, int genislik, const std::function<int(const QString&)>& olc);

// Wrap width of the row texts from the list area's width; an area without a size yet
// (width <= 1) falls back to the saved panel width (`panel_ayari` is the "panel" map).
int sarma_genisligi(int govde_genisligi, const Json& panel_ayari);

// The panel's mode. Notes mode has two stages: picking a row, then typing the note.
enum class PanelModu { normal, yazma, not_secimi, not_yazimi };
inline bool not_modu_mu(PanelModu mod) { return mod == PanelModu::not_secimi || mod == PanelModu::not_yazimi; }

// The mode indicator: border colour, lock button text and colour, and whether the resize grip
// is on (free mode only).
struct Kenarlik {
    const char* kenar;
    QString metin;
    const char* renk;
    bool tutamac;
};
Kenarlik kenarlik_durumu(PanelModu mod, bool kilitli);

// The panel's window styles: never activated outside writing and notes modes; clicks pass
// through only when locked in normal mode.
struct Bicim {
    bool etkinlesmez;
    bool gecirgen;
};
Bicim bicim_hesapla(bool mod_acik, bool kilitli);

// Whether the visibility poll wants the panel shown.
bool gorunur_istenir(bool oyuna_yapisik, bool mod_acik, OyunDurumu oyun, bool panel_onde);

// History step: current selection (or none), direction (<0 up, >=0 down), row count.
std::optional<int> gezinme_hedefi(std::optional<int> mevcut, int yon, int adet);
// View fraction that brings the row [ust, alt) into the visible part, or none when it is
// already fully visible.
std::optional<double> kaydirma_hedefi(double ust, double alt, double gorunur_ust, double gorunur_alt,
                                      double toplam);

// The row header: sender, then the channel in capitals, joined by " · "; empty when neither.
QString baslik_metni(const std::optional<std::string>& isim, const std::optional<std::string>& kanal);

// "Segoe UI" when installed, else the nearest sans-serif of `aileler`; empty when none fits
// (the caller then lets the toolkit pick its sans-serif).
QString yazi_ailesi_sec(const QStringList& aileler);

// Row text size in points (`yazi_boyutu`): the translation's; the header and the original text
// are two points smaller.
inline constexpr int YAZI_EN_KUCUK = static_cast<int>(ayar_siniri::YAZI_BOYUTU.en_az);
inline constexpr int YAZI_EN_BUYUK = static_cast<int>(ayar_siniri::YAZI_BOYUTU.en_cok);
// The channel words the settings window offers to hide, as the chat writes them.
inline constexpr const char* GIZLENEBILIR_KANALLAR[] = {"Global", "All",     "Party",   "Guild",
                                                       "Union",  "Academy", "Private", "Whisper"};
// Before the message of a row whose translation failed.
inline const std::string CEVRILEMEDI = "çevrilemedi · ";
// The empty list's hint with the read, write and lock hotkeys as the settings window shows them:
// how to read, to write, and to move the panel (a locked panel lets clicks through). A text that
// does not parse is registered by nobody: the hint says that action has no hotkey and where to
// set one.
QString bos_liste_ipucu(std::string_view kisayol_oku, std::string_view kisayol_yaz, std::string_view kisayol_kilit);

// `pencere` moved (and, where it is larger, shrunk) into `alan`, a screen's work area: a saved
// place from another screen, or a default below a small screen's edge, never leaves a window
// off the screen. A window that fits stays where it is.
QRect alana_sigdir(const QRect& pencere, const QRect& alan);

}  // namespace panel
}  // namespace tarvix
