/*
 * Checks that hotkey settings become a table of bindings, and that a listener on its own thread
 * registers them, turns presses into actions and releases them when it ends. Presses are injected
 * through a fake hotkey system whose registration table is static, so the fixture empties it under
 * its lock before a test begins. Actions travel through a queue: the listener's callback puts them
 * in and the test polls them out. A press that must succeed comes only after hazir_bekle() has
 * confirmed that the listener is ready.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/ayar.h"
#include "core/kuyruk.h"
#include "denetim/kisayol_dinleyici.h"
#include "platform/sahte/sahte.h"

using namespace tarvix;
using platform::sahte::SahteKisayolSistemi;

namespace {

// The fake's table is keyed by modifiers and key together, so a planted entry, a binding and a
// press must carry the same flags to meet.
constexpr int ALT = ayar::MOD_ALT | ayar::MOD_NOREPEAT;

class DinleyiciTesti : public ::testing::Test {
protected:
    void SetUp() override {
        std::lock_guard k(SahteKisayolSistemi::sistem_kilidi());
        SahteKisayolSistemi::sistem_kayitlari().clear();
    }
    std::shared_ptr<Kuyruk<KisayolEylemi>> kuyruk_ = std::make_shared<Kuyruk<KisayolEylemi>>();
    // The lambda holds its own shared pointer, which keeps the queue alive for as long as a copy
    // of the callback exists. kuyruk_ has to stay declared above, because this initialiser reads
    // it.
    KisayolDinleyici::Basildi kuyruk = [q = kuyruk_](KisayolEylemi e) { q->koy(e); };
    std::optional<KisayolEylemi> olay_bekle() {
        // The wait is bounded: up to 2000 sleeps of one millisecond, so an empty queue is given up
        // after at least two seconds.
        for (int i = 0; i < 2000 && kuyruk_->boyut() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return kuyruk_->hemen_al();
    }
};

}  // namespace

TEST_F(DinleyiciTesti, BaglarAyarlardanKurulur) {
    Json a = ayar::VARSAYILAN();
    a["kisayol_kilit"] = "alt+esc";
    a["kisayol_not"] = 5.5;
    a["kisayol_gizle"] = nullptr;
    std::vector<std::string> tanimsiz;
    const auto baglar = baglari_kur(ayarlari_oku(a), tanimsiz);
    EXPECT_EQ(tanimsiz, (std::vector<std::string>{"alt+esc", "5.5", "None"}));
    // Seven default hotkeys minus the three unusable ones leave four; a bad value costs only its
    // own binding.
    ASSERT_EQ(baglar.size(), 4u);
    EXPECT_EQ(baglar.at(KIMLIK_OKU).tus, 'O');
    EXPECT_EQ(baglar.at(KIMLIK_GEZ_ASAGI).tus, 40);
    EXPECT_EQ(baglar.at(KIMLIK_GEZ_ASAGI).metin, "alt+down");
}

TEST_F(DinleyiciTesti, BasislarOlayaDonerReddedilenBuyukHarfleBildirilir) {
    // Another program already holds Alt+Y.
    static const int baska_program = 0;
    // The address of a static variable serves as an owner that is not the listener.
    SahteKisayolSistemi::sistem_kayitlari()[{ALT, 'Y'}] = &baska_program;

    KisayolBaglari baglar{{KIMLIK_OKU, {ALT, 'O', "alt+o"}},
                          {KIMLIK_YAZ, {ALT, 'Y', "Alt+y"}},
                          {KIMLIK_GEZ_ASAGI, {ALT, 40, "alt+down"}}};
    {
        KisayolDinleyici d(baglar, kuyruk, std::make_unique<SahteKisayolSistemi>());
        d.baslat();
        ASSERT_TRUE(d.hazir_bekle(std::chrono::seconds(5)));
        EXPECT_EQ(d.hatalar(),
                  (std::vector<std::string>{"ALT+Y kisayolu kaydedilemedi — baska bir program kullaniyor olabilir."}));
        EXPECT_TRUE(SahteKisayolSistemi::bas(ALT, 40));
        EXPECT_TRUE(SahteKisayolSistemi::bas(ALT, 'O'));
        EXPECT_EQ(olay_bekle(), KisayolEylemi::gez_asagi);
        EXPECT_EQ(olay_bekle(), KisayolEylemi::oku);
        d.durdur();
        ASSERT_TRUE(d.bitmesini_bekle(std::chrono::seconds(5)));
    }
    // Registrations are released when the thread ends; the other program keeps its own.
    std::lock_guard k(SahteKisayolSistemi::sistem_kilidi());
    EXPECT_EQ(SahteKisayolSistemi::sistem_kayitlari().size(), 1u);
}

// A stop asked for before the thread exists must be remembered: the thread then ends by itself and
// Alt+O is not left registered.
TEST_F(DinleyiciTesti, IplikBaslamadanIstenenDurdurmaUygulanir) {
    KisayolDinleyici d({{KIMLIK_OKU, {ALT, 'O', "alt+o"}}}, kuyruk, std::make_unique<SahteKisayolSistemi>());
    d.durdur();
    d.baslat();
    EXPECT_TRUE(d.bitmesini_bekle(std::chrono::seconds(5)));
    EXPECT_FALSE(SahteKisayolSistemi::bas(ALT, 'O'));
}

TEST_F(DinleyiciTesti, VarsayilanYediKisayolKendiEyleminiVerir) {
    std::vector<std::string> tanimsiz;
    KisayolDinleyici d(baglari_kur(Ayarlar{}, tanimsiz), kuyruk, std::make_unique<SahteKisayolSistemi>());
    ASSERT_TRUE(tanimsiz.empty());
    d.baslat();
    ASSERT_TRUE(d.hazir_bekle(std::chrono::seconds(5)));
    const std::pair<int, KisayolEylemi> basislar[] = {
        {'O', KisayolEylemi::oku},   {'Y', KisayolEylemi::yaz},        {'K', KisayolEylemi::kilit},
        {'N', KisayolEylemi::not_al}, {'G', KisayolEylemi::gizle},     {38, KisayolEylemi::gez_yukari},
        {40, KisayolEylemi::gez_asagi}};
    for (const auto& [tus, eylem] : basislar) {
        EXPECT_TRUE(SahteKisayolSistemi::bas(ALT, tus)) << tus;
        EXPECT_EQ(olay_bekle(), eylem) << tus;
    }
    d.durdur();
    EXPECT_TRUE(d.bitmesini_bekle(std::chrono::seconds(5)));
}
