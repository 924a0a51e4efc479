/*
 * Hands messages with their level to the sink, or writes them to standard output while none is
 * set.
 */
#include "borvstore/util/logger.h"

#include <iostream>

namespace borv {
namespace {

// Being a function-local static, the sink is constructed on first use, even by another file's
// static initializer.
Logger::Sink& sink() {
    static Logger::Sink current;
    return current;
}

void emit(std::string_view message, LogLevel level) {
    if (sink()) {
        sink()(message, level);
        return;
    }
    std::cout << message << '\n' << std::flush;
}

}  // namespace

void Logger::setSink(Sink newSink) { sink() = std::move(newSink); }
void Logger::i(std::string_view message) { emit(message, LogLevel::Info); }
void Logger::w(std::string_view message) { emit(message, LogLevel::Warning); }

}  // namespace borv
