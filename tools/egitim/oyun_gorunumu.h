#pragma once
// How a Silkroad-like client draws its chat, for the training generator: text in the channel's
// colour with a dark one-pixel outline or a drop shadow, item links in a colour of their own, over
// a bright or dark 3D scene under a translucent panel or none, captured lossy. Drawing only.

#include <random>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace tarvix::egitim {

using Rastgele = std::mt19937;

int zar(Rastgele& r, int a, int b);
bool yazi_tura(Rastgele& r, double p);

enum class Efekt { yok, golge, cerceve, cerceve_golge };

// One drawn piece of a row and its colour.
struct Parca {
    std::string metin;
    QColor renk;
};

// The colour the game gives a channel's lines ("" for a system line), jittered a little.
QColor kanal_rengi(Rastgele& r, const std::string& kanal);

// The row cut into pieces: bracketed item links in `baglanti`, the rest in `renk`.
std::vector<Parca> parcalara_bol(const std::string& metin, const QColor& renk, const QColor& baglanti);

// The colour of item links in a box.
QColor baglanti_rengi(Rastgele& r);

// A soft blob of the scene: `renk` at a random opacity, solid to 0.4 or 0.85 of the radius, then
// fading out.
void leke_ciz(QPainter& p, Rastgele& r, QPointF merkez, double yaricap, QColor renk);

// A game scene of g x y pixels: grass, sky, snow, desert, lava, town or night, with texture.
QImage oyun_sahnesi(Rastgele& r, int g, int y, bool parlak);

// The translucent chat panel (opacity 0.3 to 0.7, at times darker toward the bottom).
void oyun_paneli(Rastgele& r, QImage& img);

// The pieces of one row from `yer` (the baseline's start) with the glyph effect.
void satir_ciz(QImage& img, const QFont& font, QPointF yer, const std::vector<Parca>& parcalar, Efekt efekt);

// The image saved as JPEG of `kalite` and loaded back: a lossy capture.
QImage jpeg_gibi(const QImage& img, int kalite);

// The game's own interface fonts and look-alikes installed here: Tahoma and Tahoma Bold of Wine's
// fonts (fonts-wine), Verdana/Tahoma-like sans families. Loads the Wine files when they exist.
std::vector<QString> oyun_fontlari();

}  // namespace tarvix::egitim
