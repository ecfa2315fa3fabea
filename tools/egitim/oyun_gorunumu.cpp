/*
 * Paints made-up game pictures with chat text on them: a random scene, a dark translucent panel
 * over it, then lines of coloured pieces, and if wanted the marks of JPEG compression. The
 * background must be painted before the panel and the text, because each step draws over the
 * pixels already in the image. Colours and shapes are drawn from one generator passed by
 * reference, so every draw moves on the state that later ones use. A line is first cut into pieces
 * with their colours, and the drawing step then sets these side by side.
 */
#include "tools/egitim/oyun_gorunumu.h"

#include <algorithm>
#include <array>

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace tarvix::egitim {

// Both ends are included, and a must not be greater than b.
int zar(Rastgele& r, int a, int b) { return std::uniform_int_distribution<int>(a, b)(r); }
bool yazi_tura(Rastgele& r, double p) { return std::bernoulli_distribution(p)(r); }

namespace {

// Shifts a base colour a little. Adding 360 before the remainder keeps the hue from going
// negative: 0 with a shift of -8 becomes 352. Saturation and value are clamped instead, so a value
// of 250 ends between 235 and 255.
QColor oynat(Rastgele& r, int h, int s, int v) {
    return QColor::fromHsv((h + zar(r, -8, 8) + 360) % 360, std::clamp(s + zar(r, -25, 25), 0, 255),
                           std::clamp(v + zar(r, -15, 15), 0, 255));
}

}  // namespace

// Names are compared exactly, case included, and any other name falls through to the random choice
// at the end.
QColor kanal_rengi(Rastgele& r, const std::string& kanal) {
    if (kanal == "All" || kanal == "General") return oynat(r, 0, 0, 245);
    if (kanal == "Party") return oynat(r, 185, 150, 250);
    if (kanal == "Guild") return oynat(r, 75, 190, 240);
    if (kanal == "Union") return oynat(r, 170, 200, 210);
    if (kanal == "Academy") return oynat(r, 25, 110, 250);
    if (kanal == "Private" || kanal == "Whisper" || kanal == "FRoM" || kanal == "TO") return oynat(r, 300, 110, 250);
    if (kanal == "Global") return oynat(r, yazi_tura(r, 0.5) ? 50 : 35, 200, 250);
    // System lines and notices: pale yellow, pale blue or red-orange.
    switch (zar(r, 0, 3)) {
        case 0: return oynat(r, 55, 90, 250);
        case 1: return oynat(r, 210, 80, 250);
        case 2: return oynat(r, 15, 200, 245);
        // A throw of 3 gives near white: the base saturation is 0, so the shift leaves at most 25.
        default: return oynat(r, 0, 0, 235);
    }
}

QColor baglanti_rengi(Rastgele& r) {
    static const std::array<int, 5> TONLAR{50, 120, 200, 280, 20};
    // The throw's upper end, 4, must stay the last index of TONLAR. The saturation is drawn first
    // and then shifted by oynat, so it can reach from 95 to 245.
    return oynat(r, TONLAR[static_cast<std::size_t>(zar(r, 0, 4))], zar(r, 120, 220), 250);
}

// Cuts a line at its bracketed parts, brackets kept: "wts [Sword] now" gives "wts ", "[Sword]" and
// " now", the middle one in the link colour. Joined again, the pieces are the input, and an empty
// text gives none.
std::vector<Parca> parcalara_bol(const std::string& metin, const QColor& renk, const QColor& baglanti) {
    std::vector<Parca> v;
    std::size_t bas = 0;
    while (bas < metin.size()) {
        const std::size_t ac = metin.find('[', bas);
        const std::size_t kapa = ac == std::string::npos ? ac : metin.find(']', ac);
        // True with no opening bracket left, and also when one is never closed; either way the
        // rest stays in the plain colour.
        if (kapa == std::string::npos) {
            v.push_back({metin.substr(bas), renk});
            break;
        }
        // Avoids an empty piece when a link starts the text or directly follows another.
        if (ac > bas) v.push_back({metin.substr(bas, ac - bas), renk});
        v.push_back({metin.substr(ac, kapa + 1 - ac), baglanti});
        bas = kapa + 1;
    }
    return v;
}

void leke_ciz(QPainter& p, Rastgele& r, QPointF merkez, double yaricap, QColor renk) {
    QRadialGradient leke(merkez, yaricap);
    renk.setAlpha(zar(r, 120, 255));
    leke.setColorAt(0, renk);
    // Full colour up to 0.85 of the radius leaves a fairly sharp rim; up to 0.4 it fades softly.
    leke.setColorAt(yazi_tura(r, 0.5) ? 0.85 : 0.4, renk);
    // The outer stop keeps the same colour with alpha 0, so the spot melts into what lies beneath
    // it.
    renk.setAlpha(0);
    leke.setColorAt(1, renk);
    p.setPen(Qt::NoPen);
    p.setBrush(leke);
    p.drawEllipse(merkez, yaricap, yaricap);
}

QImage oyun_sahnesi(Rastgele& r, int g, int y, bool parlak) {
    // Base colours (hue, saturation, value) of the scenes.
    struct Ton {
        int h, s, v;
    };
    static const std::vector<Ton> PARLAK{{100, 140, 170}, {205, 90, 230}, {210, 15, 240}, {38, 110, 225},
                                         {15, 220, 220},  {30, 60, 170},  {60, 40, 200}};
    static const std::vector<Ton> KOYU{{220, 80, 40}, {110, 120, 70}, {20, 90, 60}, {260, 60, 35}, {0, 0, 20}};
    const auto& tonlar = parlak ? PARLAK : KOYU;
    const Ton t = tonlar[static_cast<std::size_t>(zar(r, 0, int(tonlar.size()) - 1))];
    QImage img(g, y, QImage::Format_RGB32);
    QPainter p(&img);
    // The end point moves sideways by up to half the width, so the gradient is upright or slanted.
    QLinearGradient grad(0, 0, zar(r, 0, g / 2), y);
    grad.setColorAt(0, oynat(r, t.h, t.s, t.v));
    // The second colour is up to 60 darker before its own shift; the floor of 0 matters for dark
    // tones such as value 20.
    grad.setColorAt(1, oynat(r, t.h, t.s, std::max(0, t.v - zar(r, 0, 60))));
    p.fillRect(img.rect(), grad);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int lekeler = zar(r, 2, 14);
    for (int i = 0; i < lekeler; ++i) {
        const QPointF merkez(zar(r, 0, g), zar(r, 0, y));
        const double yaricap = zar(r, 6, 120);
        // Seven spots in ten stay near the scene's tone, the others take any hue.
        QColor renk = yazi_tura(r, 0.7) ? oynat(r, t.h, t.s, std::clamp(t.v + zar(r, -70, 40), 0, 255))
                                        : QColor::fromHsv(zar(r, 0, 359), zar(r, 0, 255), zar(r, 60, 255));
        leke_ciz(p, r, merkez, yaricap, renk);
    }
    // Hard-edged shapes: walls, roofs, rocks, whose edges cross the text.
    const int sekiller = zar(r, 0, 6);
    for (int i = 0; i < sekiller; ++i) {
        p.setBrush(oynat(r, t.h, t.s, std::clamp(t.v + zar(r, -90, 30), 0, 255)));
        // Starting at up to 20 pixels outside the left and top edges lets shapes be cut off by the
        // border.
        p.drawRect(zar(r, -20, g), zar(r, -20, y), zar(r, 10, 200), zar(r, 5, 80));
    }
    // The painter has to let go of the image before its pixels are written directly below.
    p.end();
    // Fine texture: grass, sand and snow are never flat.
    const int doku = zar(r, 0, parlak ? 28 : 14);
    if (doku > 0)
        for (int j = 0; j < y; ++j) {
            auto* satir = reinterpret_cast<QRgb*>(img.scanLine(j));
            for (int i = 0; i < g; ++i) {
                // One shift for all three channels makes the grain change brightness rather than
                // hue, except where a channel is clamped.
                const int d = zar(r, -doku, doku);
                const QRgb c = satir[i];
                satir[i] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                                std::clamp(qBlue(c) + d, 0, 255));
            }
        }
    return img;
}

void oyun_paneli(Rastgele& r, QImage& img) {
    QPainter p(&img);
    const int ust = zar(r, 80, 180);
    // The panel is usually equally opaque from top to bottom; otherwise the bottom is denser,
    // capped at 235: 180 + 60 would give 240.
    const int alt = yazi_tura(r, 0.3) ? std::min(235, ust + zar(r, 20, 60)) : ust;
    QLinearGradient grad(0, 0, 0, img.height());
    grad.setColorAt(0, QColor(zar(r, 0, 25), zar(r, 0, 25), zar(r, 0, 35), ust));
    grad.setColorAt(1, QColor(zar(r, 0, 25), zar(r, 0, 25), zar(r, 0, 35), alt));
    p.fillRect(img.rect(), grad);
}

// The y of the position is the text's baseline, not its top. Each piece is drawn dark effect first
// and colour last, then x moves on by its measured width.
void satir_ciz(QImage& img, const QFont& font, QPointF yer, const std::vector<Parca>& parcalar, Efekt efekt) {
    QPainter p(&img);
    p.setFont(font);
    const QFontMetricsF olcu(font);
    double x = yer.x();
    for (const Parca& parca : parcalar) {
        const QString metin = QString::fromStdString(parca.metin);
        const QPointF nokta(x, yer.y());
        p.setPen(QColor(8, 8, 8));
        // The outline is the text drawn eight times in near black, one pixel off in each
        // direction.
        if (efekt == Efekt::cerceve || efekt == Efekt::cerceve_golge)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0) p.drawText(nokta + QPointF(dx, dy), metin);
        if (efekt == Efekt::golge || efekt == Efekt::cerceve_golge) {
            p.drawText(nokta + QPointF(1, 1), metin);
            // The copy at (1, 1) already belongs to the outline, so the shadow needs this further
            // one to show.
            if (efekt == Efekt::cerceve_golge) p.drawText(nokta + QPointF(2, 2), metin);
        }
        p.setPen(parca.renk);
        p.drawText(nokta, metin);
        x += olcu.horizontalAdvance(metin);
    }
}

// Encodes and decodes in memory to bring in real compression marks; if decoding fails, the picture
// comes back unchanged.
QImage jpeg_gibi(const QImage& img, int kalite) {
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    img.save(&tampon, "JPG", kalite);
    QImage geri;
    geri.loadFromData(veri, "JPG");
    return geri.isNull() ? img : geri.convertToFormat(QImage::Format_RGB32);
}

std::vector<QString> oyun_fontlari() {
    std::vector<QString> aileler;
    for (const char* yol : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        if (!QFile::exists(yol)) continue;
        const int kimlik = QFontDatabase::addApplicationFont(yol);
        // A file that fails to load has the id -1, which yields no families. The search keeps a
        // family shared by both files from being listed twice.
        for (const QString& aile : QFontDatabase::applicationFontFamilies(kimlik))
            if (std::find(aileler.begin(), aileler.end(), aile) == aileler.end()) aileler.push_back(aile);
    }
    // Tahoma's look-alikes: wide-open humanist and grotesque sans families.
    for (const char* aile : {"DejaVu Sans", "Liberation Sans", "Nimbus Sans", "Open Sans", "DejaVu Sans Condensed"})
        if (QFontDatabase::hasFamily(aile)) aileler.emplace_back(aile);
    // May be empty when none of these fonts is installed, so a caller has to check before picking
    // one.
    return aileler;
}

}  // namespace tarvix::egitim
