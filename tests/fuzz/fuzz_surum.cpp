// The release JSON of the update check, and the version and repository texts it carries.
#include "fuzz_yardimci.h"
#include "update/guncelle.h"

using namespace tarvix;

// Parses the input as a release reply under status 200 and 404 and checks that each result agrees
// with itself, then compares version texts taken from the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view girdi = fuzz::metin(veri, boyut);
    for (long durum : {200L, 404L}) {
        const DenetimSonucu s = guncelle::yayin_yanitini_coz(durum, girdi, "1.4.5");
        // On two bools != is exclusive or: a record without yeni fails, and so does yeni without a
        // record.
        if ((s.durum == DenetimDurumu::yeni) != s.kayit.has_value()) fuzz::bulgu("yeni surum kaydi tutarsiz");
        if (s.durum == DenetimDurumu::olculemedi && s.bilgi.empty()) fuzz::bulgu("olculemedi ama neden yok");
        if (s.kayit && !guncelle::daha_yeni_mi(s.kayit->surum, "1.4.5")) fuzz::bulgu("eski surum yeni sayildi");
    }
    // Without a NUL byte the second part is empty, so comparison with an empty version is covered
    // too.
    const auto parcalar = fuzz::parcalar(girdi, 2);
    (void)guncelle::daha_yeni_mi(parcalar[0], parcalar[1]);
    // The order must be strict even for text that is no version.
    if (guncelle::daha_yeni_mi(parcalar[0], parcalar[0])) fuzz::bulgu("bir surum kendinden yeni sayildi");
    (void)guncelle::depo_hatasi(girdi);
    return 0;
}
