#pragma once
// Hostile conditions for tests: a small stack, deeply nested JSON, a write that fails.

#include <sys/resource.h>

#include <pthread.h>

#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace tarvix::test {

// Runs `is` on a thread with a 1 MB stack, Windows' default for the main thread: what recurses
// once per nesting level of hostile input overflows there, not in Linux's 8 MB.
// A plain joined POSIX thread: ThreadSanitizer sees its start and join, which it cannot see inside
// an uninstrumented QThread (it reported the ending wait as a race).
inline void kucuk_yiginda(const std::function<void()>& is) {
    pthread_attr_t ozellik;
    pthread_attr_init(&ozellik);
    pthread_attr_setstacksize(&ozellik, 1u << 20);
    pthread_t t;
    auto calistir = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    const int hata = pthread_create(&t, &ozellik, calistir, const_cast<std::function<void()>*>(&is));
    pthread_attr_destroy(&ozellik);
    if (hata != 0) throw std::runtime_error("kucuk yiginli is parcacigi baslatilamadi");
    pthread_join(t, nullptr);
}

// A JSON object whose member "x" is `duzey` arrays deep: {"x":[[[...]]]} (40 KB at 20,000).
inline std::string derin_json(int duzey = 20000) {
    return "{\"x\":" + std::string(duzey, '[') + std::string(duzey, ']') + "}";
}

// While it lives, this process cannot write a file past `bayt` bytes (root included): the next
// save fails in its write, as on a full disk.
class DosyaBoyuSiniri {
public:
    explicit DosyaBoyuSiniri(rlim_t bayt = 16) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &eski_);
        const rlimit yeni{bayt, eski_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &yeni);
    }
    ~DosyaBoyuSiniri() { setrlimit(RLIMIT_FSIZE, &eski_); }
    DosyaBoyuSiniri(const DosyaBoyuSiniri&) = delete;
    DosyaBoyuSiniri& operator=(const DosyaBoyuSiniri&) = delete;

private:
    rlimit eski_{};
};

}  // namespace tarvix::test
