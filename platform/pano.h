#pragma once
// Clipboard text. Windows: CF_UNICODETEXT through OpenClipboard/SetClipboardData; X11: a CLIPBOARD
// selection owner on its own thread that answers until another owner takes over.

#include <optional>
#include <string>

namespace tarvix::platform {

class Pano {
public:
    virtual ~Pano() = default;
    // nullopt when the clipboard can be used at all, else why not.
    virtual std::optional<std::string> kullanilamama_nedeni() = 0;
    // One attempt to put UTF-8 text on the clipboard (open, empty, set, close). nullopt on
    // success, else the failure's text. The former content is not kept.
    virtual std::optional<std::string> metin_koy(const std::string& metin) = 0;
};

}  // namespace tarvix::platform
