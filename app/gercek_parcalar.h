#pragma once
// The controller's parts as the program really uses them: the platform backends of this build,
// the real capture, OCR reader, translator, activity log, sender and updater.

#include <functional>
#include <memory>

#include "core/uygulama.h"

namespace tarvix {

using PanelUretici = std::function<std::unique_ptr<PanelArayuzu>(AyarSahibi&, PanelOlaylari)>;

UygulamaParcalari gercek_parcalar(PanelUretici panel);

}  // namespace tarvix
