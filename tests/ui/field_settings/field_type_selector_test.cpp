/*
 * Checks the selector that offers the field types as chips, from the chip list and its tooltips up
 * to the modal dialog and its looks. The chip tests build a FieldTypeSelector directly from a
 * reason callback and a set of disabled types. The answer tests go through showFieldTypeSelector,
 * where a RecordingDesktop runs a scripted action in place of a user and the outcome comes back as
 * a type or nullopt. Other tests cover the panel's size and the builder's rule of one class
 * selector.
 */
#include "ui/field_settings/field_type_selector.h"

#include "ui/field_settings/field_type_categories.h"
#include "ui/field_settings/field_type_chip.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/popover/popover_window.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace sk {
namespace field_type_selector_test {
namespace {

// The callback owns its map but only points at asked, so the counter has to outlive it. A type
// absent from the map gives nullopt, while a blank text is passed on as it stands, which lets a
// test tell the two apart.
FieldTypeDisabledReason reasonsOf(std::map<FormFieldType, QString> reasons, int* asked = nullptr) {
    return [reasons = std::move(reasons), asked](FormFieldType type) -> std::optional<QString> {
        if (asked) ++*asked;
        const auto found = reasons.find(type);
        return found == reasons.end() ? std::nullopt : std::optional<QString>(found->second);
    };
}

// The plain text a tooltip shows.
QString shownToolTip(const QString& toolTip) {
    // Reading the tooltip as HTML undoes any escaping, so an escaped tag comes back as its
    // characters, whereas a live tag would vanish from the plain text.
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

TEST(FieldTypeSelector, OffersEveryTypeOnceInItsCategoryOrder) {
    FieldTypeSelector selector({}, {});
    std::vector<FormFieldType> shown;
    for (const FieldTypeChip* chip : selector.chips()) shown.push_back(chip->type());
    std::vector<FormFieldType> expected;
    for (const FieldTypeCategory category : kFieldTypeCategories)
        expected.insert(expected.end(), fieldTypesOf(category).begin(), fieldTypesOf(category).end());
    EXPECT_EQ(shown, expected);
    // Equality with the sorted copy fails on a missing type and on a duplicate alike. It relies on
    // kAllFormFieldTypes being in ascending enum order.
    std::vector<FormFieldType> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, std::vector<FormFieldType>(kAllFormFieldTypes.begin(), kAllFormFieldTypes.end()));
    // The expected order comes from fieldTypesOf itself, so a change there could move both sides
    // together; the two ends are therefore pinned by value.
    EXPECT_EQ(shown.front(), FormFieldType::textInput);
    EXPECT_EQ(shown.back(), FormFieldType::spacer);
}

TEST(FieldTypeSelector, NamesFollowTheLanguage) {
    struct Case {
        FormFieldType type;
        const char* english;
        const char* malay;
    };
    const Case cases[] = {{FormFieldType::radioGroup, "Radio Group", "Butang Radio"},
                          {FormFieldType::dateTime, "Date & Time", "Tarikh & Masa"},
                          {FormFieldType::pageBreak, "Page", "Halaman"},
                          {FormFieldType::classesDropdown, "Classes Dropdown", "Dropdown Kelas"},
                          {FormFieldType::checkbox, "Checkbox", "Kotak Tanda"}};
    TextSetInstaller texts;
    for (const bool malay : {false, true}) {
        texts.use(test::localeOf(malay));
        for (const Case& row : cases) EXPECT_EQ(fieldTypeChipName(row.type), malay ? row.malay : row.english);
        EXPECT_EQ(fieldTypeCategoryTitle(FieldTypeCategory::layout), malay ? "Susun Atur" : "Layout");
        // Built anew in each round, after the text set is in use, so its chip and close button
        // take that language.
        FieldTypeSelector selector({}, {});
        EXPECT_EQ(selector.chip(FormFieldType::fileAndImages)->text(), malay ? "Fail & Imej" : "File & Images");
        EXPECT_EQ(selector.closeButton()->toolTip(), malay ? "Tutup" : "Close");
    }
}

TEST(FieldTypeSelector, OnlyDisabledChipsWithAReasonHaveATooltip) {
    struct Case {
        std::optional<QString> reason;
        bool disabled;
        const char* shown;  // the tooltip's text; "" for none
    };
    // Blank text counts as no reason, and a reason on an enabled chip stays hidden. The last row
    // wants the tag and the ampersand shown as typed, with the outer spaces kept.
    const Case cases[] = {
        {std::nullopt, true, ""},
        {"   ", true, ""},
        {"Only one Class Selector is allowed per form.", false, ""},
        {"Only one Class Selector is allowed per form.", true, "Only one Class Selector is allowed per form."},
        {" <b>Busy</b> & full ", true, " <b>Busy</b> & full "},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.reason.value_or("(none)").toStdString());
        std::map<FormFieldType, QString> reasons;
        if (row.reason) reasons[FormFieldType::classSelector] = *row.reason;
        int asked = 0;
        QSet<FormFieldType> disabled;
        if (row.disabled) disabled.insert(FormFieldType::classSelector);
        FieldTypeSelector selector(reasonsOf(reasons, &asked), disabled);
        // The counter is read straight after construction: one call for each type, made even when
        // nothing is disabled.
        EXPECT_EQ(asked, 24) << "the reason is asked for every type";
        const FieldTypeChip* chip = selector.chip(FormFieldType::classSelector);
        EXPECT_EQ(chip->isEnabled(), !row.disabled);
        EXPECT_EQ(chip->toolTip().isEmpty(), QString(row.shown).isEmpty());
        if (!chip->toolTip().isEmpty()) {
            EXPECT_EQ(shownToolTip(chip->toolTip()), row.shown);
        }
        for (const FieldTypeChip* other : selector.chips()) {
            if (other != chip) {
                EXPECT_TRUE(other->isEnabled() && other->toolTip().isEmpty());
            }
        }
    }
}

// The selector opened over a window, worked by `act` while it is shown.
struct SelectorRun {
    test::PopoverWindow screen{QSize(800, 700)};
    test::RecordingDesktop desktop;

    std::optional<FormFieldType> run(const std::function<void(FieldTypeSelectorDialog&)>& act,
                                     QSet<FormFieldType> disabled = {}) {
        // The action holds act by reference, which works because the modal is answered inside the
        // showFieldTypeSelector call below, while act is still alive.
        desktop.answerModal([&act](QDialog& dialog) {
            dialog.show();
            // Qt reports a focus widget only in the active window, and the keyboard test sends its
            // keys to that widget.
            QApplication::setActiveWindow(&dialog);
            QApplication::processEvents();
            act(static_cast<FieldTypeSelectorDialog&>(dialog));
            return dialog.result();
        });
        return showFieldTypeSelector(&screen.window, desktop, reasonsOf({}), disabled);
    }
};

TEST(FieldTypeSelector, AChipChosenByKeyboardOrMouseIsTheAnswer) {
    SelectorRun keyboard;
    EXPECT_EQ(keyboard.run([](FieldTypeSelectorDialog& dialog) {
        EXPECT_EQ(QApplication::focusWidget(), dialog.selector()->chip(FormFieldType::textInput));
        // The focus widget is looked up on each pass because Tab moves it: three steps from the
        // first chip reach the fourth, slider.
        for (int step = 0; step < 3; ++step) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }),
              FormFieldType::slider);
    EXPECT_EQ(keyboard.desktop.asked().front().dialogClass, "sk::FieldTypeSelectorDialog");

    SelectorRun mouse;
    EXPECT_EQ(mouse.run([](FieldTypeSelectorDialog& dialog) {
        QTest::mouseClick(dialog.selector()->chip(FormFieldType::image), Qt::LeftButton);
    }),
              FormFieldType::image);
}

// Each way must end in nullopt. The point (10, 10) lies outside the panel, which keeps 50 from the
// edges. A click on a disabled chip must give no answer, so Escape follows to close the dialog.
TEST(FieldTypeSelector, ClosingAnyOtherWayGivesNoType) {
    const std::function<void(FieldTypeSelectorDialog&)> ways[] = {
        [](FieldTypeSelectorDialog& dialog) { QTest::mouseClick(dialog.selector()->closeButton(), Qt::LeftButton); },
        [](FieldTypeSelectorDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](FieldTypeSelectorDialog& dialog) { QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(10, 10)); },
        [](FieldTypeSelectorDialog& dialog) {
            QTest::mouseClick(dialog.selector()->chip(FormFieldType::classSelector), Qt::LeftButton);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
    };
    for (const auto& way : ways) {
        SelectorRun run;
        EXPECT_EQ(run.run(way, {FormFieldType::classSelector}), std::nullopt);
    }
}

TEST(FieldTypeSelector, ThePanelKeepsFiftyFromTheEdgesAndIsAtMostFiveHundredWide) {
    struct Case {
        QSize window;
        int width;
        bool scrolls;
    };
    // The width is the window's less 50 on both sides, held between 0 and 500: 800 leaves 700, cut
    // to 500; 560 leaves 460; 80 leaves -20, so 0. A height of 360 leaves 260, too little for the
    // content, so the panel scrolls.
    const Case cases[] = {{{800, 900}, 500, false}, {{560, 900}, 460, false}, {{800, 360}, 500, true}, {{80, 400}, 0, true}};
    for (const Case& row : cases) {
        test::PopoverWindow screen(row.window);
        FieldTypeSelectorDialog dialog({}, {}, &screen.window);
        dialog.show();
        QApplication::processEvents();
        const QRect panel = dialog.panelGeometry();
        EXPECT_EQ(panel.width(), row.width) << row.window.width();
        EXPECT_GE(panel.left(), row.width ? 50 : 0);
        EXPECT_GE(panel.top(), 50);
        // QRect::bottom() is top + height - 1, hence the added one.
        EXPECT_LE(panel.bottom() + 1, row.window.height() - 50);
        // A panel that fills the whole available height is taken as one that scrolls.
        EXPECT_EQ(panel.height() == row.window.height() - 100, row.scrolls) << row.window.height();
    }
}

// The two builder functions are checked as a pair: the set that disables the chip and the text
// that explains it must both follow the presence of a class selector among the fields.
TEST(FieldTypeSelector, TheBuilderAllowsOneClassSelector) {
    FormField selector;
    selector.type = FormFieldType::classSelector;
    FormField text;
    const QList<FormField> without{text};
    const QList<FormField> with{text, selector};
    EXPECT_TRUE(builderDisabledFieldTypes(without).isEmpty());
    EXPECT_EQ(builderDisabledFieldTypeReason(FormFieldType::classSelector, without), std::nullopt);
    EXPECT_EQ(builderDisabledFieldTypes(with), QSet<FormFieldType>{FormFieldType::classSelector});
    EXPECT_EQ(builderDisabledFieldTypeReason(FormFieldType::textInput, with), std::nullopt);
    TextSetInstaller texts;
    for (const bool malay : {false, true}) {
        texts.use(test::localeOf(malay));
        EXPECT_EQ(builderDisabledFieldTypeReason(FormFieldType::classSelector, with),
                  malay ? "Hanya satu Pemilih Kelas dibenarkan bagi setiap borang."
                        : "Only one Class Selector is allowed per form.");
    }
}

class FieldTypeSelectorLook : public ::testing::TestWithParam<test::Look> {};

TEST_P(FieldTypeSelectorLook, TheSelectorLooksAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    test::PopoverWindow screen(QSize(700, 900));
    FieldTypeSelectorDialog dialog(reasonsOf({{FormFieldType::classSelector, "Only one Class Selector is allowed per form."}}),
                                   {FormFieldType::classSelector}, &screen.window);
    dialog.show();
    QApplication::processEvents();
    // The panel is the selector's parent, so the grab leaves out the dialog around it.
    QWidget* panel = dialog.selector()->parentWidget();
    EXPECT_TRUE(test::matchesThemedReference(panel->grab().toImage(), QStringLiteral("field_type_selector"), look.dark,
                                             look.malay));
}

INSTANTIATE_TEST_SUITE_P(AllLooks, FieldTypeSelectorLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace field_type_selector_test
}  // namespace sk
