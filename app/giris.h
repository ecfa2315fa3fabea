#pragma once
// The entry point's course: region selector, settings, launcher, controller, exit status.

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/json_dosya.h"

namespace tarvix {

// What a second start on the same folder says before it ends.
inline constexpr const char* ZATEN_CALISIYOR =
    "Tarvix bu klasörde zaten çalışıyor. Açık olan Tarvix'i kullanın ya da önce onu kapatın.";

struct GirisParcalari {
    // Takes the data folder's single-instance lock for the process's life; false when another
    // Tarvix holds it. Two processes saving the same files would undo each other's changes.
    // Throws when the lock cannot be taken at all (its file is a folder, or cannot be opened).
    std::function<bool()> tek_ornek;
    // Asks the Tarvix that holds the lock to bring its panel forward; failures are its own.
    std::function<void()> calisani_uyandir;
    // Whether anything can be written in the folder; empty counts as yes.
    std::function<bool()> klasor_yazilabilir;
    std::function<int()> bolge_sec;                             // region selector's exit status
    std::function<Json()> ayar_yukle;                           // throws when the folder is not writable
    std::function<std::string(const Json& ayarlar)> baslatici;  // "baslat" or "cikis"; may throw
    // Builds the controller and returns its run; throws when a part cannot be built.
    std::function<std::function<void()>()> uygulama_kur;
    std::function<void()> splash_kapat;
    // Shows why the start ended in a window of its own (where there is a desktop) and waits
    // until it is closed; the console text is written as well. Empty, or throwing: console only.
    std::function<void(const std::string& metin)> hata_goster;
    std::filesystem::path klasor;  // where the settings live, named when it cannot be written
};

// The start-up window's text when the settings cannot be written in `klasor`.
std::string klasor_yazilamiyor_metni(const std::filesystem::path& klasor, const std::string& ayrinti);
// The start-up window's text when a later step of the start failed.
std::string baslatilamadi_metni(const std::string& ayrinti);
// The start-up window's text when the single-instance lock in `klasor` cannot be taken.
std::string kilit_alinamadi_metni(const std::filesystem::path& klasor, const std::string& ayrinti);
// Whether a file can be made in `klasor` (one is made and removed again).
bool klasor_yazilabilir_mi(const std::filesystem::path& klasor);

// Runs the program's course for these arguments; answers the process exit status.
int giris(const std::vector<std::string>& argumanlar, const GirisParcalari& p, std::ostream& hata_akisi,
          std::ostream& cikis_akisi);

}  // namespace tarvix
