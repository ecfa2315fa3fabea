#pragma once
// Allowed: core reaches only the platform layer and itself.
#include <QString>
#include "core/ayar.h"
#include "platform/pencereler.h"
