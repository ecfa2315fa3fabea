// The settings window: its controls, hotkey capture, the update button and dragging.

#include "panel/ayarlar_penceresi.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "panel/hesap.h"
#include "panel/motor_bolumu.h"
#include "panel/ayarlar_penceresi_ic.h"
#include "panel/gorunum.h"

namespace tarvix {

using S = PanelSabitleri;
using namespace ayar_penceresi;

// ---- The window ------------------------------------------------------------------------------

AyarPenceresi::AyarPenceresi(AyarSahibi& ayar, Baslangic b)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      ayar_(ayar),
      _guncelleme(std::move(b.guncelleme)),
      _kurulabilir(b.kurulabilir),
      _denetlenebilir(b.denetlenebilir) {
    setObjectName(QStringLiteral("TarvixAyarlari"));
    setWindowTitle(QStringLiteral("Tarvix Ayarlar"));
    // Holds the keyboard focus during a capture, whatever control was used before.
    setFocusPolicy(Qt::StrongFocus);
    setWindowOpacity(b.saydamlik);
    panel::boya(this, "#445168");  // seen as the 1-pixel border
    _kur(b);
    // Sees every key press of the window, whichever of its controls has the focus.
    qApp->installEventFilter(this);
    layout()->activate();
    adjustSize();
}

// The application object outlives this window, so the filter installed in the constructor is taken
// off before the window's parts are torn down.
AyarPenceresi::~AyarPenceresi() { qApp->removeEventFilter(this); }

// A close from the system never closes the window by itself. It is refused and turned into the
// same request that the two close buttons and Escape send, so whoever owns the window decides when
// it goes.
void AyarPenceresi::closeEvent(QCloseEvent* olay) {
    olay->ignore();
    emit kapatma_istendi();
}

// The window has no system title bar, so it is dragged by any spot that is not an interactive
// control. The press records where the cursor and the window were, and a filled _surukleme is what
// marks a drag as running.
void AyarPenceresi::mousePressEvent(QMouseEvent* olay) {
    if (olay->button() != Qt::LeftButton) return;
    if (panel::etkilesimli_mi(childAt(olay->position().toPoint()), this)) return;
    _surukleme = Surukleme{olay->globalPosition().toPoint(), pos()};
}

void AyarPenceresi::mouseMoveEvent(QMouseEvent* olay) {
    // The position is worked out from the start of the drag, not from the last move, so rounding
    // or skipped events cannot add up. Window at (100,100), press at (150,110), cursor now at
    // (170,105): the window goes to (120,95).
    if (_surukleme) move(_surukleme->pencere + (olay->globalPosition().toPoint() - _surukleme->imlec));
}

void AyarPenceresi::mouseReleaseEvent(QMouseEvent* olay) {
    if (olay->button() == Qt::LeftButton) _surukleme.reset();
}

bool AyarPenceresi::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() != QEvent::KeyPress || !isVisible()) return false;
    // The filter sits on the whole application, so it also sees events for non-widgets and for
    // other windows. Those pass through untouched; returning true here would swallow their keys.
    auto* arac = qobject_cast<QWidget*>(nesne);
    if (!arac || arac->window() != this) return false;
    return _tus_basildi(static_cast<QKeyEvent*>(olay));
}

// ---- Controls --------------------------------------------------------------------------------

void AyarPenceresi::_yazilamadi() {
    // Nothing changed: every control shows what is stored, so that nothing only seems saved.
    const AyarAnligi a = ayar_.anlik();
    const QSignalBlocker e1(_gecmis_degiskeni), e2(_yazi_degiskeni), e3(_yapisik_degiskeni);
    _gecmis_degiskeni->setValue(static_cast<int>(a->gecmis_satir));
    _yazi_degiskeni->setValue(static_cast<int>(a->yazi_boyutu));
    _yapisik_degiskeni->setChecked(a->panel.oyuna_yapisik);
    _secimleri_goster();
    _bilgi_yaz(QString::fromUtf8(panel::AYAR_YAZILAMADI) + QStringLiteral(" ") +
                   QString::fromUtf8(panel::DEGISIKLIK_GERI_ALINDI),
               tarvix::HATA);
    emit yazilamadi();
}

bool AyarPenceresi::_kisayol_yaz(const std::string& anahtar, const std::string& metin) {
    try {
        ayar_.kisayol_degistir(anahtar, metin);
        return true;
    } catch (const std::exception&) {
        _yazilamadi();
        return false;
    }
}

void AyarPenceresi::ayar_goster(const std::string& anahtar, const Gosterilen& g) {
    // Only a control whose value differs is set: one being typed into keeps what is typed.
    auto kutu_koy = [](QCheckBox* k, bool acik) {
        if (k->isChecked() == acik) return;
        const QSignalBlocker engel(k);
        k->setChecked(acik);
    };
    auto sayi_koy = [](auto* d, int deger) {
        if (d->value() == deger) return;
        const QSignalBlocker engel(d);
        d->setValue(deger);
    };
    if (anahtar == "panel") {
        sayi_koy(_saydamlik_kaydirici, static_cast<int>(std::lround(g.saydamlik * 100)));
        kutu_koy(_yapisik_degiskeni, g.oyuna_yapisik);
    } else if (anahtar == "gecmis_satir") {
        sayi_koy(_gecmis_degiskeni, std::clamp(g.gecmis_siniri, panel::GECMIS_EN_AZ, panel::GECMIS_EN_COK));
    } else if (anahtar == "yazi_boyutu") {
        sayi_koy(_yazi_degiskeni, static_cast<int>(ayar_.anlik()->yazi_boyutu));
    } else {
        _secimleri_goster();
    }
}

void AyarPenceresi::_kisayolu_goster(const std::string& anahtar) {
    if (QPushButton* d = _kisayol_dugmesi(anahtar)) {
        d->setText(panel::kisayol_gosterimi(ayar_.anlik()->kisayol(anahtar)));
        d->setStyleSheet(kisayol_dugme_bicemi(S::METIN));
    }
}

void AyarPenceresi::_secimleri_goster() {
    const AyarAnligi a = ayar_.anlik();
    for (const auto& [kutu, uye] : _kutular) {
        if (kutu->isChecked() == (*a).*uye) continue;
        const QSignalBlocker engel(kutu);
        kutu->setChecked((*a).*uye);
    }
    for (const auto& [kanal, kutu] : _kanal_kutulari) {
        const bool gizli = kanal_gizli_mi(a->gizli_kanallar, kanal);
        if (kutu->isChecked() == gizli) continue;
        const QSignalBlocker engel(kutu);
        kutu->setChecked(gizli);
    }
    for (const auto& [anahtar, d] : _kisayol_dugmeleri)
        if (anahtar != _yakalanan_anahtar) _kisayolu_goster(anahtar);
}

void AyarPenceresi::_bilgi_yaz(const QString& metin, DurumTuru tur) {
    _bilgi->setText(metin);
    // Errors and warnings get their own colours and any other kind is drawn muted. tarvix::HATA is
    // the kind of message, S::HATA the colour.
    panel::boya(_bilgi, S::ARKA_PLAN, tur == tarvix::HATA ? S::HATA : tur == tarvix::UYARI ? S::UYARI : S::SOLUK);
}

void AyarPenceresi::_gecmis_sinirini_uygula() {
    const int sinir = static_cast<int>(ayar_siniri::GECMIS_SATIR.uygula(std::int64_t{_gecmis_degiskeni->value()}));
    if (_yaz(&Ayarlar::gecmis_satir, sinir)) emit gecmis_siniri_degisti(sinir);
}

// ---- Update button ---------------------------------------------------------------------------

void AyarPenceresi::guncelleme_bilgisi_ayarla(const std::optional<GuncellemeKaydi>& kayit) {
    _guncelleme = kayit;
    _guncelleme_dugmesini_tazele();
}

void AyarPenceresi::guncelleme_ilerlemesi_goster(int yuzde) {
    _bilgi_yaz(QStringLiteral("Güncelleme indiriliyor… %%1").arg(yuzde), BILGI);
}

void AyarPenceresi::guncelleme_sonucu_goster(const QString& metin, DurumTuru tur) {
    _bilgi_yaz(metin, tur);
    if (tur == tarvix::UYARI || tur == tarvix::HATA) _guncelleme_dugmesi->setEnabled(true);
}

void AyarPenceresi::_guncelleme_dugmesini_tazele() {
    // The look depends on the record alone. The click handler asks the same function, so what the
    // button shows and what it does cannot drift apart.
    const panel::GuncellemeGorunumu g = panel::guncelleme_gorunumu(_guncelleme);
    _guncelleme_dugmesi->setText(g.metin);
    _guncelleme_dugmesi->setFont(panel::yazi(8, g.kurulum));
    _guncelleme_dugmesi->setStyleSheet(g.kurulum ? panel::dugme_bicemi(S::AKSAN, "#08131b", "#2a3341", "#ffffff", 8)
                                                 : panel::dugme_bicemi("#202936", S::METIN, "#2a3341", "#ffffff", 8));
}

void AyarPenceresi::_guncelleme_dugmesine_basildi() {
    if (panel::guncelleme_gorunumu(_guncelleme).kurulum) {
        // Leaves before any message is written, so the window does not announce a download that
        // nobody will start. The check for updates below does the same.
        if (!_kurulabilir) return;
        _bilgi_yaz(QString::fromUtf8(panel::GUNCELLEME_INIYOR), BILGI);
        _guncelleme_dugmesi->setEnabled(false);
        emit guncelleme_kurulmak_istendi();
        return;
    }
    if (!_denetlenebilir) return;
    _bilgi_yaz(QString::fromUtf8(panel::GUNCELLEME_DENETLENIYOR), BILGI);
    emit guncelleme_denetlenmek_istendi();
    // Tied to the window: a window closed meanwhile takes the refresh with it.
    QTimer::singleShot(panel::GUNCELLEME_TAZELEME_MS, this, [this] { _guncelleme_dugmesini_tazele(); });
}

// ---- Hotkey capture --------------------------------------------------------------------------

QPushButton* AyarPenceresi::_kisayol_dugmesi(const std::string& anahtar) const {
    for (const auto& [k, d] : _kisayol_dugmeleri)
        if (k == anahtar) return d;
    return nullptr;
}

void AyarPenceresi::_yakalamayi_baslat(const std::string& anahtar) {
    // Remembered before the cancel below empties the capture. Clicking a second hotkey button
    // during a capture gives the first its text back and moves the capture over, with neither a
    // false nor a second true sent: the receiver sees one start and one end.
    const bool suruyordu = _yakalanan_anahtar.has_value();
    _yakalamayi_iptal_et(false);
    _yakalanan_anahtar = anahtar;
    if (!suruyordu) emit kisayol_yakalaniyor(true);
    if (QPushButton* d = _kisayol_dugmesi(anahtar)) {
        d->setText(QString::fromUtf8(panel::YAKALAMA_BEKLIYOR));
        d->setStyleSheet(kisayol_dugme_bicemi(S::UYARI));
    }
    _bilgi_yaz(QString::fromUtf8(panel::YAKALAMA_BASLADI), BILGI);
    // Key presses reach the event filter only while this window is the active one, so it is
    // activated before waiting for the combination.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void AyarPenceresi::_yakalamayi_iptal_et(bool bitti) {
    const std::optional<std::string> anahtar = std::exchange(_yakalanan_anahtar, std::nullopt);
    if (!anahtar) return;
    _kisayolu_goster(*anahtar);
    if (bitti) emit kisayol_yakalaniyor(false);
}

bool AyarPenceresi::_tus_basildi(QKeyEvent* olay) {
    if (!_yakalanan_anahtar) {
        if (olay->key() != Qt::Key_Escape) return false;
        emit kapatma_istendi();
        return true;
    }
    if (olay->key() == Qt::Key_Escape) {
        _yakalamayi_iptal_et();
        _bilgi_yaz(QString::fromUtf8(panel::YAKALAMA_VAZGECILDI), BILGI);
        return true;
    }
    if (panel::degistirici_tus_mu(olay->key())) return true;  // keep waiting for the key

    const std::optional<std::string> metin = panel::kisayol_yakala(olay->key(), olay->modifiers());
    if (!metin) {
        _bilgi_yaz(QString::fromUtf8(panel::TEK_BASINA_OLAMAZ), tarvix::UYARI);
        return true;
    }
    if (!ayar::kisayol_coz(*metin)) {
        _bilgi_yaz(QString::fromUtf8(panel::DESTEKLENMIYOR), tarvix::UYARI);
        return true;
    }
    const std::string anahtar = *_yakalanan_anahtar;
    const QString gosterim = panel::kisayol_gosterimi(*metin);
    if (const auto ad = panel::kisayol_catisiyor(ayar_.anlik()->belge, anahtar, *metin)) {
        _bilgi_yaz(gosterim + QStringLiteral(" zaten '") + QString::fromStdString(*ad) +
                       QStringLiteral("' için kullanılıyor."),
                   tarvix::UYARI);
        return true;
    }

    _yakalanan_anahtar.reset();
    const bool kaydedildi = _kisayol_yaz(anahtar, *metin);
    if (kaydedildi) {
        _kisayolu_goster(anahtar);
        emit kisayollar_degisti();
        _bilgi_yaz(QStringLiteral("Kaydedildi: ") + gosterim, BILGI);
    }
    emit kisayol_yakalaniyor(false);
    return true;
}

// ---- Reading, writing and list additions ------------------------------------------------------

void AyarPenceresi::motor_denemesi_bitti(const std::string& motor, const CeviriSonucu& sonuc) {
    if (_motor_bolumu) _motor_bolumu->deneme_sonucu(motor, sonuc);
}

void AyarPenceresi::motor_anahtari_kaydedildi(const std::string& motor, const std::optional<std::string>& hata) {
    if (_motor_bolumu) _motor_bolumu->anahtar_sonucu(motor, hata);
}

void AyarPenceresi::_gizli_kanallari_kaydet() {
    // Words the window does not offer (a hand edit) are kept.
    std::vector<std::string> liste;
    for (const std::string& g : ayar_.anlik()->gizli_kanallar) {
        const bool sunulan = std::any_of(_kanal_kutulari.begin(), _kanal_kutulari.end(),
                                         [&](const auto& k) { return kanal_gizli_mi({g}, k.first); });
        if (!sunulan) liste.push_back(g);
    }
    for (const auto& [kanal, kutu] : _kanal_kutulari)
        if (kutu->isChecked()) liste.push_back(kanal);
    _yaz(&Ayarlar::gizli_kanallar, std::move(liste));
}

}  // namespace tarvix
