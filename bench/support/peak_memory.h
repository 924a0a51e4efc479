#pragma once

// The peak resident memory of the process, read from /proc, and its reset, so that a benchmark can
// report how much one step grew it.

#include <QtGlobal>

#include <malloc.h>

#include <fstream>
#include <string>

namespace sk::bench {

// The peak resident memory since the last reset, in bytes.
inline qint64 peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

inline void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The peak reset over a heap that has handed back what earlier steps freed, so that a step cannot
// hide its growth in pages the one before it left behind; the peak to measure growth from.
inline qint64 startMeasuringPeak() {
    malloc_trim(0);
    resetPeakResident();
    return peakResidentBytes();
}

}  // namespace sk::bench
