#pragma once
// The own process and starting others: paths, ids, code pages, detached starts.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvix::platform {

// Full path of the running executable.
std::filesystem::path calistirilabilir_yolu();
std::uint32_t kendi_surec_kimligi();
std::filesystem::path gecici_klasor();
// Whether a desktop session can be reached (Qt aborts the process when it cannot).
bool ekran_var();

// An exclusive lock on a file, held while the object lives. The system drops it when the process
// ends in any way, a crash included, so a stale lock never keeps the program out.
class DosyaKilidi {
public:
    virtual ~DosyaKilidi() = default;
};
// Takes the lock on `yol` (the file is made when missing); nullptr while another holder (another
// process, or another lock of this one) has it. Throws std::runtime_error when the file cannot be
// opened at all.
std::unique_ptr<DosyaKilidi> dosya_kilidi_al(const std::filesystem::path& yol);

class Surec {
public:
    virtual ~Surec() = default;
    // 8.3 short form of an existing path as the system gives it (the path itself where there is
    // none, or on systems without short names).
    virtual std::filesystem::path kisa_yol(const std::filesystem::path& yol) = 0;
    // Writes UTF-8 text converted to the console's OEM code page (the ANSI one when there is no
    // OEM code page), characters it cannot represent becoming "?", bytes as they are otherwise
    // (no line-end translation). nullopt on success, else the failure's text.
    virtual std::optional<std::string> oem_olarak_yaz(const std::filesystem::path& yol, const std::string& metin) = 0;
    // Starts a program (argumanlar[0], found on the search path) with the other arguments, without
    // a console window and without inherited handles, and does not wait for it.
    // nullopt on success, else the failure's text.
    virtual std::optional<std::string> ayrik_baslat(const std::vector<std::string>& argumanlar) = 0;
};

}  // namespace tarvix::platform
