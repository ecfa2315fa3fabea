/*
 * Builds and saves the cmd script that swaps the installed program files once the running process
 * has ended. bat_icerigi_uret passes both folders through kisa_yol and then yuzde_kacir before
 * splicing them into the script lines, and bat_yaz hands the finished text to the platform layer
 * for writing. Nothing is kept between calls, so the caller carries the path and the text from one
 * to the other.
 */
#include "update/betik.h"

namespace tarvix::guncelle {

namespace {

bool ascii_mi(const std::string& s) {
    // Read as unsigned char, since a signed char would make bytes from 0x80 up negative and the
    // test would miss them. An empty string passes, which is why kisa_yol checks for emptiness
    // separately.
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// cmd reads "%" as the start of a variable even between quotes; "%%" is a literal "%".
std::string yuzde_kacir(const std::string& s) {
    std::string k;
    k.reserve(s.size());
    for (char c : s) {
        k += c;
        if (c == '%') k += '%';
    }
    return k;
}

}  // namespace

std::string kisa_yol(const std::filesystem::path& yol, platform::Surec& surec) {
    const std::string uzun = yol_metni(yol);
    if (uzun.empty()) return uzun;
    std::string kisa;
    try {
        kisa = yol_metni(surec.kisa_yol(yol));
    } catch (...) {
        // A failed lookup is no error here: the long path names the same folder.
        return uzun;
    }
    return !kisa.empty() && ascii_mi(kisa) ? kisa : uzun;
}

std::filesystem::path bat_yolu(const std::filesystem::path& gecici_klasor, std::uint32_t pid) {
    return gecici_klasor / ("tarvix-guncelle-" + std::to_string(pid) + ".bat");
}

std::string bat_icerigi_uret(std::uint32_t pid, const std::filesystem::path& yeni_klasor,
                             const std::filesystem::path& kurulum_klasoru, platform::Surec& surec) {
    const std::string p = std::to_string(pid);
    const std::string yeni = yuzde_kacir(kisa_yol(yeni_klasor, surec));
    const std::string kur = yuzde_kacir(kisa_yol(kurulum_klasoru, surec));
    const std::string exe = kur + "\\Tarvix.exe";
    // The order matters: the loop holds the copying back while tasklist still lists the pid,
    // because Windows does not let a running exe be overwritten. find sets errorlevel 0 on a hit,
    // so "not errorlevel 1" means wait another second. /MIR also deletes files in _internal that
    // the new version lacks, whereas /E leaves extra files in surucu alone. The empty "" after
    // start is the window title; without it the quoted exe path would be taken as one.
    const std::string satirlar[] = {
        "@echo off",
        ":bekle",
        "tasklist /FI \"PID eq " + p + "\" 2>nul | find \"" + p + "\" >nul",
        "if not errorlevel 1 (",
        "  timeout /t 1 /nobreak >nul",
        "  goto bekle",
        ")",
        "robocopy \"" + yeni + "\\_internal\" \"" + kur + "\\_internal\" /MIR /NJH /NJS /NFL /NDL >nul",
        "copy /Y \"" + yeni + "\\Tarvix.exe\" \"" + exe + "\" >nul",
        "if exist \"" + yeni + "\\BENIOKU.txt\" copy /Y \"" + yeni + "\\BENIOKU.txt\" \"" + kur + "\\BENIOKU.txt\" >nul",
        "if exist \"" + yeni + "\\Bolge-Sec.bat\" copy /Y \"" + yeni + "\\Bolge-Sec.bat\" \"" + kur +
            "\\Bolge-Sec.bat\" >nul",
        "if exist \"" + yeni + "\\surucu\" robocopy \"" + yeni + "\\surucu\" \"" + kur +
            "\\surucu\" /E /NJH /NJS /NFL /NDL >nul",
        "start \"\" \"" + exe + "\"",
        "rd /s /q \"" + yeni + "\"",
        "del \"%~f0\"",
    };
    std::string metin;
    for (const auto& s : satirlar) metin += s + "\r\n";
    return metin;
}

std::optional<std::string> bat_yaz(const std::filesystem::path& yol, const std::string& metin,
                                   platform::Surec& surec) {
    try {
        return surec.oem_olarak_yaz(yol, metin);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

}  // namespace tarvix::guncelle
