/*
 * Follows form revisions from the list model to the finished sheet: their order and roles, the
 * line with user id and time, the sheet's height stops, its empty state and its look. The tests
 * build their data with revision() and threeRevisions(), whose fixed times and names reappear in
 * the expected texts. The sheet tests open each sheet over a window that the fixture has already
 * shown.
 */
#include "ui/sheets/form_revision_history_sheet.h"

#include "support/time_zone_guard.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/sheets/form_revision_list_model.h"
#include "ui/themed_reference_image.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace form_revision_history_sheet_test {
namespace {

FormTemplateRevision revision(std::int64_t version, const char* time, FormTemplateRevisionKind kind,
                              std::optional<QString> author = std::nullopt,
                              std::optional<QString> userId = std::nullopt, QString summary = "Saved changes") {
    FormTemplateRevision made;
    made.version = version;
    // The time must be valid ISO 8601, as the parsed result is dereferenced directly.
    made.timestamp = *Timestamp::parseIso8601(QString::fromLatin1(time));
    made.kind = kind;
    made.summary = std::move(summary);
    made.authorName = std::move(author);
    made.authorUserId = std::move(userId);
    return made;
}

// Three revisions as a template keeps them: oldest first.
QList<FormTemplateRevision> threeRevisions() {
    // Only version 1 is of the kind `created`, and only version 3 lacks an author and a user id,
    // so each row can be told apart by its roles.
    return {revision(1, "2025-01-03T08:00:00Z", FormTemplateRevisionKind::created, "Cikgu Aminah", "u-42",
                     "Created form"),
            revision(2, "2025-01-04T09:15:00Z", FormTemplateRevisionKind::edited, "Cikgu Aminah", "u-42"),
            revision(3, "2025-01-05T14:30:00Z", FormTemplateRevisionKind::edited, std::nullopt, std::nullopt,
                     "Added the reading level and a longer note about what the column means")};
}

TEST(FormRevisionListModelTest, RevisionsGivenOldestFirstAreShownNewestFirstAndTheCallersListIsKept) {
    const QList<FormTemplateRevision> given = threeRevisions();
    FormRevisionListModel model(given);
    // The tester runs its checks on the model as soon as it is constructed, and Fatal ends the
    // program at the first broken rule of the model interface.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 3);
    // Row 0 is version 3, the last one given; having no author, it is headed "Anonymous".
    EXPECT_EQ(model.index(0).data(FormRevisionListModel::HeadingRole).toString(), "v3 · Anonymous");
    EXPECT_EQ(model.index(2).data(FormRevisionListModel::HeadingRole).toString(), "v1 · Cikgu Aminah");
    // Compared with a freshly made list, so a reversal that reached the caller's list would show.
    EXPECT_EQ(given, threeRevisions());
    // "Last" refers to the row at the bottom, which holds the oldest revision, not to the last one
    // in the given list.
    EXPECT_TRUE(model.index(2).data(FormRevisionListModel::LastRole).toBool());
    EXPECT_FALSE(model.index(0).data(FormRevisionListModel::LastRole).toBool());
}

TEST(FormRevisionListModelTest, TheIconFollowsTheKind) {
    FormRevisionListModel model(threeRevisions());
    EXPECT_FALSE(model.index(0).data(FormRevisionListModel::CreatedRole).toBool());
    EXPECT_FALSE(model.index(1).data(FormRevisionListModel::CreatedRole).toBool());
    EXPECT_TRUE(model.index(2).data(FormRevisionListModel::CreatedRole).toBool());
}

class FormRevisionMetaLineTest : public testing::TestWithParam<const char*> {};

TEST_P(FormRevisionMetaLineTest, TheMetaLineShowsTheStoredUtcTimeInEveryTimeZone) {
    // A conversion to local time would fail in both zones: 14:30 UTC is 22:30 in Kuala Lumpur and
    // 9:30 in New York in January.
    const test::TimeZoneGuard zone(GetParam());
    // The line shows the user id; the author's name "A" does not appear in it.
    EXPECT_EQ(formRevisionMetaLine(revision(3, "2025-01-05T14:30:00Z", FormTemplateRevisionKind::edited, "A", "u-42")),
              "u-42 • 5 Jan 2025, 2:30 PM");
    // A user id of blanks alone counts as none, so the separator goes too.
    EXPECT_EQ(formRevisionMetaLine(revision(3, "2025-01-05T14:30:00Z", FormTemplateRevisionKind::edited, "A", "  ")),
              "5 Jan 2025, 2:30 PM")
        << "no separator without a user id";
}

// Rows are named by index because GoogleTest allows only letters, digits and underscores in test
// names, and the zone names contain a slash.
INSTANTIATE_TEST_SUITE_P(Zones, FormRevisionMetaLineTest, testing::Values("Asia/Kuala_Lumpur", "America/New_York"),
                         [](const auto& testRow) { return std::to_string(testRow.index); });

class FormRevisionHistorySheetTest : public ::testing::Test {
protected:
    FormRevisionHistorySheetTest() {
        // Each sheet gets a parent of the same size, already on screen when the sheet is made.
        window.resize(700, 900);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
};

TEST_F(FormRevisionHistorySheetTest, ItOpensAtSeventyTwoPercentAndDragsBetweenItsStops) {
    FormRevisionHistorySheet sheet(threeRevisions(), "Reading Log", &window);
    sheet.show();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(sheet.heightShare(), 0.72);
    // Shares outside the stops are clamped and not refused: 0.2 becomes 0.45, and 1.0 below
    // becomes 0.94.
    sheet.setHeightShare(0.2);
    EXPECT_DOUBLE_EQ(sheet.heightShare(), 0.45);
    sheet.setHeightShare(1.0);
    EXPECT_DOUBLE_EQ(sheet.heightShare(), 0.94);
    EXPECT_EQ(sheet.titleLabel()->text(), "Revision History");
    EXPECT_EQ(sheet.formTitleText()->text(), "Reading Log");
    // The timeline and the empty text exclude each other: the accessor of the one that does not
    // apply returns null, as the next test shows from the other side.
    ASSERT_NE(sheet.timeline(), nullptr);
    EXPECT_EQ(sheet.emptyText(), nullptr);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
}

TEST_F(FormRevisionHistorySheetTest, WithoutRevisionsItSaysNoneWereRecorded) {
    FormRevisionHistorySheet sheet({}, "Reading Log", &window);
    ASSERT_NE(sheet.emptyText(), nullptr);
    EXPECT_EQ(sheet.emptyText()->text(), "No revisions have been recorded yet.");
    EXPECT_EQ(sheet.timeline(), nullptr);
}

TEST_F(FormRevisionHistorySheetTest, TheSheetLooksAsDesigned) {
    // Pins the zone so that the grabbed image cannot vary with the machine's own setting.
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        // The theme and the texts are declared before the sheet, so at the end of each pass the
        // sheet is destroyed first and never outlives the look it was built with.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        FormRevisionHistorySheet sheet(threeRevisions(), "Reading Log", &window);
        sheet.show();
        QApplication::processEvents();
        // A second turn handles work that was queued during the first, before the sheet is
        // grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(sheet.grab().toImage(), "form_revision_history_sheet", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace form_revision_history_sheet_test
}  // namespace sk
