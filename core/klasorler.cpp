#include "core/klasorler.h"

#include <cstdlib>

#include "platform/surec.h"

namespace tarvix::ayar {

namespace fs = std::filesystem;

bool DONMUS() {
#ifdef TARVIX_DONMUS
    return true;
#else
    return false;
#endif
}

const fs::path& KLASOR() {
    static const fs::path klasor = [] {
        if (const char* ortam = std::getenv("TARVIX_KLASOR"); ortam && *ortam)
            return fs::path(ortam);
        return platform::calistirilabilir_yolu().parent_path();
    }();
    return klasor;
}

const fs::path& VERI_KLASOR() {
    static const fs::path klasor = [] {
        const fs::path program = platform::calistirilabilir_yolu().parent_path();
        if (DONMUS()) {
            std::error_code hata;
            if (fs::is_directory(program / "_internal", hata)) return program / "_internal";
        }
        return program;
    }();
    return klasor;
}

fs::path AYAR_YOLU() { return KLASOR() / "ayar.json"; }
fs::path SOZLUK_YOLU() { return VERI_KLASOR() / "sozluk.json"; }
fs::path ONBELLEK_YOLU() { return KLASOR() / "onbellek.json"; }
fs::path UYANDIRMA_YOLU() { return KLASOR() / "tarvix.uyandir"; }

}  // namespace tarvix::ayar
