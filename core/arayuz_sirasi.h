#pragma once
// The hand-off onto the UI thread: any thread hands over work, the UI thread's event loop runs
// it. The program makes one (app/) and gives it to the controller and the launcher, so that no
// window carries the hand-off of the parts that report to it.

#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace tarvix {

class ArayuzSirasi {
public:
    virtual ~ArayuzSirasi() = default;
    // Any thread: runs `is` on the UI thread after `ms` milliseconds (never inside this call).
    // False once closed. A job that throws is logged, never thrown into the event loop.
    virtual bool calistir(std::function<void()> is, int ms = 0) = 0;
    // Work not yet run is dropped and later work refused (the windows it would touch are closing).
    virtual void kapat() = 0;
};

// The Qt one: made on the UI thread, whose event loop runs the work.
class QtArayuzSirasi final : public ArayuzSirasi {
public:
    QtArayuzSirasi();
    ~QtArayuzSirasi() override;
    QtArayuzSirasi(const QtArayuzSirasi&) = delete;
    QtArayuzSirasi& operator=(const QtArayuzSirasi&) = delete;

    bool calistir(std::function<void()> is, int ms = 0) override;
    void kapat() override;

private:
    // Shared with the queued calls, which look at it again when they run.
    struct Kapi {
        std::mutex kilit;
        bool acik = true;
    };
    std::shared_ptr<Kapi> kapi_ = std::make_shared<Kapi>();
    std::unique_ptr<QObject> hedef_;  // lives on the UI thread; its deletion drops posted calls
};

}  // namespace tarvix
