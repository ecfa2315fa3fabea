// Unpacking an arbitrary archive: nothing may land outside the target folder.
#include "fuzz_yardimci.h"
#include "update/guncelle.h"

using namespace tarvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    namespace fs = std::filesystem;
    const std::string_view girdi = fuzz::metin(veri, boyut);
    const auto& kok = fuzz::bos_klasor();
    const auto zip = kok / "Tarvix.zip";
    const auto hedef = kok / "hedef" / "ic";
    fs::create_directories(hedef);
    fuzz::dosyaya_yaz(zip, girdi);
    try {
        guncelle::arsivi_ac(zip, hedef);
    } catch (const std::runtime_error&) {
    }
    // Only the archive and the target folder may exist; a member that escaped shows up beside them.
    for (const auto& g : fs::directory_iterator(kok))
        if (g.path() != zip && g.path() != kok / "hedef") fuzz::bulgu("arsivden hedef disina dosya cikti");
    for (const auto& g : fs::directory_iterator(kok / "hedef"))
        if (g.path() != hedef) fuzz::bulgu("arsivden hedef disina dosya cikti");

    // The name cleaning on its own: a relative path without "." or ".." parts.
    const std::string ad = guncelle::guvenli_ad(girdi);
    if (ad.starts_with('/') || ad.find('\\') != std::string::npos || ad.find(':') != std::string::npos)
        fuzz::bulgu("guvenli ad kok, ters bolu ya da surucu tasiyor");
    for (const auto& parca : fs::path(ad))
        if (parca == "." || parca == "..") fuzz::bulgu("guvenli ad . ya da .. tasiyor");
    return 0;
}
