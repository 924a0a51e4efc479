/*
 * Measures in window pixels whether something floating hides what a teacher needs: a banner over
 * the classes list, the export sheet in two window sizes, the export button over the last row of a
 * fill. Each test stores its data first, then opens one session and goes through all of kLooks in
 * it, so every look starts from the window the look before it left. use() switches language and
 * theme, settle() lets the program catch up, and only then are rectangles mapped to shared
 * coordinates and compared. Pictures are taken along the way under names built by shot().
 */
#include "app/started_program_fixture.h"
#include "features/classes/classes_screen.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/library/form_template_fill_page.h"
#include "features/records/widgets/record_export_actions.h"
#include "features/records/widgets/record_export_sheet.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/notifications/app_notification_service.h"
#include "features/fill/inline_fill/inline_fill_page_view.h"
#include "state/providers/export_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_service_providers.h"
#include "state/settings/app_theme_settings_notifier.h"
#include "state/settings/locale_notifier.h"
#include "ui/lists/modular_content_view.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/notifications/app_notification_banner.h"
#include "ui/notifications/app_notification_host.h"
#include "support/form_field_fixture.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace sk {
namespace in_the_way_road_test {
namespace {

// One pairing of language and theme. The name marks the look in failure messages and ends the name
// of its pictures.
struct Look {
    AppLocale locale;
    AppThemeMode theme;
    const char* name;
};
// The language changes at every step of this order, so each look after the first makes the page
// change its texts. The theme changes at the first and third steps and stays dark at the second.
const Look kLooks[] = {{AppLocale::english, AppThemeMode::light, "en-light"},
                       {AppLocale::bahasaMelayu, AppThemeMode::dark, "ms-dark"},
                       {AppLocale::english, AppThemeMode::dark, "en-dark"},
                       {AppLocale::bahasaMelayu, AppThemeMode::light, "ms-light"}};

// What stands in the way of the page a teacher works on, in the program as main() starts it, in
// both languages and both themes: the notification banner over a list, the export sheet in a
// small window, the floating "Export" over the last student of a fill. With SK_ROAD_SHOTS naming a
// folder, each is saved there as a picture.
class InTheWayRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    InTheWayRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    // Returns void because ASSERT_TRUE needs that. A failed ASSERT leaves this method only, not
    // the test that called it.
    void use(const Look& look) {
        ASSERT_TRUE(container().read(localeProvider).setLocale(look.locale).isSuccess());
        ASSERT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(look.theme).isSuccess());
        settle();
    }
    // Moves the test's own timers on by 6 x 300 = 1800 ms. Events are handled after each step, so
    // work started by one timer can set the next before time moves again. Animations on the
    // desktop's clock are not moved by this and need spinUntil().
    void settle() {
        for (int turn = 0; turn < 6; ++turn) {
            timers.advanceMilliseconds(300);
            QCoreApplication::processEvents();
        }
    }
    // For example, "fill-last-row" in the second look becomes "fill-last-row-ms-dark", so no look
    // overwrites another's picture.
    static QString shot(const char* what, const Look& look) {
        return QStringLiteral("%1-%2").arg(QString::fromLatin1(what), QString::fromLatin1(look.name));
    }
    // Students are numbered from 1 and padded to two digits, "Murid 01" to "Murid 40", so that
    // sorting by name keeps their order. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString storeClass(int students) {
        const auto created = container().read(classGroupServiceProvider).createClassGroup({.name = "4 Bestari"});
        EXPECT_TRUE(created.isSuccess());
        for (int index = 1; index <= students; ++index) {
            EXPECT_TRUE(container()
                            .read(studentServiceProvider)
                            .createStudent({.classGroupId = created.value().id,
                                            .displayName = QStringLiteral("Murid %1").arg(index, 2, 10, QLatin1Char('0'))})
                            .isSuccess());
        }
        return created.value().id;
    }
};

TEST_F(InTheWayRoadTest, TheBannerAndTheExportSheetLeaveThePageInSight) {
    storeClass(40);
    // Saved once, before the session, and shown by every export sheet below.
    const SavedRecord record = saveARecordOfAClass("Reading Log");
    ExportServiceActions actions{container().read(exportServiceProvider)};
    session([&](ProgramWindow& shown) {
        passOnboarding(shown);
        for (const Look& look : kLooks) {
            SCOPED_TRACE(look.name);
            use(look);
            // Needed in each turn: the size loop at the end of the look before leaves the window
            // at 1024 x 600.
            shown.window.resize(1280, 720);

            // A notification over the classes list: its search box stays below the banner.
            shown.router.go("/classes");
            ClassesScreen* classes = nullptr;
            // The fixture's shown() is written with its class name because the lambda's parameter,
            // also called shown, hides it.
            ASSERT_TRUE(spinUntil([&] { return (classes = StartedProgramFixture::shown<ClassesScreen>(shown)) != nullptr; }));
            settle();
            AppNotificationService(container().read(appNotificationHostControllerProvider))
                .showInfo(QStringLiteral("Class is pinned."));
            settle();
            AppNotificationBanner* banner = StartedProgramFixture::shown<AppNotificationBanner>(shown);
            ASSERT_NE(banner, nullptr);
            // The banner slides and fades in on the desktop's clock; the picture is of it in place.
            ASSERT_TRUE(spinUntil([&] { return banner->graphicsEffect() == nullptr; })) << "the banner never settles";
            // cardRect() is in the banner's own coordinates. Moved by the banner's place in the
            // window, it can be compared with the search box, which is mapped to the same window.
            const QRect card = banner->cardRect().translated(banner->mapTo(&shown.window, QPoint(0, 0)));
            QWidget* search = classes->contentView()->searchToolbar();
            ASSERT_TRUE(search->isVisible());
            const QRect searchBox(search->mapTo(&shown.window, QPoint(0, 0)), search->size());
            // QRect::bottom() is the last row inside the rectangle, so a card ending on row 99
            // passes with a search box starting on row 100 and fails with one starting on row 99.
            EXPECT_LT(card.bottom(), searchBox.top()) << "the banner covers the search box";
            shoot(shown.window, shot("banner-over-classes", look).toLatin1().constData());
            // Dismissed so that the banner is out of the sheet's pictures and the next look starts
            // without it. When nothing is active any more, there is nothing to dismiss.
            const auto& active = container().read(appNotificationHostControllerProvider).state().active;
            if (active) container().read(appNotificationHostControllerProvider).dismiss(active->id);
            settle();

            // The export sheet in a 1280 x 720 and a 1024 x 600 window: inside the window, scrolling inside.
            for (const QSize size : {QSize(1280, 720), QSize(1024, 600)}) {
                shown.window.resize(size);
                settle();
                // A new sheet for each size, living on the stack. It is destroyed at the end of
                // the turn, before its parent window, and so takes itself off the parent's
                // children.
                RecordExportSheet sheet({record}, RecordExportSheetSeams{actions, desktop}, &shown.window);
                sheet.show();
                settle();
                const QWidget* print = sheet.printButton();
                // The point at y = height() lies one row below the button's last row, so
                // printBottom is the first row after the button.
                const int printBottom = print->mapTo(&sheet, QPoint(0, print->height())).y();
                // The + 1 turns the panel's last row into the first row after it, to match
                // printBottom. A button flush with the panel's end is therefore not counted as cut
                // off. If it is cut off, the panel must have its full 95 percent, rounded down:
                // 570 rows in a sheet of 600.
                if (printBottom > sheet.panelGeometry().bottom() + 1) {
                    // Taller than the window allows: as tall as it may be; the rest scrolls inside.
                    EXPECT_EQ(sheet.panelGeometry().height(), static_cast<int>(sheet.height() * 0.95))
                        << size.width() << "x" << size.height();
                }
                // Holds whether the panel scrolls or not: the last row of the sheet is height() -
                // 1.
                EXPECT_LE(sheet.panelGeometry().bottom(), sheet.height() - 1);
                shoot(sheet, shot(size.width() == 1280 ? "export-sheet-1280x720" : "export-sheet-1024x600", look)
                                 .toLatin1()
                                 .constData());
                sheet.close();
                settle();
            }
        }
    });
}

TEST_F(InTheWayRoadTest, TheFloatingExportLeavesTheLastStudentOfAFillInSight) {
    storeClass(40);
    // The form has this one field, so the rows of its class table are what the page scrolls
    // through.
    FormField present = test::fieldWithOptions(FormFieldType::classSelector, R"({"version":3,"fieldType":"attendance"})");
    present.id = "present";
    present.label = "Attendance";
    const auto form = container().read(formTemplateServiceProvider)
                          .createFormTemplate({.title = "Morning Register", .fields = {present}});
    ASSERT_TRUE(form.isSuccess());
    session([&](ProgramWindow& shown) {
        passOnboarding(shown);
        shown.window.resize(1280, 720);
        ClassSelectorBlock* block = openForm(shown, form.value().id, timers);
        ASSERT_NE(block, nullptr);
        // The class is picked once, before the looks. The loop expects its 40 rows to be there
        // again after each change of language.
        pickTheClass(*block, 40);
        for (const Look& look : kLooks) {
            SCOPED_TRACE(look.name);
            use(look);
            // Another language builds the page's fields anew.
            FormTemplateFillPage* page = nullptr;
            // Both pointers are fetched again on every try, since those from the look before may
            // belong to widgets that are gone. The row count is part of the wait because a new
            // block can appear before its students do.
            ASSERT_TRUE(spinUntil([&] {
                block = StartedProgramFixture::shown<ClassSelectorBlock>(shown);
                page = StartedProgramFixture::shown<FormTemplateFillPage>(shown);
                return page && block && block->tableModel().rowCount() == 40;
            }));
            // Scrolled to its end, the page shows the last student's answer above the button.
            for (QWidget* at = block->parentWidget(); at; at = at->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(at)) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            // The rectangles below are read after this, when the scrolling has taken effect.
            settle();
            ClassSelectorStudentTableView* table = block->table();
            // Row 39 is the 40th student, counted from 0, and the last column is the one furthest
            // to the right.
            const QModelIndex last = block->tableModel().index(39, block->tableModel().columnCount() - 1);
            // visualRect() answers in the coordinates of the table's viewport, so the mapping
            // starts from the viewport. Starting from the table would leave out its header and
            // frame.
            const QRect cell(table->viewport()->mapTo(&shown.window, table->visualRect(last).topLeft()),
                             table->visualRect(last).size());
            QPushButton* fab = page->exportFab();
            ASSERT_TRUE(fab->isVisible());
            const QRect button(fab->mapTo(&shown.window, QPoint(0, 0)), fab->size());
            EXPECT_FALSE(button.intersects(cell)) << "the floating Export covers the last answer";
            // The check before this one would also pass with the cell below the window's edge,
            // where it meets no button. This one rules that out.
            EXPECT_LT(cell.bottom(), shown.window.height()) << "the last answer is out of sight";
            shoot(shown.window, shot("fill-last-row", look).toLatin1().constData());
        }
    });
}

}  // namespace
}  // namespace in_the_way_road_test
}  // namespace sk
