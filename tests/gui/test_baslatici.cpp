// The launcher window on the offscreen Qt platform: placement, status kinds, progress, the
// release check and the update button's states, driven with a scripted updater and background
// jobs that the test runs when it chooses.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <deque>
#include <mutex>
#include <chrono>
#include <thread>

#include "core/ayar.h"
#include "core/surum.h"
#include "launcher/baslatici.h"
#include "platform/sahte/sahte.h"

using namespace tarvix;
using baslatici::AKSAN;
using baslatici::BASARI;
using baslatici::Baslatici;
using baslatici::BaslaticiParcalari;
using baslatici::GENISLIK;
using baslatici::HAZIR_METNI;
using baslatici::NOTR;
using baslatici::SOLUK;
using baslatici::YUKSEKLIK;
namespace bs = tarvix::baslatici;

namespace {

// Creates the one QApplication of the process on the first call and hands back the same object
// afterwards. Qt keeps a reference to argc and reads argv for as long as the application lives, so
// all three arguments are static. The object is not deleted, which keeps its destructor out of the
// teardown of statics.
QApplication& uygulama() {
    static int argc = 1;
    static char ad[] = "test_baslatici";
    static char* argv[] = {ad, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Polls the condition for up to ten seconds and returns false on timeout. The condition is tested
// before the deadline, so one that already holds returns at once without handling an event.
template <class F>
bool bekle(F kosul) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!kosul()) {
        if (std::chrono::steady_clock::now() > son) return false;
        // Queued calls and timers of this thread run only while events are handled; a bare sleep
        // would let the condition time out.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Updater whose answers the test sets in its fields. Calls are logged before their outcome, so a
// download that throws still appears in cagrilar.
class SahteGuncelleyici : public GuncelleyiciArayuzu {
public:
    // The default is a failed check, so a test that sets nothing gets the quiet failure.
    DenetimSonucu denetim{DenetimDurumu::olculemedi, std::nullopt, "ag yok"};
    std::vector<int> ilerlemeler;             // reported by indir, in order
    std::optional<std::string> indirme_hatasi;  // indir throws it
    std::string kurulum_hatasi;
    std::vector<std::string> cagrilar;

    DenetimSonucu denetle(const std::string& depo, const std::string& surum) override {
        cagrilar.push_back("denetle " + depo + " " + surum);
        return denetim;
    }
    void indir(const std::string& url, const std::string& yol, std::int64_t boyut,
               const std::function<void(int)>& ilerleme) override {
        cagrilar.push_back("indir " + url + " " + yol + " " + std::to_string(boyut));
        // Progress goes out before the throw, so {10, 99} with an error set imitates a download
        // that breaks off near its end.
        for (int y : ilerlemeler) ilerleme(y);
        if (indirme_hatasi) throw std::runtime_error(*indirme_hatasi);
    }
    std::string kur_ve_yeniden_baslat(const std::string& arsiv, const std::string& klasor,
                                      std::uint32_t surec) override {
        cagrilar.push_back("kur " + arsiv + " " + klasor + " " + std::to_string(surec));
        // An empty string stands for success; other text is the message the window shows.
        return kurulum_hatasi;
    }
};

// The UI hand-off run by the test: work waits until `bosalt`, which also runs what it posts.
class ElleArayuzSirasi : public ArayuzSirasi {
public:
    bool calistir(std::function<void()> is, int) override {
        std::lock_guard k(kilit_);
        // Once closed, new work is refused and the caller learns it from the false.
        if (kapali_) return false;
        isler_.push_back(std::move(is));
        return true;
    }
    void kapat() override {
        std::lock_guard k(kilit_);
        kapali_ = true;
        isler_.clear();
    }
    void bosalt() {
        for (;;) {
            // The waiting work is swapped out under the lock and run without it. A task that posts
            // more work locks the same non-recursive mutex, so running it under the lock would
            // deadlock. The loop ends on a pass that finds nothing new.
            std::deque<std::function<void()>> isler;
            {
                std::lock_guard k(kilit_);
                isler.swap(isler_);
            }
            if (isler.empty()) return;
            for (auto& is : isler) is();
        }
    }

private:
    std::mutex kilit_;
    std::deque<std::function<void()>> isler_;
    bool kapali_ = false;
};

// The expected texts below come from these fields: version 1.5.0 gives "v1.5.0" and the package
// name tarvix-1.5.0.zip, and 4096 is the size passed to indir.
const GuncellemeKaydi YENI{"1.5.0", "https://ornek/Tarvix.zip", 4096, "sha256:ab"};

class BaslaticiTesti : public ::testing::Test {
protected:
    void SetUp() override { uygulama(); }

    // Builds the launcher with its outside parts replaced. A second call destroys the earlier
    // launcher, so references returned before it must no longer be used.
    Baslatici& kur(Json ayar = Json::object(), bool donmus = false) {
        BaslaticiParcalari p;
        p.guncelleyici = g_;
        p.bicem = &bicem_;
        p.donmus = donmus;
        p.gecici_klasor = "/gecici";
        p.kurulum_klasoru = "/kurulu";
        p.surec_kimligi = 4242;
        // Jobs are only stored here, which lets a test look at the window while a check or
        // download is still pending.
        p.is_baslat = [this](std::function<void()> is) { isler_.push_back(std::move(is)); };
        p.arayuz = sira_;
        b_.emplace(std::move(ayar), std::move(p));
        return *b_;
    }
    // Runs the waiting background jobs (and those they start), then drains the queue.
    void isleri_calistir() {
        while (!isler_.empty()) {
            // The job is moved out and erased before it runs, because it may add another to
            // isler_; that can reallocate the vector under a job still running inside it.
            auto is = std::move(isler_.front());
            isler_.erase(isler_.begin());
            is();
        }
        // Results reach the window only here, after the jobs. A job started by this drained work
        // stays in isler_ until the next call.
        sira_->bosalt();
    }
    QPushButton* dugme(const char* ad) { return b_->kok()->findChild<QPushButton*>(ad); }
    QLabel* durum_etiketi() { return b_->kok()->findChild<QLabel*>("durum"); }
    std::string durum_metni() { return durum_etiketi()->text().toStdString(); }
    bool durum_renginde(const char* renk) { return durum_etiketi()->styleSheet().contains(renk); }

    std::shared_ptr<SahteGuncelleyici> g_ = std::make_shared<SahteGuncelleyici>();
    platform::sahte::SahteBicem bicem_;
    std::vector<std::function<void()>> isler_;
    std::shared_ptr<ElleArayuzSirasi> sira_ = std::make_shared<ElleArayuzSirasi>();
    // Declared last, so it is destroyed first: the launcher holds a plain pointer to bicem_ and a
    // callback that writes to isler_, and both must outlive it.
    std::optional<Baslatici> b_;
};

}  // namespace

TEST(BaslaticiHesap, KonumYatayOrtadaDikeyUcteBirdeVeEkranDisinaTasmaz) {
    struct Vaka {
        int g, y;
        QPoint beklenen;
    };
    // The expected points fit a window of 820 by 560: for 1920x1080, (1920 - 820) / 2 = 550 and
    // (1080 - 560) / 3 = 173, rounded down. A screen smaller than the window gives 0 on that axis,
    // not a negative position, as the width 819 shows.
    for (const Vaka& d : {Vaka{1920, 1080, {550, 173}}, Vaka{1366, 768, {273, 69}}, Vaka{821, 562, {0, 0}},
                           Vaka{800, 500, {0, 0}}, Vaka{819, 1000, {0, 146}}})
        EXPECT_EQ(bs::konum_hesapla(d.g, d.y), d.beklenen) << d.g << "x" << d.y;
}

TEST(BaslaticiHesap, DurumRenkleriVeIlerlemeSiniri) {
    // UYARI and HATA name both a status kind and a colour, so the colours are written with bs::
    // here. BASARI was brought in as the colour, which is why its kind is spelled
    // DurumTuru::basari.
    EXPECT_STREQ(bs::durum_rengi(BILGI), SOLUK);
    EXPECT_STREQ(bs::durum_rengi(DurumTuru::basari), BASARI);
    EXPECT_STREQ(bs::durum_rengi(UYARI), bs::UYARI);
    EXPECT_STREQ(bs::durum_rengi(HATA), bs::HATA);

    EXPECT_EQ(bs::yuzde_sinirla(-5), 0);
    EXPECT_EQ(bs::yuzde_sinirla(250), 100);
    // Half of 401 is 200.5 and is cut to 200. A value of 130 counts as 100 and gives 401, so the
    // fill can't grow past its track.
    EXPECT_EQ(bs::dolu_genislik(50, 401), 200);
    EXPECT_EQ(bs::dolu_genislik(100, 401), 401);
    EXPECT_EQ(bs::dolu_genislik(130, 401), 401);
}

TEST(BaslaticiHesap, DepoAyardanYoksaVarsayilan) {
    EXPECT_EQ(bs::depo_oku(Json::object()), VARSAYILAN_DEPO);
    EXPECT_EQ(bs::depo_oku(Json{{"guncelleme_deposu", "ben/cat"}}), "ben/cat");
}

TEST_F(BaslaticiTesti, PencereCercevesizSabitBoyuttaKisayollarAyardan) {
    // The player's bindings, a changed one and the defaults of the rest: all seven actions.
    Json ayarlar = ayar::VARSAYILAN();
    ayarlar["kisayol_oku"] = "ctrl+alt+r";
    Baslatici& b = kur(ayarlar);
    QWidget* k = b.kok();
    EXPECT_EQ(k->size(), QSize(GENISLIK, YUKSEKLIK));
    EXPECT_TRUE(k->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(k->windowTitle(), "Tarvix");
    EXPECT_EQ(k->findChild<QLabel*>("surum")->text(), QString("v") + SURUM);

    QStringList cipler;
    // The labels share one object name and are compared as a list, so their order is checked too,
    // along with the upper-casing of "ctrl+alt+r".
    for (QLabel* l : k->findChildren<QLabel*>("cip")) cipler << l->text();
    EXPECT_EQ(cipler, (QStringList{"CTRL+ALT+R", "ALT+Y", "ALT+K", "ALT+N", "ALT+G", "ALT+UP", "ALT+DOWN"}));
    EXPECT_EQ(dugme("guncelle")->text(), "KONTROL");
    EXPECT_EQ(dugme("baslat")->text(), "BAŞLAT");
}

TEST_F(BaslaticiTesti, HazirDurumuIlkYoklamadaGelirSessizDenetimHataGostermez) {
    Baslatici& b = kur(Json{{"guncelleme_deposu", "ben/cat"}});
    EXPECT_EQ(durum_metni(), "Hazırlanıyor…");
    ASSERT_EQ(isler_.size(), 1u) << "start-up runs exactly the quiet check";
    // Only the queue is drained and the check still waits in isler_, so the ready text does not
    // depend on the release check finishing.
    sira_->bosalt();
    EXPECT_EQ(durum_metni(), HAZIR_METNI);
    EXPECT_TRUE(durum_renginde(BASARI));

    for (DenetimDurumu sonuc : {DenetimDurumu::olculemedi, DenetimDurumu::guncel}) {
        g_->denetim = {sonuc, std::nullopt, "ag yok"};
        // The argument true asks for the quiet form, which leaves the ready text alone whether the
        // check fails or finds nothing newer. In the first round the start-up check is still
        // waiting and runs as well.
        isler_.push_back(b._isi_guncelleme_yokla(true));
        isleri_calistir();
        EXPECT_EQ(durum_metni(), HAZIR_METNI) << static_cast<int>(sonuc);
    }
    // The first call is the start-up check, made with the repository from the settings and the
    // program's own version.
    EXPECT_EQ(g_->cagrilar.front(), std::string("denetle ben/cat ") + SURUM);
    EXPECT_EQ(dugme("guncelle")->text(), "KONTROL");
}

TEST_F(BaslaticiTesti, SessizDenetimYeniSurumBulursaDugmeGuncelleOlur) {
    Baslatici& b = kur();
    // Setting the answer after kur is early enough: the start-up check is waiting and reads it
    // only when isleri_calistir runs it.
    g_->denetim = {DenetimDurumu::yeni, YENI, ""};
    isleri_calistir();
    EXPECT_EQ(dugme("guncelle")->text(), "GÜNCELLE");
    EXPECT_TRUE(dugme("guncelle")->styleSheet().contains(AKSAN));
    EXPECT_EQ(durum_metni(), "Yeni sürüm hazır: v1.5.0");
    EXPECT_TRUE(durum_renginde(BASARI));
    ASSERT_TRUE(b.guncelleme());
    EXPECT_EQ(b.guncelleme()->url, YENI.url);
}

TEST_F(BaslaticiTesti, YuksekSesliDenetimSonucuGosterirVeMesgulkenBasmaYokSayilir) {
    Baslatici& b = kur();
    isleri_calistir();  // the quiet check fails silently

    struct Vaka {
        DenetimSonucu sonuc;
        std::string metin;
        const char* renk;
    };
    for (const Vaka& d : {Vaka{{DenetimDurumu::olculemedi, std::nullopt, "zaman asimi"}, "Güncelleme denetlenemedi: zaman asimi", bs::UYARI},
                           Vaka{{DenetimDurumu::guncel, std::nullopt, ""}, "Uygulaman güncel.", BASARI}}) {
        g_->denetim = d.sonuc;
        dugme("guncelle")->click();
        EXPECT_TRUE(b.mesgul());
        EXPECT_EQ(durum_metni(), "Güncelleme denetleniyor…");
        dugme("guncelle")->click();  // ignored while the check runs
        // A second job here would mean that the press during the check had started another one.
        EXPECT_EQ(isler_.size(), 1u);
        isleri_calistir();
        EXPECT_EQ(durum_metni(), d.metin);
        EXPECT_TRUE(durum_renginde(d.renk));
        EXPECT_FALSE(b.mesgul()) << "the button stays usable";
        EXPECT_TRUE(dugme("guncelle")->isEnabled());
    }
}

TEST_F(BaslaticiTesti, GelistirmeSurumundeGuncellemeKurulmaz) {
    kur(Json::object(), /*donmus=*/false);
    g_->denetim = {DenetimDurumu::yeni, YENI, ""};
    isleri_calistir();
    // The release is known, so this press asks for the update itself. With donmus false it ends in
    // a warning, without a job and without locking the start button.
    dugme("guncelle")->click();
    EXPECT_EQ(durum_metni(), "Güncelleme yalnız kurulu (exe) sürümde çalışır.");
    EXPECT_TRUE(durum_renginde(bs::UYARI));
    EXPECT_TRUE(isler_.empty());
    EXPECT_TRUE(dugme("baslat")->isEnabled());
}

TEST_F(BaslaticiTesti, IndirmeHatasiDugmeleriGeriAcarIlerlemeyiSifirlarGuncellemeBilinirKalir) {
    Baslatici& b = kur(Json::object(), /*donmus=*/true);
    g_->denetim = {DenetimDurumu::yeni, YENI, ""};
    isleri_calistir();

    // With a release already found, the press starts the download straight away instead of another
    // check.
    dugme("guncelle")->click();
    EXPECT_TRUE(b.mesgul());
    EXPECT_FALSE(dugme("baslat")->isEnabled());
    EXPECT_TRUE(dugme("baslat")->styleSheet().contains(NOTR));
    EXPECT_FALSE(dugme("guncelle")->isEnabled());
    EXPECT_EQ(durum_metni(), "v1.5.0 indiriliyor…");

    // Progress arrives through the queue in order; the bar follows it.
    g_->ilerlemeler = {10, 99};
    g_->indirme_hatasi = "baglanti koptu";
    ASSERT_EQ(isler_.size(), 1u);
    // Running the job only posts its progress and its error; the window changes when the queue is
    // drained on the next lines.
    isler_.front()();
    isler_.clear();
    sira_->bosalt();
    EXPECT_EQ(durum_metni(), "İndirme başarısız: baglanti koptu");
    EXPECT_TRUE(durum_renginde(bs::HATA));
    // The bar had been told 10 and 99 before the error, so 0 shows that the failure resets it.
    EXPECT_EQ(b.ilerleme(), 0);
    EXPECT_FALSE(b.mesgul());
    EXPECT_TRUE(dugme("baslat")->isEnabled());
    EXPECT_TRUE(dugme("baslat")->styleSheet().contains(AKSAN));
    EXPECT_TRUE(dugme("guncelle")->isEnabled());
    // The target path is gecici_klasor plus the versioned package name; the address and size come
    // from the release record.
    EXPECT_EQ(g_->cagrilar.back(), "indir https://ornek/Tarvix.zip /gecici/tarvix-1.5.0.zip 4096");

    dugme("guncelle")->click();  // the release is still known: downloads again
    EXPECT_EQ(isler_.size(), 1u);
    EXPECT_EQ(durum_metni(), "v1.5.0 indiriliyor…");
}

TEST_F(BaslaticiTesti, IlerlemeCubuguYuzdeyeGoreDolar) {
    Baslatici& b = kur();
    b.kok()->show();
    auto* zemin = b.kok()->findChild<QFrame*>("ilerleme_zemin");
    auto* dolu = b.kok()->findChild<QFrame*>("ilerleme_dolu");
    // The track gets its real width only once the shown window is laid out; measuring earlier
    // would compare meaningless widths.
    ASSERT_TRUE(bekle([&] { return zemin->width() > 100; }));
    b._ilerleme_ayarla(50);
    EXPECT_TRUE(dolu->isVisible());
    // Integer halving matches the rounding down in dolu_genislik, so an odd track width passes as
    // well.
    EXPECT_EQ(dolu->width(), zemin->width() / 2);
    EXPECT_EQ(dolu->height(), 6);
    b._ilerleme_ayarla(140);
    EXPECT_EQ(dolu->width(), zemin->width());
    b._ilerleme_ayarla(0);
    EXPECT_FALSE(dolu->isVisible());
}

TEST_F(BaslaticiTesti, KurulumHatasiGosterilirBasariliKurulumPencereyiCikisIleKapatir) {
    Baslatici& b = kur(Json::object(), /*donmus=*/true);
    g_->denetim = {DenetimDurumu::yeni, YENI, ""};
    isleri_calistir();

    // A digest mismatch names two 64-digit digests: the status line breaks them inside the window.
    const std::string ozet_a(64, 'a'), ozet_b(64, 'b');
    g_->kurulum_hatasi = "Guncelleme paketi dogrulanamadi: SHA-256 ozeti tutmuyor (yayin: " + ozet_a +
                         ", paket: " + ozet_b + ")";
    dugme("guncelle")->click();
    isleri_calistir();
    // The label's text carries zero-width spaces as break points; they are removed before
    // comparing it with the original message.
    EXPECT_EQ(QString::fromStdString(durum_metni()).remove(QChar(0x200B)).toStdString(), g_->kurulum_hatasi);
    // The minimum width of a wrapping label follows its longest unbreakable piece, so an unbroken
    // 64-digit digest would push it up.
    EXPECT_LE(durum_etiketi()->minimumSizeHint().width(), 430);
    EXPECT_TRUE(durum_renginde(bs::HATA));
    EXPECT_EQ(g_->cagrilar.back(), "kur /gecici/tarvix-1.5.0.zip /kurulu 4242");

    // The failed installation leaves the release known, so the next press downloads and installs
    // again, this time without an error.
    g_->kurulum_hatasi.clear();
    g_->ilerlemeler = {40, 99, 100};
    std::string sonuc;
    // calistir blocks in its event loop until the window closes, so the press is scheduled
    // beforehand and runs inside that loop.
    QTimer::singleShot(0, [&] {
        dugme("guncelle")->click();
        isleri_calistir();
        EXPECT_EQ(b.ilerleme(), 100);
        EXPECT_EQ(durum_metni(), "Güncelleme hazır — uygulama yeniden başlatılıyor…");
        EXPECT_TRUE(b.kok()->isVisible()) << "closes only after a short pause";
    });
    sonuc = b.calistir();
    EXPECT_EQ(sonuc, "cikis");
    EXPECT_FALSE(b.kok()->isVisible());
}

TEST_F(BaslaticiTesti, SonucDugmeyeVeKapanisYolunaGore) {
    struct Vaka {
        const char* ad;
        std::function<void(QWidget*)> eylem;
        std::string beklenen;
    };
    const std::vector<Vaka> durumlar{
        {"baslat, quiet check still waiting", [](QWidget* k) { k->findChild<QPushButton*>("baslat")->click(); }, "baslat"},
        {"close button", [](QWidget* k) { k->findChild<QPushButton*>("kapat")->click(); }, "cikis"},
        {"window closed otherwise", [](QWidget* k) { k->close(); }, "cikis"},
    };
    for (const Vaka& d : durumlar) {
        // Drops the check left by the previous round; otherwise the last expectation could pass on
        // an old job.
        isler_.clear();
        Baslatici& b = kur();
        QTimer::singleShot(0, [&] { d.eylem(b.kok()); });
        EXPECT_EQ(b.calistir(), d.beklenen) << d.ad;
        EXPECT_FALSE(isler_.empty()) << "the quiet check was never waited for";
    }
}

TEST_F(BaslaticiTesti, YalnizUstCubugunBosYuzeyiSurukler) {
    Baslatici& b = kur();
    QWidget* k = b.kok();
    k->move(100, 100);
    k->show();
    ASSERT_TRUE(bekle([&] { return k->isVisible(); }));
    QWidget* ust = k->findChild<QWidget*>("ust");
    QWidget* baslik = k->findChild<QWidget*>("baslik");
    ASSERT_TRUE(ust && baslik);

    // Sends a mouse event with its global position worked out from the widget's current place. Qt
    // reports no button for a move, only the ones held down, hence the NoButton case.
    auto gonder = [](QWidget* w, QEvent::Type tur, QPoint yerel, Qt::MouseButtons tuslar) {
        const QPoint genel = w->mapToGlobal(yerel);
        QMouseEvent e(tur, QPointF(yerel), QPointF(genel), tur == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      tuslar, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // On the title text: no drag.
    gonder(baslik, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    gonder(ust, QEvent::MouseMove, {300, 30}, Qt::LeftButton);
    gonder(ust, QEvent::MouseButtonRelease, {300, 30}, Qt::NoButton);
    EXPECT_EQ(k->pos(), QPoint(100, 100));

    // On the free part of the header: the window keeps its offset to the pointer.
    const QPoint bos(400, 20);
    // The point must lie on no child widget, or the press would not stand for the free surface.
    ASSERT_EQ(ust->childAt(bos), nullptr);
    const QPoint genel_bas = ust->mapToGlobal(bos);
    gonder(ust, QEvent::MouseButtonPress, bos, Qt::LeftButton);
    // Built by hand because gonder derives the global point from the local one. Here only the
    // global point moves, by (30, -20), so a window at (100, 100) must land on (130, 80).
    QMouseEvent hareket(QEvent::MouseMove, QPointF(bos), QPointF(genel_bas + QPoint(30, -20)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ust, &hareket);
    EXPECT_EQ(k->pos(), QPoint(130, 80));
    gonder(ust, QEvent::MouseButtonRelease, bos, Qt::NoButton);
    b._surukle(genel_bas + QPoint(500, 500));  // motion after the release does nothing
    EXPECT_EQ(k->pos(), QPoint(130, 80));
}

TEST_F(BaslaticiTesti, GorevCubuguDugmesiBaslangictaBirKezIstenirHatasiYutulur) {
    // Marks this platform call as failing, so the test covers a launcher whose request for a
    // taskbar button does not succeed.
    bicem_.bozuk.insert("gorev_cubugu_dugmesi");
    Baslatici& b = kur();
    EXPECT_TRUE(bekle([&] { return bicem_.sayi("gorev_cubugu_dugmesi") == 1; }));
    // The logged call must carry the native handle of this very window.
    EXPECT_EQ(bicem_.cagrilar.front(),
              "gorev_cubugu_dugmesi " + std::to_string(static_cast<platform::PencereKimligi>(b.kok()->winId())) + " 1");
}

TEST_F(BaslaticiTesti, ArkaPlanIsParcacigiSonucuKuyrukYoklamasiylaPencereyeUlasir) {
    // The real runner: a thread of the launcher's own, its result carried by a queued call.
    g_->denetim = {DenetimDurumu::yeni, YENI, ""};
    BaslaticiParcalari p;
    p.guncelleyici = g_;
    // is_baslat and arayuz are left unset, so the launcher falls back on its own thread and
    // hand-off instead of the test's.
    b_.emplace(Json::object(), std::move(p));
    EXPECT_TRUE(bekle([&] { return dugme("guncelle")->text() == "GÜNCELLE"; }));
    EXPECT_EQ(durum_metni(), "Yeni sürüm hazır: v1.5.0");

    // A job still running when the window goes posts into the queue it shares, harmlessly.
    std::atomic<bool> bitti = false;
    auto yavas = std::make_shared<SahteGuncelleyici>();
    BaslaticiParcalari q;
    // The custom deleter frees nothing: it holds yavas, which owns the object, and raises the flag
    // when the last user lets go. That may happen on the job's thread, so the flag is atomic, and
    // it must outlive the deleter, which refers to it.
    q.guncelleyici = std::shared_ptr<GuncelleyiciArayuzu>(yavas.get(), [yavas, &bitti](GuncelleyiciArayuzu*) {
        bitti = true;
    });
    b_.emplace(Json::object(), std::move(q));
    // Destroyed right after construction, so the start-up check may still be running on its
    // thread.
    b_.reset();
    EXPECT_TRUE(bekle([&] { return bitti.load(); })) << "the job let go of the updater";
}
