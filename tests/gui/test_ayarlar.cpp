// The settings window: key presses to hotkey text, conflicts, and the window itself on the
// offscreen Qt platform (capture, single-key saves, history limit, update button, open/close).

#include <fstream>

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>

#include "core/ayar.h"
#include "notlar_ayarlar_ortam.h"
#include "panel/ayar_kurallari.h"

using namespace tarvix;

namespace {

// Every key press to the hotkey text it captures, or none; modifiers and Escape never finish.
TEST(KisayolYakala, QtTusuVeDegistiricilerdenKisayolMetni) {
    constexpr auto C = Qt::ControlModifier, A = Qt::AltModifier, S = Qt::ShiftModifier;
    constexpr auto YOK = Qt::NoModifier;
    const struct {
        int tus;
        Qt::KeyboardModifiers mod;
        std::optional<std::string> beklenen;
    } durumlar[] = {
        {Qt::Key_O, C | A, "ctrl+alt+o"},
        {Qt::Key_O, A | S | C, "ctrl+alt+shift+o"},  // fixed word order
        {Qt::Key_F5, YOK, "f5"},
        {Qt::Key_F12, S, "shift+f12"},
        {Qt::Key_F1, A, "alt+f1"},
        {Qt::Key_F13, YOK, std::nullopt},
        {Qt::Key_F13, A, std::nullopt},
        {Qt::Key_O, YOK, std::nullopt},  // a bare letter would eat typing in the game
        {Qt::Key_O, S, std::nullopt},    // Shift alone is not enough
        {0x015E, A, std::nullopt},       // Ş: no key code for Turkish letters
        {Qt::Key_7, A, "alt+7"},
        {Qt::Key_0, C, "ctrl+0"},
        {Qt::Key_Z, C, "ctrl+z"},
        {Qt::Key_PageUp, C, "ctrl+pageup"},
        {Qt::Key_PageDown, A, "alt+pagedown"},
        {Qt::Key_Return, A, "alt+enter"},
        {Qt::Key_Enter, A, "alt+enter"},  // the keypad's Enter
        {Qt::Key_Up, A, "alt+up"},
        {Qt::Key_Space, C, "ctrl+space"},
        {Qt::Key_Backtab, C | S, "ctrl+shift+tab"},
        {Qt::Key_Delete, YOK, std::nullopt},
        {Qt::Key_Escape, A, std::nullopt},
        {Qt::Key_Control, C, std::nullopt},
        {Qt::Key_Alt, C | A, std::nullopt},
        {Qt::Key_AltGr, C, std::nullopt},
        {Qt::Key_Minus, A, std::nullopt},
        {0, A, std::nullopt},
    };
    for (const auto& d : durumlar) {
        const auto sonuc = panel::kisayol_yakala(d.tus, d.mod);
        EXPECT_EQ(sonuc, d.beklenen) << std::hex << d.tus << " " << d.mod.toInt();
        // Whatever capture accepts, the settings store can parse.
        if (sonuc) {
            EXPECT_TRUE(ayar::kisayol_coz(*sonuc)) << *sonuc;
        }
    }
    for (int tus : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Meta, Qt::Key_Super_L,
                    Qt::Key_Super_R, Qt::Key_NumLock, Qt::Key_CapsLock})
        EXPECT_TRUE(panel::degistirici_tus_mu(tus)) << std::hex << tus;
    for (int tus : {Qt::Key_A, Qt::Key_Escape, Qt::Key_F1, Qt::Key_Tab}) EXPECT_FALSE(panel::degistirici_tus_mu(tus));
}

TEST(KisayolCatisma, AyrismisCiftUzerinden) {
    Json ayarlar = ayar::VARSAYILAN();
    ayarlar["kisayol_kilit"] = "ctrl+alt+o";
    ayarlar.erase("kisayol_gizle");  // a missing key counts as empty, never as a conflict
    const struct {
        const char* anahtar;
        const char* metin;
        std::optional<std::string> beklenen;
    } durumlar[] = {
        {"kisayol_yaz", "alt+o", "Sohbeti oku"},
        {"kisayol_oku", "alt+o", std::nullopt},  // never compared with itself
        {"kisayol_yaz", "alt+ctrl+o", "Kilit aç/kapa"},
        {"kisayol_yaz", "ALT+UP", "Geçmişte yukarı"},
        {"kisayol_yaz", "alt+j", std::nullopt},
        {"kisayol_yaz", "nonsense", std::nullopt},
        {"kisayol_yaz", "", std::nullopt},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(panel::kisayol_catisiyor(ayarlar, d.anahtar, d.metin), d.beklenen) << d.anahtar << " " << d.metin;
}

TEST(AyarPenceresiYeri, SagaHizaliVeSolaTasmaz) {
    EXPECT_EQ(panel::ayar_penceresi_yeri(QRect(300, 200, 440, 380), 340), QPoint(400, 232));
    EXPECT_EQ(panel::ayar_penceresi_yeri(QRect(-200, 50, 440, 380), 340), QPoint(0, 82));
    EXPECT_EQ(panel::ayar_penceresi_yeri(QRect(0, 0, 300, 200), 340), QPoint(0, 32));
}

class AyarPenceresiTesti : public test::PanelOrtami {
protected:
    // The open settings window and its controls, by their names.
    AyarPenceresi* pencere() { return test::ayar_penceresi(); }
    template <class T = QCheckBox>
    T* denetim(const char* ad) {
        return test::bul<T>(pencere(), ad);
    }
    QPushButton* dugme(const std::string& anahtar) { return denetim<QPushButton>(anahtar.c_str()); }
    std::optional<std::string> yakalanan() { return test::yakalanan_kisayol(pencere()); }
    QString bilgi() { return denetim<QLabel>("_ayar_bilgi")->text(); }
    QString bilgi_rengi() { return test::renk(denetim<QLabel>("_ayar_bilgi"), QPalette::WindowText); }
    QPushButton* guncelleme() { return denetim<QPushButton>("_guncelleme_dugmesi"); }
    QSpinBox* gecmis() { return denetim<QSpinBox>("_gecmis_degiskeni"); }
    QCheckBox* yapisik() { return denetim("_yapisik_degiskeni"); }
    QCheckBox* dogrulama() { return denetim("_dogrulama_degiskeni"); }
    QCheckBox* sadelestir() { return denetim("_sadelestir_degiskeni"); }
    QCheckBox* otomatik() { return denetim("_otomatik_degiskeni"); }
    QCheckBox* kanal_kutusu(qsizetype i) { return pencere()->findChildren<QCheckBox*>(QStringLiteral("kanal_kutusu")).at(i); }
    QSlider* saydamlik() { return denetim<QSlider>("_saydamlik_kaydirici"); }
    QPushButton* not_al() { return denetim<QPushButton>("_not_al_dugmesi"); }
    QString durum() { return durum_etiketi()->text(); }
    bool gizlendi() { return yerlesim().gizlendi(); }
    bool not_acik() { return panel::not_modu_mu(modlar().mod()); }
    bool yazma_acik() { return modlar().mod() == panel::PanelModu::yazma; }
    Panel& ac(Json ayarlar = Json::object()) {
        kur(std::move(ayarlar));
        panel->ayarlar_ac();
        test::olaylari_isle();
        return *panel;
    }
    void bas(int tus, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        // Sent as the toolkit delivers it; QTest has no text for keys like Ş.
        QKeyEvent basis(QEvent::KeyPress, tus, mod);
        QCoreApplication::sendEvent(pencere(), &basis);
        test::olaylari_isle();
    }
    std::string dosyadaki(const char* anahtar) { return test::fs::exists(dosya) ? panel::ayar_metni(ayar::yukle(dosya)[anahtar]) : ""; }
    int tazeleme = 0;
};

TEST_F(AyarPenceresiTesti, AcilisPanelIGizlerYerlesirKapanisGosterir) {
    ac();
    AyarPenceresi* p = pencere();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(p->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(p->x() + p->width(), panel->kok()->x() + panel->kok()->width());
    // Under the panel's top bar, as far as the screen lets it: its buttons stay on the screen.
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(p->y(), std::min(panel->kok()->y() + 32, alan.bottom() + 1 - p->height()));
    EXPECT_TRUE(alan.contains(p->geometry()));
    EXPECT_TRUE(gizlendi());
    EXPECT_EQ(bicem.sayi("gizle " + std::to_string(hwnd())), 1);
    EXPECT_EQ(dugme("kisayol_oku")->text(), QStringLiteral("ALT+O"));
    EXPECT_EQ(dugme("kisayol_gecmis_asagi")->text(), QStringLiteral("ALT+DOWN"));
    EXPECT_EQ(guncelleme()->text(), QStringLiteral("Güncellemeyi denetle"));
    EXPECT_TRUE(dogrulama()->isChecked());
    EXPECT_FALSE(sadelestir()->isChecked());

    panel->ayarlar_ac();  // a second opening only brings it forward
    EXPECT_EQ(pencere(), p);

    // Escape without a capture closes the window; the panel comes back, the game gets the
    // foreground back.
    bas(Qt::Key_Escape);
    EXPECT_FALSE(pencere());
    EXPECT_FALSE(gizlendi());
    EXPECT_EQ(bicem.sayi("etkinlestirmeden_goster " + std::to_string(hwnd())), 1);
    EXPECT_TRUE(on_verildi(test::OYUN));
}

TEST_F(AyarPenceresiTesti, ElleGizlenincePanelKapanistaGizliKalir) {
    ac();
    panel->gorunurluk_degistir();  // hiding by hotkey closes the window
    EXPECT_FALSE(pencere());
    EXPECT_TRUE(gizlendi());
    EXPECT_EQ(bicem.sayi("etkinlestirmeden_goster"), 0);
}

TEST_F(AyarPenceresiTesti, YakalamaReddedilenlerdeBeklerGecerliyiKaydeder) {
    olaylar.kisayollar_degisti = [this] { ++tazeleme; };
    ac();
    QTest::mouseClick(dugme("kisayol_yaz"), Qt::LeftButton);
    ASSERT_EQ(yakalanan(), std::optional<std::string>("kisayol_yaz"));
    EXPECT_EQ(dugme("kisayol_yaz")->text(), QStringLiteral("tuşa bas…"));
    EXPECT_EQ(bilgi(), QStringLiteral("Yeni tuşa bas. Vazgeçmek için Esc."));

    bas(Qt::Key_Control, Qt::ControlModifier);  // a modifier alone changes nothing
    EXPECT_EQ(bilgi(), QStringLiteral("Yeni tuşa bas. Vazgeçmek için Esc."));
    for (auto [tus, mod] : {std::pair<int, Qt::KeyboardModifiers>{Qt::Key_X, Qt::NoModifier},
                            {Qt::Key_X, Qt::ShiftModifier},
                            {0x015E, Qt::AltModifier},
                            {Qt::Key_F13, Qt::NoModifier}}) {
        bas(tus, mod);
        EXPECT_EQ(bilgi(), QStringLiteral("Bu tuş tek başına kısayol olamaz — ALT ya da CTRL ile birleştir."));
        EXPECT_EQ(bilgi_rengi(), QColor(PanelSabitleri::UYARI).name());
    }
    bas(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(bilgi(), QStringLiteral("ALT+O zaten 'Sohbeti oku' için kullanılıyor."));
    ASSERT_TRUE(yakalanan());  // still capturing
    EXPECT_EQ(tazeleme, 0);
    EXPECT_EQ(dosyadaki("kisayol_yaz"), "alt+y");

    bas(Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(yakalanan());
    EXPECT_EQ(dosyadaki("kisayol_yaz"), "ctrl+alt+j");
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "kisayol_yaz"), "ctrl+alt+j");
    EXPECT_EQ(dugme("kisayol_yaz")->text(), QStringLiteral("CTRL+ALT+J"));
    EXPECT_EQ(bilgi(), QStringLiteral("Kaydedildi: CTRL+ALT+J"));
    EXPECT_EQ(tazeleme, 1);
    ASSERT_TRUE(pencere());  // Escape after a finished capture closes the window
    bas(Qt::Key_Escape);
    EXPECT_FALSE(pencere());
}

TEST_F(AyarPenceresiTesti, EscVeIkinciDugmeYakalamayiBirakir) {
    ac();
    QTest::mouseClick(dugme("kisayol_oku"), Qt::LeftButton);
    QTest::mouseClick(dugme("kisayol_not"), Qt::LeftButton);
    EXPECT_EQ(dugme("kisayol_oku")->text(), QStringLiteral("ALT+O"));
    EXPECT_EQ(dugme("kisayol_not")->text(), QStringLiteral("tuşa bas…"));
    bas(Qt::Key_Escape);
    EXPECT_TRUE(pencere());  // the first Escape only ends the capture
    EXPECT_FALSE(yakalanan());
    EXPECT_EQ(dugme("kisayol_not")->text(), QStringLiteral("ALT+N"));
    EXPECT_EQ(bilgi(), QStringLiteral("Vazgeçildi."));
}

TEST_F(AyarPenceresiTesti, TazelemeBasarisizsaUyari) {
    olaylar.kisayollar_degisti = [] { throw std::runtime_error("dinleyici"); };
    ac();
    QTest::mouseClick(dugme("kisayol_not"), Qt::LeftButton);
    bas(Qt::Key_F5);
    EXPECT_EQ(dosyadaki("kisayol_not"), "f5");
    EXPECT_EQ(durum(), QStringLiteral("Kısayol kaydedildi ama tazelenemedi — programı yeniden başlat."));
    EXPECT_EQ(test::renk(panel->kok()->findChild<QLabel*>(QStringLiteral("_durum_etiketi")), QPalette::WindowText),
              QColor(PanelSabitleri::UYARI).name());
    EXPECT_EQ(bilgi(), QStringLiteral("Kaydedildi: F5"));
}

// The spin boxes show their arrows: light triangles on the darker buttons at the right.
TEST_F(AyarPenceresiTesti, SayiKutulariOklariniGosterir) {
    ac();
    for (QSpinBox* kutu : pencere()->findChildren<QSpinBox*>()) {
        SCOPED_TRACE(kutu->objectName().toStdString());
        const QImage resim = kutu->grab().toImage();
        const auto acik_piksel = [&](int ust, int alt) {
            int n = 0;
            for (int y = ust; y < alt; ++y)
                for (int x = resim.width() - 14; x < resim.width(); ++x) n += resim.pixelColor(x, y).lightness() > 200;
            return n;
        };
        EXPECT_GT(acik_piksel(0, resim.height() / 2), 3);
        EXPECT_GT(acik_piksel(resim.height() / 2, resim.height()), 3);
    }
}

// Each step of the history limit below the listed rows destroys the oldest rows at once.
TEST_F(AyarPenceresiTesti, GecmisSiniriSatirlariHemenSiler) {
    kur();
    satirlar_ekle(6);
    panel->ayarlar_ac();
    gecmis()->setValue(5);
    EXPECT_EQ(liste().satir_sayisi(), 5u);
    gecmis()->stepDown();
    EXPECT_EQ(liste().satir_sayisi(), 4u);
    gecmis()->setValue(1);  // clamped to 3
    EXPECT_EQ(gecmis()->value(), 3);
    EXPECT_EQ(liste().satir_sayisi(), 3u);
    ASSERT_EQ(liste().son_satirlar().size(), 3u);
    EXPECT_EQ(liste().son_satirlar().front().ceviri, "ceviri 3");
    EXPECT_EQ(ayar::yukle(dosya)["gecmis_satir"], 3);
    gecmis()->setValue(80);
    EXPECT_EQ(ayar::yukle(dosya)["gecmis_satir"], 50);
}

TEST_F(AyarPenceresiTesti, OnayKutulariVeSaydamlikKaydedilir) {
    ac();
    yapisik()->setChecked(true);
    dogrulama()->setChecked(false);
    sadelestir()->setChecked(true);
    const Json dosyada = ayar::yukle(dosya);
    EXPECT_EQ(dosyada["panel"]["oyuna_yapisik"], true);
    EXPECT_EQ(dosyada["panel"]["x"], 300);  // the rest of the panel map stays
    EXPECT_EQ(dosyada["gonderim_dogrula"], false);
    EXPECT_EQ(dosyada["turkce_harfleri_sadelestir"], true);
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "turkce_harfleri_sadelestir"), true);

    saydamlik()->setValue(50);
    EXPECT_DOUBLE_EQ(yerlesim().saydamlik(), 0.5);
    EXPECT_NEAR(panel->kok()->windowOpacity(), 0.5, 0.01);  // kept as a byte by the toolkit
    EXPECT_NEAR(pencere()->windowOpacity(), 0.5, 0.01);
}

// A folder that cannot be written: every control goes back to the stored value and the window
// says so in red; no "Kaydedildi", nothing that only seems saved.
TEST_F(AyarPenceresiTesti, YazilamayanKlasordeDegisiklikGeriAlinir) {
    olaylar.kisayollar_degisti = [this] { ++tazeleme; };
    ac();
    // A file where the folder was: the atomic save cannot even create its temporary file.
    test::fs::remove_all(klasor);
    std::ofstream(klasor) << "engel";
    const QString hata = QStringLiteral("Ayar dosyaya yazılamadı. Değişiklik geri alındı; klasörün yazılabilir "
                                        "olduğundan emin olun.");
    auto hatayi_gosterir = [&] {
        EXPECT_EQ(bilgi(), hata);
        EXPECT_EQ(bilgi_rengi(), QColor(PanelSabitleri::HATA).name());
        EXPECT_EQ(durum(), QStringLiteral("Ayar dosyaya yazılamadı."));
    };

    const QRect onceki = pencere()->geometry();
    dogrulama()->setChecked(false);
    EXPECT_TRUE(dogrulama()->isChecked());
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "gonderim_dogrula"), true);
    hatayi_gosterir();
    // The message takes room kept for it: the window and its buttons stay where they were.
    test::olaylari_isle();
    EXPECT_EQ(pencere()->geometry(), onceki);

    otomatik()->setChecked(true);
    EXPECT_FALSE(otomatik()->isChecked());
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "otomatik_oku"), false);
    kanal_kutusu(0)->setChecked(true);
    EXPECT_FALSE(kanal_kutusu(0)->isChecked());
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "gizli_kanallar"), Json::array());

    yapisik()->setChecked(true);
    EXPECT_FALSE(yapisik()->isChecked());
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "panel")["oyuna_yapisik"], false);

    gecmis()->setValue(20);
    EXPECT_EQ(gecmis()->value(), 12);
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "gecmis_satir"), 12);

    QTest::mouseClick(dugme("kisayol_yaz"), Qt::LeftButton);
    bas(Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(yakalanan());
    EXPECT_EQ(dugme("kisayol_yaz")->text(), QStringLiteral("ALT+Y"));
    EXPECT_EQ(ayar::uye(harita->anlik()->belge, "kisayol_yaz"), "alt+y");
    EXPECT_EQ(tazeleme, 0);
    hatayi_gosterir();

    // The text size is not applied either: the rows keep the stored size.
    satirlar_ekle(1);
    auto* yazi = denetim<QSpinBox>("_yazi_degiskeni");
    yazi->setValue(14);
    EXPECT_EQ(yazi->value(), 10);
    EXPECT_EQ(test::etiket(satirlar()[0], "_ceviri_etiketi")->font().pointSizeF(), 10);
    hatayi_gosterir();

    // An engine field shows the stored text again.
    denetim<QPushButton>("motor_bolumu_dugmesi")->click();
    auto* adres = denetim<QLineEdit>("dil_modeli_adresi");
    adres->setText(QStringLiteral("http://192.168.1.20:1234/v1"));
    emit adres->editingFinished();
    EXPECT_EQ(adres->text(), QString::fromStdString(harita->anlik()->dil_modeli_adresi));
    hatayi_gosterir();
}

// While a combination is captured the global hotkeys are off, or pressing one would run its
// action instead of reaching the window; they come back however the capture ends.
TEST_F(AyarPenceresiTesti, YakalamaSuresinceKisayollarDurur) {
    std::vector<bool> duraklatmalar;
    olaylar.kisayollari_duraklat = [&](bool d) { duraklatmalar.push_back(d); };
    ac();
    QTest::mouseClick(dugme("kisayol_oku"), Qt::LeftButton);
    QTest::mouseClick(dugme("kisayol_not"), Qt::LeftButton);  // one capture after the other
    bas(Qt::Key_O, Qt::AltModifier);                               // refused: still capturing
    EXPECT_EQ(duraklatmalar, (std::vector<bool>{true}));
    bas(Qt::Key_Escape);
    EXPECT_EQ(duraklatmalar, (std::vector<bool>{true, false}));

    QTest::mouseClick(dugme("kisayol_not"), Qt::LeftButton);
    bas(Qt::Key_F6);
    EXPECT_EQ(duraklatmalar, (std::vector<bool>{true, false, true, false}));

    // A window closed in the middle of a capture gives them back too.
    QTest::mouseClick(dugme("kisayol_not"), Qt::LeftButton);
    panel->not_moduna_gec();
    EXPECT_FALSE(pencere());
    EXPECT_EQ(duraklatmalar, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(AyarPenceresiTesti, GuncellemeDugmesiDurumlari) {
    std::vector<std::string> cagrilar;
    olaylar.guncelleme_denetle = [&](bool sessiz) { cagrilar.push_back(sessiz ? "denetle sessiz" : "denetle"); };
    olaylar.guncelleme_kur = [&] { cagrilar.push_back("kur"); };
    ac();
    QTest::mouseClick(guncelleme(), Qt::LeftButton);
    EXPECT_EQ(cagrilar, std::vector<std::string>{"denetle"});
    EXPECT_EQ(bilgi(), QStringLiteral("Güncelleme denetleniyor…"));

    panel->guncelleme_bilgisi_ayarla(GuncellemeKaydi{"1.5.0", "https://x/Tarvix.zip", 10});
    EXPECT_EQ(guncelleme()->text(), QStringLiteral("v1.5.0 sürümüne GÜNCELLE"));
    QTest::mouseClick(guncelleme(), Qt::LeftButton);
    EXPECT_EQ(cagrilar, (std::vector<std::string>{"denetle", "kur"}));
    EXPECT_FALSE(guncelleme()->isEnabled());
    EXPECT_EQ(bilgi(), QStringLiteral("Güncelleme indiriliyor; bitince uygulama kendini yeniden başlatır."));
    // The download's progress reaches the window itself, not only the panel's status line.
    panel->guncelleme_ilerlemesi(42);
    EXPECT_EQ(bilgi(), QStringLiteral("Güncelleme indiriliyor… %42"));
}

// The window hides the panel, so the answer to its button must reach the window itself.
TEST_F(AyarPenceresiTesti, GuncellemeSonucuSoranPenceredeGorunur) {
    olaylar.guncelleme_denetle = [](bool) {};
    olaylar.guncelleme_kur = [] {};
    ac();
    QTest::mouseClick(guncelleme(), Qt::LeftButton);
    panel->guncelleme_sonucu("Güncelleme denetlenemedi: bağlanılamadı", tarvix::UYARI);
    EXPECT_EQ(bilgi(), QStringLiteral("Güncelleme denetlenemedi: bağlanılamadı"));
    EXPECT_EQ(durum(), QStringLiteral("Güncelleme denetlenemedi: bağlanılamadı"));
    panel->guncelleme_sonucu("Uygulama güncel (v1.4.5).", tarvix::BILGI);
    EXPECT_EQ(bilgi(), QStringLiteral("Uygulama güncel (v1.4.5)."));

    // A failed install leaves the button to be pressed again; a finished one does not.
    panel->guncelleme_bilgisi_ayarla(GuncellemeKaydi{"1.5.0", "https://x/Tarvix.zip", 10});
    QTest::mouseClick(guncelleme(), Qt::LeftButton);
    ASSERT_FALSE(guncelleme()->isEnabled());
    panel->guncelleme_sonucu("İndirilen paket bozuk.", tarvix::HATA);
    EXPECT_EQ(bilgi(), QStringLiteral("İndirilen paket bozuk."));
    EXPECT_TRUE(guncelleme()->isEnabled());
    QTest::mouseClick(guncelleme(), Qt::LeftButton);
    panel->guncelleme_sonucu("Güncelleme hazır — uygulama yeniden başlatılıyor…", tarvix::BILGI);
    EXPECT_FALSE(guncelleme()->isEnabled());
}

TEST_F(AyarPenceresiTesti, NotAlVeModKisayollariPencereyiKapatipModuAcar) {
    kur();
    satirlar_ekle(1);
    panel->ayarlar_ac();
    QTest::mouseClick(not_al(), Qt::LeftButton);
    test::olaylari_isle();
    EXPECT_FALSE(pencere());
    EXPECT_TRUE(not_acik());
    EXPECT_FALSE(gizlendi());

    normale_don();
    panel->ayarlar_ac();
    ASSERT_TRUE(gizlendi());
    panel->not_moduna_gec();  // the note hotkey while the window is open
    EXPECT_FALSE(pencere());
    EXPECT_TRUE(not_acik());
    EXPECT_FALSE(gizlendi());

    // The write hotkey likewise: the window closes and writing mode opens on the visible panel.
    panel->ayarlar_ac();
    ASSERT_TRUE(pencere());
    panel->yazma_moduna_gec();
    EXPECT_FALSE(pencere());
    EXPECT_FALSE(gizlendi());
    EXPECT_TRUE(yazma_acik());
}

// The gear button works in writing mode too: the window opens over the mode and leaves it as it
// was, and the game gets the foreground back only when the mode ends.
TEST_F(AyarPenceresiTesti, PencereYazmaModunuBozmaz) {
    kur();
    panel->yazma_moduna_gec();
    panel->ayarlar_ac();
    ASSERT_TRUE(pencere());
    EXPECT_TRUE(gizlendi());
    EXPECT_TRUE(yazma_acik());
    QTest::mouseClick(pencere()->findChild<QPushButton*>(QStringLiteral("_ayar_kapat_dugmesi")), Qt::LeftButton);
    test::olaylari_isle();
    EXPECT_FALSE(pencere());
    EXPECT_FALSE(gizlendi());
    EXPECT_TRUE(yazma_acik());
    EXPECT_FALSE(on_verildi(test::OYUN));
    normale_don();
    EXPECT_TRUE(on_verildi(test::OYUN));
}

// A hand edit saved in place while the window is open: the watch takes it in and the window and
// the panel show the new values without writing anything back; a capture under way stays.
TEST_F(AyarPenceresiTesti, AcikPencereElleDuzenlemeyiIzler) {
    ac();
    harita->dosyayi_izle();
    QTest::mouseClick(dugme("kisayol_yaz"), Qt::LeftButton);
    ASSERT_EQ(yakalanan(), "kisayol_yaz");
    test::olaylari_isle();

    Json d = ayar::yukle(dosya);
    d["gonderim_dogrula"] = false;
    d["otomatik_oku"] = true;
    d["kisayol_not"] = "ctrl+alt+j";
    d["kisayol_yaz"] = "ctrl+alt+y";
    d["gecmis_satir"] = 20;
    d["gizli_kanallar"] = Json::array({"global"});
    d["panel"]["saydamlik"] = 0.5;
    const std::string metin = ayar::json_metni(d);
    {
        std::ofstream f(dosya, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
        f << metin;
    }
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (dogrulama()->isChecked() && std::chrono::steady_clock::now() < son) test::olaylari_isle();

    EXPECT_FALSE(dogrulama()->isChecked());
    EXPECT_TRUE(pencere()->findChild<QCheckBox*>(QStringLiteral("_otomatik_degiskeni"))->isChecked());
    EXPECT_EQ(dugme("kisayol_not")->text(), QStringLiteral("CTRL+ALT+J"));
    EXPECT_EQ(yakalanan(), "kisayol_yaz");  // the capture goes on
    EXPECT_EQ(gecmis()->value(), 20);
    EXPECT_EQ(saydamlik()->value(), 50);
    EXPECT_DOUBLE_EQ(yerlesim().saydamlik(), 0.5);
    for (QCheckBox* k : pencere()->findChildren<QCheckBox*>(QStringLiteral("kanal_kutusu")))
        EXPECT_EQ(k->isChecked(), k->text() == QStringLiteral("Global")) << k->text().toStdString();
    test::olaylari_isle();
    EXPECT_EQ(ayar::dosyayi_oku(dosya), metin);  // shown, not written back
}

}  // namespace

namespace {

TEST(MotorSirasi, VirgulluListeOkunurBilinmeyenAyrilir) {
    std::vector<std::string> bilinmeyen;
    EXPECT_EQ(panel::motor_sirasi_oku(" DeepL, bogus,google,deepl,, dil_modeli ", &bilinmeyen),
              (std::vector<std::string>{"deepl", "google", "dil_modeli"}));
    EXPECT_EQ(bilinmeyen, std::vector<std::string>{"bogus"});
    EXPECT_EQ(panel::virgulden_liste("Private, guild ,private,"), (std::vector<std::string>{"Private", "guild"}));
    EXPECT_EQ(panel::virgullu(Json::array({"google", "mymemory"})), "google, mymemory");
}

TEST_F(AyarPenceresiTesti, MotorBolumuSiraAnahtarVeDene) {
    std::vector<std::pair<std::string, std::string>> kaydedilen;
    std::vector<std::string> denenen;
    olaylar.motor_anahtari_var = [](const std::string& m) { return m == "microsoft"; };
    olaylar.anahtar_saklama_bilgisi = [] { return std::string("Anahtarlar denemede saklanır."); };
    olaylar.motor_anahtari_kaydet = [&](const std::string& m, const std::string& a) -> std::optional<std::string> {
        kaydedilen.emplace_back(m, a);
        return std::nullopt;
    };
    olaylar.motor_dene = [&](const std::string& m) { denenen.push_back(m); };
    ac();
    QWidget* p = pencere();
    auto* ac_dugmesi = p->findChild<QPushButton*>("motor_bolumu_dugmesi");
    ASSERT_TRUE(ac_dugmesi);
    ac_dugmesi->click();
    test::olaylari_isle();

    auto* sira = p->findChild<QLineEdit*>("motor_sirasi");
    ASSERT_TRUE(sira && sira->isVisible());
    EXPECT_EQ(sira->text(), "google, mymemory");
    sira->setText("deepl, bogus, dil_modeli");
    emit sira->editingFinished();
    EXPECT_EQ(ayar::yukle(dosya)["motor_sirasi"], Json::array({"deepl", "dil_modeli"}));

    auto* adres = p->findChild<QLineEdit*>("dil_modeli_adresi");
    adres->setText("http://192.168.1.20:1234/v1");
    emit adres->editingFinished();
    EXPECT_EQ(ayar::yukle(dosya)["dil_modeli_adresi"], "http://192.168.1.20:1234/v1");

    // a stored key shows as stored, never as text; a typed one goes to the store, not the file
    auto* ms = p->findChild<QLineEdit*>("anahtar_microsoft");
    EXPECT_EQ(ms->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(ms->text().isEmpty());
    EXPECT_TRUE(ms->placeholderText().contains("kayıtlı"));
    auto* deepl = p->findChild<QLineEdit*>("anahtar_deepl");
    EXPECT_FALSE(deepl->placeholderText().contains("kayıtlı"));
    deepl->setText("gizli-anahtar-1:fx");
    emit deepl->editingFinished();
    EXPECT_EQ(kaydedilen, (std::vector<std::pair<std::string, std::string>>{{"deepl", "gizli-anahtar-1:fx"}}));
    EXPECT_EQ(p->findChild<QLabel*>("sonuc_deepl")->text(), "Anahtar kaydedildi.");
    EXPECT_TRUE(deepl->text().isEmpty());
    EXPECT_TRUE(deepl->placeholderText().contains("kayıtlı"));
    EXPECT_EQ(ayar::json_metni(ayar::yukle(dosya)).find("gizli-anahtar"), std::string::npos);
    p->findChild<QPushButton*>("sil_microsoft")->click();
    EXPECT_EQ(kaydedilen.back(), (std::pair<std::string, std::string>{"microsoft", ""}));
    EXPECT_FALSE(ms->placeholderText().contains("kayıtlı"));
    EXPECT_EQ(p->findChild<QLabel*>("sonuc_microsoft")->text(), "Anahtar silindi.");

    p->findChild<QPushButton*>("dene_deepl")->click();
    EXPECT_EQ(denenen, std::vector<std::string>{"deepl"});
    panel->motor_denemesi_goster("deepl", {"x", std::string("DeepL: HTTP 456: Quota exceeded")});
    auto* sonuc = p->findChild<QLabel*>("sonuc_deepl");
    EXPECT_EQ(sonuc->text(), "Hata: DeepL: HTTP 456: Quota exceeded");
    panel->motor_denemesi_goster("deepl", {"Mavi taş satan var mı?", std::nullopt});
    EXPECT_EQ(sonuc->text(), "Çeviri: Mavi taş satan var mı?");
    EXPECT_EQ(p->findChild<QLabel*>("anahtar_saklama")->text(), "Anahtarlar denemede saklanır.");
}

}  // namespace
