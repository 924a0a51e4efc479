/*
 * Turns small lists of form fields into outline entries and compares them, entry by entry, with
 * expected text. The table rows go through buildFormSubpageOutlineEntries, and lineOf flattens
 * each result to one line, so a mismatch shows its order, indices and ids at once. A separate test
 * looks at the field carried by the preview entry, which those lines leave out. The rows hold no
 * shared state and can run in any order.
 */
#include "state/forms/form_subpage_outline.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace sk {
namespace form_subpage_outline_test {
namespace {

FormField fieldOf(const char* id, FormFieldType type) {
    FormField field;
    field.id = QString::fromLatin1(id);
    field.type = type;
    return field;
}
FormField page(const char* id) { return fieldOf(id, FormFieldType::pageBreak); }
FormField section(const char* id) { return fieldOf(id, FormFieldType::section); }
FormField text(const char* id) { return fieldOf(id, FormFieldType::textInput); }

// An entry in one line: "id fieldIndex pageIndex pageId section=… fallback=…".
QString lineOf(const FormSubpageOutlineEntry& entry) {
    // A missing section or fallback prints as "-", so a row can tell it from an id. The kind has
    // no column of its own; in the expected lines it shows up as the prefix of the id, as in
    // "page:P1".
    return QStringLiteral("%1 %2 %3 %4 section=%5 fallback=%6")
        .arg(entry.id)
        .arg(entry.fieldIndex)
        .arg(entry.pageIndex)
        .arg(entry.pageId, entry.sectionId.value_or(QStringLiteral("-")),
             entry.fallbackFieldId.value_or(QStringLiteral("-")));
}

struct OutlineCase {
    const char* name;
    QList<FormField> fields;
    bool includePreviewEntry;
    QStringList entries;
};

// A page break moves to the next page only if something stands before it: P1 at the start stays on
// page 0, while A, P1 puts P1 on page 1. Fields without a section of their own lie in section 0 of
// their page, so S1 after A becomes section 1, but S1 at the very start is section 0 itself. A
// fallback is the field a page or section entry leads to; in A, S1, P1, B the break ends S1 first,
// so S1 has none and P1 gets B.
const OutlineCase kCases[] = {
    {"EmptyListGivesNoEntries", {}, false, {}},
    {"EmptyListWithPreviewGivesOnlyThePreview",
     {},
     true,
     {"preview:pdf-preview 0 0 preview section=- fallback=-"}},
    {"PageThenField",
     {page("P1"), text("A")},
     false,
     {"page:P1 0 0 page-0 section=- fallback=A", "field:A 1 0 page-0 section=page-0-section-0 fallback=-"}},
    {"FieldBeforeAPageBreakStaysOnTheFirstPage",
     {text("A"), page("P1"), text("B")},
     false,
     {"field:A 0 0 page-0 section=page-0-section-0 fallback=-", "page:P1 1 1 page-1 section=- fallback=B",
      "field:B 2 1 page-1 section=page-1-section-0 fallback=-"}},
    {"TwoPageBreaksWithoutFieldsHaveNoFallback",
     {page("P1"), page("P2")},
     false,
     {"page:P1 0 0 page-0 section=- fallback=-", "page:P2 1 1 page-1 section=- fallback=-"}},
    {"ASectionAfterAFieldOpensTheNextSection",
     {page("P1"), text("A"), section("S1"), text("B")},
     false,
     {"page:P1 0 0 page-0 section=- fallback=A", "field:A 1 0 page-0 section=page-0-section-0 fallback=-",
      "section:S1 2 0 page-0 section=page-0-section-1 fallback=B",
      "field:B 3 0 page-0 section=page-0-section-1 fallback=-"}},
    {"AFirstSectionTakesOverTheImplicitOne",
     {section("S1"), text("A")},
     false,
     {"section:S1 0 0 page-0 section=page-0-section-0 fallback=A",
      "field:A 1 0 page-0 section=page-0-section-0 fallback=-"}},
    {"ASectionWithoutAFieldAfterItHasNoFallback",
     {text("A"), section("S1"), page("P1"), text("B")},
     false,
     {"field:A 0 0 page-0 section=page-0-section-0 fallback=-",
      "section:S1 1 0 page-0 section=page-0-section-1 fallback=-", "page:P1 2 1 page-1 section=- fallback=B",
      "field:B 3 1 page-1 section=page-1-section-0 fallback=-"}},
    {"APageEndingTheFormHasNoFallbackAndThePreviewLiesOnIt",
     {text("A"), page("P1")},
     true,
     {"field:A 0 0 page-0 section=page-0-section-0 fallback=-", "page:P1 1 1 page-1 section=- fallback=-",
      "preview:pdf-preview 2 1 preview section=- fallback=-"}},
};

class FormSubpageOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(FormSubpageOutlineTest, GivesTheEntriesOfTheFields) {
    QStringList lines;
    for (const FormSubpageOutlineEntry& entry :
         buildFormSubpageOutlineEntries(GetParam().fields, GetParam().includePreviewEntry))
        lines << lineOf(entry);
    EXPECT_EQ(lines, GetParam().entries);
}

// The row names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Fields, FormSubpageOutlineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OutlineCase>& row) { return std::string(row.param.name); });

TEST(FormSubpageOutlinePreviewTest, ThePreviewEntryIsAStandAloneFileFieldWithTheGivenLabel) {
    const auto entries = buildFormSubpageOutlineEntries({text("A")}, true, QStringLiteral("Pratonton PDF"));
    // Stops the test on a wrong count, because last() needs a list that is not empty.
    ASSERT_EQ(entries.size(), 2);
    const FormSubpageOutlineEntry& preview = entries.last();
    EXPECT_EQ(preview.kind, FormSubpageOutlineEntryKind::preview);
    EXPECT_EQ(preview.field.id, "pdf-preview");
    EXPECT_EQ(preview.field.type, FormFieldType::file);
    EXPECT_EQ(preview.field.label, "Pratonton PDF");
    EXPECT_FALSE(preview.field.required());
    // Without a third argument the label falls back to this English text, and an empty form still
    // gets its preview entry.
    EXPECT_EQ(buildFormSubpageOutlineEntries({}, true).last().field.label, "PDF Preview");
}

}  // namespace
}  // namespace form_subpage_outline_test
}  // namespace sk
