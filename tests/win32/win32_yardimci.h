#pragma once
// Helpers of the Win32 tests: waiting for the desktop to settle and starting the stand-in game.

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/surec.h"

namespace tarvix::win32_testi {

// Polls `kosul` until it holds or `sure` has passed; answers its last value. Window state
// changes travel through other processes' message queues, so they are never immediate.
template <class Kosul>
bool bekle(Kosul kosul, std::chrono::milliseconds sure = std::chrono::seconds(10)) {
    const auto son = std::chrono::steady_clock::now() + sure;
    while (!kosul()) {
        if (std::chrono::steady_clock::now() > son) return kosul();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A helper program built beside the tests (sro_client.exe).
inline std::filesystem::path arac_yolu(const wchar_t* ad) {
    return platform::calistirilabilir_yolu().parent_path() / ad;
}

// The stand-in game started for one test; closed (and if need be killed) at the end.
class OyunSureci {
public:
    explicit OyunSureci(const std::vector<std::wstring>& argumanlar = {},
                        const std::filesystem::path& program = arac_yolu(L"sro_client.exe")) {
        std::wstring komut = L"\"" + program.wstring() + L"\"";
        for (const auto& a : argumanlar) komut += L" \"" + a + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(program.c_str(), komut.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            throw std::runtime_error("sro_client.exe baslatilamadi: hata " + std::to_string(GetLastError()));
        kimlik_ = pi_.dwProcessId;
        WaitForInputIdle(pi_.hProcess, 10000);
        bekle([this] { return (hwnd_ = bul()) != nullptr; });
        if (!hwnd_) {
            TerminateProcess(pi_.hProcess, 1);
            kapat_tutamaclari();
            throw std::runtime_error("sro_client.exe penceresi gorunmedi");
        }
    }
    ~OyunSureci() { kapat(); }
    OyunSureci(const OyunSureci&) = delete;
    OyunSureci& operator=(const OyunSureci&) = delete;

    HWND pencere() const { return hwnd_; }
    DWORD kimlik() const { return kimlik_; }

    // Closes the window as a user would and waits for the process to end; its handles are
    // released too, so that the process is gone for good afterwards.
    void kapat() {
        if (!pi_.hProcess) return;
        PostMessageW(hwnd_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(pi_.hProcess, 1);
            WaitForSingleObject(pi_.hProcess, 10000);
        }
        kapat_tutamaclari();
    }

private:
    HWND bul() {
        struct Arama {
            DWORD surec;
            HWND bulunan;
        } arama{pi_.dwProcessId, nullptr};
        EnumWindows(
            [](HWND h, LPARAM l) -> BOOL {
                auto* a = reinterpret_cast<Arama*>(l);
                DWORD surec = 0;
                wchar_t sinif[64] = {};
                GetWindowThreadProcessId(h, &surec);
                GetClassNameW(h, sinif, 64);
                if (surec == a->surec && std::wstring(sinif) == L"CLIENT") {
                    a->bulunan = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&arama));
        return arama.bulunan;
    }
    void kapat_tutamaclari() {
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_.hThread = pi_.hProcess = nullptr;
    }

    PROCESS_INFORMATION pi_{};
    DWORD kimlik_ = 0;
    HWND hwnd_ = nullptr;
};

}  // namespace tarvix::win32_testi
