/*
 * Checks how guardRepository turns whatever its body does into a Result. A returned value or
 * Result passes through, while anything thrown becomes a failure that carries the cause as text
 * and is logged under the repository's name. The requireOk helper is the link to store statuses:
 * it unwraps a good one and throws for a failed one, which the guard then handles like other
 * exceptions.
 */
#include "data/common/repository_guard.h"

#include "borvstore/borv_error.h"
#include "data/common/store_failure.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace sk {
namespace repository_guard_test {
namespace {

// The two parts are joined with a dot in the log message, and the first alone is the log
// component.
const RepositoryOperation kWhere{QStringLiteral("BorvFormTemplateRepository"), QStringLiteral("create")};

// One way to fail: name labels the test, raise throws, and text is the cause expected in the
// result and in the log.
struct FailureCase {
    const char* name;
    std::function<void()> raise;
    QString text;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

class RepositoryGuardFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RepositoryGuardFailure, AnswersStorageErrorWithTheCauseAndLogsItUnderTheRepositoryName) {
    test::LogCapture logs;
    const auto result = guardRepository<int>(kWhere, [] {
        GetParam().raise();
        // Gives the lambda its int result; reached only if a row does not throw, and then the
        // isFailure check fails.
        return 1;
    });
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error(), RepositoryError(RepositoryError::storageError, GetParam().text));
    ASSERT_EQ(logs.records().size(), 1);
    const LogRecord record = logs.records().front();
    EXPECT_EQ(record.component, "BorvFormTemplateRepository");
    EXPECT_EQ(record.message, "BorvFormTemplateRepository.create error: " + GetParam().text);
    EXPECT_EQ(record.error, GetParam().text);
}

// The expected text depends on what is thrown: a BorvError gets its type as a prefix, a failed
// status gives its bare message, a standard exception gives what(), and a thrown int gives a fixed
// text. The wording of std::bad_cast is left to the standard library in use. The names become part
// of the test names, so they have to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Raised, RepositoryGuardFailure,
    ::testing::Values(
        FailureCase{"BorvError", [] { throw borv::BorvError("Box has already been closed."); },
                    "BorvError: Box has already been closed."},
        FailureCase{"FailedWrite",
                    [] { requireOk(borv::Status::failure(borv::Status::Kind::io, "write failed: a.borv")); },
                    "write failed: a.borv"},
        FailureCase{"FailedCast", [] { throw std::bad_cast(); }, "std::bad_cast"},
        FailureCase{"NotAnException", [] { throw 42; }, "unknown exception"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RepositoryGuard, PassesTheBodysValue) {
    const auto result = guardRepository<int>(kWhere, [] { return 7; });
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.value(), 7);
}

// The body's own Result is handed on as it is and not wrapped in a second one, so it can answer
// notFound without throwing.
TEST(RepositoryGuard, PassesAResultTheBodyAnswersItself) {
    const auto result = guardRepository<int>(
        kWhere, []() -> Result<int, RepositoryError> { return Failure(RepositoryError::notFound); });
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error(), RepositoryError::notFound);
}

TEST(RepositoryGuard, SingletonStoresAnswerUnknown) {
    test::LogCapture logs;
    // The last argument replaces storageError as the answer to a thrown exception.
    const auto result = guardRepository<Unit>(
        kWhere, []() -> Unit { throw std::runtime_error("broken"); }, RepositoryError::unknown);
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error(), RepositoryError::unknown);
}

TEST(StoreFailure, PassesAValueOfAnOkResult) {
    EXPECT_EQ(requireOk(borv::StatusOr<int>(3)), 3);
    EXPECT_THROW(requireOk(borv::StatusOr<int>(borv::Status::failure(borv::Status::Kind::store, "x"))),
                 StoreFailure);
}

}  // namespace
}  // namespace repository_guard_test
}  // namespace sk
