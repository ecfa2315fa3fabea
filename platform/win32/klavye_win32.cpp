// The Interception driver through its user-mode library, loaded at run time. We declare only the
// functions we call, as the library documents them; neither its header nor the library is ours
// to ship (the `surucu` folder beside Tarvix.exe holds a read-me, the player puts the DLL there).
#include <windows.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/win32/win32.h"

namespace tarvix::platform::win32 {

namespace {

using Baglam = void*;
using create_context_t = Baglam (*)();
using is_keyboard_t = int (*)(int);
using get_hardware_id_t = unsigned int (*)(Baglam, int, void*, unsigned int);
using send_t = int (*)(Baglam, int, const void*, unsigned int);

// A keyboard stroke as the library takes it: set-1 scan code, state (0 down, 1 up), extra word.
struct KlavyeVurusu {
    unsigned short code;
    unsigned short state;
    unsigned int information;
};
// The library's stroke type is a byte array as large as its mouse stroke; send reads that many.
constexpr std::size_t VURUS_BOYU = 20;
constexpr unsigned short TUS_ASAGI = 0x00;
constexpr unsigned short TUS_YUKARI = 0x01;
constexpr int EN_COK_KLAVYE = 10;  // keyboards are devices 1..10

// Loaded once for the process under `kilit`; its outcome stays. After `yuklendi` is set the
// library's entries never change, so calls into it take no lock: an abandoned detection that
// hangs inside the library must not block the worker.
struct Durum {
    std::mutex kilit;
    bool denendi = false;
    std::atomic<bool> yuklendi{false};
    HMODULE kutuphane = nullptr;
    std::optional<std::string> hata;
    std::vector<DLL_DIRECTORY_COOKIE> dizin_tutuculari;
    create_context_t create_context = nullptr;
    is_keyboard_t is_keyboard = nullptr;
    get_hardware_id_t get_hardware_id = nullptr;
    send_t send = nullptr;
    Baglam baglam = nullptr;
    std::atomic<int> secili{0};
};

Durum& durum() {
    static Durum d;
    return d;
}

// The loaded library, or nullptr.
Durum* yuklu_durum() {
    Durum& d = durum();
    return d.yuklendi.load(std::memory_order_acquire) ? &d : nullptr;
}

std::wstring ortam(const wchar_t* ad) {
    const DWORD n = GetEnvironmentVariableW(ad, nullptr, 0);
    if (n == 0) return {};
    std::wstring s(n, L'\0');
    const DWORD m = GetEnvironmentVariableW(ad, s.data(), n);
    s.resize(m < n ? m : 0);
    return s;
}

template <class F>
F islev(HMODULE m, const char* ad) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, ad)));
}

std::string kimlik_oku(Durum& d, int aygit) {
    if (!d.baglam || !d.get_hardware_id) return {};
    wchar_t tampon[512] = {};
    const unsigned int n = d.get_hardware_id(d.baglam, aygit, tampon, sizeof tampon - sizeof(wchar_t));
    if (n == 0) return {};
    const std::size_t birim = std::min<std::size_t>(n / sizeof(wchar_t), 511);
    return utf8(std::wstring_view(tampon, wcsnlen(tampon, birim)));
}

}  // namespace

std::vector<std::filesystem::path> interception_klasorleri(const std::filesystem::path& surucu_klasoru,
                                                           const std::filesystem::path& veri_klasoru) {
    std::vector<std::filesystem::path> v{surucu_klasoru, veri_klasoru / L"interception_dll"};
    const std::wstring profil = ortam(L"USERPROFILE");
    if (!profil.empty())
        v.push_back(std::filesystem::path(profil) / L"Desktop" / L"Brenvik" / L"Interception" / L"library" / L"x64");
    return v;
}

std::optional<std::string> Win32Klavye::yukle(const std::filesystem::path& surucu_klasoru,
                                              const std::filesystem::path& veri_klasoru) {
    Durum& d = durum();
    std::lock_guard k(d.kilit);
    if (d.denendi) return d.hata;
    d.denendi = true;

    // Each existing folder goes to the front of PATH in turn, so the fallback ends up first.
    for (const auto& klasor : interception_klasorleri(surucu_klasoru, veri_klasoru)) {
        std::error_code e;
        if (!std::filesystem::is_directory(klasor, e)) continue;
        const std::wstring yol = klasor.wstring();
        const std::wstring eski = ortam(L"PATH");
        SetEnvironmentVariableW(L"PATH", (eski.empty() ? yol : yol + L";" + eski).c_str());
        if (DLL_DIRECTORY_COOKIE c = AddDllDirectory(yol.c_str())) d.dizin_tutuculari.push_back(c);
    }

    HMODULE m = LoadLibraryExW(L"interception.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    DWORD kod = m ? 0 : GetLastError();
    if (!m) m = LoadLibraryW(L"interception.dll");  // PATH, for systems without the search flags
    if (!m) {
        // Windows' own text alone ("The specified module could not be found") tells a player
        // neither what is missing nor where it goes.
        d.hata = "interception.dll bulunamadı. Interception klavye sürücüsünü kurup bilgisayarı yeniden "
                 "başlatın, sonra sürücünün interception.dll dosyasını Tarvix.exe'nin yanındaki surucu "
                 "klasörüne koyun. (" +
                 hata_metni("LoadLibraryExW(interception.dll)", kod ? kod : GetLastError()) + ")";
        return d.hata;
    }
    d.create_context = islev<create_context_t>(m, "interception_create_context");
    d.is_keyboard = islev<is_keyboard_t>(m, "interception_is_keyboard");
    d.get_hardware_id = islev<get_hardware_id_t>(m, "interception_get_hardware_id");
    d.send = islev<send_t>(m, "interception_send");
    if (!d.create_context || !d.is_keyboard || !d.get_hardware_id || !d.send) {
        FreeLibrary(m);
        d.hata = "interception.dll beklenen islevleri sunmuyor";
        return d.hata;
    }
    d.kutuphane = m;
    // Without the kernel driver the library loads but gives no context; the check reports it.
    d.baglam = d.create_context();
    d.yuklendi.store(true, std::memory_order_release);
    return std::nullopt;
}

bool Win32Klavye::yuklu() const { return yuklu_durum() != nullptr; }

bool Win32Klavye::baglam_gecerli() {
    const Durum* d = yuklu_durum();
    return d && d->baglam;
}

std::string Win32Klavye::donanim_kimligi(int aygit) {
    Durum* d = yuklu_durum();
    return d ? kimlik_oku(*d, aygit) : std::string();
}

namespace {
Durum& baglamli() {
    Durum* d = yuklu_durum();
    if (!d) throw PlatformHatasi("Interception modulu yok");
    if (!d->baglam) throw PlatformHatasi("Interception baglami yok");
    return *d;
}
}  // namespace

int Win32Klavye::gecerli_klavye() { return baglamli().secili.load(); }

void Win32Klavye::klavye_sec(int aygit) {
    Durum& d = baglamli();
    if (aygit < 1 || aygit > EN_COK_KLAVYE) throw PlatformHatasi("gecersiz klavye aygiti: " + std::to_string(aygit));
    d.secili = aygit;
}

void Win32Klavye::klavye_otomatik_sec() {
    Durum& d = baglamli();
    // The first keyboard device that has a hardware id.
    for (int aygit = 1; aygit <= EN_COK_KLAVYE; ++aygit) {
        if (d.is_keyboard(aygit) && !kimlik_oku(d, aygit).empty()) {
            d.secili = aygit;
            return;
        }
    }
}

void Win32Klavye::tus(const std::string& ad, bool basili) {
    static const std::map<std::string, unsigned short> KODLAR = {
        {"enter", 0x1C}, {"backspace", 0x0E}, {"ctrl", 0x1D}, {"v", 0x2F}, {"shift", 0x2A}, {"alt", 0x38},
    };
    const auto it = KODLAR.find(ad);
    if (it == KODLAR.end()) throw PlatformHatasi("bilinmeyen tus: " + ad);
    Durum& d = baglamli();
    const int aygit = d.secili.load();
    if (aygit == 0) throw PlatformHatasi("klavye aygiti secilmedi");
    unsigned char vurus[VURUS_BOYU] = {};
    const KlavyeVurusu kv{it->second, basili ? TUS_ASAGI : TUS_YUKARI, 0};
    std::memcpy(vurus, &kv, sizeof kv);
    if (d.send(d.baglam, aygit, vurus, 1) <= 0) throw PlatformHatasi("interception_send basarisiz");
}

}  // namespace tarvix::platform::win32
