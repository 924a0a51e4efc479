/*
 * Redirects the logger's sink into a vector for as long as one object lives, so a test can count
 * exact messages or search them for a part.
 */
#pragma once

#include "borvstore/util/logger.h"

#include <algorithm>
#include <string>
#include <vector>

namespace borv::test {

// Collects what the engine logs while it lives, instead of standard output.
class EngineLog {
public:
    EngineLog() {
        // The sink keeps a pointer to this object, so the object must not be copied and has to
        // replace the sink before it goes.
        Logger::setSink([this](std::string_view message, LogLevel) { lines.emplace_back(message); });
    }
    ~EngineLog() { Logger::setSink({}); }
    EngineLog(const EngineLog&) = delete;
    EngineLog& operator=(const EngineLog&) = delete;

    std::size_t count(const std::string& message) const {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), message));
    }
    bool containsText(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::vector<std::string> lines;
};

}  // namespace borv::test
