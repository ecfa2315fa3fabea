/*
 * Each route handler turns its HTTP request into an AlinanIstek and passes it to cevapla, which
 * records it and looks for a scripted answer queued for that service. Only when there is none does
 * the handler check the key, where the service has one, and build the default answer. The test
 * side queues answers, sets keys and reads back recorded requests while the server may be handling
 * others, so that shared state is reached under one mutex. Routes are registered in the
 * constructor before the server starts, so a test can use the URLs as soon as the object exists.
 */
#pragma once
// A loopback stand-in for Google Translate (translate_a/single?client=gtx), MyMemory (/get),
// DeepL (/v2/translate), Microsoft Translator v3 (/ms/translate), LibreTranslate (/translate) and
// an OpenAI-compatible chat-completions server (/v1/chat/completions) that speaks their wire
// formats. By default it "translates" each line to "tr(line)" and accepts only its own key on the
// keyed services; a test can script a raw answer (status, body, headers) or a stall instead, and
// read every request it got.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "unit/net_sunucu.h"

namespace tarvix::test {

// The Google and MyMemory handlers fill the first eight members by position, so adding or
// reordering one there shifts their values without a compile error. The members with an empty
// default are set by name afterwards. For array requests q holds the texts joined by line feeds.
struct AlinanIstek {
    std::string servis;  // "google", "mymemory", or a chain engine's name ("deepl")
    std::string yontem;
    std::string q, sl, tl, langpair, client, dt;
    std::string de{};                     // MyMemory's e-mail
    std::vector<std::string> metinler{};  // the texts of an array request
    std::string anahtar{};                // the key the request carried
    std::string govde{};
};

// The handlers capture this, so the object has to stay at one address while the server runs; the
// mutex member already rules out copying and moving.
class CeviriSunucusu {
public:
    // A scripted body is sent as it stands with a JSON content type, even when a test makes it
    // malformed on purpose.
    struct Cevap {
        int durum = 200;
        std::string govde;
        bool beklet = false;  // stall until the server is released
        std::vector<std::pair<std::string, std::string>> basliklar{};
    };
    // The key the keyed services accept.
    static constexpr const char* ANAHTAR = "sunucu-anahtari-7f3a:fx";

    CeviriSunucusu() {
        auto google = [this](const httplib::Request& r, httplib::Response& c) {
            AlinanIstek i{"google", r.method, r.get_param_value("q"), r.get_param_value("sl"),
                          r.get_param_value("tl"), "", r.get_param_value("client"), r.get_param_value("dt")};
            if (!cevapla(i, c)) c.set_content(google_govdesi(i.q), "application/json; charset=UTF-8");
        };
        // One handler serves both methods, because httplib puts the fields of a URL-encoded form
        // body among the request parameters too. The recorded yontem tells a test which method was
        // used.
        sunucu_->Get("/translate_a/single", google);
        sunucu_->Post("/translate_a/single", google);
        sunucu_->Get("/get", [this](const httplib::Request& r, httplib::Response& c) {
            AlinanIstek i{"mymemory", r.method, r.get_param_value("q"), "", "", r.get_param_value("langpair"), "", ""};
            i.de = r.get_param_value("de");
            if (!cevapla(i, c)) c.set_content(mymemory_govdesi(cevir(i.q)), "application/json; charset=utf-8");
        });
        dizi_servisleri();
        sunucu_.baslat();
    }

    std::string google_url() const { return sunucu_.adres("/translate_a/single"); }
    std::string mymemory_url() const { return sunucu_.adres("/get"); }
    std::string deepl_url() const { return sunucu_.adres("/v2/translate"); }
    std::string microsoft_url() const { return sunucu_.adres("/ms/translate"); }
    // This address and the next are bases, not full endpoints: the caller has to append /translate
    // here and /chat/completions there to reach the registered routes.
    std::string libretranslate_adresi() const { return sunucu_.adres(""); }
    std::string dil_modeli_adresi() const { return sunucu_.adres("/v1"); }

    // The error answer of `servis` in its own shape.
    static std::string hata_govdesi(const std::string& servis, int durum, const std::string& mesaj,
                                    const std::string& kod = "") {
        if (servis == "deepl") return nlohmann::json{{"message", mesaj}}.dump();
        // The code in the body is built from the HTTP status: 401 gives 401001.
        if (servis == "microsoft") return nlohmann::json{{"error", {{"code", durum * 1000 + 1}, {"message", mesaj}}}}.dump();
        if (servis == "libretranslate") return nlohmann::json{{"error", mesaj}}.dump();
        // The remaining services get the OpenAI shape. With an empty kod the type reads "error"
        // while code stays an empty string.
        return nlohmann::json{{"error", {{"message", mesaj}, {"type", kod.empty() ? "error" : kod}, {"code", kod}}}}.dump();
    }

    // The next answers of a service, in order; afterwards the default again.
    void sirala(const std::string& servis, std::vector<Cevap> cevaplar) {
        std::lock_guard k(kilit_);
        // Answers are appended, so repeated calls add to what is still queued, and answers for
        // different services can be mixed without disturbing each other's order.
        for (auto& c : cevaplar) sira_.push_back({servis, std::move(c)});
    }
    std::vector<AlinanIstek> istekler() {
        std::lock_guard k(kilit_);
        // Returns a copy made under the lock, so a test can walk it while handlers keep recording.
        return istekler_;
    }
    void temizle() {
        std::lock_guard k(kilit_);
        // Only the recorded requests go; queued answers and required keys stay in force.
        istekler_.clear();
    }
    std::size_t sayi(const std::string& servis) {
        std::size_t n = 0;
        // The lock is taken inside istekler(). Taking it here as well would deadlock, since
        // std::mutex is not recursive.
        for (const auto& i : istekler()) n += i.servis == servis;
        return n;
    }

    static std::string cevir(const std::string& metin) {
        std::string s, satir;
        bool ilk = true;
        // The added line feed closes the last line, so "a\nb" gives "tr(a)\ntr(b)", and empty text
        // still gives one line, "tr()".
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
        // The index runs one past the end so that the last line is closed too: "a\nb" gives the
        // segments "tr(a)\n" and "tr(b)", which join back into the full translation.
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
    // durum goes into the body's responseStatus and is separate from the HTTP status. It is a JSON
    // value, so a test can pass a number or a string.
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
    // The four services that take the texts of a group as one array, each checking its key.
    void dizi_servisleri() {
        auto json_oku = [](const httplib::Request& r) {
            // With exceptions turned off, a malformed body gives a discarded value, which is
            // neither an array nor an object.
            return nlohmann::json::parse(r.body, nullptr, false);
        };
        auto yaz = [](httplib::Response& c, int durum, const nlohmann::json& j) {
            c.status = durum;
            c.set_content(j.dump(), "application/json");
        };
        // Captures by value because json_oku and yaz are locals of this function and are gone by
        // the time a request arrives.
        sunucu_->Post("/v2/translate", [=, this](const httplib::Request& r, httplib::Response& c) {
            const auto j = json_oku(r);
            AlinanIstek i = dizi_istegi("deepl", r, j.value("text", std::vector<std::string>{}));
            i.anahtar = bas_kes(r.get_header_value("Authorization"), "DeepL-Auth-Key ");
            i.sl = j.value("source_lang", "");
            i.tl = j.value("target_lang", "");
            // The scripted answer comes before the key check, so a script applies whatever key was
            // sent, and a request refused below has already been recorded.
            if (cevapla(i, c)) return;
            if (i.anahtar != ANAHTAR) return yaz(c, 403, nlohmann::json::parse(hata_govdesi("deepl", 403, "Wrong key")));
            nlohmann::json t = nlohmann::json::array();
            for (const auto& m : i.metinler) t.push_back({{"detected_source_language", "EN"}, {"text", "tr(" + m + ")"}});
            yaz(c, 200, {{"translations", t}});
        });
        sunucu_->Post("/ms/translate", [=, this](const httplib::Request& r, httplib::Response& c) {
            std::vector<std::string> m;
            const auto j = json_oku(r);
            if (j.is_array())
                for (const auto& o : j) m.push_back(o.value("Text", ""));
            AlinanIstek i = dizi_istegi("microsoft", r, m);
            i.anahtar = r.get_header_value("Ocp-Apim-Subscription-Key");
            i.sl = r.get_param_value("from");
            i.tl = r.get_param_value("to");
            if (cevapla(i, c)) return;
            // A wrong api-version is refused with the same 401 as a wrong key.
            if (i.anahtar != ANAHTAR || r.get_param_value("api-version") != "3.0")
                return yaz(c, 401, nlohmann::json::parse(hata_govdesi("microsoft", 401, "Access denied")));
            nlohmann::json t = nlohmann::json::array();
            for (const auto& x : i.metinler) t.push_back({{"translations", {{{"text", "tr(" + x + ")"}, {"to", i.tl}}}}});
            yaz(c, 200, t);
        });
        sunucu_->Post("/translate", [=, this](const httplib::Request& r, httplib::Response& c) {
            const auto j = json_oku(r);
            AlinanIstek i = dizi_istegi("libretranslate", r, j.value("q", std::vector<std::string>{}));
            i.anahtar = j.value("api_key", "");
            i.sl = j.value("source", "");
            i.tl = j.value("target", "");
            if (cevapla(i, c)) return;
            // The getter takes the lock itself, which works because cevapla has released it by
            // now.
            if (const std::string a = libre_anahtari(); !a.empty() && i.anahtar != a)
                return yaz(c, 403, nlohmann::json::parse(hata_govdesi("libretranslate", 403, "Invalid API key")));
            nlohmann::json t = nlohmann::json::array();
            for (const auto& x : i.metinler) t.push_back("tr(" + x + ")");
            yaz(c, 200, {{"translatedText", t}});
        });
        sunucu_->Post("/v1/chat/completions", [=, this](const httplib::Request& r, httplib::Response& c) {
            const auto j = json_oku(r);
            std::string icerik;
            // Only the last message is translated; earlier ones are ignored here but stay readable
            // in govde.
            if (j.is_object() && j.contains("messages") && j["messages"].is_array() && !j["messages"].empty())
                icerik = j["messages"].back().value("content", "");
            std::vector<std::string> satirlar;
            std::string satir;
            // Splits the way cevir does, so each entry of metinler matches one "tr(...)" line of
            // the default answer.
            for (char ch : icerik + "\n") {
                if (ch == '\n') {
                    satirlar.push_back(satir);
                    satir.clear();
                } else {
                    satir += ch;
                }
            }
            AlinanIstek i = dizi_istegi("dil_modeli", r, satirlar);
            i.anahtar = bas_kes(r.get_header_value("Authorization"), "Bearer ");
            // The model name is recorded in client; sl and tl stay empty for this service.
            i.client = j.value("model", "");
            if (cevapla(i, c)) return;
            if (const std::string a = model_anahtari(); !a.empty() && i.anahtar != a)
                return yaz(c, 401, nlohmann::json::parse(hata_govdesi("dil_modeli", 401, "Incorrect API key provided")));
            yaz(c, 200, {{"id", "chatcmpl-1"},
                         {"object", "chat.completion"},
                         {"choices", {{{"index", 0},
                                       {"message", {{"role", "assistant"}, {"content", cevir(icerik)}}},
                                       {"finish_reason", "stop"}}}}});
        });
    }

    static AlinanIstek dizi_istegi(const char* servis, const httplib::Request& r, std::vector<std::string> metinler) {
        AlinanIstek i;
        i.servis = servis;
        i.yontem = r.method;
        i.metinler = std::move(metinler);
        i.govde = r.body;
        for (std::size_t k = 0; k < i.metinler.size(); ++k) i.q += (k ? "\n" : "") + i.metinler[k];
        return i;
    }
    static std::string bas_kes(const std::string& deger, const std::string& bas) {
        // A header without the expected prefix is recorded as an empty key, so a key sent under
        // the wrong scheme does not pass for a right one.
        return deger.starts_with(bas) ? deger.substr(bas.size()) : std::string();
    }

    std::string libre_anahtari() {
        std::lock_guard k(kilit_);
        return libre_anahtari_;
    }
    std::string model_anahtari() {
        std::lock_guard k(kilit_);
        return model_anahtari_;
    }

public:
    // Keys LibreTranslate and the language model server ask for; empty asks for none.
    void anahtar_iste(std::string libre, std::string model) {
        std::lock_guard k(kilit_);
        libre_anahtari_ = std::move(libre);
        model_anahtari_ = std::move(model);
    }

private:
    std::string libre_anahtari_, model_anahtari_;
    // Returns true when it has filled the response, and the handler must then leave it alone;
    // false means the default answer is still due.
    bool cevapla(const AlinanIstek& i, httplib::Response& c) {
        std::optional<Cevap> cevap;
        {
            std::lock_guard k(kilit_);
            istekler_.push_back(i);
            // Takes the oldest entry of this service and skips the others: with google A, deepl B,
            // google C queued, a deepl request takes B and leaves A and C. The loop must stop
            // after erase, which invalidates the iterator.
            for (auto it = sira_.begin(); it != sira_.end(); ++it) {
                if (it->first == i.servis) {
                    cevap = std::move(it->second);
                    sira_.erase(it);
                    break;
                }
            }
        }
        if (!cevap) return false;
        // Stalls only after the lock is released; otherwise a test calling istekler() during the
        // stall would block too. Once released, the scripted answer is still filled in.
        if (cevap->beklet) sunucu_.bekle();
        c.status = cevap->durum;
        for (const auto& [ad, deger] : cevap->basliklar) c.set_header(ad, deger);
        c.set_content(cevap->govde, "application/json");
        return true;
    }

    // Guards the recorded requests, the queued answers and both required keys.
    std::mutex kilit_;
    std::vector<AlinanIstek> istekler_;
    std::vector<std::pair<std::string, Cevap>> sira_;
    YerelSunucu sunucu_;  // last, so it stops before the state its handlers use goes away
};

}  // namespace tarvix::test
