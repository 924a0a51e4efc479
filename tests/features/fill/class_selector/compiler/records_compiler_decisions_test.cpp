/*
 * Checks the rules that turn saved quiz records into a compiled payload: which headers and filter
 * apply, which records stay, and how answers, codes and dates are read. Inputs and records are
 * built in memory and passed to free functions together with one shared service. Two paths end in
 * a payload: a resolved context goes into persistRecordsCompilerFilter, which edits the stored
 * records, while listRecordsForPicker gives a listing that applyRecordsPicker compiles. Both start
 * from the payload or selection already held, so several tests first build one with
 * buildRecordsCompilerPayload or list ids by hand.
 */
#include "features/fill/class_selector/compiler/compiler_record_preview.h"
#include "features/fill/class_selector/compiler/records_compiler_fixtures.h"
#include "features/fill/class_selector/compiler/records_picker_selection.h"
#include "support/log_capture.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace sk {
namespace records_compiler_decisions_test {
namespace {

using test::quizCompiler;
using test::quizInputs;
using test::quizRecord;
using test::quizTemplate;

const ClassSelectorRecordsCompilerService kCompiler;

// Keeps the order of the records, so comparing the ids also checks sorting and pick order, not
// just membership.
QStringList idsOf(const QList<SavedRecord>& records) {
    QStringList ids;
    for (const SavedRecord& record : records) ids << record.id;
    return ids;
}

QStringList idsOf(const ClassSelectorRecordsCompilerPayload& payload) { return payload.sourceRecordIds(); }

// Resolves the context with the quiz form as the only template on the device and, by default, no
// filter chosen by the teacher. The template list lives only for this call, so the returned
// context must hold its own copies of what it needs.
RecordsCompilerContext contextOf(const RecordsCompilerPanelInputs& inputs, const QList<SavedRecord>& records,
                                 RecordsCompilerFilterChoice choice = {}) {
    const QList<FormTemplate> templates = {quizTemplate()};
    return resolveRecordsCompilerContext(inputs, choice, &templates, &records, kCompiler);
}

// The order is config label, label of the connected date field in the source form, stored header,
// then "Date". Texts are trimmed: " Week " gives "Week", although the source offers "Quiz Day" and
// the payload "Stored". A step that yields nothing passes on to the next: "gone" names no field of
// the quiz and nothing is stored, so "Date" is left.
TEST(RecordsCompilerDecisionsTest, TheDateHeaderFallsBackFromTheConfigToTheSourceLabelToTheStoredHeaderToDate) {
    const struct {
        const char* config;
        const char* stored;  // "" for none
        bool sourceOnDevice;
        const char* expected;
    } rows[] = {
        {R"(,"dateHeaderLabel":" Week ","connectedDateFieldId":"when")", "Stored", true, "Week"},
        // Without a connected date field the source's labels are never asked.
        {"", " Stored ", true, "Stored"},
        {"", "", true, "Date"},
        {R"(,"connectedDateFieldId":"when")", "Stored", true, "Quiz Day"},
        {R"(,"connectedDateFieldId":"when")", "Stored", false, "Stored"},
        {R"(,"connectedDateFieldId":"gone")", "", true, "Date"},
    };
    for (const auto& row : rows) {
        ClassSelectorRecordsCompilerPayload payload;
        if (*row.stored) payload.dateHeader = QString::fromUtf8(row.stored);
        // Without the form the connected field's label cannot be looked up, which is what sends
        // the fifth row on to the stored header.
        const auto source = row.sourceOnDevice ? std::optional<FormTemplate>(quizTemplate()) : std::nullopt;
        EXPECT_EQ(resolveRecordsCompilerDateHeader(quizCompiler(row.config), payload, source), row.expected) << row.config;
    }
}

TEST(RecordsCompilerDecisionsTest, TheOnlyOfferedFilterFieldIsChosenByItselfAndListsTheEligibleValues) {
    // The custom label and the connected date leave the subject alone on offer.
    RecordsCompilerPanelInputs inputs =
        quizInputs(R"(,"useCustomLabel":true,"customLabelFieldId":"topic","connectedDateFieldId":"when")");
    const QList<SavedRecord> records = {quizRecord("r1", "2026-03-02T08:00:00Z", {}, "", "Math"),
                                        quizRecord("r2", "2026-03-03T08:00:00Z", {}, "", "Science")};
    const RecordsCompilerContext context = contextOf(inputs, records);
    ASSERT_EQ(context.filterFieldLabels.size(), 1);
    // No choice was passed in, so the subject can only come from being the single field on offer.
    EXPECT_EQ(context.effectiveFilterField, QStringLiteral("subject"));
    EXPECT_EQ(context.filterValues, (QStringList{"Math", "Science"}));
    EXPECT_EQ(context.customLabelHeader, QStringLiteral("Topic"));
    EXPECT_EQ(context.dateHeader, QStringLiteral("Quiz Day"));
    // Two on offer: none is chosen for the teacher.
    EXPECT_FALSE(contextOf(quizInputs(R"(,"connectedDateFieldId":"when")"), records).effectiveFilterField);
}

// MATH matches Math because letter case is ignored; a different word still fails, and a filter
// field without a value lets the record through.
TEST(RecordsCompilerDecisionsTest, AStoredFilterValueMatchesRecordsWhateverTheirLetterCase) {
    const SavedRecord upper = quizRecord("r1", "2026-03-02T08:00:00Z", {}, "", "MATH");
    EXPECT_TRUE(matchesConfiguredFilter(upper, kCompiler, QStringLiteral("subject"), QStringLiteral("Math")));
    EXPECT_FALSE(matchesConfiguredFilter(upper, kCompiler, QStringLiteral("subject"), QStringLiteral("Science")));
    EXPECT_TRUE(matchesConfiguredFilter(upper, kCompiler, QStringLiteral("subject"), std::nullopt));
}

// Pruning judges a compiled record by its eligible source record. Where that source is no longer
// eligible there is nothing to judge it by, so the compiled record stays even if its value differs
// from the filter.
TEST(RecordsCompilerDecisionsTest, AFilterValuePrunesOnlyCompiledRecordsWhoseSourceIsStillEligible) {
    RecordsCompilerPanelInputs inputs = quizInputs(R"(,"connectedDateFieldId":"when","useCustomLabel":true,"customLabelFieldId":"topic")");
    SavedRecord otherClass = quizRecord("r3", "2026-03-04T08:00:00Z", {}, "", "Science");
    // The class change alone makes r3 ineligible; its subject, Science, would otherwise have it
    // pruned like r2.
    otherClass.classRefId = QStringLiteral("c5b");
    const QList<SavedRecord> compiled = {quizRecord("r1", "2026-03-02T08:00:00Z", {}, "", "MATH"),
                                         quizRecord("r2", "2026-03-03T08:00:00Z", {}, "", "Science"), otherClass};
    // The offered spelling "Math" comes from a record that was not compiled.
    const QList<SavedRecord> records =
        QList<SavedRecord>{quizRecord("r0", "2026-03-01T08:00:00Z", {}, "", "Math")} + compiled;
    // Compiled without a filter, so all three records are in the payload before the value is
    // chosen.
    inputs.payload = buildRecordsCompilerPayload(compiled, inputs, kCompiler, {});
    inputs.payload.dateHeader = QStringLiteral("Quiz Day");
    // Resolved from all four records, r0 included, so that "Math" is among the values on offer;
    // the filter value is accepted only if an eligible record carries it.
    const RecordsCompilerContext context = contextOf(inputs, records);
    const auto pruned = persistRecordsCompilerFilter(inputs, context, kCompiler, QStringLiteral("subject"),
                                                     QStringLiteral("Math"));
    // r1 reads MATH and stays; r2 reads Science and goes; r3 belongs to another class now and stays.
    EXPECT_EQ(idsOf(pruned), (QStringList{"r1", "r3"}));
    EXPECT_EQ(pruned.filterFieldId, QStringLiteral("subject"));
    EXPECT_EQ(pruned.filterFieldLabel, QStringLiteral("Subject"));
    EXPECT_EQ(pruned.filterHeader, QStringLiteral("Filter: Subject"));
    EXPECT_EQ(pruned.filterValue, QStringLiteral("Math"));
    EXPECT_EQ(pruned.dateHeader, QStringLiteral("Quiz Day"));
    // A value no eligible record carries counts as none and prunes nothing.
    EXPECT_EQ(idsOf(persistRecordsCompilerFilter(inputs, context, kCompiler, QStringLiteral("subject"),
                                                 QStringLiteral("Art"))),
              (QStringList{"r1", "r2", "r3"}));
}

TEST(RecordsCompilerDecisionsTest, ANewFilterFieldClearsTheValueAndHeaderAndKeepsTheRecords) {
    RecordsCompilerPanelInputs inputs = quizInputs(R"(,"connectedDateFieldId":"when")");
    const QList<SavedRecord> records = {quizRecord("r1", "2026-03-02T08:00:00Z", {}, "Fractions", "Math")};
    // The payload starts with a complete filter on the subject, so an empty value or header
    // afterwards must be the work of the call below.
    inputs.payload = buildRecordsCompilerPayload(records, inputs, kCompiler,
                                                 {std::nullopt, "Date", "subject", "Subject", "Filter: Subject", "Math"});
    const auto next = persistRecordsCompilerFilter(inputs, contextOf(inputs, records), kCompiler, QStringLiteral("topic"),
                                                   std::nullopt);
    EXPECT_EQ(idsOf(next), QStringList{"r1"});
    EXPECT_EQ(next.filterFieldId, QStringLiteral("topic"));
    EXPECT_EQ(next.filterFieldLabel, QStringLiteral("Topic"));
    EXPECT_FALSE(next.filterValue);
    // The header belongs to the value and not to the field: with the topic chosen but no value
    // there is no "Filter: Topic" yet.
    EXPECT_FALSE(next.filterHeader);
}

// The choice may be ahead of the payload: here "Math" is chosen while the payload stores only the
// field. Taking the choice from the payload at each change would lose that value.
TEST(RecordsCompilerDecisionsTest, TheFilterChoiceFollowsThePayloadOnlyWhenItsStoredFilterChanges) {
    ClassSelectorRecordsCompilerPayload before;
    before.filterFieldId = QStringLiteral("subject");
    const RecordsCompilerFilterChoice chosen{QStringLiteral("subject"), QStringLiteral("Math")};
    ClassSelectorRecordsCompilerPayload sameFilter = before;
    // Changes the payload but leaves its filter as it was, so the choice must survive.
    sameFilter.records.append(ClassSelectorCompiledRecordSnapshot{});
    EXPECT_EQ(chosen.followed(before, sameFilter), chosen);
    // Here the stored field goes from "subject" to none, a change of the filter itself, so the
    // choice takes over the payload's empty filter.
    ClassSelectorRecordsCompilerPayload cleared;
    EXPECT_EQ(chosen.followed(before, cleared), RecordsCompilerFilterChoice{});
}

// The sources are tried in the order of the test's name, and the payload gains them step by step.
// The offered label wins over the header and is trimmed; with no offer, "Filter: Old Subject"
// gives "Old Subject" once its prefix is cut; a stored label then goes before the header; with
// nothing at all the id itself is shown.
TEST(RecordsCompilerDecisionsTest, APersistedFilterLabelComesFromTheOfferTheStoredLabelTheHeaderOrTheId) {
    OrderedMap<QString> offered;
    offered.insert(QStringLiteral("subject"), QStringLiteral(" Subject "));
    ClassSelectorRecordsCompilerPayload payload;
    payload.filterHeader = QStringLiteral("Filter: Old Subject");
    EXPECT_EQ(resolvePersistedFilterFieldLabel(offered, payload, QStringLiteral("subject")), QStringLiteral("Subject"));
    EXPECT_EQ(resolvePersistedFilterFieldLabel({}, payload, QStringLiteral("gone")), QStringLiteral("Old Subject"));
    payload.filterFieldLabel = QStringLiteral("Kept");
    EXPECT_EQ(resolvePersistedFilterFieldLabel({}, payload, QStringLiteral("gone")), QStringLiteral("Kept"));
    EXPECT_EQ(resolvePersistedFilterFieldLabel({}, {}, QStringLiteral("gone")), QStringLiteral("gone"));
}

// The ids stand in pick order, oldest first. A new id is added at the end and the surplus is cut
// from the front: a, b, c, d plus e makes five, and a maximum of 2 drops a, b and c. Picking an id
// that is already selected takes it out instead, so b leaves a and c.
TEST(RecordsCompilerDecisionsTest, ANewPickDropsTheOldestPicksUntilItFitsTheMaximum) {
    const struct {
        QStringList ids;
        const char* picked;
        int maximum;
        QStringList expected;
    } rows[] = {
        {{"a", "b", "c"}, "d", 3, {"b", "c", "d"}},
        {{"a", "b"}, "c", 3, {"a", "b", "c"}},
        {{"a", "b", "c"}, "b", 3, {"a", "c"}},
        // A selection longer than a lowered maximum shrinks to fit.
        {{"a", "b", "c", "d"}, "e", 2, {"d", "e"}},
        {{"a"}, "b", 1, {"b"}},
        {{"a"}, "a", 1, {}},
        {{}, "a", 1, {"a"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(toggleRecordSelection(row.ids, row.picked, row.maximum), row.expected) << row.picked << row.maximum;
}

TEST(RecordsCompilerDecisionsTest, TheDateRangeTakesWholeLocalDays) {
    const QDate day(2026, 3, 5);
    // Builds a moment from local clock time and hands it over in UTC, so the filter has to convert
    // back before it compares days. Comparing UTC days would put local midnight on the day before
    // in a zone east of UTC.
    const auto local = [](const QDate& date, QTime time) {
        return Timestamp::fromDateTime(QDateTime(date, time, Qt::LocalTime)).toUtc();
    };
    // With From and To on the same day, both its late evening and its first moment count, so both
    // ends are inclusive.
    EXPECT_TRUE(matchesDateFilter(local(day, QTime(23, 30)), day, day));
    EXPECT_TRUE(matchesDateFilter(local(day, QTime(0, 0)), day, day));
    // An absent bound leaves that side open, so only To can reject the next midnight here, and
    // only From the last millisecond of the day before in the next check.
    EXPECT_FALSE(matchesDateFilter(local(day.addDays(1), QTime(0, 0)), std::nullopt, day));
    EXPECT_FALSE(matchesDateFilter(local(day.addDays(-1), QTime(23, 59, 59, 999)), day, std::nullopt));
    // From after To shows nothing.
    EXPECT_FALSE(matchesDateFilter(local(day, QTime(12, 0)), day.addDays(1), day));
}

TEST(RecordsCompilerDecisionsTest, RecordCodesKeepLettersDigitsAndPeriodsAndShowErrorOnlyWithACustomLabel) {
    const struct {
        std::optional<QString> label;
        bool customLabelUsed;
        std::optional<QString> code;
        bool isError;
    } rows[] = {
        {"Week 12 - Quiz", true, "Week1", false},
        {"a.b", true, "a.b", false},
        {"???", true, "ERROR", true},
        {std::nullopt, true, "ERROR", true},
        {"Week 12 - Quiz", false, std::nullopt, false},
        {std::nullopt, false, std::nullopt, false},
    };
    for (const auto& row : rows) {
        // No date is passed, so each row also expects the dash in place of the date; the type
        // label is only trimmed and keeps its inner spaces and hyphen.
        const CompilerRecordPreview preview = buildCompilerRecordPreview(std::nullopt, row.label, " Quiz - v2 ", row.customLabelUsed);
        EXPECT_EQ(preview.code, row.code) << row.label.value_or("(none)").toStdString();
        EXPECT_EQ(preview.isError, row.isError);
        EXPECT_EQ(preview.typeLabel, QStringLiteral("Quiz - v2"));
        EXPECT_EQ(preview.dateText, QStringLiteral("\u2014"));
    }
    // A custom label counts as used only when it is switched on and a field is named for it;
    // either one alone is not enough.
    EXPECT_TRUE(usesCustomLabel(quizCompiler(R"(,"useCustomLabel":true,"customLabelFieldId":"topic")")));
    EXPECT_FALSE(usesCustomLabel(quizCompiler(R"(,"useCustomLabel":false,"customLabelFieldId":"topic")")));
    EXPECT_FALSE(usesCustomLabel(quizCompiler(R"(,"useCustomLabel":true)")));
}

TEST(RecordsCompilerDecisionsTest, CompilingCutsEachAnswerToFiveCharactersAndAMissingStudentGivesADash) {
    RecordsCompilerPanelInputs inputs = quizInputs(R"(,"useCustomLabel":true,"customLabelFieldId":"topic")");
    // Chong is in the class but has no answer in the record, which makes s3 the missing student
    // below.
    inputs.students.append(test::studentOf("s3", "Chong"));
    // The answer of s2 has six characters as a reader sees them: the emoji, the accented e, a, b,
    // c and d. In QChars the emoji takes two and the accented e two more, so a cut at five QChars
    // would end after the a instead of the c.
    SavedRecord record = quizRecord("r1", "2026-03-02T08:00:00Z",
                                    {{"s1", "Excellent"}, {"s2", "\xF0\x9F\x98\x80" "e\xCC\x81" "abcd"}}, "Week 12 - Quiz");
    // Three cases of input state: s1 has an entry with no fields, s2 has a touched field, and s3
    // has no entry. Only s2 may come out as touched.
    record.inputStatesByStudentId.insert("s1", {});
    FieldInputStates touched;
    touched.insert(QStringLiteral("cs"), StudentFieldInputState{true});
    record.inputStatesByStudentId.insert("s2", touched);
    const ClassSelectorRecordsCompilerPayload payload = buildRecordsCompilerPayload({record}, inputs, kCompiler, {});
    ASSERT_EQ(payload.records.size(), 1);
    const ClassSelectorCompiledRecordSnapshot& compiled = payload.records.first();
    EXPECT_EQ(*compiled.valuesByStudentId.find("s1"), QStringLiteral("Excel"));
    // The emoji and the accented letter (a letter and its accent) count as one character each.
    EXPECT_EQ(*compiled.valuesByStudentId.find("s2"), QString::fromUtf8("\xF0\x9F\x98\x80" "e\xCC\x81" "abc"));
    // The snapshot stores an empty text for a missing answer; the dash appears only when
    // compiledStudentValue reads it, and an id unknown to the snapshot reads the same way.
    EXPECT_EQ(*compiled.valuesByStudentId.find("s3"), QString());
    EXPECT_FALSE(*compiled.touchedByStudentId.find("s1"));
    EXPECT_TRUE(*compiled.touchedByStudentId.find("s2"));
    EXPECT_FALSE(*compiled.touchedByStudentId.find("s3"));
    EXPECT_EQ(compiled.customLabel, QStringLiteral("Week 12 - Quiz"));
    EXPECT_EQ(compiled.recordTypeLabel, QStringLiteral("Weekly Quiz"));
    // This config names no connected date field, so the time of saving is taken.
    EXPECT_EQ(compiled.connectedDate, record.savedAt);
    EXPECT_EQ(payload.customLabelHeader, QStringLiteral("Topic"));  // from the record's own snapshot
    EXPECT_EQ(compiledStudentValue(compiled, "s3"), QStringLiteral("-"));
    EXPECT_EQ(compiledStudentValue(compiled, "nobody"), QStringLiteral("-"));
    EXPECT_EQ(compiledStudentValue(compiled, "s1"), QStringLiteral("Excel"));
    EXPECT_EQ(compiledRecordMetadata(inputs.config, compiled), QStringLiteral("Week 12 - Quiz"));
}

TEST(RecordsCompilerDecisionsTest, ThePickerKeepsOnlyEligibleSelectedRecordsAndApplyTrimsToTheNewestPicks) {
    // The maximum of 2 is below the three eligible selections, which shows where the cut happens:
    // the listing still holds all three and only applying trims them.
    RecordsCompilerPanelInputs inputs = quizInputs(R"(,"maxRecords":2)");
    SavedRecord otherClass = quizRecord("r3", "2026-03-04T08:00:00Z", {{"s1", "7"}});
    otherClass.classRefId = QStringLiteral("c5b");
    const QList<SavedRecord> active = {quizRecord("r1", "2026-03-02T08:00:00Z", {{"s1", "5"}}),
                                       quizRecord("r2", "2026-03-03T08:00:00Z", {{"s1", "6"}}), otherClass,
                                       quizRecord("r4", "2026-03-05T08:00:00Z", {{"s1", "8"}})};
    RecordsPickerOffer offer;
    offer.sourceId = QStringLiteral("quiz");
    offer.dateHeader = QStringLiteral("Date");
    // Stored when the maximum was higher: r3 went to another class, "gone" was deleted.
    const RecordsPickerChoices choices{true, std::nullopt, std::nullopt, {"r1", "r3", "gone", "r2", "r4"}};
    const RecordsPickerListing listing = listRecordsForPicker(active, choices, offer, inputs, kCompiler);
    // Selected ids keep the order in which they were picked, without r3 and "gone"; the visible
    // records are sorted by date, newest first, whatever was picked.
    EXPECT_EQ(listing.selectedIds, (QStringList{"r1", "r2", "r4"}));
    EXPECT_EQ(idsOf(listing.visible), (QStringList{"r4", "r2", "r1"}));
    const ClassSelectorRecordsCompilerPayload applied = applyRecordsPicker(listing, offer, inputs, kCompiler);
    // The cut counts from the end of the pick order r1, r2, r4, so the earliest pick, r1, goes.
    EXPECT_EQ(idsOf(applied), (QStringList{"r2", "r4"}));
    EXPECT_EQ(applied.dateHeader, QStringLiteral("Date"));
    // Oldest first on request.
    EXPECT_EQ(idsOf(listRecordsForPicker(active, {false, {}, {}, {}}, offer, inputs, kCompiler).visible),
              (QStringList{"r1", "r2", "r4"}));
}

// No records, no filter field and no value go in, so the payload must report that it holds no
// state worth storing.
TEST(RecordsCompilerDecisionsTest, ApplyWithNothingSelectedAndNoFilterLeavesNothingToKeep) {
    RecordsPickerOffer offer;
    offer.sourceId = QStringLiteral("quiz");
    const RecordsPickerListing listing = listRecordsForPicker({}, {}, offer, quizInputs(), kCompiler);
    EXPECT_FALSE(applyRecordsPicker(listing, offer, quizInputs(), kCompiler).hasPersistedState());
}

// The filter in the picker limits what is shown, not what is selected. This differs from
// persistRecordsCompilerFilter, which removes compiled records that do not match a newly stored
// value.
TEST(RecordsCompilerDecisionsTest, ThePickerOffersFilterTextsAndHidesRecordsOutsideTheFilterButKeepsThemSelected) {
    const RecordsCompilerPanelInputs inputs = quizInputs();
    const QList<SavedRecord> active = {quizRecord("r1", "2026-03-02T08:00:00Z", {}, "", "Math"),
                                       quizRecord("r2", "2026-03-03T08:00:00Z", {}, "", "Science")};
    RecordsPickerOffer offer;
    offer.sourceId = QStringLiteral("quiz");
    offer.filterFieldLabels.insert(QStringLiteral("subject"), QStringLiteral("Subject"));
    offer.filterFieldId = QStringLiteral("subject");
    offer.filterValue = QStringLiteral("Science");
    // r1 is selected but reads Math, so under the filter Science it is hidden while r2, which is
    // not selected, is shown.
    const RecordsPickerListing listing = listRecordsForPicker(active, {true, {}, {}, {"r1"}}, offer, inputs, kCompiler);
    EXPECT_EQ(idsOf(listing.visible), QStringList{"r2"});
    EXPECT_EQ(listing.selectedIds, QStringList{"r1"});
    // The text exists for the hidden record too and names the record's own value, not the value
    // filtered by.
    EXPECT_EQ(listing.filterTexts.value("r1"), QStringLiteral("Subject: Math"));
    EXPECT_EQ(listing.filterHeader, QStringLiteral("Filter: Subject"));
    // Applying follows the selected ids and not the visible list, so the payload holds a Math
    // record together with the filter Science.
    const auto applied = applyRecordsPicker(listing, offer, inputs, kCompiler);
    EXPECT_EQ(idsOf(applied), QStringList{"r1"});
    EXPECT_EQ(applied.filterValue, QStringLiteral("Science"));
    EXPECT_EQ(applied.filterHeader, QStringLiteral("Filter: Subject"));
}

TEST(RecordsCompilerDecisionsTest, ThePanelsLogLinesNameIdsAndCountsButNoClassNameOrTitle) {
    // Has to exist before the context is resolved and the records are listed, so that the lines of
    // both calls are captured.
    test::LogCapture logs;
    RecordsCompilerPanelInputs inputs = quizInputs();
    inputs.selectedClassName = QStringLiteral("Kelas Rahsia");
    const QList<SavedRecord> records = {quizRecord("r1", "2026-03-02T08:00:00Z", {})};
    const RecordsCompilerContext context = contextOf(inputs, records);
    RecordsPickerOffer offer;
    offer.sourceId = context.sourceId();
    // The title is put into the offer on purpose: only then could a log line of the picker give it
    // away.
    offer.sourceTitle = context.sourceTitle();
    (void)listRecordsForPicker(records, {}, offer, inputs, kCompiler);
    // Also proves that the panel wrote to the log at all; without it the loop below would pass on
    // an empty capture.
    EXPECT_TRUE(logs.contains("Panel build: fieldId=compiled selectedClassId=c4a effectiveSourceTemplateId=quiz selectedCount=0"));
    for (const LogRecord& record : logs.records()) {
        // The capture may hold lines of other components, and the rule on names and titles is
        // checked for this one only.
        if (record.component != QStringLiteral("RecordsCompiler")) continue;
        EXPECT_FALSE(record.message.contains("Kelas Rahsia")) << record.message.toStdString();
        EXPECT_FALSE(record.message.contains("Weekly Quiz")) << record.message.toStdString();
    }
}

}  // namespace
}  // namespace records_compiler_decisions_test
}  // namespace sk
