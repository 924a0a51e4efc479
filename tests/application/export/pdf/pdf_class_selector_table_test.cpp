/*
 * Checks the column widths of the class selector table and the dash handling of its cell text.
 * Widths come in two steps: fixed columns take theirs off the usable width, then the rest is
 * shared by weight. The weights depend on whether the block has a configuration and a note column.
 */
#include "application/export/pdf/pdf_class_selector_table.h"

#include "application/export/pdf/pdf_field_blocks.h"

#include <gtest/gtest.h>

namespace sk {
namespace pdf_class_selector_table_test {
namespace {

using Kind = ReportClassSelectorColumnKind;

// A block without a config stands for a legacy table, which changes the weights but not the fixed
// width of the number column.
ReportClassSelectorBlock blockOf(QList<ReportClassSelectorColumn> columns, bool withConfig) {
    ReportClassSelectorBlock block;
    block.field.type = FormFieldType::classSelector;
    block.columns = std::move(columns);
    if (withConfig) block.config = ClassSelectorFieldConfig{};
    return block;
}

TEST(PdfClassSelectorTableTest, FixedColumnsKeepTheirWidthAndWeightedOnesShareTheRest) {
    const ReportClassSelectorColumn number{"rowNumber", "No.", Kind::rowNumber};
    const ReportClassSelectorColumn name{"studentName", "Name", Kind::studentName};
    const ReportClassSelectorColumn code{"studentCode", "ID", Kind::studentCode};
    const ReportClassSelectorColumn answer{"field", "Answer", Kind::fieldValue};
    const ReportClassSelectorColumn note{"note", "Note", Kind::note};
    struct Case {
        QList<ReportClassSelectorColumn> columns;
        bool withConfig;
        std::vector<double> widths;
    };
    // The 0.8 is taken once between neighbouring columns, so three columns lose 2 x 0.8 and have
    // 481.88 to share after the fixed 30. In the first row the name weighs 3.6 and the other two
    // 1.8 each: 3.6 x 66.8167 = 240.54. The last row has a second fixed column of 54, which leaves
    // 427.08 for 5.2 units.
    const Case cases[] = {
        // 515.28 - 1.8 - 3 x 0.8 = 511.08; 30 fixed; 7.2 units of 66.8167.
        {{number, name, answer, note}, true, {30, 240.54, 120.27, 120.27}},
        // Without a note column the answer weighs 1.6: 481.88 / 5.2 units.
        {{number, name, answer}, true, {30, 333.6092, 148.2708}},
        // A legacy table (no configuration) weighs every other column 1.6.
        {{number, name, answer, note}, false, {30, 254.6894, 113.1953, 113.1953}},
        {{number, name, code, answer}, true, {30, 295.6708, 54, 131.4092}},
    };
    for (const Case& row : cases) {
        const ClassSelectorPdfTableLayout layout = resolveClassSelectorPdfTableLayout(blockOf(row.columns, row.withConfig), 515.28);
        ASSERT_EQ(layout.widths.size(), row.widths.size());
        // The expected widths are rounded to four decimals, hence the tolerance.
        for (std::size_t i = 0; i < row.widths.size(); ++i) EXPECT_NEAR(layout.widths[i], row.widths[i], 0.001) << i;
    }
}

TEST(PdfClassSelectorTableTest, TableCellsPrintEmDashesAsHyphens) {
    // The en dash stays as it is; just the em dash is replaced.
    EXPECT_EQ(sanitizePdfText(QStringLiteral("7 \u2014 good \u2013 ok")), QStringLiteral("7 - good \u2013 ok"));
}

}  // namespace
}  // namespace pdf_class_selector_table_test
}  // namespace sk
