// The program's own OpenMP entry points: Tesseract's regions reach them, and they run a region as
// a team of one would.
#include <gtest/gtest.h>

#include <vector>

#include "capture/openmp_tek.h"

#ifdef __linux__
extern "C" {
void GOMP_parallel(void (*govde)(void*), void* veri, unsigned, unsigned);
void GOMP_parallel_sections(void (*govde)(void*), void* veri, unsigned, unsigned, unsigned);
unsigned GOMP_sections_next();
void GOMP_sections_end_nowait();
}

namespace {

// What a compiler makes of `#pragma omp parallel sections` with `sayi` sections: the body takes
// sections until it gets 0. Section 2 opens a parallel loop holding three sections of its own.
struct Kayit {
    std::vector<int> sira;
};

void ic_bolumler(void* v) {
    auto& k = *static_cast<Kayit*>(v);
    for (unsigned b = GOMP_sections_next(); b != 0; b = GOMP_sections_next()) k.sira.push_back(100 + int(b));
    GOMP_sections_end_nowait();
}

void ic_dongu(void* v) { GOMP_parallel_sections(ic_bolumler, v, 3, 3, 0); }

void bolumler(void* v) {
    auto& k = *static_cast<Kayit*>(v);
    for (unsigned b = GOMP_sections_next(); b != 0; b = GOMP_sections_next()) {
        k.sira.push_back(int(b));
        if (b == 2) GOMP_parallel(ic_dongu, v, 4, 0);
    }
    GOMP_sections_end_nowait();
}

}  // namespace

TEST(OpenmpTek, TesseractinBolgeleriBuIsParcacigindaSirayla) {
    EXPECT_TRUE(tarvix::oku::openmp_seri_etkin());
    Kayit k;
    GOMP_parallel_sections(bolumler, &k, 4, 4, 0);
    EXPECT_EQ(k.sira, (std::vector<int>{1, 2, 101, 102, 103, 3, 4}));
    // A region that has ended leaves nothing behind for the next.
    Kayit bos;
    GOMP_parallel_sections(bolumler, &bos, 4, 0, 0);
    EXPECT_TRUE(bos.sira.empty());
}
#endif
