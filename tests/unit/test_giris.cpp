#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "app/giris.h"
#include "platform/surec.h"

using namespace tarvix;

namespace {

struct Giris {
    std::vector<std::string> olanlar;
    std::string baslatici_sonucu = "baslat";
    bool ayar_hatasi = false, baslatici_hatasi = false, kurulum_hatasi = false;
    bool baska_ornek = false;
    std::function<bool()> tek_ornek;           // the lock; empty: baska_ornek decides
    std::function<bool()> klasor_yazilabilir;  // empty: yes
    std::filesystem::path klasor = "/oyunlar/Tarvix";
    std::ostringstream hata, cikis;
    std::vector<std::string> pencereler;

    int calistir(std::vector<std::string> argumanlar) {
        GirisParcalari p;
        p.tek_ornek = tek_ornek ? tek_ornek : [&] { return !baska_ornek; };
        p.klasor_yazilabilir = klasor_yazilabilir;
        p.calisani_uyandir = [&] { olanlar.push_back("uyandir"); };
        p.bolge_sec = [&] {
            olanlar.push_back("bolge");
            return 3;
        };
        p.ayar_yukle = [&] {
            olanlar.push_back("ayar");
            if (ayar_hatasi) throw std::runtime_error("ayar.json yazilamadi");
            return Json::object();
        };
        p.baslatici = [&](const Json&) {
            olanlar.push_back("baslatici");
            if (baslatici_hatasi) throw std::logic_error("pencere yok");
            return baslatici_sonucu;
        };
        p.uygulama_kur = [&]() -> std::function<void()> {
            olanlar.push_back("kur");
            if (kurulum_hatasi) throw std::runtime_error("OCR modeli yok");
            return [&] { olanlar.push_back("calistir"); };
        };
        p.splash_kapat = [&] {
            olanlar.push_back("splash");
            throw std::runtime_error("splash yok");  // always ignored
        };
        p.klasor = klasor;
        p.hata_goster = [&](const std::string& metin) {
            pencereler.push_back(metin);
            throw std::runtime_error("ekran yok");  // a window that cannot open changes nothing
        };
        return giris(argumanlar, p, hata, cikis);
    }
};

}  // namespace

// A second Tarvix on the same folder ends before loading or saving anything, and says why in a
// window.
TEST(Giris, IkinciOrnekHicbirSeyeDokunmadanCikar) {
    for (const std::vector<std::string>& argumanlar : {std::vector<std::string>{}, {"--panel"}}) {
        Giris g;
        g.baska_ornek = true;
        EXPECT_EQ(g.calistir(argumanlar), 1);
        // The running one is asked to come forward.
        EXPECT_EQ(g.olanlar, (std::vector<std::string>{"splash", "uyandir"}));
        EXPECT_EQ(g.pencereler, (std::vector<std::string>{ZATEN_CALISIYOR}));
        EXPECT_EQ(g.hata.str(), std::string(ZATEN_CALISIYOR) + "\n");
    }
}

// The platform's lock: one holder at a time, given up when its holder goes.
TEST(Giris, KlasorKilidiTekSahipli) {
    const auto yol = std::filesystem::temp_directory_path() / "tarvix_kilit_testi.kilit";
    auto ilk = platform::dosya_kilidi_al(yol);
    ASSERT_NE(ilk, nullptr);
    // Null means the lock is already held; a lock file that cannot be created throws instead.
    EXPECT_EQ(platform::dosya_kilidi_al(yol), nullptr);
    ilk.reset();
    EXPECT_NE(platform::dosya_kilidi_al(yol), nullptr);
    EXPECT_THROW(platform::dosya_kilidi_al(yol / "alt"), std::runtime_error);  // its folder is a file
    std::filesystem::remove(yol);
}

// A lock that cannot be taken at all (tarvix.kilit is a folder) would let a second Tarvix write the
// same files: the start is refused with the reason. Only a folder nothing can be written to goes
// on, to the settings load's own message. (The region selector takes no lock: its test is below.)
TEST(Giris, KilitAlinamazsaBaslamaz) {
    const auto klasor = std::filesystem::temp_directory_path() / ("tarvix_giris_kilit_" + std::to_string(::getpid()));
    std::filesystem::remove_all(klasor);
    std::filesystem::create_directories(klasor / "tarvix.kilit");
    for (const std::vector<std::string>& argumanlar : {std::vector<std::string>{}, {"--panel"}}) {
        Giris g;
        g.klasor = klasor;
        g.tek_ornek = [&] { return platform::dosya_kilidi_al(klasor / "tarvix.kilit") != nullptr; };
        g.klasor_yazilabilir = [&] { return klasor_yazilabilir_mi(klasor); };
        EXPECT_EQ(g.calistir(argumanlar), 1);
        EXPECT_EQ(g.olanlar, (std::vector<std::string>{"splash"}));
        ASSERT_EQ(g.pencereler.size(), 1u);
        EXPECT_EQ(g.pencereler[0].rfind("Tarvix başlatılamadı: bu klasördeki tarvix.kilit açılamıyor.\n" +
                                            klasor.string(), 0),
                  0u)
            << g.pencereler[0];
        EXPECT_NE(g.pencereler[0].find("tarvix.kilit acilamadi"), std::string::npos) << g.pencereler[0];
    }

    Giris salt_okunur;
    salt_okunur.tek_ornek = []() -> bool { throw std::runtime_error("tarvix.kilit acilamadi: Read-only file system"); };
    salt_okunur.klasor_yazilabilir = [] { return false; };
    EXPECT_EQ(salt_okunur.calistir({}), 0);
    EXPECT_EQ(salt_okunur.olanlar.front(), "ayar");

    EXPECT_TRUE(klasor_yazilabilir_mi(klasor));
    EXPECT_FALSE(klasor_yazilabilir_mi(klasor / "yok"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(klasor), {}), 1);  // the probe is gone
    std::filesystem::remove_all(klasor);
}

// The region selector is the tool a player opens while the panel runs (Bolge-Sec.bat, or the
// settings window's button): it neither needs nor takes the folder's lock.
TEST(Giris, BolgeSeciciCalisanPanelinYanindaAcilir) {
    for (bool baska_ornek : {false, true}) {
        Giris g;
        g.baska_ornek = baska_ornek;
        EXPECT_EQ(g.calistir({"--x", "--bolge"}), 3);
        EXPECT_EQ(g.olanlar, (std::vector<std::string>{"splash", "bolge"}));
        EXPECT_TRUE(g.pencereler.empty());
    }
}

// The splash is closed before the launcher and again after the set-up, just before the run.
TEST(Giris, OlagansurecVeCikisDurumlari) {
    Giris g;
    EXPECT_EQ(g.calistir({}), 0);
    EXPECT_EQ(g.olanlar, (std::vector<std::string>{"ayar", "splash", "baslatici", "kur", "splash", "calistir"}));

    Giris cikis;
    cikis.baslatici_sonucu = "cikis";
    EXPECT_EQ(cikis.calistir({}), 0);
    EXPECT_EQ(cikis.olanlar.back(), "baslatici");
}

// The stage that fails decides the report. A settings error names the folder in its window, while
// the later ones use baslatilamadi_metni; a launcher error leaves cikis empty, but a set-up error
// writes a closing line there.
TEST(Giris, HatalarRaporlanipBirleDoner) {
    Giris ayar;
    ayar.ayar_hatasi = true;
    EXPECT_EQ(ayar.calistir({}), 1);
    EXPECT_EQ(ayar.hata.str(), "runtime_error: ayar.json yazilamadi\n");
    EXPECT_EQ(ayar.olanlar, (std::vector<std::string>{"ayar", "splash"}));
    // The player sees it in a window that names the folder and what to do.
    ASSERT_EQ(ayar.pencereler.size(), 1u);
    EXPECT_EQ(ayar.pencereler[0], klasor_yazilamiyor_metni("/oyunlar/Tarvix", "runtime_error: ayar.json yazilamadi"));
    EXPECT_NE(ayar.pencereler[0].find("/oyunlar/Tarvix"), std::string::npos);
    EXPECT_NE(ayar.pencereler[0].find("taşıyın"), std::string::npos);

    Giris baslatici;
    baslatici.baslatici_hatasi = true;
    EXPECT_EQ(baslatici.calistir({}), 1);
    EXPECT_EQ(baslatici.hata.str(), "logic_error: pencere yok\n");
    EXPECT_EQ(baslatici.cikis.str(), "");
    EXPECT_EQ(baslatici.pencereler, (std::vector<std::string>{baslatilamadi_metni("logic_error: pencere yok")}));

    Giris kurulum;
    kurulum.kurulum_hatasi = true;
    EXPECT_EQ(kurulum.calistir({}), 1);
    EXPECT_EQ(kurulum.hata.str(), "runtime_error: OCR modeli yok\n");
    EXPECT_EQ(kurulum.cikis.str(), "\nBaslatilamadi. Yukaridaki hatayi paylas.\n");
    EXPECT_EQ(kurulum.pencereler, (std::vector<std::string>{baslatilamadi_metni("runtime_error: OCR modeli yok")}));
}
