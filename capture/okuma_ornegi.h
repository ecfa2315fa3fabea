#pragma once
// A read kept for later measurement: the chat crop as the game showed it (before the reader's
// preparation, so that `tarvix --resim-oku` reads it again as a live read would) and the reader's
// raw text, saved side by side as NAME.png and NAME.txt when the player takes a note with
// `okuma_ornegi_kaydet` on. Players hand these over when a chat box was read wrong.

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "core/turler.h"

namespace tarvix {

// The folder under the program's folder.
inline constexpr const char* OKUMA_ORNEKLERI = "okuma_ornekleri";

// The files' common name for a read at `an` (UTC): "YYYYMMDD-HHMMSS-mmm".
std::string okuma_ornegi_adi(std::chrono::system_clock::time_point an);

// Writes the crop as PNG and the raw text as UTF-8 into `klasor` (made when missing), under
// okuma_ornegi_adi(an), with "-2", "-3"... when that name is taken, never over an older sample.
// nullopt when both were written, else the reason (an empty crop, a folder or file that cannot be
// written); a half-written pair is removed.
std::optional<std::string> okuma_ornegi_kaydet(const std::filesystem::path& klasor, const Goruntu& kirpim,
                                               const std::string& ham_metin,
                                               std::chrono::system_clock::time_point an);

// The controller's keeper of the last read while `okuma_ornegi_kaydet` is on: the worker keeps each
// read, the UI thread saves the kept one with a note. Safe between the two threads.
class OkumaOrnekDefteri {
public:
    // `uyari` says a failed save on the status line.
    explicit OkumaOrnekDefteri(std::function<void(const std::string&)> uyari) : uyari_(std::move(uyari)) {}

    // Keeps the chat rectangle as captured and the reader's raw text, when the setting is on.
    void sakla(bool acik, const Goruntu& bolge, std::string ham_metin);
    // After a note: when it was kept (`not_kaydedildi`) and the setting is on, saves the kept read
    // into OKUMA_ORNEKLERI under `program_klasoru`, and says it through `uyari` when that failed or
    // there was no read. Returns `not_kaydedildi`: the note's own result.
    bool notla(bool not_kaydedildi, bool acik, const std::filesystem::path& program_klasoru);

private:
    std::function<void(const std::string&)> uyari_;
    std::mutex kilit_;
    std::optional<std::pair<Goruntu, std::string>> son_;
};

}  // namespace tarvix
