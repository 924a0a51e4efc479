#pragma once

#include <functional>
#include <string_view>

namespace borv {

enum class LogLevel { Info, Warning };

// The engine's only way to speak. Messages go to standard output until a sink is set; the data
// layer sets one that forwards to the program's log. Every message is handed over whole.
class Logger {
public:
    using Sink = std::function<void(std::string_view message, LogLevel level)>;

    // Replaces the sink; an empty function restores standard output. Not thread-safe: set it
    // once at start-up, before the first box opens.
    static void setSink(Sink sink);

    static void i(std::string_view message);
    static void w(std::string_view message);
};

}  // namespace borv
