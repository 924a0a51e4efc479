#include "app/keychain_credential_store.h"

#include "application/await_task.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace sk {
namespace keychain_credential_store_test {
namespace {

template <class T>
std::optional<CredentialStoreFailure> failureIn(const Result<T, CredentialStoreFailure>& result) {
    return result.isFailure() ? std::optional(result.error()) : std::nullopt;
}

// The system's secret service where this computer has one, under a service name of this test's
// own; where it has none (no session bus: QtKeychain then answers with an error of its own rather
// than "no backend"), every call fails alike and nothing is read.
TEST(KeychainCredentialStoreTest, ASecretIsKeptReadAndForgottenOrEveryCallFailsAlike) {
    KeychainCredentialStore store(QStringLiteral("Quennet Sheet Keeper test ") +
                                  QUuid::createUuid().toString());

    const Result<Unit, CredentialStoreFailure> written = test::awaitTask(store.write("refresh", "rahsia-1"));
    const Result<std::optional<QString>, CredentialStoreFailure> read =
        test::awaitTask(store.read("refresh"));
    const Result<Unit, CredentialStoreFailure> removed = test::awaitTask(store.remove("refresh"));
    const Result<std::optional<QString>, CredentialStoreFailure> gone =
        test::awaitTask(store.read("refresh"));
    const Result<Unit, CredentialStoreFailure> removedAgain = test::awaitTask(store.remove("refresh"));

    if (written.isFailure()) {
        for (const std::optional<CredentialStoreFailure>& failure :
             {failureIn(written), failureIn(read), failureIn(removed), failureIn(gone),
              failureIn(removedAgain)})
            EXPECT_EQ(failure, written.error());
        return;
    }
    ASSERT_TRUE(read.isSuccess());
    EXPECT_EQ(read.value(), std::optional<QString>("rahsia-1"));
    EXPECT_TRUE(removed.isSuccess());
    ASSERT_TRUE(gone.isSuccess());
    EXPECT_EQ(gone.value(), std::nullopt);
    EXPECT_TRUE(removedAgain.isSuccess());
}

}  // namespace
}  // namespace keychain_credential_store_test
}  // namespace sk
