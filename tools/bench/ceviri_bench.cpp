// Translation pipeline benchmark: batches of 40 mixed chat lines (cached, new English, Turkish,
// Arabizi, punctuation) through Cevirmen and a loopback engine that speaks Google's wire format.
// Reports the requests each batch sent (one per language group is the goal), the calling thread's
// CPU time per line over loopback and with an engine that costs nothing (the pipeline itself), and
// the load and save of a full 5000-entry cache. Run by hand, Release build for figures.

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "translation/cevir.h"
#include "unit/ceviri_sunucu.h"

namespace fs = std::filesystem;
using namespace tarvix;

namespace {

double is_parcacigi_cpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Time passes without sleeping: spacing and back-off waits cost nothing here.
class UyumayanSaat : public Saat {
public:
    double simdi() override { return t_; }
    void uyu(double s) override { t_ += s; }

private:
    double t_ = 1e6;
};

class BedavaMotor : public CeviriIstemcisi {
public:
    int istek = 0;
    MotorSonucu google(const std::string& m, const std::string&, const std::string&, std::chrono::milliseconds) override {
        ++istek;
        return MotorSonucu::basari(test::CeviriSunucusu::cevir(m));
    }
    MotorSonucu mymemory(const std::string& m, const std::string& k, const std::string& h,
                         std::chrono::milliseconds en_cok) override {
        return google(m, k, h, en_cok);
    }
};

// 40 lines: 10 seen before, 12 new English, 8 Turkish, 6 Arabizi, 4 without letters.
std::vector<std::string> parti(int n, const std::vector<std::string>& onceki) {
    const std::string s = std::to_string(n);
    std::vector<std::string> v(onceki.begin(), onceki.end());
    for (const char* e : {"anyone selling sos blade at the spot", "lf pt for job cave", "wts +7 sox glaive pm me",
                          "where is the tiger girl spawn", "need 2 more for uniq hunt", "who wants to trade run to hotan",
                          "gg wp guys, see you tomorrow", "how much for the weapon elixir", "guild union war tonight at 9",
                          "can someone res me please", "thief town is full of hunters", "brb 5 min afk"})
        v.push_back(std::string(e) + " #" + s);
    for (const char* t : {"kolay gelsin herkese", "tamam geliyorum bekle", "pt var mi kanka", "simdi giriyorum abi",
                          "nerede kasiyorsun", "iksir lazim bana", "hayirli olsun kardes", "bu gece kale savasi var mi"})
        v.push_back(std::string(t) + " " + s);
    for (const char* a : {"htl3 mn el party", "3andi 500 quest", "yalla khalas 3ayez arou7", "wallah ana 3ayez sox",
                          "ya3ni mish mumkin", "feen el spot ya habibi"})
        v.push_back(std::string(a) + " " + s);
    for (const char* p : {"?", "!!!", "12:30", "+7"}) v.push_back(p);
    return v;
}

}  // namespace

int main() {
    const fs::path klasor = fs::temp_directory_path() / "tarvix_ceviri_bench";
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    const fs::path sozluk = fs::path(TARVIX_KAYNAK_KLASORU) / "data" / "sozluk.json";
    auto saat = std::make_shared<UyumayanSaat>();

    const std::vector<std::string> onceki = {"hello there friend",     "wtb sos spear",      "lf pt",
                                             "anyone going to jangan", "selling elixirs",    "gg",
                                             "party full sorry",       "how much for the sox", "need heal",
                                             "thanks for the party"};

    // Over the loopback engine.
    {
        test::CeviriSunucusu sunucu;
        Cevirmen c(sozluk, klasor / "onbellek.json",
                   {std::make_shared<WebCeviriIstemcisi>(sunucu.google_url(), sunucu.mymemory_url()), saat});
        c.toplu_cevir(onceki, "en", "tr");
        const int tur = 20;
        double cpu = 0;
        std::size_t istek = 0;
        for (int i = 0; i < tur; ++i) {
            const auto satirlar = parti(i, onceki);
            sunucu.temizle();
            const double bas = is_parcacigi_cpu();
            c.toplu_cevir(satirlar, "en", "tr");
            cpu += is_parcacigi_cpu() - bas;
            istek += sunucu.istekler().size();
            if (i == 0) {
                std::printf("batch of %zu lines: %zu requests (", satirlar.size(), sunucu.istekler().size());
                for (const auto& r : sunucu.istekler()) std::printf(" %s:%s", r.servis.c_str(), r.sl.c_str());
                std::printf(" )\n");
                sunucu.temizle();
                c.toplu_cevir(satirlar, "en", "tr");
                std::printf("same batch again: %zu requests\n", sunucu.istekler().size());
            }
        }
        std::printf("loopback engine: %.1f requests per batch, CPU %.1f us per line (calling thread, curl included)\n",
                    static_cast<double>(istek) / tur, cpu / (tur * 40.0) * 1e6);
        std::printf("warning after the runs: %s\n", c.son_uyari() ? c.son_uyari()->c_str() : "(none)");
    }

    // The pipeline alone: an engine that costs nothing, and no cache file to write.
    {
        auto motor = std::make_shared<BedavaMotor>();
        fs::remove(klasor / "onbellek.json");
        Cevirmen c(sozluk, klasor / "onbellek.json", {motor, saat});
        c.toplu_cevir(onceki, "en", "tr");
        // The file rewrite grows with the cache: first batches (small cache) against the last
        // (5000 entries, the most a cache holds).
        const int tur = 160;
        double ilk = 0, son = 0;
        for (int i = 0; i < tur; ++i) {
            const auto satirlar = parti(1000 + i, onceki);
            const double bas = is_parcacigi_cpu();
            c.toplu_cevir(satirlar, "en", "tr");
            const double sure = is_parcacigi_cpu() - bas;
            if (i < 10) ilk += sure;
            if (i >= tur - 10) son += sure;
        }
        std::printf("pipeline only (free engine): CPU %.1f us per line with a small cache, %.1f us with a full one "
                    "(the cache file rewrite included)\n",
                    ilk / 400.0 * 1e6, son / 400.0 * 1e6);
    }

    // A full cache: load at start-up and one save.
    {
        Onbellek o;
        for (int i = 0; i < 5000; ++i)
            o.ekle(Onbellek::anahtar("chat line number " + std::to_string(i) + " with some words", "en", "tr"),
                   "sohbet satiri " + std::to_string(i) + " ve birkac kelime");
        const fs::path yol = klasor / "dolu.json";
        auto bas = std::chrono::steady_clock::now();
        o.kaydet(yol, "0123456789abcdef");
        const double kaydet = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
        bas = std::chrono::steady_clock::now();
        Onbellek y;
        y.yukle(yol, "0123456789abcdef");
        const double yukle = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
        std::printf("5000-entry cache (%ju bytes): save %.1f ms, load %.1f ms (%zu entries)\n",
                    static_cast<std::uintmax_t>(fs::file_size(yol)), kaydet * 1e3, yukle * 1e3, y.boyut());
    }
    fs::remove_all(klasor);
    return 0;
}
