#pragma once

#include <QString>

#include <concepts>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace sk {

// Thrown by Result::getOrThrow on a failure; the message is meant for the user as it is.
class StateError : public std::runtime_error {
public:
    explicit StateError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Text form of an error value, found by argument-dependent lookup: every error enum carried in
// a Failure provides `QString toText(E)`.
template <typename E>
concept HasTextForm = requires(const E& e) {
    { toText(e) } -> std::convertible_to<QString>;
};

template <typename T>
struct Success {
    T value;
};

template <typename E>
struct Failure {
    E error;
};

template <typename T>
Success(T) -> Success<T>;
template <typename E>
Failure(E) -> Failure<E>;

// The outcome of a repository or service call: either a value or an expected error. A result is
// meant to be looked at: dropping one unread is a compile warning. Results are inspected, never
// compared with each other.
template <typename T, typename E>
class [[nodiscard]] Result {
public:
    using Value = T;
    using Error = E;

    Result(Success<T> success) : state_(std::in_place_index<0>, std::move(success.value)) {}
    Result(Failure<E> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}
    // A failure carrying anything the error type is made from, such as an error kind.
    template <typename F>
        requires(!std::same_as<F, E> && std::convertible_to<F, E>)
    Result(Failure<F> failure) : state_(std::in_place_index<1>, E(std::move(failure.error))) {}

    bool isSuccess() const { return state_.index() == 0; }
    bool isFailure() const { return state_.index() == 1; }

    // Only valid on the matching variant.
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    const E& error() const { return std::get<1>(state_); }

    template <typename OnFailure, typename OnSuccess>
    auto fold(OnFailure&& onFailure, OnSuccess&& onSuccess) const {
        if (isFailure()) return onFailure(error());
        return onSuccess(value());
    }

    template <typename F>
    auto map(F&& transform) const -> Result<std::invoke_result_t<F, const T&>, E> {
        using U = std::invoke_result_t<F, const T&>;
        if (isFailure()) return Failure<E>{error()};
        return Success<U>{transform(value())};
    }

    template <typename F>
    auto mapError(F&& transform) const& -> Result<T, std::invoke_result_t<F, const E&>> {
        using NewE = std::invoke_result_t<F, const E&>;
        if (isSuccess()) return Success<T>{value()};
        return Failure<NewE>{transform(error())};
    }
    // The same, moving the value out instead of copying it.
    template <typename F>
    auto mapError(F&& transform) && -> Result<T, std::invoke_result_t<F, const E&>> {
        using NewE = std::invoke_result_t<F, const E&>;
        if (isSuccess()) return Success<T>{std::move(value())};
        return Failure<NewE>{transform(error())};
    }

    template <typename F>
    T getOrElse(F&& fallback) const {
        if (isSuccess()) return value();
        return fallback(error());
    }

    const T& getOrThrow() const {
        if (isFailure()) throw StateError(QStringLiteral("Result is Failure: ") + toText(error()));
        return value();
    }

private:
    std::variant<T, E> state_;
};

// "Success(" + the value's text form + ")", or "Failure(" + the error's text form + ")".
template <HasTextForm T, HasTextForm E>
QString toText(const Result<T, E>& result) {
    return result.fold(
        [](const E& error) { return QStringLiteral("Failure(") + toText(error) + QLatin1Char(')'); },
        [](const T& value) { return QStringLiteral("Success(") + toText(value) + QLatin1Char(')'); });
}

// Results of calls that produce no value.
struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace sk
