/*
 * Lets two services in one process talk over loopback: the fixture's service shares a backup, and
 * a second one, made by download(), fetches it. Both use the same clock, timers, policy and bus,
 * but received files go to a folder apart from the built ones. Each test starts the session first,
 * since its endpoints and code feed the download, and disposes the receiver at the end.
 */
#include "application/localsync/local_network_sync_service.h"
#include "local_sync_host_fixture.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sk {
namespace local_sync_host_download_test {
namespace {

// A second device of the same account downloads from a real sharing session over loopback.
class LocalSyncHostDownloadTest : public test::LocalSyncServiceFixture {
protected:
    Result<LocalSyncDownloadResult, AnyError> download(const LocalSyncHostSession& session, const QString& code,
                                                       std::int64_t expectedSize = 0) {
        // The null transport makes the receiver use its own client over real sockets, so the
        // request passes through the host's actual HTTP handling.
        receiver = std::make_unique<LocalNetworkSyncService>(LocalNetworkSyncServiceParts{
            [this] { return buildBackup(); }, clock, timers, random, interfaces, policy, bus, support, temporaryFolder(), nullptr});
        LocalSyncDownloadRequest request{session.endpoints(), code, std::nullopt, std::nullopt, expectedSize};
        return test::awaitTask(receiver->downloadFromHostCandidates(QStringLiteral("u1"), std::move(request)));
    }
    QStringList receivedFiles() const {
        return QDir(QString::fromStdString((temp / "received").string())).entryList(QDir::Files);
    }

    // As a member of the derived class it is destroyed before the fixture's clock, timers and bus,
    // with which it was built.
    std::unique_ptr<LocalNetworkSyncService> receiver;
};

TEST_F(LocalSyncHostDownloadTest, TheRightCodeDownloadsAFileEqualToTheSharedBackup) {
    const auto started = start();
    ASSERT_TRUE(started.isSuccess()) << started.error().textForm().toStdString();
    // The leading space and the lower case are sent as typed; the match depends on the host
    // normalising the code.
    const auto result = download(started.value(), QStringLiteral(" ") + started.value().pairingCode.toLower(),
                                 started.value().sizeBytes);
    ASSERT_TRUE(result.isSuccess()) << result.error().textForm().toStdString();
    EXPECT_EQ(result.value().filename, "Quennet full backup.kall");
    EXPECT_EQ(result.value().sourceAddress, started.value().endpoints().first());
    QFile file(result.value().filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), backupBytes);
    EXPECT_EQ(QFileInfo(result.value().filePath).absolutePath(), QString::fromStdString((temp / "received").string()));
    QCoro::waitFor(receiver->dispose());
}

TEST_F(LocalSyncHostDownloadTest, AWrongCodeGetsTheHostsOwnWordsAndLeavesNoFile) {
    const auto started = start();
    ASSERT_TRUE(started.isSuccess());
    // The code has the right form, so it is refused for its value.
    const auto result = download(started.value(), QStringLiteral("QNT-0000-0000-0000-0000"));
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error().textForm(), "Bad state: The pairing code does not match this host device.");
    EXPECT_TRUE(receivedFiles().isEmpty());
    QCoro::waitFor(receiver->dispose());
}

TEST_F(LocalSyncHostDownloadTest, AnOfferedSizeThatDiffersFromTheSharedOneIsRefused) {
    const auto started = start();
    ASSERT_TRUE(started.isSuccess());
    // One byte more than the shared 307,200 is enough for a refusal, even with the right code.
    const auto result = download(started.value(), started.value().pairingCode, started.value().sizeBytes + 1);
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error().textForm(), "Bad state: The backup on the sharing device is not the size it announced.");
    EXPECT_TRUE(receivedFiles().isEmpty());
    QCoro::waitFor(receiver->dispose());
}

}  // namespace
}  // namespace local_sync_host_download_test
}  // namespace sk
