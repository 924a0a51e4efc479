/*
 * Layout strings are turned into field lists, passed through buildFormFlowPages, and the resulting
 * pages are flattened to one string that each table row compares with its expected text. The rows
 * pin where pages and sections begin, while the standalone tests after them look at what the
 * flattened string leaves out: descriptions, headings and the fields' own contents. Because ids
 * and labels carry list positions, a title "L1" or a field id "1" in an expected string points
 * back to the letter at index 1 of the layout.
 */
#include "domain/schema/form_flow_pages.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_flow_pages_test {
namespace {

// A field list written as letters: 'P' a page break, 'S' a section marker, 't' a text field.
// Markers are labelled and fields named by their position in the list.
QList<FormField> fieldsOf(const char* layout) {
    QList<FormField> fields;
    for (int i = 0; layout[i] != '\0'; ++i) {
        FormField field;
        field.id = QString::number(i);
        // Every letter other than 'P' and 'S' falls through to a text field, so a mistyped layout
        // letter yields a field and not an error.
        field.type = layout[i] == 'P'   ? FormFieldType::pageBreak
                     : layout[i] == 'S' ? FormFieldType::section
                                        : FormFieldType::textInput;
        field.label = QStringLiteral("L%1").arg(i);
        fields.push_back(field);
    }
    return fields;
}

// Each page as "id[title]{section|section}", a section as "id[title]*(field ids)" with "*" for an
// explicit section.
QString describe(const QList<FormFlowPage>& pages) {
    QStringList described;
    for (const FormFlowPage& page : pages) {
        QStringList sections;
        for (const FormFlowSection& section : page.sections) {
            // An absent title and an empty one both print as "[]", so rows cannot tell them apart;
            // the trimming test checks has_value() for that.
            QStringList ids;
            for (const FormField& field : section.fields) ids << field.id;
            sections << section.id + QLatin1Char('[') + section.title.value_or(QString()) + QLatin1Char(']') +
                            (section.isExplicit ? QStringLiteral("*") : QString()) + QLatin1Char('(') +
                            ids.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        described << page.id + QLatin1Char('[') + page.title.value_or(QString()) + QStringLiteral("]{") +
                         sections.join(QLatin1Char('|')) + QLatin1Char('}');
    }
    return described.join(QLatin1Char(' '));
}

struct FlowCase {
    const char* name;
    const char* layout;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in FlowCase's namespace for
// failures to show the row name.
void PrintTo(const FlowCase& row, std::ostream* out) { *out << row.name; }

class FormFlowPagesTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FormFlowPagesTest, CutsPagesAndSections) {
    const FlowCase& c = GetParam();
    EXPECT_EQ(describe(buildFormFlowPages(fieldsOf(c.layout))).toStdString(), c.expected);
}

// A page holds at least one section, even for an empty layout, and section numbers restart on each
// page. A break at the very start titles page-0, but in "PPt" the second break opens page-1 and
// leaves page-0 with an empty section. In "SPt" the section marker already occupies page-0, so the
// break opens page-1. Row names become test name suffixes, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FormFlowPagesTest,
    ::testing::Values(
        FlowCase{"Empty", "", "page-0[]{page-0-section-0[]()}"},
        FlowCase{"OpeningBreakTitlesFirstPage", "Pt", "page-0[L0]{page-0-section-0[](1)}"},
        FlowCase{"BreakAfterField", "tPt",
                 "page-0[]{page-0-section-0[](0)} page-1[L1]{page-1-section-0[](2)}"},
        FlowCase{"OpeningSectionTakesFirstSection", "St", "page-0[]{page-0-section-0[L0]*(1)}"},
        FlowCase{"SectionAfterFields", "tSt", "page-0[]{page-0-section-0[](0)|page-0-section-1[L1]*(2)}"},
        FlowCase{"SectionAfterEmptySection", "SSt",
                 "page-0[]{page-0-section-0[L0]*()|page-0-section-1[L1]*(2)}"},
        FlowCase{"BreakThenSection", "PSt", "page-0[L0]{page-0-section-0[L1]*(2)}"},
        FlowCase{"SectionBeforeOpeningBreak", "SPt",
                 "page-0[]{page-0-section-0[L0]*()} page-1[L1]{page-1-section-0[](2)}"},
        FlowCase{"TrailingBreak", "tP", "page-0[]{page-0-section-0[](0)} page-1[L1]{page-1-section-0[]()}"},
        FlowCase{"ConsecutiveBreaks", "tPPt",
                 "page-0[]{page-0-section-0[](0)} page-1[L1]{page-1-section-0[]()} "
                 "page-2[L2]{page-2-section-0[](3)}"},
        FlowCase{"TwoOpeningBreaks", "PPt",
                 "page-0[L0]{page-0-section-0[]()} page-1[L1]{page-1-section-0[](2)}"},
        FlowCase{
            "SectionsOnLaterPage", "tPtSt",
            "page-0[]{page-0-section-0[](0)} page-1[L1]{page-1-section-0[](2)|page-1-section-1[L3]*(4)}"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(FormFlowPages, MarkerTextsAreTrimmedAndBlankOnesAbsent) {
    QList<FormField> fields = fieldsOf("PS");
    fields[0].label = QStringLiteral("  Week 1  ");
    // The no-break space counts as whitespace too, so this description ends up absent.
    fields[0].description = QStringLiteral("\u00A0 ");
    fields[1].label = QStringLiteral("   ");
    fields[1].description = QStringLiteral(" Notes ");
    const QList<FormFlowPage> pages = buildFormFlowPages(fields);
    // Stops the test here on a wrong count, since pages[0] below would be out of range on an empty
    // list.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].title, QStringLiteral("Week 1"));
    EXPECT_FALSE(pages[0].description.has_value());
    const FormFlowSection& section = pages[0].sections[0];
    EXPECT_FALSE(section.title.has_value());
    EXPECT_EQ(section.description, QStringLiteral("Notes"));
    EXPECT_TRUE(section.hasHeading());
}

TEST(FormFlowPages, HeadingNeedsText) {
    FormFlowSection section;
    EXPECT_FALSE(section.hasHeading());
    // Set directly, without the trimming done by buildFormFlowPages, so hasHeading() itself has to
    // ignore blank text.
    section.title = QStringLiteral(" ");
    EXPECT_FALSE(section.hasHeading());
    section.description = QStringLiteral("x");
    EXPECT_TRUE(section.hasHeading());
}

TEST(FormFlowPages, KeepsTheFieldsWhole) {
    QList<FormField> fields = fieldsOf("tt");
    // A changed type and non-empty options make a dropped member show up in the whole-list
    // comparison below.
    fields[1].type = FormFieldType::number;
    fields[1].options = Json::parse(R"({"min":1})");
    const QList<FormFlowPage> pages = buildFormFlowPages(fields);
    EXPECT_EQ(pages[0].sections[0].fields, fields);
}

}  // namespace
}  // namespace form_flow_pages_test
}  // namespace sk
