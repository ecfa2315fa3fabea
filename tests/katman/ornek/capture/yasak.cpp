// A capture source that reaches up into the panel: the layer check must name it.
#include "capture/goz.h"
#include "core/turler.h"
#include "panel/panel.h"
