// Opens the launcher on the real desktop backend with an updater that answers from memory, for a
// look or a picture:
//   baslatici_ornegi [--resim FILE.png] [--yeni] [--ilerleme N]
// --yeni makes the quiet check find release 1.5.0; --ilerleme shows the bar at N %. With --resim
// it grabs the window after it has settled, writes the picture and closes.

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <string>

#include "launcher/baslatici.h"
#include "platform/fabrika.h"

using namespace tarvix;

namespace {

class BellektenGuncelleyici : public GuncelleyiciArayuzu {
public:
    explicit BellektenGuncelleyici(bool yeni) : yeni_(yeni) {}
    DenetimSonucu denetle(const std::string&, const std::string&) override {
        if (yeni_) return {DenetimDurumu::yeni, GuncellemeKaydi{"1.5.0", "https://example.invalid/Tarvix.zip", 0, ""}, ""};
        return {DenetimDurumu::guncel, std::nullopt, ""};
    }
    void indir(const std::string&, const std::string&, std::int64_t, const std::function<void(int)>&) override {
        throw std::runtime_error("ornek: indirme yok");
    }
    std::string kur_ve_yeniden_baslat(const std::string&, const std::string&, std::uint32_t) override {
        return "ornek: kurulum yok";
    }

private:
    bool yeni_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString resim;
    bool yeni = false;
    int ilerleme = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--yeni") yeni = true;
        else if (a == "--resim" && i + 1 < argc) resim = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--ilerleme" && i + 1 < argc) ilerleme = std::atoi(argv[++i]);
    }

    baslatici::BaslaticiParcalari p;
    p.guncelleyici = std::make_shared<BellektenGuncelleyici>(yeni);
    std::unique_ptr<platform::PencereBicemi> bicem;
    try {
        bicem = platform::pencere_bicemi_olustur();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
    }
    p.bicem = bicem.get();
    baslatici::Baslatici b(Json::object(), std::move(p));
    if (ilerleme) QTimer::singleShot(300, b.kok(), [&] { b._ilerleme_ayarla(ilerleme); });
    if (!resim.isEmpty())
        QTimer::singleShot(1500, b.kok(), [&] {
            if (!b.kok()->grab().save(resim)) std::cerr << "resim yazilamadi\n";
            b._kapat();
        });
    std::cout << b.calistir() << "\n";
    return 0;
}
