#pragma once
// Creates the platform backend of this build (Win32 or X11). Each backend lives in its own
// folder; this header and fabrika.cpp are the only places that choose between them.

#include <memory>

#include "platform/kisayollar.h"
#include "platform/pencere_bicemi.h"
#include "platform/klavye.h"
#include "platform/on_plan.h"
#include "platform/pano.h"
#include "platform/pencereler.h"
#include "platform/surec.h"
#include "platform/yakalama.h"

namespace tarvix::platform {

std::unique_ptr<Pencereler> pencereler_olustur();
// A hotkey system for one listener thread (each listener gets its own).
std::unique_ptr<KisayolSistemi> kisayol_sistemi_olustur();
// Throws PlatformHatasi when there is no desktop to talk to.
std::unique_ptr<PencereBicemi> pencere_bicemi_olustur();
std::unique_ptr<YakalamaAraci> yakalama_araci_olustur();
std::unique_ptr<KlavyeSurucusu> klavye_surucusu_olustur();
std::unique_ptr<Pano> pano_olustur();
std::unique_ptr<OnPlan> on_plan_olustur();
std::unique_ptr<Surec> surec_olustur();

}  // namespace tarvix::platform
