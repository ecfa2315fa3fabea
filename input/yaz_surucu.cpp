// The keyboard driver's readiness check with its cached outcome, the automatic keyboard
// detection on a thread of its own, key strokes and the modifier release.
#include <QString>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "input/yaz.h"
#include "input/yaz_ic.h"

namespace tarvix {

namespace {

constexpr const char* NUMARA_BELIRSIZ = "Klavye aygit numarasi belirlenemedi.";

// A keyboard number as `interception_klavye` keeps it: only a whole number 1..9 counts; truth
// values, texts, fractions and other numbers mean "none chosen".
int klavye_numarasi(const Json& deger) {
    if (!deger.is_number_integer() && !deger.is_number_unsigned()) return 0;
    const auto n = deger.get<std::int64_t>();
    return n >= 1 && n <= 9 ? static_cast<int>(n) : 0;
}

std::string buyuk(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }


}  // namespace

bool Yazici::_klavye_hwid_var(platform::KlavyeSurucusu& klavye, int mi) {
    try {
        return klavye.yuklu() && klavye.baglam_gecerli() && !klavye.donanim_kimligi(mi).empty();
    } catch (...) {
        return false;
    }
}

SonucCifti Yazici::surucu_hazir() {
    // A second caller waits for the first check and then gets its outcome.
    std::lock_guard kilit(_surucu_kilidi);
    if (_surucu_kontrol_edildi) return _surucu_sonucu;
    _surucu_sonucu = _surucuyu_denetle();
    _surucu_kontrol_edildi = true;
    qCDebug(lcYaz, "Surucu denetimi: %s", _surucu_sonucu.second.c_str());
    return _surucu_sonucu;
}

SonucCifti Yazici::_surucuyu_denetle() {
    const std::string ad = _ad();
    if (!o_.klavye.yuklu()) {
        const std::string neden = yukleme_hatasi_ && !yukleme_hatasi_->empty() ? *yukleme_hatasi_ : "bilinmeyen hata";
        return {false, ad + " modulu yuklenemedi: " + neden};
    }
    try {
        o_.klavye.gecerli_klavye();
    } catch (...) {
        return {false, ad + " surucusu yanit vermiyor; kurulumu ve yeniden baslatmayi kontrol edin."};
    }
    int klavye = 0;
    try {
        klavye = klavye_numarasi(ayar::uye(o_.ayarlar.anlik()->belge, "interception_klavye"));
        if (klavye != 0) {
            // A stored keyboard that has vanished is not cleared: the user chooses what replaces it.
            o_.klavye.klavye_sec(klavye);
            if (!_klavye_hwid_var(o_.klavye, klavye))
                throw std::runtime_error("kayitli klavye aygiti artik bulunamiyor");
        } else {
            auto [bulunan, hata] = _klavyeyi_otomatik_bul(otomatik_bulma_suresi);
            if (!bulunan) return {false, ad + " klavyesi belirlenemedi: " + hata};
            klavye = *bulunan;
            o_.klavye.klavye_sec(klavye);
            // Only this key: a hotkey changed in the settings window meanwhile stays as it is.
            o_.ayarlar.degistir(&Ayarlar::interception_klavye, klavye);
        }
    } catch (const std::exception& e) {
        return {false, ad + " klavyesi hazirlanamadi: " + e.what()};
    }
    return {true, ad + " hazir (klavye aygiti " + std::to_string(klavye) + ")."};
}

std::pair<std::optional<int>, std::string> Yazici::_klavyeyi_otomatik_bul(double zaman_asimi) {
    if (!o_.klavye.yuklu()) return {std::nullopt, _ad() + " modulu yuklenemedi."};

    // One detection at a time: a finished one is joined, one still scanning is not started twice.
    if (algilama_.joinable()) {
        {
            std::lock_guard k(algilama_kutusu_->kilit);
            if (!algilama_kutusu_->bitti) return {std::nullopt, "Klavye otomatik tanima zaman asimina ugradi."};
        }
        algilama_.join();
    }
    // The scan runs on a thread of its own so that its time can be bounded; the thread is joined
    // by the next detection or by the destructor, never left behind.
    auto kutu = std::make_shared<BulmaKutusu>();
    algilama_kutusu_ = kutu;
    platform::KlavyeSurucusu* klavye = &o_.klavye;
    algilama_ = std::thread([kutu, klavye] {
        std::pair<std::optional<int>, std::string> sonuc;
        try {
            klavye->klavye_otomatik_sec();
            const int n = klavye->gecerli_klavye();
            if (n >= 1 && n <= 9 && _klavye_hwid_var(*klavye, n))
                sonuc = {n, ""};
            else
                sonuc = {std::nullopt, NUMARA_BELIRSIZ};
        } catch (const std::exception& e) {
            sonuc = {std::nullopt, e.what()};
        } catch (...) {
            sonuc = {std::nullopt, "bilinmeyen hata"};
        }
        std::lock_guard kilit(kutu->kilit);
        kutu->sonuc = std::move(sonuc);
        kutu->bitti = true;
        kutu->bitti_kosulu.notify_all();
    });

    std::unique_lock kilit(kutu->kilit);
    const auto sure = std::chrono::duration<double>(std::max(0.0, zaman_asimi));
    if (!kutu->bitti_kosulu.wait_for(kilit, sure, [&] { return kutu->bitti; }))
        return {std::nullopt, "Klavye otomatik tanima zaman asimina ugradi."};
    if (!kutu->sonuc) return {std::nullopt, "Klavye otomatik tanima sonuc vermedi."};
    return *kutu->sonuc;
}

void Yazici::_tus_asagi(const std::string& tus) {
    if (kuru_calisma) {
        _ize_ekle("KURU: " + buyuk(tus) + " asagi (gonderilmedi).");
        return;
    }
    if (!o_.klavye.yuklu()) throw std::runtime_error(_ad() + " modulu yok");
    o_.klavye.tus(tus, true);
}

void Yazici::_tus_yukari(const std::string& tus) {
    if (kuru_calisma) {
        _ize_ekle("KURU: " + buyuk(tus) + " yukari (gonderilmedi).");
        return;
    }
    if (!o_.klavye.yuklu()) throw std::runtime_error(_ad() + " modulu yok");
    o_.klavye.tus(tus, false);
}

void Yazici::_tusa_bas(const std::string& tus) {
    _tus_asagi(tus);
    _tus_yukari(tus);
}

std::optional<std::string> Yazici::_degistiricileri_birak() {
    std::string hatalar;
    for (const char* tus : {"ctrl", "shift", "alt"}) {
        try {
            _tus_yukari(tus);
        } catch (const std::exception& e) {
            hatalar += (hatalar.empty() ? "" : "; ") + std::string(tus) + ": " + e.what();
        } catch (...) {
            hatalar += (hatalar.empty() ? "" : "; ") + std::string(tus) + ": bilinmeyen hata";
        }
    }
    if (hatalar.empty()) return std::nullopt;
    return hatalar;
}

}  // namespace tarvix
