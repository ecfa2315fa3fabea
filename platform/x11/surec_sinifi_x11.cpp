// Starting other programs on Linux: detached (a grandchild in its own session, so it outlives us
// and leaves no zombie), with no descriptors of ours and its standard streams on /dev/null.
#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/x11/x11.h"

namespace tarvix::platform::x11 {

std::filesystem::path X11Surec::kisa_yol(const std::filesystem::path& yol) { return yol; }

std::optional<std::string> X11Surec::oem_olarak_yaz(const std::filesystem::path& yol, const std::string& metin) {
    std::ofstream dosya(yol, std::ios::binary | std::ios::trunc);
    if (!dosya) return "dosya acilamadi: " + yol.string() + " (" + std::strerror(errno) + ")";
    dosya.write(metin.data(), static_cast<std::streamsize>(metin.size()));
    dosya.close();
    if (!dosya) return "dosya yazilamadi: " + yol.string();
    return std::nullopt;
}

std::optional<std::string> X11Surec::ayrik_baslat(const std::vector<std::string>& argumanlar) {
    if (argumanlar.empty()) return std::string("baslatilacak program yok");
    // Everything the children need is made before fork: after it only async-signal-safe calls.
    std::vector<char*> argv;
    for (const auto& a : argumanlar) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int boru[2];
    if (::pipe2(boru, O_CLOEXEC) != 0) return std::string("pipe2 basarisiz: ") + std::strerror(errno);
    // The grandchild's streams go to 0..2; the error pipe must not sit there.
    for (int& u : boru) {
        if (u < 3) {
            const int yeni = ::fcntl(u, F_DUPFD_CLOEXEC, 3);
            ::close(u);
            u = yeni;
        }
    }
    if (boru[0] < 0 || boru[1] < 0) return std::string("fcntl basarisiz");

    const pid_t ara = ::fork();
    if (ara < 0) {
        const int e = errno;
        ::close(boru[0]);
        ::close(boru[1]);
        return std::string("fork basarisiz: ") + std::strerror(e);
    }
    if (ara == 0) {
        ::setsid();
        const pid_t torun = ::fork();
        if (torun != 0) {
            if (torun < 0) {
                const int e = errno;
                [[maybe_unused]] auto n = ::write(boru[1], &e, sizeof e);
            }
            ::_exit(0);
        }
        const int bos = ::open("/dev/null", O_RDWR);
        if (bos >= 0) {
            ::dup2(bos, 0);
            ::dup2(bos, 1);
            ::dup2(bos, 2);
        }
        // Nothing of ours is handed on but the error pipe, which closes itself on exec.
        if (boru[1] > 3) ::close_range(3, static_cast<unsigned>(boru[1]) - 1, 0);
        ::close_range(static_cast<unsigned>(boru[1]) + 1, ~0U, 0);
        ::execvp(argv[0], argv.data());
        const int e = errno;
        [[maybe_unused]] auto n = ::write(boru[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(boru[1]);
    int durum = 0;
    while (::waitpid(ara, &durum, 0) < 0 && errno == EINTR) {
    }
    int hata = 0;
    ssize_t okunan;
    while ((okunan = ::read(boru[0], &hata, sizeof hata)) < 0 && errno == EINTR) {
    }
    ::close(boru[0]);
    if (okunan == static_cast<ssize_t>(sizeof hata))
        return argumanlar[0] + " baslatilamadi: " + std::strerror(hata);
    return std::nullopt;
}

}  // namespace tarvix::platform::x11
