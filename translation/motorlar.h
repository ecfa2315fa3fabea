#pragma once
// The two web translation services, Google Translate and MyMemory, behind one client interface,
// with their wire formats; plus the injectable clock the translator waits on.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarvix {

using namespace std::chrono_literals;

// A dead service must not hold the worker (and with it every read and send) for long.
inline constexpr std::chrono::milliseconds CEVIRI_ZAMAN_ASIMI = 10s;
// A translation is a few lines of text; anything much larger is a broken or hostile answer.
inline constexpr std::int64_t CEVIRI_YANIT_SINIRI = 1024 * 1024;

inline constexpr const char* GOOGLE_URL = "https://translate.googleapis.com/translate_a/single";
inline constexpr const char* MYMEMORY_URL = "https://api.mymemory.translated.net/get";
// Longer texts than this (bytes) are refused by MyMemory before sending.
inline constexpr std::size_t MYMEMORY_EN_COK_BAYT = 500;

// One engine call: the translation, or a failure with a short message.
struct MotorSonucu {
    std::optional<std::string> ceviri;
    std::string hata;      // message of a failure
    std::string hata_turu; // kind of a failure, named when the message is empty
    bool zaman_asimi = false;            // the service did not answer in time
    bool ulasilamadi = false;            // nothing reached it: no network, or the connection refused
    std::optional<double> yeniden_dene;  // seconds the service asked to be left alone (Retry-After)
    // A limit of the service rather than a fault: too many requests (429) or a used-up quota.
    enum class Sinir { yok, cok_istek, kota };
    Sinir sinir = Sinir::yok;

    static MotorSonucu basari(std::string c) {
        MotorSonucu s;
        s.ceviri = std::move(c);
        return s;
    }
    static MotorSonucu basarisiz(std::string m, std::string tur) {
        MotorSonucu s;
        s.hata = std::move(m);
        s.hata_turu = std::move(tur);
        return s;
    }
};

// What a translation says when no request reached a service (no network, connection refused):
// the player's words, not libcurl's.
inline constexpr const char* ULASILAMIYOR = "İnternete ya da çeviri servisine ulaşılamıyor";

// A line's reason: the engine and what went wrong, or only that nothing could be reached.
std::string motor_hatasi(std::string_view motor, const MotorSonucu& s);

class CeviriIstemcisi {
public:
    virtual ~CeviriIstemcisi() = default;
    // Codes in Google's form ("en", "tr"). The request takes at most `en_cok` (less when the
    // client's own time-out is shorter).
    virtual MotorSonucu google(const std::string& metin, const std::string& kaynak, const std::string& hedef,
                               std::chrono::milliseconds en_cok = std::chrono::milliseconds::max()) = 0;
    // Codes in MyMemory's form ("en-US", "tr-TR").
    virtual MotorSonucu mymemory(const std::string& metin, const std::string& kaynak, const std::string& hedef,
                                 std::chrono::milliseconds en_cok = std::chrono::milliseconds::max()) = 0;
    // The address MyMemory's `de` parameter carries; empty sends none.
    virtual void eposta_ayarla(std::string /*eposta*/) {}
};

// Over HTTPS. Addresses come from TARVIX_GOOGLE_URL / TARVIX_MYMEMORY_URL when set.
class WebCeviriIstemcisi : public CeviriIstemcisi {
public:
    // A stop requested on `durdurma` cancels a request in flight and fails every later one.
    explicit WebCeviriIstemcisi(std::chrono::milliseconds zaman_asimi = CEVIRI_ZAMAN_ASIMI,
                                std::stop_token durdurma = {});
    WebCeviriIstemcisi(std::string google_url, std::string mymemory_url,
                       std::chrono::milliseconds zaman_asimi = CEVIRI_ZAMAN_ASIMI, std::stop_token durdurma = {});

    MotorSonucu google(const std::string& metin, const std::string& kaynak, const std::string& hedef,
                       std::chrono::milliseconds en_cok = std::chrono::milliseconds::max()) override;
    MotorSonucu mymemory(const std::string& metin, const std::string& kaynak, const std::string& hedef,
                         std::chrono::milliseconds en_cok = std::chrono::milliseconds::max()) override;
    void eposta_ayarla(std::string eposta) override { eposta_ = std::move(eposta); }

private:
    std::string google_url_, mymemory_url_, eposta_;
    std::chrono::milliseconds zaman_asimi_;
    std::stop_token durdurma_;
};

// Wire formats, apart from the network so they are checked on their own.
MotorSonucu google_yanitini_coz(long durum, std::string_view govde);
MotorSonucu mymemory_yanitini_coz(long durum, std::string_view govde);

// Monotonic seconds and sleeping, injectable so waits are asserted without real waiting.
class Saat {
public:
    virtual ~Saat() = default;
    virtual double simdi() = 0;
    virtual void uyu(double saniye) = 0;
    // Seconds since the epoch on the wall clock, for times a player reads.
    virtual double duvar_saati();
};
// The monotonic clock; its pauses end early once `durdurma` is stopped.
std::shared_ptr<Saat> sistem_saati(std::stop_token durdurma = {});

}  // namespace tarvix
