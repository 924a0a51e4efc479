#include "app/font_database_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

namespace sk {
namespace {

// Linux starts a new thread on the processor of the thread that makes it, and the two take turns
// there until the scheduler's balancing moves one of them away, milliseconds later. The reader is
// kept off the main thread's processor of the moment, so that both run at once from the start.
void keepOffThisProcessor([[maybe_unused]] std::jthread& thread) {
#ifdef Q_OS_LINUX
    const int here = sched_getcpu();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return;
    CPU_CLR(here, &allowed);
    pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
#endif
}

}  // namespace

FontConfigurationRead::FontConfigurationRead()
    : reader_([this] {
          FcInit();
          read_.count_down();
      }) {
    keepOffThisProcessor(reader_);
}

void FontConfigurationRead::wait() const { read_.wait(); }

FontDatabaseWarmUp::FontDatabaseWarmUp(const FontConfigurationRead& configuration)
    : reader_([this, &configuration] {
          configuration.wait();
          QFontDatabase::families();
          read_.count_down();
      }) {
    keepOffThisProcessor(reader_);
}

bool FontDatabaseWarmUp::isRead() const { return read_.try_wait(); }

}  // namespace sk
