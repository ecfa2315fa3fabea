#include "capture/openmp_tek.h"

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define TARVIX_DLSYM 1
#endif

#if defined(__linux__) && defined(TARVIX_DLSYM)
#define TARVIX_SERI_OPENMP 1

namespace {

// The sections of the region this thread runs now: the next one to hand out and how many there are.
struct SeriBolumler {
    bool etkin = false;
    unsigned siradaki = 1;
    unsigned sayi = 0;
};
thread_local SeriBolumler bolumler;

template <typename F>
F gercegi(const char* ad) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, ad));
}

}  // namespace

extern "C" {

// `#pragma omp parallel` (with a loop or not): the body once, on this thread, as thread 0 of 1.
// omp_get_thread_num() and omp_get_num_threads() already answer 0 and 1 outside a team.
void GOMP_parallel(void (*govde)(void*), void* veri, unsigned, unsigned) {
    const SeriBolumler dis = bolumler;
    bolumler.etkin = false;
    govde(veri);
    bolumler = dis;
}

// `#pragma omp parallel sections`: the body asks for sections with GOMP_sections_next until it
// gets 0; alone, it gets them all in order.
void GOMP_parallel_sections(void (*govde)(void*), void* veri, unsigned, unsigned sayi, unsigned) {
    const SeriBolumler dis = bolumler;
    bolumler = {true, 1, sayi};
    govde(veri);
    bolumler = dis;
}

unsigned GOMP_sections_next() {
    if (!bolumler.etkin) {
        static const auto gercek = gercegi<unsigned (*)()>("GOMP_sections_next");
        return gercek ? gercek() : 0;
    }
    return bolumler.siradaki <= bolumler.sayi ? bolumler.siradaki++ : 0;
}

void GOMP_sections_end_nowait() {
    if (bolumler.etkin) return;
    static const auto gercek = gercegi<void (*)()>("GOMP_sections_end_nowait");
    if (gercek) gercek();
}

}  // extern "C"
#endif

namespace tarvix::oku {

void openmp_tek_is_parcacigi() {
#ifdef TARVIX_DLSYM
    using Ayarlayici = void (*)(int);
    static const auto seviye = reinterpret_cast<Ayarlayici>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    static const auto sayi = reinterpret_cast<Ayarlayici>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (seviye) seviye(0);
    if (sayi) sayi(1);
#endif
}

bool openmp_seri_etkin() {
#ifdef TARVIX_SERI_OPENMP
    return dlsym(RTLD_DEFAULT, "GOMP_parallel_sections") == reinterpret_cast<void*>(&GOMP_parallel_sections) &&
           dlsym(RTLD_DEFAULT, "GOMP_parallel") == reinterpret_cast<void*>(&GOMP_parallel);
#else
    return false;
#endif
}

}  // namespace tarvix::oku
