/*
 * Checks the functions that turn a form's fields into outline rows, read a form's route and label
 * a table form. Small helpers build fields and panel states, and the rows that come back are
 * written out as one line of text each, so a case in the table is a state, a narrow flag and the
 * expected lines. Separate tests cover the numbering past nine and the accents, which the lines do
 * not show. No widgets are involved.
 */
#include "ui/panels/form_outline_rows.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace sk {
namespace form_outline_rows_test {
namespace {

// A null label or description leaves that member of the field as constructed, so a test can tell a
// field without a label from one with a given text.
FormField fieldOf(const char* id, FormFieldType type, const char* label = nullptr, const char* description = nullptr) {
    FormField field;
    field.id = QString::fromLatin1(id);
    field.type = type;
    if (label) field.label = QString::fromUtf8(label);
    if (description) field.description = QString::fromUtf8(description);
    return field;
}
FormField text(const char* id, const char* label = nullptr) { return fieldOf(id, FormFieldType::textInput, label); }
FormField page(const char* id, const char* label = nullptr) { return fieldOf(id, FormFieldType::pageBreak, label); }

// The mode stays at the state's default, and the outlines built from it below have no preview row.
FormSubpagePanelState builderWith(const QList<FormField>& fields) {
    FormSubpagePanelState state;
    state.fields = fields;
    return state;
}

// A row in one line: "label | supporting text | type", "-" for no supporting text, "(off)" when
// disabled and "(selected)" when selected.
QString lineOf(const FormOutlineRow& row) {
    // The "-" stands for a missing value alone; an empty supporting text would leave nothing
    // between the bars and fail the comparison.
    QString line = row.label + " | " + row.supportingText.value_or("-") + " | " + row.typeLabel;
    if (!row.enabled) line += " (off)";
    if (row.selected) line += " (selected)";
    return line;
}
QStringList linesOf(const std::vector<FormOutlineRow>& rows) {
    QStringList lines;
    for (const FormOutlineRow& row : rows) lines << lineOf(row);
    return lines;
}

QList<FormField> tenTexts() {
    QList<FormField> fields;
    for (int i = 1; i <= 10; ++i) {
        FormField field = text("t");
        // Replaces the shared id "t", so the ten fields are told apart as t1 to t10.
        field.id = QStringLiteral("t%1").arg(i);
        fields << field;
    }
    return fields;
}

// One row of the table: the state and the narrow flag go into buildFormOutlineRows(), and its
// result has to equal the lines in rows.
struct RowsCase {
    const char* name;
    FormSubpagePanelState state;
    bool narrow;
    QStringList rows;
};

FormSubpagePanelState withSelection(FormSubpagePanelState state, const char* entryId) {
    // An entry id is a kind, a colon and the id within it, such as "field:b", "page:p1" or
    // "preview:pdf-preview". The state is taken by value, so the caller's stays unselected.
    state.selectedEntryId = QString::fromLatin1(entryId);
    return state;
}
FormSubpagePanelState fillWith(const QList<FormField>& fields, bool previewAvailable) {
    // In fill mode the provisional state brings the preview entry with it, even for an empty list
    // of fields; the flag decides whether that entry is enabled.
    FormSubpagePanelState state = provisionalOutlineState(FormSubpagePanelMode::fill, fields);
    state.isPreviewAvailable = previewAvailable;
    return state;
}

// The page break comes after A, so A is alone on the first page and B and C are on the second.
const QList<FormField> kTwoPagesOfFields = {text("a", "A"), page("p1"), text("b", "B"), text("c", "C")};

TEST(FormOutlineRows, ShowTheTextsAndMarksTheTableGives) {
    // A break that opens the form starts page 1, so p1 to p4 make 4 pages; a break after a field
    // starts the next one, so A and then p1 give "Page 2 of 2". Labels are trimmed, and a blank
    // one is replaced by the type, which then is not repeated as supporting text. A narrowed
    // outline lists the plain fields of one page, numbered again from 01, and leaves out breaks,
    // sections and the preview unless it would have nothing else to show.
    const RowsCase cases[] = {
        {"a blank rating reads its number and its type alone",
         builderWith({fieldOf("r", FormFieldType::rating)}), false, {"01 · Rating | - | Rating"}},
        {"a labelled rating has its type as supporting text",
         builderWith({fieldOf("r", FormFieldType::rating, "  Score ")}), false, {"01 · Score | Rating | Rating"}},
        {"a description wins over the type",
         builderWith({fieldOf("r", FormFieldType::rating, "Score", " How well ")}), false,
         {"01 · Score | How well | Rating"}},
        {"pages and sections say where they are unless described",
         builderWith({page("p1"), text("a"), fieldOf("s", FormFieldType::section), page("p2"), page("p3", "End"),
                      fieldOf("p4", FormFieldType::pageBreak, nullptr, "Sign here")}),
         false,
         {"01 · Untitled Page | Page 1 of 4 | Page", "02 · Text Input | - | Text Input",
          "03 · Untitled Section | Page 1 of 4 | Section", "04 · Untitled Page | Page 2 of 4 | Page",
          "05 · End | Page 3 of 4 | Page", "06 · Untitled Page | Sign here | Page"}},
        {"the third of three pages",
         builderWith({page("p1"), text("a"), page("p2"), text("b"), page("p3")}), false,
         {"01 · Untitled Page | Page 1 of 3 | Page", "02 · Text Input | - | Text Input",
          "03 · Untitled Page | Page 2 of 3 | Page", "04 · Text Input | - | Text Input",
          "05 · Untitled Page | Page 3 of 3 | Page"}},
        {"an unavailable preview is disabled",
         fillWith({text("a", "A")}, false), false,
         {"01 · A | Text Input | Text Input",
          "PDF Preview | Generate a temporary PDF preview before saving this record. | Preview (off)"}},
        {"a selected preview stays enabled",
         withSelection(fillWith({text("a", "A")}, false), "preview:pdf-preview"), false,
         {"01 · A | Text Input | Text Input",
          "PDF Preview | Generate a temporary PDF preview before saving this record. | Preview (selected)"}},
        {"an available preview is enabled", fillWith({}, true), false,
         {"PDF Preview | Generate a temporary PDF preview before saving this record. | Preview"}},
        {"the selected field is marked", withSelection(builderWith({text("a"), text("b", "B")}), "field:b"), false,
         {"01 · Text Input | - | Text Input", "02 · B | Text Input | Text Input (selected)"}},
        {"a narrowed outline without selection lists the first field's page", fillWith(kTwoPagesOfFields, true), true,
         {"01 · A | Text Input | Text Input"}},
        {"a narrowed outline lists the selected page's fields from 01",
         withSelection(fillWith(kTwoPagesOfFields, true), "field:c"), true,
         {"01 · B | Text Input | Text Input", "02 · C | Text Input | Text Input (selected)"}},
        {"a narrowed page without plain fields keeps all its entries",
         withSelection(fillWith({text("a", "A"), page("p1"), fieldOf("s", FormFieldType::section)}, true),
                       "page:p1"),
         true,
         {"01 · Untitled Page | Page 2 of 2 | Page (selected)", "02 · Untitled Section | Page 2 of 2 | Section"}},
        {"a narrowed outline without any field keeps everything", fillWith({}, true), true,
         {"PDF Preview | Generate a temporary PDF preview before saving this record. | Preview"}},
        {"no fields, no rows", FormSubpagePanelState{}, false, {}},
    };
    for (const RowsCase& row : cases) {
        // Names the failing case in the output, since all of them run through the same comparison.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(linesOf(buildFormOutlineRows(row.state, row.narrow)), row.rows);
    }
}

TEST(FormOutlineRows, NumbersTheNinthZeroNineAndTheTenthTen) {
    const std::vector<FormOutlineRow> rows = buildFormOutlineRows(builderWith(tenTexts()), false);
    // Stops here on a wrong count, because the rows are then read by index. Row 8 is the ninth,
    // padded to "09", and row 9 the tenth, which needs no zero.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_TRUE(rows[8].label.startsWith("09 · "));
    EXPECT_TRUE(rows[9].label.startsWith("10 · "));
}

TEST(FormOutlineRows, MarkEachKindWithItsAccent) {
    // Five fields and the preview give six rows. Divider and spacer share the rule accent, and the
    // preview comes last with its own.
    const std::vector<FormOutlineRow> rows = buildFormOutlineRows(
        fillWith({page("p"), fieldOf("s", FormFieldType::section), fieldOf("d", FormFieldType::divider),
                  fieldOf("sp", FormFieldType::spacer), text("t")},
                 true),
        false);
    std::vector<FormOutlineAccent> accents;
    for (const FormOutlineRow& row : rows) accents.push_back(row.accent);
    EXPECT_EQ(accents, (std::vector<FormOutlineAccent>{FormOutlineAccent::page, FormOutlineAccent::section,
                                                       FormOutlineAccent::rule, FormOutlineAccent::rule,
                                                       FormOutlineAccent::field, FormOutlineAccent::preview}));
}

TEST(FormOutlineRoutes, ParseTheBuilderTheTemplatePageAndTheTableFormsFullForm) {
    // A new form has no template id. The ending /edit means the builder and the bare template path
    // means filling in.
    EXPECT_EQ(parseFormOutlineRoute("/forms/new"), (FormOutlineRoute{QString(), FormSubpagePanelMode::builder}));
    EXPECT_EQ(parseFormOutlineRoute("/forms/templates/t1/edit"), (FormOutlineRoute{"t1", FormSubpagePanelMode::builder}));
    EXPECT_EQ(parseFormOutlineRoute("/forms/templates/t1"), (FormOutlineRoute{"t1", FormSubpagePanelMode::fill}));
    // A table form's path is not read by this function; transitFullFormTableId() takes the table's
    // id from it, and only when the path ends in full-form.
    EXPECT_EQ(parseFormOutlineRoute("/forms/table/x/subpage/tp/tp/full-form"), std::nullopt);
    // A further part after /edit makes the path unknown; it is not cut back to the part that would
    // match.
    EXPECT_EQ(parseFormOutlineRoute("/forms/templates/t1/edit/more"), std::nullopt);
    EXPECT_EQ(transitFullFormTableId("/forms/table/x/subpage/tp/tp/full-form"), QString("x"));
    EXPECT_EQ(transitFullFormTableId("/forms/table/x/subpage/tp/tp"), std::nullopt);
    EXPECT_EQ(transitFullFormTableId("/forms/templates/t1"), std::nullopt);
}

TEST(FormOutlineRoutes, LabelATableFormByItsClassAndSubject) {
    // Class and subject are trimmed before they are joined, and a blank one counts as missing.
    // With one of them left it stands alone without brackets, and with neither the fixed text is
    // used.
    EXPECT_EQ(transitOutlineLabel(QString(" 5 Bestari "), " Science "), "5 Bestari (Science)");
    EXPECT_EQ(transitOutlineLabel(QString("5 Bestari"), "  "), "5 Bestari");
    EXPECT_EQ(transitOutlineLabel(std::nullopt, "Science"), "Science");
    EXPECT_EQ(transitOutlineLabel(QString("  "), "Science"), "Science");
    EXPECT_EQ(transitOutlineLabel(std::nullopt, ""), "Transit Form");
}

}  // namespace
}  // namespace form_outline_rows_test
}  // namespace sk
