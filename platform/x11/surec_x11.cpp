#include <unistd.h>

#include <cstdlib>

#include "platform/surec.h"

namespace tarvix::platform {

std::filesystem::path calistirilabilir_yolu() {
    std::error_code hata;
    auto yol = std::filesystem::read_symlink("/proc/self/exe", hata);
    if (hata) return std::filesystem::current_path(hata) / "tarvix";
    return yol;
}

std::uint32_t kendi_surec_kimligi() { return static_cast<std::uint32_t>(::getpid()); }

std::filesystem::path gecici_klasor() {
    std::error_code hata;
    auto yol = std::filesystem::temp_directory_path(hata);
    return hata ? std::filesystem::path("/tmp") : yol;
}

bool ekran_var() {
    for (const char* degisken : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* deger = std::getenv(degisken);
        if (deger && *deger) return true;
    }
    return false;
}

}  // namespace tarvix::platform
