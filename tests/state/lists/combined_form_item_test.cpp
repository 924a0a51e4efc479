/*
 * Builds combined form lists from small hand-made values, flattens each result into one string and
 * compares it with the expected text. Template items are constructed directly, while table forms
 * go through combineFormItems, because their title, code and colour can come from a class. The
 * rows of the case table hold closures, so the library code in them runs only when the single test
 * at the end calls them, and by then the shared class 5A is initialised.
 */
#include "state/lists/combined_form_item.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace combined_form_item_test {
namespace {

// Seconds count from a fixed base instant, so at(9) is eight seconds later than at(1). The LL
// factor makes the product 64-bit: 5,000 seconds is 5,000,000,000 microseconds, too much for a
// 32-bit int.
Timestamp at(int seconds) { return Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000LL + seconds * 1'000'000LL); }

// Forms built without `updated` all share the same instant, so a case that sorts by date has to
// pass it.
CombinedFormItem form(const QString& id, const QString& title, bool pinned = false, int updated = 0) {
    FormTemplate made;
    made.id = id;
    made.title = title;
    made.isPinned = pinned;
    made.updatedAt = at(updated);
    return CombinedFormItem(made);
}

CombinedFormItem describedForm(const QString& id, const QString& title, const QString& description) {
    FormTemplate made;
    made.id = id;
    made.title = title;
    made.description = description;
    return CombinedFormItem(made);
}

// Rows are brace-initialised by position, so a field added or moved here shifts the meaning of the
// rows in the case table.
struct TableOf {
    QString id;
    QString templateName;
    QString subjectName;
    QString tableCode;
    // Left empty, the class's colour is expected to show instead.
    std::optional<std::int64_t> codeColor;
    QString description;
};

// The code 5AS differs from the name 5A, so an expected string tells which of the two was
// displayed. The lambda is called on the spot, which lets the value be const.
const ClassGroup kFiveA = [] {
    ClassGroup group;
    group.id = "5a";
    group.name = "5A";
    group.code = "5AS";
    group.color = 0xFF336699;
    return group;
}();

// A table form of class 5A, or of a class that is gone when `classId` names none.
std::vector<CombinedFormItem> tables(const std::vector<TableOf>& rows, const QString& classId = "5a") {
    std::vector<TransitTable> made;
    for (const TableOf& row : rows) {
        TransitTable table;
        table.id = row.id;
        table.classGroupId = classId;
        table.templateName = row.templateName;
        table.subjectName = row.subjectName;
        table.tableCode = row.tableCode;
        table.codeColorValue = row.codeColor;
        // An empty description leaves the table's own field unset instead of storing an empty
        // string.
        if (!row.description.isEmpty()) table.description = row.description;
        made.push_back(table);
    }
    // All three sources hold data, so the result can be read at once. The class list holds only
    // 5A, so a classId such as "deleted" matches nothing. The items are copied into the return
    // value before the temporary AsyncValue dies.
    return combineFormItems(AsyncValue<std::vector<FormTemplate>>::data({}),
                            AsyncValue<std::vector<TransitTable>>::data(made),
                            AsyncValue<std::vector<ClassGroup>>::data({kFiveA}))
        .data();
}

// One joined string checks both which items are present and their order, and an empty list gives
// an empty string.
QString ids(const std::vector<CombinedFormItem>& items) {
    QStringList shown;
    for (const CombinedFormItem& item : items) shown << item.id();
    return shown.join(' ');
}

// Missing values become words, so the absence of a code or colour can be expected like any other
// text. Colours print as lower-case hex without a prefix: 0xFF336699 gives "ff336699".
QString shown(const CombinedFormItem& item) {
    const auto color = item.displayColor();
    return item.displayTitle() + " | " + item.displayCode().value_or("no code") + " | " +
           (color ? QString::number(*color, 16) : QStringLiteral("no colour"));
}

// data() is read only once loading and error are ruled out.
QString stateOf(const AsyncValue<std::vector<CombinedFormItem>>& value) {
    if (value.isLoading()) return "loading";
    if (value.hasError()) return "error " + value.errorMessage();
    return "data " + ids(value.data());
}

struct EdgeCase {
    const char* what;
    std::function<QString()> actual;
    QString expected;
};

const EdgeCase kEdgeCases[] = {
    {"a pinned Zeta comes before an unpinned Alpha",
     [] { return ids(orderCombinedFormItems({form("alpha", "Alpha"), form("zeta", "Zeta", true)}, {}, PageSortOption::nameAsc)); },
     "zeta alpha"},
    {"Beta comes before alpha: titles compare by code unit",
     [] { return ids(orderCombinedFormItems({form("a", "alpha"), form("b", "Beta")}, {}, PageSortOption::nameAsc)); },
     "b a"},
    {"a stored order leads, unpinned too; the rest follow pinned first, then sorted",
     [] {
         // b and c lead as stored, "gone" matches no item and is skipped, and of the remaining two
         // the pinned Dill goes before Apple although A sorts first.
         return ids(orderCombinedFormItems({form("c", "Carrot"), form("d", "Dill", true), form("a", "Apple"),
                                            form("b", "Bean")},
                                           {"b", "gone", "c"}, PageSortOption::nameAsc));
     },
     "b c d a"},
    {"dates order by the last change, newest first",
     [] { return ids(orderCombinedFormItems({form("old", "A", false, 1), form("new", "B", false, 9)}, {}, PageSortOption::dateDesc)); },
     "new old"},
    {"a one-blank query is not empty: only titles with a blank",
     [] { return ids(filterCombinedFormItems({form("one", "Reading"), form("two", "Reading Log")}, " ")); },
     "two"},
    {"sci finds a template by its description, never a table form by its own",
     [] {
         // "sci" matches "Science" in this description regardless of case. The table form carries
         // "science" in its own description and must still be left out.
         std::vector<CombinedFormItem> items = {describedForm("lab", "Weekly check", "For the Science lab")};
         for (const CombinedFormItem& table : tables({{"rpm", "RPM", {}, {}, {}, "science"}})) items.push_back(table);
         return ids(filterCombinedFormItems(items, "sci"));
     },
     "lab"},
    {"a blank template name gives the class and the subject",
     [] { return shown(tables({{"t", "  ", "Science", {}, {}, {}}}).front()); },
     "5A (Science) | 5AS | ff336699"},
    {"a class that is gone gives a dash, no code and no colour",
     [] { return shown(tables({{"t", {}, {}, {}, {}, {}}}, "deleted").front()); },
     "\u2014 | no code | no colour"},
    {"the table's own code and colour win over the class's",
     [] { return shown(tables({{"t", "RPM", {}, " RP ", 0xFF00FF00, {}}}, "deleted").front()); },
     "RPM | RP | ff00ff00"},
    {"a blank table code shows, and is found by, the class's code",
     [] { return ids(filterCombinedFormItems(tables({{"t", "RPM", {}, "   ", {}, {}}}), "5as")); },
     "t"},
    {"a template without a colour has none",
     [] { return shown(form("f", "Log")); },
     "Log | no code | no colour"},
    {"the whole list loads while the classes load",
     [] {
         // Two sources are ready and empty, yet the expected state is loading, not an empty list.
         return stateOf(combineFormItems(AsyncValue<std::vector<FormTemplate>>::data({}),
                                         AsyncValue<std::vector<TransitTable>>::data({}),
                                         AsyncValue<std::vector<ClassGroup>>::loading()));
     },
     "loading"},
    {"loading of the templates wins over a later error",
     [] {
         // The error is already known here, but it stays unreported while another source is
         // loading.
         return stateOf(combineFormItems(AsyncValue<std::vector<FormTemplate>>::loading(),
                                         AsyncValue<std::vector<TransitTable>>::error("tables"),
                                         AsyncValue<std::vector<ClassGroup>>::data({})));
     },
     "loading"},
    {"the tables' error comes before the classes'",
     [] {
         return stateOf(combineFormItems(AsyncValue<std::vector<FormTemplate>>::data({}),
                                         AsyncValue<std::vector<TransitTable>>::error("tables"),
                                         AsyncValue<std::vector<ClassGroup>>::error("classes")));
     },
     "error tables"},
};

TEST(CombinedFormItemEdgeCases, EachCaseShowsWhatTheLibraryShows) {
    // EXPECT_EQ lets the remaining rows run after a mismatch, and `what` names the row that
    // failed.
    for (const EdgeCase& row : kEdgeCases) EXPECT_EQ(row.actual(), row.expected) << row.what;
}

}  // namespace
}  // namespace combined_form_item_test
}  // namespace sk
