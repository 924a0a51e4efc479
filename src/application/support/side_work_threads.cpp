/*
 * Provides one shared thread pool, built on first use, capped at three threads and never deleted.
 */
#include "application/support/side_work_threads.h"

namespace sk {
namespace {

constexpr int kSideWorkThreads = 3;

}  // namespace

QThreadPool& sideWorkThreads() {
    // With no deletion, no pool destructor waits for running work at exit.
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(kSideWorkThreads);
        return made;
    }();
    return *pool;
}

}  // namespace sk
