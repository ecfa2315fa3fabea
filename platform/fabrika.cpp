#include "platform/fabrika.h"

#ifdef _WIN32
#include "platform/win32/win32.h"
#include "platform/win32/yakalama_win32.h"
#else
#include "platform/x11/bicem_x11.h"
#include "platform/x11/kisayollar_x11.h"
#include "platform/x11/x11.h"
#include "platform/x11/yaz_x11.h"
#include "platform/x11/yakalama_x11.h"
#endif

namespace tarvix::platform {

#ifdef _WIN32
std::unique_ptr<Pencereler> pencereler_olustur() { return std::make_unique<win32::Win32Pencereler>(); }
std::unique_ptr<KisayolSistemi> kisayol_sistemi_olustur() { return std::make_unique<win32::Win32KisayolSistemi>(); }
std::unique_ptr<PencereBicemi> pencere_bicemi_olustur() { return std::make_unique<win32::Win32PencereBicemi>(); }
std::unique_ptr<YakalamaAraci> yakalama_araci_olustur() { return std::make_unique<win32::Win32Yakalama>(); }
std::unique_ptr<KlavyeSurucusu> klavye_surucusu_olustur() { return std::make_unique<win32::Win32Klavye>(); }
std::unique_ptr<Pano> pano_olustur() { return std::make_unique<win32::Win32Pano>(); }
std::unique_ptr<OnPlan> on_plan_olustur() { return std::make_unique<win32::Win32OnPlan>(); }
std::unique_ptr<Surec> surec_olustur() { return std::make_unique<win32::Win32Surec>(); }
#else
std::unique_ptr<Pencereler> pencereler_olustur() { return std::make_unique<x11::X11Pencereler>(); }
std::unique_ptr<KisayolSistemi> kisayol_sistemi_olustur() { return std::make_unique<x11::X11KisayolSistemi>(); }
std::unique_ptr<PencereBicemi> pencere_bicemi_olustur() { return std::make_unique<x11::X11PencereBicemi>(); }
std::unique_ptr<YakalamaAraci> yakalama_araci_olustur() { return std::make_unique<x11::X11Yakalama>(); }
std::unique_ptr<KlavyeSurucusu> klavye_surucusu_olustur() { return std::make_unique<x11::X11Klavye>(); }
std::unique_ptr<Pano> pano_olustur() { return std::make_unique<x11::X11Pano>(); }
std::unique_ptr<OnPlan> on_plan_olustur() { return std::make_unique<x11::X11OnPlan>(); }
std::unique_ptr<Surec> surec_olustur() { return std::make_unique<x11::X11Surec>(); }
#endif

}  // namespace tarvix::platform
