#pragma once
// A loopback HTTP server for tests: binds a free port on 127.0.0.1, serves on its own thread and
// stops when destroyed. Handlers that must stall (time-out cases) wait on `birak`, which the
// destructor releases, so a test never sleeps for real longer than its client's time-out.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tarvix::test {

class YerelSunucu {
public:
    explicit YerelSunucu(std::unique_ptr<httplib::Server> sunucu = std::make_unique<httplib::Server>())
        : sunucu_(std::move(sunucu)) {}
    ~YerelSunucu() { durdur(); }

    httplib::Server& operator*() { return *sunucu_; }
    httplib::Server* operator->() { return sunucu_.get(); }

    // Call after the handlers are set. Returns the port.
    int baslat() {
        port_ = sunucu_->bind_to_any_port("127.0.0.1");
        is_ = std::thread([this] { sunucu_->listen_after_bind(); });
        // stop() only reaches a server whose accept loop runs: a stop right after the start
        // would otherwise leave the loop running and the join waiting forever.
        for (int i = 0; i < 5000 && !sunucu_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    void durdur() {
        serbest_birak();
        if (is_.joinable()) {
            sunucu_->stop();
            is_.join();
        }
    }
    std::string adres(const std::string& yol, const std::string& sema = "http") const {
        return sema + "://127.0.0.1:" + std::to_string(port_) + yol;
    }
    int port() const { return port_; }

    // Stalls a handler until the server is released (at most `en_cok`).
    void bekle(std::chrono::milliseconds en_cok = std::chrono::seconds(5)) {
        std::unique_lock k(kilit_);
        kosul_.wait_for(k, en_cok, [this] { return birakildi_; });
    }
    void serbest_birak() {
        {
            std::lock_guard k(kilit_);
            birakildi_ = true;
        }
        kosul_.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> sunucu_;
    std::thread is_;
    int port_ = 0;
    std::mutex kilit_;
    std::condition_variable kosul_;
    bool birakildi_ = false;
};

}  // namespace tarvix::test
