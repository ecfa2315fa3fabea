// Compiled against core/'s include root: itself and the platform layer, nothing above.
#if !__has_include("core/turler.h")
#error "core/ does not see core/turler.h"
#endif
#if !__has_include("platform/pencereler.h")
#error "core/ does not see platform/pencereler.h"
#endif
#if __has_include("capture/goz.h")
#error "core/ sees capture/goz.h"
#endif
#if __has_include("net/http.h")
#error "core/ sees net/http.h"
#endif
#if __has_include("denetim/uygulama.h")
#error "core/ sees denetim/uygulama.h"
#endif
