#pragma once
// Notes mode: the user marks a bad translation while playing. First a row of the list is picked
// (the selection stage), then a short remark is typed (the typing stage) and Enter hands the note
// with its row, or with every listed row when none was picked, to the controller, which appends
// it to the notes file. Nothing is translated and nothing goes to the game.
//
// The texts and the hint rule live here free of widgets, beside the notes frame; the panel runs
// the two stages (modlar.cpp).

#include <optional>
#include <string>

#include <QFrame>
#include <QString>

#include "core/turler.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvix::panel {

inline constexpr const char* NOT_SECIM_DURUMU = "Hatalı satıra tıkla · vazgeçmek için Esc";
inline constexpr const char* NOT_YAZMA_DURUMU = "Notu yaz ve Enter'a bas.";
inline constexpr const char* NOT_BOS_UYARISI = "Önce bir şey yaz.";
inline constexpr const char* NOT_KAYDEDILDI = "Not kaydedildi.";
inline constexpr const char* NOT_KAYDEDILEMEDI = "Not kaydedilemedi.";
inline constexpr const char* NOT_DURUYOR = "Not kaydedilemedi; yazdığınız duruyor — Enter ile yeniden deneyin.";
inline constexpr const char* NOT_SATIRSIZ_IPUCU = "Notunu yaz, Enter'a bas.";
// A picked translation longer than this many characters is cut in the hint.
inline constexpr int NOT_IPUCU_SINIRI = 60;

// The text of `metin` that fits the hint: whole up to 60 characters, else its first 57 and "…".
// Characters are code points, so a Turkish letter counts once.
QString ipucu_kisalt(const QString& metin);
// The hint line of the typing stage for the picked row, or for none.
QString not_ipucu(const std::optional<SatirUclusu>& secili);

}  // namespace tarvix::panel

namespace tarvix {

// The notes frame of the typing stage: the note entry, save and cancel, and the hint line. It
// holds the picked row and, while notes mode is open, watches for Escape anywhere in its window
// (the panel), whichever child has the focus. The panel docks it in its bottom section in the
// typing stage only.
class NotCercevesi : public QFrame {
    Q_OBJECT

public:
    explicit NotCercevesi(QWidget* ust);
    ~NotCercevesi() override;

    // Notes mode opens: an empty note, no row picked, Escape watched.
    void ac();
    // Notes mode closes: the Escape watch ends and the picked row is forgotten.
    void kapat();
    // The typing stage begins for the picked row, or for none: the hint says which.
    void yazmaya_gec(const std::optional<SatirUclusu>& secili);
    void odaklan();
    // The note just handed over could not be saved: its text stays, the hint says so.
    void kaydedilemedi();

signals:
    // Enter or the save button with a note that is not blank: the trimmed note and the picked row.
    void kaydedilmek_istendi(const std::string& metin, const std::optional<SatirUclusu>& secili);
    // Escape anywhere in the panel, or the cancel button.
    void kapatma_istendi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _kaydet();
    void _esc_izle(bool izle);

    std::optional<SatirUclusu> _secili_satir;
    bool _esc_izleniyor = false;
    QLineEdit* _not_girdisi = nullptr;  // its text is the note
    QPushButton* _kaydet_dugmesi = nullptr;
    QPushButton* _iptal_dugmesi = nullptr;
    QLabel* _not_ipucu = nullptr;
};

}  // namespace tarvix
