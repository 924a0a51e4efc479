#include "ui/fields/body/form_field_non_data_preview.h"

#include "support/form_field_fixture.h"
#include "ui/colour/scheme_colors.h"
#include "ui/fields/body/divider_line_preview.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace form_field_non_data_preview_test {
namespace {

using test::fieldWithOptions;

// A label that is absent and one that is blank are different inputs here: std::nullopt leaves the
// field without a label, while QString("  ") sets one made of spaces. The tests use both to show
// that they end in the same title.
FormField markerField(FormFieldType type, const char* options = "{}", std::optional<QString> label = std::nullopt,
                      std::optional<QString> description = std::nullopt) {
    FormField field = fieldWithOptions(type, options);
    field.label = std::move(label);
    field.description = std::move(description);
    return field;
}

// Collects the texts by walking the widget tree, so the expected lists depend on the order in
// which the preview creates its labels. Hidden labels are collected too, so an empty result means
// that no label exists at all.
QStringList shownTexts(const QWidget& view) {
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>()) texts.append(label->text());
    return texts;
}

// The preview laid out at a card's inner width.
struct ShownPreview {
    // The height comes from the size hint, and the events are processed before the constructor
    // returns, so a test can read the view as already shown and laid out.
    explicit ShownPreview(FormField field, int width = 400) : view(std::move(field)) {
        view.resize(width, view.sizeHint().height());
        view.show();
        QApplication::processEvents();
    }
    FormFieldNonDataPreview view;
};

TEST(FormFieldNonDataPreview, TitlesAMarkerByItsLabelOrItsKind) {
    struct Case {
        FormFieldType type;
        std::optional<QString> label;
        QString title;
    };
    for (const Case& row : {
             Case{FormFieldType::pageBreak, std::nullopt, "Untitled Page"},
             Case{FormFieldType::pageBreak, QString("   "), "Untitled Page"},
             Case{FormFieldType::section, std::nullopt, "Untitled Section"},
             Case{FormFieldType::section, QString(" Part B "), "Part B"},
             Case{FormFieldType::sectionHeader, std::nullopt, ""},
             Case{FormFieldType::sectionHeader, QString("Marks"), "Marks"},
         }) {
        // A title of blanks counts as none, and a real one is trimmed, so " Part B " gives "Part
        // B". A section header has no fallback title: without a label its title is the empty
        // string.
        EXPECT_EQ(FormFieldNonDataPreview::markerTitle(markerField(row.type, "{}", row.label)), row.title)
            << formFieldTypeName(row.type).toStdString();
    }
}

TEST(FormFieldNonDataPreview, APageBreakSaysWhatItDoesToTheFieldsBelow) {
    // The labels come as kind, title, description and note. The missing label gives the fallback
    // title, and the description loses its outer blanks.
    const ShownPreview shown(markerField(FormFieldType::pageBreak, "{}", std::nullopt, QString(" Term 2 ")));
    EXPECT_EQ(shownTexts(shown.view), QStringList({"Page", "Untitled Page", "Term 2",
                                                   "Fields below start a new page during filling and PDF export."}));
}

TEST(FormFieldNonDataPreview, ASectionHeaderWithoutLabelOrDescriptionShowsNothing) {
    const ShownPreview shown(markerField(FormFieldType::sectionHeader, "{}", QString(" "), QString("  ")));
    EXPECT_TRUE(shownTexts(shown.view).isEmpty());
    // A height of zero matters as well as the missing labels, since otherwise an empty header
    // would still take up room in the form.
    EXPECT_EQ(shown.view.sizeHint().height(), 0);
}

TEST(FormFieldNonDataPreview, ASpacerShowsItsCleanedHeightForThePdfOnly) {
    struct Case {
        const char* options;
        QString text;
    };
    // A height of 2 is raised to 5 and 90 is lowered to 35, while 12.6 is rounded to 13. Text that
    // is no number and a missing height both give 20.
    for (const Case& row : {Case{R"({"height": 2})", "Spacer: 5 px"}, Case{R"({"height": "abc"})", "Spacer: 20 px"},
                            Case{R"({"height": 12.6})", "Spacer: 13 px"}, Case{"{}", "Spacer: 20 px"},
                            Case{R"({"height": 90})", "Spacer: 35 px"}}) {
        const ShownPreview shown(markerField(FormFieldType::spacer, row.options));
        EXPECT_EQ(shownTexts(shown.view), QStringList({row.text, "PDF only"})) << row.options;
    }
}

TEST(FormFieldNonDataPreview, ATypeThatIsNoMarkerShowsInvalidValue) {
    for (FormFieldType type : {FormFieldType::statistics, FormFieldType::textInput}) {
        const ShownPreview shown(markerField(type));
        EXPECT_EQ(shownTexts(shown.view), QStringList({"Invalid value"}));
    }
}

TEST(FormFieldNonDataPreview, TextsFromTheTemplateAreNeverReadAsMarkup) {
    const ShownPreview shown(markerField(FormFieldType::section, "{}", QString("<b>Part</b> B")));
    // A QLabel left on its default format detects markup by itself and would show "Part" in bold,
    // so the format is checked on each label besides the text.
    for (const QLabel* label : shown.view.findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(shownTexts(shown.view).contains("<b>Part</b> B"));
}

TEST(FormFieldNonDataPreview, SpeaksMalayAndFollowsALanguageChange) {
    TextSetInstaller texts;
    // None of these fields has a label or description, so every text shown comes from the
    // installed language. The previews are built before the switch to Malay, which proves that
    // existing labels are rewritten.
    const ShownPreview section(markerField(FormFieldType::section));
    const ShownPreview page(markerField(FormFieldType::pageBreak));
    const ShownPreview spacer(markerField(FormFieldType::spacer, R"({"height": 2})"));
    const ShownPreview statistics(markerField(FormFieldType::statistics));
    texts.use(AppLocale::bahasaMelayu);
    QApplication::processEvents();
    EXPECT_EQ(shownTexts(section.view),
              QStringList({"Seksyen", "Seksyen Tanpa Tajuk",
                           "Medan di bawah memulakan seksyen baharu dan halaman PDF baharu."}));
    EXPECT_EQ(shownTexts(page.view), QStringList({"Halaman", "Halaman Tanpa Tajuk",
                                                  "Medan di bawah memulakan halaman baharu semasa mengisi dan eksport PDF."}));
    EXPECT_EQ(shownTexts(spacer.view), QStringList({"Ruang: 5 px", "PDF sahaja"}));
    EXPECT_EQ(shownTexts(statistics.view), QStringList({"Nilai tidak sah"}));
}

TEST(DividerLinePreview, LaysTheLineOutByLengthAndAlignment) {
    struct Case {
        std::optional<double> length;
        const char* alignment;
        DividerLineSpan span;
    };
    // In a width of 400, a line of 120 set to the right runs from 400 - 120 = 280 to 400, and a
    // centred one starts at (400 - 120) / 2 = 140. "middle" means the same as "center". A length
    // that is missing, zero, negative or at least the full width gives the whole width, whatever
    // the alignment.
    for (const Case& row : {
             Case{120, "right", {280, 400}},
             Case{120, "left", {0, 120}},
             Case{120, "center", {140, 260}},
             Case{120, "middle", {140, 260}},
             Case{500, "right", {0, 400}},
             Case{400, "left", {0, 400}},
             Case{0, "right", {0, 400}},
             Case{-30, "left", {0, 400}},
             Case{std::nullopt, "right", {0, 400}},
         }) {
        EXPECT_EQ(dividerLineSpan(400, row.length, QString::fromLatin1(row.alignment)), row.span)
            << row.length.value_or(-1) << " " << row.alignment;
    }
}

TEST(DividerLinePreview, ReadsItsOptionsAndDrawsAtMost24PxThick) {
    struct Case {
        const char* options;
        double thickness;
        std::optional<QRgb> color;  // none: the theme's divider colour
        DividerLineSpan span;
    };
    // Values of the wrong kind fall back one by one: the thickness "2" is text and gives 1, and
    // the length "120" gives the full width. A negative thickness becomes 0 and 900 is cut to 24.
    // "#ff8800" has no alpha and becomes opaque, while "0xffff8800" brings its own.
    for (const Case& row : {
             Case{R"({"length": 120, "alignment": "right", "color": "#ff8800"})", 1, 0xFFFF8800, {280, 400}},
             Case{R"({"color": "0xffff8800", "thickness": 3})", 3, 0xFFFF8800, {0, 400}},
             Case{R"({"color": "blue", "thickness": -4})", 0, std::nullopt, {0, 400}},
             Case{R"({"color": "0XFF0000", "thickness": 900})", 24, std::nullopt, {0, 400}},
             Case{R"({"color": 16711680, "thickness": "2", "length": "120", "alignment": 5})", 1, std::nullopt,
                  {0, 400}},
         }) {
        DividerLinePreview line(fieldWithOptions(FormFieldType::divider, row.options));
        // Sets just the width and passes the widget's own height back, so the height check below
        // still measures what the preview chose.
        line.resize(400, line.height());
        EXPECT_EQ(line.thickness(), row.thickness) << row.options;
        EXPECT_EQ(line.height(), static_cast<int>(std::ceil(row.thickness))) << row.options;
        EXPECT_EQ(line.span(), row.span) << row.options;
        if (row.color) {
            EXPECT_EQ(line.drawnColor().rgba(), *row.color) << row.options;
        }
        else EXPECT_EQ(line.drawnColor(), SchemeColors::of(&line).outlineVariant) << row.options;
    }
}

TEST(FormFieldNonDataPreview, EachMarkerLooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        // The theme and language are installed before the widgets are built and, being declared
        // first, are removed after the page is destroyed.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        QWidget page;
        page.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(16);
        // The layout gives each preview to the page as its parent, so the page deletes them at the
        // end of the round.
        column->addWidget(new FormFieldNonDataPreview(
            markerField(FormFieldType::sectionHeader, "{}", QString("Attendance"), QString("Morning roll call"))));
        column->addWidget(new FormFieldNonDataPreview(markerField(FormFieldType::section)));
        column->addWidget(new FormFieldNonDataPreview(
            markerField(FormFieldType::pageBreak, "{}", QString("Term 2"), QString("Marks after the break"))));
        column->addWidget(new FormFieldNonDataPreview(markerField(FormFieldType::divider, R"({"thickness": 2})")));
        column->addWidget(new FormFieldNonDataPreview(markerField(
            FormFieldType::divider, R"({"thickness": 4, "length": 120, "alignment": "right", "color": "#ff8800"})")));
        column->addWidget(new FormFieldNonDataPreview(markerField(FormFieldType::spacer, R"({"height": 24})")));
        column->addWidget(new FormFieldNonDataPreview(markerField(FormFieldType::statistics)));
        // The page is 432 wide so that, after two margins of 16, each preview gets 400, the same
        // width as in the tests above.
        page.resize(432, page.sizeHint().height());
        page.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(page.grab().toImage(), "form_field_non_data_preview", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace form_field_non_data_preview_test
}  // namespace sk
