// The hotkey text parser.
#include "core/kisayol.h"
#include "fuzz_yardimci.h"

using namespace tarvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const auto k = ayar::kisayol_coz(fuzz::metin(veri, boyut));
    if (!k) return 0;
    // A parsed hotkey is what RegisterHotKey accepts: a virtual-key code and known modifier bits.
    const int bilinen = ayar::MOD_ALT | ayar::MOD_CONTROL | ayar::MOD_SHIFT | ayar::MOD_WIN | ayar::MOD_NOREPEAT;
    if (k->tus < 1 || k->tus > 0xFE) fuzz::bulgu("sanal tus kodu 1..254 disinda");
    if ((k->degistirici & ~bilinen) != 0 || !(k->degistirici & ayar::MOD_NOREPEAT))
        fuzz::bulgu("degistirici maskesi bilinmeyen bit tasiyor");
    return 0;
}
