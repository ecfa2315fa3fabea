#pragma once
// The controller's parts as the program really uses them: the platform backends of this build,
// the real capture, OCR reader, translator, activity log, sender and updater.

#include <functional>
#include <memory>

#include "denetim/uygulama.h"
#include "platform/on_plan.h"

namespace tarvix {

using PanelUretici = std::function<std::unique_ptr<PanelArayuzu>(AyarSahibi&, PanelOlaylari)>;

// `on_plan` is the program's one foreground facility (the panel's too); it must outlive the parts.
UygulamaParcalari gercek_parcalar(PanelUretici panel, platform::OnPlan& on_plan);

}  // namespace tarvix
