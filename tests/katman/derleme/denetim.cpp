// Compiled against the controller's include root: capture/ and update/, but the other parts only
// through core/'s interfaces.
#if !__has_include("denetim/uygulama.h")
#error "denetim/ does not see denetim/uygulama.h"
#endif
#if !__has_include("capture/goruntu.h")
#error "denetim/ does not see capture/goruntu.h"
#endif
#if !__has_include("update/guncelleme_akisi.h")
#error "denetim/ does not see update/guncelleme_akisi.h"
#endif
#if __has_include("translation/cevir.h")
#error "denetim/ sees translation/cevir.h"
#endif
#if __has_include("input/yaz.h")
#error "denetim/ sees input/yaz.h"
#endif
#if __has_include("panel/panel.h")
#error "denetim/ sees panel/panel.h"
#endif
