#pragma once
// A language model behind an OpenAI-compatible chat-completions endpoint: a local server
// (Ollama, LM Studio, llama.cpp) by default, or a hosted one with a key. A short instruction for
// game chat asks for one line per input line, the dictionary's placeholders, bracketed item links
// and player names unchanged; the translator checks the line count as for every engine.

#include <string_view>

#include "translation/motor.h"

namespace tarvix {

// Ollama's OpenAI-compatible root on this machine; LM Studio and llama.cpp differ only in port.
inline constexpr const char* DIL_MODELI_ADRESI = "http://127.0.0.1:11434/v1";
inline constexpr const char* DIL_MODELI_ADI = "qwen2.5:7b";

class DilModeliMotoru : public CeviriMotoru {
public:
    explicit DilModeliMotoru(MotorAyari ayar);
    const char* ad() const override { return "dil_modeli"; }
    const char* gorunen_ad() const override { return "Dil modeli"; }
    bool yerel() const override;
    MotorSonucu cevir(const std::vector<std::string>& metinler, const std::string& kaynak, const std::string& hedef,
                      std::chrono::milliseconds en_cok) override;

private:
    MotorAyari ayar_;
};

// The system instruction for `satir` lines from `kaynak` to `hedef` (short codes).
std::string dil_modeli_talimati(const std::string& kaynak, const std::string& hedef, std::size_t satir);
// The answer's first choice, without a leading reasoning block and surrounding blank lines;
// 401 a refused key, 429 too many requests (a quota when its code says so).
MotorSonucu dil_modeli_yanitini_coz(long durum, std::string_view govde);

}  // namespace tarvix
