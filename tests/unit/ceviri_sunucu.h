/*
 * Each handler copies the request's parameters into a record, then asks one private function
 * whether a scripted answer is waiting for that service; only if none is does it build the default
 * body. The request log and the script queue are shared between the test and the server's
 * handlers, so one mutex guards both. A scripted answer has to be queued before the request it is
 * meant for arrives.
 */
#pragma once
// A loopback stand-in for Google Translate (translate_a/single?client=gtx) and MyMemory (/get)
// that speaks their wire formats. By default it "translates" each line to "tr(line)"; a test can
// script a raw answer (status and body) or a stall instead, and read every request it got.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "unit/net_sunucu.h"

namespace tarvix::test {

// Parameters a service doesn't use stay empty: langpair for Google; sl, tl, client and dt for
// MyMemory.
struct AlinanIstek {
    std::string servis;  // "google" or "mymemory"
    std::string yontem;
    std::string q, sl, tl, langpair, client, dt;
};

class CeviriSunucusu {
public:
    struct Cevap {
        int durum = 200;
        std::string govde;
        bool beklet = false;  // stall until the server is released
    };

    // The handlers capture this, so the object has to stay at one address while the server runs.
    CeviriSunucusu() {
        auto google = [this](const httplib::Request& r, httplib::Response& c) {
            AlinanIstek i{"google", r.method, r.get_param_value("q"), r.get_param_value("sl"),
                          r.get_param_value("tl"), "", r.get_param_value("client"), r.get_param_value("dt")};
            if (!cevapla(i, c)) c.set_content(google_govdesi(i.q), "application/json; charset=UTF-8");
        };
        sunucu_->Get("/translate_a/single", google);
        // httplib puts form-encoded body fields among the parameters, so one handler reads both
        // methods and yontem tells them apart.
        sunucu_->Post("/translate_a/single", google);
        sunucu_->Get("/get", [this](const httplib::Request& r, httplib::Response& c) {
            AlinanIstek i{"mymemory", r.method, r.get_param_value("q"), "", "", r.get_param_value("langpair"), "", ""};
            if (!cevapla(i, c)) c.set_content(mymemory_govdesi(cevir(i.q)), "application/json; charset=utf-8");
        });
        sunucu_.baslat();
    }

    std::string google_url() const { return sunucu_.adres("/translate_a/single"); }
    std::string mymemory_url() const { return sunucu_.adres("/get"); }

    // The next answers of a service, in order; afterwards the default again.
    void sirala(const std::string& servis, std::vector<Cevap> cevaplar) {
        std::lock_guard k(kilit_);
        // Both services share this list; order holds within a service because cevapla takes the
        // first matching entry.
        for (auto& c : cevaplar) sira_.push_back({servis, std::move(c)});
    }
    std::vector<AlinanIstek> istekler() {
        std::lock_guard k(kilit_);
        return istekler_;
    }
    void temizle() {
        std::lock_guard k(kilit_);
        // Clears the log only; answers still queued remain in force.
        istekler_.clear();
    }
    std::size_t sayi(const std::string& servis) {
        std::size_t n = 0;
        // Counts on a copy from istekler(), which takes the lock itself; locking here too would
        // deadlock, as std::mutex isn't recursive.
        for (const auto& i : istekler()) n += i.servis == servis;
        return n;
    }

    static std::string cevir(const std::string& metin) {
        std::string s, satir;
        bool ilk = true;
        // The added line feed flushes the last line: "a\nb" gives "tr(a)\ntr(b)", and empty text
        // gives "tr()".
        for (char c : metin + "\n") {
            if (c != '\n') {
                satir += c;
                continue;
            }
            if (!ilk) s += "\n";
            s += "tr(" + satir + ")";
            satir.clear();
            ilk = false;
        }
        return s;
    }

    // Google's answer: one segment per line, each translated segment keeping its line feed.
    static std::string google_govdesi(const std::string& metin) {
        nlohmann::json parcalar = nlohmann::json::array();
        std::string satir;
        const std::string t = metin;
        // The extra pass at i == t.size() emits the last segment, without a line feed: "a\nb"
        // yields "tr(a)\n" and then "tr(b)".
        for (size_t i = 0; i <= t.size(); ++i) {
            if (i < t.size() && t[i] != '\n') {
                satir += t[i];
                continue;
            }
            const bool son = i == t.size();
            parcalar.push_back({"tr(" + satir + ")" + (son ? "" : "\n"), satir + (son ? "" : "\n"), nullptr, nullptr, 10});
            satir.clear();
        }
        return nlohmann::json::array({parcalar, nullptr, "en", nullptr, nullptr, nullptr, 1.0, nlohmann::json::array()})
            .dump();
    }
    // durum fills responseStatus in the body, not the HTTP status, and being JSON it can be a
    // number or a string.
    static std::string mymemory_govdesi(const std::string& ceviri, const nlohmann::json& durum = 200,
                                        bool kota = false, const std::string& ayrinti = "") {
        return nlohmann::json{{"responseData", {{"translatedText", ceviri}, {"match", 1}}},
                              {"quotaFinished", kota},
                              {"mtLangSupported", nullptr},
                              {"responseDetails", ayrinti},
                              {"responseStatus", durum},
                              {"responderId", nullptr},
                              {"exception_code", nullptr},
                              {"matches", nlohmann::json::array()}}
            .dump();
    }

private:
    bool cevapla(const AlinanIstek& i, httplib::Response& c) {
        std::optional<Cevap> cevap;
        {
            std::lock_guard k(kilit_);
            // Logged before any stall, so a request that is being held already shows in
            // istekler().
            istekler_.push_back(i);
            for (auto it = sira_.begin(); it != sira_.end(); ++it) {
                if (it->first == i.servis) {
                    cevap = std::move(it->second);
                    // The erase invalidates the iterator, so the loop has to stop here; each
                    // scripted answer serves one request.
                    sira_.erase(it);
                    break;
                }
            }
        }
        if (!cevap) return false;
        // Waits with the lock released, so the test can still read the log and other requests can
        // be answered. Once released, the scripted answer is still filled in.
        if (cevap->beklet) sunucu_.bekle();
        c.status = cevap->durum;
        c.set_content(cevap->govde, "application/json");
        return true;
    }

    std::mutex kilit_;
    std::vector<AlinanIstek> istekler_;
    std::vector<std::pair<std::string, Cevap>> sira_;
    YerelSunucu sunucu_;  // last, so it stops before the state its handlers use goes away
};

}  // namespace tarvix::test
