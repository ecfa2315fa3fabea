#pragma once
// Global hotkey listener: a dedicated thread registers the hotkeys and hands every press, as the
// action it stands for, to a callback (the controller queues it onto the UI thread).

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/ayar.h"
#include "core/ayarlar.h"
#include "platform/kisayollar.h"

namespace tarvix {

inline constexpr int KIMLIK_OKU = 1;
inline constexpr int KIMLIK_YAZ = 2;
inline constexpr int KIMLIK_KILIT = 3;
inline constexpr int KIMLIK_NOT = 4;
inline constexpr int KIMLIK_GIZLE = 5;
inline constexpr int KIMLIK_GEZ_YUKARI = 6;
inline constexpr int KIMLIK_GEZ_ASAGI = 7;

// What a hotkey asks for.
enum class KisayolEylemi { oku, yaz, kilit, not_al, gizle, gez_yukari, gez_asagi };

struct KisayolTanimi {
    int kimlik;
    const char* ayar_anahtari;
    KisayolEylemi eylem;
};
// The seven hotkeys in id order: id, settings key, action.
const std::vector<KisayolTanimi>& KISAYOLLAR();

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
