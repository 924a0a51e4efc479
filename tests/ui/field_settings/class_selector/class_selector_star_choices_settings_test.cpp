/*
 * Drives the star choices editor as a user would and checks the configurations it reports. Most
 * tests build an Editor, which feeds each report back to the view through the event queue, so a
 * test acts, calls settle() and then looks at the view or at the last report. The option dialog is
 * modal: its answer has to be registered with answerDialog before the click or key that opens it.
 * Two tests skip the harness and work on the dialog and the preview box directly, for symbol
 * length and symbol size.
 */
#include "ui/field_settings/class_selector/class_selector_star_choices_settings.h"

#include "support/fixed_uuid_source.h"
#include "ui/class_selector/star_choice_options.h"
#include "ui/field_settings/class_selector/star_choice_card.h"
#include "ui/field_settings/class_selector/star_choice_color_picker.h"
#include "ui/field_settings/class_selector/star_choice_option_dialog.h"
#include "ui/field_settings/class_selector/star_choice_preview_box.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sk {
namespace class_selector_star_choices_settings_test {
namespace {

// Writes the options in their stored map form and normalizes the result, so the editor starts from
// a configuration shaped like a loaded one. With a null defaultId the "defaultValue" key is not
// set here at all, which differs from setting it to null.
ClassSelectorFieldConfig starConfig(const QList<ClassSelectorStarChoiceOption>& options,
                                    const char* defaultId = nullptr) {
    ClassSelectorFieldConfig config;
    config.type = ClassSelectorFieldType::starChoices;
    Json list = Json::array();
    for (const ClassSelectorStarChoiceOption& option : options) list.push_back(option.toMap());
    config.settings = Json::object();
    config.settings["options"] = list;
    if (defaultId) config.settings["defaultValue"] = defaultId;
    return config.normalized();
}

ClassSelectorStarChoiceOption option(const char* id, const char* symbol, const char* value) {
    ClassSelectorStarChoiceOption made;
    made.id = id;
    made.symbol = symbol;
    made.value = value;
    return made;
}

// The editor as a slot hosts it: every reported configuration is kept and handed back.
struct Editor {
    // One flag switches adding, deleting and reordering together; the tests need just the two
    // extremes.
    explicit Editor(ClassSelectorFieldConfig config, bool flags = true) {
        ClassSelectorStarChoicesSettings::Args args;
        args.config = std::move(config);
        args.allowAdd = args.allowDelete = args.allowReorder = flags;
        args.onChanged = [this](const ClassSelectorFieldConfig& next) {
            reported.push_back(next);
            // Queued, so the view does not get a new configuration while it is still inside its
            // own onChanged call. The report is recorded at once, but the view catches up when
            // events are next processed, hence settle(). With the view as context object, a call
            // still pending when the view is destroyed is dropped.
            QMetaObject::invokeMethod(view.get(), [this, next] { view->setConfig(next); }, Qt::QueuedConnection);
        };
        view = std::make_unique<ClassSelectorStarChoicesSettings>(std::move(args), desktop, ids);
        // Takes the height from the size hint at a fixed width and shows the widget, because the
        // isVisible() checks would be false for a view that was never shown.
        view->resize(640, view->sizeHint().height());
        view->show();
        QApplication::processEvents();
    }

    // Reads the last report, not the view. Call it only after a change has been reported, since
    // back() on an empty vector is undefined.
    QList<ClassSelectorStarChoiceOption> options() const {
        return classSelectorStarChoiceOptionsFromSettings(reported.back().settings);
    }

    // Answers the next option dialog: `act` works its controls, then "Save" is clicked.
    void answerDialog(std::function<void(StarChoiceOptionDialog&)> act) {
        // Registers the answer and returns; the lambda runs later, when the editor opens its
        // dialog. The cast below is unchecked, so the next modal dialog must be a
        // StarChoiceOptionDialog.
        desktop.answerModal([act = std::move(act)](QDialog& dialog) {
            auto& optionDialog = static_cast<StarChoiceOptionDialog&>(dialog);
            act(optionDialog);
            // Save comes after act, so act only has to fill in the controls. The result returned
            // is the one the click left on the dialog.
            QTest::mouseClick(optionDialog.saveButton(), Qt::LeftButton);
            return dialog.result();
        });
    }

    test::RecordingDesktop desktop;
    // A single known id, so the id of an added option can be compared exactly.
    test::FixedUuidSource ids{{QStringLiteral("1b4e28ba-2fa1-4d3b-8e5a-6e2b9c3f0a11")}};
    std::vector<ClassSelectorFieldConfig> reported;
    // Declared last so that it is destroyed first: the view is built with desktop and ids, and its
    // callback writes to reported.
    std::unique_ptr<ClassSelectorStarChoicesSettings> view;
};

// Runs the queued setConfig, after which the view shows the last reported configuration.
void settle() { QApplication::processEvents(); }

TEST(ClassSelectorStarChoicesSettings, TheCountLineGivesOptionsAndPages) {
    struct Case {
        int count;
        const char* line;
    };
    // Six options still fit one page and a seventh starts a second. The larger counts agree with
    // five a page: 7 gives 2 and 45 gives 9, where six a page would give 8. The label does not
    // change for the singular, so one option reads "1 options, 1 pages".
    for (const Case& c : {Case{0, "0 options, 0 pages"}, Case{1, "1 options, 1 pages"}, Case{6, "6 options, 1 pages"},
                          Case{7, "7 options, 2 pages"}, Case{45, "45 options, 9 pages"}}) {
        Editor editor(starConfig(test::numberedStarChoices(c.count)));
        EXPECT_EQ(editor.view->countLine()->text(), c.line);
        // 45 is the limit. Adding stops and the limit line appears at the same count, so the two
        // conditions are exact opposites.
        EXPECT_EQ(editor.view->addButton()->isEnabled(), c.count < 45) << c.count;
        EXPECT_EQ(editor.view->limitLine()->isVisible(), c.count >= 45) << c.count;
        EXPECT_EQ(editor.view->emptyBox()->isVisible(), c.count == 0) << c.count;
        EXPECT_EQ(editor.view->cards().size(), c.count);
    }
}

TEST(ClassSelectorStarChoicesSettings, AnAddedOptionTakesItsSymbolFromTheTrimmedValue) {
    Editor editor(starConfig({}));
    editor.answerDialog([](StarChoiceOptionDialog& dialog) {
        EXPECT_EQ(dialog.deleteButton(), nullptr);
        // The spaces are typed on purpose. The symbol is the first three characters of the trimmed
        // text, "Exc", while the value is stored with its spaces; without the trim the symbol
        // would begin with blanks.
        QTest::keyClicks(dialog.valueField()->plainTextEdit(), "  Excellent  ");
    });
    QTest::mouseClick(editor.view->addButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(editor.reported.size(), 1u);
    const ClassSelectorStarChoiceOption added = editor.options().front();
    EXPECT_EQ(added.symbol, "Exc");
    EXPECT_EQ(added.value, "  Excellent  ");
    EXPECT_EQ(added.id, "star-1b4e28ba-2fa1-4d3b-8e5a-6e2b9c3f0a11");
    // Five characters for "star-" and 36 for the UUID with its hyphens.
    EXPECT_EQ(added.id.size(), 5 + 36);
    EXPECT_EQ(editor.view->cards().size(), 1);
}

TEST(ClassSelectorStarChoicesSettings, EditingAnOptionWithoutASymbolKeepsItEmpty) {
    // The first option has no symbol. Adding derives one from the value, but editing must not, or
    // an option left blank on purpose would gain a symbol on its next save.
    Editor editor(starConfig({option("a", "", "Good"), option("b", "B", "Better")}));
    editor.answerDialog([](StarChoiceOptionDialog& dialog) {
        EXPECT_EQ(dialog.symbolField()->lineEdit()->text(), "");
        // Ctrl+End puts the cursor behind the existing text, so the typed character is appended
        // wherever the cursor started: "Good" becomes "Good!".
        QTest::keyClick(dialog.valueField()->plainTextEdit(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(dialog.valueField()->plainTextEdit(), "!");
    });
    // Return on a card opens its dialog, so editing is covered from the keyboard here and by mouse
    // in the test with the flags off.
    QTest::keyClick(editor.view->cards().at(0), Qt::Key_Return);
    settle();
    EXPECT_EQ(editor.options().at(0).symbol, "");
    EXPECT_EQ(editor.options().at(0).value, "Good!");
    EXPECT_EQ(editor.options().at(0).id, "a") << "replaced in place";
}

TEST(ClassSelectorStarChoicesSettings, IconModeStartsAtCheck) {
    Editor editor(starConfig({}));
    editor.answerDialog([](StarChoiceOptionDialog& dialog) {
        // Nothing is picked after switching modes, so what gets saved is the preselected icon,
        // stored as its id behind the prefix "icon:".
        QTest::mouseClick(dialog.iconModeButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.iconModeOn());
        EXPECT_EQ(dialog.iconId(), "check");
        EXPECT_EQ(dialog.iconTiles().size(), 11);
    });
    QTest::mouseClick(editor.view->addButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(editor.options().front().symbol, "icon:check");
}

TEST(ClassSelectorStarChoicesSettings, AnOverlongSymbolKeepsTheDialogOpen) {
    test::RecordingDesktop desktop;
    test::FixedUuidSource ids;
    // Built directly with no option to edit and never run modally, so no answer has to be
    // registered.
    StarChoiceOptionDialog dialog(std::nullopt, false, desktop, ids);
    QTest::keyClicks(dialog.symbolField()->lineEdit(), "ABCD");
    EXPECT_EQ(dialog.symbolField()->lineEdit()->text(), "ABC") << "the field holds three characters";
    dialog.symbolField()->lineEdit()->clear();
    // The emoji is four bytes in UTF-8 and two UTF-16 code units, but the limit counts it as one
    // character. Emoji, A and B make three, and C is refused; a limit in code units would already
    // have refused B.
    for (const QString& typed : {QString::fromUtf8("\xF0\x9F\x98\x80"), QString("A"), QString("B"), QString("C")})
        dialog.symbolField()->lineEdit()->insert(typed);  // as an input method types them
    // The literal is split because a hex escape swallows all hex digits that follow it, and A and
    // B are hex digits.
    EXPECT_EQ(dialog.symbolField()->lineEdit()->text(), QString::fromUtf8("\xF0\x9F\x98\x80" "AB"))
        << "an emoji counts as one";
}

TEST(ClassSelectorStarChoicesSettings, SymbolSizesFollowTheirLengthInCodeUnits) {
    struct Case {
        const char* symbol;
        double dialog, card;
    };
    // Card sizes are the dialog sizes times 0.82: 28 gives 22.96, 18 gives 14.76 and 14 gives
    // 11.48. Unlike the input limit, the size goes by UTF-16 code units, so the single emoji
    // counts two and gets the size of "AB".
    for (const Case& c : {Case{"A", 28, 22.96}, Case{"AB", 18, 14.76}, Case{"ABC", 14, 11.48},
                          Case{"\xF0\x9F\x98\x80", 18, 14.76}}) {
        StarChoicePreviewBox dialogBox(44, 22, 1.0);
        StarChoicePreviewBox cardBox(40, 18, 0.82);
        dialogBox.setOption(QString::fromUtf8(c.symbol), std::nullopt);
        cardBox.setOption(QString::fromUtf8(c.symbol), std::nullopt);
        EXPECT_DOUBLE_EQ(dialogBox.symbolFontSize(), c.dialog) << c.symbol;
        EXPECT_DOUBLE_EQ(cardBox.symbolFontSize(), c.card) << c.symbol;
    }
}

TEST(ClassSelectorStarChoicesSettings, RemovingTheDefaultOptionClearsTheDefault) {
    Editor editor(starConfig({option("a", "A", "Good"), option("b", "B", "Better")}, "b"));
    EXPECT_EQ(editor.view->defaultDropdown()->displayedText(), "Better");
    // Calls the removal directly, without the card's menu. The default pointed at "b", so it has
    // to become null along with the option; otherwise it would name an option that no longer
    // exists.
    editor.view->removeOption("b");
    settle();
    EXPECT_TRUE(editor.reported.back().defaultValue().is_null());
    EXPECT_EQ(editor.view->defaultDropdown()->displayedText(), "None");
}

TEST(ClassSelectorStarChoicesSettings, ClearingTheEmptyStarColourStoresNull) {
    ClassSelectorFieldConfig config = starConfig({option("a", "A", "Good")});
    config.settings["emptyOutlineColorValue"] = 0xFF2E7D32u;
    // The colour was put in after starConfig had normalized, so the configuration is normalized
    // once more.
    Editor editor(config.normalized());
    QTest::mouseClick(editor.view->emptyStarColor()->field()->noneChip(), Qt::LeftButton);
    settle();
    ASSERT_FALSE(editor.reported.empty());
    // The key has to stay, holding null. This check must come first, because operator[] on a
    // mutable JSON object inserts a null for a missing key and the next line would then pass
    // anyway.
    ASSERT_TRUE(editor.reported.back().settings.contains("emptyOutlineColorValue"));
    EXPECT_TRUE(editor.reported.back().settings["emptyOutlineColorValue"].is_null());
}

TEST(ClassSelectorStarChoicesSettings, WithEveryFlagOffCardsCanOnlyBeEdited) {
    Editor editor(starConfig({option("a", "A", "Good"), option("b", "B", "Better")}), false);
    // Without permission the button is not created at all, unlike at the limit of 45, where it
    // exists but is disabled. The same goes for the card menus below.
    EXPECT_EQ(editor.view->addButton(), nullptr);
    for (StarChoiceCard* card : editor.view->cards()) {
        EXPECT_EQ(card->menu(), nullptr);
        EXPECT_FALSE(card->handleActive());
    }
    editor.answerDialog([](StarChoiceOptionDialog& dialog) {
        EXPECT_EQ(dialog.deleteButton(), nullptr);
        QTest::keyClick(dialog.valueField()->plainTextEdit(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(dialog.valueField()->plainTextEdit(), "+");
    });
    // A plain click still opens the dialog, so editing depends on none of the three flags; the
    // dialog merely lacks its delete button.
    QTest::mouseClick(editor.view->cards().at(1), Qt::LeftButton);
    settle();
    EXPECT_EQ(editor.options().at(1).value, "Better+");
    EXPECT_EQ(editor.options().size(), 2);
}

TEST(ClassSelectorStarChoicesSettings, OneOptionDimsTheHandleAndReorderMovesToTheFinalPlace) {
    Editor one(starConfig({option("a", "A", "Good")}));
    // A single option has nowhere to move, so its handle is inactive although reordering is
    // allowed.
    EXPECT_FALSE(one.view->cards().front()->handleActive());

    Editor three(starConfig({option("a", "A", "1"), option("b", "B", "2"), option("c", "C", "3")}));
    EXPECT_TRUE(three.view->cards().front()->handleActive());
    // The second argument is the index the option ends up at, counted after it has been taken out:
    // a, b, c becomes b, c, a. Read as "insert before index 2" it would give b, a, c.
    three.view->reorder(0, 2);
    settle();
    QStringList ids;
    for (const ClassSelectorStarChoiceOption& o : three.options()) ids << o.id;
    EXPECT_EQ(ids, (QStringList{"b", "c", "a"}));
}

}  // namespace
}  // namespace class_selector_star_choices_settings_test
}  // namespace sk
