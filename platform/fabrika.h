#pragma once
// Creates the platform backend of this build (Win32 or X11). Each backend lives in its own
// folder; this header and fabrika.cpp are the only places that choose between them.

#include <memory>

#include "platform/pencereler.h"
#include "platform/yakalama.h"

namespace tarvix::platform {

std::unique_ptr<Pencereler> pencereler_olustur();
std::unique_ptr<YakalamaAraci> yakalama_araci_olustur();

}  // namespace tarvix::platform
