// Installing from archives built here, the replacement script's text, and starting detached
// programs on Linux.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <chrono>
#include <thread>

#ifndef _WIN32
#include "platform/x11/x11.h"
#endif
#include "unit/guncelle_yardimci.h"
#include "update/guncelle.h"

using namespace tarvix;
using namespace tarvix::guncelle;
namespace fs = std::filesystem;

namespace {

// An installed program with the user's files beside it, a temporary folder and the archive.
class GuncelleKur : public ::testing::Test {
protected:
    // The order matters: the old installation is written first and listed last, so `kurulum_once_`
    // describes a complete folder. A fatal failure here keeps the test body from running, so no
    // test works on paths below an invalid folder.
    void SetUp() override {
        ASSERT_TRUE(dizin_.isValid());
        kok_ = dizin_.path().toStdString();
        gecici_ = kok_ / "gecici";
        kurulum_ = kok_ / "kurulum";
        zip_ = kok_ / "Tarvix.zip";
        fs::create_directories(gecici_);
        // Each file holds "eski " followed by its own relative path, so an overwritten file can be
        // told from the original by reading it: Tarvix.exe starts out as "eski Tarvix.exe".
        for (const char* f : {"ayar.json", "NOTLARIM.txt", "onbellek.json", "kayitlar/2026-12-01.jsonl", "Tarvix.exe",
                              "_internal/eski.dll"})
            test::yaz(kurulum_ / f, std::string("eski ") + f);
        kurulum_once_ = test::dosyalar(kurulum_);
    }

    // Writes the archive anew on each call and, unless a digest is given, passes on the digest of
    // the bytes just written, so such calls get past the digest check. The result is nullopt when
    // the handover succeeded and otherwise the error text. A test that alters the archive's bytes
    // itself must call `kur_ve_yeniden_baslat` directly, because this would overwrite them.
    std::optional<std::string> kur(const test::ZipUyeleri& uyeler, std::optional<std::string> ozet = std::nullopt) {
        test::zip_yaz(zip_, uyeler);
        return kur_ve_yeniden_baslat(zip_, ozet.value_or(test::ozet(zip_)), kurulum_, 4242, surec_, gecici_);
    }
    // The number in the name is the process id that `kur` passes; the two must stay the same or
    // the checks on the script look at the wrong path.
    fs::path betik() const { return gecici_ / "tarvix-guncelle-4242.bat"; }
    std::vector<fs::path> acilanlar() const { return test::baslayanlar(gecici_, "tarvix-yeni-"); }
    // A refused installation leaves no trace: nothing started, no script, nothing unpacked, the
    // installed files as they were.
    void hicbir_sey_degismedi() {
        // A test whose fake process layer has recorded a failed start must clear `baslatilanlar`
        // before calling this.
        EXPECT_TRUE(surec_.baslatilanlar.empty());
        EXPECT_FALSE(fs::exists(betik()));
        EXPECT_TRUE(acilanlar().empty());
        // The lists hold names, not contents, so a file replaced under the same name would pass
        // this line; reading Tarvix.exe below covers that case.
        EXPECT_EQ(test::dosyalar(kurulum_), kurulum_once_);
        EXPECT_EQ(test::oku(kurulum_ / "Tarvix.exe"), "eski Tarvix.exe");
    }

    QTemporaryDir dizin_;
    fs::path kok_, gecici_, kurulum_, zip_;
    std::vector<std::string> kurulum_once_;
    test::SahteSurec surec_;
};

TEST_F(GuncelleKur, PaketAcilirBetikYazilirVeCmdIleBaslar) {
    ASSERT_EQ(kur({{"Tarvix.exe", "yeni exe"}, {"_internal/", ""}, {"_internal/yeni.dll", "d"}, {"BENIOKU.txt", "b"}}),
              std::nullopt);
    const auto acilan = acilanlar();
    ASSERT_EQ(acilan.size(), 1u);
    // The archive's separate entry for the folder "_internal/" does not show up here, since only
    // files are listed, by relative path.
    EXPECT_EQ(test::dosyalar(acilan[0]), (std::vector<std::string>{"BENIOKU.txt", "Tarvix.exe", "_internal/yeni.dll"}));
    EXPECT_EQ(test::oku(acilan[0] / "Tarvix.exe"), "yeni exe");
    // The expected text comes from the same generator, so this checks what was handed to it: the
    // process id, the unpacked folder as source and the installation as target. The wording itself
    // is pinned by OrnekMetinBaytiBaytina.
    EXPECT_EQ(test::oku(betik()), bat_icerigi_uret(4242, acilan[0], kurulum_, surec_));
    EXPECT_EQ(surec_.baslatilanlar, (std::vector<std::vector<std::string>>{{"cmd", "/c", betik().string()}}));
    // The program itself only hands over: the script does the replacing after it has exited.
    EXPECT_EQ(test::dosyalar(kurulum_), kurulum_once_);
}

// With everything under a single top folder, the script's source has to be that inner folder.
// Copying from the unpacking root would look for Tarvix.exe and _internal one level too high.
TEST_F(GuncelleKur, TekUstKlasorIcindenKurulur) {
    ASSERT_EQ(kur({{"Tarvix-1.5.0/Tarvix.exe", "x"}, {"Tarvix-1.5.0/_internal/a.dll", "a"}}), std::nullopt);
    const auto acilan = acilanlar();
    ASSERT_EQ(acilan.size(), 1u);
    EXPECT_EQ(test::oku(betik()), bat_icerigi_uret(4242, acilan[0] / "Tarvix-1.5.0", kurulum_, surec_));
}

TEST_F(GuncelleKur, EksikPaketReddedilir) {
    // Each archive is paired with the name that the message must report as missing. A file called
    // _internal does not count as the folder. With two top folders, a and b, neither is taken as
    // the package's root, so Tarvix.exe is reported although both contain one. With one top folder
    // the search moves into it, which is why the last case gets as far as missing _internal.
    const std::pair<test::ZipUyeleri, std::string> durumlar[] = {
        {{{"Tarvix.exe", "x"}, {"BENIOKU.txt", "b"}}, "_internal"},
        {{{"Tarvix.exe", "x"}, {"_internal", "bir dosya, klasor degil"}}, "_internal"},
        {{{"_internal/a.dll", "a"}}, "Tarvix.exe"},
        {{{"a/Tarvix.exe", "x"}, {"a/_internal/a.dll", "a"}, {"b/Tarvix.exe", "y"}}, "Tarvix.exe"},
        {{{"Tarvix/Tarvix.exe", "x"}}, "_internal"},
    };
    for (const auto& [uyeler, gerekli] : durumlar) {
        EXPECT_EQ(kur(uyeler), "Guncelleme paketi eksik gorunuyor (" + gerekli + " yok); kurulmadi.");
        // Checked after each case, because completeness is judged with nothing left behind: a
        // remaining unpacked folder would also spoil the cases that follow.
        hicbir_sey_degismedi();
    }
}

TEST_F(GuncelleKur, OzetTutmazsaHicbirSeyYapilmaz) {
    // The digest is taken from this first writing, while `kur` writes the archive again from the
    // same members. The test therefore depends on `zip_yaz` giving identical bytes for identical
    // members; the accepted call at the end would fail otherwise.
    const test::ZipUyeleri paket = {{"Tarvix.exe", "x"}, {"_internal/a.dll", "a"}};
    test::zip_yaz(zip_, paket);
    const std::string dogru = test::ozet(zip_);
    // A digest is "sha256:" followed by 64 hexadecimal digits. The prefix is 7 characters long, so
    // `substr(7)` leaves the bare digits.
    const std::string ozetler[] = {
        "",                                      // the release published none
        "sha256:" + std::string(64, '0'),        // another archive
        dogru.substr(0, dogru.size() - 1),       // cut short
        "sha512:" + dogru.substr(7),             // another kind
        dogru.substr(7),                         // no kind
        dogru + "00",
    };
    for (const auto& ozet : ozetler) {
        const auto hata = kur(paket, ozet);
        ASSERT_TRUE(hata) << ozet;
        // `rfind` with position 0 can match only at the start, so this tests the prefix; the
        // reason after it may differ from case to case.
        EXPECT_EQ(hata->rfind("Guncelleme paketi dogrulanamadi: ", 0), 0u) << *hata;
        hicbir_sey_degismedi();
    }
    // This digest is well formed but belongs to other bytes, so the reason must be the mismatch
    // and not a complaint about its form.
    EXPECT_EQ(kur(paket, ozetler[1]), std::string("Guncelleme paketi dogrulanamadi: ") + OZET_TUTMUYOR);
    // GitHub writes lower case; the same digest in capitals is the same digest.
    std::string buyuk = dogru;
    // The prefix is raised too, giving "SHA256:", so the kind as well as the digits must be
    // compared without regard to case.
    for (char& c : buyuk) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(kur(paket, buyuk), std::nullopt);
}

// A crafted archive whose names point outside the folder: everything lands inside it.
TEST_F(GuncelleKur, DisariYazmayaCalisanArsivKlasordeKalir) {
    // Taken literally, "../../kurulum/Tarvix.exe" would climb from the unpacked folder through
    // gecici to `kok_` and replace the installed program, which is why that file's content is
    // checked at the end.
    ASSERT_EQ(kur({{"Tarvix.exe", "x"},
                   {"_internal/a.dll", "a"},
                   {"../kacak.txt", "1"},
                   {"../../kacak2.txt", "2"},
                   {"../../kurulum/Tarvix.exe", "zararli"},
                   {"/mutlak-tarvix-deneme.txt", "3"},
                   {"C:\\Windows\\win.txt", "4"},
                   {"..\\..\\ters.txt", "5"},
                   {"_internal/../../../b.txt", "6"},
                   {"....//noktalar.txt", "7"}}),
              std::nullopt);
    const auto acilan = acilanlar();
    ASSERT_EQ(acilan.size(), 1u);
    // Parent steps are dropped, not resolved: "_internal/../../../b.txt" becomes "_internal/b.txt"
    // and not "b.txt". Leading slashes and the drive go too, and backslashes separate folders, so
    // "C:\Windows\win.txt" lands at "Windows/win.txt".
    EXPECT_EQ(test::dosyalar(acilan[0]),
              (std::vector<std::string>{"Tarvix.exe", "Windows/win.txt", "_internal/a.dll", "_internal/b.txt",
                                        "kacak.txt", "kacak2.txt", "kurulum/Tarvix.exe", "mutlak-tarvix-deneme.txt",
                                        "noktalar.txt", "ters.txt"}));
    // Outside the unpacked folder there is nothing new.
    const fs::path yeni_goreli = acilan[0].lexically_relative(kok_);
    for (const auto& f : test::dosyalar(kok_)) {
        // The slash after the unpacked folder's name keeps a sibling whose name merely begins the
        // same way from being accepted.
        const bool bilinen = f == "Tarvix.zip" || f == "gecici/tarvix-guncelle-4242.bat" || f.starts_with("kurulum/") ||
                             f.starts_with(yeni_goreli.generic_string() + "/");
        EXPECT_TRUE(bilinen) << f;
    }
    // The loop above lets through everything under kurulum/, so the installation needs its own
    // comparison.
    EXPECT_EQ(test::dosyalar(kurulum_), kurulum_once_);
    EXPECT_EQ(test::oku(kurulum_ / "Tarvix.exe"), "eski Tarvix.exe");
    // This path lies outside `kok_`, where the loop cannot see it.
    EXPECT_FALSE(fs::exists("/mutlak-tarvix-deneme.txt"));
}

// A small archive that unpacks to more than the limit (or the free space) is refused before a
// byte is written; within the limit it unpacks.
TEST_F(GuncelleKur, CokBuyukAcilanPaketYazilmadanReddedilir) {
    // Three MiB of zeros shrink to almost nothing. The next assertion holds the test to that
    // premise: the archive stays under 64 KiB, so its own size cannot be the ground for refusal.
    test::zip_yaz(zip_, {{"Tarvix.exe", "x"}, {"_internal/a.dll", std::string(3 << 20, '\0')}});
    ASSERT_LT(fs::file_size(zip_), 64u << 10);
    const fs::path hedef = kok_ / "acilan";
    fs::create_directories(hedef);
    try {
        arsivi_ac(zip_, hedef, 1 << 20);
        // Reached only if nothing was thrown; without it a missing refusal would pass through the
        // try block unnoticed.
        ADD_FAILURE() << "sinirin ustundeki paket acildi";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cok yer kaplar"), std::string::npos) << e.what();
    }
    // Tarvix.exe is one byte and would fit on its own, so an empty folder shows that the total is
    // judged before the first member is written.
    EXPECT_TRUE(test::dosyalar(hedef).empty());
    arsivi_ac(zip_, hedef, 4 << 20);
    EXPECT_EQ(fs::file_size(hedef / "_internal/a.dll"), 3u << 20);

    // The installation's own limit: a member declaring 4 GB is refused with nothing unpacked, even
    // with a valid digest.
    std::string bayt = test::oku(zip_);
    // A ZIP file states a member's size twice, in the central directory (PK 01 02) and in the
    // local header (PK 03 04), and both copies are changed so that they agree. The name begins 46
    // bytes into the first and 30 into the second. The little-endian bytes F0 FF FF FF give
    // 4,294,967,280, just below the all-ones value that ZIP reserves for ZIP64 sizes. Four bytes
    // replace four, so the later offsets stay valid.
    for (const std::string& imza : {std::string("PK\x01\x02", 4), std::string("PK\x03\x04", 4)}) {
        const std::size_t boyut_yeri = imza[2] == '\x01' ? 24 : 22;  // uncompressed size field
        for (std::size_t k = bayt.find(imza); k != std::string::npos; k = bayt.find(imza, k + 4))
            if (bayt.compare(k + (imza[2] == '\x01' ? 46 : 30), 15, "_internal/a.dll") == 0)
                bayt.replace(k + boyut_yeri, 4, "\xF0\xFF\xFF\xFF");
    }
    test::yaz(zip_, bayt);
    // The digest is computed after the change, so the digest check passes and the size limit is
    // what refuses the package.
    const auto hata = kur_ve_yeniden_baslat(zip_, test::ozet(zip_), kurulum_, 4242, surec_, gecici_);
    ASSERT_TRUE(hata);
    EXPECT_NE(hata->find("Guncelleme paketi acilamadi: paket acildiginda cok yer kaplar"), std::string::npos) << *hata;
    hicbir_sey_degismedi();
}

TEST(GuncelleGuvenliAd, Tablo) {
    // Components made only of dots and spaces vanish, which can leave an empty name, as with
    // "...". A single letter and colon at the start is cut off as a drive, so "a:b" gives "b";
    // further in, the colon is replaced like other forbidden characters, so "x/a:b?c*" gives
    // "x/a_b_c_".
    const std::pair<const char*, const char*> durumlar[] = {
        {"_internal/a.dll", "_internal/a.dll"},
        {"../x", "x"},
        {"a/../../b", "a/b"},
        {"..\\..\\x", "x"},
        {"/etc/passwd", "etc/passwd"},
        {"//sunucu/pay/x", "sunucu/pay/x"},
        {"C:\\Windows\\x", "Windows/x"},
        {"c:x", "x"},
        {"a/./b/", "a/b"},
        {"...", ""},
        {". ./x", "x"},
        {"x/a:b?c*", "x/a_b_c_"},
        {"a:b", "b"},
        {"..", ""},
        {"", ""},
    };
    for (const auto& [ad, beklenen] : durumlar) EXPECT_EQ(guvenli_ad(ad), beklenen) << ad;
}

// A release whose digest matches but whose archive is not whole: the player reads why in Turkish
// (libzip's English goes to the log), and nothing is installed.
TEST_F(GuncelleKur, AcilamayanPaket) {
    test::zip_yaz(zip_, {{"Tarvix.exe", "yeni Tarvix.exe 0123456789"}, {"_internal/yeni.dll", "yeni dll"}});
    const std::string saglam = test::oku(zip_);
    std::string bozuk_uye = saglam;
    // The digits are searched for in the archive's raw bytes, which works only while the member is
    // stored uncompressed.
    const std::size_t icerik = bozuk_uye.find("0123456789");
    ASSERT_NE(icerik, std::string::npos);  // stored as is: too short to be worth compressing
    bozuk_uye[icerik] = 'X';
    // Cutting 30 bytes removes the 22-byte end record and the tail of the directory before it, so
    // the file no longer opens as a ZIP. In the last case the structure is intact and one content
    // byte differs, so the damage shows only when the member is read and its checksum fails.
    const std::pair<std::string, const char*> paketler[] = {
        {"bu bir zip degil", "paket bir zip arşivi değil"},
        {saglam.substr(0, saglam.size() - 30), "paket bir zip arşivi değil"},  // its directory cut off
        {bozuk_uye, "Tarvix.exe: paket bozuk; yeniden indirmeyi deneyin"},
    };
    for (const auto& [govde, neden] : paketler) {
        test::yaz(zip_, govde);
        // Each digest is that of the damaged bytes; with the digest of the good archive the
        // refusal would come earlier and with another message.
        const auto hata = kur_ve_yeniden_baslat(zip_, test::ozet(zip_), kurulum_, 4242, surec_, gecici_);
        EXPECT_EQ(hata, std::string("Guncelleme paketi acilamadi: ") + neden);
        hicbir_sey_degismedi();
    }
}

TEST_F(GuncelleKur, BetikYazilamazYaDaBaslamazsaGeriAlinir) {
    const test::ZipUyeleri paket = {{"Tarvix.exe", "x"}, {"_internal/a.dll", "a"}};
    surec_.yazma_hatasi = "disk dolu";
    EXPECT_EQ(kur(paket), "Guncelleyici baslatilamadi: disk dolu");
    hicbir_sey_degismedi();

    // The write error has to be lifted first, or the second half would never get as far as
    // starting the script.
    surec_.yazma_hatasi.reset();
    surec_.baslatma_hatasi = "CreateProcessW basarisiz (hata 2)";
    EXPECT_EQ(kur(paket), "Guncelleyici baslatilamadi: CreateProcessW basarisiz (hata 2)");
    // The fake records the attempt even though it reports failure. The entry is counted and then
    // cleared, so that the common check can confirm that the script and the unpacked folder were
    // removed.
    EXPECT_EQ(surec_.baslatilanlar.size(), 1u);
    surec_.baslatilanlar.clear();
    hicbir_sey_degismedi();
}

// ---- The script --------------------------------------------------------------------------------

TEST(GuncelleBetik, OrnekMetinBaytiBaytina) {
    test::SahteSurec s;
    s.kisa_adlar["C:\\Users\\G\xc3\xb6khan\\AppData\\Local\\Temp\\tarvix-yeni-k3x9"] =
        "C:\\Users\\GKHAN~1\\AppData\\Local\\Temp\\TARVIX~1";
    // No short names on that drive: the path stays, its "%" doubled.
    const std::string metin = bat_icerigi_uret(4242, "C:\\Users\\G\xc3\xb6khan\\AppData\\Local\\Temp\\tarvix-yeni-k3x9",
                                               "D:\\Oyun %100\\Tarvix", s);
    // The script waits until the process id is gone from the task list, since Windows does not let
    // a running program be overwritten. `/MIR` makes _internal an exact copy, deleting old files,
    // while `/E` only adds to surucu. The user's files beside them are not named at all. The
    // script deletes itself last because cmd reads a batch file as it runs.
    std::string beklenen = R"(@echo off
:bekle
tasklist /FI "PID eq 4242" 2>nul | find "4242" >nul
if not errorlevel 1 (
  timeout /t 1 /nobreak >nul
  goto bekle
)
robocopy "C:\Users\GKHAN~1\AppData\Local\Temp\TARVIX~1\_internal" "D:\Oyun %%100\Tarvix\_internal" /MIR /NJH /NJS /NFL /NDL >nul
copy /Y "C:\Users\GKHAN~1\AppData\Local\Temp\TARVIX~1\Tarvix.exe" "D:\Oyun %%100\Tarvix\Tarvix.exe" >nul
if exist "C:\Users\GKHAN~1\AppData\Local\Temp\TARVIX~1\BENIOKU.txt" copy /Y "C:\Users\GKHAN~1\AppData\Local\Temp\TARVIX~1\BENIOKU.txt" "D:\Oyun %%100\Tarvix\BENIOKU.txt" >nul
if exist "C:\Users\GKHAN~1\AppData\Local\Temp\TARVIX~1\Bolge-Sec.bat" copy /Y "C:\Users\GKHAN~1\AppData\Local\Temp\TARVIX~1\Bolge-Sec.bat" "D:\Oyun %%100\Tarvix\Bolge-Sec.bat" >nul
if exist "C:\Users\GKHAN~1\AppData\Local\Temp\TARVIX~1\surucu" robocopy "C:\Users\GKHAN~1\AppData\Local\Temp\TARVIX~1\surucu" "D:\Oyun %%100\Tarvix\surucu" /E /NJH /NJS /NFL /NDL >nul
start "" "D:\Oyun %%100\Tarvix\Tarvix.exe"
rd /s /q "C:\Users\GKHAN~1\AppData\Local\Temp\TARVIX~1"
del "%~f0"
)";
    std::string crlf;
    // The literal has bare line feeds, while the script must have CR LF line ends.
    for (char c : beklenen) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(metin, crlf);
}

TEST(GuncelleBetik, KisaYolYalnizcaAsciiIse) {
    struct Sahte : test::SahteSurec {
        bool patla = false;
        // Can be made to throw, to stand for a lookup that fails outright instead of giving an
        // unusable answer.
        fs::path kisa_yol(const fs::path& y) override {
            if (patla) throw std::runtime_error("yok");
            return test::SahteSurec::kisa_yol(y);
        }
    } s;
    // The literal is split after `\x87` because a hex escape goes on as long as hex digits follow,
    // and the "a" would be taken into it.
    const std::string calisma = "C:\\\xc3\x87" "al\xc4\xb1\xc5\x9f" "ma";  // C:\Çalışma
    s.kisa_adlar = {{"C:\\Program Files\\Tarvix", "C:\\PROGRA~1\\Tarvix"},
                    {calisma, "C:\\\xc3\x87" "ALI\xc5\x9e~1"},
                    {"C:\\bos", ""}};
    EXPECT_EQ(kisa_yol("C:\\Program Files\\Tarvix", s), "C:\\PROGRA~1\\Tarvix");
    EXPECT_EQ(kisa_yol(calisma, s), calisma);  // the short form is not ASCII
    // An empty answer is no usable path, so the long one is kept.
    EXPECT_EQ(kisa_yol("C:\\bos", s), "C:\\bos");
    EXPECT_EQ(kisa_yol("", s), "");
    s.patla = true;
    // An exception from the lookup falls back to the long path as well and does not reach the
    // caller.
    EXPECT_EQ(kisa_yol("C:\\Program Files\\Tarvix", s), "C:\\Program Files\\Tarvix");
}

// ---- Linux process layer -----------------------------------------------------------------------
#ifndef _WIN32

TEST(GuncelleX11Surec, AyrikBaslatilanProgramMirasAlmadanCalisir) {
    QTemporaryDir dizin;
    const fs::path cikti = fs::path(dizin.path().toStdString()) / "fd.txt";
    // A descriptor that a plain fork and exec would hand on, at a number nothing else takes.
    const int ilk = ::open("/dev/null", O_RDONLY);
    // `F_DUPFD` returns the lowest free number from 50 up, with close-on-exec off, so the copy
    // would survive an exec unless the process layer closes it.
    const int acik = ::fcntl(ilk, F_DUPFD, 50);
    ::close(ilk);
    ASSERT_GE(acik, 50);
    platform::x11::X11Surec s;
    // `$0` is the output path. The shell writes to a .tmp file and renames it at the end, so the
    // loop below cannot find a half-written list. The descriptors come first and the parent's
    // process id is the last line.
    const auto hata = s.ayrik_baslat(
        {"sh", "-c", "ls /proc/self/fd > \"$0.tmp\"; echo $PPID >> \"$0.tmp\"; mv \"$0.tmp\" \"$0\"", cikti.string()});
    ASSERT_EQ(hata, std::nullopt);
    // The program is not a child of the test and cannot be waited for, so the file is polled, for
    // 500 times 20 ms or about 10 seconds at most.
    for (int i = 0; i < 500 && !fs::exists(cikti); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::close(acik);
    ASSERT_TRUE(fs::exists(cikti));
    std::istringstream satirlar(test::oku(cikti));
    std::vector<std::string> fd;
    for (std::string s; std::getline(satirlar, s);) fd.push_back(s);
    ASSERT_FALSE(fd.empty());
    const std::string ebeveyn = fd.back();
    fd.pop_back();
    // Only the presence of the three standard streams is required, because `ls` also lists the
    // descriptor it uses to read the folder.
    for (const char* std_akis : {"0", "1", "2"}) EXPECT_NE(std::find(fd.begin(), fd.end(), std_akis), fd.end());
    EXPECT_EQ(std::find(fd.begin(), fd.end(), std::to_string(acik)), fd.end()) << "miras kaldi";
    // Not our child: it was handed to init (or a subreaper) when its parent left.
    EXPECT_NE(ebeveyn, std::to_string(::getpid()));

    // A program that cannot be started has to be reported to the caller, although the start
    // happens in a detached process.
    const auto yok = s.ayrik_baslat({"tarvix-olmayan-program-xyz"});
    ASSERT_TRUE(yok);
    EXPECT_NE(yok->find("tarvix-olmayan-program-xyz"), std::string::npos) << *yok;
}

TEST(GuncelleX11Surec, MetinOldugunGibiYazilir) {
    QTemporaryDir dizin;
    const fs::path yol = fs::path(dizin.path().toStdString()) / "b.bat";
    platform::x11::X11Surec s;
    // Holds both CR LF and a two-byte UTF-8 letter, so a conversion of either would show in the
    // bytes read back.
    const std::string metin = "@echo off\r\nrd \"/tmp/G\xc3\xb6khan\"\r\n";
    EXPECT_EQ(s.oem_olarak_yaz(yol, metin), std::nullopt);
    EXPECT_EQ(test::oku(yol), metin);
    // `yol` is now an ordinary file, so nothing can be created beneath it, and the failure must
    // come back as an error value.
    EXPECT_TRUE(s.oem_olarak_yaz(yol / "alt" / "x.bat", metin));
    EXPECT_EQ(s.kisa_yol("/tmp/G\xc3\xb6khan"), fs::path("/tmp/G\xc3\xb6khan"));
}

#endif

}  // namespace
