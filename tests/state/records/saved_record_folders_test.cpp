/*
 * Checks how a flat list of saved records is grouped into folders, and how folders are turned back
 * into record ids for deletion. The builders cover three levels: the saved level, the topic pages
 * of one transit table, and the templates within one page. The tests reduce the built entries to
 * Folder values through foldersOf, so that keys, titles, counts and order are compared in one
 * step. The remaining tests use the same keys the other way round, to decide which records a
 * folder holds.
 */
#include "state/records/saved_record_folders.h"

#include "state/records/browser_records.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_folders_test {
namespace {

using test::BrowserRecord;
using test::transitReference;

// A folder as the tests compare it: key, title, count and table.
struct Folder {
    QString key;
    QString title;
    int count;
    std::optional<QString> table;
    // Set for topic page folders and for template folders inside a page; the folders of the saved
    // level have none.
    std::optional<QString> page;
    bool operator==(const Folder&) const = default;
};
// Prints a missing table or page as "-", so a failed comparison shows which optional was empty.
void PrintTo(const Folder& folder, std::ostream* out) {
    *out << folder.key.toStdString() << " \"" << folder.title.toStdString() << "\" x" << folder.count << " table "
         << folder.table.value_or("-").toStdString() << " page " << folder.page.value_or("-").toStdString();
}

// Keeps the order of the entries, which is part of what is compared. The latest saving time is
// dropped here and checked separately where it matters.
std::vector<Folder> foldersOf(const std::vector<SavedRecordFolderEntry>& entries) {
    std::vector<Folder> folders;
    for (const SavedRecordFolderEntry& entry : entries)
        folders.push_back({entry.key, entry.title, entry.recordCount, entry.transitTableId, entry.transitTopicPageId});
    return folders;
}

// Both names are parameters because the folder title falls back from the template name to the
// subject name.
TransitTable table(const QString& id, const QString& templateName, const QString& subjectName) {
    TransitTable made;
    made.id = id;
    made.templateName = templateName;
    made.subjectName = subjectName;
    return made;
}

FormTemplate form(const QString& id, const QString& title) {
    FormTemplate made;
    made.id = id;
    made.title = title;
    return made;
}

// Records group by template id, or by title when the id is missing or empty: r2, r10 and r11 share
// "title:Math", giving a count of 3. A record with a transit reference goes to its table's folder
// instead, so r5 and r6 meet under T1 despite their different templates. The reference of r9 holds
// only blanks after the prefix, so r9 counts as a plain f1 record.
TEST(SavedRecordFolders, TheSavedLevelHasAFolderPerTemplateKeyAndPerTransitTable) {
    // Newest first, as the streams give them.
    const SavedRecordList records{
        BrowserRecord{"r1", "f1", "Old title of Maths", 90},
        BrowserRecord{"r2", std::nullopt, "Math", 80},
        BrowserRecord{"r3", "archived", "Science v2", 70},
        BrowserRecord{"r4", "archived", "Science", 60},
        BrowserRecord{"r5", "f-rpm", "RPM", 50, transitReference("T1", "p1")},
        BrowserRecord{"r6", "f-tp", "TP", 45, transitReference("T1", "p2")},
        BrowserRecord{"r7", "f-rpm", "RPM", 40, transitReference("T2")},
        BrowserRecord{"r8", "f-rpm", "RPM", 30, transitReference("T3")},
        BrowserRecord{"r9", "f1", "Maths", 20, QStringLiteral("transit_table:   ")},
        BrowserRecord{"r10", std::nullopt, "Math", 10},
        BrowserRecord{"r11", "", "Math", 5},
    };
    // Two templates share the id f1, and the first one gives the title. The key "archived" has no
    // template here, so its title comes from its oldest record, r4: "Science" rather than "Science
    // v2".
    const std::vector<FormTemplate> templates{form("f1", "Maths"), form("f1", "A second f1")};
    // T1 shows its template name trimmed. T2 has a blank template name and falls back to its
    // subject, "Sains". T3 has neither and gets the fixed title "Transit Table".
    const std::vector<TransitTable> tables{table("T1", " RPM Tahun 4 ", "Matematik"), table("T2", "  ", " Sains "),
                                           table("T3", "", "")};
    const auto entries = buildSavedRecordFolderEntries(records, templates, tables);
    EXPECT_EQ(foldersOf(entries), (std::vector<Folder>{
                                      {"f1", "Maths", 2, std::nullopt, std::nullopt},
                                      {"title:Math", "Math", 3, std::nullopt, std::nullopt},
                                      {"archived", "Science", 2, std::nullopt, std::nullopt},
                                      {"transit-parent:T1", "RPM Tahun 4", 2, "T1", std::nullopt},
                                      {"transit-parent:T2", "Sains", 1, "T2", std::nullopt},
                                      {"transit-parent:T3", "Transit Table", 1, "T3", std::nullopt},
                                  }));
    // The records come newest first, so a folder's latest time is that of its first record: r1 for
    // f1, and r5, at index 4, for T1.
    EXPECT_EQ(entries[0].latestSavedAt, static_cast<SharedSavedRecord>(records[0])->savedAt);
    EXPECT_EQ(entries[3].latestSavedAt, records[4]->savedAt);
    EXPECT_EQ(transitTableFolderTitle("T9", tables), "Transit Table") << "a table that is not loaded";
}

// Page p1 of T1 holds r1 and r3 and takes its title from the older r3, where "Pecahan+lama"
// decodes to "Pecahan lama". The same page id under T2, in r4, must stay out. A missing page id
// (r2) and one that decodes to a blank (r5) both fall under kLegacyTopicPageKey, titled "Named"
// because only r5 has a title. Page p2 was never given a title and gets the placeholder.
TEST(SavedRecordFolders, ATablesTopicPagesAreKeyedByTheirIdAndTitledByTheirOldestRecord) {
    const SavedRecordList records{
        BrowserRecord{"r1", "f-rpm", "RPM", 90, transitReference("T1", "p1", "Pecahan")},
        BrowserRecord{"r2", "f-rpm", "RPM", 80, transitReference("T1")},
        BrowserRecord{"r3", "f-tp", "TP", 70, transitReference("T1", "p1", "Pecahan+lama")},
        BrowserRecord{"r4", "f-rpm", "RPM", 60, transitReference("T2", "p1", "Other table")},
        BrowserRecord{"r5", "f-rpm", "RPM", 50, transitReference("T1", "%20", "Named")},
        BrowserRecord{"r6", "f-rpm", "RPM", 40, transitReference("T1", "p2")},
        BrowserRecord{"r7", "f1", "Maths", 30},
    };
    EXPECT_EQ(foldersOf(buildTransitSubfolderEntries(records, "T1")),
              (std::vector<Folder>{
                  {"p1", "Pecahan lama", 2, "T1", "p1"},
                  {kLegacyTopicPageKey, "Named", 2, "T1", kLegacyTopicPageKey},
                  {"p2", "Unknown Topic Tab", 1, "T1", "p2"},
              }));
    // Inside a page the folders are per template again, yet they keep the table and page ids, so
    // the context is not lost on the way down.
    EXPECT_EQ(foldersOf(buildTransitTopicPageSubfolderEntries(records, "T1", "p1")),
              (std::vector<Folder>{{"f-rpm", "RPM", 1, "T1", "p1"}, {"f-tp", "TP", 1, "T1", "p1"}}));
    // The legacy key works as a page id here too and finds r2 and r5, although neither reference
    // contains it.
    EXPECT_EQ(foldersOf(buildTransitTopicPageSubfolderEntries(records, "T1", kLegacyTopicPageKey)),
              (std::vector<Folder>{{"f-rpm", "RPM", 2, "T1", kLegacyTopicPageKey}}));
    EXPECT_TRUE(buildTransitSubfolderEntries(records, "gone").empty());
}

// One template's folder can be opened from three places, and each given context narrows it
// further. A missing table or page means no restriction, not a demand that the record has none.
TEST(SavedRecordFolders, ATemplateFolderHoldsWhatItsContextAllows) {
    const SharedSavedRecord plain = BrowserRecord{"plain", "f-rpm", "RPM", 3};
    const SharedSavedRecord onPage = BrowserRecord{"onPage", "f-rpm", "RPM", 2, transitReference("T1", "p1")};
    const SharedSavedRecord otherPage = BrowserRecord{"otherPage", "f-rpm", "RPM", 1, transitReference("T1", "p2")};
    const SharedSavedRecord otherForm = BrowserRecord{"otherForm", "f-tp", "TP", 0, transitReference("T1", "p1")};
    // Returns the ids in the fixed order of the list below, so the expectations can compare whole
    // lists.
    const auto within = [&](const std::optional<QString>& tableId, const std::optional<QString>& page) {
        QStringList ids;
        for (const auto& record : {plain, onPage, otherPage, otherForm})
            if (belongsToTemplateFolder(*record, "f-rpm", tableId, page)) ids << record->id;
        return ids;
    };
    EXPECT_EQ(within(std::nullopt, std::nullopt), (QStringList{"plain", "onPage", "otherPage"}))
        << "opened from the saved level: the template's transit records too";
    // With a table but no page, every page of that table counts, while the record without a
    // transit reference drops out.
    EXPECT_EQ(within(QString("T1"), std::nullopt), (QStringList{"onPage", "otherPage"}));
    EXPECT_EQ(within(QString("T1"), QString("p1")), (QStringList{"onPage"}));
}

// Deletion must take the records that the opened folder would show. Ids come back in the order of
// the records, not of the given keys.
TEST(SavedRecordFolders, DeletingFoldersTakesEveryRecordTheirKeysHold) {
    const SavedRecordList records{
        BrowserRecord{"a", "f-rpm", "RPM", 5, transitReference("T1", "p1")},
        BrowserRecord{"b", "f1", "Maths", 4},
        BrowserRecord{"c", "f-tp", "TP", 3, transitReference("T1", "p1")},
        BrowserRecord{"d", "f-rpm", "RPM", 2},
        BrowserRecord{"e", "f-tp", "TP", 1, transitReference("T1", "p2")},
    };
    EXPECT_EQ(recordIdsInSavedFolders(records, {"f-rpm"}), (QStringList{"a", "d"}))
        << "a template folder of the saved level takes its transit records too";
    // The table folder takes a, c and e, and f1 takes b. Record d has the same template as a, but
    // it is in neither folder and must survive.
    EXPECT_EQ(recordIdsInSavedFolders(records, {"transit-parent:T1", "f1"}), (QStringList{"a", "b", "c", "e"}));
    EXPECT_EQ(recordIdsInTopicPageFolders(records, "T1", {"p1"}), (QStringList{"a", "c"}));
    // Record e has the same template and table but lies on page p2, so only c is taken.
    EXPECT_EQ(recordIdsInTopicPageTemplateFolders(records, "T1", "p1", {"f-tp"}), (QStringList{"c"}));
    EXPECT_TRUE(recordIdsInSavedFolders(records, {"nothing"}).isEmpty());
}

}  // namespace
}  // namespace saved_record_folders_test
}  // namespace sk
