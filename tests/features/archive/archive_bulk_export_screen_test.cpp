/*
 * Drives the bulk export page from ticking items to the file on disk, with the real services of
 * the provider graph and a recorded desktop in place of native dialogs. The fixture rebuilds the
 * provider container around its own dialog, share sheet, printer and chart capture, and open()
 * joins a controller to a screen. Tests store data, open the page for one package kind, tick items
 * and queue the save dialog's answer before they press export. Store and search changes reach the
 * page through the event loop, so settle() comes before the checks.
 */
#include "features/archive/archive_bulk_export_screen.h"

#include "application/archive/section_archive_service.h"
#include "features/archive/archive_pages_fixture.h"
#include "features/archive/archive_texts.h"
#include "features/archive/bulk_export_command_card.h"
#include "state/archive/archive_bulk_export_controller.h"
#include "state/panels/panel_sources.h"
#include "state/providers/archive_list_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/settings/page_view_settings_notifier.h"
#include "support/manual_timer_source.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_list_model.h"
#include "ui/router/app_router.h"
#include "ui/statistics/statistics_chart_card_capture.h"
#include "ui/router/route_table.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/platform/desktop_export_save_dialog.h"
#include "ui/widgets/platform/desktop_share_sheet.h"
#include "ui/widgets/platform/qt_document_printer.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

namespace sk {
namespace archive_bulk_export_screen_test {
namespace {

// The bulk export over the program's provider graph, whose packages and exports save through the
// desktop's dialog, answered by the test.
class ArchiveBulkExportScreenTest : public test::ArchivePagesFixture {
protected:
    // The members below are already built when this body runs, so the overrides can refer to them.
    // The base fixture's container is dropped first, so the old and the new provider graph never
    // exist side by side over the same data layer.
    ArchiveBulkExportScreenTest() {
        container.reset();
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), exportSaveDialogProvider.overrideWith(saveDialog),
            exportShareSheetProvider.overrideWith(shareSheet), documentPrinterProvider.overrideWith(printer),
            statisticsChartCaptureProvider.overrideWith(charts)});
    }

    // The caller owns the returned screen and must keep it for as long as the controller may ask
    // for items, because screen_ only points at it.
    std::unique_ptr<ArchiveBulkExportScreen> open(ArchivePackageKind kind) {
        auto controller = std::make_unique<ArchiveBulkExportController>(
            kind, ArchiveBulkExportCollaborators{container->read(sectionArchiveServiceProvider),
                                                 container->read(exportServiceProvider),
                                                 container->read(appNotificationHostControllerProvider),
                                                 [this] { return screen_->items(); },
                                                 ArchiveTexts::bulkExport()});
        auto screen = std::make_unique<ArchiveBulkExportScreen>(
            kind, RecordBulkSelectionScope::allRecords, std::move(controller),
            std::make_unique<PanelSources>(*container), viewSeams(), listSeams());
        screen_ = screen.get();
        screen->resize(900, 700);
        screen->show();
        settle();
        return screen;
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test is marked as
    // failed but goes on.
    void addClass(const QString& id, const QString& name) {
        ASSERT_TRUE(container->read(classGroupServiceProvider).createClassGroup({.name = name, .id = id}).isSuccess());
    }
    // Gives the message on show, or an empty string when there is none, so a test for silence
    // compares with QString().
    QString notification() {
        const auto& active = container->read(appNotificationHostControllerProvider).state().active;
        return active ? active->request.message : QString();
    }
    // Presses "Export Selected" and waits for the export to end.
    void exportSelected(ArchiveBulkExportScreen& screen) {
        // The click only starts the export, which ends through the event loop. A disabled button
        // ignores click(), and the wait would then end at once, so something has to be ticked
        // before. The save dialog's answer must be queued as well.
        screen.commandCard()->exportButton()->click();
        ASSERT_TRUE(spinUntil([&] { return !screen.controller().isExporting(); }));
        settle();
    }
    QString savedPath(const char* name) const { return QString::fromStdString((files.path() / name).string()); }
    // Lists the rows in model order, so comparing the result checks sorting and filtering
    // together.
    static QStringList titles(const ArchiveBulkExportScreen& screen) {
        QStringList shown;
        const auto* model = screen.list()->itemModel();
        for (int row = 0; row < model->rowCount(); ++row) shown << model->item(row).title;
        return shown;
    }

    // Must stay above shareSheet, whose initializer calls savedPath() and so needs this directory
    // to exist already.
    test::TempDir files;
    DesktopExportSaveDialog saveDialog{desktop};
    DesktopShareSheet shareSheet{desktop, savedPath("share"), [](const QUrl&) { return true; }};
    QtDocumentPrinter printer{desktop};
    StatisticsChartCardCapture charts;
    ArchiveBulkExportScreen* screen_ = nullptr;
};

TEST_F(ArchiveBulkExportScreenTest, SelectAllTicksWhatTheSearchShowsAndDeselectAllLeavesTheHiddenTicks) {
    addClass("c1", "beta");
    addClass("c2", "Alpha");
    addClass("c3", "Gamma");
    ASSERT_TRUE(container->read(classGroupServiceProvider).archiveClassGroup("c3").isSuccess());
    const auto screen = open(ArchivePackageKind::classes);
    ASSERT_EQ(screen->shown(), ArchiveBulkExportScreen::Shown::list);
    // The order is by character code, in which "G" comes before "b". Gamma is listed although it
    // was archived above.
    EXPECT_EQ(titles(*screen), (QStringList{"Alpha", "Gamma", "beta"})) << "archived listed, capitals first";
    EXPECT_FALSE(screen->commandCard()->exportButton()->isEnabled());
    EXPECT_FALSE(screen->commandCard()->clearButton()->isVisible());

    // Space on a row ticks it.
    screen->list()->setFocus();
    // Row 2 is "beta", the last in that order, which was stored as c1.
    screen->list()->setCurrentIndex(screen->list()->model()->index(2, 0));
    QTest::keyClick(screen->list(), Qt::Key_Space);
    EXPECT_TRUE(screen->controller().isSelected("c1"));

    container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::classesExport, "a");
    settle();
    // All three names contain an "a", so this search hides nothing.
    EXPECT_EQ(titles(*screen), (QStringList{"Alpha", "Gamma", "beta"}));
    // The spaces around the text and its capitals must not matter: " GAM " still finds "Gamma".
    container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::classesExport, " GAM ");
    settle();
    ASSERT_EQ(titles(*screen), QStringList{"Gamma"});
    EXPECT_EQ(screen->commandCard()->selectAllButton()->text(), "Select All");
    screen->commandCard()->selectAllButton()->click();
    // Select All adds the one row on show, c3, to the tick on c1, which the search is hiding.
    EXPECT_EQ(screen->controller().selectedIds(), (QSet<QString>{"c1", "c3"}));
    EXPECT_EQ(screen->commandCard()->selectedText(), "Selected  2");
    // The button's wording follows the rows on show: Gamma is the only one and it is ticked, so
    // the next click unticks.
    EXPECT_EQ(screen->commandCard()->selectAllButton()->text(), "Deselect All");
    screen->commandCard()->selectAllButton()->click();
    EXPECT_EQ(screen->controller().selectedIds(), QSet<QString>{"c1"}) << "the hidden tick stays";

    container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::classesExport, "nothing");
    settle();
    EXPECT_EQ(screen->shown(), ArchiveBulkExportScreen::Shown::empty);
    EXPECT_FALSE(screen->commandCard()->selectAllButton()->isEnabled());
    EXPECT_TRUE(screen->commandCard()->exportButton()->isEnabled()) << "an earlier tick can still be exported";
    // Clear differs from Deselect All in that it also drops ticks the search hides, here the one
    // on c1.
    screen->commandCard()->clearButton()->click();
    EXPECT_TRUE(screen->controller().selectedIds().isEmpty());
}

TEST_F(ArchiveBulkExportScreenTest, TheTickedClassesAreWrittenIntoOneClassesPackage) {
    addClass("c1", "4 Amanah");
    addClass("c2", "5 Bestari");
    addClass("c3", "6 Cerdik");
    const auto screen = open(ArchivePackageKind::classes);
    screen->controller().toggle("c1");
    screen->controller().toggle("c3");
    // The answer is queued before the export starts, because the dialog is asked while the export
    // runs.
    desktop.answerSaveFile(savedPath("Classes.kcls"));
    exportSelected(*screen);
    EXPECT_EQ(notification(), "Export completed.");
    ASSERT_TRUE(QFile::exists(savedPath("Classes.kcls")));
    QFile file(savedPath("Classes.kcls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reads the written file back through the import check, so the test proves that the package
    // can be opened again, not just that a file exists.
    auto checking = container->read(sectionArchiveServiceProvider).validateArchive(file.readAll(), QStringLiteral("Classes.kcls"));
    // The check is a coroutine; waitFor() runs an event loop until its result is there.
    const ArchiveImportPreview preview = QCoro::waitFor(checking);
    EXPECT_TRUE(preview.isValid()) << preview.errors.join("; ").toStdString();
    EXPECT_EQ(preview.expectedKind, ArchivePackageKind::classes);
    EXPECT_EQ(screen->controller().selectedIds().size(), 2) << "an export keeps the selection";
}

TEST_F(ArchiveBulkExportScreenTest, AClosedSaveDialogIsQuietAndKeepsTheSelection) {
    addClass("c1", "4 Amanah");
    const auto screen = open(ArchivePackageKind::classes);
    screen->controller().toggle("c1");
    // An empty answer stands for a dialog closed without a choice. That is not a failure, so
    // neither success nor error may be announced.
    desktop.answerSaveFile(std::nullopt);
    exportSelected(*screen);
    EXPECT_EQ(notification(), QString());
    EXPECT_TRUE(screen->controller().isSelected("c1"));
}

TEST_F(ArchiveBulkExportScreenTest, ATickedItemDeletedElsewhereLeavesTheSelectionAndItsCount) {
    GroupService& groups = container->read(groupServiceProvider);
    const Group kept = groups.createGroup({.name = "Rooms", .items = {"Lab"}}).value();
    const Group gone = groups.createGroup({.name = "Staff", .items = {"Aminah"}}).value();
    const auto screen = open(ArchivePackageKind::groups);
    screen->controller().toggle(kept.id);
    screen->controller().toggle(gone.id);
    // The search leaves "Rooms" on show and hides "Staff", so the group deleted next is one whose
    // tick cannot be seen at that moment.
    container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::groupsExport, "rooms");
    settle();
    ASSERT_TRUE(groups.deleteGroup(gone.id).isSuccess());
    settle();
    // A tick goes when its item no longer exists, not when a search hides it. The count on the
    // card has to follow, or it would promise an item that can't be exported.
    EXPECT_EQ(screen->controller().selectedIds(), QSet<QString>{kept.id}) << "the hidden tick stays, the deleted goes";
    EXPECT_EQ(screen->commandCard()->selectedText(), "Selected  1");
}

TEST_F(ArchiveBulkExportScreenTest, TwoRecordsExportAsCsvWithBoth) {
    for (const char* title : {"Spelling", "Attendance"}) {
        SavedRecord record;
        record.id = QString::fromUtf8(title);
        record.savedAt = clock.now();
        record.templateSnapshot.title = QString::fromUtf8(title);
        record.classSnapshot = ClassSnapshot{"5 Bestari"};
        // Each student carries the record's title in the name, so a line in the exported file can
        // be traced to its record.
        record.students = {StudentSnapshot{.id = QStringLiteral("s-") + title, .displayName = QStringLiteral("Aina ") + title}};
        ASSERT_TRUE(layer->savedRecords().create(record).isSuccess());
    }
    const auto screen = open(ArchivePackageKind::records);
    // The records were created in the opposite order, Spelling first.
    ASSERT_EQ(titles(*screen), (QStringList{"Attendance", "Spelling"}));
    // Only the start of the subtitle is compared, up to the last separator. The count keeps its
    // plural wording even for one student.
    EXPECT_TRUE(screen->list()->itemModel()->item(0).metadata.subtitle.startsWith("5 Bestari • 1 students • "));
    ASSERT_NE(screen->commandCard()->formatField(), nullptr);
    // The format must be chosen before the export begins, as it decides what is written.
    screen->controller().setRecordFormat(ExportFormat::csv);
    // Nothing is ticked yet, so toggling all the visible rows ticks both.
    screen->controller().toggleAll(screen->visibleIds());
    desktop.answerSaveFile(savedPath("Records.csv"));
    exportSelected(*screen);
    EXPECT_EQ(notification(), "Export completed.");
    QFile file(savedPath("Records.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Both names in one file show that the records were joined, and not written as separate files
    // or cut to the first.
    EXPECT_TRUE(text.contains("Aina Spelling") && text.contains("Aina Attendance")) << text.left(400).toStdString();
    EXPECT_EQ(screen->controller().recordFormat(), ExportFormat::csv) << "the choice lasts";
}

}  // namespace
}  // namespace archive_bulk_export_screen_test
}  // namespace sk
