// Installing a downloaded release: digest check, unpacking, the package's shape, and handing over
// to the replacement script.
#include <zip.h>

#include <QCryptographicHash>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

#include "core/metin.h"
#include "update/guncelle.h"

// Takes a downloaded archive from its digest to a started replacement script, with
// kur_ve_yeniden_baslat driving the order: ozet_hatasi must pass before yeni_klasor and arsivi_ac
// touch the disk. Unpacking runs in two passes, first the declared sizes of all members against
// the limit, then the writing, which is held to those sizes. The unpacking helpers report failure
// by throwing and leave partial output behind; the driver turns the exception into text and
// removes the folder. The installed program is not modified here, since only the script is handed
// its path.
Q_DECLARE_LOGGING_CATEGORY(lcGuncelle)

namespace tarvix::guncelle {

namespace {

namespace fs = std::filesystem;

// Opens for binary reading, or gives null on failure. Windows takes the wide-character call
// because its native paths are UTF-16, and a narrow conversion could lose letters of a user's
// folder name.
std::FILE* dosya_ac(const fs::path& yol) {
#ifdef _WIN32
    return _wfopen(yol.c_str(), L"rb");
#else
    return std::fopen(yol.c_str(), "rb");
#endif
}

// libzip's error as the player reads it after "Guncelleme paketi acilamadi: "; its own English
// text goes to the log.
std::string zip_hatasi(zip_error_t* e) {
    // The code is what the switch compares. Callers must build this text before zip_error_fini or
    // before closing the archive that owns the error.
    const int kod = zip_error_code_zip(e);
    qCInfo(lcGuncelle) << "zip hatasi:" << zip_error_strerror(e);
    switch (kod) {
        case ZIP_ER_NOZIP: return "paket bir zip arşivi değil";
        case ZIP_ER_CRC:
        case ZIP_ER_ZLIB:
        case ZIP_ER_EOF:
        case ZIP_ER_INCONS:
#ifdef ZIP_ER_COMPRESSED_DATA
        // Guarded by the macro test so that the file still compiles against libzip headers that do
        // not define this code.
        case ZIP_ER_COMPRESSED_DATA:
#endif
            return "paket bozuk; yeniden indirmeyi deneyin";
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD: return "paketin sıkıştırma ya da şifreleme yöntemi desteklenmiyor";
        case ZIP_ER_MEMORY: return "paketi açmaya bellek yetmedi";
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_TELL: return "paket okunamadı";
        default: return "paket açılamadı (zip hata kodu " + std::to_string(kod) + ")";
    }
}

// Discards instead of closing: the archive is only read, so there are no changes to write back.
// This also releases the source and the FILE beneath it.
struct ZipKapat {
    void operator()(zip_t* z) const { zip_discard(z); }
};
// A member handle must be closed before its archive; uyeyi_yaz ensures this by holding it in a
// local while its caller keeps the archive open.
struct ZipDosyaKapat {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// A new, empty "tarvix-yeni-*" folder in `kok`.
fs::path yeni_klasor(const fs::path& kok) {
    std::random_device rd;
    std::mt19937_64 uretec((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    static const char harfler[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int deneme = 0; deneme < 100; ++deneme) {
        std::string ad = "tarvix-yeni-";
        // The "- 1" leaves out the terminating NUL of the array, so the index runs over the 36
        // letters and digits.
        for (int i = 0; i < 10; ++i) ad += harfler[uretec() % (sizeof harfler - 1)];
        std::error_code e;
        // create_directory returns false without an error when the folder already exists. That
        // case falls through to another random name, so a folder left by an earlier run is never
        // reused; a real error ends the attempts at once.
        if (fs::create_directory(kok / ad, e)) return kok / ad;
        if (e) throw std::runtime_error("gecici klasor olusturulamadi: " + yol_metni(kok / ad) + " (" + e.message() + ")");
    }
    throw std::runtime_error("gecici klasor olusturulamadi: " + yol_metni(kok));
}

}  // namespace

std::optional<std::string> ozet_hatasi(const fs::path& dosya, std::string_view ozet) {
    if (ozet.empty()) return std::string("yayinda paketin SHA-256 ozeti yok");
    const std::string k = ortak_metin::ascii_kucuk(ozet);
    const std::string onek = "sha256:";
    // The whole text must be 71 characters: 7 for "sha256:" and 64 hex digits. It was lowercased
    // first because toHex below yields lowercase and the two are compared as plain text.
    const bool bicim = k.size() == onek.size() + 64 && k.starts_with(onek) &&
                       k.find_first_not_of("0123456789abcdef", onek.size()) == std::string::npos;
    if (!bicim) return "ozet taninmadi: " + std::string(ozet.substr(0, 40));
    const std::string beklenen = k.substr(onek.size());

    std::ifstream giris(dosya, std::ios::binary);
    if (!giris) return "paket okunamadi: " + yol_metni(dosya);
    QCryptographicHash sha(QCryptographicHash::Sha256);
    std::vector<char> tampon(65536);
    while (giris) {
        giris.read(tampon.data(), static_cast<std::streamsize>(tampon.size()));
        // The last block is usually shorter than the buffer, and that read sets the fail state
        // although it delivered bytes; gcount, not the stream state, tells how many to hash.
        if (giris.gcount() > 0) sha.addData(QByteArrayView(tampon.data(), giris.gcount()));
    }
    // The loop ends on a read error as well as at the end of the file. Only the end-of-file flag
    // shows that the digest covers the whole file.
    if (!giris.eof()) return "paket okunamadi: " + yol_metni(dosya);
    const std::string bulunan = sha.result().toHex().toStdString();
    if (bulunan != beklenen) {
        // Two 64-digit digests tell a player nothing and overflow the status line: they go to the log.
        qCWarning(lcGuncelle) << "ozet tutmuyor: yayin" << beklenen.c_str() << "paket" << bulunan.c_str();
        return std::string(OZET_TUTMUYOR);
    }
    return std::nullopt;
}

// Builds the name part by part, so a dropped part leaves no separator behind. For example
// "C:\..\a?.txt" becomes "C:/../a?.txt", loses "C:", yields the parts "", ".." and "a?.txt", and
// ends as "a_.txt". The backslashes must be replaced first, or ".." between them would not be seen
// as a part of its own.
std::string guvenli_ad(std::string_view ad) {
    std::string s(ad);
    for (char& c : s)
        if (c == '\\') c = '/';
    if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'))) s.erase(0, 2);
    std::string sonuc;
    std::size_t bas = 0;
    while (bas <= s.size()) {
        // Without a further "/" find gives npos, which min turns into the text's length; bas then
        // becomes one more than that length and ends the loop.
        const std::size_t son = std::min(s.find('/', bas), s.size());
        std::string parca = s.substr(bas, son - bas);
        bas = son + 1;
        for (char& c : parca) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 32 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos) c = '_';
        }
        // Windows drops trailing dots and blanks itself, which would make "..." or ". ." a "..".
        while (!parca.empty() && (parca.back() == '.' || parca.back() == ' ')) parca.pop_back();
        // Covers empty parts from leading, doubled or trailing separators, and also "." and "..",
        // which the trimming above has reduced to nothing.
        if (parca.empty()) continue;
        if (!sonuc.empty()) sonuc += '/';
        sonuc += parca;
    }
    return sonuc;
}

namespace {

// The archive opened for reading; its errors as exceptions.
std::unique_ptr<zip_t, ZipKapat> arsivi_oku(const fs::path& zip_yolu) {
    std::FILE* f = dosya_ac(zip_yolu);
    if (!f) throw std::runtime_error("dosya acilamadi: " + yol_metni(zip_yolu));
    zip_error_t hata;
    zip_error_init(&hata);
    // Offset 0 and length -1 cover the whole file. On success the source owns `f` and closes it;
    // on failure it is still ours, hence the fclose below.
    zip_source_t* kaynak = zip_source_filep_create(f, 0, -1, &hata);
    if (!kaynak) {
        std::fclose(f);
        const std::string m = zip_hatasi(&hata);
        zip_error_fini(&hata);
        throw std::runtime_error(m);
    }
    std::unique_ptr<zip_t, ZipKapat> z(zip_open_from_source(kaynak, ZIP_RDONLY, &hata));
    if (!z) {
        // A failed open leaves the source with the caller, and freeing it also closes the file.
        // After a successful open the archive owns it, and freeing it here would be a double
        // release.
        zip_source_free(kaynak);
        const std::string m = zip_hatasi(&hata);
        zip_error_fini(&hata);
        throw std::runtime_error(m);
    }
    zip_error_fini(&hata);
    return z;
}

// The sizes the archive declares, checked before a byte is written; what is written is then held
// to them, so a member cannot unpack to more than it declared.
std::vector<std::uint64_t> uye_boyutlari(zip_t* z, const fs::path& klasor, std::uint64_t en_cok_bayt) {
    const zip_int64_t adet = zip_get_num_entries(z, 0);
    std::uint64_t sinir = en_cok_bayt;
    {
        std::error_code e;
        const fs::space_info yer = fs::space(klasor, e);
        // If the free space cannot be determined, only the caller's limit applies.
        if (!e) sinir = std::min<std::uint64_t>(sinir, yer.available);
    }
    std::vector<std::uint64_t> boyutlar(static_cast<std::size_t>(std::max<zip_int64_t>(adet, 0)), 0);
    std::uint64_t toplam = 0;
    for (zip_int64_t i = 0; i < adet; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0)
            throw std::runtime_error(zip_hatasi(zip_get_error(z)));
        // libzip marks which fields of the record it filled in; without this flag `size` has no
        // meaning and could not serve as a limit.
        if (!(st.valid & ZIP_STAT_SIZE)) throw std::runtime_error("uye boyutu okunamadi");
        boyutlar[static_cast<std::size_t>(i)] = st.size;
        toplam += st.size;  // a size that could wrap the sum is over the limit by itself
        if (toplam > sinir || st.size > sinir)
            throw std::runtime_error("paket acildiginda cok yer kaplar (en az " + std::to_string(toplam) +
                                     " bayt; en cok " + std::to_string(sinir) + ")");
    }
    return boyutlar;
}

// Member `i` written to `hedef`, never more than its declared `boyut`.
void uyeyi_yaz(zip_t* z, zip_int64_t i, std::string_view ad, const fs::path& hedef, std::uint64_t boyut,
               std::vector<char>& tampon) {
    std::unique_ptr<zip_file_t, ZipDosyaKapat> uye(zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0));
    if (!uye) throw std::runtime_error(std::string(ad) + ": " + zip_hatasi(zip_get_error(z)));
    std::ofstream cikis(hedef, std::ios::binary | std::ios::trunc);
    if (!cikis) throw std::runtime_error("dosya yazilamadi: " + yol_metni(hedef));
    std::uint64_t yazilan = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(uye.get(), tampon.data(), tampon.size());
        if (n < 0) throw std::runtime_error(std::string(ad) + ": " + zip_hatasi(zip_file_get_error(uye.get())));
        if (n == 0) break;
        yazilan += static_cast<std::uint64_t>(n);
        // Checked before the block is written, so the excess never reaches the disk. With a
        // declared size of 100, a first block of 4096 bytes is refused whole.
        if (yazilan > boyut)
            throw std::runtime_error(std::string(ad) + ": bildirilenden buyuk aciliyor");
        cikis.write(tampon.data(), static_cast<std::streamsize>(n));
        if (!cikis) throw std::runtime_error("dosya yazilamadi: " + yol_metni(hedef));
    }
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here first;
    // the destructor would swallow that error.
    cikis.close();
    if (!cikis) throw std::runtime_error("dosya yazilamadi: " + yol_metni(hedef));
}

}  // namespace

void arsivi_ac(const fs::path& zip_yolu, const fs::path& klasor, std::uint64_t en_cok_bayt) {
    const auto z = arsivi_oku(zip_yolu);
    const std::vector<std::uint64_t> boyutlar = uye_boyutlari(z.get(), klasor, en_cok_bayt);
    // The sizes were collected by archive index, so the same `i` must be used for the name, the
    // data and the size.
    const auto adet = static_cast<zip_int64_t>(boyutlar.size());
    std::vector<char> tampon(65536);
    for (zip_int64_t i = 0; i < adet; ++i) {
        const char* ham = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!ham) throw std::runtime_error(zip_hatasi(zip_get_error(z.get())));
        const std::string_view ad(ham);
        const std::string guvenli = guvenli_ad(ad);
        // Nothing usable is left of the name, as with "../". Skipping it also guarantees that `ad`
        // is not empty when ad.back() is called below.
        if (guvenli.empty()) continue;
        const fs::path hedef = klasor / metin_yolu(guvenli);
        // The names are cleaned above; this only guards against a slip in that cleaning.
        const fs::path goreli = hedef.lexically_normal().lexically_relative(klasor.lexically_normal());
        if (goreli.empty() || *goreli.begin() == "..") throw std::runtime_error("gecersiz uye adi: " + std::string(ad));

        std::error_code e;
        // A trailing separator marks a folder entry. The original name is tested because
        // guvenli_ad has already dropped that separator.
        if (ad.back() == '/' || ad.back() == '\\') {
            fs::create_directories(hedef, e);
            if (e) throw std::runtime_error("klasor olusturulamadi: " + yol_metni(hedef) + " (" + e.message() + ")");
            continue;
        }
        // An archive need not list a folder before the files in it, or at all, so each file
        // creates its own parents.
        fs::create_directories(hedef.parent_path(), e);
        if (e) throw std::runtime_error("klasor olusturulamadi: " + yol_metni(hedef.parent_path()) + " (" + e.message() + ")");
        uyeyi_yaz(z.get(), i, ad, hedef, boyutlar[static_cast<std::size_t>(i)], tampon);
    }
}

std::optional<std::string> kur_ve_yeniden_baslat(const fs::path& zip_yolu, const std::string& ozet,
                                                 const fs::path& kurulum_klasoru, std::uint32_t pid,
                                                 platform::Surec& surec, const fs::path& gecici_klasor) {
    // Downloaded code runs with the user's rights: nothing is unpacked before it is verified.
    if (auto neden = ozet_hatasi(zip_yolu, ozet)) {
        qCWarning(lcGuncelle) << "paket dogrulanamadi:" << neden->c_str();
        return "Guncelleme paketi dogrulanamadi: " + *neden;
    }

    fs::path acilan;
    auto temizle = [&] {
        std::error_code e;
        // `acilan` stays empty until yeni_klasor has returned, so a failure before that deletes
        // nothing.
        if (!acilan.empty()) fs::remove_all(acilan, e);
    };
    try {
        acilan = yeni_klasor(gecici_klasor);
        arsivi_ac(zip_yolu, acilan);
    } catch (const std::exception& e) {
        temizle();
        return std::string("Guncelleme paketi acilamadi: ") + e.what();
    }

    fs::path kok = acilan;
    std::error_code e;
    // The program may lie at the top of the archive or inside one wrapping folder. With
    // "paket/Tarvix.exe" as the layout, the single entry "paket" becomes `kok`; with two or more
    // entries at the top no guess is made and the check below refuses the package.
    if (!fs::exists(kok / "Tarvix.exe", e)) {
        std::vector<fs::path> girdiler;
        for (const auto& g : fs::directory_iterator(kok, e)) girdiler.push_back(g.path());
        if (girdiler.size() == 1 && fs::is_directory(girdiler.front(), e)) kok = girdiler.front();
    }
    if (!fs::is_regular_file(kok / "Tarvix.exe", e) || !fs::is_directory(kok / "_internal", e)) {
        // If both are absent, the message names Tarvix.exe.
        const char* gerekli = fs::is_regular_file(kok / "Tarvix.exe", e) ? "_internal" : "Tarvix.exe";
        temizle();
        return std::string("Guncelleme paketi eksik gorunuyor (") + gerekli + " yok); kurulmadi.";
    }

    const fs::path betik = bat_yolu(gecici_klasor, pid);
    std::optional<std::string> hata;
    try {
        // The script is given `kok`, which lies inside `acilan`, so on success the unpacked folder
        // is deliberately left in place. It is started only if writing it reported no error.
        hata = bat_yaz(betik, bat_icerigi_uret(pid, kok, kurulum_klasoru, surec), surec);
        if (!hata) hata = surec.ayrik_baslat({"cmd", "/c", kisa_yol(betik, surec)});
    } catch (const std::exception& x) {
        hata = x.what();
    }
    if (hata) {
        // The script may never have been written; the error-code form keeps a failed removal from
        // throwing.
        fs::remove(betik, e);
        temizle();
        return "Guncelleyici baslatilamadi: " + *hata;
    }
    qCInfo(lcGuncelle) << "guncelleme betigi baslatildi:" << yol_metni(betik).c_str();
    return std::nullopt;
}

}  // namespace tarvix::guncelle
