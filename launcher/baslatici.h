#pragma once
// Launcher window: the first window the user sees. It introduces the tool, checks quietly for a
// new release at start, can download and install one, and hands over to the overlay panel when
// the user presses BAŞLAT. Release check, download and installation run on background threads
// that report only through the program's hand-off onto the user-interface thread.

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include <QPoint>
#include <QWidget>

#include "core/arayuz_sirasi.h"
#include "core/json_dosya.h"
#include "core/palet.h"
#include "core/parcalar.h"
#include "platform/pencere_bicemi.h"

class QLabel;
class QPushButton;
class QFrame;

namespace tarvix::baslatici {

inline constexpr int GENISLIK = 820;
inline constexpr int YUKSEKLIK = 560;
inline constexpr int KAPANMA_GECIKMESI_MS = 900;

inline constexpr const char* ZEMIN = palet::KOYU_ZEMIN;
inline constexpr const char* KART = palet::KART;
inline constexpr const char* UST = palet::UST_SERIT;
inline constexpr const char* CIZGI = "#26303f";
inline constexpr const char* METIN = palet::METIN;
inline constexpr const char* SOLUK = palet::SOLUK;
inline constexpr const char* AKSAN = palet::AKSAN;
inline constexpr const char* BASARI = "#5fd6a0";
inline constexpr const char* UYARI = palet::UYARI;
inline constexpr const char* HATA = palet::HATA;
inline constexpr const char* NOTR = "#2a3341";         // neutral button, disabled start button
inline constexpr const char* NOTR_BASILI = "#3a4657";
inline constexpr const char* KOYU_ZEMIN = "#202936";   // chips, progress track
inline constexpr const char* AKSAN_YAZISI = "#08131b";
inline constexpr const char* AKSAN_BASILI = "#5ed0ff";

inline constexpr const char* HAZIR_METNI = "Hazır. BAŞLAT ile oyun paneline geç.";

// Top-left corner on a screen of this size: centred across, a third of the free height down,
// never off the top-left edge.
QPoint konum_hesapla(int ekran_genisligi, int ekran_yuksekligi);
// Colour of a status kind: `bilgi` faded.
const char* durum_rengi(DurumTuru tur);
// Progress read as a whole number and clamped to 0..100.
int yuzde_sinirla(long long yuzde);
// Width of the fill on a track `iz_genisligi` wide.
int dolu_genislik(int yuzde, int iz_genisligi);
// The repository to check: `guncelleme_deposu` as text, the default when it is missing.
std::string depo_oku(const Json& ayarlar);

// Thread-safe queue of actions that background threads hand to the user-interface thread. Shared
// with the jobs, so a job that outlives the window posts into it harmlessly.
// What the launcher needs from the rest of the program; the real ones by default.
struct BaslaticiParcalari {
    std::shared_ptr<GuncelleyiciArayuzu> guncelleyici;
    platform::PencereBicemi* bicem = nullptr;  // taskbar button; none: the step is skipped
    bool donmus = false;                       // packaged release build: updates install
    std::string gecici_klasor;                 // where the archive is downloaded
    std::string kurulum_klasoru;               // the executable folder the update replaces
    std::uint32_t surec_kimligi = 0;           // this process, which the update script waits for
    // Runs a background job; by default a thread of the launcher's own, joined when it closes.
    std::function<void(std::function<void()>)> is_baslat;
    // Requested when the launcher closes; the updater built with its token cancels a transfer.
    std::stop_source kapanis;
    // How background results reach the window; none: a Qt one of the launcher's own. Closed
    // when the launcher goes.
    std::shared_ptr<ArayuzSirasi> arayuz;
};

class Baslatici {
public:
    Baslatici(Json ayar, BaslaticiParcalari parcalar);
    ~Baslatici();
    Baslatici(const Baslatici&) = delete;
    Baslatici& operator=(const Baslatici&) = delete;

    // Shows the window, runs its events until it closes and answers "baslat" or "cikis".
    std::string calistir();
    void durum(const std::string& metin, DurumTuru tur = DurumTuru::bilgi);

    const std::string& sonuc() const { return sonuc_; }
    QWidget* kok() const;

    // Internal steps, public for the tests that drive them.
    void _ilerleme_ayarla(long long yuzde);
    void _suruklemeyi_baslat(QPoint imlec);
    void _surukle(QPoint imlec);
    void _suruklemeyi_bitir();
    void _gorev_cubugu_dugmesi_ver();
    void _kucult();
    void _is_baslat(std::function<void()> islev);
    void _arayuze(std::function<void()> islev);
    // The release check job, to be run on a background thread.
    std::function<void()> _isi_guncelleme_yokla(bool sessiz);
    void _guncelle_dugmesi_basildi();
    void _guncelleme_hatasi(const std::string& metin);
    void _guncelleme_tamam();
    void _baslat_basildi();
    void _kapat();

    bool mesgul() const { return _mesgul; }
    int ilerleme() const { return ilerleme_; }
    const std::optional<GuncellemeKaydi>& guncelleme() const { return _guncelleme; }

private:
    class Kok;
    class UstCubuk;

    void _arayuzu_kur();
    QWidget* _ust_cubuk();
    QWidget* _tanitim_karti();
    QWidget* _alt_cubuk();
    void _dugme_bicemi(QPushButton* d, const char* zemin, const char* yazi, const char* basili_zemin,
                       const char* basili_yazi);
    void _ilerlemeyi_ciz();

    Json ayar_;
    BaslaticiParcalari p_;
    std::string sonuc_ = "cikis";
    std::vector<std::thread> arka_isler_;  // the default runner's threads
    std::optional<GuncellemeKaydi> _guncelleme;
    bool _mesgul = false;
    std::optional<std::pair<QPoint, QPoint>> _surukleme;  // pointer, window position at the press
    int ilerleme_ = 0;

    Kok* kok_ = nullptr;
    QLabel* _durum_etiketi = nullptr;
    QFrame* _ilerleme_zemin = nullptr;
    QFrame* _ilerleme_dolu = nullptr;
    QPushButton* _guncelle_dugmesi = nullptr;
    QPushButton* _baslat_dugmesi = nullptr;
    bool kapali_ = false;
    std::function<void()> kapandi_;
};

}  // namespace tarvix::baslatici

namespace tarvix {
// The launcher with the real updater and desktop backend; a QApplication must exist.
std::string baslatici_calistir(const Json& ayarlar);
}  // namespace tarvix
