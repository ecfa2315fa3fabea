#pragma once
// Activity log and notes file. Every chat line read and every message sent is appended as one JSON
// record to the log file of the local day in `kayitlar`; files older than 30 days are removed when
// the log starts. Notes taken in the panel go to NOTLARIM.txt with the rows that were on screen.
// Logging is side work: no failure here ever reaches the caller.

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_dosya.h"
#include "core/klasorler.h"
#include "core/parcalar.h"
#include "core/turler.h"
#include "log/bicim.h"

namespace tarvix {

namespace kayit {

// Folder of the daily log files: `kayitlar` in the program folder.
std::filesystem::path KLASOR();
// The notes file in the program folder.
std::filesystem::path NOTLAR_YOLU();
// Age in days after which a log file is deleted at start-up.
inline constexpr int SAKLAMA_GUNU = 30;

enum class Ekleme { yazildi, yazilamadi, dosya_degil };
// Appends `metin` to the regular file `yol`, made when missing; anything else by that name (a pipe,
// a folder) is left alone (`dosya_degil`). A failed or short write leaves the file as it was, and
// a file whose last line was cut short gets a line end first, so records never share a line.
Ekleme dosyaya_ekle(const std::filesystem::path& yol, std::string_view metin);

}  // namespace kayit

class Kayitci : public KayitciArayuzu {
public:
    // Whether records are to be kept, asked at every record (the running program reads
    // `kayit_tut` from the settings' snapshot, so a change takes effect at the next record).
    using AcikMi = std::function<bool()>;
    // Each time logging turns on (at construction when it is on) the log folder is created and
    // old files removed; if that fails no records are written until logging is turned off and on
    // again. `saat` gives the local time of records, notes and file names.
    explicit Kayitci(std::filesystem::path klasor = kayit::KLASOR(), bool acik = true,
                     std::filesystem::path notlar_yolu = kayit::NOTLAR_YOLU(), kayit::Saat saat = {});
    Kayitci(std::filesystem::path klasor, AcikMi acik_mi, std::filesystem::path notlar_yolu = kayit::NOTLAR_YOLU(),
            kayit::Saat saat = {});

    Kayitci(const Kayitci&) = delete;
    Kayitci& operator=(const Kayitci&) = delete;

    const std::filesystem::path& klasor() const { return klasor_; }
    // Whether a record written now would be kept: logging on and its folder ready.
    bool acik();
    const std::filesystem::path& notlar_yolu() const { return notlar_yolu_; }

    // Appends a read record (one per newly read line).
    void oku_kaydet(const std::optional<std::string>& isim, const std::optional<std::string>& kanal,
                    const std::string& ham, const std::string& mesaj, const std::string& ceviri,
                    const std::string& motor) override;

    // Appends a send record. `oyunda_goruldu` is absent when the chat was not read back.
    void gonder_kaydet(const std::string& turkce, const std::string& ingilizce, bool basarili,
                       const std::string& motor, std::optional<bool> oyunda_goruldu = std::nullopt,
                       const std::string& kanal = "all", const std::string& hedef = "") override;

    // Appends a note with its context rows to the notes file, whether logging is on or not.
    // False when the note is blank (nothing is written) or the file cannot be written.
    bool not_kaydet(const std::string& metin, const std::vector<SatirUclusu>& satirlar) override;

    // Every record of the log folder, oldest first; with `gun` > 0 only those of the last `gun`
    // files. Unreadable files and damaged lines are skipped.
    static std::vector<Json> kayitlari_oku(const std::filesystem::path& klasor = kayit::KLASOR(),
                                           std::optional<int> gun = std::nullopt);

private:
    void ekle_(const kayit::YerelZaman& zaman, const Json& kayit);
    // With `kilit_` held: kayit::dosyaya_ekle, saying once per path that it is no file.
    bool dosyaya_ekle_(const std::filesystem::path& yol, std::string_view metin);
    void eskileri_sil_();
    // With `kilit_` held: `acik()`.
    bool acik_();

    std::filesystem::path klasor_;
    AcikMi acik_mi_;
    // The folder's preparation since logging last turned on: not tried yet, done, or failed.
    enum class Hazirlik { denenmedi, hazir, basarisiz } hazirlik_ = Hazirlik::denenmedi;
    std::filesystem::path notlar_yolu_;
    kayit::Saat saat_;
    // One append at a time, log files and notes file alike.
    std::mutex kilit_;
    std::set<std::filesystem::path> uyarilanlar_;  // paths said to be no regular file
};

}  // namespace tarvix
