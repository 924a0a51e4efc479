#pragma once

#include <QThreadPool>

namespace sk {

// The few threads that long reads and writes hand their heavy side work to: the records of a
// package parsed (ListedRecordReader), record packages deflated to count their sizes
// (VasoRecExporter::startPackageSizes). The allocator gives each thread that allocates a heap of
// its own, and such a heap keeps every page it once held for as long as the program runs; a
// restore parses records and measures packages side by side, so these share three heaps instead
// of one a kind of work. Three keep ahead of a caller that stores what they read.
QThreadPool& sideWorkThreads();

}  // namespace sk
