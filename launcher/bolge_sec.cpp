/*
 * Lets the player mark the chat area on a captured frame of the game and stores it.
 * `bolge_sec_main` loads the settings, takes one frame, shows it full-screen in `BolgeSecici` and,
 * after a confirmation, saves the box in the settings and a PNG of the area as a preview. Two
 * coordinate systems meet here: pixels of the frame and positions on the canvas, with `Olcek`
 * holding the scale and margins between them. The window keeps its selection in canvas positions
 * and converts it to frame pixels for display, checking and saving. Failures reach the player
 * through `bildir`.
 */
#include "launcher/bolge_sec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>

#include "capture/goz.h"
#include "core/ayar.h"
#include "core/klasorler.h"
#include "platform/fabrika.h"
#include "platform/surec.h"

Q_LOGGING_CATEGORY(bolgeGunlugu, "tarvix.bolge")

namespace tarvix::bolge {

std::string utf8(const std::filesystem::path& yol);

namespace {

// Half to even, as the frame's pixel grid is read both ways with it.
long long yuvarla(double v) { return static_cast<long long>(std::nearbyint(v)); }

// The upper limit is included because a box's right and bottom edges lie one past its last pixel:
// on a 1920-wide frame, 0 to 1920 is the full width. Clamping comes before the narrowing to int.
int sinirda(long long v, int ust) { return static_cast<int>(std::clamp<long long>(v, 0, ust)); }

}  // namespace

// Keeps paths in UTF-8 for messages and for QString, whatever the system's code page is.
std::string utf8(const std::filesystem::path& yol) {
    const auto u8 = yol.u8string();
    return std::string(u8.begin(), u8.end());
}

Olcek olcek_hesapla(int kare_genisligi, int kare_yuksekligi, int ekran_genisligi, int ekran_yuksekligi) {
    Olcek o;
    // Raised to at least 1, as both sizes are divisors just below.
    o.kare_genisligi = std::max(1, kare_genisligi);
    o.kare_yuksekligi = std::max(1, kare_yuksekligi);
    // The smaller ratio makes the whole frame fit, and 1.0 caps it so that a small frame is not
    // enlarged. A 2560 x 1440 frame on a 1920 x 1080 screen gets 0.75; a 1280 x 720 frame stays at
    // 1.0 with margins of 320 and 180.
    o.olcek = std::min({static_cast<double>(ekran_genisligi) / o.kare_genisligi,
                        static_cast<double>(ekran_yuksekligi) / o.kare_yuksekligi, 1.0});
    o.gosterim_genisligi = static_cast<int>(std::max(1LL, yuvarla(o.kare_genisligi * o.olcek)));
    o.gosterim_yuksekligi = static_cast<int>(std::max(1LL, yuvarla(o.kare_yuksekligi * o.olcek)));
    // Divided by 2.0 so that an odd remainder keeps its half pixel; both conversions use the same
    // margin and so agree.
    o.sol_bosluk = (ekran_genisligi - o.gosterim_genisligi) / 2.0;
    o.ust_bosluk = (ekran_yuksekligi - o.gosterim_yuksekligi) / 2.0;
    return o;
}

// Accepts exactly four whole numbers. One bad entry drops the stored box as a whole in favour of
// the default, so stored and default edges are not mixed.
std::array<long long, 4> kayitli_kutu_oku(const Json& kutu) {
    if (kutu.is_array() && kutu.size() == 4) {
        std::array<long long, 4> k{};
        bool tamam = true;
        for (std::size_t i = 0; i < 4 && tamam; ++i) {
            const auto v = ayar::tam_sayi(kutu[i]);
            tamam = v.has_value();
            if (tamam) k[i] = *v;
        }
        if (tamam) return k;
    }
    const Json& v = ayar::VARSAYILAN()["chat_kutusu"];
    return {v[0].get<long long>(), v[1].get<long long>(), v[2].get<long long>(), v[3].get<long long>()};
}

TuvalKutusu oyun_kutusunu_tuvale(const Olcek& o, const std::array<long long, 4>& kutu) {
    // Accepts corners stored in either order. `std::minmax` returns references, which is fine here
    // because they point into `kutu` and not at temporaries.
    const auto [sol, sag] = std::minmax(kutu[0], kutu[2]);
    const auto [ust, alt] = std::minmax(kutu[1], kutu[3]);
    auto x = [&](long long v) { return o.sol_bosluk + sinirda(v, o.kare_genisligi) * o.olcek; };
    auto y = [&](long long v) { return o.ust_bosluk + sinirda(v, o.kare_yuksekligi) * o.olcek; };
    // At scale 0.75 with no margins, [100, 900, 500, 700] becomes left 75, top 525, right 375,
    // bottom 675.
    return {x(sol), y(ust), x(sag), y(alt)};
}

// The reverse path: take off the margin, divide by the scale, round, then clamp to the frame. At
// 0.75 with no margin, canvas 376 is 501.33 and becomes 501.
OyunKutusu tuval_kutusunu_oyuna(const Olcek& o, const TuvalKutusu& s) {
    auto x = [&](double v) { return sinirda(yuvarla((v - o.sol_bosluk) / o.olcek), o.kare_genisligi); };
    auto y = [&](double v) { return sinirda(yuvarla((v - o.ust_bosluk) / o.olcek), o.kare_yuksekligi); };
    return {x(s.sol), y(s.ust), x(s.sag), y(s.alt)};
}

// Pulls a pointer in the black margin to the nearest edge of the picture. With a 1280-wide picture
// centred on 1920, x stays within 320 to 1600, so 50 becomes 320 and a drag can easily reach the
// frame's border.
std::pair<double, double> sinirla(const Olcek& o, double x, double y) {
    return {std::clamp(x, o.sol_bosluk, o.sol_bosluk + o.gosterim_genisligi),
            std::clamp(y, o.ust_bosluk, o.ust_bosluk + o.gosterim_yuksekligi)};
}

// Orders the corners so that a drag may run in any direction: (300, 200) to (100, 250) gives 100,
// 200, 300, 250.
TuvalKutusu kutu_arasi(std::pair<double, double> a, std::pair<double, double> b) {
    return {std::min(a.first, b.first), std::min(a.second, b.second), std::max(a.first, b.first),
            std::max(a.second, b.second)};
}

// The box 10, 20, 110, 70 reads "100 x 50 piksel  |  (10, 20) - (110, 70)".
std::string boyut_metni(const OyunKutusu& k) {
    return std::to_string(k[2] - k[0]) + " x " + std::to_string(k[3] - k[1]) + " piksel  |  (" +
           std::to_string(k[0]) + ", " + std::to_string(k[1]) + ") - (" + std::to_string(k[2]) + ", " +
           std::to_string(k[3]) + ")";
}

std::string kutu_metni(const OyunKutusu& k) {
    return "[" + std::to_string(k[0]) + ", " + std::to_string(k[1]) + ", " + std::to_string(k[2]) + ", " +
           std::to_string(k[3]) + "]";
}

// Strict comparisons reject a box without width or height, which would cut an empty picture.
bool gecerli_mi(const OyunKutusu& k) { return k[2] > k[0] && k[3] > k[1]; }

QImage qimage(const Goruntu& g) {
    if (g.bos()) return {};
    // The line length is passed because the rows are packed without padding, whereas QImage would
    // otherwise expect lines aligned to four bytes: 5 pixels take 15 bytes here, not 16. This
    // constructor only borrows the buffer, hence the copy below.
    QImage resim(reinterpret_cast<const uchar*>(g.rgb.data()), g.genislik, g.yukseklik, g.genislik * 3,
                 QImage::Format_RGB888);
    return resim.copy();  // owns its pixels
}

// Answers nullopt on success and an error text otherwise. The box goes to the settings before the
// preview is made, so an error from the later steps concerns the picture and not the box.
std::optional<std::string> secimi_kaydet(const Goruntu& kare, const OyunKutusu& kutu,
                                         const std::filesystem::path& ayar_yolu,
                                         const std::filesystem::path& onizleme_yolu) {
    try {
        AyarSahibi harita(ayar_yolu);
        // A file that cannot be read is the player's to fix; it is never replaced.
        if (harita.okunamadi()) return std::string("ayar.json okunamiyor; dosyaya dokunulmadi");
        harita.degistir(&Ayarlar::chat_kutusu, Json::array({kutu[0], kutu[1], kutu[2], kutu[3]}));
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    const QImage resim = qimage(goruntu::kirp(kare, kutu[0], kutu[1], kutu[2], kutu[3]));
    if (resim.isNull()) return std::string("secilen bolge bos");
    // QSaveFile writes to a temporary file and replaces the target on `commit()`, so a failed
    // write leaves an earlier preview as it was.
    QSaveFile dosya(QString::fromStdString(utf8(onizleme_yolu)));
    if (!dosya.open(QIODevice::WriteOnly)) return dosya.errorString().toStdString();
    if (!resim.save(&dosya, "PNG")) {
        dosya.cancelWriting();
        return std::string("PNG yazilamadi: ") + utf8(onizleme_yolu);
    }
    // Write errors that were held back until now show up here, so the result has to be tested
    // before reporting success.
    if (!dosya.commit()) return dosya.errorString().toStdString();
    return std::nullopt;
}

// ---- The window ---------------------------------------------------------------------------

BolgeSecici::BolgeSecici(const Goruntu& kare, const Json& kayitli_kutu, QSize ekran, QWidget* ust)
    : QWidget(ust), o_(olcek_hesapla(kare.genislik, kare.yukseklik, ekran.width(), ekran.height())) {
    setWindowTitle(QString::fromUtf8(PENCERE_BASLIGI));
    // Tells Qt not to clear the background before painting, which obliges `paintEvent` to cover
    // the whole window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Moves arrive only while a button is held, which is all that the dragging needs.
    setMouseTracking(false);
    // The same size that `o_` was computed for. The scale is not worked out again on a later
    // resize.
    resize(ekran);
    // Shrunk frames are resampled with Lanczos so that small chat text stays readable.
    gorsel_ = o_.olcek == 1.0
                  ? qimage(kare)
                  : qimage(goruntu::boyutlandir(kare, o_.gosterim_genisligi, o_.gosterim_yuksekligi,
                                                goruntu::Suzgec::lanczos));
    secim_ = oyun_kutusunu_tuvale(o_, kayitli_kutu_oku(kayitli_kutu));
    _boyutu_goster();
}

void BolgeSecici::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Black forms the margins around the picture and clears the previous outline and texts.
    p.fillRect(rect(), Qt::black);
    p.drawImage(QPointF(o_.sol_bosluk, o_.ust_bosluk), gorsel_);

    QPen kalem{QColor(QString::fromUtf8(SECIM_RENGI))};
    // The pen is centred on the edge, so the outline covers about a pixel and a half on either
    // side of it.
    kalem.setWidth(3);
    kalem.setJoinStyle(Qt::MiterJoin);
    p.setPen(kalem);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(secim_.sol, secim_.ust), QPointF(secim_.sag, secim_.alt)));

    // Texts hang from their top centre.
    auto yaz = [&](const QString& metin, const QFont& yazi, const QColor& renk, int y) {
        p.setFont(yazi);
        p.setPen(renk);
        p.drawText(QRect(0, y, width(), QFontMetrics(yazi).height() + 4), Qt::AlignHCenter | Qt::AlignTop, metin);
    };
    // Faces that are not installed give way to the nearest installed one, then to the
    // application's sans-serif, never to the system's substitute, a serif face under Wine.
    const auto aile = [](std::initializer_list<const char*> adaylar) {
        for (const char* ad : adaylar)
            if (QFontDatabase::hasFamily(QString::fromLatin1(ad))) return QString::fromLatin1(ad);
        return QApplication::font().family();
    };
    QFont yardim(aile({"Segoe UI"}), 14);
    yardim.setBold(true);
    yaz(QString::fromUtf8(YARDIM_METNI), yardim, Qt::white, 24);
    QFont boyut(aile({"Consolas", "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono"}), 13);
    boyut.setBold(true);
    boyut.setStyleHint(QFont::Monospace);
    yaz(boyut_yazisi_, boyut, QColor(boyut_rengi_), 58);
}

void BolgeSecici::mousePressEvent(QMouseEvent* e) {
    // A press starts a drag from any point of the window, as `_baslat()` clamps it to the picture.
    if (e->button() == Qt::LeftButton) _baslat(e->position().x(), e->position().y());
}

void BolgeSecici::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) _surukle(e->position().x(), e->position().y());
}

void BolgeSecici::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) _bitir(e->position().x(), e->position().y());
}

void BolgeSecici::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    e->accept();
    // Qt delivers the second press as a double-click and not as another press, so no new drag
    // begins and the current selection is what gets confirmed.
    _onayla();
}

void BolgeSecici::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        // Only a fresh press confirms: the Enter that started the tool from a terminal may
        // still be held down when the window opens.
        if (!e->isAutoRepeat()) _onayla();
        break;
    case Qt::Key_Escape:
        e->accept();
        _iptal();
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

// Leaves `secim_` alone, so a click without a move keeps the present box, which a double-click can
// then confirm.
void BolgeSecici::_baslat(double x, double y) {
    baslangic_ = sinirla(o_, x, y);
    suruklendi_ = false;
}

void BolgeSecici::_surukle(double x, double y) {
    // A move without a recorded press, such as the rest of a double-click, must not change the
    // selection.
    if (!baslangic_) return;
    const auto son = sinirla(o_, x, y);
    if (son != *baslangic_) suruklendi_ = true;
    secim_ = kutu_arasi(*baslangic_, son);
    _boyutu_goster();
}

void BolgeSecici::_bitir(double x, double y) {
    // The release point counts only after a real drag. Taking it after a plain click would shrink
    // the selection to an empty box.
    if (baslangic_ && suruklendi_) _surukle(x, y);
    baslangic_.reset();
    suruklendi_ = false;
}

// Also puts back the normal colour after the error shown by `_onayla()`, so the next drag clears
// that message.
void BolgeSecici::_boyutu_goster() {
    boyut_yazisi_ = QString::fromStdString(boyut_metni(secilen_kutu()));
    boyut_rengi_ = QString::fromUtf8(SECIM_RENGI);
    update();
}

void BolgeSecici::_onayla() {
    const OyunKutusu kutu = secilen_kutu();
    // An empty box keeps the window open with the error in place of the size, and the player can
    // draw again.
    if (!gecerli_mi(kutu)) {
        boyut_yazisi_ = QString::fromUtf8(GECERSIZ_METNI);
        boyut_rengi_ = QString::fromUtf8(HATA_RENGI);
        update();
        return;
    }
    // Snaps the selection to whole frame pixels, so what the caller reads after the close matches
    // the box that was checked.
    secim_ = oyun_kutusunu_tuvale(o_, {kutu[0], kutu[1], kutu[2], kutu[3]});
    onaylandi_ = true;
    close();
}

// Leaves `onaylandi_` untouched, which the caller takes as a cancellation.
void BolgeSecici::_iptal() { close(); }

}  // namespace tarvix::bolge

namespace tarvix {

namespace {

// The window closes itself; this keeps the event loop running until it has.
class KapanisBekcisi : public QObject {
public:
    explicit KapanisBekcisi(QEventLoop& dongu) : dongu_(dongu) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) dongu_.quit();
        // False lets the window go on to handle its own close event.
        return false;
    }

private:
    QEventLoop& dongu_;
};

// The outcome goes to the console and, where there is a display, into a window of its own: a
// Windows player starting the selector from its shortcut never sees a console.
void bildir(int argc, char** argv, std::ostream& akis, const std::string& konsol, const QString& pencere, bool hata) {
    // Flushed right away, as the message box below blocks until the player dismisses it.
    akis << konsol << std::endl;
    try {
        // Creating a QApplication without a display would abort the process, so then the console
        // line has to do.
        if (!QApplication::instance() && !platform::ekran_var()) return;
        std::unique_ptr<QApplication> uygulama;
        // The selector's own application object is gone by the time the result is reported, so a
        // new one is made if none exists. It is declared before the box and therefore outlives it.
        if (!QApplication::instance()) uygulama = std::make_unique<QApplication>(argc, argv);
        QMessageBox kutu(hata ? QMessageBox::Critical : QMessageBox::Information,
                         QString::fromUtf8(bolge::BILDIRIM_BASLIGI), pencere);
        kutu.exec();
    } catch (const std::exception& e) {
        // The console has the message already, so a failing dialog is only logged and does not
        // change the exit code.
        qCWarning(bolgeGunlugu) << "bildirim penceresi:" << e.what();
    }
}

// One frame of the game window the settings name; nullopt when none came (logged).
std::optional<Goruntu> oyun_karesi(const Json& ayarlar) {
    try {
        auto pencereler = platform::pencereler_olustur();
        auto yakalama = platform::yakalama_araci_olustur();
        const AyarSahibi sahip(ayarlar, ayar::AYAR_YOLU());
        OyunPenceresi oyun_penceresi(*pencereler, sahip);
        Goz goz(oyun_penceresi, *yakalama);
        AlinanKare kare = goz.kare_al();
        // Closed while the capture backend and the window list it was built on still exist.
        goz.kapat();
        if (!kare) qCWarning(bolgeGunlugu) << "yakalama:" << kare.neden.c_str();
        // A member is not moved implicitly on return; the explicit move avoids copying the frame's
        // pixels. When no frame came, the reason has been logged above.
        return std::move(kare.goruntu);
    } catch (const std::exception& e) {
        qCWarning(bolgeGunlugu) << "yakalama:" << e.what();
        return std::nullopt;
    }
}

}  // namespace

// Returns 1 when a step fails, and 0 both for a saved box and for a cancelled selection.
int bolge_sec_main(int argc, char** argv) {
    Json ayarlar;
    try {
        ayarlar = ayar::yukle();
    } catch (const std::exception& e) {
        bildir(argc, argv, std::cerr, std::string("Ayarlar okunamadi: ") + e.what(),
               QStringLiteral("Ayarlar okunamadı ya da yazılamadı:\n%1\n\nTarvix klasörünün yazılabilir olduğundan "
                              "emin olun.")
                   .arg(QString::fromUtf8(e.what())),
               true);
        return 1;
    }

    // Taken before the selector opens, so that the full-screen window cannot end up in the
    // picture.
    const std::optional<Goruntu> kare = oyun_karesi(ayarlar);
    if (!kare || kare->bos()) {
        bildir(argc, argv, std::cerr,
               "Silkroad Online penceresi bulunamadi veya goruntu alinamadi. Oyunu acip simge durumundan "
               "cikardiktan sonra yeniden deneyin.",
               QStringLiteral("Silkroad Online penceresi bulunamadı ya da görüntüsü alınamadı.\n\nOyunu açın, simge "
                              "durumundan çıkarın ve bölge seçiciyi yeniden başlatın."),
               true);
        return 1;
    }

    // Kept outside the block because the window and its application object are destroyed at the
    // block's end, before anything is saved or reported.
    bool onaylandi = false;
    bolge::OyunKutusu kutu{};
    try {
        // Qt aborts the process when it cannot reach a display; answer that as a window failure.
        if (!QApplication::instance() && !platform::ekran_var()) throw std::runtime_error("ekran bulunamadi (DISPLAY yok)");
        // Declared ahead of the selector, as widgets have to be destroyed before the application
        // object.
        std::unique_ptr<QApplication> uygulama;
        if (!QApplication::instance()) uygulama = std::make_unique<QApplication>(argc, argv);
        QScreen* ekran = QGuiApplication::primaryScreen();
        if (!ekran) throw std::runtime_error("ekran bulunamadi");
        bolge::BolgeSecici secici(*kare, ayar::uye(ayarlar, "chat_kutusu"), ekran->geometry().size());
        QEventLoop dongu;
        // Declared after the window and the loop, so it is destroyed first; Qt then removes it
        // from the window's filters by itself.
        KapanisBekcisi bekci(dongu);
        secici.installEventFilter(&bekci);
        secici.showFullScreen();
        secici.activateWindow();
        secici.raise();
        dongu.exec();
        // Closing only hides the window, so its answer can still be read here, up to the end of
        // this block.
        onaylandi = secici.onaylandi();
        kutu = secici.secilen_kutu();
    } catch (const std::exception& e) {
        bildir(argc, argv, std::cerr, std::string("Bolge secme penceresi acilamadi: ") + e.what(),
               QStringLiteral("Bölge seçme penceresi açılamadı:\n%1").arg(QString::fromUtf8(e.what())), true);
        return 1;
    }

    if (!onaylandi) {
        // Nothing has been written up to this point, so a cancelled selection keeps the earlier
        // box and preview.
        std::cout << "Bolge secimi iptal edildi.\n";
        return 0;
    }
    const auto onizleme = ayar::VERI_KLASOR() / bolge::ONIZLEME_ADI;
    // The original frame is passed on, not the scaled display copy, as the box is in frame pixels.
    if (auto hata = bolge::secimi_kaydet(*kare, kutu, ayar::AYAR_YOLU(), onizleme)) {
        bildir(argc, argv, std::cerr, "Secilen bolge kaydedilemedi: " + *hata,
               QStringLiteral("Seçilen bölge kaydedilemedi:\n%1\n\nTarvix klasörünün yazılabilir olduğundan emin "
                              "olun ve yeniden deneyin.")
                   .arg(QString::fromStdString(*hata)),
               true);
        return 1;
    }
    const std::string kutu_metni = bolge::kutu_metni(kutu);
    bildir(argc, argv, std::cout,
           "Chat kutusu kaydedildi: " + kutu_metni + "\nOnizleme kaydedildi: " + bolge::utf8(onizleme),
           QStringLiteral("Chat kutusu kaydedildi: %1\n\nTarvix sohbeti bundan sonra bu bölgeden okur. Seçilen "
                          "bölgenin görüntüsü:\n%2")
               .arg(QString::fromStdString(kutu_metni), QString::fromStdString(bolge::utf8(onizleme))),
           false);
    return 0;
}

}  // namespace tarvix
