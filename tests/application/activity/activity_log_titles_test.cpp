/*
 * Checks the sentences that activity log entries carry, in English and in Malay. One table holds a
 * call and its two expected texts, and a loop runs every call against a titles object of each
 * language. The calls take names as the caller has them, so the table also fixes how blank names
 * and lists of different lengths come out.
 */
#include "application/activity/activity_log_titles.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace activity_log_titles_test {
namespace {

// The call is kept as a function of the titles object, so one row serves both languages and no row
// can be tested in just one.
struct TitleCase {
    const char* name;
    std::function<QString(const ActivityLogTitles&)> title;
    QString english;
    QString malay;
};

TEST(ActivityLogTitlesTest, EveryEventHasItsSentenceInBothLanguages) {
    // The padded name is trimmed and the empty one skipped, so three inputs read as two names:
    // "Ali and Siti".
    const QStringList aliBlankSiti = {"  Ali  ", "", "Siti"};
    const QStringList threeNamed = {"Ali", "Mei", "Siti"};
    // Spaces, nothing and a tab all count as blank. With no name left, the sentence falls back to
    // "students" or "pelajar".
    const QStringList allBlank = {"  ", "", "\t"};
    // Two names are joined by the conjunction alone. From three on, English puts a comma before
    // "and" while Malay has none before "dan". The lambdas refer to the lists above, so they must
    // not outlive this test.
    const std::vector<TitleCase> cases = {
        {"class created", [](const auto& t) { return t.classCreated(); }, "Created class.", "Kelas dicipta."},
        {"class updated", [](const auto& t) { return t.classUpdated(); }, "Updated class details.",
         "Butiran kelas dikemas kini."},
        {"class deleted", [](const auto& t) { return t.classDeleted(); }, "Deleted class.", "Kelas dipadam."},
        {"class pinned", [](const auto& t) { return t.classPinned(true); }, "Class is pinned.", "Kelas disemat."},
        {"class unpinned", [](const auto& t) { return t.classPinned(false); }, "Class is unpinned.",
         "Kelas dinyahsemat."},
        {"class activated", [](const auto& t) { return t.classActive(true); }, "Class is activated.",
         "Kelas diaktifkan."},
        {"class deactivated", [](const auto& t) { return t.classActive(false); }, "Class is deactivated.",
         "Kelas dinyahaktifkan."},
        {"added, blank names left out", [&](const auto& t) { return t.studentsAdded(aliBlankSiti); },
         "Added Ali and Siti to the class.", "Menambah Ali dan Siti ke dalam kelas."},
        {"added, all names blank", [&](const auto& t) { return t.studentsAdded(allBlank); },
         "Added students to the class.", "Menambah pelajar ke dalam kelas."},
        {"removed three", [&](const auto& t) { return t.studentsRemoved(threeNamed); },
         "Removed Ali, Mei, and Siti from the class.", "Mengeluarkan Ali, Mei dan Siti daripada kelas."},
        {"pinned one", [](const auto& t) { return t.studentsPinned(true, {"Mei"}); }, "Pinned Mei.", "Menyemat Mei."},
        {"unpinned two", [](const auto& t) { return t.studentsPinned(false, {"Ali", "Mei"}); },
         "Unpinned Ali and Mei.", "Menyahsemat Ali dan Mei."},
        {"activated one", [](const auto& t) { return t.studentsActive(true, {"Mei"}); }, "Activated Mei.",
         "Mengaktifkan Mei."},
        {"deactivated one", [](const auto& t) { return t.studentsActive(false, {"Mei"}); }, "Deactivated Mei.",
         "Menyahaktifkan Mei."},
        {"student updated", [](const auto& t) { return t.studentUpdated("Ali"); }, "Updated Ali.",
         "Mengemas kini Ali."},
        {"four names", [](const auto& t) { return t.nameList({"A", "B", "C", "D"}); }, "A, B, C, and D",
         "A, B, C dan D"},
    };
    const ActivityLogTitles english(ActivityLogLanguage::english);
    const ActivityLogTitles malay(ActivityLogLanguage::malay);
    for (const TitleCase& titleCase : cases) {
        // The row's name is printed on failure, since the loop goes on and several rows may fail
        // in one run.
        EXPECT_EQ(titleCase.title(english), titleCase.english) << titleCase.name;
        EXPECT_EQ(titleCase.title(malay), titleCase.malay) << titleCase.name;
    }
}

}  // namespace
}  // namespace activity_log_titles_test
}  // namespace sk
