#pragma once

#include <latch>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace sk {

// Reads fontconfig's configuration (its rule files, about half of the fonts' first read) from the
// program's start, on a thread of its own and another processor than the main thread's, while the
// program loads and makes the QApplication that the rest of the read needs. Going out of scope
// waits for the read.
class FontConfigurationRead {
public:
    // Starts the read before any object is made, even before the libraries' constructors: with
    // plain C library calls only, as those may not have run. The first object made after it takes
    // the read over; one made without it starts its own.
    static void startAhead() noexcept;

    FontConfigurationRead();
    ~FontConfigurationRead();
    FontConfigurationRead(const FontConfigurationRead&) = delete;
    FontConfigurationRead& operator=(const FontConfigurationRead&) = delete;

    // Blocks until the configuration is read; from any thread.
    void wait() const;

private:
    pthread_t reader_{};
    bool readerStarted_ = false;
    mutable std::once_flag joined_;
};

// Reads the system's fonts into Qt's font database on a thread of its own, while the main thread
// opens the data and builds the services: the first window's first text would otherwise read them
// itself (the list of every font, most of a window's first frame).
// The font database is thread-safe; a main thread that needs it sooner waits for the read under
// its lock instead of reading twice. The thread runs on another processor than the main thread's
// from its start. Make it once the QApplication is there; going out of scope waits for the read.
class FontDatabaseWarmUp {
public:
    // Reads once `configuration` is read: fontconfig's first callers each read the configuration
    // for themselves until one has, so Qt's read must come after it. `configuration` must outlive
    // the warm-up.
    explicit FontDatabaseWarmUp(const FontConfigurationRead& configuration);

    // Whether the fonts are read, without waiting for them.
    bool isRead() const;

private:
    std::latch read_{1};
    std::jthread reader_;
};

}  // namespace sk
