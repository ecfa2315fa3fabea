#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/giris.h"
#include "platform/surec.h"

using namespace tarvix;

namespace {

struct Giris {
    std::vector<std::string> olanlar;
    std::string baslatici_sonucu = "baslat";
    bool ayar_hatasi = false, baslatici_hatasi = false, kurulum_hatasi = false;
    bool baska_ornek = false;
    std::ostringstream hata, cikis;
    std::vector<std::string> pencereler;

    int calistir(std::vector<std::string> argumanlar) {
        GirisParcalari p;
        p.tek_ornek = [&] { return !baska_ornek; };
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
        p.klasor = "/oyunlar/Tarvix";
        p.hata_goster = [&](const std::string& metin) {
            pencereler.push_back(metin);
            throw std::runtime_error("ekran yok");  // a window that cannot open changes nothing
        };
        return giris(argumanlar, p, hata, cikis);
    }
};

}  // namespace

// A second Tarvix on the same folder, the region selector included, ends before loading or
// saving anything, and says why in a window.
TEST(Giris, IkinciOrnekHicbirSeyeDokunmadanCikar) {
    for (const std::vector<std::string>& argumanlar : {std::vector<std::string>{}, {"--panel"}, {"--bolge"}}) {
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
    EXPECT_EQ(platform::dosya_kilidi_al(yol), nullptr);
    ilk.reset();
    EXPECT_NE(platform::dosya_kilidi_al(yol), nullptr);
    EXPECT_THROW(platform::dosya_kilidi_al(yol / "alt"), std::runtime_error);  // its folder is a file
    std::filesystem::remove(yol);
}

TEST(Giris, BolgeSeciciTekBasinaCalisir) {
    Giris g;
    EXPECT_EQ(g.calistir({"--x", "--bolge"}), 3);
    EXPECT_EQ(g.olanlar, (std::vector<std::string>{"splash", "bolge"}));
}

TEST(Giris, OlagansurecVeCikisDurumlari) {
    Giris g;
    EXPECT_EQ(g.calistir({}), 0);
    EXPECT_EQ(g.olanlar, (std::vector<std::string>{"ayar", "splash", "baslatici", "kur", "splash", "calistir"}));

    Giris cikis;
    cikis.baslatici_sonucu = "cikis";
    EXPECT_EQ(cikis.calistir({}), 0);
    EXPECT_EQ(cikis.olanlar.back(), "baslatici");
}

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
