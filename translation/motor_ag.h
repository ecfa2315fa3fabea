#pragma once
// What every web translation engine shares on the wire: one bounded request with the engine's
// time-out and the batch's, the start of an answer's body for a message, the test override of a
// fixed address, and keys kept out of every text that leaves an engine.

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/json_dosya.h"
#include "net/http.h"
#include "translation/motor.h"
#include "translation/motorlar.h"

namespace tarvix::motor_ag {

// The environment variable `ad` when set and not empty, else `varsayilan`.
std::string ortamdan(const char* ad, const char* varsayilan);

// The start of a body for a message; control bytes become blanks, so the status line never
// carries them.
std::string kisalt(std::string_view govde);

// `metin` with every occurrence of `anahtar` replaced by a mask.
std::string gizle(std::string metin, const std::string& anahtar);

using Cozucu = std::function<MotorSonucu(long durum, std::string_view govde)>;

// One request with the shorter of the two time-outs and the size bound of a translation; the
// answer read by `coz`, a failure's Retry-After kept in the result.
MotorSonucu gonder(net::Istek istek, std::chrono::milliseconds zaman_asimi, std::chrono::milliseconds en_cok,
                   const std::stop_token& durdurma, const char* servis, const Cozucu& coz);

// A POST of `govde` as JSON to an engine, under the engine's time-out and stop token; its key
// masked in every message of the result.
MotorSonucu json_gonder(net::Istek istek, const Json& govde, const MotorAyari& ayar, std::chrono::milliseconds en_cok,
                        const char* servis, const Cozucu& coz);

// An address without its final "/", so that a path joins cleanly.
std::string adres_koku(std::string adres);

// The translations of an array answer joined by line feeds; a malformed answer when any item is
// no text or their number differs from the lines sent.
MotorSonucu dizi_sonucu(const Json& ceviriler, std::size_t beklenen, const char* servis, std::string_view govde);

// The message of an error answer: the service's own text `uye` when it is one, else the start
// of the body.
std::string hata_mesaji(const Json& uye, std::string_view govde);

// An error answer with no meaning of its own: "HTTP <durum>: <mesaj>".
MotorSonucu http_hatasi(long durum, const std::string& mesaj);

// A limit answer: 429 (too many requests) or a used-up quota, with the message of the service.
MotorSonucu sinir_yaniti(MotorSonucu::Sinir sinir, long durum, std::string mesaj);

}  // namespace tarvix::motor_ag
