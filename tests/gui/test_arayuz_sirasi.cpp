// The UI thread's hand-off: work from any thread runs on the UI thread, later or at once, a failing
// job is logged, and closing drops what has not run.
#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <thread>

#include "core/arayuz_sirasi.h"
#include "panel_ortami.h"

using namespace tarvix;

namespace {

TEST(QtArayuzSirasi, BaskaIsParcacigindanGelenIsArayuzdeCalisir) {
    test::uygulama();
    QtArayuzSirasi sira;
    std::atomic<int> bitti{0};
    std::atomic<bool> arayuzde{true};
    std::thread isci([&] {
        for (int ms : {0, 30})
            EXPECT_TRUE(sira.calistir(
                [&] {
                    if (QThread::currentThread() != test::uygulama().thread()) arayuzde = false;
                    ++bitti;
                },
                ms));
    });
    isci.join();
    EXPECT_EQ(bitti.load(), 0);  // nothing runs on the calling thread
    ASSERT_TRUE(test::bekle([&] { return bitti.load() == 2; }));
    EXPECT_TRUE(arayuzde.load());

    // A failing job is reported, not thrown into the event loop.
    ASSERT_TRUE(sira.calistir([] { throw std::runtime_error("bozuk is"); }));
    QCoreApplication::processEvents();
}

TEST(QtArayuzSirasi, KapaninceBekleyenIsBirakilirYenisiReddedilir) {
    test::uygulama();
    QtArayuzSirasi sira;
    bool calisti = false;
    ASSERT_TRUE(sira.calistir([&] { calisti = true; }));
    ASSERT_TRUE(sira.calistir([&] { calisti = true; }, 20));
    sira.kapat();
    EXPECT_FALSE(sira.calistir([&] { calisti = true; }));
    QThread::msleep(40);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(calisti);
}

}  // namespace
