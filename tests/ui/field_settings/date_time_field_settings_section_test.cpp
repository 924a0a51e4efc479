/*
 * Checks the settings section of date, time and date/time fields together with the format editor
 * it opens. DateHost hosts the section under a fixed clock; openEditor registers an answer, opens
 * the dialog by keyboard and reports what the editor held at the start. Tests then compare the
 * field's options, the reported changes and the rebuild flags. The editor and its example text are
 * also tested alone, and there the fixed Monday makes the expected dates exact.
 */
#include "ui/field_settings/date_time_field_settings_section.h"

#include "support/form_field_fixture.h"
#include "ui/field_settings/field_settings_host.h"
#include "ui/field_settings/format_editor_dialog.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/language.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/anchored_popover.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace date_time_field_settings_section_test {
namespace {

// Monday 2 March 2026 at noon UTC: the same date wherever the tests run.
const Timestamp kMondayNoon = *Timestamp::parseIso8601(u"2026-03-02T12:00:00Z");

// The options are given as JSON text, so a case can hold values the section would not write
// itself, such as a number for the format.
FormField fieldOf(FormFieldType type, const char* options) {
    FormField field = test::fieldWithOptions(type, options);
    field.label = "Lesson";
    return field;
}

using test::sameOptions;

struct DateHost : test::FieldSettingsHost {
    explicit DateHost(FormFieldType type, const char* options = "{}")
        : FieldSettingsHost(fieldOf(type, options)) {
        // Set before a test can open the editor, whose example text depends on the clock.
        env.clock.set(kMondayNoon);
    }
    // The qualified name is needed: this method hides the base class template of the same name and
    // would otherwise be found instead.
    DateTimeFieldSettingsSection* section() const { return FieldSettingsHost::section<DateTimeFieldSettingsSection>(); }

    // Opens the format editor from the keyboard and lets `act` work it; what the editor held
    // when it opened.
    QString openEditor(std::function<void(FormatEditorDialog&)> act) {
        QString opened;
        // Registered before the key press below, because the dialog is answered while that key
        // press is being handled. Capturing opened by reference works for the same reason: the
        // lambda runs before this method returns. If no dialog opens, the result is an empty
        // string.
        env.desktop.answerModal([&opened, act = std::move(act)](QDialog& dialog) {
            auto& editor = static_cast<FormatEditorDialog&>(dialog);
            editor.show();
            // Read before act runs, since act may replace the pattern.
            opened = editor.patternField()->text();
            act(editor);
            return editor.result();
        });
        QWidget* format = section()->formatField()->input();
        // The key goes to the inner input, which gets the focus first, as it would for a keyboard
        // user.
        format->setFocus();
        QTest::keyClick(format, Qt::Key_Return);
        return opened;
    }
};

// Selects all, deletes and types key by key, so the editor goes through each intermediate pattern
// as with real typing. Blank text works too and leaves only spaces.
void replacePattern(FormatEditorDialog& editor, const QString& text) {
    QWidget* input = editor.patternField()->input();
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_Delete);
    QTest::keyClicks(input, text);
}

TEST(DateTimeFieldSettingsSection, TheFormatShowsWhatIsStoredOrTheTypesDefault) {
    struct Case {
        FormFieldType type;
        const char* stored;
        const char* shown;
        const char* title;
    };
    // A blank or empty format, or one that is not a string, such as 5, counts as none and gives
    // the default of the field's type. A usable format is shown exactly as stored: " d MMM " keeps
    // its outer spaces, because trimming happens on confirming, not on reading.
    const Case cases[] = {
        {FormFieldType::date, "{}", "yyyy-MM-dd", "Date format"},
        {FormFieldType::date, R"({"format": "   "})", "yyyy-MM-dd", "Date format"},
        {FormFieldType::time, R"({"format": ""})", "HH:mm", "Time format"},
        {FormFieldType::time, R"({"format": "h:mm a"})", "h:mm a", "Time format"},
        {FormFieldType::dateTime, R"({"format": " d MMM "})", " d MMM ", "Date/time format"},
        {FormFieldType::dateTime, R"({"format": 5})", "yyyy-MM-dd HH:mm", "Date/time format"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        DateHost host(row.type, row.stored);
        EXPECT_EQ(host.section()->formatField()->text(), row.shown);
        EXPECT_EQ(host.section()->formatField()->decoration().labelText, row.title);
        const QString opened = host.openEditor([](FormatEditorDialog& editor) { QTest::keyClick(&editor, Qt::Key_Escape); });
        EXPECT_EQ(opened, row.shown);
        // One key press must open exactly one dialog; the entry is also needed before asked()[0]
        // is read.
        ASSERT_EQ(host.env.desktop.asked().size(), 1u);
        EXPECT_EQ(host.env.desktop.asked()[0].dialogClass, "sk::FormatEditorDialog");
        EXPECT_EQ(host.env.desktop.asked()[0].title, row.title);
        EXPECT_TRUE(host.reportedOptions.empty()) << "Escape writes nothing";
    }
}

TEST(DateTimeFieldSettingsSection, TheEditorsAnswerIsWrittenOrNothingIs) {
    struct Case {
        const char* name;
        FormFieldType type;
        const char* stored;
        std::function<void(FormatEditorDialog&)> act;
        // Empty means that the action must report nothing at all, which is not the same as writing
        // the old value again.
        std::optional<const char*> written;
    };
    // Confirming trims the pattern, and a blank one becomes the type's default, so "  " on a date
    // field stores "yyyy-MM-dd". An invalid pattern such as "HH 'h", with its quote left open, is
    // still stored as typed. Reset writes the default out even if nothing was stored. The press
    // outside goes to the dialog itself at (5, 5), since the dialog reaches beyond its visible
    // panel.
    const Case cases[] = {
        {"Enter on an empty pattern", FormFieldType::date, R"({"format": "dd/MM"})",
         [](FormatEditorDialog& editor) {
             replacePattern(editor, "  ");
             QTest::keyClick(editor.patternField()->input(), Qt::Key_Return);
         },
         "yyyy-MM-dd"},
        {"Confirm trims", FormFieldType::dateTime, "{}",
         [](FormatEditorDialog& editor) {
             replacePattern(editor, " d MMMM yyyy, HH:mm ");
             QTest::mouseClick(editor.confirmButton(), Qt::LeftButton);
         },
         "d MMMM yyyy, HH:mm"},
        {"an invalid pattern is confirmed as typed", FormFieldType::time, "{}",
         [](FormatEditorDialog& editor) {
             replacePattern(editor, "HH 'h");
             QTest::keyClick(editor.patternField()->input(), Qt::Key_Enter);
         },
         "HH 'h"},
        {"Reset with nothing stored", FormFieldType::time, "{}",
         [](FormatEditorDialog& editor) {
             replacePattern(editor, "h:mm a");
             QTest::mouseClick(editor.resetButton(), Qt::LeftButton);
         },
         "HH:mm"},
        {"Cancel", FormFieldType::date, R"({"format": "dd/MM"})",
         [](FormatEditorDialog& editor) {
             replacePattern(editor, "d MMM");
             QTest::mouseClick(editor.cancelButton(), Qt::LeftButton);
         },
         std::nullopt},
        {"the close button", FormFieldType::date, "{}",
         [](FormatEditorDialog& editor) { QTest::mouseClick(editor.closeButton(), Qt::LeftButton); }, std::nullopt},
        {"a press outside", FormFieldType::date, "{}",
         [](FormatEditorDialog& editor) { QTest::mouseClick(&editor, Qt::LeftButton, {}, QPoint(5, 5)); },
         std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        DateHost host(row.type, row.stored);
        host.openEditor(row.act);
        if (row.written) {
            EXPECT_EQ(host.field.option("format"), Json(*row.written));
            // Exactly one report, and it asks for a rebuild.
            EXPECT_EQ(host.rebuilds, std::vector<bool>{true});
            EXPECT_EQ(host.section()->formatField()->text(), *row.written);
        } else {
            EXPECT_TRUE(host.reportedOptions.empty());
        }
    }
}

TEST(DateTimeFieldSettingsSection, TheLanguageShowsTheStoredOneReadAndWritesWhatIsChosen) {
    struct Case {
        const char* stored;
        const char* shown;
        int chosenRow;
        const char* afterChoice;
    };
    // Reading ignores case and region, with either separator: "EN-GB" shows English and "ms_MY"
    // shows Bahasa Melayu. An unsupported language such as "fr" shows as the app's language but
    // stays stored until a choice is made. Row 0 removes the key instead of storing a value, row 1
    // writes "en" and row 2 writes "ms".
    const Case cases[] = {
        {R"({"dateLanguage": "EN-GB"})", "English", 2, R"({"dateLanguage": "ms"})"},
        {R"({"dateLanguage": "fr"})", "App's Language", 1, R"({"dateLanguage": "en"})"},
        {R"({"dateLanguage": "ms_MY"})", "Bahasa Melayu", 0, "{}"},
        {R"({"dateLanguage": "fr"})", "App's Language", 0, "{}"},
        {"{}", "App's Language", 0, "{}"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        DateHost host(FormFieldType::date, row.stored);
        AppAnchorDropdownField* language = host.section()->languageField();
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->displayedText(), row.shown);
        language->setFocus();
        QTest::keyClick(language, Qt::Key_Space);
        // Required before the click, because the list has to be open for the row's rectangle to be
        // a useful target.
        ASSERT_TRUE(language->popover().isShowing());
        QTest::mouseClick(&language->list(), Qt::LeftButton, {}, language->list().rowRect(row.chosenRow).center());
        EXPECT_TRUE(sameOptions(host.field.options, row.afterChoice)) << host.field.options.dump();
        // Holds for the last case too: choosing the app's language when nothing is stored leaves
        // the options equal but still reports once.
        EXPECT_EQ(host.rebuilds, std::vector<bool>{true});
    }
}

TEST(DateTimeFieldSettingsSection, ATimeFieldHasNoLanguageButItsExampleFollowsAStoredOne) {
    TextSetInstaller texts;
    // Fixes the app's language, which the example follows when no language is stored; that is what
    // makes "Monday" certain for the first case.
    texts.use(AppLocale::english);
    // A time field offers no way to set the language, but a stored one still counts: with "ms" the
    // same day reads "Isnin".
    for (const auto& [stored, weekday] : {std::pair{"{}", "Monday"}, std::pair{R"({"dateLanguage": "ms"})", "Isnin"}}) {
        DateHost host(FormFieldType::time, stored);
        EXPECT_EQ(host.section()->languageField(), nullptr);
        QString example;
        host.openEditor([&example](FormatEditorDialog& editor) {
            // The full weekday name is the plainest sign of the language in use. The example is
            // read before Escape closes the editor.
            replacePattern(editor, "EEEE");
            example = editor.example()->text();
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
        EXPECT_EQ(example, weekday);
    }
    DateHost dateTime(FormFieldType::dateTime);
    EXPECT_NE(dateTime.section()->languageField(), nullptr);
}

TEST(FormatEditorDialog, TheExampleFollowsThePatternAsItIsTyped) {
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    test::ManualClock clock(kMondayNoon);
    FormatEditorDialog editor("yyyy-MM-dd", "Format tarikh", "yyyy-MM-dd", "ms", clock);
    editor.show();
    // The editor formats local time, so the expected text is built from the converted timestamp as
    // well.
    EXPECT_EQ(editor.example()->text(), formatPatternExample("yyyy-MM-dd", "ms", kMondayNoon.toLocal()));
    replacePattern(editor, "hh:mm a");
    // Noon UTC may fall in the morning or the afternoon of the local zone, so either ending is
    // accepted.
    EXPECT_TRUE(editor.example()->text().endsWith("AM") || editor.example()->text().endsWith("PM"))
        << editor.example()->text().toStdString();
    EXPECT_FALSE(editor.example()->font().bold());
    // Blank text has nothing to format, so the example turns into the marker "INVALID", in bold
    // and in the theme's error colour. The pattern before it was valid and was not bold, which
    // shows that the style follows the pattern.
    replacePattern(editor, "   ");
    EXPECT_EQ(editor.example()->text(), "INVALID");
    EXPECT_TRUE(editor.example()->font().bold());
    EXPECT_EQ(editor.example()->palette().color(QPalette::WindowText), installedColorScheme().error);
    for (QPushButton* button : {editor.cancelButton(), editor.resetButton(), editor.confirmButton()})
        EXPECT_TRUE(button->isEnabled()) << "every answer can be given whatever the example says";
    EXPECT_EQ(editor.confirmButton()->text(), "Sahkan");
    EXPECT_EQ(editor.resetButton()->text(), "Tetapkan Semula");
    EXPECT_EQ(editor.closeButton()->toolTip(), "Tutup");
    // Only the start and the end of the long reference text are compared, enough to see that it is
    // the Malay one and complete at both ends.
    EXPECT_TRUE(editor.reference()->text().startsWith("Gunakan huruf di bawah untuk bina corak format.\n\nTahun\n"));
    EXPECT_TRUE(editor.reference()->text().endsWith(
        "Petua: Letak perkataan statik dalam petik tunggal, contoh yyyy-MM-dd 'pada' HH:mm"));
}

TEST(FormatEditorDialog, APatternTheFormatterRefusesOrABlankOneIsInvalid) {
    struct Case {
        const char* pattern;
        const char* locale;
        const char* example;
    };
    // Outer spaces are ignored, so " d MMMM yyyy " gives "2 Mac 2026" with the Malay month name.
    // Text in single quotes is copied literally even under "fr". Week 10 is right for the fixed
    // day: week 1 of 2026 begins on Monday 29 December 2025, and 2 March is 63 days, or nine
    // weeks, later.
    const Case cases[] = {
        {"", "en", "INVALID"},
        {" \t ", "ms", "INVALID"},
        {"yyyy-MM-dd", "en", "2026-03-02"},
        {" d MMMM yyyy ", "ms", "2 Mac 2026"},
        {"EEEE, d MMMM yyyy", "en-GB", "Monday, 2 March 2026"},
        {"'Week' w", "fr", "Week 10"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(formatPatternExample(row.pattern, row.locale, kMondayNoon), row.example);
    }
}

TEST(FormatEditorDialog, ItsFrameKeepsClearOfTheWindowsEdges) {
    test::ManualClock clock(kMondayNoon);
    struct Case {
        QSize window;
        QRect panel;
    };
    // The panel is at most 500 by 640, keeps 50 pixels clear on each side and is centred. In 1000
    // by 900 that gives x = (1000 - 500) / 2 = 250 and y = (900 - 640) / 2 = 130. In 560 by 500
    // the margins win: 460 by 400. In 80 by 90 nothing is left, so the size stops at zero instead
    // of going negative and the panel sits at the centre, (40, 45).
    const Case cases[] = {
        {{1000, 900}, {250, 130, 500, 640}},
        {{560, 500}, {50, 50, 460, 400}},
        {{80, 90}, {40, 45, 0, 0}},
    };
    for (const Case& row : cases) {
        QWidget window;
        window.resize(row.window);
        window.show();
        FormatEditorDialog editor("HH:mm", "Time format", "HH:mm", "en", clock, &window);
        editor.show();
        // Lets the pending layout and resize events run, so the panel has its final geometry when
        // it is read.
        QApplication::processEvents();
        EXPECT_EQ(editor.panelGeometry(), row.panel);
        EXPECT_EQ(editor.referenceScroll()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
}

TEST(DateTimeFieldSettingsSection, OneLineOffAndOnBringsBackItsExportOptions) {
    DateHost host(FormFieldType::date, R"({"oneLine": true, "fixedLeft": true, "inBetween": ":"})");
    ToggleTextButton* oneLine = host.section()->oneLineToggle();
    EXPECT_TRUE(oneLine->isSelected());
    EXPECT_TRUE(host.section()->oneLineOptions()->isVisible());
    QTest::mouseClick(oneLine, Qt::LeftButton);
    // Switching off removes the "oneLine" key instead of storing false and leaves the export
    // options in place, which is why they can come back.
    EXPECT_TRUE(sameOptions(host.field.options, R"({"fixedLeft": true, "inBetween": ":"})"));
    EXPECT_FALSE(host.section()->oneLineOptions()->isVisible());
    // Uses the pointer taken before the first click, so the toggle has to survive the change it
    // reports.
    QTest::mouseClick(oneLine, Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, R"({"fixedLeft": true, "inBetween": ":", "oneLine": true})"));
    EXPECT_TRUE(host.section()->oneLineOptions()->fixedLeftToggle()->isSelected());
    EXPECT_EQ(host.section()->oneLineOptions()->inBetweenField()->text(), ":");
}

TEST(DateTimeFieldSettingsSection, TheTextsAreMalayUnderTheMalayTextSet) {
    TextSetInstaller texts;
    // Installed before the host is built, so the section creates its texts in Malay.
    texts.use(AppLocale::bahasaMelayu);
    DateHost host(FormFieldType::dateTime);
    EXPECT_EQ(host.section()->oneLineToggle()->text(), "Satu Baris");
    EXPECT_EQ(host.section()->formatField()->decoration().labelText, "Format tarikh/masa");
    EXPECT_EQ(host.section()->formatField()->decoration().hintText, "cth. yyyy-MM-dd HH:mm");
    EXPECT_EQ(host.section()->languageField()->displayedText(), "Bahasa Aplikasi");
    std::vector<QString> labels;
    // The order matters as well as the texts: the language test picks choices by row number, with
    // the app's language first. The names of the two languages are not translated.
    for (const AppAnchorDropdownOption& choice : host.section()->languageField()->choices()) labels.push_back(choice.label);
    EXPECT_EQ(labels, (std::vector<QString>{"Bahasa Aplikasi", "English", "Bahasa Melayu"}));
}

}  // namespace
}  // namespace date_time_field_settings_section_test
}  // namespace sk
