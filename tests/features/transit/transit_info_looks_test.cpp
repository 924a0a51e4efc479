/*
 * Takes pictures of the transit info drawer, the form metadata dialog and the star choice settings
 * dialog and compares each with its reference, once for each look of theme and language. The
 * constructor stores two tables, one pinned and one archived, and keeps the last copy the service
 * returned of each. The drawer reads its table by id through controllers over the fixture's
 * container, while the dialogs are built from the kept copy. In each round the theme and texts are
 * installed before a widget is built.
 */
#include "application/export/pdf/pdf_document_factory.h"
#include "application/export/scripted_export_platform.h"
#include "features/transit/transit_form_metadata_dialog.h"
#include "features/transit/transit_info_drawer.h"
#include "features/transit/transit_screen_fixture.h"
#include "features/transit/transit_star_choice_settings_dialog.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "state/transit/transit_editor_sources.h"
#include "state/transit/transit_table_editor_controller.h"
#include "support/time_zone_guard.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/app_text_field.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_info_looks_test {
namespace {

// How the info drawer and its two dialogs look, in both languages, light and dark.
class TransitInfoLooksTest : public test::TransitScreenFixture {
protected:
    TransitInfoLooksTest() {
        const ClassGroup group = addClass("5 Amanah");
        addStudents(group.id, {"Aisyah", "Irfan"});
        pinned = addTable(group.id, "Sains Tahun 5");
        pinned = tables().updateFormMetadata(pinned.id, {0xFF1E88E5, "Penilaian bab 1 dan 2", "SN5", "Sains Tahun 5"}).value();
        pinned = tables().togglePinned(pinned.id).value();
        archived = addTable(group.id, "Matematik", TransitTableLanguage::bahasaMelayu);
        archived = tables().setArchived(archived.id, true).value();
    }

    // The drawer of a table as the editor shows it.
    void shootDrawer(const TransitTable& table, const QString& name, const test::Look& look) {
        // The drawer takes all three objects above it and the info controller takes the editor, so
        // they are declared in this order and destroyed in reverse, the drawer first.
        TransitEditorSources sources(*container, table.id);
        TransitTableEditorController editor(tables(), table.id);
        TransitTableInfoController info(tables(), editor);
        TransitInfoDrawer drawer(info, editor, sources,
                                 TransitInfoDrawerSeams{desktop, notificationHost(), timers, {}, &exports, {}});
        drawer.resize(FormInfoDrawerShell::kWidth, 900);
        drawer.show();
        settle();
        // Events are drained before and after this call, so that the grab does not run ahead of
        // work that showing the drawer or refreshing it has queued.
        drawer.showLatest();
        settle();
        EXPECT_TRUE(test::matchesThemedReference(drawer.grab().toImage(), name, look.dark, look.malay));
    }

    // Members are built before the constructor body runs, so both tables are already created under
    // this time zone.
    test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
    TransitTable pinned;
    TransitTable archived;
    test::ScriptedSaveDialog saveDialog;
    pdf::PdfDocumentFactory documents;
    // Built from the two members above, so it has to stay below them.
    TransitTableExportService exports{{documents, saveDialog, clock}};
};

TEST_F(TransitInfoLooksTest, TheDrawerAndItsDialogsLookAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        shootDrawer(pinned, "transit_info_drawer_pinned", look);
        shootDrawer(archived, "transit_info_drawer_archived", look);

        TransitFormMetadataDialog metadata(pinned, {});
        // A single blank is the name when save() runs, so the picture shows the dialog as it
        // stands after trying to save a blank name.
        metadata.nameField()->setText(" ");
        metadata.show();
        metadata.save();
        settle();
        EXPECT_TRUE(test::matchesThemedReference(metadata.grab().toImage(), "transit_form_metadata_dialog", look.dark,
                                                 look.malay));

        TransitStarChoiceSettingsDialog settings(pinned, {}, desktop, ids);
        settings.show();
        settle();
        EXPECT_TRUE(test::matchesThemedReference(settings.grab().toImage(), "transit_star_choice_settings_dialog",
                                                 look.dark, look.malay));
    }
}

}  // namespace
}  // namespace transit_info_looks_test
}  // namespace sk
