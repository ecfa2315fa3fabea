// The own process: executable path, id, temporary folder.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/surec.h"

namespace tarvix::platform {

std::filesystem::path calistirilabilir_yolu() {
    // GetModuleFileNameW truncates silently when the buffer is short; grow until it fits, since
    // paths may be longer than MAX_PATH where long paths are enabled.
    std::wstring yol(MAX_PATH, L'\0');
    while (yol.size() <= 32768) {
        const DWORD n = GetModuleFileNameW(nullptr, yol.data(), static_cast<DWORD>(yol.size()));
        if (n == 0) break;
        if (n < yol.size()) {
            yol.resize(n);
            return std::filesystem::path(yol);
        }
        yol.resize(yol.size() * 2);
    }
    std::error_code hata;
    return std::filesystem::current_path(hata) / "tarvix.exe";
}

std::uint32_t kendi_surec_kimligi() { return GetCurrentProcessId(); }

std::filesystem::path gecici_klasor() {
    std::error_code hata;
    auto yol = std::filesystem::temp_directory_path(hata);
    if (!hata) return yol;
    wchar_t windows[MAX_PATH + 1];
    const UINT n = GetWindowsDirectoryW(windows, MAX_PATH + 1);
    if (n > 0 && n <= MAX_PATH) return std::filesystem::path(std::wstring(windows, n)) / L"Temp";
    return std::filesystem::path(L"C:\\Windows\\Temp");
}

bool ekran_var() { return true; }

namespace {

class PaylasimsizKilit : public DosyaKilidi {
public:
    explicit PaylasimsizKilit(HANDLE h) : h_(h) {}
    ~PaylasimsizKilit() override { CloseHandle(h_); }  // closing drops the lock

private:
    HANDLE h_;
};

}  // namespace

std::unique_ptr<DosyaKilidi> dosya_kilidi_al(const std::filesystem::path& yol) {
    // No sharing at all: every other open of the file fails while this handle lives.
    const HANDLE h = CreateFileW(yol.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD hata = GetLastError();
        if (hata == ERROR_SHARING_VIOLATION || hata == ERROR_LOCK_VIOLATION) return nullptr;
        throw std::runtime_error("kilit dosyasi acilamadi (hata " + std::to_string(hata) + ")");
    }
    return std::make_unique<PaylasimsizKilit>(h);
}

}  // namespace tarvix::platform
