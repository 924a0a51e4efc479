/*
 * Renders the list, its grid form, three toolbars and the sort sheet, and compares each grab with
 * a named reference picture for every theme and language look. The fixture builds widgets from
 * seams whose notifiers come out of one provider container, so a test changes what a widget shows
 * by driving those same notifiers. Edit mode and bulk selection therefore outlive a single widget,
 * and reset() clears them between pictures. Time moves only when the manual animation is advanced,
 * which keeps the grabs repeatable.
 */
#include "state/lists/bulk_selection_notifier.h"
#include "state/lists/list_edit_mode_notifier.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/settings/list_order.h"
#include "state/settings/page_view_settings_notifier.h"
#include "support/manual_timer_source.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_view.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/lists/modular_sort_sheet.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace modular_list_look_test {
namespace {

// The title is passed twice, as the second and the fourth field, and the last two fields stay
// empty. A colour left out arrives as an invalid QColor.
ModularListItem item(const QString& id, const QString& title, ItemMetadata metadata, const QColor& colour = {}) {
    return {id, title, std::move(metadata), title, colour, {}, {}};
}

// One picture has to cover the row variants: "b", "c" and "d" each set a different one of the
// three flags, "b" and "d" carry a colour, and "e" has neither a flag nor a detail text. Changing
// an entry changes the rows, edit and grid pictures together.
std::vector<ModularListItem> classes() {
    return {
        item("a", "Tahun 4 Amanah", {false, false, false, "32 students", {}}),
        item("b", "5 Bestari", {true, false, false, "28 students", {}}, QColor(0x2e7d32)),
        item("c", "Kelas Pemulihan", {false, true, false, "6 students", {}}),
        item("d", "Tahun 6 Cekal", {false, false, true, "Deleted last week", {}}, QColor(0xc62828)),
        item("e", "Mathematics Club", {false, false, false, {}, {}}),
    };
}

class ModularListLookTest : public test::ProviderGraphFixture {
protected:
    // Reading the notifiers from the container, not making new ones, is what lets a test enter
    // edit mode after the list is built and still see that list change.
    ModularListSeams listSeams() {
        return {container->read(listEditModeProvider), container->read(bulkSelectionProvider), notifications, router,
                timers, animation.seams()};
    }
    ModularViewSeams viewSeams() {
        return {container->read(pageViewSettingsNotifierProvider), container->read(listEditModeProvider),
                container->read(bulkSelectionProvider), container->read(listOrderProvider),
                container->read(itemOverridesProvider), desktop};
    }
    // Builds a list ready to be grabbed. Events are processed after show() so that layout is done,
    // and only then is the manual animation moved on by three seconds, so that entry effects do
    // not end up half-way in the picture. State that should show from the start must be set in the
    // container before this call.
    std::unique_ptr<ModularContentList> list(ModularListOptions options, QSize size) {
        auto made = std::make_unique<ModularContentList>(std::move(options), listSeams());
        made->resize(size);
        made->setItems(classes());
        made->show();
        QApplication::processEvents();
        animation.advanceMilliseconds(3000);
        return made;
    }
    static ModularListOptions classesList() {
        ModularListOptions options;
        options.listKey = kClassesListKey;
        options.selectionScope = kClassesListSelectionScope;
        options.removable = true;
        options.showsAvatars = true;
        return options;
    }
    // Needed because the looks of one test share the container: without it a selection or edit
    // session from one picture would carry over into the next.
    void reset() {
        container->read(listEditModeProvider).cancel();
        container->read(bulkSelectionProvider).clear(kClassesListSelectionScope);
        container->read(bulkSelectionProvider).clear(kFormsLibrarySelectionScope);
    }

    // Members are built in the order they are declared, so the timers must stand before the
    // notification controller that is constructed from them.
    test::ManualTimerSource timers{clock};
    test::ManualAnimation animation;
    AppNotificationHostController notifications{timers};
    AppRouter router{appRouteTable(), {}};
    test::RecordingDesktop desktop;
};

TEST_F(ModularListLookTest, RowsEditModeAndGridLookAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        // The theme and the language are in place before any widget of this pass is built, and
        // both objects live until the pass ends.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        reset();

        // The selection starts before the list exists, so the first picture shows row "a"
        // selected.
        container->read(bulkSelectionProvider).start(kClassesListSelectionScope, {"a"});
        auto rows = list(classesList(), {420, 400});
        EXPECT_TRUE(test::matchesThemedReference(rows->grab().toImage(), "modular_list_rows", look.dark, look.malay));
        reset();

        // The same list widget is reused. The reset above ended its selection, so this picture
        // shows edit mode alone, with "e" softly deleted out of the five ids entered.
        container->read(listEditModeProvider).enter(kClassesListKey, {"a", "b", "c", "d", "e"});
        container->read(listEditModeProvider).softDelete("e");
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(rows->grab().toImage(), "modular_list_edit", look.dark, look.malay));
        reset();

        ModularListOptions gridOptions = classesList();
        gridOptions.grid = true;
        auto grid = list(gridOptions, {800, 320});
        EXPECT_TRUE(test::matchesThemedReference(grid->grab().toImage(), "modular_list_grid", look.dark, look.malay));
    }
}

TEST_F(ModularListLookTest, TheThreeToolbarsAndTheSortSheetLookAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        reset();

        // Returns a view without a parent. Adding it to the layout hands it to the column, which
        // destroys it at the end of the pass.
        const auto viewFor = [this](const QString& listKey, const QString& scope, PageViewContext context) {
            ModularViewOptions options;
            options.context = context;
            options.searchHint = QStringLiteral("Search");
            options.sortOptions = buildStandardSortOptions();
            options.editEnabled = true;
            options.listKey = listKey;
            options.selectionScope = scope;
            auto* view = new ModularContentView(std::move(options), viewSeams());
            view->setAvailableIds({"a", "b", "c"});
            return view;
        };
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        layout->setContentsMargins(9, 9, 9, 9);
        layout->setSpacing(16);
        // The query is stored for the classes page only, so the first toolbar shows a search while
        // the other two have none from here.
        container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::classesHome, "Tahun");
        layout->addWidget(viewFor(kClassesListKey, kClassesListSelectionScope, PageViewContext::classesHome));
        layout->addWidget(viewFor(kFormsLibraryListKey, kFormsLibrarySelectionScope, PageViewContext::formsHome));
        layout->addWidget(viewFor(kGroupsListKey, kGroupsListSelectionScope, PageViewContext::groupsHome));
        // Edit mode is entered under the forms list's key and selection under the groups list's
        // scope, after all three views exist. One column thus holds three toolbar states:
        // searching, editing and selecting.
        container->read(listEditModeProvider).enter(kFormsLibraryListKey, {"a", "b"});
        container->read(bulkSelectionProvider).start(kGroupsListSelectionScope, {"a", "b"});
        column.resize(600, 220);
        column.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(column.grab().toImage(), "modular_list_toolbars", look.dark, look.malay));

        // The current choice is passed as an int inside a QVariant, not as the enum itself. The
        // width is then fixed at 320 and the height taken from the sheet's own size hint.
        ModularSortSheet sheet(toolbarSortOptions(buildStandardSortOptions()), QVariant::fromValue(int(PageSortOption::dateDesc)));
        sheet.resize(320, sheet.sizeHint().height());
        sheet.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(sheet.grab().toImage(), "modular_sort_sheet", look.dark, look.malay));
        sheet.hide();
    }
}

}  // namespace
}  // namespace modular_list_look_test
}  // namespace sk
