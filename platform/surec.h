#pragma once
// The own process and starting others: paths, ids, code pages, detached starts.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tarvix::platform {

// Full path of the running executable.
std::filesystem::path calistirilabilir_yolu();
std::uint32_t kendi_surec_kimligi();
std::filesystem::path gecici_klasor();

class Surec {
public:
    virtual ~Surec() = default;
    // 8.3 short form of an existing path (the path itself where there is none).
    virtual std::filesystem::path kisa_yol(const std::filesystem::path& yol) = 0;
    // Writes UTF-8 text converted to the console's OEM code page; false when a character
    // cannot be represented or the write fails.
    virtual bool oem_olarak_yaz(const std::filesystem::path& yol, const std::string& metin) = 0;
    // Starts a program without a console window and without inherited handles.
    // nullopt on success, else the failure's text.
    virtual std::optional<std::string> ayrik_baslat(const std::string& komut_satiri) = 0;
};

}  // namespace tarvix::platform
