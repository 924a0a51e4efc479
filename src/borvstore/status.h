#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace borv {

// The outcome of a box write or of opening a box. A failure keeps its kind and its message:
// `store` is a BorvError (a rule of the store), `io` a file-system error whose message names the
// file, `format` bytes or a value that could not be encoded or decoded. A status must be looked at:
// dropping one is a compile-time warning.
class [[nodiscard]] Status {
public:
    enum class Kind { ok, store, io, format };

    Status() = default;
    static Status ok() { return Status(); }
    static Status failure(Kind kind, std::string message) { return Status(kind, std::move(message)); }
    // The status of the exception being handled; call only inside a catch block.
    static Status fromCurrentException();

    bool isOk() const { return kind_ == Kind::ok; }
    explicit operator bool() const { return isOk(); }
    Kind kind() const { return kind_; }
    const std::string& message() const { return message_; }
    // "BorvError: " and the message for the store's own failures; the message alone otherwise.
    std::string toString() const;

private:
    Status(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}
    Kind kind_ = Kind::ok;
    std::string message_;
};

// A value, or the failure that kept it from being made.
template <class T>
class [[nodiscard]] StatusOr {
public:
    StatusOr(T value) : value_(std::move(value)) {}
    StatusOr(Status failure) : status_(std::move(failure)) {}

    bool isOk() const { return value_.has_value(); }
    explicit operator bool() const { return isOk(); }
    const Status& status() const { return status_; }
    // Precondition: isOk().
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }

private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace borv
