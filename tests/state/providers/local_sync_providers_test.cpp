/*
 * Takes a backup of the program's own data through the local sync review, with all services coming
 * from one provider graph. The test stores a record, builds and validates an archive, has the
 * review compare it with the same stores, and applies the resulting plan. The order matters, as
 * the archive must hold the record before the review can find it on both sides.
 */
#include "state/providers/local_sync_providers.h"

#include "application/await_task.h"
#include "application/export/scripted_export_platform.h"
#include "state/providers/backup_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "support/log_capture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace sk {
namespace local_sync_providers_test {
namespace {

class LocalSyncProvidersTest : public test::ProviderGraphFixture {
protected:
    // The overrides refer to objects of the fixture, so a graph made from them must not outlive
    // it; as a local of the test body it is gone first.
    std::vector<ProviderOverride> overrides() {
        return {dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
                uuidSourceProvider.overrideWith(ids),   exportSaveDialogProvider.overrideWith(dialog),
                exportShareSheetProvider.overrideWith(shareSheet), appDirectoriesProvider.overrideWith(directories)};
    }

    test::ScriptedSaveDialog dialog;
    test::ScriptedShareSheet shareSheet;
};

TEST_F(LocalSyncProvidersTest, TheReviewIsMadeOnceOverTheProgramsStoresAndTemporaryFolder) {
    ProviderContainer graph(overrides());
    QDir().mkpath(platform.temporary);
    SavedRecord record;
    record.id = QStringLiteral("dddddddd-0000-4000-8000-000000000003");
    record.templateSnapshot.title = QStringLiteral("Quiz");
    ASSERT_TRUE(layer->savedRecords().create(record).isSuccess());
    const auto built = test::awaitTask(graph.read(sectionArchiveServiceProvider).buildMasterArchive(true));
    ASSERT_TRUE(built.isSuccess()) << built.error().message().toStdString();
    const ArchiveImportPreview preview = test::awaitTask(
        graph.read(sectionArchiveServiceProvider).validateArchiveFile(built.value().filePath, built.value().fileName));
    ASSERT_TRUE(preview.isValid()) << preview.errors.join(" | ").toStdString();

    // Starts just before the first read of the review service, so its creation line falls within
    // the capture.
    test::LogCapture logs;
    LocalSyncReviewService& review = graph.read(localSyncReviewServiceProvider);
    // The second read must return the same object and, as the line count below shows, log nothing
    // more.
    EXPECT_EQ(&graph.read(localSyncReviewServiceProvider), &review);
    const auto created = logs.withPrefix("localSyncReviewServiceProvider created");
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].component, "DataProviders");

    // The device's own backup meets its own profile and record, unchanged since.
    const auto plan = test::awaitTask(review.buildReview(preview, "This laptop", "127.0.0.1:45877"));
    ASSERT_TRUE(plan.isSuccess()) << plan.error().message.toStdString();
    QStringList keys;
    for (const LocalSyncConflictItem& conflict : plan.value().conflicts) {
        keys << conflict.key();
        EXPECT_EQ(conflict.suggestedChoice, LocalSyncConflictChoice::useIncoming) << conflict.key().toStdString();
    }
    // A key is the section and the entry's id joined by a colon. The list is compared whole, so an
    // additional conflict or another order fails the test too.
    EXPECT_EQ(keys, (QStringList{"profile:profile", "records:" + record.id}));
    // The plan is applied with the suggested choices as they stand, which here take the incoming
    // side for both entries.
    const auto applied = test::awaitTask(review.applyReview(plan.value()));
    ASSERT_TRUE(applied.isSuccess());
    EXPECT_TRUE(applied.value().errors.isEmpty()) << applied.value().errors.join(" | ").toStdString();
}

}  // namespace
}  // namespace local_sync_providers_test
}  // namespace sk
