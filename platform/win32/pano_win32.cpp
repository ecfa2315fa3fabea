// Clipboard text as CF_UNICODETEXT. One attempt per call; the caller retries.
#include <windows.h>

#include <cstring>

#include "platform/win32/win32.h"

namespace tarvix::platform::win32 {

std::optional<std::string> Win32Pano::metin_koy(const std::string& metin) {
    const std::wstring w = utf16(metin);
    if (!OpenClipboard(nullptr)) return hata_metni("OpenClipboard", GetLastError());
    std::optional<std::string> hata;
    if (!EmptyClipboard()) {
        hata = hata_metni("EmptyClipboard", GetLastError());
    } else if (HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t)); !g) {
        hata = hata_metni("GlobalAlloc", GetLastError());
    } else {
        void* p = GlobalLock(g);
        std::memcpy(p, w.c_str(), (w.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(g);
        // On success the memory belongs to the system; on failure it is still ours.
        if (!SetClipboardData(CF_UNICODETEXT, g)) {
            hata = hata_metni("SetClipboardData", GetLastError());
            GlobalFree(g);
        }
    }
    CloseClipboard();
    return hata;
}

}  // namespace tarvix::platform::win32
