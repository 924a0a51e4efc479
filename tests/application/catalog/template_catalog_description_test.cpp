/*
 * Checks the texts a catalogue shows for a form and the entry built from a starter form. The table
 * runs one description through the tag, category, summary and highlight functions together, so
 * each row shows how they treat the same lines. Further tests cover initials, tag lines and the
 * length limit on pattern matching. The last group takes a form through fromRuntimeForm to a
 * source entry and on to a catalogue entry, where the derived texts meet the facts about the
 * package.
 */
#include "application/catalog/template_catalog_description.h"
#include "application/catalog/template_catalog_source_entry.h"

#include "application/catalog/json_with_members.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace template_catalog_description_test {
namespace {

// Holds one line of each kind: tags, blank, prose with a hash tag, highlight and bullet. The
// starter form below uses it too, so a change here alters the results expected in both places.
const QString kFiveLines = QStringLiteral(
    "[Assessment] [Primary]\n"
    "\n"
    "Track exit tickets #daily.\n"
    "[/] - Quick to fill\n"
    "- Works for any subject");

// The rows fill these members by position: name, three inputs, then the expected results.
// Reordering members of the same type would compile and silently swap their meaning.
struct DescriptionCase {
    const char* name;
    QString title;
    QString description;
    QStringList fieldLabels;
    QStringList tags;
    QString category;
    QString summary;
    QStringList highlights;
};

class TemplateCatalogDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(TemplateCatalogDescriptionTest, DerivesTagsCategorySummaryAndHighlights) {
    const DescriptionCase& row = GetParam();
    EXPECT_EQ(catalogBracketTags(row.description), row.tags);
    // The category reads the raw description, not the summary: "#reading" still gives "Progress
    // tracking" in the row whose summary has lost that word.
    EXPECT_EQ(deriveCatalogCategory(row.title, row.description, row.fieldLabels), row.category);
    EXPECT_EQ(deriveCatalogSummary(row.description), row.summary);
    EXPECT_EQ(catalogHighlights(row.description), row.highlights);
}

// The first tag on the first non-empty line becomes the category. Without one, keyword rules are
// tried in order over title, description and field labels, so "Exit and call" gives
// "Communication" and not "Assessment"; a keyword also counts inside a word, as in "recall". If
// nothing matches, the category is "Teacher workflow". The summary is the first paragraph left
// after tags, hash tags, headings, bullets and highlights are taken out, so "Track exit tickets
// #daily." becomes "Track exit tickets ." with its blank kept. If no paragraph is left, it is the
// whole description, trimmed.
const DescriptionCase kDescriptionCases[] = {
    {"five lines: tag line, blank, text with a hash tag, highlight, bullet",
     "Exit Ticket",
     kFiveLines,
     {},
     {"Assessment", "Primary"},
     "Assessment",
     "Track exit tickets .",
     {"Quick to fill"}},
    {"a tag at the end of the first non-empty line",
     "Notes",
     "\r\n  \r\nWeekly notes [Pilot]\r\nMore text",
     {},
     {"Pilot"},
     "Pilot",
     "Weekly notes More text",
     {}},
    {"only the first non-empty line holds tags",
     "Notes",
     "Plain first line\n[Later] tag",
     {},
     {},
     "Classroom notes",
     "Plain first line tag",
     {}},
    {"recall holds call",
     "Spelling",
     "Words to recall each week",
     {},
     {},
     "Communication",
     "Words to recall each week",
     {}},
    {"rules go in order: call before exit", "Exit and call", "", {}, {}, "Communication", "", {}},
    {"the second rule", "Exit", "", {}, {}, "Assessment", "", {}},
    {"a field label gives the third rule",
     "Weekly",
     "Plain",
     {"Page", "Reading minutes"},
     {},
     "Progress tracking",
     "Plain",
     {}},
    {"the fourth rule, in any case", "BEHAVIOUR Chart", "", {}, {}, "Classroom notes", "", {}},
    {"no rule matches", "Timetable", "Monday first", {}, {}, "Teacher workflow", "Monday first", {}},
    {"empty tags are left out", "T", "[ ] [ x ]", {}, {"x"}, "x", "[ ] [ x ]", {}},
    {"a description without lines", "Attendance", "", {}, {}, "Teacher workflow", "", {}},
    {"only blank lines: no paragraph, so the summary is the trimmed text",
     "T",
     " \n \n ",
     {},
     {},
     "Teacher workflow",
     "",
     {}},
    {"paragraphs drop headings, bullets, tag lines and fold white space",
     "T",
     "# Heading\n* star bullet\n[A]\n  First   line \n\tsecond [B] line #tag_1-x\n\n\nSecond paragraph",
     {},
     {},
     "Teacher workflow",
     "First line second line",
     {}},
    {"every space of the pattern folds, alone or in runs, but U+0085",
     "T",
     QStringLiteral("a\tb\u00a0c\u3000d\u2028e\ufeffF\u0085g  h \u2009i\u200bj"),
     {},
     {},
     "Teacher workflow",
     QStringLiteral("a b c d e F\u0085g h i\u200bj"),
     {}},
    {"single blanks, and neither a hash nor a bracket",
     "T",
     "One two three",
     {},
     {},
     "Teacher workflow",
     "One two three",
     {}},
    {"only bullets: the summary is the whole description trimmed",
     "T",
     "  - one\n- two  ",
     {},
     {},
     "Teacher workflow",
     "- one\n- two",
     {}},
    {"a hash tag after a word character stays",
     "T",
     "Room#101 and #reading!",
     {},
     {},
     "Progress tracking",
     "Room#101 and !",
     {}},
    {"highlights: dashed, bare, empty and more than three; a first highlight line is also a tag",
     "T",
     "[/]-  One \r\n[/] Two\n[/]\n  [/] - \n[/]Three\n[/] - Four",
     {},
     {"/"},
     "/",
     "[/]-  One \r\n[/] Two\n[/]\n  [/] - \n[/]Three\n[/] - Four",
     {"One", "Two", "-", "Three", "Four"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, TemplateCatalogDescriptionTest, ::testing::ValuesIn(kDescriptionCases),
                         [](const auto& row) { return test::paramName(row.index, row.param.name); });

TEST(TemplateCatalogInitialsTest, TakeTheFirstCharacterOfUpToThreeWords) {
    // Runs of white space separate words and the initials are upper-cased. A fourth word is
    // ignored.
    EXPECT_EQ(deriveCatalogInitials(QStringLiteral("  weekly   reading\tlog  ")), QStringLiteral("WRL"));
    EXPECT_EQ(deriveCatalogInitials(QStringLiteral("attendance")), QStringLiteral("A"));
    EXPECT_EQ(deriveCatalogInitials(QStringLiteral("one two three four")), QStringLiteral("OTT"));
    // The first character counts even when it is no letter, so "(draft)" gives a bracket.
    EXPECT_EQ(deriveCatalogInitials(QStringLiteral("(draft) quiz")), QStringLiteral("(Q"));
    // A blank title has no words and falls back to a fixed text.
    EXPECT_EQ(deriveCatalogInitials(QStringLiteral("   ")), QStringLiteral("FRM"));
}

TEST(TemplateCatalogTagLineTest, IsOnlyTagsAndWhiteSpace) {
    EXPECT_TRUE(isCatalogTagLine(QStringLiteral(" [A]  [B c] ")));
    EXPECT_FALSE(isCatalogTagLine(QStringLiteral("[A] text")));
    // Empty brackets are no tag, and a line needs at least one tag: blanks alone are not enough
    // either.
    EXPECT_FALSE(isCatalogTagLine(QStringLiteral("[]")));
    EXPECT_FALSE(isCatalogTagLine(QStringLiteral("   ")));
}

// A description far longer than the patterns read: they look only at its beginning, and still
// answer at once.
TEST(TemplateCatalogDescriptionLimitTest, PatternsReadOnlyTheFirst64KiB) {
    QString description = QStringLiteral("[Head]\n\nOpening words #x\n[/] - Early\n");
    // The padding alone is as long as the limit, so the cut falls inside it: everything before is
    // read and everything after is out of reach.
    description += QString(kMaxCatalogDescriptionMatchLength, QLatin1Char(' '));
    description += QStringLiteral("\n[/] - Late\n\nLater paragraph");
    EXPECT_EQ(catalogBracketTags(description), QStringList{"Head"});
    EXPECT_EQ(catalogHighlights(description), QStringList{"Early"});
    // The hash tag and the highlight line are dropped from the prose, and the late paragraph is
    // never seen.
    EXPECT_EQ(catalogDescriptionParagraphs(description), QStringList{"Opening words"});

    // Opening brackets that never close are a hard case for a pattern, which may start afresh at
    // each one and scan on to the end. The limit bounds that work.
    const QString unbroken = QString(200'000, QLatin1Char('['));
    EXPECT_TRUE(catalogBracketTags(unbroken).isEmpty());
    EXPECT_FALSE(isCatalogTagLine(unbroken));
}

TEST(TemplateCatalogDescriptionLimitTest, ACutNeverSplitsASurrogatePair) {
    // One unit short of the limit, so the first half of the next character is the last unit inside
    // it and the second half the first one outside.
    QString description(kMaxCatalogDescriptionMatchLength - 1, QLatin1Char('a'));
    description += QString::fromUcs4(U"\U0001F600 tail");
    const QStringList paragraphs = catalogDescriptionParagraphs(description);
    ASSERT_EQ(paragraphs.size(), 1);
    // The cut steps back by one unit and leaves out the whole character, instead of keeping half a
    // pair.
    EXPECT_EQ(paragraphs[0].size(), kMaxCatalogDescriptionMatchLength - 1);
}

// The starter reader's source entry and the entry built from it.
Json starterForm(const char* extra = "{}") {
    // The number 5 among the fields is no object and must be passed over, which is why the tests
    // below count one field.
    const Json form{{"id", "form-1"},
              {"title", "Exit Ticket"},
              {"description", kFiveLines.toStdString()},
              {"authorName", "Quennet"},
              {"createdAt", "2026-01-02T00:00:00Z"},
              {"fields", Json::array({Json{{"id", "f1"}, {"type", "text"}, {"label", "Name"}}, 5})}};
    // Members in extra replace those above, and a key starting with "drop:" removes the member
    // named after it.
    return test::withMembers(form, extra);
}

TEST(TemplateCatalogSourceEntryTest, BuildsTheStarterEntryFromTheForm) {
    const auto source = TemplateCatalogSourceEntry::fromRuntimeForm(
        starterForm(R"({"code": " et ", "colorValue": 4281558681, "packTier": " professional ", "previewAssetPath": " p.png "})"),
        QStringLiteral("exit"));
    ASSERT_TRUE(source.isSuccess()) << source.error().message.toStdString();
    EXPECT_EQ(source.value().iconName, QStringLiteral("ET"));
    EXPECT_EQ(source.value().packTier, TemplateCatalogPackTier::professional);
    // The form gives neither updatedAt nor publishedAt, so the creation time is used.
    EXPECT_EQ(source.value().publishedAt, source.value().createdAt);
    ASSERT_EQ(source.value().fields.size(), 1);

    // These values describe the package rather than the form, and reach the entry only through
    // this argument.
    StarterPackageFacts facts;
    facts.archiveSha256 = QString(64, QLatin1Char('b'));
    facts.assetPath = QStringLiteral("assets/templates/exit.kfrm");
    facts.templateCount = 2;
    const TemplateCatalogEntry entry = templateCatalogEntryFromSourceEntry(source.value(), facts);
    // The id is the one passed to fromRuntimeForm, not the "form-1" inside the form.
    EXPECT_EQ(entry.id, QStringLiteral("exit"));
    EXPECT_EQ(entry.code, QStringLiteral("ET"));
    EXPECT_EQ(entry.colorValue, 4281558681);
    // The entry carries the derived summary, while category, tags and highlights come from the
    // full description.
    EXPECT_EQ(entry.description, QStringLiteral("Track exit tickets ."));
    EXPECT_EQ(entry.category, QStringLiteral("Assessment"));
    EXPECT_EQ(entry.tags, (QStringList{"Assessment", "Primary"}));
    EXPECT_EQ(entry.highlights, QStringList{"Quick to fill"});
    EXPECT_EQ(entry.bundledFormTitles, QStringList{"Exit Ticket"});
    // Made from the entry's id, "exit", behind a fixed prefix.
    EXPECT_EQ(entry.primaryTemplateId, QStringLiteral("starter-template-exit"));
    EXPECT_EQ(entry.fieldCount, 1);
    EXPECT_EQ(entry.templateCount, 2);
    // The form named " p.png ", but that path does not carry over to the entry.
    EXPECT_EQ(entry.previewAssetPath, std::nullopt);
    // The history starts with a single revision, dated at publication and signed by the form's
    // author.
    ASSERT_EQ(entry.revisionHistory.size(), 1);
    const FormTemplateRevision& revision = entry.revisionHistory[0];
    EXPECT_EQ(revision.version, 1);
    EXPECT_EQ(revision.timestamp, source.value().publishedAt);
    EXPECT_EQ(revision.kind, FormTemplateRevisionKind::created);
    EXPECT_EQ(revision.summary, QStringLiteral("Created form"));
    EXPECT_EQ(revision.authorName, QStringLiteral("Quennet"));
    EXPECT_EQ(revision.authorDeviceId, std::nullopt);
}

TEST(TemplateCatalogSourceEntryTest, KeepsAtMostThreeHighlights) {
    const auto source = TemplateCatalogSourceEntry::fromRuntimeForm(
        starterForm(R"({"description": "Text\n[/] a\n[/] b\n[/] c\n[/] d"})"), QStringLiteral("x"));
    // The limit belongs to this step: catalogHighlights itself returns every highlight, five in
    // one row of the table above.
    EXPECT_EQ(templateCatalogEntryFromSourceEntry(source.value(), {}).highlights, (QStringList{"a", "b", "c"}));
}

TEST(TemplateCatalogSourceEntryTest, PublishesAtTheFirstTimeGivenAndNamesUpdatedAtWhenItFails) {
    // A null updatedAt counts as not given, so publishedAt is used.
    const auto updated = TemplateCatalogSourceEntry::fromRuntimeForm(
        starterForm(R"({"updatedAt": null, "publishedAt": "2026-03-01T00:00:00Z"})"), QStringLiteral("x"));
    EXPECT_EQ(updated.value().publishedAt, Timestamp::parseIso8601(u"2026-03-01T00:00:00Z").value());
    // A text that is no date is not skipped the way null is: the form fails although publishedAt
    // is valid.
    const auto broken = TemplateCatalogSourceEntry::fromRuntimeForm(
        starterForm(R"({"publishedAt": "2026-03-01T00:00:00Z", "updatedAt": "soon"})"), QStringLiteral("x"));
    EXPECT_EQ(broken.error(), TemplateCatalogFormatError::format("Expected a valid ISO-8601 date for updatedAt."));
}

TEST(TemplateCatalogSourceEntryTest, AFormWithoutAFieldsListFails) {
    // A missing list and an object in its place give the same message, so the second is not taken
    // for a single field.
    for (const char* extra : {R"({"drop:fields": 0})", R"({"fields": {"id": "f"}})"}) {
        EXPECT_EQ(TemplateCatalogSourceEntry::fromRuntimeForm(starterForm(extra), QStringLiteral("x")).error(),
                  TemplateCatalogFormatError::format("Starter template form document is missing its fields list."))
            << extra;
    }
    // A value of the wrong kind is a type error, unlike the format error for the missing list.
    EXPECT_EQ(TemplateCatalogSourceEntry::fromRuntimeForm(starterForm(R"({"colorValue": "red"})"), QStringLiteral("x"))
                  .error()
                  .kind,
              TemplateCatalogFormatError::Kind::type);
}

}  // namespace
}  // namespace template_catalog_description_test
}  // namespace sk
