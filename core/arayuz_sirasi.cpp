/*
 * Posts jobs to the event loop of the thread that owns a target QObject, behind an open/closed
 * gate shared with every queued job. The gate is checked when a job is posted and again when it
 * runs, so closing also stops jobs waiting on a timer.
 */
#include "core/arayuz_sirasi.h"

#include <exception>

#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

namespace tarvix {

namespace {
Q_LOGGING_CATEGORY(lcSira, "tarvix.arayuz")
}  // namespace

QtArayuzSirasi::QtArayuzSirasi() : hedef_(std::make_unique<QObject>()) {}

QtArayuzSirasi::~QtArayuzSirasi() { kapat(); }

void QtArayuzSirasi::kapat() {
    std::lock_guard k(kapi_->kilit);
    kapi_->acik = false;
}

bool QtArayuzSirasi::calistir(std::function<void()> is, int ms) {
    {
        std::lock_guard k(kapi_->kilit);
        if (!kapi_->acik) return false;
    }
    // Holds the gate by shared pointer instead of `this`, so it outlives the object. The lock is
    // released before `is` runs, so a job may itself call kapat or calistir.
    auto calis = [kapi = kapi_, is = std::move(is)] {
        {
            std::lock_guard k(kapi->kilit);
            if (!kapi->acik) return;
        }
        try {
            if (is) is();
        } catch (const std::exception& e) {
            qCCritical(lcSira) << "arayuz isi basarisiz:" << e.what();
        } catch (...) {
            qCCritical(lcSira) << "arayuz isi basarisiz";
        }
    };
    // Posting is safe from any thread; the timer itself is started on the UI thread.
    QObject* hedef = hedef_.get();
    QMetaObject::invokeMethod(
        hedef,
        [hedef, ms, calis = std::move(calis)]() mutable {
            if (ms <= 0)
                calis();
            else
                QTimer::singleShot(ms, hedef, std::move(calis));
        },
        Qt::QueuedConnection);
    return true;
}

}  // namespace tarvix
