#pragma once
// Shared by the fuzz targets (each includes it once): quiet logging, a private scratch folder for
// loaders that read files, and the input split into parts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace tarvix::fuzz {

namespace fs = std::filesystem;


// A folder of this process's own, removed when the process ends normally.
inline const fs::path& calisma_klasoru() {
    static const fs::path klasor = [] {
        std::string sablon = (fs::temp_directory_path() / "tarvix-fuzz-XXXXXX").string();
        if (!mkdtemp(sablon.data())) throw std::runtime_error("gecici klasor olusturulamadi");
        std::atexit([] {
            std::error_code e;
            fs::remove_all(calisma_klasoru(), e);
        });
        return fs::path(sablon);
    }();
    return klasor;
}

// The scratch folder emptied of what the previous run left (repair copies, unpacked files).
inline const fs::path& bos_klasor() {
    const fs::path& k = calisma_klasoru();
    for (const auto& girdi : fs::directory_iterator(k)) fs::remove_all(girdi.path());
    return k;
}

inline void dosyaya_yaz(const fs::path& yol, std::string_view icerik) {
    std::ofstream cikis(yol, std::ios::binary | std::ios::trunc);
    cikis.write(icerik.data(), static_cast<std::streamsize>(icerik.size()));
    if (!cikis) throw std::runtime_error("yazilamadi: " + yol.string());
}

inline std::string_view metin(const std::uint8_t* veri, std::size_t boyut) {
    return {reinterpret_cast<const char*>(veri), boyut};
}

// The input cut at NUL bytes into at most `en_cok` parts (the last keeps any further NULs); parts
// that are missing are empty.
inline std::vector<std::string_view> parcalar(std::string_view girdi, std::size_t en_cok) {
    std::vector<std::string_view> p;
    while (p.size() + 1 < en_cok) {
        const std::size_t n = girdi.find('\0');
        if (n == std::string_view::npos) break;
        p.push_back(girdi.substr(0, n));
        girdi.remove_prefix(n + 1);
    }
    p.push_back(girdi);
    p.resize(en_cok);
    return p;
}

// A property of the code under test did not hold: report it as a crash, with the reason.
[[noreturn]] inline void bulgu(const char* neden) {
    std::fprintf(stderr, "BULGU: %s\n", neden);
    std::abort();
}

}  // namespace tarvix::fuzz

// libFuzzer calls this once before the first input: the program's diagnostics would flood the run
// and slow it down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_LOGGING_RULES", "tarvix.*=false", 1);
    return 0;
}
