/*
 * Compares pictures of the records compiler's panel, its picker and an opened student row with
 * stored references, once for each look in kAllLooks. A test first installs the theme and
 * language, then stores and compiles quizzes, and only then grabs a widget, because the picture
 * has to show the final colours, texts and layout. The look parameter both sets up the screen and
 * tells the comparison which reference to use.
 */
#include "features/fill/class_selector/compiler/compiled_records_block_fixture.h"

#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace sk {
namespace records_compiler_look_test {
namespace {

class RecordsCompilerLook : public test::CompiledRecordsBlockFixture, public ::testing::WithParamInterface<test::Look> {
protected:
    void useLook() {
        theme.emplace(GetParam().dark);
        texts.emplace();
        texts->use(test::localeOf(GetParam().malay));
    }
    // Two weekly quizzes of the class compiled, filtered to Math, with their topics as labels.
    QStringList compileTwoQuizzes() {
        const QStringList ids = storeClassAndQuiz();
        storeQuiz("r1", "2026-03-02T12:00:00Z", ids, {"7", "5"}, "Week 1 Fractions", "Math");
        storeQuiz("r2", "2026-03-09T12:00:00Z", ids, {"9", "Absent"}, "Week 2 Decimals", "Math");
        storeQuiz("r3", "2026-03-10T12:00:00Z", ids, {"6", "8"}, "Plants", "Science");
        // An empty connected date field is passed on purpose next to the topic as custom label, so
        // the hosted configuration names no date field.
        hostCompiling(R"(,"useCustomLabel":true,"customLabelFieldId":"topic","connectedDateFieldId":"")");
        QList<SavedRecord> records;
        const SavedRecordList stored = layer->savedRecords().getAll().value();
        // The outer loop runs over the ids, so the records are handed over as r1, r2 whatever
        // order the store lists them in. The Science quiz r3 stays in the store but out of the
        // payload.
        for (const char* id : {"r1", "r2"}) {
            for (const SharedSavedRecord& record : stored)
                if (record->id == QLatin1String(id)) records.append(*record);
        }
        // The block has to be hosted by now, since the payload is built from the panel's own
        // inputs.
        fill().updateRecordsCompilerPayload(
            "compiled", buildRecordsCompilerPayload(records, panel()->inputs(), compiler,
                                                    {"Topic", "Date", "subject", "Subject", "Filter: Subject", "Math"}));
        EXPECT_TRUE(settleUntil([this] { return panel()->chips()->count() == 2; }));
        return ids;
    }
    QImage shotOf(QWidget& widget) {
        // A focused widget would bring its focus frame or blinking cursor into the picture.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        // Each level of layouts settles in a turn of the event loop of its own.
        for (int turn = 0; turn < 12; ++turn) QApplication::processEvents();
        return widget.grab().toImage();
    }
    ::testing::AssertionResult looksLike(const QImage& shot, const char* reference) {
        return test::matchesThemedReference(shot, reference, GetParam().dark, GetParam().malay);
    }

    // Members are destroyed in reverse order, so the texts go before the theme, and both before
    // the base fixture.
    std::optional<test::InstalledTheme> theme;
    std::optional<TextSetInstaller> texts;
};

TEST_P(RecordsCompilerLook, ThePanelWithTwoChipsAndAFilterLooksAsDesigned) {
    useLook();
    compileTwoQuizzes();
    EXPECT_TRUE(looksLike(shotOf(*block), "records_compiler_panel_two_chips"));
}

TEST_P(RecordsCompilerLook, ThePickerLooksAsDesigned) {
    useLook();
    compileTwoQuizzes();
    QImage shot;
    // The answer is queued before openPicker runs the dialog, and the picture is taken inside it,
    // while the dialog is still on screen. Rejecting it afterwards ends the modal call.
    env.desktop.answerModal([this, &shot](QDialog& dialog) {
        dialog.show();
        shot = shotOf(dialog);
        return int(QDialog::Rejected);
    });
    panel()->openPicker();
    EXPECT_TRUE(looksLike(shot, "records_compiler_picker"));
}

TEST_P(RecordsCompilerLook, AnOpenedRowWithItsTilesLooksAsDesigned) {
    useLook();
    const QStringList ids = compileTwoQuizzes();
    section().showHideButton()->click();  // the panel hidden, the tiles stay
    block->controller().setRowOpen(ids.at(1), true);
    // The list is looked up again on each try, because it may not exist until the opened row has
    // been laid out.
    ASSERT_TRUE(settleUntil([this] {
        auto* values = block->findChild<ClassSelectorCompiledValuesList*>(QStringLiteral("class-selector-compiled-values"));
        return values && values->isVisible();
    }));
    EXPECT_TRUE(looksLike(shotOf(*block), "records_compiler_open_row"));
}

INSTANTIATE_TEST_SUITE_P(AllLooks, RecordsCompilerLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace records_compiler_look_test
}  // namespace sk
