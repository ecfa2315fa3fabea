// Preparation of the chat image for Tesseract: blob removal and row segmentation on small fixtures.
#include <gtest/gtest.h>

#include "capture/oku_hazirlik.h"

#include <array>
#include <optional>

using namespace tarvix::oku;

namespace {

GriResim duz(int g, int y, std::uint8_t deger) { return {g, y, std::vector<std::uint8_t>(std::size_t(g) * y, deger)}; }

void doldur(GriResim& r, int sol, int ust, int sag, int alt, std::uint8_t deger) {
    for (int y = ust; y < alt; ++y)
        for (int x = sol; x < sag; ++x) r.piksel[std::size_t(y) * r.genislik + x] = deger;
}

// A text-like row: vertical strokes 2 px wide every 5 px between columns sol and sag.
void yazi_satiri(GriResim& r, int sol, int sag, int ust, int alt) {
    for (int x = sol; x + 2 <= sag; x += 5) doldur(r, x, ust, x + 2, alt, 255);
}

}  // namespace

TEST(OkuHazirlik, OtsuIkiTepeninArasindanKeser) {
    GriResim r = duz(10, 10, 10);
    doldur(r, 0, 0, 10, 3, 200);
    const int esik = otsu_esigi(r);
    EXPECT_GT(esik, 10);
    EXPECT_LE(esik, 200);
    EXPECT_EQ(otsu_esigi(duz(4, 4, 90)), 0);
}

TEST(OkuHazirlik, SatirlarAyrilirBitisikSatirlarBolunurKirintilarAtilir) {
    GriResim r = duz(200, 120, 0);
    yazi_satiri(r, 10, 150, 5, 17);    // row 1: 5..17
    yazi_satiri(r, 30, 120, 22, 34);   // row 2, indented: 22..34
    yazi_satiri(r, 10, 180, 39, 51);   // rows 3 and 4 touch: one band 39..63,
    yazi_satiri(r, 10, 100, 52, 63);   // joined by one stroke at row 51, their thinnest row
    doldur(r, 10, 51, 12, 52, 255);
    doldur(r, 60, 80, 64, 82, 255);    // a speck, 2 rows high
    yazi_satiri(r, 10, 60, 95, 107);   // row 5
    doldur(r, 20, 108, 28, 110, 255);  // its underscore, under one blank row
    const auto bantlar = satirlari_bul(r, 128);
    ASSERT_EQ(bantlar.size(), 5u);
    EXPECT_EQ(bantlar[0].ust, 5);
    EXPECT_EQ(bantlar[0].alt, 17);
    EXPECT_EQ(bantlar[0].sol, 10);
    EXPECT_EQ(bantlar[1].sol, 30);
    EXPECT_EQ(bantlar[1].sag, 117);
    EXPECT_EQ(bantlar[2].ust, 39);
    EXPECT_EQ(bantlar[2].alt, 51);
    EXPECT_EQ(bantlar[3].ust, 51);
    EXPECT_EQ(bantlar[3].alt, 63);
    EXPECT_EQ(bantlar[4].ust, 95);
    EXPECT_EQ(bantlar[4].alt, 110);
    EXPECT_TRUE(satirlari_bul(duz(50, 20, 0), 128).empty());
}

TEST(OkuHazirlik, EnYakinKomsuBuyutmesiBulunupGeriAlinir) {
    tarvix::Goruntu g{6, 4, std::vector<std::uint8_t>(6 * 4 * 3, 0)};
    // A 3 x 2 image with distinct pixels, enlarged by 2 with nearest neighbour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            for (int c = 0; c < 3; ++c) g.rgb[(std::size_t(y) * 6 + x) * 3 + c] = std::uint8_t(10 * (x / 2) + 50 * (y / 2) + c);
    EXPECT_EQ(blok_olcegi(g), 2);
    const GriResim k = parlak_kanal(kucult(g, 2));
    EXPECT_EQ(k.genislik, 3);
    EXPECT_EQ(k.piksel, (std::vector<std::uint8_t>{2, 12, 22, 52, 62, 72}));
    g.rgb[(1 * 6 + 3) * 3] ^= 1;  // one pixel off its block
    EXPECT_EQ(blok_olcegi(g), 1);
}

TEST(OkuHazirlik, SatirSayfasiYereGoreEsikler) {
    // Background 40 with a brighter blob (120) on the right half; text 200 on both halves.
    GriResim r = duz(120, 30, 40);
    doldur(r, 60, 0, 120, 30, 120);
    doldur(r, 10, 10, 12, 20, 200);
    doldur(r, 90, 10, 92, 20, 200);
    doldur(r, 0, 22, 120, 24, 200);  // the next row's ascenders, below the band
    const SatirBandi bant{10, 20, 10, 92};
    const GriResim s = satir_sayfasi(r, bant, 3, 0.4, 1.0);
    EXPECT_EQ(s.genislik, 95 - 7);
    EXPECT_EQ(s.yukseklik, 16);
    EXPECT_EQ(s.at(10 - 7 + 1, 3 + 5), 0);    // text over the dark background: black
    EXPECT_EQ(s.at(90 - 7 + 1, 3 + 5), 0);    // text over the blob: black as well
    EXPECT_EQ(s.at(80 - 7, 3 + 5), 255);      // the blob itself: white
    EXPECT_EQ(s.at(30, 3 + 12), 255);         // the margin rows stay white
    // The text ends at the last dark column before a gap wider than allowed.
    EXPECT_EQ(yazi_sonu(s, 0, 10), 10 - 7 + 1);
    EXPECT_EQ(yazi_sonu(s, 0, 80), 90 - 7 + 1);
    EXPECT_EQ(yazi_sonu(s, 78, 10), 90 - 7 + 1);
    EXPECT_EQ(sol_parca(s, 20).genislik, 20);
}

TEST(OkuHazirlik, IkiKatYumusakBuyutur) {
    GriResim r = duz(2, 1, 0);
    r.piksel = {0, 160};
    const GriResim b = iki_kat(r);
    ASSERT_EQ(b.genislik, 4);
    ASSERT_EQ(b.yukseklik, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(b.piksel.begin(), b.piksel.begin() + 4),
              (std::vector<std::uint8_t>{0, 40, 120, 160}));
    EXPECT_EQ(b.at(1, 1), 40);
}

TEST(OkuHazirlik, BoyutlandirmaGriyiKorur) {
    // A left-to-right ramp shrunk to 7/8 keeps its ends and stays in order; bad sizes give nothing.
    GriResim r = duz(16, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) r.piksel[std::size_t(y) * 16 + x] = std::uint8_t(x * 17);
    const GriResim k = boyutlandir(r, 14, 7);
    ASSERT_EQ(k.genislik, 14);
    ASSERT_EQ(k.yukseklik, 7);
    EXPECT_LT(k.at(0, 3), 17);
    EXPECT_GT(k.at(13, 3), 238);
    for (int x = 1; x < 14; ++x) EXPECT_GT(k.at(x, 3), k.at(x - 1, 3));
    EXPECT_TRUE(boyutlandir(r, 0, 7).piksel.empty());
    EXPECT_TRUE(boyutlandir(GriResim{}, 4, 4).piksel.empty());
}

TEST(OkuHazirlik, YediSorudanVeZdenAyrilir) {
    // Dark glyphs on white, 7 columns by 10 rows; '#' is ink.
    const auto glif = [](std::initializer_list<const char*> satirlar) {
        GriResim r = duz(7, int(satirlar.size()), 255);
        int y = 0;
        for (const char* s : satirlar) {
            for (int x = 0; s[x]; ++x)
                if (s[x] == '#') r.piksel[std::size_t(y) * 7 + x] = 0;
            ++y;
        }
        return r;
    };
    const GriResim yedi = glif({"#######", "     ##", "    ## ", "    #  ", "   ##  ", "   #   ", "  ##   ", "  #    ",
                                "  #    ", "  #    "});
    const GriResim soru = glif({" ##### ", "##   ##", "     ##", "    ## ", "   ##  ", "   #   ", "   #   ", "       ",
                                "   #   ", "   #   "});
    const GriResim zet = glif({"#######", "     ##", "    ## ", "    #  ", "   ##  ", "   #   ", "  ##   ", " ##    ",
                               "##     ", "#######"});
    EXPECT_TRUE(yedi_gibi(yedi, 0, 0, 7, 10));
    EXPECT_FALSE(yedi_gibi(soru, 0, 0, 7, 10));
    EXPECT_FALSE(yedi_gibi(zet, 0, 0, 7, 10));
    // A box reaching past the page is clipped; one too small to judge says no.
    EXPECT_TRUE(yedi_gibi(yedi, -3, -2, 20, 30));
    EXPECT_FALSE(yedi_gibi(yedi, 0, 0, 1, 10));
    EXPECT_FALSE(yedi_gibi(duz(7, 10, 255), 0, 0, 7, 10));
}

namespace {

// A box of chat lines at `olcek` times a 12 px pitch whose lines all touch: each line's body strokes,
// tall letters reaching the line's top, a descender running into the next line's top rows and an
// underscore under the baseline. No blank row parts them: the ink is one band.
struct SikKutu {
    GriResim resim;
    int adim;
    int ilk;
};

SikKutu sik_kutu(int satir, int olcek) {
    const int a = 12 * olcek;
    SikKutu k{duz(240 * olcek, a * satir + 4 * olcek, 0), a, 2 * olcek};
    for (int i = 0; i < satir; ++i) {
        const int y0 = k.ilk + i * a;
        yazi_satiri(k.resim, 10 * olcek, 200 * olcek, y0 + 3 * olcek, y0 + 10 * olcek);  // body
        for (int x = 10; x < 200; x += 20)                                             // tall letters
            doldur(k.resim, x * olcek, y0, (x + 2) * olcek, y0 + 3 * olcek, 255);
        doldur(k.resim, 62 * olcek, y0 + 10 * olcek, 64 * olcek, y0 + 13 * olcek, 255);  // descender
        doldur(k.resim, 74 * olcek, y0 + 11 * olcek, 83 * olcek, y0 + 11 * olcek + olcek, 255);  // underscore
    }
    return k;
}

}  // namespace

TEST(OkuHazirlik, SikSatirlarTekerTekerBulunur) {
    // The chat's own pitch at the game's size, enlarged, and a small font.
    for (int olcek : {1, 2, 3}) {
        for (int satir : {2, 3, 6, 9}) {
            const SikKutu k = sik_kutu(satir, olcek);
            const auto bantlar = satirlari_bul(k.resim, 128);
            ASSERT_EQ(bantlar.size(), std::size_t(satir)) << "olcek " << olcek << ", " << satir << " satir";
            for (int i = 0; i < satir; ++i) {
                // Each band holds one line's body and nothing of another's.
                const int govde_ust = k.ilk + i * k.adim + 3 * olcek, govde_alt = govde_ust + 7 * olcek;
                EXPECT_LE(bantlar[i].ust, govde_ust) << i;
                EXPECT_GE(bantlar[i].alt, govde_alt) << i;
                if (i + 1 < satir) {
                    EXPECT_LT(bantlar[i].alt, govde_alt + k.adim - 7 * olcek) << i;
                }
            }
        }
    }
}

TEST(OkuHazirlik, SatirAdimiProfilinPeriyodudur) {
    std::vector<int> profil;
    for (int i = 0; i < 6; ++i)
        for (int y = 0; y < 15; ++y) profil.push_back(y < 2 ? 3 : y < 11 ? 80 : 6);
    EXPECT_EQ(satir_adimi(profil, EN_KISA_ADIM, EN_UZUN_ADIM), 15);
    // One line has no period; neither has an empty box.
    EXPECT_EQ(satir_adimi(std::vector<int>(profil.begin(), profil.begin() + 15), EN_KISA_ADIM, EN_UZUN_ADIM), 0);
    EXPECT_EQ(satir_adimi(std::vector<int>(40, 0), EN_KISA_ADIM, EN_UZUN_ADIM), 0);

    // Seven touching lines of a fixed-width font, 12 rows apart, in colours of unequal brightness
    // (the ink profile of a generated box): lines 1, 4 and 7 happen to match, so three pitches
    // correlate better than one. The pitch is still 12, not 36.
    const std::vector<int> yedi{
        85, 53, 214, 152, 191, 165, 169, 257, 30, 21, 3,   3,   25,  12,  135, 78,  116, 102, 109, 157, 27,
        7,  2,  5,   74,  42,  169, 131, 180, 157, 166, 218, 33,  7,   2,   2,   56,  33,  257, 170, 217, 198,
        221, 304, 46, 27, 11,  14,  66,  43,  137, 109, 135, 122, 136, 171, 40,  20,  20,  13,  40,  16,  96,
        70, 89, 75,  90, 125, 26,  17,  7,   9,   76,  41,  290, 206, 246, 227, 244, 321, 38,  18};
    EXPECT_EQ(satir_adimi(yedi, EN_KISA_ADIM, EN_UZUN_ADIM), 12);
}

TEST(OkuHazirlik, DokunanSatirlardaHerIsaretKendiSatirinda) {
    const SikKutu k = sik_kutu(3, 1);
    const auto bantlar = satirlari_bul(k.resim, 128);
    ASSERT_EQ(bantlar.size(), 3u);
    const auto sahip = satir_sahipleri(k.resim, 128, bantlar, 5);
    const auto kimin = [&](int x, int y) { return sahip[std::size_t(y) * k.resim.genislik + x]; };
    for (int i = 0; i < 2; ++i) {
        const int y0 = k.ilk + i * k.adim;
        EXPECT_EQ(kimin(62, y0 + 12), i) << "descender of line " << i;
        EXPECT_EQ(kimin(78, y0 + 11), i) << "underscore of line " << i;
        EXPECT_EQ(kimin(30, y0 + k.adim), i + 1) << "tall letter of line " << i + 1;
        EXPECT_EQ(kimin(60, y0 + k.adim + 5), i + 1);
    }
    EXPECT_EQ(kimin(5, 0), 0);  // a faint row just above the first line is its own

    // Lines 8 rows apart, the upper one with an underscore too dim to count as ink for its band (a
    // bright part of the scene behind it): it stays with its line, and the rows further out than the
    // overhang belong to no line.
    GriResim ayrik = duz(120, 60, 0);
    yazi_satiri(ayrik, 10, 100, 10, 20);
    yazi_satiri(ayrik, 10, 100, 28, 38);
    doldur(ayrik, 30, 21, 40, 22, 90);
    const auto ayrik_bantlar = satirlari_bul(ayrik, 128);
    ASSERT_EQ(ayrik_bantlar.size(), 2u);
    EXPECT_EQ(ayrik_bantlar[0].alt, 20);
    const auto ayrik_sahip = satir_sahipleri(ayrik, 64, ayrik_bantlar, 4);
    const auto ayrigin = [&](int x, int y) { return ayrik_sahip[std::size_t(y) * ayrik.genislik + x]; };
    EXPECT_EQ(ayrigin(35, 21), 0);
    EXPECT_EQ(ayrigin(35, 27), 1);
    EXPECT_EQ(ayrigin(35, 2), -1);
    EXPECT_EQ(ayrigin(35, 50), -1);
}

TEST(OkuHazirlik, HerBoydakiYaziModelinBoyunaGetirilir) {
    // Separate lines of strokes h px tall, bright on dark. The game's own sizes are read doubled;
    // rows far smaller or larger (an enlarged crop) come out at the network's 36 px.
    struct Durum {
        int h, beklenen;
    };
    for (const Durum d : {Durum{6, 36}, Durum{10, 20}, Durum{14, 28}, Durum{22, 44}, Durum{30, 36}, Durum{48, 36}}) {
        const int h = d.h;
        tarvix::Goruntu g{400, 5 * h + 20, std::vector<std::uint8_t>(std::size_t(400) * (5 * h + 20) * 3, 20)};
        for (int satir = 0; satir < 3; ++satir)
            for (int x = 10; x + 2 <= 300; x += 3 * std::max(2, h / 7))
                for (int y = 5 + satir * (h + h / 2); y < 5 + satir * (h + h / 2) + h; ++y)
                    for (int dx = 0; dx < std::max(2, h / 7); ++dx)
                        for (int c = 0; c < 3; ++c) g.rgb[(std::size_t(y) * 400 + x + dx) * 3 + c] = 230;
        const auto satirlar = satirlari_hazirla(g);
        ASSERT_EQ(satirlar.size(), 3u) << h;
        for (const auto& s : satirlar) {
            int ust = -1, alt = -1;
            for (int y = 0; y < s.sayfa.yukseklik; ++y)
                for (int x = 0; x < s.sayfa.genislik; ++x)
                    if (s.sayfa.at(x, y) < 128) {
                        if (ust < 0) ust = y;
                        alt = y;
                    }
            EXPECT_NEAR(alt - ust + 1, d.beklenen, 3) << h;
            // The page's pixels map back onto the line in the given image.
            EXPECT_NEAR(s.y0 + (ust + alt + 1) / 2.0 * s.olcek, (s.bant.ust + s.bant.alt) / 2.0, 2.0) << h;
        }
    }
}

namespace {

using Renk = std::array<std::uint8_t, 3>;

// A chat box as the game draws it, in miniature: `satir` rows of glyph-like strokes (2 px bars of
// x-height and cap height, a crossbar now and then) in `yazi`, `adim` px apart, over a scene that
// goes from `sahne` at the left to `sahne2` at the right with a fine texture; `cerceve` draws each
// glyph's 1 px dark rim, `golge` its drop shadow. Then the reader's crop step: enlarged by 2 with
// pixel repetition and framed by its black border.
struct Kutu {
    Renk sahne, sahne2, yazi;
    bool cerceve = false, golge = false;
    int satir = 6, adim = 13;
};

tarvix::Goruntu kutu_ciz(const Kutu& k) {
    const int g = 260, y = 8 + k.satir * k.adim;
    std::vector<int> cekirdek(std::size_t(g) * y, 0);
    for (int s = 0; s < k.satir; ++s) {
        const int taban = 4 + s * k.adim + 10;
        const int uzunluk = 120 + 97 * s % 120;  // lines of unequal length
        for (int x = 6, i = 0; x < uzunluk; x += 5, ++i) {
            const int boy = i % 3 == 0 ? 9 : 7;
            for (int yy = taban - boy; yy < taban; ++yy)
                for (int dx = 0; dx < 2; ++dx) cekirdek[std::size_t(yy) * g + x + dx] = 1;
            if (i % 4 == 1)
                for (int dx = 0; dx < 5; ++dx) cekirdek[std::size_t(taban - 4) * g + x + dx] = 1;
        }
    }
    tarvix::Goruntu r{g, y, std::vector<std::uint8_t>(std::size_t(g) * y * 3)};
    const auto koy = [&](int x, int yy, Renk c) {
        for (int i = 0; i < 3; ++i) r.rgb[(std::size_t(yy) * g + x) * 3 + i] = c[i];
    };
    for (int yy = 0; yy < y; ++yy)
        for (int x = 0; x < g; ++x) {
            Renk c;
            const int doku = ((x * 7 + yy * 13) % 11) - 5;
            for (int i = 0; i < 3; ++i)
                c[i] = std::uint8_t(std::clamp((k.sahne[i] * (g - x) + k.sahne2[i] * x) / g + doku, 0, 255));
            koy(x, yy, c);
        }
    const auto cekirdekte = [&](int x, int yy) {
        return x >= 0 && yy >= 0 && x < g && yy < y && cekirdek[std::size_t(yy) * g + x];
    };
    const Renk koyu{15, 12, 10};
    for (int yy = 0; yy < y; ++yy)
        for (int x = 0; x < g; ++x) {
            if (cekirdekte(x, yy)) continue;
            bool kenar = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) kenar = kenar || cekirdekte(x + dx, yy + dy);
            if ((k.cerceve && kenar) || (k.golge && cekirdekte(x - 1, yy - 1))) koy(x, yy, koyu);
        }
    for (int yy = 0; yy < y; ++yy)
        for (int x = 0; x < g; ++x)
            if (cekirdekte(x, yy)) koy(x, yy, k.yazi);
    return tarvix::goruntu::hazirla(r, 0, 0, g, y, 2, {tarvix::goruntu::Suzgec::en_yakin, 1.0, 20});
}

}  // namespace

TEST(OkuHazirlik, OyununGorunusundekiHerSatirBulunur) {
    // Each a box that the brightest channel's top-hat with one global threshold does not part into
    // its rows: the scene is as bright as the text, or the rims join the rows of tight chat.
    struct Durum {
        const char* ad;
        Kutu kutu;
    };
    const Durum durumlar[] = {
        {"cerceveli, parlak sahne", {{200, 215, 150}, {225, 200, 140}, {250, 250, 175}, true, false, 6, 12}},
        {"panelsiz, colde beyaz yazi", {{225, 190, 130}, {215, 185, 125}, {255, 255, 255}, false, false, 6, 14}},
        {"golgeli, renkli, panelsiz", {{150, 175, 90}, {210, 215, 220}, {120, 230, 250}, false, true, 7, 12}},
        {"cerceve ve golge, koyu panel", {{30, 28, 40}, {70, 60, 50}, {250, 250, 250}, true, true, 6, 12}},
    };
    for (const auto& d : durumlar) {
        const auto satirlar = satirlari_hazirla(kutu_ciz(d.kutu));
        ASSERT_EQ(satirlar.size(), std::size_t(d.kutu.satir)) << d.ad;
        for (int s = 0; s < d.kutu.satir; ++s) {
            // Row s stands between y 5 + s * adim and + 13 of the drawn box, behind a 20 px border,
            // enlarged twice.
            const double merkez = 2 * (20 + 4 + s * d.kutu.adim + 5);
            const auto& b = satirlar[std::size_t(s)].bant;
            EXPECT_NEAR((b.ust + b.alt) / 2.0, merkez, 4.0) << d.ad << " satir " << s;
        }
    }
}

namespace {

// How far the page `b` shows the glyphs of the reference page `a`: dark pixels of `a` that are dark
// in `b` too at the best of the small shifts (two bands may start a pixel or two apart), and the
// dark pixels of each.
struct Benzerlik {
    int ortak = 0, a_koyu = 0, b_koyu = 0;
};
Benzerlik benzerlik(const GriResim& a, const GriResim& b) {
    const auto koyu = [](const GriResim& r, int x, int y) {
        return x >= 0 && y >= 0 && x < r.genislik && y < r.yukseklik && r.at(x, y) < 128;
    };
    Benzerlik s;
    for (int y = 0; y < a.yukseklik; ++y)
        for (int x = 0; x < a.genislik; ++x) s.a_koyu += koyu(a, x, y);
    for (int y = 0; y < b.yukseklik; ++y)
        for (int x = 0; x < b.genislik; ++x) s.b_koyu += koyu(b, x, y);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int n = 0;
            for (int y = 0; y < a.yukseklik; ++y)
                for (int x = 0; x < a.genislik; ++x) n += koyu(a, x, y) && koyu(b, x + dx, y + dy);
            s.ortak = std::max(s.ortak, n);
        }
    return s;
}

}  // namespace

TEST(OkuHazirlik, YaziSahneyleAyniParlaklikta) {
    // Cyan text over bright grass, white text over a pale yellow desert: text and scene nearly alike
    // in luma, far apart in one colour channel. Each row's page must show the same glyphs as the
    // same box drawn white over a dark panel, not the scene's texture or nothing.
    const Kutu kolay{{20, 20, 30}, {25, 22, 30}, {250, 250, 250}, true, false, 4, 13};
    struct Durum {
        const char* ad;
        Renk sahne, yazi;
    };
    const Durum durumlar[] = {
        {"cim ustunde camgobegi", {150, 230, 90}, {95, 215, 235}},
        {"col ustunde beyaz", {255, 245, 140}, {245, 245, 245}},
    };
    const auto kolay_satirlar = satirlari_hazirla(kutu_ciz(kolay));
    ASSERT_EQ(kolay_satirlar.size(), 4u);
    for (const auto& d : durumlar) {
        Kutu zor = kolay;
        zor.sahne = zor.sahne2 = d.sahne;
        zor.yazi = d.yazi;
        const auto satirlar = satirlari_hazirla(kutu_ciz(zor));
        ASSERT_EQ(satirlar.size(), 4u) << d.ad;
        for (std::size_t s = 0; s < 4; ++s) {
            const auto [ortak, kolay_koyu, zor_koyu] = benzerlik(kolay_satirlar[s].sayfa, satirlar[s].sayfa);
            ASSERT_GT(kolay_koyu, 0);
            EXPECT_GT(ortak, 0.8 * kolay_koyu) << d.ad << " satir " << s;
            EXPECT_LT(zor_koyu, 1.3 * kolay_koyu) << d.ad << " satir " << s;
        }
    }
}

TEST(OkuHazirlik, CevrilenPikselYaziSayilir) {
    // A 2 px bar of the scene's own grey inside a 1 px dark rim, beside a lone dark speck.
    GriResim r = duz(20, 12, 200);
    doldur(r, 4, 2, 8, 10, 10);    // rim
    doldur(r, 5, 3, 7, 9, 200);    // the bar inside it
    doldur(r, 14, 5, 15, 6, 10);   // a speck of the scene
    const GriResim c = cevrili_yazi(r, 60, 2);
    for (int y = 3; y < 9; ++y)
        for (int x = 5; x < 7; ++x) EXPECT_EQ(c.at(x, y), 255) << x << "," << y;
    EXPECT_EQ(c.at(4, 5), 0);   // the rim itself
    EXPECT_EQ(c.at(11, 5), 0);  // open scene
    EXPECT_EQ(c.at(15, 5), 0);  // beside the speck: a rim on one side only
}

TEST(OkuHazirlik, CerceveliYaziSahneyleAyniRenkteyseCevrilenSayfaOkunur) {
    // Outlined grey-white text over a pale grey scene: no channel sets them well apart, the rims do,
    // and they fill much of the band. The enclosed page shows the glyphs of the same box drawn white over a dark panel; a box
    // without rims gets no enclosed page.
    const Kutu kolay{{20, 20, 30}, {25, 22, 30}, {250, 250, 250}, true, false, 4, 13};
    Kutu zor = kolay;
    zor.sahne = zor.sahne2 = {205, 205, 200};
    zor.yazi = {240, 240, 240};
    const auto kolay_satirlar = satirlari_hazirla(kutu_ciz(kolay));
    const auto satirlar = satirlari_hazirla(kutu_ciz(zor));
    ASSERT_EQ(kolay_satirlar.size(), 4u);
    ASSERT_EQ(satirlar.size(), 4u);
    for (std::size_t s = 0; s < 4; ++s) {
        ASSERT_FALSE(satirlar[s].cevrili_sayfa.piksel.empty()) << s;
        const auto [ortak, kolay_koyu, zor_koyu] = benzerlik(kolay_satirlar[s].sayfa, satirlar[s].cevrili_sayfa);
        EXPECT_GT(ortak, 0.7 * kolay_koyu) << s;
        EXPECT_LT(zor_koyu, 1.6 * kolay_koyu) << s;
    }
    Kutu duz_kutu = kolay;
    duz_kutu.cerceve = false;
    for (const auto& h : satirlari_hazirla(kutu_ciz(duz_kutu))) EXPECT_TRUE(h.cevrili_sayfa.piksel.empty());
}

namespace {

// One row of 2 px strokes over a flat scene: chat in columns 10-145, an item link in 150-285.
tarvix::Goruntu iki_renkli_satir(Renk sahne, Renk sohbet, Renk baglanti) {
    const int g = 300, y = 30;
    tarvix::Goruntu r{g, y, std::vector<std::uint8_t>(std::size_t(g) * y * 3, 0)};
    for (std::size_t p = 0; p < std::size_t(g) * y; ++p) std::copy(sahne.begin(), sahne.end(), &r.rgb[3 * p]);
    const auto serit = [&](int sol, int sag, Renk renk) {
        for (int x = sol; x + 2 <= sag; x += 5)
            for (int yy = 9; yy < 21; ++yy)
                for (int dx = 0; dx < 2; ++dx) std::copy(renk.begin(), renk.end(), &r.rgb[(std::size_t(yy) * g + x + dx) * 3]);
    };
    serit(10, 145, sohbet);
    serit(150, 285, baglanti);
    return r;
}

// Dark pixels of a page's left (chat) and right (link) halves.
std::array<int, 2> yarilar(const GriResim& s) {
    std::array<int, 2> n{};
    for (int y = 0; y < s.yukseklik; ++y)
        for (int x = 0; x < s.genislik; ++x) n[2 * x >= s.genislik] += s.at(x, y) < 128;
    return n;
}

}  // namespace

TEST(OkuHazirlik, IkiRenkliSatirAgSayfasindaButunKalir) {
    // A row of two colours: chat, then an item link of its own colour. The network's page must show
    // both halves alike: one source that sets only one of them off the scene (luma for a violet link
    // beside white chat; the blue channel, brightest for a pale blue link, where yellow chat is as
    // dark as an olive scene) would lose the other.
    struct Durum {
        const char* ad;
        Renk sahne, sohbet, baglanti;
    };
    const Durum durumlar[] = {
        {"koyu panelde beyaz sohbet, mor baglanti", {25, 25, 30}, {245, 245, 245}, {170, 40, 250}},
        {"zeytin sahnede sari sohbet, mavi baglanti", {60, 60, 20}, {240, 220, 30}, {170, 200, 255}},
    };
    for (const auto& d : durumlar) {
        const auto ag =
            satirlari_hazirla(iki_renkli_satir(d.sahne, d.sohbet, d.baglanti), SayfaKaynagi::sohbet_agi);
        ASSERT_EQ(ag.size(), 1u) << d.ad;
        const auto [sohbet, baglanti] = yarilar(ag[0].sayfa);
        EXPECT_GT(sohbet, 0.8 * baglanti) << d.ad;
        EXPECT_GT(baglanti, 0.8 * sohbet) << d.ad;
    }
    // Tesseract's pages stay on luma, which its model reads best, violet link and all.
    const auto tesseract = satirlari_hazirla(iki_renkli_satir(durumlar[0].sahne, durumlar[0].sohbet, durumlar[0].baglanti));
    ASSERT_EQ(tesseract.size(), 1u);
    const auto [t_sohbet, t_baglanti] = yarilar(tesseract[0].sayfa);
    EXPECT_LT(t_baglanti, 0.2 * t_sohbet);
}

TEST(OkuHazirlik, CekirdeklerHicbirKaynaktaAyrilmazsaEnParlakPikseller) {
    // Text no brighter than the scene in any channel, apart from its colour, with a fleck in each
    // glyph that only the blue channel shows (orange text over an orange scene): most of its cores
    // stand out in no source. The network's page then follows the brightest pixels, as Tesseract's
    // does, rather than the brightest channel, in which the row comes out blank.
    const int g = 300, y = 30;
    tarvix::Goruntu r{g, y, std::vector<std::uint8_t>(std::size_t(g) * y * 3, 0)};
    const Renk sahne{200, 150, 100}, yazi{200, 100, 100}, parilti{150, 150, 190};
    for (std::size_t p = 0; p < std::size_t(g) * y; ++p) std::copy(sahne.begin(), sahne.end(), &r.rgb[3 * p]);
    for (int x = 10; x + 2 <= 285; x += 5)
        for (int yy = 9; yy < 21; ++yy)
            for (int dx = 0; dx < 2; ++dx) {
                const Renk& renk = yy == 14 ? parilti : yazi;
                std::copy(renk.begin(), renk.end(), &r.rgb[(std::size_t(yy) * g + x + dx) * 3]);
            }
    const auto ag = satirlari_hazirla(r, SayfaKaynagi::sohbet_agi);
    const auto tesseract = satirlari_hazirla(r);
    ASSERT_EQ(ag.size(), 1u);
    ASSERT_EQ(tesseract.size(), 1u);
    const auto [t_sol, t_sag] = yarilar(tesseract[0].sayfa);
    ASSERT_GT(t_sol + t_sag, 0);
    EXPECT_EQ(ag[0].sayfa.piksel, tesseract[0].sayfa.piksel);
}

TEST(OkuHazirlik, DevamSatirininSoluUstSatirinAltCizgisiDegil) {
    // Touching lines at a 24 px pitch, bright on dark; line 0 has underscores from its left end on
    // that hang from its body into line 1's top rows, and line 1 is a continuation indented to
    // column 100. Its box starts at its own text, so that the parser sees the indent.
    const int g = 480, y = 4 * 24 + 8;
    tarvix::Goruntu r{g, y, std::vector<std::uint8_t>(std::size_t(g) * y * 3, 20)};
    const auto doldur_rgb = [&](int sol, int ust, int sag, int alt) {
        for (int yy = ust; yy < alt; ++yy)
            for (int x = sol; x < sag; ++x)
                for (int c = 0; c < 3; ++c) r.rgb[(std::size_t(yy) * g + x) * 3 + c] = 230;
    };
    for (int i = 0; i < 4; ++i) {
        const int y0 = 4 + i * 24, sol = i == 1 ? 100 : 20;
        for (int x = sol; x + 4 <= 400; x += 10) doldur_rgb(x, y0 + 6, x + 4, y0 + 20);  // body
        for (int x = sol; x + 4 <= 400; x += 40) doldur_rgb(x, y0, x + 4, y0 + 6);       // tall letters
    }
    doldur_rgb(20, 4 + 20, 200, 4 + 26);  // line 0's underscores, from its body into line 1's rows
    const auto satirlar = satirlari_hazirla(r);
    ASSERT_EQ(satirlar.size(), 4u);
    EXPECT_NEAR(satirlar[0].bant.sol, 20, 2);
    EXPECT_NEAR(satirlar[1].bant.sol, 100, 2);
    EXPECT_NEAR(satirlar[2].bant.sol, 20, 2);
}
