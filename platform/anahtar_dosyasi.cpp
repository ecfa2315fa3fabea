// The key file: one JSON object, written whole to a temporary file with owner-only rights and
// renamed over the old one, so a crash never leaves half a file nor a moment of wider rights.
#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/anahtar_kasasi.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvix::platform {

namespace {

namespace fs = std::filesystem;

// Creates `yol` afresh for writing, readable by its owner only from the first byte on.
bool yalniz_sahibe_yaz(const fs::path& yol, const std::string& icerik) {
#ifdef _WIN32
    std::ofstream f(yol, std::ios::binary | std::ios::trunc);
    f << icerik;
    return static_cast<bool>(f.flush());
#else
    ::unlink(yol.c_str());
    const int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    std::size_t yazilan = 0;
    while (yazilan < icerik.size()) {
        const ssize_t n = ::write(fd, icerik.data() + yazilan, icerik.size() - yazilan);
        if (n <= 0) break;
        yazilan += static_cast<std::size_t>(n);
    }
    const bool tamam = yazilan == icerik.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && tamam;
#endif
}

class DosyaKasasi : public AnahtarKasasi {
public:
    DosyaKasasi(fs::path yol, std::string nasil, AnahtarDonusumu d)
        : yol_(std::move(yol)), nasil_(std::move(nasil)), donusum_(d) {}

    std::string oku(const std::string& ad) override {
        std::lock_guard k(kilit_);
        const nlohmann::json j = dosya();
        const auto it = j.find(ad);
        if (it == j.end() || !it->is_string()) return {};
        if (!donusum_.coz) return it->get<std::string>();
        return donusum_.coz(it->get<std::string>()).value_or("");
    }

    std::optional<std::string> yaz(const std::string& ad, const std::string& deger) override {
        std::lock_guard k(kilit_);
        nlohmann::json j = dosya();
        if (deger.empty()) {
            j.erase(ad);
        } else {
            const std::optional<std::string> s = donusum_.sifrele ? donusum_.sifrele(deger) : deger;
            if (!s) return "anahtar şifrelenemedi";
            j[ad] = *s;
        }
        std::error_code h;
        fs::create_directories(yol_.parent_path(), h);
        const fs::path gecici = yol_.string() + ".yeni";
        if (!yalniz_sahibe_yaz(gecici, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace))) {
            fs::remove(gecici, h);
            return "anahtar dosyası yazılamadı: " + yol_.filename().string();
        }
        fs::rename(gecici, yol_, h);
        if (h) {
            fs::remove(gecici, h);
            return "anahtar dosyası yazılamadı: " + yol_.filename().string();
        }
        yazildi();
        return std::nullopt;
    }

    std::string nasil() const override { return nasil_; }

private:
    nlohmann::json dosya() const {
        std::ifstream f(yol_, std::ios::binary);
        if (!f) return nlohmann::json::object();
        std::stringstream s;
        s << f.rdbuf();
        nlohmann::json j = nlohmann::json::parse(s.str(), nullptr, false);
        return j.is_object() ? j : nlohmann::json::object();
    }

    fs::path yol_;
    std::string nasil_;
    AnahtarDonusumu donusum_;
    std::mutex kilit_;
};

}  // namespace

std::unique_ptr<AnahtarKasasi> dosya_kasasi(fs::path yol, std::string nasil, AnahtarDonusumu donusum) {
    return std::make_unique<DosyaKasasi>(std::move(yol), std::move(nasil), donusum);
}

}  // namespace tarvix::platform
