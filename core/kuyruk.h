#pragma once
// Unbounded thread-safe first-in-first-out queue: the job queue and the hotkey event queue.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace tarvix {

template <typename T>
class Kuyruk {
public:
    void koy(T deger) {
        {
            std::lock_guard kilit(kilit_);
            ogeler_.push_back(std::move(deger));
        }
        kosul_.notify_one();
    }

    // Waits until an item is there (or the queue is closed: nullopt).
    std::optional<T> al() {
        std::unique_lock kilit(kilit_);
        kosul_.wait(kilit, [&] { return !ogeler_.empty() || kapali_; });
        if (ogeler_.empty()) return std::nullopt;
        T deger = std::move(ogeler_.front());
        ogeler_.pop_front();
        return deger;
    }

    // Takes an item if one is waiting, without blocking.
    std::optional<T> hemen_al() {
        std::lock_guard kilit(kilit_);
        if (ogeler_.empty()) return std::nullopt;
        T deger = std::move(ogeler_.front());
        ogeler_.pop_front();
        return deger;
    }

    // Wakes every waiting `al`; items still queued are dropped by them.
    void kapat() {
        {
            std::lock_guard kilit(kilit_);
            kapali_ = true;
            ogeler_.clear();
        }
        kosul_.notify_all();
    }

    std::size_t boyut() const {
        std::lock_guard kilit(kilit_);
        return ogeler_.size();
    }

private:
    mutable std::mutex kilit_;
    std::condition_variable kosul_;
    std::deque<T> ogeler_;
    bool kapali_ = false;
};

}  // namespace tarvix
