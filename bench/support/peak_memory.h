#pragma once

// The peak resident memory of the process, read from /proc, and its reset, so that a benchmark can
// report how much one step grew it.

#include <QtGlobal>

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

}  // namespace sk::bench
