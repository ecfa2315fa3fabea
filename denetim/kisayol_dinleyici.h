#pragma once
// Global hotkey listener: a dedicated thread registers the hotkeys and hands every press, as the
// action it stands for, to a callback (the controller queues it onto the UI thread).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/ayarlar.h"
#include "core/kisayol.h"
#include "platform/kisayollar.h"

namespace tarvix {

// The registration id of an action's hotkey: its place in ayar::KISAYOL_ALANLARI, from 1.
constexpr int kisayol_kimligi(KisayolEylemi eylem) {
    for (std::size_t i = 0; i < ayar::KISAYOL_ALANLARI.size(); ++i)
        if (ayar::KISAYOL_ALANLARI[i].eylem == eylem) return static_cast<int>(i) + 1;
    return 0;
}
inline constexpr int KIMLIK_OKU = kisayol_kimligi(KisayolEylemi::oku);
inline constexpr int KIMLIK_YAZ = kisayol_kimligi(KisayolEylemi::yaz);
inline constexpr int KIMLIK_KILIT = kisayol_kimligi(KisayolEylemi::kilit);
inline constexpr int KIMLIK_NOT = kisayol_kimligi(KisayolEylemi::not_al);
inline constexpr int KIMLIK_GIZLE = kisayol_kimligi(KisayolEylemi::gizle);
inline constexpr int KIMLIK_GEZ_YUKARI = kisayol_kimligi(KisayolEylemi::gez_yukari);
inline constexpr int KIMLIK_GEZ_ASAGI = kisayol_kimligi(KisayolEylemi::gez_asagi);

struct KisayolBagi {
    int degistirici;    // MOD_NOREPEAT included
    int tus;            // virtual-key code
    std::string metin;  // as written in the settings
};
using KisayolBaglari = std::map<int, KisayolBagi>;

// Bindings of the hotkeys whose text parses; the texts that do not parse go to `tanimsizlar`.
KisayolBaglari baglari_kur(const Ayarlar& ayarlar, std::vector<std::string>& tanimsizlar);

class KisayolDinleyici {
public:
    // Called on the listener's thread for every press.
    using Basildi = std::function<void(KisayolEylemi)>;

    KisayolDinleyici(KisayolBaglari baglar, Basildi basildi, std::unique_ptr<platform::KisayolSistemi> sistem);
    // Stops the thread and joins it.
    ~KisayolDinleyici();

    // Starts the thread "kisayol".
    void baslat();
    // Any thread. A stop asked before the thread runs is honoured when it starts.
    void durdur();
    // True when every registration was tried within `sure`.
    bool hazir_bekle(std::chrono::milliseconds sure);
    // True when the thread ended (registrations released) within `sure`.
    bool bitmesini_bekle(std::chrono::milliseconds sure);
    // One user-facing message per refused registration.
    std::vector<std::string> hatalar() const;

private:
    struct Durum;
    std::shared_ptr<Durum> d_;
    std::thread is_;
};

}  // namespace tarvix
