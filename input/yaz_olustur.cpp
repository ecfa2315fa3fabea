// A Yazici over this build's platform backends. Kept apart so that code driving Yazici with
// other platform objects (the tests' fakes) does not pull the backends in.
#include "input/yaz.h"
#include "platform/fabrika.h"

namespace tarvix {

namespace {
struct Araclar {
    std::unique_ptr<platform::OnPlan> on_plan = platform::on_plan_olustur();
    std::unique_ptr<platform::Pano> pano = platform::pano_olustur();
    std::unique_ptr<platform::KlavyeSurucusu> klavye = platform::klavye_surucusu_olustur();
};
}  // namespace

std::unique_ptr<Yazici> Yazici::olustur(AyarSahibi& ayarlar, OyunPenceresi& oyun_penceresi, bool kuru_calisma) {
    auto a = std::make_shared<Araclar>();
    YaziciOrtami ortam{oyun_penceresi, *a->on_plan, *a->pano, *a->klavye, {}, ayarlar, {}};
    std::unique_ptr<Yazici> y(new Yazici(kuru_calisma, std::move(ortam)));
    y->sahipli_ = std::move(a);
    return y;
}

}  // namespace tarvix
