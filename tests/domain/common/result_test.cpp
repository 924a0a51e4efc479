/*
 * Pins down how Result behaves on its two sides, with RepositoryError as the error type. A Result
 * is made from Success{...} or Failure{...} and read through getOrThrow, fold, map, mapError and
 * getOrElse. Callbacks meant for the other side count their calls, so one that runs wrongly shows
 * up even when the returned value is right.
 */
#include "domain/common/result.h"

#include "domain/common/repository_error.h"
#include "domain/entities/form_field_type.h"

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace result_test {
namespace {

using IntResult = Result<int, RepositoryError>;

TEST(Result, GetOrThrowOnFailureRaisesWithTheErrorText) {
    const IntResult failure = Failure{RepositoryError::notFound};
    try {
        failure.getOrThrow();
        // Reached only if getOrThrow returns; without it a call that raises nothing would pass,
        // since the text is checked in the catch block.
        FAIL() << "no exception";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Result is Failure: RepositoryError.notFound"));
    }
}

TEST(Result, FoldCallsOnlyTheMatchingCallback) {
    const IntResult success = Success{4};
    const IntResult failure = Failure{RepositoryError::storageError};
    int failureCalls = 0;
    EXPECT_EQ(success.fold(
                  [&](RepositoryError) {
                      ++failureCalls;
                      return -1;
                  },
                  [](int v) { return v * 2; }),
              8);
    EXPECT_EQ(failureCalls, 0);
    int successCalls = 0;
    EXPECT_EQ(failure.fold([](RepositoryError) { return -1; },
                           [&](int v) {
                               ++successCalls;
                               return v;
                           }),
              -1);
    EXPECT_EQ(successCalls, 0);
}

TEST(Result, MapAndMapErrorTouchOnlyTheirSide) {
    const IntResult success = Success{3};
    int errorCalls = 0;
    // mapError changes the error type to QString, so retyped is another Result type, although the
    // callback does not run and the 3 is carried over.
    const auto retyped = success.mapError([&](RepositoryError) {
        ++errorCalls;
        return QStringLiteral("x");
    });
    EXPECT_EQ(errorCalls, 0);
    EXPECT_EQ(retyped.value(), 3);
    EXPECT_EQ(success.map([](int v) { return QString::number(v); }).value(), QStringLiteral("3"));

    const IntResult failure = Failure{RepositoryError::alreadyExists};
    EXPECT_EQ(failure.map([](int v) { return v + 1; }).error(), RepositoryError::alreadyExists);
    EXPECT_EQ(failure.getOrElse([](RepositoryError) { return 7; }), 7);
}

TEST(Result, AbsentValueIsStillSuccess) {
    // The Success wraps an empty optional: a lookup that finds nothing has still succeeded, and
    // stays distinct from a Failure.
    const Result<std::optional<int>, RepositoryError> found = Success{std::optional<int>{}};
    EXPECT_TRUE(found.isSuccess());
    EXPECT_FALSE(found.getOrThrow().has_value());
}

TEST(Result, TextFormNamesTheVariant) {
    const Result<FormFieldType, RepositoryError> failure = Failure{RepositoryError::storageError};
    EXPECT_EQ(toText(failure), QStringLiteral("Failure(RepositoryError.storageError)"));
    const Result<FormFieldType, RepositoryError> success = Success{FormFieldType::number};
    EXPECT_EQ(toText(success), QStringLiteral("Success(FormFieldType.number)"));
}

}  // namespace
}  // namespace result_test
}  // namespace sk
