#include "state/records/record_folder_notifier.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace record_folder_notifier_test {
namespace {

const RecordFolder kTable{QStringLiteral("t1"), QStringLiteral("5A Maths")};
const RecordFolder kTopic{QStringLiteral("p1"), QStringLiteral("Fractions")};
const RecordFolder kTemplate{QStringLiteral("f1"), QStringLiteral("Attendance")};

TEST(RecordFolderNotifierTest, BackClimbsFromATemplateInATopicPageToTheRootOneLevelAtATime) {
    RecordFolderNotifier folder;
    folder.openTransitTable(kTable);
    folder.openTopicPage(kTopic);
    folder.openTemplate(kTemplate);
    const RecordLocation expected[] = {RecordLocation::transitTopicPageSubfolder, RecordLocation::transitTableSubfolder,
                                       RecordLocation::savedRecords, RecordLocation::root, RecordLocation::root};
    for (RecordLocation location : expected) {
        folder.goBack();
        EXPECT_EQ(folder.state().location, location);
    }
    EXPECT_EQ(folder.state(), RecordFolderState{});
}

TEST(RecordFolderNotifierTest, BackFromATemplateWithoutATableGoesToSavedRecords) {
    RecordFolderNotifier folder;
    folder.goToSavedRecords();
    folder.openTemplate(kTemplate);
    folder.goBack();
    EXPECT_EQ(folder.state(), RecordFolderState{.location = RecordLocation::savedRecords});
}

TEST(RecordFolderNotifierTest, BackFromATemplateInATableGoesToTheTable) {
    RecordFolderNotifier folder;
    folder.openTransitTable(kTable);
    folder.openTemplate(kTemplate);
    folder.goBack();
    EXPECT_EQ(folder.state(),
              (RecordFolderState{.location = RecordLocation::transitTableSubfolder, .transitTable = kTable}));
}

TEST(RecordFolderNotifierTest, ImportedRecordsGoBackToTheRootAndOnlyRealChangesAreSignalled) {
    RecordFolderNotifier folder;
    QSignalSpy changed(&folder, &ProviderState::changed);
    folder.goToRoot();
    EXPECT_EQ(changed.count(), 0);
    folder.goToImportedRecords();
    folder.goToImportedRecords();
    EXPECT_EQ(changed.count(), 1);
    folder.goBack();
    EXPECT_EQ(folder.state().location, RecordLocation::root);
    EXPECT_EQ(changed.count(), 2);
}

}  // namespace
}  // namespace record_folder_notifier_test
}  // namespace sk
