#pragma once

#include "domain/common/result.h"

#include <QString>

#include <exception>

namespace sk {

// Whatever a caller caught, reduced to the text it prints of itself: the raw material of the
// sentences shown to the user. It converts implicitly from every kind of failure the program
// meets, so a catch block hands its error straight on:
//   - nothing (the default) and a null std::exception_ptr: absent, the empty text;
//   - a QString or a C string: the text itself;
//   - sk::StateError with message m: "Bad state: " + m;
//   - any other std::exception: "Exception: " + what();
//   - a std::exception_ptr: the text of the exception it holds, by the rules above; a thrown
//     value that is no std::exception has no text of its own and counts as absent;
//   - any value with `QString toText(const E&)` found by argument-dependent lookup (error enums
//     such as RepositoryError, and exception types whose text form lists their fields): that text.
//     It wins over the std::exception form when the type has both.
// The prefixes are part of the form: the sentence rules strip them again and rely on them.
class AnyError {
public:
    AnyError() = default;
    AnyError(QString text) : text_(std::move(text)) {}
    AnyError(const char* text) : text_(QString::fromUtf8(text)) {}
    AnyError(const std::exception& error);
    AnyError(const std::exception_ptr& error);
    template <HasTextForm E>
    AnyError(const E& error) : text_(toText(error)) {}

    // Empty for an absent error.
    const QString& textForm() const { return text_; }

private:
    QString text_;
};

}  // namespace sk
