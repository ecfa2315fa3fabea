#include "platform/fabrika.h"

#ifdef _WIN32
#include "platform/win32/win32.h"
#include "platform/win32/yakalama_win32.h"
#else
#include "platform/x11/x11.h"
#include "platform/x11/yakalama_x11.h"
#endif

namespace tarvix::platform {

#ifdef _WIN32
std::unique_ptr<Pencereler> pencereler_olustur() { return std::make_unique<win32::Win32Pencereler>(); }
std::unique_ptr<YakalamaAraci> yakalama_araci_olustur() { return std::make_unique<win32::Win32Yakalama>(); }
#else
std::unique_ptr<Pencereler> pencereler_olustur() { return std::make_unique<x11::X11Pencereler>(); }
std::unique_ptr<YakalamaAraci> yakalama_araci_olustur() { return std::make_unique<x11::X11Yakalama>(); }
#endif

}  // namespace tarvix::platform
