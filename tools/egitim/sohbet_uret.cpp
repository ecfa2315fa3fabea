// Synthetic chat for training the chat recognition model, in two looks. The plain look: coloured
// lines of small sans-serif or fixed-width text, regular or bold, anti-aliased or not, some with a
// drop shadow, spaced from touching to loose, over a dark scene with soft blobs and often a
// translucent chat panel, some drawn smaller and enlarged. The game's own look (oyun_gorunumu.h):
// Tahoma and look-alikes at 11-13 px, glyphs and words spaced tight to loose, channel and item-link
// colours, outline (most often) and shadow, bright and dark scenes with or without the panel, scales
// to 2.0, JPEG. Names mix digits, underscores and capitals inside. Boxes go through the reader's own
// crop and row preparation, and every row page is written with its text as PNG, .gt.txt and a line
// box file for Tesseract's lstm.train.
//
//   sohbet_uret [--kutu] [--ag] [--oyun|--duz] CIKTI_KLASORU RESIM_SAYISI TOHUM KELIME_LISTESI
//
// With --ag the row pages are written as the recognition network reads them (oku_ag_girdi.h),
// with their text and no box file, for tools/egitim/ag.
//
// Six boxes in ten are in the game's look; --oyun draws only that look, --duz only the plain one.
// With --kutu it writes the chat boxes themselves instead (NNN.png, a truth.json like the sample
// folders' and rows.json, the rows drawn in each box), for tools/bench/ocr_bench.py --ornekler: a
// check folder of the training's kind, drawn from another seed, on which the reader's own settings
// can be chosen without looking at the samples.
//
// Lines are made up from the word list and random tokens (names, numbers, Arabizi-like words,
// abbreviations), never taken from any test image. A box whose rows the preparation does not find
// one for one is skipped, so that no page gets the wrong text.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "capture/ayristir.h"
#include "capture/goruntu.h"
#include "capture/oku_ag_girdi.h"
#include "capture/oku_hazirlik.h"
#include "capture/resim_oku.h"
#include "core/json_dosya.h"
#include "core/kanallar.h"
#include "tools/egitim/oyun_gorunumu.h"

namespace {

using tarvix::egitim::Rastgele;
using tarvix::egitim::yazi_tura;
using tarvix::egitim::zar;
template <typename T>
const T& sec(Rastgele& r, const std::vector<T>& v) { return v[static_cast<std::size_t>(zar(r, 0, int(v.size()) - 1))]; }

const std::string KUCUK = "abcdefghijklmnopqrstuvwxyz";
const std::string BUYUK = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string SESSIZ = "bcdfghjklmnpqrstvwxz";
// Short forms of MMO chat in general use.
const std::vector<std::string> OYUNCU_DILI{"wts", "wtb", "wtt", "WTS", "WTB", "lf", "lfg", "lfm", "lf1m", "lf2m",
                                           "pm", "ty", "np", "gg", "kk", "brb", "afk", "plz", "pls", "lvl",
                                           "hp", "mp", "sp", "exp", "ss", "+1", "ok", "xD", "lol", "omg"};

std::string harfler(Rastgele& r, const std::string& kume, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kume[static_cast<std::size_t>(zar(r, 0, int(kume.size()) - 1))];
    return s;
}

class Metinci {
public:
    Metinci(Rastgele& r, std::vector<std::string> kelimeler) : r_(r), kelimeler_(std::move(kelimeler)) {
        for (const std::string& k : kelimeler_)
            if (k.size() <= 3) kisalar_.push_back(k);
    }

    std::string isim() {
        std::string s;
        const int tur = zar(r_, 0, 5);
        if (tur == 0) {
            s = harfler(r_, BUYUK, 1) + harfler(r_, KUCUK, zar(r_, 2, 8));
        } else if (tur == 1) {
            s = buyuk_harfle(kelime()) + buyuk_harfle(kelime());
        } else {
            s = buyuk_harfle(kelime());
        }
        // Names that open with a capital I before small letters (Ilker, Irmak): the font draws the
        // I and the l as the same bar.
        if (yazi_tura(r_, 0.08)) s = "I" + harfler(r_, KUCUK, zar(r_, 2, 6));
        if (s.size() > 12) s.resize(12);
        const int ek = zar(r_, 0, 7);
        if (ek == 0) s += std::to_string(zar(r_, 0, 999));
        if (ek == 1) s += "_" + harfler(r_, yazi_tura(r_, 0.5) ? BUYUK : KUCUK, zar(r_, 0, 3));
        if (ek == 2) s += std::to_string(zar(r_, 0, 9));
        if (ek == 3 && s.size() > 3) s[0] = BUYUK[static_cast<std::size_t>(zar(r_, 0, 25))];
        if (ek == 4) s += yazi_tura(r_, 0.5) ? karisik() : "_" + karisik();
        if (ek == 5 && s.size() > 3)  // a capital inside the name
            s[static_cast<std::size_t>(zar(r_, 1, int(s.size()) - 1))] = BUYUK[static_cast<std::size_t>(zar(r_, 0, 25))];
        if (yazi_tura(r_, 0.35)) s = oyuncu_bicimi(s);
        return s;
    }

    // An item link as the game inserts it: capitalised words in brackets.
    std::string esya() {
        std::string s = "[" + buyuk_harfle(kelime());
        const int n = zar(r_, 0, 2);
        for (int i = 0; i < n; ++i) s += (yazi_tura(r_, 0.3) ? " of " : " ") + buyuk_harfle(kelime());
        if (yazi_tura(r_, 0.25)) s += " +" + std::to_string(zar(r_, 1, 12));
        return s + "]";
    }

    std::string mesaj(int en_az, int en_cok) {
        const int n = zar(r_, en_az, en_cok);
        std::string s;
        for (int i = 0; i < n; ++i) {
            if (!s.empty()) s += ' ';
            s += jeton();
        }
        if (yazi_tura(r_, 0.2)) s += sec(r_, std::vector<std::string>{"?", "!", ".", "..", "!!", "?!", " :)", " :D"});
        return s;
    }

    std::string cumle() {
        std::string s = buyuk_harfle(kelime());
        const int n = zar(r_, 3, 9);
        for (int i = 0; i < n; ++i)
            s += ' ' + (yazi_tura(r_, 0.15) ? sayi() : yazi_tura(r_, 0.3) ? kisa_kelime() : kelime());
        return s + sec(r_, std::vector<std::string>{".", ".", "!", ""});
    }

private:
    static std::string buyuk_harfle(std::string s) {
        if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
        return s;
    }
    const std::string& kelime() { return sec(r_, kelimeler_); }
    // A word list holds few short words, where a third of the words of chat have at most three
    // letters; blanks between them are the ones tight spacing loses.
    const std::string& kisa_kelime() { return kisalar_.empty() ? kelime() : sec(r_, kisalar_); }

    // How players dress their names: mixed case, letters as digits, underscores and tags.
    std::string oyuncu_bicimi(std::string s) {
        static const std::string HARF = "aeiostbgh", RAKAM = "4310578967";
        for (char& c : s) {
            const auto yer = HARF.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            if (yer != std::string::npos && yazi_tura(r_, 0.3)) c = RAKAM[yer];
            else if (std::isalpha(static_cast<unsigned char>(c)) && yazi_tura(r_, 0.2))
                c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
        }
        switch (zar(r_, 0, 4)) {
            case 0: return "xX_" + s + "_Xx";
            case 1: return s + "_" + buyuk_harfle(kelime()).substr(0, 5);
            case 2: return "_" + s + "_";
            default: return s;
        }
    }

    // Letters that the small font draws nearly alike (bars, round and tailed shapes) among others,
    // so that the model learns them from their glyphs rather than from words.
    std::string benzer_harfler() {
        static const std::string BENZER = "Iil1tfgq9yjrnmcoe";
        std::string s;
        const int n = zar(r_, 2, 6);
        for (int i = 0; i < n; ++i)
            s += yazi_tura(r_, 0.6) ? BENZER[static_cast<std::size_t>(zar(r_, 0, int(BENZER.size()) - 1))]
                                    : KUCUK[static_cast<std::size_t>(zar(r_, 0, 25))];
        return s;
    }

    // Digits and the letters the small font draws like them (5 and S, 0 and O, 1, l and I, 8 and B,
    // 2 and Z, 9 and g), mixed as players mix them in names and codes.
    std::string karisik() {
        static const std::string KARISIK = "5S0O1lI8B2Z9gqo3E6b7T4Asz";
        std::string s;
        const int n = zar(r_, 2, 7);
        for (int i = 0; i < n; ++i) s += KARISIK[static_cast<std::size_t>(zar(r_, 0, int(KARISIK.size()) - 1))];
        return s;
    }

    std::string sayi() {
        std::string s = std::to_string(zar(r_, 0, yazi_tura(r_, 0.5) ? 99 : 99999));
        if (yazi_tura(r_, 0.15)) s += "k";
        if (yazi_tura(r_, 0.1)) s = "+" + std::to_string(zar(r_, 1, 12));
        return s;
    }

    std::string jeton() {
        const int t = zar(r_, 0, 99);
        if (t < 58) {
            std::string k = yazi_tura(r_, 0.35) ? kisa_kelime() : kelime();
            if (yazi_tura(r_, 0.08)) k = buyuk_harfle(k);
            if (yazi_tura(r_, 0.05)) std::transform(k.begin(), k.end(), k.begin(), [](char c) { return char(std::toupper(c)); });
            if (yazi_tura(r_, 0.06)) k += sec(r_, std::vector<std::string>{",", ".", "?", "!", ":", ";", "'s"});
            return k;
        }
        if (t < 66) return harfler(r_, SESSIZ, zar(r_, 1, 4));                 // abbreviations
        if (t < 68) return benzer_harfler();
        if (t < 70) return karisik();
        if (t < 80) return sayi();
        if (t < 90) {                                                           // Arabizi-like
            std::string k = kelime();
            const int n = zar(r_, 1, 2);
            for (int i = 0; i < n && !k.empty(); ++i)
                k[static_cast<std::size_t>(zar(r_, 0, int(k.size()) - 1))] = "23578"[zar(r_, 0, 4)];
            return k;
        }
        if (t < 93) return harfler(r_, BUYUK, zar(r_, 2, 4));
        if (t < 96) return yazi_tura(r_, 0.5) ? esya() : sec(r_, OYUNCU_DILI) + (yazi_tura(r_, 0.3) ? sayi() : "");
        return sec(r_, std::vector<std::string>{"(", ")", "[", "]", "-", "/", "&", "%", "#", "@", "*", "=", "<",
                                                ">", "~", "$", "\"", "'", "+", "_", "{", "}"}) +
               (yazi_tura(r_, 0.5) ? kelime() : std::string());
    }

    Rastgele& r_;
    std::vector<std::string> kelimeler_;
    std::vector<std::string> kisalar_;
};

struct Yazi {
    std::string metin;
    int girinti = 0;
    std::string kanal;  // "" for a line without a channel
};

std::vector<Yazi> satirlar_uret(Rastgele& r, Metinci& m, int n) {
    std::vector<Yazi> v;
    std::vector<std::string> kanallar;
    for (auto k : tarvix::ayristir_ic::KANALLAR) kanallar.emplace_back(k);
    for (int i = 0; i < n; ++i) {
        const int t = zar(r, 0, 99);
        if (t < 62) {
            const std::string kanal = sec(r, kanallar);
            v.push_back({m.isim() + "(" + kanal + "):" + m.mesaj(1, 9), 0, kanal});
        } else if (t < 72) {
            v.push_back({m.isim() + ":" + m.mesaj(1, 8), 0, "All"});
        } else if (t < 88) {
            v.push_back({m.cumle(), 0, ""});
        } else {  // continuation of a long line, in the colour of the line above
            v.push_back({m.mesaj(3, 10), zar(r, 12, 30), v.empty() ? "" : v.back().kanal});
        }
    }
    return v;
}

QImage sahne(Rastgele& r, int g, int y) {
    QImage img(g, y, QImage::Format_RGB32);
    img.fill(QColor(zar(r, 0, 45), zar(r, 0, 45), zar(r, 0, 55)));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int lekeler = zar(r, 0, 12);
    for (int i = 0; i < lekeler; ++i) {
        const QPointF merkez(zar(r, 0, g), zar(r, 0, y));
        const double yaricap = zar(r, 20, 110);
        tarvix::egitim::leke_ciz(p, r, merkez, yaricap, QColor::fromHsv(zar(r, 0, 359), zar(r, 60, 255), zar(r, 40, 200)));
    }
    return img;
}

// The game's chat panel: a dark, translucent band behind the text, at times with faint lines.
void panel_ciz(Rastgele& r, QImage& img) {
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(zar(r, 0, 30), zar(r, 0, 30), zar(r, 0, 40), zar(r, 90, 210)));
    if (yazi_tura(r, 0.3)) {
        const int aralik = zar(r, 2, 5);
        p.setPen(QColor(0, 0, 0, zar(r, 30, 90)));
        for (int y = 0; y < img.height(); y += aralik) p.drawLine(0, y, img.width(), y);
    }
}

// Words taken off the end of each row until it fits `genislik` pixels in `font`: the truth holds
// only what is drawn inside the box.
void sigdir(std::vector<Yazi>& satirlar, const QFont& font, int genislik) {
    const QFontMetricsF olcu(font);
    for (Yazi& y : satirlar) {
        while (4 + y.girinti + olcu.horizontalAdvance(QString::fromStdString(y.metin)) + 2 > genislik) {
            const auto bosluk = y.metin.find_last_of(' ');
            if (bosluk == std::string::npos || bosluk == 0) break;
            y.metin.resize(bosluk);
            // An item link cut in half would leave a bracket without its pair.
            const auto ac = y.metin.find_last_of('[');
            if (ac != std::string::npos && y.metin.find(']', ac) == std::string::npos) y.metin.resize(ac);
            while (!y.metin.empty() && y.metin.back() == ' ') y.metin.pop_back();
        }
    }
}

// A box drawn `olcek` times smaller, as the game draws it on a scaled desktop, enlarged back.
tarvix::Goruntu olcekle(Rastgele& r, const QImage& img, double olcek) {
    tarvix::Goruntu kare = *tarvix::goruntuye_cevir(img);
    if (olcek <= 1) return kare;
    return tarvix::goruntu::boyutlandir(
        kare, static_cast<int>(std::lround(kare.genislik * olcek)), static_cast<int>(std::lround(kare.yukseklik * olcek)),
        yazi_tura(r, 0.5) ? tarvix::goruntu::Suzgec::bilineer : tarvix::goruntu::Suzgec::bikubik);
}

// The plain look: lines of one random bright colour each, some with a drop shadow, over a dark
// scene with soft blobs and often a translucent panel.
tarvix::Goruntu duz_kutu(Rastgele& r, const std::vector<QString>& aileler, std::vector<Yazi>& satirlar) {
    QFont font(sec(r, aileler));
    // A scaled desktop: the box is drawn at 1/1.25 or 1/1.5 of its size and enlarged back.
    const double olcek = yazi_tura(r, 0.3) ? (yazi_tura(r, 0.5) ? 1.25 : 1.5) : 1.0;
    font.setPixelSize(olcek > 1 ? zar(r, 9, 13) : zar(r, 10, 16));
    if (yazi_tura(r, 0.25)) font.setBold(true);
    const bool keskin = yazi_tura(r, 0.35);
    font.setStyleStrategy(keskin ? QFont::NoAntialias : QFont::PreferAntialias);
    if (yazi_tura(r, 0.5)) font.setHintingPreference(QFont::PreferFullHinting);
    const bool golge = yazi_tura(r, 0.3);
    // From touching lines (a real game's tight chat) to loose ones.
    const int aralik = font.pixelSize() + (yazi_tura(r, 0.4) ? zar(r, 1, 4) : zar(r, 2, 7));
    const int n = static_cast<int>(satirlar.size());
    const int genislik = static_cast<int>(std::lround(sec(r, std::vector<int>{700, 900, 1000}) / olcek));
    sigdir(satirlar, font, genislik);
    QImage img = sahne(r, genislik, aralik * n + zar(r, 4, 12));
    if (yazi_tura(r, 0.6)) panel_ciz(r, img);
    QPainter p(&img);
    p.setFont(font);
    for (int s = 0; s < n; ++s) {
        const QPointF yer(4 + satirlar[s].girinti, 3 + aralik * s + font.pixelSize());
        const QString metin = QString::fromStdString(satirlar[s].metin);
        if (golge) {
            p.setPen(QColor(0, 0, 0));
            p.drawText(yer + QPointF(1, 1), metin);
        }
        p.setPen(QColor::fromHsv(zar(r, 0, 359), zar(r, 0, 200), zar(r, 170, 255)));
        p.drawText(yer, metin);
    }
    p.end();
    return olcekle(r, img, olcek);
}

// The game's own look: Tahoma-like 11-13 px text, often without anti-aliasing, in the channel's
// colour with item links of their own colour, outlined or shadowed, over a bright or dark scene
// with a translucent panel or none, on desktops scaled up to 2, captured as JPEG of 70 to 90.
tarvix::Goruntu oyun_kutusu(Rastgele& r, const std::vector<QString>& aileler, std::vector<Yazi>& satirlar) {
    using namespace tarvix::egitim;
    QFont font(yazi_tura(r, 0.5) ? aileler.front() : sec(r, aileler));
    font.setPixelSize(zar(r, 11, 13));
    if (yazi_tura(r, 0.25)) font.setBold(true);
    font.setStyleStrategy(yazi_tura(r, 0.55) ? QFont::NoAntialias : QFont::PreferAntialias);
    if (yazi_tura(r, 0.5)) font.setHintingPreference(QFont::PreferFullHinting);
    const double olcek = sec(r, std::vector<double>{1.0, 1.0, 1.25, 1.5, 1.75, 2.0});
    Efekt efekt = sec(r, std::vector<Efekt>{Efekt::yok, Efekt::golge, Efekt::cerceve, Efekt::cerceve,
                                                  Efekt::cerceve, Efekt::cerceve_golge});
    // Clients space their glyphs and words from touching to loose.
    if (yazi_tura(r, 0.3)) font.setLetterSpacing(QFont::AbsoluteSpacing, sec(r, std::vector<double>{-0.5, 0.5, 1.0}));
    if (yazi_tura(r, 0.35)) font.setWordSpacing(sec(r, std::vector<double>{-1.5, -1.0, -1.0, 1.0, 2.0, 3.0}));
    const int aralik = font.pixelSize() + zar(r, 1, 4);
    const int n = static_cast<int>(satirlar.size());
    const int genislik = zar(r, 460, 680);
    sigdir(satirlar, font, genislik);
    const bool parlak = yazi_tura(r, 0.65);
    const bool panel = yazi_tura(r, 0.75);
    QImage img = oyun_sahnesi(r, genislik, aralik * n + zar(r, 6, 14), parlak);
    if (panel) oyun_paneli(r, img);
    // With no panel over a bright scene the game's text always has its dark rim.
    if (efekt == Efekt::yok && parlak && !panel) efekt = Efekt::cerceve;
    const QColor baglanti = baglanti_rengi(r);
    for (int s = 0; s < n; ++s) {
        const QPointF yer(4 + satirlar[s].girinti, 4 + aralik * s + font.pixelSize());
        satir_ciz(img, font, yer, parcalara_bol(satirlar[s].metin, kanal_rengi(r, satirlar[s].kanal), baglanti), efekt);
    }
    tarvix::Goruntu kare = olcekle(r, img, olcek);
    if (yazi_tura(r, 0.85)) {
        const QImage buyuk(kare.rgb.data(), kare.genislik, kare.yukseklik, kare.genislik * 3, QImage::Format_RGB888);
        kare = *tarvix::goruntuye_cevir(jpeg_gibi(buyuk, zar(r, 70, 90)));
    }
    return kare;
}

// The truth of a drawn box in the sample folders' form: what the parser makes of each drawn line,
// an indented row joined to the message above it as the reader joins it.
tarvix::Json kutu_dogrusu(const std::vector<Yazi>& satirlar) {
    tarvix::Json dogru = tarvix::Json::array();
    for (const Yazi& y : satirlar) {
        if (y.girinti > 0 && !dogru.empty()) {
            dogru.back()["mesaj"] = dogru.back()["mesaj"].get<std::string>() + ' ' + y.metin;
            continue;
        }
        const tarvix::Satir st = tarvix::_ayristir(y.metin, 1.0);
        dogru.push_back({{"isim", st.isim ? tarvix::Json(*st.isim) : tarvix::Json(nullptr)},
                         {"kanal", st.kanal ? tarvix::Json(*st.kanal) : tarvix::Json(nullptr)},
                         {"mesaj", st.mesaj}});
    }
    return dogru;
}

// The plain small-letter words of at most ten letters of a word list.
std::vector<std::string> kelime_listesi(const char* yol) {
    std::vector<std::string> kelimeler;
    std::ifstream f(yol);
    for (std::string k; std::getline(f, k);) {
        const bool duz = !k.empty() && k.size() <= 10 &&
                         std::all_of(k.begin(), k.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (duz) kelimeler.push_back(k);
    }
    return kelimeler;
}

// One training row: the page as PNG, its text, and a line box file for Tesseract's lstm.train;
// nothing for an empty page. Whether it wrote one.
bool sayfa_yaz(const tarvix::oku::GriResim& ham, const std::string& ad, const std::string& metin, bool ag) {
    const tarvix::oku::GriResim sayfa = ag ? tarvix::oku::ag_girdisi(ham) : ham;
    if (sayfa.piksel.empty()) return false;
    QImage(sayfa.piksel.data(), sayfa.genislik, sayfa.yukseklik, sayfa.genislik, QImage::Format_Grayscale8)
        .save(QString::fromStdString(ad + ".png"));
    std::ofstream(ad + ".gt.txt") << metin << "\n";
    if (ag) return true;
    // One box for the whole line, then the end-of-line tab: Tesseract's line box format.
    std::ofstream(ad + ".box") << "WordStr 0 0 " << sayfa.genislik << ' ' << sayfa.yukseklik << " 0 #" << metin
                               << "\n\t 0 0 " << sayfa.genislik << ' ' << sayfa.yukseklik << " 0\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bool kutu_kipi = false;
    bool ag_kipi = false;
    double oyun_payi = 0.6;  // boxes in the game's own look; the rest in the plain look
    for (; argc > 1 && std::string(argv[1]).rfind("--", 0) == 0; --argc, ++argv) {
        const std::string secenek = argv[1];
        if (secenek == "--kutu") kutu_kipi = true;
        else if (secenek == "--ag") ag_kipi = true;
        else if (secenek == "--oyun") oyun_payi = 1.0;
        else if (secenek == "--duz") oyun_payi = 0.0;
    }
    if (argc < 5) {
        std::fprintf(stderr, "kullanim: sohbet_uret [--kutu] [--ag] [--oyun|--duz] CIKTI_KLASORU RESIM_SAYISI TOHUM KELIME_LISTESI\n");
        return 2;
    }
    const std::string klasor = argv[1];
    const int sayi = std::atoi(argv[2]);
    Rastgele r(static_cast<unsigned>(std::atoi(argv[3])));
    const std::vector<std::string> kelimeler = kelime_listesi(argv[4]);
    if (kelimeler.empty()) {
        std::fprintf(stderr, "kelime listesi bos\n");
        return 2;
    }
    Metinci metinci(r, kelimeler);
    const std::vector<QString> aileler{"DejaVu Sans",           "Liberation Sans",    "Nimbus Sans",
                                       "DejaVu Sans Condensed", "Nimbus Sans Narrow", "URW Gothic",
                                       "Liberation Sans Narrow", "DejaVu Sans Mono", "Liberation Mono"};
    const std::vector<QString> oyun_aileleri = tarvix::egitim::oyun_fontlari();
    // The preparation the reader sees with the default border and no contrast step.
    const tarvix::goruntu::Hazirlik hazirlik{tarvix::goruntu::Suzgec::en_yakin, 1.0, 20};

    int yazilan = 0, atlanan = 0;
    tarvix::Json dogrular = tarvix::Json::object();  // --kutu: each box's lines
    tarvix::Json satir_sayilari = tarvix::Json::object();  // --kutu: each box's drawn rows
    for (int i = 0; i < sayi; ++i) {
        const int n = zar(r, 4, 12);
        auto satirlar = satirlar_uret(r, metinci, n);
        const tarvix::Goruntu kare = yazi_tura(r, oyun_payi) ? oyun_kutusu(r, oyun_aileleri, satirlar)
                                                             : duz_kutu(r, aileler, satirlar);
        if (kutu_kipi) {
            char ad[16];
            std::snprintf(ad, sizeof ad, "%03d.png", i);
            QImage(kare.rgb.data(), kare.genislik, kare.yukseklik, kare.genislik * 3, QImage::Format_RGB888)
                .save(QString::fromStdString(klasor + "/" + ad));
            dogrular[ad] = kutu_dogrusu(satirlar);
            satir_sayilari[ad] = satirlar.size();
            ++yazilan;
            continue;
        }
        const tarvix::Goruntu hazir = tarvix::goruntu::hazirla(kare, 0, 0, kare.genislik, kare.yukseklik, 2, hazirlik);
        const auto sayfalar = tarvix::oku::satirlari_hazirla(hazir, tarvix::oku::SayfaKaynagi::sohbet_agi);
        if (static_cast<int>(sayfalar.size()) != n) {
            ++atlanan;
            continue;
        }
        for (int s = 0; s < n; ++s) {
            // Both pages the reader may read of a row: the outlined row's enclosed page too.
            const auto& hs = sayfalar[static_cast<std::size_t>(s)];
            const std::string ad = klasor + "/s" + std::to_string(i) + "_" + std::to_string(s);
            yazilan += sayfa_yaz(hs.sayfa, ad, satirlar[s].metin, ag_kipi);
            yazilan += sayfa_yaz(hs.cevrili_sayfa, ad + "c", satirlar[s].metin, ag_kipi);
        }
    }
    if (kutu_kipi) {
        std::ofstream(klasor + "/truth.json") << dogrular.dump(1) << "\n";
        std::ofstream(klasor + "/rows.json") << satir_sayilari.dump(1) << "\n";
        std::printf("%d kutu yazildi\n", yazilan);
        return 0;
    }
    std::printf("%d satir yazildi, %d kutu atlandi\n", yazilan, atlanan);
    return 0;
}
