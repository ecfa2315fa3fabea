#pragma once
// The entry point's course: region selector, settings, launcher, controller, exit status.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/ayar.h"

namespace tarvix {

// What a second start on the same folder says before it ends.
inline constexpr const char* ZATEN_CALISIYOR =
    "Tarvix bu klasörde zaten çalışıyor. Açık olan Tarvix'i kullanın ya da önce onu kapatın.";

struct GirisParcalari {
    // Takes the data folder's single-instance lock for the process's life; false when another
    // Tarvix holds it. Two processes saving the same files would undo each other's changes.
    std::function<bool()> tek_ornek;
    // Shows a message in a window (where there is a desktop) and waits until it is closed.
    std::function<void(const std::string&)> uyari_goster;
    std::function<int()> bolge_sec;                             // region selector's exit status
    std::function<Json()> ayar_yukle;                           // throws when the folder is not writable
    std::function<std::string(const Json& ayarlar)> baslatici;  // "baslat" or "cikis"; may throw
    // Builds the controller and returns its run; throws when a part cannot be built.
    std::function<std::function<void()>()> uygulama_kur;
    std::function<void()> splash_kapat;
};

// Runs the program's course for these arguments; answers the process exit status.
int giris(const std::vector<std::string>& argumanlar, const GirisParcalari& p, std::ostream& hata_akisi,
          std::ostream& cikis_akisi);

}  // namespace tarvix
