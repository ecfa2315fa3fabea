// The panel window: construction, the parts' wiring, the widget tree, the status line, the state
// told to the controller, changes of the settings, closing and the event loop.

#include "panel/panel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "panel/gorunum.h"
#include "panel/kok_pencere.h"
#include "panel/mod_denetimi.h"
#include "panel/satir_listesi.h"
#include "panel/tepsi.h"
#include "panel/yazma.h"
#include "panel/yerlesim.h"

namespace tarvix {

// ---- Construction ----------------------------------------------------------------------------

Panel::Panel(AyarSahibi& ayar_, PanelOlaylari olaylar_, platform::PencereBicemi& bicem,
             platform::OnPlan& on_plan)
    : ayar(ayar_), olaylar(std::move(olaylar_)), bicem_(bicem), on_plan_(on_plan) {
    const panel::PanelAyarlari a = panel::panel_ayarlarini_oku(ayar.anlik()->belge);
    modlar_ = new ModDenetimi(bicem_, a.kilitli, this);
    yerlesim_ = new PanelYerlesimi(ayar, bicem_, on_plan, *modlar_,
                                   {olaylar.oyun_durumu, olaylar.oyun_alani, [this] { return _ayar_penceresi_acik(); }},
                                   this);
    liste_ = new SatirListesi(ayar, bicem_, *modlar_, [this] { return yerlesim_->gizlendi(); }, this);
    _parcalari_bagla();

    kok_ = new KokPencere;
    try {
        panel::boya(kok_, KAPALI_KENAR);
        kok_->setMinimumSize(EN_AZ_GENISLIK, EN_AZ_YUKSEKLIK);
        kok_->resize(a.genislik, a.yukseklik);
        _agaci_kur();
        _uyandirmayi_izle();
        _tepsi = std::make_unique<Tepsi>(Tepsi::Eylemler{
            [this] { gorunurluk_degistir(); },
            [this] {
                // The settings window opens on a visible panel, as from the gear button.
                if (modlar_->elle_gizli()) gorunurluk_degistir();
                ayarlar_ac();
            },
            // Later: closing destroys windows while the menu is still handling its click.
            [this] { QTimer::singleShot(0, this, [this] { kapat(); }); },
        });
        kok_->layout()->activate();
        _hwnd = static_cast<platform::PencereKimligi>(kok_->winId());
        modlar_->pencereye_bagla(kok_, _hwnd, _kilit_dugmesi, _boyut_tutamaci);
        modlar_->gostergeyi_tazele();
        modlar_->bicemi_uygula();
        yerlesim_->pencereye_bagla(kok_, _hwnd, _boyut_tutamaci);
        bicem_.en_ustte_tut(_hwnd, true);
        kok_->show();
        // Showing lets the toolkit rewrite some window-manager hints on X11 from its own flags;
        // once its requests have reached the server, set the styles again over them.
        QGuiApplication::sync();
        modlar_->bicemi_uygula();
        yerlesim_->baslat();
        kok_->kapatma_istegi = [this] { kapat(); };
    } catch (...) {
        yerlesim_->durdur();
        delete kok_;
        throw;
    }
}

Panel::~Panel() {
    yerlesim_->durdur();
    liste_->kapat();
    delete _ayar_penceresi;
    delete kok_;
}

QWidget* Panel::kok() const { return kok_.data(); }

void Panel::_parcalari_bagla() {
    connect(&ayar.bildirim(), &AyarBildirimi::degisti, this,
            [this](const QString& anahtar) { _ayar_degisti(anahtar.toStdString()); });
    connect(modlar_, &ModDenetimi::degisti, this, [this] { _durumu_bildir(); });
    connect(yerlesim_, &PanelYerlesimi::gizlendi_degisti, this, [this] { _durumu_bildir(); });
    connect(yerlesim_, &PanelYerlesimi::saydamlik_degisti, this, [this](double deger) {
        if (_ayar_penceresi) _ayar_penceresi->setWindowOpacity(deger);
    });
    connect(yerlesim_, &PanelYerlesimi::gizlenecek, liste_, &SatirListesi::ipucunu_gizle);
    connect(yerlesim_, &PanelYerlesimi::uste_alindi, liste_, &SatirListesi::ipucunu_uste_al);
    connect(yerlesim_, &PanelYerlesimi::yapilandirildi, this, [this] { _durum_hizala(); });
    connect(liste_, &SatirListesi::satir_secildi, this,
            [this](const SatirUclusu& satir) { _not_yazma_asamasina_gec(satir, true); });
    connect(liste_, &SatirListesi::not_istendi, this, [this](const SatirUclusu& satir) { _satirdan_not_al(satir); });
    connect(liste_, &SatirListesi::kopyalandi, this, [this] { durum("Kopyalandı", BILGI); });
    connect(liste_, &SatirListesi::genislik_degisti, this, [this](int genislik) {
        if (_yazma) _yazma->liste_genisligi_degisti(genislik);
    });
}

void Panel::_agaci_kur() {
    auto* kok_duzeni = new QVBoxLayout(kok_);
    // The root's background shows through this 1-pixel margin as the coloured border.
    kok_duzeni->setContentsMargins(1, 1, 1, 1);
    kok_duzeni->setSpacing(0);

    auto* ana = new QFrame(kok_);
    ana->setObjectName(QStringLiteral("ana"));
    panel::boya(ana, ARKA_PLAN);
    kok_duzeni->addWidget(ana);
    auto* ana_duzeni = new QVBoxLayout(ana);
    ana_duzeni->setContentsMargins(0, 0, 0, 0);
    ana_duzeni->setSpacing(0);

    auto* ust = new QFrame(ana);
    ust->setObjectName(QStringLiteral("ust_cubuk"));
    ust->setFixedHeight(30);
    panel::boya(ust, UST_ARKA_PLAN);
    _ust_cubugu_kur(ust);
    ana_duzeni->addWidget(ust);

    // Shown only while the status line needs it, directly under the top bar.
    _detay_etiketi = new QLabel(ana);
    _detay_etiketi->setObjectName(QStringLiteral("_detay_etiketi"));
    _detay_etiketi->setTextFormat(Qt::PlainText);
    _detay_etiketi->setWordWrap(true);
    _detay_etiketi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _detay_etiketi->setFont(panel::yazi(8));
    _detay_etiketi->setContentsMargins(9, 3, 9, 3);
    panel::boya(_detay_etiketi, ARKA_PLAN, NOTR);
    _detay_etiketi->hide();
    ana_duzeni->addWidget(_detay_etiketi, 0, Qt::AlignLeft);

    ana_duzeni->addWidget(liste_->govde(), 1);

    // Holds the compose frame (writing mode) or the notes frame; 1 pixel high while empty.
    _alt_bolum = new QWidget(ana);
    _alt_bolum->setObjectName(QStringLiteral("_alt_bolum"));
    panel::boya(_alt_bolum, ARKA_PLAN);
    _alt_bolum->setFixedHeight(1);
    auto* alt_duzeni = new QVBoxLayout(_alt_bolum);
    alt_duzeni->setContentsMargins(0, 0, 0, 0);
    alt_duzeni->setSpacing(0);
    ana_duzeni->addWidget(_alt_bolum);
    _yazma_cubugunu_kur(_alt_bolum);
    _not_cercevesini_kur(_alt_bolum);

    _boyut_tutamaci = new BoyutTutamaci(kok_);
    _boyut_tutamaci->hide();
}

void Panel::_ust_cubugu_kur(QWidget* ust) {
    auto* duzen = new QHBoxLayout(ust);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    auto* baslik = new QLabel(QStringLiteral("Tarvix"), ust);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setFont(panel::yazi(9, true));
    baslik->setContentsMargins(10, 0, 10, 0);
    panel::boya(baslik, UST_ARKA_PLAN, METIN);
    duzen->addWidget(baslik);

    _durum_etiketi = new panel::KisalanEtiket(QStringLiteral("Hazır"), ust);
    _durum_etiketi->setObjectName(QStringLiteral("_durum_etiketi"));
    // Messages may carry text from the chat or from a server; never read them as markup.
    _durum_etiketi->setTextFormat(Qt::PlainText);
    _durum_etiketi->setFont(panel::yazi(8));
    _durum_etiketi->setAlignment(Qt::AlignCenter);
    _durum_etiketi->setContentsMargins(6, 0, 6, 0);
    // What does not fit is cut at a word; a long status must never widen the panel.
    _durum_etiketi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _durum_etiketi->setMinimumWidth(1);
    panel::boya(_durum_etiketi, UST_ARKA_PLAN, NOTR);
    duzen->addWidget(_durum_etiketi, 1);

    auto dugme = [&](const QString& metin, const QFont& yazi, const char* ad) {
        QPushButton* d = panel::duz_dugme(metin, ust, ad);
        d->setFont(yazi);
        d->setFixedHeight(30);
        return d;
    };
    const auto uc_karakter = [](QPushButton* d) {
        d->setFixedWidth(3 * QFontMetrics(d->font()).horizontalAdvance(QLatin1Char('0')) + 4);
    };

    QPushButton* ayar_dugmesi = dugme(QStringLiteral("⚙"), panel::yazi(11), "_ayar_dugmesi");
    ayar_dugmesi->setStyleSheet(panel::dugme_bicemi(UST_ARKA_PLAN, SOLUK, "#222b39", AKSAN, 0));
    uc_karakter(ayar_dugmesi);
    connect(ayar_dugmesi, &QPushButton::clicked, this, [this] { ayarlar_ac(); });

    _kilit_dugmesi = dugme(QString(), panel::yazi(8, true), "_kilit_dugmesi");
    connect(_kilit_dugmesi, &QPushButton::clicked, this, [this] { kilit_degistir(); });

    QPushButton* kapat_dugmesi = dugme(QStringLiteral("×"), panel::yazi(12), "_kapat_dugmesi");
    kapat_dugmesi->setStyleSheet(panel::dugme_bicemi(UST_ARKA_PLAN, SOLUK, HATA, "#ffffff", 0));
    uc_karakter(kapat_dugmesi);
    // Queued: closing destroys the window whose button is still handling the click.
    connect(kapat_dugmesi, &QPushButton::clicked, this, [this] { kapat(); }, Qt::QueuedConnection);

    duzen->addWidget(ayar_dugmesi);
    duzen->addWidget(_kilit_dugmesi);
    duzen->addWidget(kapat_dugmesi);
}

// ---- Status line -----------------------------------------------------------------------------

void Panel::durum(const std::string& metin, DurumTuru tur) {
    if (!kok_) return;
    const QString yazi = QString::fromStdString(metin);
    const char* renk = panel::durum_rengi(tur);
    _durum_etiketi->setText(yazi);
    panel::boya(_durum_etiketi, UST_ARKA_PLAN, renk);
    _durum_hizala();

    if (panel::detay_gerekli(metin, tur)) {
        // The wrap width (the label's less its 18 pixels of margins) follows the panel's width at
        // this moment, as the strip is filled.
        _detay_etiketi->setText(yazi);
        panel::boya(_detay_etiketi, ARKA_PLAN, renk);
        _detay_etiketi->setFixedWidth(panel::detay_sarma_genisligi(kok_->width()) + 18);
        _detay_etiketi->show();
    } else {
        _detay_etiketi->hide();
    }
    // A hotkey's failure while the game is minimised or behind would land on a hidden panel.
    if (tur == tarvix::HATA && yerlesim_->gizlendi() && !modlar_->elle_gizli() && !_ayar_penceresi_acik() &&
        !_kapaniyor)
        yerlesim_->bir_sure_goster();
}

void Panel::_durum_hizala() {
    // Centred while it fits; a longer text starts at the left, so that its beginning is read,
    // and its tooltip (as the detail strip below) holds it whole.
    const QFontMetrics olcu(_durum_etiketi->font());
    const bool sigar = olcu.horizontalAdvance(_durum_etiketi->text()) <= _durum_etiketi->contentsRect().width();
    _durum_etiketi->setAlignment(sigar ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    _durum_etiketi->setToolTip(sigar ? QString() : _durum_etiketi->text());
}

// ---- The list, the lock and visibility -------------------------------------------------------

void Panel::satir_ekle(const std::optional<std::string>& isim, const std::string& ceviri, const std::string& mesaj,
                       const std::optional<std::string>& kanal, bool cevrilemedi, const std::string& motor) {
    if (_kapaniyor || !kok_) return;
    liste_->satir_ekle(isim, ceviri, mesaj, kanal, cevrilemedi, motor);
}

void Panel::yeni_isaretlerini_temizle() {
    if (!_kapaniyor) liste_->yeni_isaretlerini_temizle();
}

void Panel::gecmiste_gez(int yon) {
    if (_kapaniyor || modlar_->mod_acik()) return;
    liste_->gecmiste_gez(yon);
}

void Panel::kilit_degistir() {
    if (_kapaniyor) return;
    modlar_->kilit_degistir();
    yerlesim_->kaydet_zamanla();
}

bool Panel::elle_gizli_mi() const { return modlar_->elle_gizli(); }

bool Panel::gorunurluk_degistir() {
    if (_kapaniyor) return !modlar_->elle_gizli();
    const bool gizli = !modlar_->elle_gizli();
    modlar_->elle_gizli_ayarla(gizli);
    // Hiding closes writing mode, notes mode and the settings window, so that no entry field
    // stays open on an invisible panel.
    if (gizli) {
        _normale_don();
        _ayarlar_kapat();
    }
    if (gizli ? yerlesim_->gizle() : yerlesim_->goster()) yerlesim_->gizlendi_ayarla(gizli);
    _durumu_bildir();
    return !gizli;
}

// ---- What the controller is told, and the settings' changes ---------------------------------

void Panel::_durumu_bildir() {
    const PanelDurumu d{modlar_->elle_gizli(), yerlesim_->gizlendi() || !kok_, modlar_->mod_acik(),
                        _ayar_penceresi_acik(), _kapaniyor};
    if (d == _bildirilen_durum || !olaylar.durumu_degisti) return;
    _bildirilen_durum = d;
    try {
        olaylar.durumu_degisti(d);
    } catch (const std::exception& e) {
        qCWarning(panelGunlugu) << "durum bildirilemedi:" << e.what();
    }
}

void Panel::_ayar_degisti(const std::string& anahtar) {
    if (_kapaniyor || !kok_) return;
    const AyarAnligi a = ayar.anlik();
    if (anahtar == "yazi_boyutu") {
        if (a->yazi_boyutu != liste_->yazi_boyutu()) liste_->yazi_boyutu_ayarla(static_cast<int>(a->yazi_boyutu));
    } else if (anahtar == "gecmis_satir") {
        if (a->gecmis_satir != liste_->gecmis_siniri()) liste_->gecmis_siniri_ayarla(static_cast<int>(a->gecmis_satir));
    } else if (anahtar.starts_with("kisayol_")) {
        liste_->bos_ipucunu_tazele();
    } else if (anahtar == "panel") {
        // While a save of the panel's own place, lock and opacity is pending, that save is what
        // the file will hold, and what the window shows.
        if (yerlesim_->kayit_bekliyor()) return;
        yerlesim_->ayarlardan_al(a->panel);
        modlar_->kilit_ayarla(a->panel.kilitli);
    }
    // An open settings window follows too.
    if (_ayar_penceresi)
        _ayar_penceresi->ayar_goster(anahtar,
                                     {yerlesim_->saydamlik(), liste_->gecmis_siniri(), yerlesim_->oyuna_yapisik()});
}

// ---- Closing and the event loop --------------------------------------------------------------

void Panel::kapat() {
    if (_kapaniyor) return;
    _kapaniyor = true;
    _durumu_bildir();
    liste_->kapat();
    _ayarlar_kapat();
    yerlesim_->durdur();
    yerlesim_->kaydet();

    std::exception_ptr hata;
    try {
        if (olaylar.kapaniyor) olaylar.kapaniyor();
    } catch (...) {
        hata = std::current_exception();
    }
    // Whatever the controller did, the loop ends and the window goes.
    if (dongu_) dongu_->quit();
    if (kok_) {
        kok_->hide();
        kok_->deleteLater();
    }
    if (hata) {
        try {
            std::rethrow_exception(hata);
        } catch (const std::exception& e) {
            qCCritical(panelGunlugu) << "kapaniyor basarisiz:" << e.what();
        } catch (...) {
            qCCritical(panelGunlugu) << "kapaniyor basarisiz";
        }
    }
}

void Panel::calistir() {
    if (_kapaniyor) return;
    QEventLoop dongu;
    dongu_ = &dongu;
    dongu.exec();
    dongu_ = nullptr;
    // The root window was handed to deferred deletion while the loop ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace tarvix
