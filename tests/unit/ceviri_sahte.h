#pragma once
// Fakes for the translator's outside world: a scripted translation client that records every
// call, and a clock whose sleeps only move its own time forward and are recorded.

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "translation/motorlar.h"

namespace tarvix::test {

class SahteSaat : public Saat {
public:
    double zaman = 1000.0;
    std::vector<double> uykular;

    double simdi() override { return zaman; }
    void uyu(double saniye) override {
        uykular.push_back(saniye);
        zaman += saniye;
    }
    // A fixed day, moving with `zaman`, so that times in messages are known.
    static constexpr double DUVAR_FARKI = 1'800'000'000.0;
    double duvar_saati() override { return DUVAR_FARKI + zaman; }
};

struct Cagri {
    std::string motor;  // "google" or "mymemory"
    std::string metin, kaynak, hedef;
    double zaman;
    double en_cok;  // seconds the request was allowed
};

class SahteIstemci : public CeviriIstemcisi {
public:
    explicit SahteIstemci(SahteSaat& saat) : saat_(saat) {}

    std::vector<Cagri> cagrilar;
    // Default: every line comes back wrapped in «», placeholders untouched.
    std::function<MotorSonucu(const Cagri&)> google_yaniti = [](const Cagri& c) { return MotorSonucu::basari(sar(c.metin)); };
    std::function<MotorSonucu(const Cagri&)> mymemory_yaniti = [](const Cagri& c) {
        return MotorSonucu::basari("mm:" + c.metin);
    };

    static std::string sar(const std::string& metin) {
        std::string s, satir;
        for (char c : metin + "\n") {
            if (c == '\n') {
                if (!s.empty()) s += '\n';
                s += "\u00AB" + satir + "\u00BB";
                satir.clear();
            } else {
                satir += c;
            }
        }
        return s;
    }

    MotorSonucu google(const std::string& metin, const std::string& kaynak, const std::string& hedef,
                       std::chrono::milliseconds en_cok) override {
        cagrilar.push_back({"google", metin, kaynak, hedef, saat_.zaman, saniye(en_cok)});
        return google_yaniti(cagrilar.back());
    }
    MotorSonucu mymemory(const std::string& metin, const std::string& kaynak, const std::string& hedef,
                         std::chrono::milliseconds en_cok) override {
        cagrilar.push_back({"mymemory", metin, kaynak, hedef, saat_.zaman, saniye(en_cok)});
        return mymemory_yaniti(cagrilar.back());
    }

    // A service that accepts and never answers: the request uses all the time it was given.
    MotorSonucu asili(const Cagri& c) {
        saat_.zaman += std::min(c.en_cok, 10.0);
        MotorSonucu s = MotorSonucu::basarisiz("zaman asimi: yanit zamaninda gelmedi", "BaglantiHatasi");
        s.zaman_asimi = true;
        return s;
    }

    std::size_t sayi(const std::string& motor) const {
        std::size_t n = 0;
        for (const auto& c : cagrilar) n += c.motor == motor;
        return n;
    }

private:
    static double saniye(std::chrono::milliseconds m) {
        return m == std::chrono::milliseconds::max() ? 1e9 : std::chrono::duration<double>(m).count();
    }
    SahteSaat& saat_;
};

inline MotorSonucu hata(std::string m) { return MotorSonucu::basarisiz(std::move(m), "SahteHata"); }

}  // namespace tarvix::test
