#pragma once
// Chat region selector (`tarvix --bolge`): captures one frame of the game window, shows it
// full-screen (shrunk when it does not fit, never enlarged), lets the user drag the chat
// rectangle over it and stores the rectangle, in frame pixels, as `chat_kutusu`, with a picture
// of the chosen region as bolge_onizleme.png in the data folder.
//
// The geometry (scale, margins, conversions, clamping) is plain functions so that it is tested
// without a screen; BolgeSecici is the window that uses them.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <QImage>
#include <QSize>
#include <QWidget>

#include "capture/goruntu.h"
#include "core/json_dosya.h"

namespace tarvix::bolge {

inline constexpr const char* PENCERE_BASLIGI = "Tarvix - Chat bolgesini sec";
inline constexpr const char* YARDIM_METNI =
    "Chat alanini sol tusla surukleyin  |  Enter veya cift tik: kaydet  |  Esc: iptal";
inline constexpr const char* GECERSIZ_METNI = "Gecerli bir dikdortgen secin.";
inline constexpr const char* SECIM_RENGI = "#00ff66";
inline constexpr const char* HATA_RENGI = "#ff5555";
inline constexpr const char* ONIZLEME_ADI = "bolge_onizleme.png";

// left, top, right, bottom in frame pixels; right and bottom exclusive.
using OyunKutusu = std::array<int, 4>;

// A rectangle on the screen; fractions allowed.
struct TuvalKutusu {
    double sol = 0, ust = 0, sag = 0, alt = 0;
    bool operator==(const TuvalKutusu&) const = default;
};

// How the frame lies on the screen.
struct Olcek {
    int kare_genisligi = 0, kare_yuksekligi = 0;
    double olcek = 1.0;  // min(screen / frame per axis, 1.0)
    int gosterim_genisligi = 1, gosterim_yuksekligi = 1;
    double sol_bosluk = 0, ust_bosluk = 0;
};

Olcek olcek_hesapla(int kare_genisligi, int kare_yuksekligi, int ekran_genisligi, int ekran_yuksekligi);

// The stored `chat_kutusu` as four whole numbers (read leniently), or the default rectangle when
// it is not a list of four such values.
std::array<long long, 4> kayitli_kutu_oku(const Json& kutu);

// Frame rectangle to screen: pairs ordered, clamped to the frame, then scaled and offset.
TuvalKutusu oyun_kutusunu_tuvale(const Olcek& o, const std::array<long long, 4>& kutu);
// Screen rectangle to frame: unscaled, rounded half to even, clamped to the frame.
OyunKutusu tuval_kutusunu_oyuna(const Olcek& o, const TuvalKutusu& secim);
// A point clamped to the displayed image.
std::pair<double, double> sinirla(const Olcek& o, double x, double y);
// The rectangle between two points, corners in order.
TuvalKutusu kutu_arasi(std::pair<double, double> a, std::pair<double, double> b);

// "{w} x {h} piksel  |  ({l}, {t}) - ({r}, {b})"
std::string boyut_metni(const OyunKutusu& k);
// "[l, t, r, b]"
std::string kutu_metni(const OyunKutusu& k);
bool gecerli_mi(const OyunKutusu& k);

// Saves `kutu` as `chat_kutusu` by a single-key update of `ayar_yolu`, then writes the frame's
// crop to `onizleme_yolu` (replaced in one step). nullopt on success, else the failure's text;
// a settings save that succeeded stays when the picture fails.
std::optional<std::string> secimi_kaydet(const Goruntu& kare, const OyunKutusu& kutu,
                                         const std::filesystem::path& ayar_yolu,
                                         const std::filesystem::path& onizleme_yolu);

QImage qimage(const Goruntu& g);

// The full-screen selection window over one frame. It closes on a valid confirmation (Enter or
// double click), on Escape and on the close request; `onaylandi()` tells which.
class BolgeSecici : public QWidget {
public:
    // `ekran`: the screen size the frame is fitted into (the window's screen in `main`).
    BolgeSecici(const Goruntu& kare, const Json& kayitli_kutu, QSize ekran, QWidget* ust = nullptr);

    OyunKutusu secilen_kutu() const { return tuval_kutusunu_oyuna(o_, secim_); }
    bool onaylandi() const { return onaylandi_; }
    const Olcek& olcek() const { return o_; }
    const TuvalKutusu& secim() const { return secim_; }
    const QString& boyut_yazisi() const { return boyut_yazisi_; }
    const QString& boyut_rengi() const { return boyut_rengi_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void _baslat(double x, double y);
    void _surukle(double x, double y);
    void _bitir(double x, double y);
    void _boyutu_goster();
    void _onayla();
    void _iptal();

    Olcek o_;
    QImage gorsel_;  // the frame at display size
    TuvalKutusu secim_;
    std::optional<std::pair<double, double>> baslangic_;
    bool suruklendi_ = false;
    bool onaylandi_ = false;
    QString boyut_yazisi_;
    QString boyut_rengi_ = SECIM_RENGI;
};

}  // namespace tarvix::bolge

namespace tarvix::bolge {
// Title of the window that tells the selector's outcome.
inline constexpr const char* BILDIRIM_BASLIGI = "Tarvix - Chat bolgesi";
}  // namespace tarvix::bolge

namespace tarvix {
// The selector's program: exit code 0 (saved or cancelled) or 1. Uses the running QApplication
// or creates its own.
int bolge_sec_main(int argc, char** argv);
}  // namespace tarvix
