/*
 * Fixes the contract of the repository error value, a kind with an optional detail text. Its
 * printed form depends on the kind alone, and comparing an error with a bare kind ignores the
 * detail, whereas comparing two errors takes it into account.
 */
#include "domain/common/repository_error.h"

#include <gtest/gtest.h>

namespace sk {
namespace repository_error_test {
namespace {

TEST(RepositoryErrorTest, TheTextNamesTheKindOnly) {
    struct Case {
        RepositoryError::Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {RepositoryError::notFound, "RepositoryError.notFound"},
        {RepositoryError::alreadyExists, "RepositoryError.alreadyExists"},
        {RepositoryError::storageError, "RepositoryError.storageError"},
        {RepositoryError::validationError, "RepositoryError.validationError"},
        {RepositoryError::unknown, "RepositoryError.unknown"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(toText(RepositoryError(row.kind)), row.text);
        // The same text is expected with a detail present, so "id=t1" must not leak into the
        // output.
        EXPECT_EQ(toText(RepositoryError(row.kind, "id=t1")), row.text);
    }
}

TEST(RepositoryErrorTest, AnErrorIsMadeFromItsKindAndMatchesItWhateverTheDetail) {
    // Initialising from the bare kind compiles only while that constructor stays implicit.
    const RepositoryError bare = RepositoryError::notFound;
    const RepositoryError detailed(RepositoryError::notFound, "id=t1");
    EXPECT_EQ(bare.kind, RepositoryError::notFound);
    EXPECT_TRUE(bare.detail.isEmpty());
    EXPECT_TRUE(detailed == RepositoryError::notFound);
    EXPECT_FALSE(detailed == RepositoryError::storageError);
    // Both are notFound, but one detail is "id=t1" and the other empty, so they differ.
    EXPECT_FALSE(detailed == bare);
    EXPECT_EQ(detailed, RepositoryError(RepositoryError::notFound, "id=t1"));
    EXPECT_EQ(RepositoryError().kind, RepositoryError::unknown);
}

}  // namespace
}  // namespace repository_error_test
}  // namespace sk
