#pragma once
// Notes mode: the user marks a bad translation while playing. First a row of the list is picked
// (the selection stage), then a short remark is typed (the typing stage) and Enter hands the note
// with its row, or with every listed row when none was picked, to the controller, which appends
// it to the notes file. Nothing is translated and nothing goes to the game.
//
// The texts and the hint rule live here free of widgets; notlar.cpp builds the notes frame and
// runs the stages on `Panel`.

#include <optional>

#include <QString>

#include "core/satir_uclusu.h"

class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace tarvix::panel {

inline constexpr const char* NOT_SECIM_DURUMU = "Hatalı satıra tıkla · vazgeçmek için Esc";
inline constexpr const char* NOT_YAZMA_DURUMU = "Notu yaz ve Enter'a bas.";
inline constexpr const char* NOT_BOS_UYARISI = "Önce bir şey yaz.";
inline constexpr const char* NOT_KAYDEDILDI = "Not kaydedildi.";
inline constexpr const char* NOT_KAYDEDILEMEDI = "Not kaydedilemedi.";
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

// The notes frame's widgets and the mode's state, owned by `Panel`. The frame belongs to the
// panel's window tree and is docked in the bottom section only in the typing stage.
struct NotModu {
    std::optional<SatirUclusu> _secili_satir;
    QObject* _not_esc_kimligi = nullptr;  // the Escape watcher of the panel, while one is added

    QWidget* _not_cercevesi = nullptr;
    QLineEdit* _not_girdisi = nullptr;  // its text is the note (`_not_degiskeni`)
    QPushButton* _kaydet_dugmesi = nullptr;
    QPushButton* _iptal_dugmesi = nullptr;
    QLabel* _not_ipucu = nullptr;
};

}  // namespace tarvix
