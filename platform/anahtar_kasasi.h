#pragma once
// Where the translation engines' keys are kept, never in ayar.json: on Windows encrypted for the
// current user (DPAPI) in a file beside the settings; on Linux in the Secret Service (libsecret)
// when one runs, otherwise in a file only the user may read. Values are keys in the clear inside
// the program only; nothing here logs them.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tarvix::platform {

class AnahtarKasasi {
public:
    virtual ~AnahtarKasasi() = default;
    // The key stored under `ad` ("deepl"); empty when there is none or it cannot be read.
    virtual std::string oku(const std::string& ad) = 0;
    // Stores `deger` under `ad`, an empty value removing it; the reason of a failure, else nullopt.
    virtual std::optional<std::string> yaz(const std::string& ad, const std::string& deger) = 0;
    // How the keys are kept, a sentence for the settings window.
    virtual std::string nasil() const = 0;
    // Counts this store's writes, so that a reader knows when to read the keys again.
    std::uint64_t nesil() const { return nesil_.load(); }

protected:
    void yazildi() { ++nesil_; }

private:
    std::atomic<std::uint64_t> nesil_{0};
};

// The store of this system, its file (where it uses one) in `klasor`. TARVIX_ANAHTAR_KASASI=dosya
// chooses the user-only file even where a Secret Service runs (tests).
std::unique_ptr<AnahtarKasasi> anahtar_kasasi_olustur(const std::filesystem::path& klasor);

// Keys as a JSON object in `yol`, each value passed through `sifrele` on writing and `coz` on
// reading (a value `coz` cannot read counts as absent), the file written with owner-only rights.
struct AnahtarDonusumu {
    std::optional<std::string> (*sifrele)(const std::string&) = nullptr;
    std::optional<std::string> (*coz)(const std::string&) = nullptr;
};
std::unique_ptr<AnahtarKasasi> dosya_kasasi(std::filesystem::path yol, std::string nasil, AnahtarDonusumu donusum = {});

}  // namespace tarvix::platform
