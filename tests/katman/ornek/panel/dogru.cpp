// Allowed: the panel uses widgets and the core's interfaces.
#include <QWidget>
#include "core/parcalar.h"
#include "panel/panel.h"
