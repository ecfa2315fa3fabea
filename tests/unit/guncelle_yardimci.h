#pragma once
// Helpers of the self-update tests: a recording process layer, zip archives built on the spot,
// SHA-256 digests in GitHub's form and file reading.

#include <zip.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/surec.h"

namespace tarvix::test {

namespace fs = std::filesystem;

// Short names from a table, the script written as is, starts recorded (and failed on request).
class SahteSurec : public platform::Surec {
public:
    std::map<std::string, std::string> kisa_adlar;
    std::vector<std::vector<std::string>> baslatilanlar;
    std::optional<std::string> baslatma_hatasi;
    std::optional<std::string> yazma_hatasi;

    fs::path kisa_yol(const fs::path& yol) override {
        auto k = kisa_adlar.find(yol.string());
        return k == kisa_adlar.end() ? yol : fs::path(k->second);
    }
    std::optional<std::string> oem_olarak_yaz(const fs::path& yol, const std::string& metin) override {
        if (yazma_hatasi) return yazma_hatasi;
        std::ofstream(yol, std::ios::binary) << metin;
        return std::nullopt;
    }
    std::optional<std::string> ayrik_baslat(const std::vector<std::string>& argumanlar) override {
        baslatilanlar.push_back(argumanlar);
        return baslatma_hatasi;
    }
};

using ZipUyeleri = std::vector<std::pair<std::string, std::string>>;  // name ("/" at the end: folder), content

// Writes the members under exactly the names given, unsafe ones included.
inline void zip_yaz(const fs::path& yol, const ZipUyeleri& uyeler) {
    int hata = 0;
    zip_t* z = zip_open(yol.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    if (!z) throw std::runtime_error("zip olusturulamadi");
    for (const auto& [ad, icerik] : uyeler) {
        if (!ad.empty() && ad.back() == '/') {
            if (zip_dir_add(z, ad.c_str(), ZIP_FL_ENC_UTF_8) < 0) throw std::runtime_error(zip_strerror(z));
            continue;
        }
        zip_source_t* k = zip_source_buffer(z, icerik.data(), icerik.size(), 0);
        if (!k || zip_file_add(z, ad.c_str(), k, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error(zip_strerror(z));
    }
    if (zip_close(z) != 0) throw std::runtime_error("zip yazilamadi");
}

inline std::string oku(const fs::path& yol) {
    std::ifstream f(yol, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void yaz(const fs::path& yol, const std::string& icerik) {
    fs::create_directories(yol.parent_path());
    std::ofstream(yol, std::ios::binary) << icerik;
}

// "sha256:<hex>" of a file, as GitHub publishes an asset's digest.
inline std::string ozet(const fs::path& yol) {
    const std::string veri = oku(yol);
    return "sha256:" + QCryptographicHash::hash(QByteArrayView(veri.data(), static_cast<qsizetype>(veri.size())),
                                                QCryptographicHash::Sha256)
                           .toHex()
                           .toStdString();
}

// Folders below `kok` whose name starts with `onek`.
inline std::vector<fs::path> baslayanlar(const fs::path& kok, const std::string& onek) {
    std::vector<fs::path> v;
    for (const auto& g : fs::directory_iterator(kok))
        if (g.path().filename().string().starts_with(onek)) v.push_back(g.path());
    return v;
}

// Every file below `kok`, as relative paths with "/".
inline std::vector<std::string> dosyalar(const fs::path& kok) {
    std::vector<std::string> v;
    for (const auto& g : fs::recursive_directory_iterator(kok))
        if (g.is_regular_file()) v.push_back(g.path().lexically_relative(kok).generic_string());
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace tarvix::test
