/*
 * Checks how a saved record is turned into the title, subtitle and badges of a list tile, and how
 * the delegate paints such tiles. The record helper makes a record with a class, which a test then
 * alters in the respect it is about; buildSavedRecordTile turns it into a tile whose fields are
 * compared with expected texts. Two tables of cases run the display modes and the badges. The last
 * test puts built tiles in a model and compares the list's picture with a stored reference, in
 * light and in dark.
 */
#include "ui/records/saved_record_tile.h"
#include "ui/records/saved_record_tile_delegate.h"

#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QListView>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace sk {
namespace saved_record_tile_test {
namespace {

// The title serves as the id too, so records with different titles have different ids. The
// expected texts below are written from the version 2, the class and the time set here. The time
// is given as local, so 14:05 reads as 2:05 PM in whatever zone the test runs.
SavedRecord record(const char* title, RecordStatus status = RecordStatus::complete) {
    SavedRecord saved;
    saved.id = QString::fromUtf8(title);
    saved.templateSnapshot.title = QString::fromUtf8(title);
    saved.templateSnapshot.version = 2;
    saved.status = status;
    saved.savedAt = Timestamp::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(14, 5), Qt::LocalTime));
    saved.classSnapshot = ClassSnapshot{QStringLiteral("4 Amanah")};
    return saved;
}

// ICU puts a narrow no-break space before the day period.
const QString kSavedTime = QStringLiteral("Mar 5, 2026 2:05\u202FPM");

// One display mode, with or without a class in the record, and the two lines the tile must then
// have. The name becomes the end of the test's name, so it has to be unique in the table and made
// of letters and digits.
struct ModeCase {
    const char* name;
    RecordTileDisplayMode mode;
    bool hasClass;
    QString title;
    QString subtitle;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const ModeCase& row, std::ostream* out) { *out << row.name; }

class SavedRecordTileModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(SavedRecordTileModeTest, TitlesTheRecordByTheDisplayMode) {
    const ModeCase& c = GetParam();
    SavedRecord saved = record("Quiz");
    // The helper's record has a class, so a case without one has to take it away before the tile
    // is built.
    if (!c.hasClass) saved.classSnapshot.reset();
    const SavedRecordTile tile = buildSavedRecordTile(saved, {}, {}, c.mode);
    EXPECT_EQ(tile.title, c.title);
    EXPECT_EQ(tile.subtitle, c.subtitle) << tile.subtitle.toStdString();
}

// Only byDate puts the class after the time; byTemplate leaves it out even though the record has
// one. Without a class, byClass falls back to the time as the title and moves "Quiz" to the
// subtitle, while byDate just drops the bullet and the class.
INSTANTIATE_TEST_SUITE_P(
    Modes, SavedRecordTileModeTest,
    testing::Values(
        ModeCase{"ByDateWithClass", RecordTileDisplayMode::byDate, true, "Quiz", kSavedTime + " \u2022 4 Amanah"},
        ModeCase{"ByDateWithoutClass", RecordTileDisplayMode::byDate, false, "Quiz", kSavedTime},
        ModeCase{"ByTemplate", RecordTileDisplayMode::byTemplate, true, "Quiz", kSavedTime},
        ModeCase{"ByClassWithClass", RecordTileDisplayMode::byClass, true, "4 Amanah", kSavedTime},
        ModeCase{"ByClassWithoutClass", RecordTileDisplayMode::byClass, false, kSavedTime, "Quiz"}),
    [](const testing::TestParamInfo<ModeCase>& row) { return std::string(row.param.name); });

// The label comes from the template snapshot inside the record, whose version is 2, so the title
// becomes "Quiz - v2".
TEST(SavedRecordTileTest, TheVersionLabelIsTheSnapshotVersionWhenAsked) {
    SavedRecordTileOptions options;
    options.includeTemplateVersion = true;
    EXPECT_EQ(buildSavedRecordTile(record("Quiz"), {}, options, RecordTileDisplayMode::byDate).title, "Quiz - v2");
}

// What a record's status and its edited mark must give. An empty statusBadge means that none is
// expected. threeLine is the expected hasBadges(), which does not count the status badge: a draft
// that shows its status still has threeLine false.
struct BadgeCase {
    const char* name;
    RecordStatus status;
    bool showStatusBadge;
    bool editedCopy;
    std::optional<RecordStatus> statusBadge;
    bool threeLine;
};
void PrintTo(const BadgeCase& row, std::ostream* out) { *out << row.name; }

class SavedRecordTileBadgeTest : public testing::TestWithParam<BadgeCase> {};

TEST_P(SavedRecordTileBadgeTest, ShowsTheBadgesOfTheRecord) {
    const BadgeCase& c = GetParam();
    SavedRecord saved = record("Quiz", c.status);
    // Having a source id is what marks the record as an edited copy; no record "r0" exists in this
    // test.
    if (c.editedCopy) saved.editedFromRecordId = QStringLiteral("r0");
    SavedRecordTileOptions options;
    options.showStatusBadge = c.showStatusBadge;
    const SavedRecordTile tile = buildSavedRecordTile(saved, {}, options, RecordTileDisplayMode::byDate);
    EXPECT_EQ(tile.statusBadge, c.statusBadge);
    EXPECT_EQ(tile.hasBadges(), c.threeLine);
    // The options carry no compiler texts here, so this list stays empty whatever the status.
    EXPECT_TRUE(tile.compilerBadges.isEmpty());
}

// A complete record shows no status badge even when one is asked for. The edited copy has the
// option off and still reports badges, so its mark does not depend on that option.
INSTANTIATE_TEST_SUITE_P(
    Records, SavedRecordTileBadgeTest,
    testing::Values(BadgeCase{"CompleteHasNoStatusBadge", RecordStatus::complete, true, false, std::nullopt, false},
                    BadgeCase{"DraftWhenAsked", RecordStatus::draft, true, false, RecordStatus::draft, false},
                    BadgeCase{"DraftNotAsked", RecordStatus::draft, false, false, std::nullopt, false},
                    BadgeCase{"ArchivedWhenAsked", RecordStatus::archived, true, false, RecordStatus::archived, false},
                    BadgeCase{"EditedCopyIsThreeLine", RecordStatus::complete, false, true, std::nullopt, true}),
    [](const testing::TestParamInfo<BadgeCase>& row) { return std::string(row.param.name); });

// The tone goes with the option a text came from: primary text gives tertiary, secondary text
// gives error or primary, tertiary text gives secondary. In the first tile the third text is unset
// and adds no badge.
TEST(SavedRecordTileTest, CompilerBadgesKeepTheirOrderAndMarkTheSecondAsAnError) {
    SavedRecordTileOptions options;
    options.compilerPrimaryText = QStringLiteral("Attendance");
    options.compilerSecondaryText = QStringLiteral("No class");
    options.compilerSecondaryIsError = true;
    const SavedRecordTile tile = buildSavedRecordTile(record("Quiz"), {}, options, RecordTileDisplayMode::byDate);
    EXPECT_EQ(tile.compilerBadges, (QList<CompilerBadge>{{QStringLiteral("Attendance"), CompilerBadgeTone::tertiary},
                                                         {QStringLiteral("No class"), CompilerBadgeTone::error}}));
    // The same options are used again, so the first two texts stay and only the error mark and the
    // third text change.
    options.compilerSecondaryIsError = false;
    options.compilerTertiaryText = QStringLiteral("3 students");
    EXPECT_EQ(buildSavedRecordTile(record("Quiz"), {}, options, RecordTileDisplayMode::byDate).compilerBadges,
              (QList<CompilerBadge>{{QStringLiteral("Attendance"), CompilerBadgeTone::tertiary},
                                    {QStringLiteral("No class"), CompilerBadgeTone::primary},
                                    {QStringLiteral("3 students"), CompilerBadgeTone::secondary}}));
}

TEST(SavedRecordTileTest, BadgeNamesFollowTheLanguage) {
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    EXPECT_EQ(recordStatusBadgeText(RecordStatus::draft), "Draf");
    EXPECT_EQ(recordStatusBadgeText(RecordStatus::archived), "Diarkibkan");
    EXPECT_EQ(editedRecordBadgeText(), "Salinan diedit");
    texts.use(AppLocale::english);
    EXPECT_EQ(recordStatusBadgeText(RecordStatus::complete), "Complete");
}

TEST(SavedRecordTileTest, AListOfTilesLooksAsDesignedInLightAndDark) {
    for (const bool dark : {false, true}) {
        // Declared first in the loop, so the theme is in place before the tiles and the view are
        // made and outlasts them.
        const test::InstalledTheme theme(dark, AppThemeDecorationIntensity::subtle);
        QStandardItemModel model;
        SavedRecordTileOptions draftOptions;
        draftOptions.showStatusBadge = true;
        draftOptions.pillText = QStringLiteral("2 days ago");
        SavedRecord edited = record("Spelling test");
        edited.editedFromRecordId = QStringLiteral("r0");
        SavedRecordTileOptions compilerOptions;
        compilerOptions.compilerPrimaryText = QStringLiteral("Attendance");
        compilerOptions.compilerSecondaryText = QStringLiteral("Different class");
        compilerOptions.compilerSecondaryIsError = true;
        constexpr RecordTileDisplayMode byDate = RecordTileDisplayMode::byDate;
        const QList<SavedRecordTile> tiles{
            buildSavedRecordTile(record("Science quiz, chapter 3: plants and the light they need to grow"), {}, {},
                                 byDate),
            buildSavedRecordTile(record("Weekly reading log", RecordStatus::draft), {}, draftOptions, byDate),
            buildSavedRecordTile(edited, {}, compilerOptions, byDate),
        };
        for (const SavedRecordTile& tile : tiles) {
            auto* item = new QStandardItem;
            // The whole tile travels as one QVariant under the delegate's role, and the item gets
            // no other data. appendRow then hands the item over to the model, which deletes it.
            item->setData(QVariant::fromValue(tile), SavedRecordTileDelegate::kTileRole);
            model.appendRow(item);
        }
        QListView view;
        // setItemDelegate and setModel do not take ownership, so both objects live on the stack
        // beside the view.
        SavedRecordTileDelegate delegate;
        delegate.setSelectionMode(true);
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.setFrameShape(QFrame::NoFrame);
        // Selects the draft in the middle, so one picture holds selected and unselected tiles.
        // This has to follow setModel, which gives the view its selection model.
        view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select);
        view.resize(420, 250);
        view.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(view.grab().toImage(), "saved_record_tiles", dark));
    }
}

}  // namespace
}  // namespace saved_record_tile_test
}  // namespace sk
