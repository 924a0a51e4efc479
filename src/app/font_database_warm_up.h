#pragma once

#include <thread>

namespace sk {

// Reads the system's fonts into Qt's font database on a thread of its own, while the main thread
// opens the data and builds the services: the first window's first text would otherwise read them
// itself (fontconfig's configuration and the list of every font, most of a window's first frame).
// The font database is thread-safe; a main thread that needs it sooner waits for the read under
// its lock instead of reading twice. The thread runs on another processor than the main thread's
// from its start. Make it once the QApplication is there; going out of scope waits for the read.
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();

private:
    std::jthread reader_;
};

}  // namespace sk
