#pragma once
// Writing mode (the compose bar): the user types Turkish on the panel, sees the English preview
// that the controller translates, picks the chat channel (and, for a private message, the player)
// and confirms; the panel then hands the Turkish text to the controller, which sends it.
//
// The rules live here free of widgets: the suggestion list, the preview line, the send rule and
// the preview state machine (generations, the text requested, the text previewed, send-on-arrival).
// `YazmaCubugu` is the bar itself.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QFrame>
#include <QString>
#include <QTimer>

#include "core/json_dosya.h"
#include "core/kanallar.h"
#include "core/turler.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarvix::panel {

inline constexpr int OTOMATIK_ONIZLEME_MS = 900;
inline constexpr int NICK_EN_FAZLA = 6;

inline constexpr const char* YER_TUTUCU_METNI = "Türkçe yaz…";
inline constexpr const char* ONIZLEME_IPUCU = "Enter: İngilizce önizleme";
inline constexpr const char* OZEL_HEDEF_GEREKLI = "ÖZEL mesaj icin once bir oyuncu adi sec ya da yaz.";
inline constexpr const char* BOS_MESAJ = "Önce Türkçe bir cümle yazın.";
inline constexpr const char* ONIZLEME_HAZIRLANIYOR = "İngilizce önizleme hazırlanıyor…";
inline constexpr const char* CEVIRI_BEKLENIYOR = "Çeviri bekleniyor, hazır olunca gönderilecek…";
// A preview that failed: the reason follows; nothing is sent until a translation arrives.
inline constexpr const char* CEVIRI_YAPILAMADI = "Çeviri yapılamadı, gönderilmez: ";
inline constexpr const char* YENIDEN_DENE = "  ·  Enter: yeniden dene";

// Player names to offer for a private message: the recent targets in their stored order, then
// the senders of `son_satirlar` from the newest (last) back; whitespace removed, empty names and
// case-folded duplicates dropped, at most `en_fazla`. `son_hedefler` is the settings value
// (null when absent; a non-list counts as absent).
std::vector<std::string> nick_onerileri(const Json& son_hedefler, const std::vector<SatirUclusu>& son_satirlar,
                                        std::size_t en_fazla = NICK_EN_FAZLA);

// The channel identifier named by `kimlik` (trimmed, case-folded), or none when the channel table
// has no such channel.
std::optional<std::string> kanal_kimligi(std::string_view kimlik);
// The channel after `kanal` in table order, wrapping to the first; an unknown channel counts as
// standing before the first.
std::string sonraki_kanal(std::string_view kanal);
// The channel strip's button text: mark followed by the display name ("#PARTY", "ALL"), with "&"
// escaped for the button ("&&ACADEMY" shows "&ACADEMY").
QString kanal_dugme_metni(const ayar::Kanal& kanal);

// What blocks a send: a private message without a target, or to a name the game cannot have
// (`ozel_hedef` as typed). Its text, or none.
std::optional<std::string> gonderim_engeli(std::string_view kanal, std::string_view ozel_hedef);

// The preview line as the prefix, the target and the previewed Turkish text make it.
struct OnizlemeSatiri {
    QString metin;
    const char* renk;
};
OnizlemeSatiri onizleme_satiri(std::string_view kanal, std::string_view ozel_hedef,
                               const std::optional<std::string>& onizlenen);

// Wrap width of the preview line: 380 until the list area has reported its width.
int onizleme_sarma_genisligi(std::optional<int> liste_genisligi);

// Preview bookkeeping inside writing mode. Texts are the message entry's trimmed content.
class OnizlemeDurumu {
public:
    // Writing mode opens: a new generation, nothing requested or previewed.
    void ac();
    // Writing mode closes: nothing requested or previewed, no send waiting.
    void kapat();
    // The entry's text changed: nothing requested or previewed any more.
    void metin_degisti();

    // The automatic preview fired for `metin`: the generation to request it with, or none when
    // the text is empty or already requested or previewed.
    std::optional<std::int64_t> otomatik(const std::string& metin);

    // Confirming `metin` (Enter or the send button).
    struct Onay {
        enum Tur { bos, ilet, bekle } tur;
        std::optional<std::int64_t> istek;  // `bekle`: request a preview with this generation
    };
    Onay onayla(const std::string& metin);

    // A preview answering generation `nesil` arrived while the entry holds `metin`. A failed
    // translation (`basarili` false) is shown but never sent, and previews nothing: confirming
    // the text again asks anew.
    enum class Gelis { dusur, goster, gonder, basarisiz };
    Gelis geldi(const std::string& metin, std::int64_t nesil, bool basarili = true);

    std::int64_t _onizleme_nesli = 0;
    std::optional<std::string> _onizleme_bekleyen_metin;
    std::optional<std::string> _onizlenen_metin;
    bool _gonder_bekliyor = false;
};

}  // namespace tarvix::panel

namespace tarvix {

// The compose bar: channel strip, private target with suggestions, message entry with its
// placeholder, send and cancel, and the preview line. It runs the preview bookkeeping itself and
// asks for previews and sends through signals; the panel docks it in its bottom section while
// writing mode is open. Channel and target are kept while it is closed.
class YazmaCubugu : public QFrame {
    Q_OBJECT

public:
    // Player names to offer, asked for whenever the private channel is shown.
    using NickKaynagi = std::function<std::vector<std::string>()>;
    // The default channel's identifier, asked for at construction and at every closing, so that
    // a change of the setting reaches the next message.
    using KanalKaynagi = std::function<std::string()>;
    YazmaCubugu(KanalKaynagi varsayilan_kanal, NickKaynagi nickler, QWidget* ust);

    // Writing mode opens: an empty entry, a new preview generation, the strips the channel needs.
    void ac();
    // Writing mode closes: nothing requested, previewed or waiting to be sent; the channel goes
    // back to the default and the private target is emptied, so that the next message never goes
    // to a name left over. The text stays until the next opening empties it.
    void kapat();
    // After `ac`: the entry, channel and target of a message that could not be sent.
    void geri_yukle(const std::string& metin, const std::string& kanal, const std::string& hedef);
    // The entry holds something typed.
    bool yazilan_var() const;
    void odaklan();
    // Selects a channel of the channel table; other identifiers are ignored.
    void kanal_sec(const std::string& kimlik);
    // The preview bookkeeping: its generation, and whether a confirmed send waits for a preview.
    const panel::OnizlemeDurumu& onizleme() const { return durum; }
    // A preview answering generation `nesil` arrived (dropped unless it answers the entry's text).
    void onizleme_geldi(const CeviriSonucu& ceviri, std::int64_t nesil);
    // The list area above reported its width: the preview line wraps to it.
    void liste_genisligi_degisti(int genislik);
    // The back-translation of the preview of generation `nesil` arrived: shown in grey under
    // the preview while that preview still answers the entry's text, else dropped.
    void geri_ceviri_geldi(const std::string& metin, std::int64_t nesil);

signals:
    void onizleme_istendi(const std::string& metin, std::int64_t nesil);
    // A preview was shown: its English, to be translated back.
    void geri_ceviri_istendi(const std::string& ingilizce, std::int64_t nesil);
    // The message is confirmed and may be sent; the bar stays as it is until it is closed.
    // `onaylanan` is the preview shown for `metin`: the English the player confirmed.
    void gonderim_istendi(const std::string& metin, const std::string& kanal, const std::string& hedef,
                          const CeviriSonucu& onaylanan);
    // Escape in an entry, or the cancel button.
    void kapatma_istendi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _kanal_seridini_tazele();
    void _hedef_seridini_goster();
    void _nick_listesini_kur();
    void _yer_tutucuyu_guncelle();
    void _onizlemeyi_tazele();
    void _onizleme_yaz(const QString& metin, const char* renk);
    void _girdi_degisti();
    void _hedef_degisti();
    void _otomatik_onizle();
    void _girdi_onaylandi();
    bool _gonderimi_ilet(const std::string& metin);
    std::string _girdi_metni() const;
    void _geri_ceviri_kur(QGridLayout* izgara, int satir);
    void _geri_ceviriyi_temizle();

    NickKaynagi nick_kaynagi_;
    bool acik_ = false;
    KanalKaynagi varsayilan_kanal_;
    std::string _kanal;
    std::string _ozel_hedef;  // the target entry without whitespace
    panel::OnizlemeDurumu durum;
    QTimer _otomatik_onizleme_gorevi;  // "otomatik_onizleme_gorevi", one-shot; inactive means absent

    QWidget* _kanal_seridi = nullptr;
    QWidget* _hedef_seridi = nullptr;
    QLineEdit* _hedef_girdisi = nullptr;
    QWidget* _nick_kutusu = nullptr;
    QLineEdit* _girdi = nullptr;
    QLabel* _yer_tutucu = nullptr;
    QPushButton* _gonder_dugmesi = nullptr;
    QPushButton* _iptal_dugmesi = nullptr;
    QLabel* _onizleme_etiketi = nullptr;
    // The preview on show, kept to go with the send it confirms.
    CeviriSonucu _onaylanacak;
    QLabel* _geri_ceviri_etiketi = nullptr;  // hidden while empty
    std::optional<std::int64_t> _geri_ceviri_nesli;  // the shown preview's, awaiting its answer
    std::vector<std::pair<std::string, QPushButton*>> _kanal_dugmeleri;  // table order
    std::vector<QPushButton*> _nick_dugmeleri;
};

}  // namespace tarvix
