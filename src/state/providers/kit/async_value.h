#pragma once

#include <QString>

#include <concepts>
#include <utility>
#include <variant>

namespace sk {

// The value of a stream or future provider: loading until its first result, then the data, or an
// error with its message. A value type; compared by what it holds.
template <class T>
class AsyncValue {
public:
    static AsyncValue loading() { return AsyncValue(std::monostate{}); }
    static AsyncValue data(T value) { return AsyncValue(std::move(value)); }
    static AsyncValue error(QString message) { return AsyncValue(Error{std::move(message)}); }

    bool isLoading() const { return std::holds_alternative<std::monostate>(value_); }
    bool hasData() const { return std::holds_alternative<T>(value_); }
    bool hasError() const { return std::holds_alternative<Error>(value_); }

    // The data; only when hasData().
    const T& data() const { return std::get<T>(value_); }
    // The data, or `fallback` while loading or in error.
    T dataOr(T fallback) const { return hasData() ? data() : std::move(fallback); }
    // The message of the error; only when hasError().
    const QString& errorMessage() const { return std::get<Error>(value_).message; }

    bool operator==(const AsyncValue& other) const
        requires std::equality_comparable<T>
    {
        return value_ == other.value_;
    }

private:
    struct Error {
        QString message;
        bool operator==(const Error&) const = default;
    };
    using Storage = std::variant<std::monostate, T, Error>;
    explicit AsyncValue(Storage value) : value_(std::move(value)) {}

    Storage value_;
};

}  // namespace sk
