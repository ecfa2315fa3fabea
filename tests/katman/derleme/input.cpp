// Compiled against input/'s include root: of capture/ only the listed exception, the game window
// finder.
#if !__has_include("input/yaz.h")
#error "input/ does not see input/yaz.h"
#endif
#if !__has_include("capture/oyun_penceresi.h")
#error "input/ does not see capture/oyun_penceresi.h"
#endif
#if __has_include("capture/goz.h")
#error "input/ sees capture/goz.h"
#endif
#if __has_include("translation/cevir.h")
#error "input/ sees translation/cevir.h"
#endif
#if __has_include("log/kayit.h")
#error "input/ sees log/kayit.h"
#endif
