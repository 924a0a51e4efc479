#pragma once

#include <stdexcept>
#include <string>

namespace borv {

// A failure the store detects itself: a broken rule, a damaged frame, a missing adapter.
// Its text form is "BorvError: " followed by the message.
class BorvError : public std::runtime_error {
public:
    explicit BorvError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
    std::string toString() const { return "BorvError: " + message(); }
};

// A read that needs more bytes than remain before the reader's limit.
class RangeError : public std::out_of_range {
public:
    RangeError() : std::out_of_range("Not enough bytes available.") {}
    explicit RangeError(const std::string& message) : std::out_of_range(message) {}
};

// Bytes that hold no valid value: malformed UTF-8, a number that is no integer, bad decimal text.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace borv
