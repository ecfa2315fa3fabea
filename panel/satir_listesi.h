#pragma once
// The panel's translation list: one row per chat line (header, translation, the original text
// while selected), the newest batch marked, a bounded history, scrolling with the newest row in
// view, history navigation with a selection, the wheel (free panel or writing mode only), the
// row tooltip and right-click menu, the row text size and the empty list's hint. In notes mode's
// selection stage a left click picks a row. What the list cannot do itself leaves as signals.

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ayarlar.h"
#include "core/turler.h"
#include "platform/pencere_bicemi.h"

class QFrame;
class QLabel;
class QMenu;
class QVBoxLayout;
class QWidget;

namespace tarvix {

class ModDenetimi;

// One listed row and its widgets: the frame "satir" holding the stripe "_serit", the header
// "baslik" (absent without sender and channel), the translation "_ceviri_etiketi" and the
// original text "_ham_etiketi".
struct PanelSatiri {
    QFrame* cerceve = nullptr;
    QFrame* serit = nullptr;
    QLabel* baslik = nullptr;
    QLabel* ceviri_etiketi = nullptr;
    QLabel* ham_etiketi = nullptr;
    const char* serit_rengi = nullptr;
    SatirUclusu veri;
    QDateTime okundu;   // when the row was listed
    std::string motor;  // the engine that translated it
    std::vector<QWidget*> araclar;  // row frame, header, translation: they react to the pointer
    bool secili = false;
};

class SatirListesi : public QObject {
    Q_OBJECT

public:
    // `gizli`: whether the panel is hidden now (no tooltip then). The list's widget is `govde()`.
    SatirListesi(AyarSahibi& ayar, platform::PencereBicemi& bicem, const ModDenetimi& modlar,
                 std::function<bool()> gizli, QObject* ust);
    ~SatirListesi() override;

    // The scroll area "_govde" to place in the panel.
    QScrollArea* govde() const { return govde_.data(); }

    void satir_ekle(const std::optional<std::string>& isim, const std::string& ceviri, const std::string& mesaj,
                    const std::optional<std::string>& kanal, bool cevrilemedi, const std::string& motor);
    // A new batch begins: the rows listed so far lose their mark (the selected one keeps its gold
    // stripe until the selection moves).
    void yeni_isaretlerini_temizle();
    // One step up (<0) or down through the rows; down from the newest is the live view.
    void gecmiste_gez(int yon);
    void secimi_temizle();
    // The newest rows of at most this many are kept (at least 1); older ones are destroyed now.
    void gecmis_siniri_ayarla(int sinir);
    int gecmis_siniri() const { return gecmis_siniri_; }
    // Row text size in points, clamped to the settings' range; rows and their heights follow.
    void yazi_boyutu_ayarla(int punto);
    int yazi_boyutu() const { return yazi_boyutu_; }
    // The listed rows' triples, oldest first.
    const std::vector<SatirUclusu>& son_satirlar() const { return son_satirlar_; }
    std::size_t satir_sayisi() const { return satirlar_.size(); }
    // Scrolls to the newest row (or to the selection) once the layout has settled.
    void sona_kaydir_zamanla();
    // Notes mode ended: every row loses its highlight.
    void vurgulari_kaldir();
    // The hotkeys changed: the empty list's hint names the new ones.
    void bos_ipucunu_tazele();
    void ipucunu_gizle();
    // The shown tooltip above the always-on-top panel again.
    void ipucunu_uste_al();
    // The panel closes: nothing is done any more.
    void kapat();

signals:
    // Notes mode's selection stage: the row clicked.
    void satir_secildi(const SatirUclusu& satir);
    // The row menu's "Not al".
    void not_istendi(const SatirUclusu& satir);
    // A row menu action copied a text to the clipboard.
    void kopyalandi();
    // The list area's width changed.
    void genislik_degisti(int genislik);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    int _sarma_genisligi(std::optional<int> govde_genisligi = std::nullopt) const;
    void _satir_sil(std::size_t i);
    void _gecmisi_kirp();
    void _secimi_ciz();
    void _secime_kaydir();
    void _sona_kaydir();
    void _kaydir_kesir(double kesir);
    void _tekerlek(int delta);
    void _govde_boyutlandi();
    void _satir_boya(PanelSatiri& satir, const char* renk);
    void _satir_yazilarini_ayarla(PanelSatiri& satir);
    PanelSatiri* _satir_bul(QObject* arac);
    bool _satir_olayi(PanelSatiri& satir, QEvent* olay);
    QString _satir_ipucu(const PanelSatiri& satir) const;
    void _ipucu_planla(const QString& metin);
    void _ipucunu_goster();
    QMenu* _satir_menusu(const PanelSatiri& satir);

    AyarSahibi& ayar_;
    platform::PencereBicemi& bicem_;
    const ModDenetimi& modlar_;
    std::function<bool()> gizli_;
    bool kapandi_ = false;

    QPointer<QScrollArea> govde_;
    // The list's viewport, whose events the list watches; compared by address only, since it may
    // be in the middle of its destruction when its last events arrive.
    QPointer<QWidget> govde_gorunumu_;
    QWidget* satir_cercevesi_ = nullptr;
    QVBoxLayout* satir_duzeni_ = nullptr;
    QLabel* bos_ipucu_ = nullptr;  // the empty list's hint: the read and write hotkeys
    std::vector<std::unique_ptr<PanelSatiri>> satirlar_;
    std::vector<SatirUclusu> son_satirlar_;
    int gecmis_siniri_;
    int yazi_boyutu_;
    std::optional<int> secim_;
    QTimer ipucu_gorevi_;  // "ipucu_gorevi": the tooltip shows when it fires
    QPointer<QWidget> ipucu_;
    QString ipucu_metni_;
    QPoint ipucu_yeri_;
};

}  // namespace tarvix
