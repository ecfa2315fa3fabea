#pragma once
// X11 backend of the platform layer.

#include "platform/pencereler.h"

namespace tarvix::platform::x11 {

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

private:
    struct Ic;
    Ic* ic_;
};

}  // namespace tarvix::platform::x11
