#include "app/font_database_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <sched.h>
#include <utility>

namespace sk {
namespace {

// Linux starts a new thread on the processor of the thread that makes it, and the two take turns
// there until the scheduler's balancing moves one of them away, milliseconds later. The readers
// are kept off the main thread's processor of the moment, so that both run at once from the start.
// False where there is no other processor to take.
bool processorsBesideThisOne(cpu_set_t& others) noexcept {
    const int here = sched_getcpu();
    CPU_ZERO(&others);
    if (here < 0 || sched_getaffinity(0, sizeof others, &others) != 0 || CPU_COUNT(&others) < 2) return false;
    CPU_CLR(here, &others);
    return true;
}

void* readConfiguration(void*) {
    FcInit();
    return nullptr;
}

// The read started ahead, until an object takes it over. Plain data, which needs no constructor of
// its own; only the main thread touches it.
struct StartedRead {
    pthread_t reader;
    bool started;
};
constinit StartedRead readAhead{};

StartedRead startRead() noexcept {
    StartedRead read{};
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return read;
    cpu_set_t others;
    if (processorsBesideThisOne(others)) pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
    read.started = pthread_create(&read.reader, &attributes, readConfiguration, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    return read;
}

}  // namespace

void FontConfigurationRead::startAhead() noexcept {
    if (!readAhead.started) readAhead = startRead();
}

FontConfigurationRead::FontConfigurationRead() {
    const StartedRead read = readAhead.started ? std::exchange(readAhead, {}) : startRead();
    reader_ = read.reader;
    readerStarted_ = read.started;
}

FontConfigurationRead::~FontConfigurationRead() { wait(); }

void FontConfigurationRead::wait() const {
    // Without a thread of its own (none could be made), the first caller reads it itself.
    std::call_once(joined_, [this] {
        if (readerStarted_) {
            pthread_join(reader_, nullptr);
        } else {
            FcInit();
        }
    });
}

FontDatabaseWarmUp::FontDatabaseWarmUp(const FontConfigurationRead& configuration)
    : reader_([this, &configuration] {
          configuration.wait();
          QFontDatabase::families();
          read_.count_down();
      }) {
    cpu_set_t others;
    if (processorsBesideThisOne(others))
        pthread_setaffinity_np(reader_.native_handle(), sizeof others, &others);
}

bool FontDatabaseWarmUp::isRead() const { return read_.try_wait(); }

}  // namespace sk
