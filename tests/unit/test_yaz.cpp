// The message sender over the platform fakes: chunks, the key sequence and its waits, the
// clipboard step, the window lookup and foreground step, the driver check and every result text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <numeric>
#include <regex>

#include "core/ayar.h"
#include "input/yaz.h"
#include "platform/sahte/sahte.h"
#include "unit/zorlu_ortam.h"

using namespace tarvix;
using platform::sahte::SahteKlavye;
using platform::sahte::SahteOnPlan;
using platform::sahte::SahtePano;
using platform::sahte::SahtePencereler;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// The handle that the fixture gives its one game window; it comes back as "hwnd=7" and "one_getir
// 7" in the expected traces and calls.
constexpr platform::PencereKimligi OYUN = 7;

// Foreground that follows a try only from the `kacinci`-th try on (0: never).
class GecikenOnPlan : public SahteOnPlan {
public:
    // Number of the first call to one_getir that really moves the foreground. With 2, the first
    // call only counts and the second sets `on`; the count in `deneme` runs on over all sends of a
    // test.
    int kacinci = 1;
    int deneme = 0;
    bool kullanilamaz = false;
    bool kullanilabilir() override { return !kullanilamaz; }
    // Reports success even when the foreground did not move, so the sender can learn the truth
    // only by reading the foreground back. That is what drives its 40 ms reads and its second
    // attempt.
    bool one_getir(platform::PencereKimligi p) override {
        ++deneme;
        cagrilar.push_back("one_getir " + std::to_string(p));
        if (kacinci != 0 && deneme >= kacinci) on = p;
        return true;
    }
};

// Holds the fakes and the settings that a sender works on. They belong to the fixture and not to
// the sender, so several senders made in one test share the same file, key log and clipboard, as
// restarts of the program would.
class YaziciTesti : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(klasor_.isValid());
        ayar_yolu = fs::path(klasor_.path().toStdString()) / "ayar.json";
        pencereler.pencereler = {{OYUN, {"CLIENT", "SRO_Client", 42, true, false}}};
        pencereler.surec_yollari[42] = "C:\\Oyun\\sro_client.exe";
        // A separate list from the one the finder enumerates: this one tells the foreground fake
        // which windows still exist. Erasing OYUN here closes the window during the keys, while
        // clearing `pencereler.pencereler` makes the lookup fail.
        on_plan.pencereler = {OYUN};
    }

    // Builds a new sender at each call. Waits are only recorded in `beklemeler`, so a send takes
    // no real waiting time and its exact pauses can be compared. Settings needed by the driver
    // check must be in place before the first send, because that check's result is kept for the
    // sender's lifetime.
    std::unique_ptr<Yazici> yazici(bool kuru = false) {
        YaziciOrtami o{oyun_penceresi(), on_plan, pano, klavye,
                       [this](std::chrono::milliseconds s) { beklemeler.push_back(s.count()); }, ayarlar(),
                       fs::path(klasor_.path().toStdString()), fs::path(klasor_.path().toStdString()) / "surucu"};
        auto y = std::make_unique<Yazici>(kuru, std::move(o));
        // In seconds and measured in real time, unlike the recorded waits; kept short so that a
        // detection that hangs does not hold up the test run.
        y->otomatik_bulma_suresi = 0.2;
        return y;
    }

    // The settings owner of the program, over the test's file; made on first use.
    AyarSahibi& ayarlar() {
        if (!sahip_) sahip_ = std::make_unique<AyarSahibi>(ayar_yolu);
        return *sahip_;
    }
    void ayar_koy(const std::string& anahtar, const Json& deger) { ayarlar().degistir(anahtar, deger); }

    // The trace without its times, after checking their form.
    static std::vector<std::string> iz(const Yazici& y) {
        // Entries look like "+0.123 sn | text": seconds with exactly three decimals, then the
        // text, which is the only captured group.
        static const std::regex bicim(R"(^\+\d+\.\d{3} sn \| (.*)$)");
        std::vector<std::string> v;
        for (const auto& satir : y.son_iz()) {
            std::smatch m;
            EXPECT_TRUE(std::regex_match(satir, m, bicim)) << satir;
            // After a failed match `m` is empty, so the whole entry is kept; the list stays the
            // same length and the caller's comparison shows the malformed entry too.
            v.push_back(m.size() > 1 ? m[1].str() : satir);
        }
        return v;
    }

    // Declared first and so destroyed last: the folder is removed only after the settings owner
    // and the finder working over it are gone.
    QTemporaryDir klasor_;
    fs::path ayar_yolu;
    // Must stay above oyun_penceresi_, because members are destroyed in reverse order and the
    // finder is built from this owner.
    std::unique_ptr<AyarSahibi> sahip_;
    SahtePencereler pencereler;
    std::unique_ptr<OyunPenceresi> oyun_penceresi_;
    // The finder over the test's windows and settings; made on first use.
    OyunPenceresi& oyun_penceresi() {
        if (!oyun_penceresi_) oyun_penceresi_ = std::make_unique<OyunPenceresi>(pencereler, ayarlar());
        return *oyun_penceresi_;
    }
    GecikenOnPlan on_plan;
    SahtePano pano;
    SahteKlavye klavye;
    // Length in milliseconds of each wait the sender asked for, in order. Tests that send twice
    // clear it between the sends when they count.
    std::vector<long long> beklemeler;
};

// Repeats a whole string and not a char, so that a letter of two bytes such as "ğ" can be
// repeated; an n of zero or less gives an empty string.
std::string tekrar(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// ---- Chunks ------------------------------------------------------------------------------------

struct ParcaDurumu {
    std::string ad;
    std::string metin;
    // Largest chunk length in code points, not bytes: 20 letters "ğ" take 40 bytes and still fill
    // just one chunk of 20.
    int sinir;
    std::vector<std::string> beklenen;
};

TEST(Parcala, Tablo) {
    const std::string x45 = tekrar("x", 45);
    // Words are packed greedily. "the quick brown fox" has 19 characters and " jumps" would make
    // 25, so a new chunk begins. A word over the limit is cut into full pieces and its rest stays
    // open for the next word: 45 letters give 20, 20 and 5, and the 5 take " cd" to make 8.
    // Whitespace is collapsed only when the text has to be split.
    const std::vector<ParcaDurumu> durumlar = {
        {"ornek cumle", "the quick brown fox jumps over the lazy dog", 20,
         {"the quick brown fox", "jumps over the lazy", "dog"}},
        {"uzun kelime bolunur, kalani sonrakiyle birlesir", "ab " + x45 + " cd", 20,
         {"ab", tekrar("x", 20), tekrar("x", 20), "xxxxx cd"}},
        {"sigan metin aynen kalir", "a  b\nc", 20, {"a  b\nc"}},
        {"sinirin kati olan kelime bos parca birakmaz", tekrar("y", 40) + " z", 20,
         {tekrar("y", 20), tekrar("y", 20), "z"}},
        {"bolunen metinde tek bosluk", "aaaa  \n bbbb\t\tcccc dddd eeee", 10, {"aaaa bbbb", "cccc dddd", "eeee"}},
        {"karakterler kod noktasi sayilir", tekrar("ğ", 25), 20, {tekrar("ğ", 20), tekrar("ğ", 5)}},
        {"200 harf, sinir 88", tekrar("k", 200) + " bir iki", 88,
         {tekrar("k", 88), tekrar("k", 88), tekrar("k", 24) + " bir iki"}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(Yazici::_parcala(d.metin, d.sinir), d.beklenen) << d.ad;
}


// ---- Settings read at every send -------------------------------------------------------------

// A hand edit of ayar.json, once the owner has taken it in (as its file watch does), reaches the
// next send of the same sender: chunk limit, pause between chunks and delays.
TEST_F(YaziciTesti, ElleDuzenlenenAyarSonrakiGonderimdeGecerli) {
    auto y = yazici();
    const std::string metin = "the quick brown fox jumps over the lazy dog";
    ASSERT_TRUE(y->gonder(metin).first);
    EXPECT_EQ(y->son_parcalar().size(), 1u);
    EXPECT_EQ(std::count(beklemeler.begin(), beklemeler.end(), 100), 1);  // yapistirma's default

    // The edit goes through the file and not through the owner, so the owner's settings are still
    // the old ones until dosyadan_tazele runs; without that call the second send would again give
    // one chunk.
    Json elle = ayar::yukle(ayar_yolu);
    elle["parca_siniri"] = 20;
    elle["parca_arasi_bekleme"] = 333;
    elle["gonderme_gecikmeleri"]["yapistirma"] = 7;
    ayar::json_yaz(ayar_yolu, elle);
    ASSERT_TRUE(ayarlar().dosyadan_tazele());
    beklemeler.clear();
    ASSERT_TRUE(y->gonder(metin).first);
    EXPECT_EQ(y->son_parcalar(), (std::vector<std::string>{"the quick brown fox", "jumps over the lazy", "dog"}));
    // Three chunks have two gaps between them, but each chunk is pasted once, hence two waits of
    // 333 and three of 7.
    EXPECT_EQ(std::count(beklemeler.begin(), beklemeler.end(), 333), 2);
    EXPECT_EQ(std::count(beklemeler.begin(), beklemeler.end(), 7), 3);
    // The loading step got the data folder and the driver folder.
    EXPECT_EQ(klavye.yukleme_klasorleri.back(), fs::path(klasor_.path().toStdString()));
    EXPECT_EQ(klavye.surucu_klasorleri.back(), fs::path(klasor_.path().toStdString()) / "surucu");
}

// The library where older releases told the player to put it (inside _internal, which every update
// mirrors away) moves to the driver folder before the loading step; one already there wins.
TEST_F(YaziciTesti, EskiYerdekiSurucuKutuphanesiSurucuKlasorineTasinir) {
    const fs::path kok(klasor_.path().toStdString());
    const fs::path eski = kok / "interception_dll" / "interception.dll", yeni = kok / "surucu" / "interception.dll";
    // Writes a file and makes its parent folders, replacing the content of a file that is already
    // there.
    const auto koy = [](const fs::path& p, const char* icerik) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << icerik;
    };
    const auto oku = [](const fs::path& p) {
        std::ifstream f(p);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    koy(eski, "oyuncunun");
    // Making the sender is enough to move the library; nothing is sent, and the temporary sender
    // is gone before the checks.
    yazici();
    EXPECT_FALSE(fs::exists(eski));
    EXPECT_EQ(oku(yeni), "oyuncunun");

    // Second round with both places filled: the driver folder keeps its own copy and the old file
    // is neither moved nor deleted.
    koy(eski, "eski");
    yazici();
    EXPECT_EQ(oku(yeni), "oyuncunun");
    EXPECT_EQ(oku(eski), "eski");

    // A driver folder that cannot be made (a file stands there) leaves the library in place.
    fs::remove_all(kok / "surucu");
    // With the folder removed, a plain file takes its name, so the folder can't be created and the
    // move has to fail.
    koy(kok / "surucu", "dosya");
    // The optional result holds a value when the move failed and is nullopt when there was no
    // library to move, as in the last check below. Neither case throws.
    EXPECT_TRUE(surucuyu_tasi(kok, kok / "surucu"));
    EXPECT_EQ(oku(eski), "eski");
    EXPECT_EQ(surucuyu_tasi(kok / "yok", kok / "surucu"), std::nullopt);
}

// ---- One chat line -----------------------------------------------------------------------------

TEST_F(YaziciTesti, TekSatirTusSirasiBeklemelerVeIz) {
    // Two backspaces instead of the default 24 keep the exact key list short; the number also
    // fixes how many 40 ms waits appear below.
    ayar_koy("chat_onek_temizleme", 2);
    auto y = yazici();
    EXPECT_EQ(y->gonder("hello there", "# "), SonucCifti(true, "Mesaj oyuna gonderildi."));
    EXPECT_THAT(pano.konanlar, ElementsAre("# hello there"));
    // "+" is a press and "-" a release. Enter opens the chat, the backspaces clear it, Ctrl+V
    // pastes and Enter sends. The last three releases come from the safety step that ends the
    // sequence, and they are sent even though Ctrl was already lifted.
    EXPECT_THAT(klavye.vuruslar, ElementsAre("enter+", "enter-", "backspace+", "backspace-", "backspace+",
                                             "backspace-", "ctrl+", "v+", "v-", "ctrl-", "enter+", "enter-",
                                             "ctrl-", "shift-", "alt-"));
    // In order: bringing the window to the front, opening the chat, one wait for each of the two
    // backspaces, and the paste. No foreground reads of 40 ms are mixed in, because the fake moves
    // the foreground on the first try.
    EXPECT_THAT(beklemeler, ElementsAre(150, 250, 40, 40, 100));
    EXPECT_THAT(iz(*y), ElementsAre("Interception hazir (klavye aygiti 1).", "Metin panoya kopyalandi.",
                                    "Oyun bulundu: hwnd=7, baslik=\"SRO_Client\".", "Bekleme one_alma: 150 ms.",
                                    "Bekleme chat_acilma: 250 ms.", "Onek temizleme: 2 kez geri silme.",
                                    "Bekleme onek_temizleme: 40 ms.", "Bekleme onek_temizleme: 40 ms.",
                                    "Bekleme yapistirma: 100 ms.", "Gonderme dizisi tamamlandi."));
    EXPECT_THAT(on_plan.cagrilar, ElementsAre("one_getir 7"));
}

TEST_F(YaziciTesti, VarsayilanGecikmelerSatirBasina1460ms) {
    auto y = yazici();
    ASSERT_TRUE(y->gonder("hi").first);
    // 150 + 250 + 24 x 40 + 100 = 1460. The backspaces make up 960 of it, so a change to their
    // default number or delay is what moves this sum most.
    EXPECT_EQ(std::accumulate(beklemeler.begin(), beklemeler.end(), 0LL), 1460);
    EXPECT_EQ(std::count(klavye.vuruslar.begin(), klavye.vuruslar.end(), "backspace+"), 24);
}

TEST_F(YaziciTesti, OnekTemizlemeHerSatirdaDosyadanOkunur) {
    auto y = yazici();
    // Pairs of setting and expected backspaces: 100 is capped at 60, text that is no number falls
    // back to the default 24, the text "5" is read as 5, and a negative number becomes 0.
    const std::vector<std::pair<Json, long>> durumlar = {{0, 0}, {100, 60}, {"abc", 24}, {"5", 5}, {-3, 0}};
    for (const auto& [deger, beklenen] : durumlar) {
        ayar_koy("chat_onek_temizleme", deger);
        klavye.vuruslar.clear();
        ASSERT_TRUE(y->gonder("merhaba").first);
        EXPECT_EQ(std::count(klavye.vuruslar.begin(), klavye.vuruslar.end(), "backspace+"), beklenen) << deger;
        // With no backspaces the step leaves no trace entry at all, rather than one that says 0
        // times.
        const auto v = iz(*y);
        EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const std::string& s) { return s.starts_with("Onek temizleme"); }),
                  beklenen ? 1 : 0)
            << deger;
    }
}

TEST(TurkceHarfler, SadeHallerineDoner) {
    EXPECT_EQ(turkce_harfleri_sadelestir("çğıöşü ÇĞIÖŞÜİ"), "cgiosu CGIOSUI");
    // Characters outside the Turkish letters pass unchanged, including the euro sign, which takes
    // several bytes in UTF-8.
    EXPECT_EQ(turkce_harfleri_sadelestir("WTS +7 blade, 5kk €"), "WTS +7 blade, 5kk €");
}

TEST_F(YaziciTesti, TurkceHarfAyariHerGonderimdeOkunur) {
    auto y = yazici();
    // The setting is off by default, so the first send keeps the letters. Both sends have a name
    // with Turkish letters in the prefix, to show that the conversion covers the prefix as well as
    // the message.
    ASSERT_TRUE(y->gonder("çok güzel", "$Şükrü ").first);
    ayar_koy("turkce_harfleri_sadelestir", true);
    ASSERT_TRUE(y->gonder("çok güzel", "$Şükrü ").first);
    // Stops the test here if a send left no text; with fewer than two entries the unsigned index
    // below would wrap around.
    ASSERT_GE(pano.konanlar.size(), 2u);
    EXPECT_EQ(pano.konanlar[pano.konanlar.size() - 2], "$Şükrü çok güzel");
    EXPECT_EQ(pano.konanlar.back(), "$Sukru cok guzel");
}

TEST_F(YaziciTesti, BosMetinHicbirSeyeDokunmaz) {
    auto y = yazici();
    // A successful send first, so that there is an old trace which the refused sends must clear
    // and an old clipboard entry which they must leave alone.
    ASSERT_TRUE(y->gonder("ilk").first);
    klavye.vuruslar.clear();
    // Whitespace alone counts as empty, and a prefix does not rescue the message: "# " by itself
    // is never sent.
    for (const std::string metin : {"", "   \n\t "}) {
        EXPECT_EQ(y->gonder(metin, "# "), SonucCifti(false, "Bos mesaj gonderilemez.")) << metin;
        EXPECT_TRUE(y->son_iz().empty());
    }
    EXPECT_TRUE(klavye.vuruslar.empty());
    EXPECT_EQ(pano.konanlar.size(), 1u);
}

TEST_F(YaziciTesti, KuruCalismaTusGondermez) {
    // One backspace is enough here, since a dry run records its steps in the trace instead of
    // sending them.
    ayar_koy("chat_onek_temizleme", 1);
    auto y = yazici(true);
    EXPECT_EQ(y->gonder("deneme"), SonucCifti(true, "Kuru calisma tamamlandi; hicbir tus gonderilmedi."));
    EXPECT_TRUE(klavye.vuruslar.empty());
    EXPECT_TRUE(on_plan.cagrilar.empty());
    EXPECT_THAT(pano.konanlar, ElementsAre("deneme"));  // the clipboard step is real
    const auto v = iz(*y);
    EXPECT_THAT(v, ::testing::Contains("KURU: 7 penceresini one alma atlandi."));
    EXPECT_THAT(v, ::testing::Contains("KURU: ENTER asagi (gonderilmedi)."));
    EXPECT_THAT(v, ::testing::Contains("KURU: ALT yukari (gonderilmedi)."));
}

// ---- Key failures and the modifier release -----------------------------------------------------

TEST_F(YaziciTesti, TusHatasiDegistiricileriBirakir) {
    // Makes only the press of V fail. The fake still logs the attempt as "v+", and no "v-" follows
    // because the sequence stops at the failed press.
    klavye.bozuk_tuslar = {"v"};
    ayar_koy("chat_onek_temizleme", 0);
    auto y = yazici();
    EXPECT_EQ(y->gonder("x y"), SonucCifti(false, "Mesaj gonderilemedi; Interception tus iletimi basarisiz."));
    // Ctrl was down when V failed: the release still lifts it.
    EXPECT_THAT(klavye.vuruslar, ElementsAre("enter+", "enter-", "ctrl+", "v+", "ctrl-", "shift-", "alt-"));
    EXPECT_THAT(iz(*y), ::testing::Contains("Tus iletimi basarisiz: interception_send basarisiz"));
}

TEST_F(YaziciTesti, BasarisizBirakmaKazanir) {
    const std::string birakma = "Tuslar guvenle birakilamadi; Ctrl, Shift ve Alt'a basip birakin.";
    // The sequence itself succeeds here and only the final lift of Shift fails. The send still
    // reports failure, since a modifier left down would affect what the player types next.
    klavye.bozuk_birakmalar = {"shift"};
    auto y = yazici();
    EXPECT_EQ(y->gonder("tamam"), SonucCifti(false, birakma));  // after a sequence that went through
    EXPECT_THAT(iz(*y), ::testing::Contains("Guvenlik birakmasi basarisiz: shift: interception_send basarisiz"));

    klavye.bozuk_tuslar = {"enter"};
    // Both failing releases must show up in one entry, in the order ctrl, shift, alt: a failed
    // release does not keep the next ones from being tried.
    klavye.bozuk_birakmalar = {"ctrl", "alt"};
    EXPECT_EQ(y->gonder("tamam"), SonucCifti(false, birakma));  // over a key failure too
    EXPECT_THAT(iz(*y), ::testing::Contains("Guvenlik birakmasi basarisiz: ctrl: interception_send basarisiz; "
                                            "alt: interception_send basarisiz"));
}

// ---- The game window lost during the keys -------------------------------------------------------

TEST_F(YaziciTesti, OyunDiziSirasindaKaybolursaBaskaTusGitmez) {
    constexpr platform::PencereKimligi DUZENLEYICI = 9;
    const std::string kayboldu =
        "Oyun penceresi gönderim sırasında kayboldu; başka tuşa basılmadı, mesaj gönderilmedi.";
    // The safety releases are sent even after the window is lost. They only lift keys, so they
    // type nothing into whichever window is now in front.
    const std::vector<std::string> birakma{"ctrl-", "shift-", "alt-"};
    struct Durum {
        std::string ad;
        long long bekleme;  // the event happens during the n-th wait of this length
        // Counts waits of the length above, starting from 1. It is separate from the field of the
        // same name in the foreground fake.
        int kacinci;
        bool kapanir;  // the window closes; otherwise another window only takes the front
        std::vector<std::string> vuruslar;
        std::string neden;
    };
    // Each row lists the keys sent up to the event; the window is checked again after the wait and
    // before the next key. In the second row the front changes during the second 40 ms wait, so
    // two of the three backspaces are out and the third is not sent. In the last row the text is
    // pasted but the closing Enter is missing.
    const std::vector<Durum> durumlar = {
        {"sohbet acilirken coker", 250, 1, true, {"enter+", "enter-"}, "pencere kapandi"},
        {"geri silmeler arasinda one baskasi gecer", 40, 2, false,
         {"enter+", "enter-", "backspace+", "backspace-", "backspace+", "backspace-"},
         "on planda baska pencere: 9"},
        {"yapistirdiktan sonra kapanir", 100, 1, true,
         {"enter+", "enter-", "backspace+", "backspace-", "backspace+", "backspace-", "backspace+", "backspace-",
          "ctrl+", "v+", "v-", "ctrl-"},
         "pencere kapandi"},
    };
    ayar_koy("chat_onek_temizleme", 3);
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        klavye.vuruslar.clear();
        // The previous row may have closed the game window and left the other one in front, so
        // both are restored; the send then brings the game to the front again by itself.
        on_plan.pencereler = {OYUN, DUZENLEYICI};
        int gorulen = 0;
        YaziciOrtami o{oyun_penceresi(), on_plan, pano, klavye,
                       [&](std::chrono::milliseconds s) {
                           // The order of the two tests matters: a wait of another length returns
                           // before the counter is raised, so `gorulen` counts only waits of the
                           // chosen length.
                           if (s.count() != d.bekleme || ++gorulen != d.kacinci) return;
                           if (d.kapanir) on_plan.pencereler.erase(OYUN);
                           // The other window comes to the front in the closing rows too, yet the
                           // expected reason there is "pencere kapandi": a closed window is
                           // reported ahead of a changed foreground.
                           on_plan.on = DUZENLEYICI;
                       },
                       ayarlar(), {}, {}};
        Yazici y(false, std::move(o));
        EXPECT_EQ(y.gonder("hello"), SonucCifti(false, kayboldu));
        auto beklenen = d.vuruslar;
        beklenen.insert(beklenen.end(), birakma.begin(), birakma.end());
        EXPECT_EQ(klavye.vuruslar, beklenen);
        EXPECT_EQ(iz(y).back(), "Oyun penceresi kayboldu (" + d.neden + "); dizi durduruldu.");
    }

    // In a long message the lost window ends the message at that part.
    ayar_koy("parca_siniri", 20);
    on_plan.pencereler = {OYUN, DUZENLEYICI};
    // Clears the front window left by the last row, so that the first part brings the game forward
    // and can complete.
    on_plan.on = 0;
    int acilma = 0;
    YaziciOrtami o{oyun_penceresi(), on_plan, pano, klavye,
                   [&](std::chrono::milliseconds s) {
                       // The chat opens once for each part, so the second wait of 250 ms lies in
                       // the second part, after its first Enter.
                       if (s.count() == 250 && ++acilma == 2) on_plan.on = DUZENLEYICI;
                   },
                   ayarlar(), {}, {}};
    Yazici y(false, std::move(o));
    // The part number, counted from 1, is put before the usual text. The third part is not tried,
    // because its result would otherwise replace this one.
    EXPECT_EQ(y.gonder("the quick brown fox jumps over the lazy dog"), SonucCifti(false, "2. parca gonderilemedi: " + kayboldu));
}

// ---- Chunks as sent ----------------------------------------------------------------------------

TEST_F(YaziciTesti, ParcaSiniriOnekDahil) {
    auto y = yazici();
    // 17 x 5 + 5 = 90, exactly the default limit. The text goes out whole at 90 characters and is
    // split at 91, so the limit is inclusive.
    const std::string d90 = tekrar("abcd ", 17) + "abcd1";  // 90 characters
    ASSERT_EQ(d90.size(), 90u);
    EXPECT_EQ(y->gonder(d90), SonucCifti(true, "Mesaj oyuna gonderildi."));
    EXPECT_EQ(y->gonder(d90 + "2"), SonucCifti(true, "Mesaj 2 parca halinde gonderildi."));
    pano.konanlar.clear();
    beklemeler.clear();

    // The prefix takes 2 of the 90 characters and leaves 88 for text, so the message that just
    // fitted now needs two lines, each with its own prefix.
    ASSERT_TRUE(y->gonder(d90, "# ").first);
    ASSERT_EQ(pano.konanlar.size(), 2u);
    for (const auto& satir : pano.konanlar) {
        EXPECT_TRUE(satir.starts_with("# ")) << satir;
        EXPECT_LE(satir.size(), 90u) << satir;
    }
    // The pause comes between the chunks, not before the first.
    EXPECT_EQ(beklemeler.front(), 150);
    EXPECT_EQ(std::count(beklemeler.begin(), beklemeler.end(), 900), 1);

    // A prefix that leaves less than 20 gives chunks of 20.
    pano.konanlar.clear();
    // The prefix has 1 + 80 + 1 = 82 characters and would leave 8. The floor of 20 applies
    // instead, so 45 letters give 20, 20 and 5, and the full lines reach 102 characters, over the
    // limit.
    const std::string onek = "$" + tekrar("N", 80) + " ";
    ASSERT_TRUE(y->gonder(tekrar("z", 45), onek).first);
    EXPECT_THAT(pano.konanlar, ElementsAre(onek + tekrar("z", 20), onek + tekrar("z", 20), onek + "zzzzz"));
}

TEST_F(YaziciTesti, OyunParcalarArasindaKapanirsa) {
    ayar_koy("parca_siniri", 20);
    auto y = yazici();
    // The game closes during the pause before the second chunk.
    YaziciOrtami o{oyun_penceresi(), on_plan, pano, klavye,
                   [this](std::chrono::milliseconds s) {
                       beklemeler.push_back(s.count());
                       // 900 ms is the default pause between chunks and no other default wait has
                       // that length, so this fires exactly once the first chunk is done.
                       if (s.count() == 900) pencereler.pencereler.clear();
                   },
                   ayarlar(), {}, {}};
    Yazici y2(false, std::move(o));
    const auto sonuc = y2.gonder("the quick brown fox jumps over the lazy dog");
    EXPECT_EQ(sonuc, SonucCifti(false, "2. parca gonderilemedi: Oyun acik degil veya oyun penceresi bulunamadi."));
    EXPECT_EQ(std::count(klavye.vuruslar.begin(), klavye.vuruslar.end(), "v+"), 1);  // the first chunk went
    // The joined trace holds both chunks' entries.
    const auto v = iz(y2);
    EXPECT_EQ(std::count(v.begin(), v.end(), "Gonderme dizisi tamamlandi."), 1);
    EXPECT_EQ(v.back(), "Oyun acik degil veya oyun penceresi bulunamadi.");
    // Two copies but one finished sequence: the second chunk reached the clipboard before the
    // window lookup failed, so its text stays there.
    EXPECT_EQ(std::count(v.begin(), v.end(), "Metin panoya kopyalandi."), 2);
}

// ---- Clipboard ---------------------------------------------------------------------------------

TEST_F(YaziciTesti, PanoMesgul) {
    // Three failures use up all the attempts of one send. The waits of 50 ms lie between attempts,
    // so there are two of them and none after the last.
    pano.basarisiz_deneme = 3;
    auto y = yazici();
    EXPECT_EQ(y->gonder("selam"),
              SonucCifti(false, "Pano su anda baska bir uygulama tarafindan kullaniliyor (" + pano.hata + ")."));
    EXPECT_THAT(beklemeler, ElementsAre(50, 50));
    EXPECT_EQ(pano.deneme_sayisi, 3);
    EXPECT_EQ(pencereler.numaralandirma_sayisi, 0);  // the clipboard comes before the window
    EXPECT_TRUE(klavye.vuruslar.empty());

    // Starts the fake's count again, so that the next send meets the same three failures.
    pano.deneme_sayisi = 0;
    // With no error text from the platform the message drops the parentheses altogether instead of
    // showing an empty pair.
    pano.hata = "";
    EXPECT_EQ(y->gonder("selam").second, "Pano su anda baska bir uygulama tarafindan kullaniliyor.");

    pano.deneme_sayisi = 0;
    // Two failures leave the third and last attempt to succeed; the send goes on as usual and only
    // the two extra waits show it.
    pano.basarisiz_deneme = 2;
    beklemeler.clear();
    EXPECT_TRUE(y->gonder("selam").first);
    EXPECT_EQ(std::count(beklemeler.begin(), beklemeler.end(), 50), 2);

    // An unusable clipboard is a different case from a busy one and has its own message, which
    // carries the platform's reason.
    pano.kullanilamaz = "X ekranina baglanilamadi";
    EXPECT_EQ(y->gonder("selam"), SonucCifti(false, "Pano kullanilamiyor: X ekranina baglanilamadi"));
}

// ---- Game window -------------------------------------------------------------------------------

TEST_F(YaziciTesti, PencereAramasi) {
    // Only the last two entries qualify, and the first of them in enumeration order wins. Class
    // and file name are compared without regard to case, but the file name must match in full:
    // "sro_client.exe.bak" does not pass. Each entry holds class, title, process number and
    // visibility in its first four places.
    pencereler.pencereler = {
        {1, {"CLIENT", "gizli", 42, false, false}},   // hidden
        {2, {"Notepad", "not", 42, true, false}},     // other class
        {3, {"client", "yabanci", 50, true, false}},  // other process
        {4, {"client", "yok olmus", 51, true, false}},  // process cannot be queried
        {5, {"Client", "Ust", 60, true, false}},
        {6, {"CLIENT", "Alt", 42, true, false}},
    };
    pencereler.surec_yollari[50] = "C:\\x\\sro_client.exe.bak";
    pencereler.surec_yollari[60] = "D:\\SRO\\SRO_CLIENT.EXE";
    auto y = yazici();
    const auto b = y->pencere_bilgisi();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->hwnd, 5u);
    EXPECT_EQ(b->baslik, "Ust");
    EXPECT_EQ(b->sinif, "Client");
    EXPECT_EQ(b->surec_adi, "SRO_CLIENT.EXE");

    // The window found is kept: a later hide makes it no target, and a new look happens only
    // once it is gone.
    pencereler.pencereler[4].second.gorunur = false;
    // Index 4 is window 5. While it is hidden the lookup gives nothing, even though window 6 would
    // qualify, because the kept window still exists.
    EXPECT_FALSE(y->pencere_bilgisi());
    pencereler.pencereler[4].second.gorunur = true;
    // Taken after the window is visible again, to prove that the next lookup answers from the kept
    // window without enumerating.
    const int taramalar = pencereler.numaralandirma_sayisi;
    ASSERT_TRUE(y->pencere_bilgisi());
    EXPECT_EQ(pencereler.numaralandirma_sayisi, taramalar);
    // Now window 5 no longer exists, so the finder looks again and moves on to window 6.
    pencereler.pencereler.erase(pencereler.pencereler.begin() + 4);
    EXPECT_EQ(y->pencere_bilgisi()->hwnd, 6u);
    // Window 6 is removed as well, which forces a new enumeration, and that one fails. The failure
    // ends up as "no window" and as the ordinary message for a closed game.
    pencereler.numaralandirma_bozuk = true;
    pencereler.pencereler.pop_back();
    EXPECT_FALSE(y->pencere_bilgisi());
    EXPECT_EQ(y->gonder("hey"), SonucCifti(false, "Oyun acik degil veya oyun penceresi bulunamadi."));
    EXPECT_TRUE(klavye.vuruslar.empty());
}

TEST_F(YaziciTesti, OnPlanIkinciDenemede) {
    on_plan.kacinci = 2;
    // Without backspaces, whose waits are also 40 ms, the waits counted below can come only from
    // reading the foreground: 20 reads fill the first attempt, and the second succeeds at once.
    ayar_koy("chat_onek_temizleme", 0);
    auto y = yazici();
    EXPECT_TRUE(y->gonder("hey").first);
    EXPECT_EQ(std::count(beklemeler.begin(), beklemeler.end(), 40), 20);  // the first attempt's reads
    EXPECT_THAT(iz(*y), ::testing::Contains("On plan ikinci denemede saglandi."));
}

TEST_F(YaziciTesti, OnPlanHicDegismezse) {
    // Here the foreground never moves, so both attempts run through all their reads and the send
    // ends before the 150 ms wait and before any key.
    on_plan.kacinci = 0;
    auto y = yazici();
    EXPECT_EQ(y->gonder("hey"),
              SonucCifti(false, "Oyun one alinamadi; lutfen oyuna bir kez tiklayip yeniden deneyin."));
    EXPECT_EQ(beklemeler, std::vector<long long>(40, 40));  // 2 attempts x 20 reads x 40 ms
    EXPECT_EQ(on_plan.deneme, 2);
    EXPECT_TRUE(klavye.vuruslar.empty());

    on_plan.kullanilamaz = true;
    EXPECT_EQ(y->gonder("hey"), SonucCifti(false, "Windows pencere denetimi kullanilamiyor."));
}

// ---- Driver check ------------------------------------------------------------------------------

TEST_F(YaziciTesti, SurucuYuklenemezse) {
    klavye.yukleme_hatasi = "LoadLibraryExW basarisiz (hata 126)";
    auto y = yazici();
    EXPECT_EQ(y->gonder("a"), SonucCifti(false, "Interception modulu yuklenemedi: LoadLibraryExW basarisiz (hata 126)"));
    // The release can be called with no module loaded. It does not stop at the first key but
    // reports each modifier, joined with "; ".
    EXPECT_EQ(y->_degistiricileri_birak(),
              "ctrl: Interception modulu yok; shift: Interception modulu yok; alt: Interception modulu yok");
    // The driver check comes before the clipboard step, so a send that can't succeed leaves the
    // player's clipboard untouched.
    EXPECT_EQ(pano.deneme_sayisi, 0);
}

TEST_F(YaziciTesti, SurucuYanitVermezse) {
    klavye.yanit_vermiyor = true;
    auto y = yazici();
    EXPECT_EQ(y->surucu_hazir(),
              SonucCifti(false, "Interception surucusu yanit vermiyor; kurulumu ve yeniden baslatmayi kontrol edin."));
}

TEST_F(YaziciTesti, KayitliAygitKaybolmussaAlgilamaYokVeSonucSaklanir) {
    // A number in the valid range for a keyboard that is not there. The saved choice is tried and
    // reported as lost; it is not replaced by detection, and the file still holds 3 afterwards.
    ayar_koy("interception_klavye", 3);
    const std::string beklenen = "Interception klavyesi hazirlanamadi: kayitli klavye aygiti artik bulunamiyor";
    auto y = yazici();
    EXPECT_EQ(y->gonder("a"), SonucCifti(false, beklenen));
    EXPECT_EQ(y->gonder("b"), SonucCifti(false, beklenen));
    EXPECT_EQ(klavye.bulma_sayisi, 0);
    EXPECT_THAT(klavye.secimler, ElementsAre(3));  // checked once, then cached
    EXPECT_EQ(ayar::yukle(ayar_yolu)["interception_klavye"], 3);
}

TEST_F(YaziciTesti, GecersizKayitliNumaraAlgilamayiBaslatir) {
    // Only a whole number within range counts as saved. A boolean, text and a floating-point 2.0
    // are refused by type, 10 and -1 by range; each of them starts one detection instead of an
    // error.
    for (const Json& deger : {Json(true), Json("3"), Json(10), Json(-1), Json(2.0)}) {
        ayar_koy("interception_klavye", deger);
        klavye.bulma_sayisi = 0;
        // A new sender in each round, since one that has already passed its driver check would not
        // read the changed setting again.
        auto y = yazici();
        EXPECT_EQ(y->surucu_hazir(), SonucCifti(true, "Interception hazir (klavye aygiti 1).")) << deger;
        EXPECT_EQ(klavye.bulma_sayisi, 1) << deger;
    }
}

TEST_F(YaziciTesti, AlgilananNumaraYazilirVeSonrakiAcilistaKullanilir) {
    klavye.kimlikler = {{2, "HID\\VID_1"}};
    klavye.bulunacak = 2;
    EXPECT_EQ(yazici()->surucu_hazir(), SonucCifti(true, "Interception hazir (klavye aygiti 2)."));
    EXPECT_EQ(ayar::yukle(ayar_yolu)["interception_klavye"], 2);
    // Detection would now find nothing, so the second sender can succeed only with the number the
    // first one saved. The detection count stays at 1, while the device is selected once by each
    // sender.
    klavye.bulunacak = 0;
    EXPECT_EQ(yazici()->surucu_hazir(), SonucCifti(true, "Interception hazir (klavye aygiti 2)."));
    EXPECT_EQ(klavye.bulma_sayisi, 1);
    EXPECT_THAT(klavye.secimler, ElementsAre(2, 2));
}

TEST_F(YaziciTesti, AlgilamaBasarisizliklari) {
    const std::string on = "Interception klavyesi belirlenemedi: ";
    struct Durum {
        int bulunacak;
        std::optional<std::string> hata;
        std::string mesaj;
    };
    klavye.kimlikler = {{1, "a"}, {10, "b"}};
    // A detected number is accepted only if it is in range and has a hardware id. 10 has an id but
    // is out of range, and 4 is in range but has none. In the last row the number would do, but
    // the reported error takes precedence and its text is passed on.
    for (const auto& d : std::vector<Durum>{{0, {}, "Klavye aygit numarasi belirlenemedi."},
                                            {10, {}, "Klavye aygit numarasi belirlenemedi."},
                                            {4, {}, "Klavye aygit numarasi belirlenemedi."},  // no hardware id
                                            {1, "aygit listesi okunamadi", "aygit listesi okunamadi"}}) {
        klavye.bulunacak = d.bulunacak;
        klavye.bulma_hatasi = d.hata;
        EXPECT_EQ(yazici()->surucu_hazir(), SonucCifti(false, on + d.mesaj)) << d.bulunacak;
    }
    // A failed detection saves nothing: the setting keeps its 0, so the next sender tries
    // detection again.
    EXPECT_EQ(ayar::yukle(ayar_yolu)["interception_klavye"], 0);
}

TEST_F(YaziciTesti, AlgilamaZamanAsimiSaklanir) {
    klavye.bulma_askida = true;
    auto y = yazici();
    // 50 ms of real time; the hung detection can't finish within it.
    y->otomatik_bulma_suresi = 0.05;
    const SonucCifti beklenen{false,
                              "Interception klavyesi belirlenemedi: Klavye otomatik tanima zaman asimina ugradi."};
    EXPECT_EQ(y->gonder("a"), beklenen);
    // The timeout is kept like any other driver result, so the second send neither waits nor
    // starts another detection beside the one still hanging.
    EXPECT_EQ(y->gonder("b"), beklenen);
    EXPECT_EQ(klavye.bulma_sayisi, 1);
    // Must come before `y` goes out of scope: destroying a sender waits for its running detection,
    // and this one ends only when it is let go.
    klavye.serbest_birak();
}

TEST_F(YaziciTesti, AlgilamadanSonraKayitYazilamazsa) {
    ayar::yukle(ayar_yolu);
    auto y = yazici();
    // The limit holds only inside the lambda. The later send runs with a writable file again, so
    // its failure comes from the kept result and not from a second failed save.
    const auto [hazir, mesaj] = [&] {
        const test::DosyaBoyuSiniri dolu_disk;  // the settings save fails
        return y->surucu_hazir();
    }();
    EXPECT_FALSE(hazir);
    EXPECT_THAT(mesaj, ::testing::StartsWith("Interception klavyesi hazirlanamadi: "));
    EXPECT_EQ(y->gonder("a").second, mesaj);  // stays failed
}

}  // namespace

namespace {

// A detection that takes its time (a stand-in for the real driver's scan of over 3 s) and counts
// itself in a counter that outlives the keyboard.
class YavasKlavye : public SahteKlavye {
public:
    // The counter is held by reference and must outlive the keyboard, because the tests read it
    // after the scan thread has ended.
    explicit YavasKlavye(std::atomic<int>& suren) : suren_(suren) {}
    void klavye_otomatik_sec() override {
        // Raised before the sleep, so a test can tell that the scan has begun, and lowered only
        // after the last access to the keyboard. Zero therefore means that no scan is inside this
        // object.
        ++suren_;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SahteKlavye::klavye_otomatik_sec();  // touches the keyboard after the wait
        --suren_;
    }

private:
    std::atomic<int>& suren_;
};

}  // namespace

// The sender (and with it the keyboard it drives) goes away while a detection that outlived its
// wait still runs: no thread may be left inside the destroyed keyboard. Run under AddressSanitizer
// this also shows that nothing touches freed memory.
TEST_F(YaziciTesti, YavasAlgilamaSurerkenYaziciYokEdilir) {
    std::atomic<int> suren{0};
    // On the heap so that the test decides when it is destroyed: after the sender, which drives it
    // by reference.
    auto yavas = std::make_unique<YavasKlavye>(suren);
    YaziciOrtami o{oyun_penceresi(), on_plan, pano, *yavas, [](std::chrono::milliseconds) {}, ayarlar(),
                   fs::path(klasor_.path().toStdString()), {}};
    auto y = std::make_unique<Yazici>(false, std::move(o));
    // 50 ms against a scan of 300 ms: the sender gives up while the scan has about 250 ms left to
    // run.
    y->otomatik_bulma_suresi = 0.05;
    EXPECT_EQ(y->gonder("a").second,
              "Interception klavyesi belirlenemedi: Klavye otomatik tanima zaman asimina ugradi.");
    EXPECT_EQ(suren, 1);  // the scan outlived the wait
    // Has to block until the scan ends. The check that follows does not wait, so a thread that was
    // merely detached would still be counted there.
    y.reset();
    EXPECT_EQ(suren, 0) << "algilama is parcacigi yazicidan uzun yasadi";
    yavas.reset();
}

// Detection saves its keyboard number while the settings window changes a hotkey: the number is
// written alone, so the hotkey changed during the scan survives in the file and the settings.
TEST_F(YaziciTesti, AlgilamaSirasindaDegisenKisayolKorunur) {
    std::atomic<int> suren{0};
    YavasKlavye yavas(suren);
    YaziciOrtami o{oyun_penceresi(), on_plan, pano, yavas, [](std::chrono::milliseconds) {}, ayarlar(),
                   fs::path(klasor_.path().toStdString()), {}};
    Yazici y(false, std::move(o));
    // Well above the 300 ms of the scan, so this detection succeeds and goes on to save its
    // number.
    y.otomatik_bulma_suresi = 10;
    std::thread algilama([&] { EXPECT_TRUE(y.surucu_hazir().first); });
    while (suren == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The scan has begun and sleeps for 300 ms, so this change lands after detection started and
    // before its number is saved. Saving a copy of the settings taken at the start would undo it.
    ayarlar().degistir("kisayol_oku", "alt+r");
    // Both writes are finished only after the join; reading the file earlier could miss the
    // keyboard number.
    algilama.join();
    const Json dosya = ayar::yukle(ayar_yolu);
    EXPECT_EQ(dosya["interception_klavye"], 1);
    EXPECT_EQ(dosya["kisayol_oku"], "alt+r");
    EXPECT_EQ(ayarlar().anlik()->kisayol_oku, "alt+r");
}
