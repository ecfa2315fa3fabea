// Compiled against launcher/'s include root: what it lists, and net/, which update/'s headers use.
#if !__has_include("update/guncelle.h")
#error "launcher/ does not see update/guncelle.h"
#endif
#if !__has_include("net/http.h")
#error "launcher/ does not see net/http.h"
#endif
#if !__has_include("capture/goz.h")
#error "launcher/ does not see capture/goz.h"
#endif
#if __has_include("panel/panel.h")
#error "launcher/ sees panel/panel.h"
#endif
#if __has_include("denetim/uygulama.h")
#error "launcher/ sees denetim/uygulama.h"
#endif
#if __has_include("app/giris.h")
#error "launcher/ sees app/giris.h"
#endif
