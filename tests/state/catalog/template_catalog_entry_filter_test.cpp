/*
 * Tests the search, the sort and the split by pack of template catalog entries, and the short code
 * shown for an entry. The fixture keeps three basic entries whose searchable words lie in
 * different parts, and each test filters them or a changed copy. The combined list is the basic
 * entries followed by the professional ones, with the search and the sort applied within each
 * pack.
 */
#include "state/catalog/template_catalog_entry_filter.h"

#include <gtest/gtest.h>

namespace sk {
namespace template_catalog_entry_filter_test {
namespace {

// Author and category are the same for every entry made here. A query for those words therefore
// matches them all, and an entry can be singled out only by its own texts.
TemplateCatalogEntry entryOf(const QString& id, const QString& title, std::int64_t createdSeconds,
                             TemplateCatalogPackTier tier = TemplateCatalogPackTier::basic) {
    TemplateCatalogEntry entry;
    entry.id = id;
    entry.title = title;
    entry.packTier = tier;
    entry.createdAt = Timestamp::fromMicrosecondsSinceEpoch(createdSeconds * 1'000'000);
    entry.authorName = QStringLiteral("Quennet");
    entry.category = QStringLiteral("Teacher workflow");
    return entry;
}

QStringList idsOf(const QList<TemplateCatalogEntry>& entries) {
    QStringList ids;
    for (const TemplateCatalogEntry& entry : entries) ids << entry.id;
    return ids;
}

class TemplateCatalogEntryFilterTest : public ::testing::Test {
protected:
    TemplateCatalogEntryFilterTest() {
        // The creation times 300, 100 and 200 give an order that differs from the title order, so
        // the two kinds of sort cannot be mistaken for each other.
        TemplateCatalogEntry math = entryOf("math", "Weekly Math", 300);
        math.description = QStringLiteral("Teacher notes for each lesson");
        TemplateCatalogEntry zoo = entryOf("zoo", "Zoo Trip", 100);
        zoo.tags = {QStringLiteral("Outing")};
        TemplateCatalogEntry apple = entryOf("apple", "apple log", 200);
        // This field keeps no label, so the search has to pass over it to reach the labels of the
        // two after it. Those are copies, and all three carry the id f1.
        TemplateCatalogSourceField unlabelled;
        unlabelled.id = QStringLiteral("f1");
        TemplateCatalogSourceField second = unlabelled;
        second.label = QStringLiteral("Date");
        TemplateCatalogSourceField third = unlabelled;
        third.label = QStringLiteral("Fruit Basket");
        apple.fields = {unlabelled, second, third};
        entries = {math, zoo, apple};
    }

    QList<TemplateCatalogEntry> entries;
};

TEST_F(TemplateCatalogEntryFilterTest, AQueryOfBlanksMatchesEveryEntry) {
    // Spaces and a tab together count as no query, so all three entries come back.
    EXPECT_EQ(filterAndSortTemplateCatalogEntries(entries, QStringLiteral("  \t "), PageSortOption::dateAsc).size(), 3);
}

TEST_F(TemplateCatalogEntryFilterTest, MatchesAcrossPartsAndInLabelsTagsAndAuthorInAnyCase) {
    const auto found = [this](const char* query) {
        return idsOf(filterAndSortTemplateCatalogEntries(entries, QString::fromUtf8(query), PageSortOption::nameAsc));
    };
    // A query may run from the end of one part into the next: here from the title "Weekly Math"
    // into a description that starts with "Teacher". "workflow outing" does the same from the
    // category into a tag.
    EXPECT_EQ(found("math teacher"), QStringList{"math"});
    EXPECT_EQ(found("  FRUIT basket "), QStringList{"apple"});
    EXPECT_EQ(found("outing"), QStringList{"zoo"});
    EXPECT_EQ(found("quennet teacher workflow"), (QStringList{"math", "zoo", "apple"}));
    EXPECT_EQ(found("workflow outing"), QStringList{"zoo"});
    // The apple entry holds both words, one in its title and one in a label, yet nothing is found.
    // Words of a query are not looked up one by one.
    EXPECT_EQ(found("log  date"), QStringList{});
    EXPECT_EQ(found("hologram"), QStringList{});
}

TEST_F(TemplateCatalogEntryFilterTest, SortsByTitleCodeUnitsOrByCreationTime) {
    const auto sorted = [this](PageSortOption sort) { return idsOf(filterAndSortTemplateCatalogEntries(entries, {}, sort)); };
    // The first code units are W (87), Z (90) and a (97), so the lower case title sorts last.
    EXPECT_EQ(sorted(PageSortOption::nameAsc), (QStringList{"math", "zoo", "apple"}));
    EXPECT_EQ(sorted(PageSortOption::nameDesc), (QStringList{"apple", "zoo", "math"}));
    EXPECT_EQ(sorted(PageSortOption::dateDesc), (QStringList{"math", "apple", "zoo"}));
    EXPECT_EQ(sorted(PageSortOption::dateAsc), (QStringList{"zoo", "apple", "math"}));
}

TEST_F(TemplateCatalogEntryFilterTest, SplitsByPackAndListsBasicBeforeProfessional) {
    QList<TemplateCatalogEntry> mixed = entries;
    mixed.insert(0, entryOf("pro-b", "Behaviour", 50, TemplateCatalogPackTier::professional));
    // The list now reads pro-b, math, pro-a, zoo, apple. With the packs mixed, an answer in the
    // right groups cannot come from the input order.
    mixed.insert(2, entryOf("pro-a", "Attendance", 60, TemplateCatalogPackTier::professional));
    const TemplateCatalogShopSections sections =
        splitAndSortTemplateCatalogEntriesByPack(mixed, {}, PageSortOption::nameAsc);
    EXPECT_EQ(idsOf(sections.basicEntries), (QStringList{"math", "zoo", "apple"}));
    EXPECT_EQ(idsOf(sections.professionalEntries), (QStringList{"pro-a", "pro-b"}));
    // The professional entries are the oldest, at 50 and 60 seconds, and still follow the basic
    // ones: the pack outranks the sort.
    EXPECT_EQ(idsOf(filterAndSortCombinedShopCatalogEntries(mixed, {}, PageSortOption::dateAsc)),
              (QStringList{"zoo", "apple", "math", "pro-b", "pro-a"}));
    // The shared category "Teacher workflow" holds an "a", so the query keeps all five. nameDesc
    // then reverses each pack on its own and not the order of the packs.
    EXPECT_EQ(idsOf(filterAndSortCombinedShopCatalogEntries(mixed, QStringLiteral("a"), PageSortOption::nameDesc)),
              (QStringList{"apple", "zoo", "math", "pro-b", "pro-a"}));
}

TEST_F(TemplateCatalogEntryFilterTest, AllProfessionalEntriesGiveTheSortedProfessionalList) {
    // With no basic entry the first half of the combined list is empty, so it must equal the plain
    // sorted list.
    QList<TemplateCatalogEntry> professional = entries;
    for (TemplateCatalogEntry& entry : professional) entry.packTier = TemplateCatalogPackTier::professional;
    EXPECT_EQ(filterAndSortCombinedShopCatalogEntries(professional, {}, PageSortOption::dateDesc),
              filterAndSortTemplateCatalogEntries(professional, {}, PageSortOption::dateDesc));
    EXPECT_EQ(idsOf(filterAndSortCombinedShopCatalogEntries(professional, {}, PageSortOption::dateDesc)),
              (QStringList{"math", "apple", "zoo"}));
}

// Without a code of its own the entry gets the initials of the first three title words:
// attendance, log, for give "ALF". A stored code wins over the title, and a blank title falls back
// to "FRM".
TEST(TemplateCatalogEntryCodeTest, IsTheCodeOrTheFormCodeOfTheTitle) {
    TemplateCatalogEntry entry = entryOf("a", "attendance log for term one", 0);
    EXPECT_EQ(templateCatalogEntryCode(entry), QStringLiteral("ALF"));
    entry.code = QStringLiteral("XYZ");
    EXPECT_EQ(templateCatalogEntryCode(entry), QStringLiteral("XYZ"));
    EXPECT_EQ(templateCatalogEntryCode(entryOf("b", "   ", 0)), QStringLiteral("FRM"));
}

}  // namespace
}  // namespace template_catalog_entry_filter_test
}  // namespace sk
