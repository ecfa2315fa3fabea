/*
 * Answers questions about the running process and its surroundings, and provides a lock file that
 * admits one holder at a time. Path lookups fall back to a default when the system gives none. The
 * lock lasts as long as the object returned by dosya_kilidi_al, which owns the descriptor.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/surec.h"

namespace tarvix::platform {

std::filesystem::path calistirilabilir_yolu() {
    std::error_code hata;
    auto yol = std::filesystem::read_symlink("/proc/self/exe", hata);
    if (hata) return std::filesystem::current_path(hata) / "tarvix";
    return yol;
}

std::uint32_t kendi_surec_kimligi() { return static_cast<std::uint32_t>(::getpid()); }

std::filesystem::path gecici_klasor() {
    std::error_code hata;
    auto yol = std::filesystem::temp_directory_path(hata);
    return hata ? std::filesystem::path("/tmp") : yol;
}

namespace {

class FlockKilidi : public DosyaKilidi {
public:
    explicit FlockKilidi(int fd) : fd_(fd) {}
    ~FlockKilidi() override { ::close(fd_); }  // closing drops the lock

private:
    int fd_;
};

}  // namespace

// nullptr means that someone else holds the lock; other failures throw. The file itself stays
// behind after release.
std::unique_ptr<DosyaKilidi> dosya_kilidi_al(const std::filesystem::path& yol) {
    const int fd = ::open(yol.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error(yol.string() + " acilamadi: " + std::strerror(errno));
    // flock belongs to this open file: a second open, even in this process, is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int hata = errno;
        ::close(fd);
        if (hata == EWOULDBLOCK) return nullptr;
        throw std::runtime_error(yol.string() + " kilitlenemedi: " + std::strerror(hata));
    }
    return std::make_unique<FlockKilidi>(fd);
}

// A variable that is set but empty counts as absent.
bool ekran_var() {
    for (const char* degisken : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* deger = std::getenv(degisken);
        if (deger && *deger) return true;
    }
    return false;
}

}  // namespace tarvix::platform
