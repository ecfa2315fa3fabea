#pragma once
// The engines of the translation chain beside Google and MyMemory: one class per service behind
// `CeviriMotoru`, made by name from what the player set. Each engine sends the lines of a group
// in one request and answers them joined by line feeds, so the translator splits and checks
// them as it does Google's; a failure is a value with its reason and, for a limit, its kind.

#include <chrono>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "translation/motorlar.h"

namespace tarvix {

// What an engine needs of the player's settings. An empty address takes the engine's own.
struct MotorAyari {
    std::string adres;
    std::string anahtar;  // never logged, never in a message
    std::string model;    // the language model's name
    std::string bolge;    // Microsoft's resource region
    std::chrono::milliseconds zaman_asimi = CEVIRI_ZAMAN_ASIMI;
    std::stop_token durdurma;
};

class CeviriMotoru {
public:
    virtual ~CeviriMotoru() = default;
    // The name in `motor_sirasi` and the log ("deepl").
    virtual const char* ad() const = 0;
    // The name in messages ("DeepL").
    virtual const char* gorunen_ad() const = 0;
    // True when the service runs on this machine, so private channels may go to it.
    virtual bool yerel() const { return false; }
    // The lines translated, joined by line feeds; codes in short form ("en", "tr").
    virtual MotorSonucu cevir(const std::vector<std::string>& metinler, const std::string& kaynak,
                              const std::string& hedef, std::chrono::milliseconds en_cok) = 0;
};

// The engine named `ad`; nullptr for "google", "mymemory" (the translator's own pair) and
// unknown names.
std::unique_ptr<CeviriMotoru> motor_olustur(std::string_view ad, MotorAyari ayar);

// The lines joined by line feeds, as the group request carries them.
std::string satirlari_birlestir(const std::vector<std::string>& satirlar);

}  // namespace tarvix
