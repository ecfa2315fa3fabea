#pragma once
// X11 backend of the platform layer.

#include <memory>

#include "platform/pencereler.h"
#include "platform/surec.h"

namespace tarvix::platform::x11 {

// Windows of the X desktop. Its own display connection, opened at the first call (so that
// construction never fails) and again after the server went away; a mutex lets the UI and
// worker threads share it. Without a display every call but surec_yolu throws PlatformHatasi.
class X11Pencereler : public Pencereler {
public:
    X11Pencereler();
    ~X11Pencereler() override;
    std::vector<PencereKimligi> ust_pencereler() override;
    std::string sinif(PencereKimligi pencere) override;
    std::string baslik(PencereKimligi pencere) override;
    bool gorunur_mu(PencereKimligi pencere) override;
    bool simge_mi(PencereKimligi pencere) override;
    bool pencere_mi(PencereKimligi pencere) override;
    std::uint32_t surec_kimligi(PencereKimligi pencere) override;
    std::optional<std::string> surec_yolu(std::uint32_t surec) override;
    PencereKimligi on_pencere() override;
    std::optional<Dikdortgen> dikdortgen(PencereKimligi pencere) override;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// Starting other programs (surec_sinifi_x11.cpp). There are no short names or OEM code pages
// here: paths stay as they are and text is written as UTF-8.
class X11Surec : public Surec {
public:
    std::filesystem::path kisa_yol(const std::filesystem::path& yol) override;
    std::optional<std::string> oem_olarak_yaz(const std::filesystem::path& yol, const std::string& metin) override;
    std::optional<std::string> ayrik_baslat(const std::vector<std::string>& argumanlar) override;
};

}  // namespace tarvix::platform::x11
