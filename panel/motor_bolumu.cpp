// The engine section of the settings window: one row per engine, its fields and its try.

#include "panel/motor_bolumu.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "panel/ayar_kurallari.h"
#include "panel/hesap.h"
#include "panel/gorunum.h"

namespace tarvix {

namespace {

using S = PanelSabitleri;
// Only ever a placeholder: the section learns whether a key is kept, not the key itself, and since
// text() stays empty the mask cannot be sent as a key. The bullets are outside Latin-1, hence
// fromUtf8 where it is used.
constexpr const char* KAYITLI = "●●●●●●●● kayıtlı";

QString girdi_bicemi() {
    return QStringLiteral("QLineEdit{background:#202936;color:%1;border:none;padding:1px 4px;"
                          "selection-background-color:#246b8d;}")
        .arg(QLatin1String(S::METIN));
}

}  // namespace

// Each block adds itself to the layout, so the order of the statements is the order on screen. The
// fields are filled from the settings snapshot and written back on editingFinished, that is on
// Enter or when the focus leaves, not per keystroke. setText does not raise that signal, so a
// handler may rewrite its own field.
MotorBolumu::MotorBolumu(AyarSahibi& ayar, Baslangic b, QWidget* ust) : QWidget(ust), ayar_(ayar) {
    setObjectName(QStringLiteral("motor_bolumu"));
    panel::boya(this, S::ARKA_PLAN);
    // Must come before the motor_satiri() calls, which read it to enable or disable the key fields
    // and "Sil" buttons.
    saklanabilir_ = !b.saklama.empty();
    // motor_satiri() casts layout() back to this type, so it must stay a QVBoxLayout.
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(3);

    auto* sira = new QHBoxLayout;
    sira->addWidget(panel::soluk_etiket(QStringLiteral("Sıra"), this, 9));
    const AyarAnligi a = ayar_.anlik();
    sira_ = girdi(QString::fromStdString(panel::virgullu(Json(a->motor_sirasi))),
                  QStringLiteral("google, mymemory, deepl …"), "motor_sirasi");
    sira->addWidget(sira_, 1);
    duzen->addLayout(sira);
    sira_bilgisi_ = panel::soluk_etiket(QStringLiteral("Önceki motor çeviremezse sıradaki denenir."), this, 8);
    sira_bilgisi_->setWordWrap(true);
    duzen->addWidget(sira_bilgisi_);
    connect(sira_, &QLineEdit::editingFinished, this, [this] {
        std::vector<std::string> bilinmeyen;
        std::vector<std::string> liste = panel::motor_sirasi_oku(sira_->text().toStdString(), &bilinmeyen);
        // An order with no engine left falls back to the two engines whose rows take no key, so
        // the stored order is not empty.
        if (liste.empty()) liste = {"google", "mymemory"};
        // The field shows the list about to be stored, not the raw typing; names that were skipped
        // are told in the label below.
        sira_->setText(QString::fromStdString(panel::virgullu(Json(liste))));
        sira_bilgisi_->setText(bilinmeyen.empty()
                                   ? QStringLiteral("Önceki motor çeviremezse sıradaki denenir.")
                                   : QStringLiteral("Bilinmeyen motor atlandı: ") +
                                         QString::fromStdString(panel::virgullu(Json(bilinmeyen))));
        // On failure the field returns to the current snapshot, read anew because `a` dates from
        // construction.
        if (!yaz(&Ayarlar::motor_sirasi, liste))
            sira_->setText(QString::fromStdString(panel::virgullu(Json(ayar_.anlik()->motor_sirasi))));
    });

    const auto& k = b.anahtar_kayitli;
    motor_satiri("google", "Google", k, false, {});
    motor_satiri("mymemory", "MyMemory", k, false,
                 {{&Ayarlar::mymemory_eposta, "mymemory_eposta", "E-posta (günlük kota 10 kat)"}});
    motor_satiri("deepl", "DeepL", k, true, {});
    motor_satiri("microsoft", "Microsoft", k, true,
                 {{&Ayarlar::microsoft_bolgesi, "microsoft_bolgesi", "Bölge (ör. westeurope)"}});
    motor_satiri("libretranslate", "LibreTranslate", k, true,
                 {{&Ayarlar::libretranslate_adresi, "libretranslate_adresi", "Sunucu adresi"}});
    motor_satiri("dil_modeli", "Dil modeli", k, true,
                 {{&Ayarlar::dil_modeli_adresi, "dil_modeli_adresi", "Adres (Ollama, LM Studio, llama.cpp)"},
                  {&Ayarlar::dil_modeli_adi, "dil_modeli_adi", "Model adı"}});

    auto* yerel = new QHBoxLayout;
    yerel->addWidget(panel::soluk_etiket(QStringLiteral("Yerel kanallar"), this, 9));
    QLineEdit* kanallar = girdi(QString::fromStdString(panel::virgullu(Json(a->yerel_kanallar))),
                                QStringLiteral("ör. Private, Guild"), "yerel_kanallar");
    yerel->addWidget(kanallar, 1);
    duzen->addLayout(yerel);
    connect(kanallar, &QLineEdit::editingFinished, this, [this, kanallar] {
        std::vector<std::string> liste = panel::virgulden_liste(kanallar->text().toStdString());
        kanallar->setText(QString::fromStdString(panel::virgullu(Json(liste))));
        // Moved only after the field was set from it. An empty list is stored as it is, without
        // the fallback the engine order has.
        if (!yaz(&Ayarlar::yerel_kanallar, std::move(liste)))
            kanallar->setText(QString::fromStdString(panel::virgullu(Json(ayar_.anlik()->yerel_kanallar))));
    });
    auto* yerel_ipucu = panel::soluk_etiket(
        QStringLiteral("Bu kanalların satırları yalnızca bu bilgisayardaki motora (dil modeli, LibreTranslate) gider."),
        this, 8);
    yerel_ipucu->setWordWrap(true);
    duzen->addWidget(yerel_ipucu);

    auto* saklama = panel::soluk_etiket(
        saklanabilir_ ? QString::fromStdString(b.saklama) : QStringLiteral("Anahtarlar bu sürümde saklanamıyor."), this, 8);
    saklama->setObjectName(QStringLiteral("anahtar_saklama"));
    saklama->setWordWrap(true);
    duzen->addWidget(saklama);
}

QLineEdit* MotorBolumu::girdi(const QString& metin, const QString& ipucu, const char* nesne) {
    auto* g = new QLineEdit(metin, this);
    g->setObjectName(QLatin1String(nesne));
    g->setFont(panel::yazi(9));
    g->setStyleSheet(girdi_bicemi());
    g->setPlaceholderText(ipucu);
    return g;
}

// Lays out one engine: a heading line with the optional key field and the buttons, one field per
// Alan, then the result line. The handlers capture the pointer `ad`, not a copy of its text, so it
// must outlive the section, as the constructor's string literals do.
void MotorBolumu::motor_satiri(const char* ad, const char* gorunen, const std::map<std::string, bool>& kayitli,
                               bool anahtarli, std::initializer_list<Alan> alanlar) {
    auto* duzen = static_cast<QVBoxLayout*>(layout());
    auto* baslik = new QHBoxLayout;
    auto* etiket = new QLabel(QString::fromUtf8(gorunen), this);
    etiket->setFont(panel::yazi(9, true));
    panel::boya(etiket, S::ARKA_PLAN, S::METIN);
    baslik->addWidget(etiket);
    Motor m;
    if (anahtarli) {
        m.anahtar = new QLineEdit(this);
        m.anahtar->setObjectName(QStringLiteral("anahtar_") + QLatin1String(ad));
        m.anahtar->setEchoMode(QLineEdit::Password);
        m.anahtar->setFont(panel::yazi(9));
        m.anahtar->setStyleSheet(girdi_bicemi());
        // An engine missing from the map counts as having no key.
        const auto k = kayitli.find(ad);
        m.anahtar->setPlaceholderText(k != kayitli.end() && k->second ? QString::fromUtf8(KAYITLI)
                                                                       : QStringLiteral("anahtar"));
        m.anahtar->setEnabled(saklanabilir_);
        connect(m.anahtar, &QLineEdit::editingFinished, this, [this, ad, g = m.anahtar] {
            const std::string deger = g->text().trimmed().toStdString();
            // Leaving an untouched field ends here. An empty value in the signal means "forget the
            // key", so without this test merely tabbing through the field would ask for its
            // removal.
            if (deger.empty()) return;
            // Cleared before the signal: Enter and the later loss of focus can each raise
            // editingFinished, and the second then finds nothing to send. A typed "  abc " goes
            // out once, as "abc".
            g->clear();
            emit anahtar_girildi(ad, deger);
        });
        baslik->addWidget(m.anahtar, 1);
        // Forgetting a key: an empty value removes it from the store.
        auto* sil = panel::duz_dugme(QStringLiteral("Sil"), this, (std::string("sil_") + ad).c_str());
        sil->setFont(panel::yazi(8));
        sil->setStyleSheet(panel::dugme_bicemi("#2a3341", S::SOLUK, "#3a4657", "#ffffff", 6));
        sil->setEnabled(saklanabilir_);
        connect(sil, &QPushButton::clicked, this, [this, ad, g = m.anahtar] {
            // Marks the request as a removal, from which anahtar_sonucu() picks its message. Set
            // first because a directly connected receiver may answer before emit returns.
            g->setProperty("siliniyor", true);
            emit anahtar_girildi(ad, std::string());
        });
        baslik->addWidget(sil);
    } else {
        baslik->addStretch(1);
    }
    m.dene = panel::duz_dugme(QStringLiteral("Dene"), this, (std::string("dene_") + ad).c_str());
    m.dene->setFont(panel::yazi(8, true));
    m.dene->setStyleSheet(panel::dugme_bicemi("#2a3341", S::METIN, "#3a4657", "#ffffff", 8));
    connect(m.dene, &QPushButton::clicked, this, [this, ad] {
        // Written before the signal, so that an answer arriving during emit is not overwritten.
        sonuc_yaz(ad, QStringLiteral("Deneniyor…"), false);
        emit deneme_istendi(ad);
    });
    baslik->addWidget(m.dene);
    duzen->addLayout(baslik);

    for (const Alan& alan : alanlar) {
        QLineEdit* g = girdi(QString::fromStdString(ayar_.anlik().get()->*alan.uye), QString::fromUtf8(alan.ipucu), alan.ad);
        // `uye` is copied because the array behind `alanlar` is gone once the constructor's call
        // ends, long before the handler runs.
        connect(g, &QLineEdit::editingFinished, this, [this, g, uye = alan.uye] {
            const std::string deger = g->text().trimmed().toStdString();
            // The signal also comes when the focus leaves an unchanged field; this spares a write
            // of the settings.
            if (ayar_.anlik().get()->*uye == deger) return;
            if (!yaz(uye, deger)) g->setText(QString::fromStdString(ayar_.anlik().get()->*uye));
        });
        duzen->addWidget(g);
    }
    m.sonuc = panel::soluk_etiket(QString(), this, 8);
    m.sonuc->setObjectName(QStringLiteral("sonuc_") + QLatin1String(ad));
    m.sonuc->setWordWrap(true);
    m.sonuc->hide();
    duzen->addWidget(m.sonuc);
    // Stored last, since the map gets a copy of the pointers: one set on `m` after this would be
    // missing there. The widgets themselves belong to the section.
    motorlar_[ad] = m;
}

// Replaces the engine's previous message and sets the colour each time, so that a success after an
// error does not keep the error colour. The label stays hidden until the first call; a name
// without a row is ignored.
void MotorBolumu::sonuc_yaz(const std::string& motor, const QString& metin, bool hata) {
    const auto m = motorlar_.find(motor);
    if (m == motorlar_.end()) return;
    m->second.sonuc->setText(metin);
    panel::boya(m->second.sonuc, S::ARKA_PLAN, hata ? S::HATA : S::SOLUK);
    m->second.sonuc->show();
}

// `sonuc.hata` is dereferenced untested, so it must hold a value whenever basarili() is false.
void MotorBolumu::deneme_sonucu(const std::string& motor, const CeviriSonucu& sonuc) {
    if (sonuc.basarili())
        sonuc_yaz(motor, QStringLiteral("Çeviri: ") + QString::fromStdString(sonuc.metin), false);
    else
        sonuc_yaz(motor, QStringLiteral("Hata: ") + QString::fromStdString(*sonuc.hata), true);
}

void MotorBolumu::anahtar_sonucu(const std::string& motor, const std::optional<std::string>& hata) {
    const auto m = motorlar_.find(motor);
    // Rows built without a key field, "google" and "mymemory", have a null `anahtar` and stop
    // here.
    if (m == motorlar_.end() || !m->second.anahtar) return;
    if (hata) {
        sonuc_yaz(motor, QStringLiteral("Anahtar kaydedilemedi: ") + QString::fromStdString(*hata), true);
        return;
    }
    // The store was asked to keep a key, or (an empty field's "Sil") to forget it.
    const bool silindi = m->second.anahtar->property("siliniyor").toBool();
    // Lowered once read, so that a key typed later is reported as stored.
    m->second.anahtar->setProperty("siliniyor", false);
    m->second.anahtar->setPlaceholderText(silindi ? QStringLiteral("anahtar") : QString::fromUtf8(KAYITLI));
    sonuc_yaz(motor, silindi ? QStringLiteral("Anahtar silindi.") : QStringLiteral("Anahtar kaydedildi."), false);
}

}  // namespace tarvix
