// Compiled against capture/'s include root: itself, core/ and platform/; no part beside or above.
#if !__has_include("capture/goz.h")
#error "capture/ does not see capture/goz.h"
#endif
#if !__has_include("core/parcalar.h")
#error "capture/ does not see core/parcalar.h"
#endif
#if !__has_include("platform/pencereler.h")
#error "capture/ does not see platform/pencereler.h"
#endif
#if __has_include("translation/cevir.h")
#error "capture/ sees translation/cevir.h"
#endif
#if __has_include("panel/panel.h")
#error "capture/ sees panel/panel.h"
#endif
#if __has_include("denetim/uygulama.h")
#error "capture/ sees denetim/uygulama.h"
#endif
