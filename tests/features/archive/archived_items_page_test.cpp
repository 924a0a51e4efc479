/*
 * Exercises the page that lists archived items of one kind, from filled storage to the rows or
 * empty message on screen. The tests write classes and records through the container's services or
 * the storage layer, open a page on that same container and wait until it has left its loading
 * state. They then read titles, lines and routes from the list model, or label texts from the
 * empty view. After a later change, such as a new search, the page must settle again before it is
 * read. The last test builds rows directly, without a page.
 */
#include "features/archive/archived_items_page.h"

#include "domain/text/date_pattern_format.h"
#include "features/archive/archived_item_rows.h"
#include "features/archive/archive_pages_fixture.h"
#include "features/archive/archived_pages.h"
#include "state/panels/panel_sources.h"
#include "state/providers/archive_list_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/settings/page_view_settings_notifier.h"
#include "support/manual_timer_source.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_list_model.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace sk {
namespace archived_items_page_test {
namespace {

class ArchivedItemsPageTest : public test::ArchivePagesFixture {
protected:
    // The page gets its own PanelSources over the fixture's container, so data a test stored
    // before this call is what it loads. It is shown and settled before it is returned, and the
    // caller owns it.
    std::unique_ptr<ArchivedItemsPage> open(ArchivedPageKind kind) {
        auto page = std::make_unique<ArchivedItemsPage>(std::move(kind), std::make_unique<PanelSources>(*container),
                                                        viewSeams(), listSeams());
        page->resize(720, 600);
        page->show();
        settleOn(*page);
        return page;
    }
    // Waits only for the loading state to end, so a list and an empty page both satisfy it; a test
    // asserts which of the two it expects.
    void settleOn(const ArchivedItemsPage& page) {
        spinUntil([&] { return page.shown() != ArchivedItemsPage::Shown::loading; });
        settle();
    }
    // Reads the model rather than painted rows, so rows scrolled out of view count too, in list
    // order.
    static QStringList titles(const ArchivedItemsPage& page) {
        QStringList shown;
        const auto* model = page.list()->itemModel();
        for (int row = 0; row < model->rowCount(); ++row) shown << model->item(row).title;
        return shown;
    }
    // Joins the text of each label in the empty view with '|', because the title is not singled
    // out; callers therefore look for a part of the result instead of comparing the whole.
    static QString emptyTitle(const ArchivedItemsPage& page) {
        QStringList texts;
        for (const QLabel* label : page.emptyState()->findChildren<QLabel*>()) texts << label->text();
        return texts.join('|');
    }
    // A class is created live first and then archived by its id. The ASSERT macros need a void
    // function, and on failure they leave only this helper, so the calling test runs on.
    void addArchivedClass(const QString& id, const QString& name, bool pinned = false, bool active = true) {
        ClassGroupService& classes = container->read(classGroupServiceProvider);
        ASSERT_TRUE(classes.createClassGroup({.name = name, .id = id, .isActive = active, .isPinned = pinned}).isSuccess());
        ASSERT_TRUE(classes.archiveClassGroup(id).isSuccess());
    }
    // The query goes into the shared view settings under a context, not into the page itself. The
    // context must be the one the open page listens to, or nothing on it changes.
    void search(PageViewContext context, const QString& text, const ArchivedItemsPage& page) {
        container->read(pageViewSettingsNotifierProvider).setSearchQuery(context, text);
        settleOn(page);
    }

};

TEST_F(ArchivedItemsPageTest, EachPageWithoutArchivedItemsSaysSoInItsOwnWords) {
    const struct {
        // The factory is held as a function pointer, so each row builds its page inside the loop
        // with a do-nothing callback.
        ArchivedPageKind (*kind)(std::function<void()>);
        const char* title;
    } pages[] = {{formArchivesPage, "No archived forms"},
                 {classArchivesPage, "No archived classes"},
                 {groupArchivesPage, "No archived groups"},
                 {recordArchivesPage, "No archived records"}};
    for (const auto& row : pages) {
        const auto page = open(row.kind([] {}));
        ASSERT_EQ(page->shown(), ArchivedItemsPage::Shown::empty) << row.title;
        EXPECT_TRUE(emptyTitle(*page).contains(QString::fromUtf8(row.title))) << emptyTitle(*page).toStdString();
    }
}

TEST_F(ArchivedItemsPageTest, ArchivedClassesShowPinnedFirstInactiveLastAndOnlyTheArchivedOnes) {
    addArchivedClass("c1", "Alpha");
    addArchivedClass("c2", "Zeta", /*pinned=*/true);
    addArchivedClass("c3", "Beta", false, /*active=*/false);
    // c4 is created but never archived, so its absence from the titles below shows that live
    // classes are filtered out.
    ASSERT_TRUE(container->read(classGroupServiceProvider).createClassGroup({.name = "Live", .id = "c4"}).isSuccess());
    const auto page = open(classArchivesPage([] {}));
    ASSERT_EQ(page->shown(), ArchivedItemsPage::Shown::list);
    // By name alone the order would be Alpha, Beta, Zeta. Zeta leads because it is pinned, and
    // Beta ends the list because it is inactive.
    EXPECT_EQ(titles(*page), (QStringList{"Zeta", "Alpha", "Beta"}));
    const ModularListItem& inactive = page->list()->itemModel()->item(2);
    EXPECT_TRUE(inactive.payload.value<ArchivedRowContent>().mutedTitle);
    EXPECT_EQ(inactive.payload.value<ArchivedRowContent>().shownLines(), QStringList{"No students"});
    EXPECT_EQ(inactive.route, "/classes/c3");

    search(PageViewContext::classesArchives, "nothing like it", *page);
    ASSERT_EQ(page->shown(), ArchivedItemsPage::Shown::empty);
    EXPECT_TRUE(emptyTitle(*page).contains("No archived items match this search"));
    // A query of spaces only counts as no query: the full list returns in its earlier order.
    search(PageViewContext::classesArchives, "   ", *page);
    EXPECT_EQ(titles(*page), (QStringList{"Zeta", "Alpha", "Beta"}));

    // Restored on its own page, a class leaves this one.
    ASSERT_TRUE(container->read(classGroupServiceProvider).unarchiveClassGroup("c1").isSuccess());
    // The page stays open while the class is restored, so it has to pick up the change itself.
    settleOn(*page);
    EXPECT_EQ(titles(*page), (QStringList{"Zeta", "Beta"}));
}

TEST_F(ArchivedItemsPageTest, ARecordWithoutAClassShowsOnlyItsSavedTime) {
    SavedRecord record;
    record.id = "r1";
    record.status = RecordStatus::archived;
    record.savedAt = clock.now();
    record.templateSnapshot.title = "Spelling";
    ASSERT_TRUE(layer->savedRecords().create(record).isSuccess());
    // The copy keeps the same savedAt, so the saved time cannot decide which of the two records
    // comes first.
    SavedRecord withClass = record;
    withClass.id = "r2";
    withClass.templateSnapshot.title = "Attendance";
    withClass.classSnapshot = ClassSnapshot{"5 Bestari"};
    ASSERT_TRUE(layer->savedRecords().create(withClass).isSuccess());
    const auto page = open(recordArchivesPage([] {}));
    ASSERT_EQ(titles(*page), (QStringList{"Attendance", "Spelling"}));
    // The expected text comes from the same formatter, which keeps the test independent of the
    // machine's time zone.
    const QString saved = formatLocalMediumDateTime(record.savedAt);
    EXPECT_EQ(page->list()->itemModel()->item(0).payload.value<ArchivedRowContent>().shownLines(),
              QStringList{"5 Bestari • " + saved});
    EXPECT_EQ(page->list()->itemModel()->item(1).payload.value<ArchivedRowContent>().shownLines(), QStringList{saved});
    EXPECT_EQ(page->list()->itemModel()->item(1).route, "/records/r1");
    EXPECT_FALSE(page->list()->showsGrid());
}

// A record's line is made when the row is shown, as the row made it when it was listed.
TEST(ArchivedRecordRowTest, ShowsTheClassAndSavedTimeAsWhenMadeAtOnce) {
    const Timestamp savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'654'041'600'000'000);
    const QString saved = formatLocalMediumDateTime(savedAt);
    const struct {
        std::optional<QString> className;
        QStringList lines;
    } cases[] = {
        {std::nullopt, {saved}},
        {QString(), {saved}},
        {QStringLiteral("  \t"), {saved}},
        {QStringLiteral("5 Bestari"), {"5 Bestari • " + saved}},
        {QStringLiteral(" 5 Bestari "), {" 5 Bestari  • " + saved}},
    };
    // A missing snapshot, an empty name and a name of blanks each leave just the saved time.
    // Blanks matter only for that decision: " 5 Bestari " is shown with its outer spaces
    // untouched.
    for (const auto& c : cases) {
        SavedRecord record;
        record.id = "r1";
        record.savedAt = savedAt;
        // Without a name the snapshot stays unset, which keeps "no class" apart from "a class with
        // an empty name".
        if (c.className) record.classSnapshot = ClassSnapshot{*c.className};
        const ModularListItem row = archivedRecordRow(record);
        const auto content = row.payload.value<ArchivedRowContent>();
        EXPECT_EQ(content.shownLines(), c.lines) << c.className.value_or("(none)").toStdString();
        EXPECT_EQ(content.lineCount(), 1);
        // A record row must be as tall as a class row, here one made from a default class with a
        // count of 0.
        EXPECT_EQ(archivedRowHeight(row), archivedRowHeight(archivedClassRow(ClassGroup{}, 0)));
    }
}

}  // namespace
}  // namespace archived_items_page_test
}  // namespace sk
