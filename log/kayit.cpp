#include "log/kayit.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>

#include <QLoggingCategory>

#include "core/metin.h"

namespace tarvix {

namespace fs = std::filesystem;

namespace {

Q_LOGGING_CATEGORY(lcKayit, "tarvix.kayit", QtInfoMsg)

// The last byte of a file, or nothing when it is empty or cannot be read.
std::optional<char> son_bayt(const fs::path& yol) {
    std::ifstream giris(yol, std::ios::binary | std::ios::ate);
    if (!giris || giris.tellg() <= 0) return std::nullopt;
    giris.seekg(-1, std::ios::end);
    char c = 0;
    if (!giris.get(c)) return std::nullopt;
    return c;
}

}  // namespace

namespace kayit {

Ekleme dosyaya_ekle(const fs::path& yol, std::string_view metin) {
    // Checked before opening: opening a pipe for writing waits for a reader, maybe forever.
    std::error_code hata;
    const fs::file_status durum = fs::status(yol, hata);
    const bool vardi = fs::exists(durum);
    if (vardi && !fs::is_regular_file(durum)) return Ekleme::dosya_degil;
    std::uintmax_t boy = 0;
    if (vardi) {
        boy = fs::file_size(yol, hata);
        if (hata) return Ekleme::yazilamadi;
    }

    // A last line cut short (a crash, a full disk earlier) keeps to itself.
    std::string yazilacak;
    if (const auto son = son_bayt(yol); son && *son != '\n') yazilacak = "\r\n";
    yazilacak += metin;
    {
        // Opens, appends and closes, so no handle outlives one record.
        std::ofstream dosya(yol, std::ios::binary | std::ios::app);
        if (!dosya) return Ekleme::yazilamadi;
        dosya.write(yazilacak.data(), static_cast<std::streamsize>(yazilacak.size()));
        dosya.close();
        if (!dosya.fail()) return Ekleme::yazildi;
    }
    // A short write (a full disk) is cut off again, so that the next record starts where this one
    // would have, not on the same line as its half.
    if (vardi)
        fs::resize_file(yol, boy, hata);
    else
        fs::remove(yol, hata);
    return Ekleme::yazilamadi;
}

}  // namespace kayit

namespace {

// Compared in the path's native form: no conversion that could fail on an odd Windows file name.
bool jsonl_mi(const fs::path& yol) {
    static const fs::path::string_type uzanti = fs::path(".jsonl").native();
    const fs::path::string_type ad = yol.filename().native();
    return ad.size() >= uzanti.size() && ad.compare(ad.size() - uzanti.size(), uzanti.size(), uzanti) == 0;
}

bool bos_satir(std::string_view satir) {
    return std::all_of(satir.begin(), satir.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; });
}

// Records of one file in line order; either line end is accepted and damaged lines are passed over.
void dosyanin_kayitlari(const fs::path& yol, std::vector<Json>& kayitlar) {
    std::string metin;
    try {
        metin = ayar::dosyayi_oku(yol);
    } catch (const std::exception&) {
        return;
    }

    std::size_t bas = 0;
    while (bas <= metin.size()) {
        std::size_t son = metin.find_first_of("\r\n", bas);
        if (son == std::string::npos) son = metin.size();
        const std::string_view satir(metin.data() + bas, son - bas);
        if (!bos_satir(satir)) {
            Json deger = ayar::json_coz(satir, std::nothrow);
            if (!deger.is_discarded() && deger.is_object()) kayitlar.push_back(std::move(deger));
        }
        if (son + 1 < metin.size() && metin[son] == '\r' && metin[son + 1] == '\n') ++son;
        bas = son + 1;
    }
}

}  // namespace

namespace kayit {

fs::path KLASOR() { return ayar::KLASOR() / "kayitlar"; }
fs::path NOTLAR_YOLU() { return ayar::KLASOR() / "NOTLARIM.txt"; }

}  // namespace kayit

Kayitci::Kayitci(fs::path klasor, bool acik, fs::path notlar_yolu, kayit::Saat saat)
    : Kayitci(std::move(klasor), [acik] { return acik; }, std::move(notlar_yolu), std::move(saat)) {}

Kayitci::Kayitci(fs::path klasor, AcikMi acik_mi, fs::path notlar_yolu, kayit::Saat saat)
    : klasor_(std::move(klasor)),
      acik_mi_(std::move(acik_mi)),
      notlar_yolu_(std::move(notlar_yolu)),
      saat_(saat ? std::move(saat) : kayit::Saat(&kayit::simdi)) {
    // Started on: the folder is made and old files go now, as the program starts.
    acik();
}

bool Kayitci::acik() {
    std::lock_guard kilit(kilit_);
    return acik_();
}

bool Kayitci::acik_() {
    bool istenir = false;
    try {
        istenir = acik_mi_ && acik_mi_();
    } catch (...) {
    }
    if (!istenir) {
        // Turned off: turning it on again prepares the folder anew.
        hazirlik_ = Hazirlik::denenmedi;
        return false;
    }
    if (hazirlik_ != Hazirlik::denenmedi) return hazirlik_ == Hazirlik::hazir;
    try {
        fs::create_directories(klasor_);
        eskileri_sil_();
        hazirlik_ = Hazirlik::hazir;
    } catch (const std::exception& hata) {
        hazirlik_ = Hazirlik::basarisiz;
        qCWarning(lcKayit, "Kayit klasoru hazirlanamadi, etkinlik kaydi kapali: %s", hata.what());
    } catch (...) {
        hazirlik_ = Hazirlik::basarisiz;
    }
    return hazirlik_ == Hazirlik::hazir;
}

void Kayitci::eskileri_sil_() {
    // Age by modification time, not by the date in the name: a renamed or copied file still counts
    // from when it was last written.
    const auto sinir = fs::file_time_type::clock::now() - std::chrono::seconds(kayit::SAKLAMA_GUNU * 86400LL);
    for (const fs::directory_entry& giris : fs::directory_iterator(klasor_)) {
        if (!jsonl_mi(giris.path())) continue;
        std::error_code hata;
        if (!giris.is_regular_file(hata)) continue;
        const auto zaman = giris.last_write_time(hata);
        if (hata || zaman >= sinir) continue;
        if (!fs::remove(giris.path(), hata) && hata)
            qCDebug(lcKayit, "Eski kayit silinemedi: %s", hata.message().c_str());
    }
}

bool Kayitci::dosyaya_ekle_(const fs::path& yol, std::string_view metin) {
    switch (kayit::dosyaya_ekle(yol, metin)) {
        case kayit::Ekleme::yazildi: return true;
        case kayit::Ekleme::yazilamadi:
            qCDebug(lcKayit, "Yazilamadi: %s", ortak_metin::yol_metni(yol).c_str());
            return false;
        case kayit::Ekleme::dosya_degil:
            if (uyarilanlar_.insert(yol).second)
                qCWarning(lcKayit, "%s duz bir dosya degil; oraya yazilmiyor.", ortak_metin::yol_metni(yol).c_str());
            return false;
    }
    return false;
}

void Kayitci::ekle_(const kayit::YerelZaman& zaman, const Json& kayit) {
    const std::string satir = kayit::json_satiri(kayit) + "\r\n";
    std::lock_guard kilit(kilit_);
    if (!acik_()) return;
    dosyaya_ekle_(klasor_ / kayit::gunluk_dosya_adi(zaman), satir);
}

void Kayitci::oku_kaydet(const std::optional<std::string>& isim, const std::optional<std::string>& kanal,
                         const std::string& ham, const std::string& mesaj, const std::string& ceviri,
                         const std::string& motor) {
    try {
        // One clock reading for both the record's time and its file, so they always agree.
        const kayit::YerelZaman zaman = saat_();
        ekle_(zaman, kayit::okuma_kaydi(zaman, isim, kanal, ham, mesaj, ceviri, motor));
    } catch (...) {
    }
}

void Kayitci::gonder_kaydet(const std::string& turkce, const std::string& ingilizce, bool basarili,
                            const std::string& motor, std::optional<bool> oyunda_goruldu, const std::string& kanal,
                            const std::string& hedef) {
    try {
        const kayit::YerelZaman zaman = saat_();
        ekle_(zaman, kayit::gonderme_kaydi(zaman, turkce, ingilizce, basarili, motor, oyunda_goruldu, kanal, hedef));
    } catch (...) {
    }
}

bool Kayitci::not_kaydet(const std::string& metin, const std::vector<SatirUclusu>& satirlar) {
    try {
        if (ortak_metin::kirp(metin).empty()) return false;
        const std::string blok = kayit::not_metni(saat_(), metin, satirlar);
        const fs::path ust = notlar_yolu_.parent_path();
        if (!ust.empty()) fs::create_directories(ust);
        std::lock_guard kilit(kilit_);
        return dosyaya_ekle_(notlar_yolu_, blok);
    } catch (const std::exception& hata) {
        qCDebug(lcKayit, "Not yazilamadi: %s", hata.what());
        return false;
    } catch (...) {
        return false;
    }
}

std::vector<Json> Kayitci::kayitlari_oku(const fs::path& klasor, std::optional<int> gun) {
    std::vector<Json> kayitlar;
    try {
        std::vector<fs::path> dosyalar;
        try {
            for (const fs::directory_entry& giris : fs::directory_iterator(klasor)) {
                std::error_code hata;
                if (jsonl_mi(giris.path()) && giris.is_regular_file(hata))
                    dosyalar.push_back(giris.path());
            }
        } catch (const fs::filesystem_error&) {
            return {};
        }
        // Names are dates, so name order is day order.
        std::sort(dosyalar.begin(), dosyalar.end(),
                  [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
        if (gun && *gun > 0 && dosyalar.size() > static_cast<std::size_t>(*gun))
            dosyalar.erase(dosyalar.begin(), dosyalar.end() - *gun);
        for (const fs::path& dosya : dosyalar) dosyanin_kayitlari(dosya, kayitlar);
    } catch (...) {
        // Out of memory while reading: what was read so far is still useful to a report.
    }
    return kayitlar;
}

}  // namespace tarvix
