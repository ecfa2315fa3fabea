#pragma once
// Self-update: checks GitHub Releases for a newer version, downloads its archive, verifies it
// against the SHA-256 digest the release publishes, unpacks it and hands over to a batch script
// that waits for this process to end, replaces the installed program files (never the user's
// files) and starts the new version. All operations block; callers run them off the UI thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/parcalar.h"
#include "core/surum.h"
#include "platform/surec.h"
#include "update/betik.h"

namespace tarvix::guncelle {

// The release asset that is installed.
inline constexpr const char* VARLIK_ADI = "Tarvix.zip";
using tarvix::VARSAYILAN_DEPO;
// The API root; $TARVIX_GITHUB_API_URL replaces it (tests point it at a loopback server).
inline constexpr const char* GITHUB_API_URL = "https://api.github.com";
// The release record is a few kilobytes; an answer beyond this is broken or hostile.
inline constexpr std::int64_t SURUM_YANITI_SINIRI = 4 * 1024 * 1024;
// No release archive is anywhere near this; a larger announced or received one is refused.
inline constexpr std::int64_t INDIRME_SINIRI = 512LL * 1024 * 1024;
// A download slower than this (bytes a second) for a whole time-out is given up as stalled.
inline constexpr std::int64_t INDIRME_EN_AZ_HIZ = 1024;
// The whole download's bound, however steadily the bytes come: the size (announced by the
// release, else by the server) at `taban_hiz` plus `pay`, or `boyutsuz` while no size is known.
struct IndirmeSuresi {
    std::int64_t taban_hiz = 16 * 1024;  // bytes a second: the slowest line still waited for
    std::chrono::milliseconds pay{std::chrono::minutes(2)};
    std::chrono::milliseconds boyutsuz{std::chrono::minutes(5)};
    // The bound for a download of `toplam` bytes (0: size unknown).
    std::chrono::milliseconds sinir(std::int64_t toplam) const;
};
// Request headers of the check; the download sends only the first.
inline constexpr std::pair<const char*, const char*> BASLIKLAR[] = {
    {"User-Agent", "Tarvix-guncelleyici"},
    {"Accept", "application/vnd.github+json"},
};

// "v1.4.5" / "1.4.5" -> {1, 4, 5}. Leading "v"/"V" and surrounding blanks are dropped; every
// part must be ASCII digits. nullopt when the text is no version (a part too large for 64 bits
// counts as unreadable).
std::optional<std::vector<std::uint64_t>> surum_ayristir(std::string_view metin);

// True when `uzak` reads as a version greater than `yerel` (shorter one padded with zeros);
// false when either is unreadable.
bool daha_yeni_mi(std::string_view uzak, std::string_view yerel);

// Why `depo` is no "owner/name" slug of letters, digits, "-", "_" and "." (never ".."), or nullopt.
std::optional<std::string> depo_hatasi(std::string_view depo);

// Asks for the latest release of `depo`: "yeni" with its record, "guncel", or "olculemedi" with a
// reason (also for an invalid slug, which is never sent). Never throws.
// A stop requested on `durdurma` ends the request at once.
DenetimSonucu denetle(const std::string& depo, const std::string& mevcut_surum, double zaman_asimi = 10.0,
                      std::stop_token durdurma = {});

// The answer of the latest-release request (HTTP status and body) read against the running
// version: "yeni" with the record of the Tarvix.zip asset, "guncel", or "olculemedi" with a reason.
// Never throws.
DenetimSonucu yayin_yanitini_coz(long durum, std::string_view govde, const std::string& mevcut_surum);

// Downloads `url` to `hedef` in blocks of 64 KiB, reporting whole percentages capped at 99 while
// a total is known (the expected size, else the server's length) and 100 once the file is
// complete. Throws std::runtime_error on any failure, including a byte count that differs from
// the total and a total or a body beyond INDIRME_SINIRI; the partial file is removed then.
// `zaman_asimi` bounds connecting, and a stall: less than INDIRME_EN_AZ_HIZ for that long; `sure`
// bounds the whole download.
void indir(const std::string& url, const std::filesystem::path& hedef, std::int64_t beklenen_boyut = 0,
           const std::function<void(int)>& ilerleme = {}, double zaman_asimi = 30.0,
           std::stop_token durdurma = {}, const IndirmeSuresi& sure = {});

// The reason given when the archive's digest is not the release's.
inline constexpr const char* OZET_TUTMUYOR = "SHA-256 özeti tutmuyor: paket bozuk inmiş ya da değiştirilmiş";

// Why the file does not match `ozet` ("sha256:<hex>" as GitHub publishes it), or nullopt when it
// does. An empty digest never matches.
std::optional<std::string> ozet_hatasi(const std::filesystem::path& dosya, std::string_view ozet);

// An archive member name made safe to unpack: "\" read as "/", drive letters, leading separators,
// "." and ".." parts dropped, characters Windows refuses in names replaced by "_", trailing dots
// and blanks of each part dropped. Empty when nothing is left.
std::string guvenli_ad(std::string_view ad);

// Most bytes an update may unpack to: the program is a few hundred MB at most, and a small
// archive that unpacks to gigabytes would fill the disk.
inline constexpr std::uint64_t ACILMIS_EN_COK_BAYT = std::uint64_t{1} << 30;

// Unpacks the zip archive into `klasor` (which must exist) under the safe names. Throws
// std::runtime_error with the reason. An archive whose members add up to more than `en_cok_bayt`
// or the free space of `klasor` is refused before anything is written; a member that unpacks to
// more than it declares is stopped there.
void arsivi_ac(const std::filesystem::path& zip_yolu, const std::filesystem::path& klasor,
               std::uint64_t en_cok_bayt = ACILMIS_EN_COK_BAYT);

// Verifies the archive against `ozet`, unpacks it into a new "tarvix-yeni-*" folder in
// `gecici_klasor`, writes the script there and starts it with cmd. nullopt when the script runs
// (the caller must then exit promptly), else the user-facing error; the installation is
// untouched in that case.
std::optional<std::string> kur_ve_yeniden_baslat(const std::filesystem::path& zip_yolu, const std::string& ozet,
                                                 const std::filesystem::path& kurulum_klasoru, std::uint32_t pid,
                                                 platform::Surec& surec,
                                                 const std::filesystem::path& gecici_klasor);

// The functions above for the controller. It remembers the digest of each release it found and of
// each archive it downloaded, so that an install of that archive is verified against it; an archive
// it knows no digest for is refused. Paths cross the interface as UTF-8.
class Guncelleyici : public GuncelleyiciArayuzu {
public:
    // A stop requested on `durdurma` cancels a check or download in flight.
    Guncelleyici(std::unique_ptr<platform::Surec> surec, std::filesystem::path gecici_klasor,
                 std::stop_token durdurma = {});
    // The platform's process services and temporary folder.
    explicit Guncelleyici(std::stop_token durdurma = {});

    DenetimSonucu denetle(const std::string& depo, const std::string& surum) override;
    void indir(const std::string& url, const std::string& yol, std::int64_t boyut,
               const std::function<void(int)>& ilerleme) override;
    std::string kur_ve_yeniden_baslat(const std::string& arsiv, const std::string& klasor,
                                      std::uint32_t surec) override;
    // The same with the digest given by the caller (one that keeps the release record itself).
    std::string kur_ve_yeniden_baslat(const std::string& arsiv, const std::string& ozet, const std::string& klasor,
                                      std::uint32_t surec);

private:
    std::unique_ptr<platform::Surec> surec_;
    std::filesystem::path gecici_;
    std::stop_token durdurma_;
    std::mutex kilit_;
    std::map<std::string, std::string> adres_ozetleri_;  // download address -> digest
    std::map<std::string, std::string> arsiv_ozetleri_;  // downloaded archive -> digest
};

}  // namespace tarvix::guncelle
