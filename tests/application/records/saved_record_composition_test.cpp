/*
 * Checks what goes into a saved record when a filled form is saved: which content is refused,
 * which time and ids it gets, and how options, labels and artwork are frozen into its template
 * snapshot. A fill passes through the composer, which builds the record, and the service then
 * stores, queues and counts it; composing alone does none of these three. The tests compare the
 * returned record with the stored one, the queue and the usage counts. Some of them change the
 * live data afterwards to show that the record no longer depends on it.
 */
#include "application/connected_form_samples.h"
#include "application/records/saved_record_service_fixture.h"
#include "application/records/saved_record_sync_payload.h"
#include "domain/entities/page_artwork_runtime_fields.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_composition_test {
namespace {

using test::fieldOf;
using test::fillOf;
using test::templateWith;

// A clock that gives its time in the local zone, as the system clock of a desktop may.
class LocalZoneClock final : public Clock {
public:
    // The time is turned to the local zone once, here, so now() gives the same moment at every
    // call and the tests can compare it exactly.
    explicit LocalZoneClock(Timestamp time) : time_(time.toLocal()) {}
    Timestamp now() const override { return time_; }

private:
    Timestamp time_;
};

class SavedRecordCompositionTest : public test::SavedRecordServiceFixture {
protected:
    // Returns a reference into the record passed in, so that record must outlive the result. An
    // unknown id throws, which fails the test at once with no need for a null check at each call.
    const FieldSnapshot& fieldNamed(const SavedRecord& record, const QString& id) {
        for (const FieldSnapshot& field : record.templateSnapshot.fields) {
            if (field.id == id) return field;
        }
        throw std::logic_error("no such field snapshot");
    }

    // Builds a group without storing it, so the same helper serves both creating and updating.
    // Item ids are made from the values, "Red" giving "item-Red", so the values of one group must
    // differ from each other.
    Group storedGroup(const QString& id, const QString& name, std::int64_t version, const QStringList& values) {
        Group group;
        group.id = id;
        group.name = name;
        group.version = version;
        for (const QString& value : values) group.items.append(GroupItem{"item-" + value, value});
        group.createdAt = clock.now();
        group.updatedAt = clock.now();
        return group;
    }
};

// Any one of the three kinds of content is enough to save a record; the refusal needs all three to
// be empty. Each row is tried twice, as a fill and as ready-made snapshots, because both ways in
// must keep the same rule.
TEST_F(SavedRecordCompositionTest, StudentsAreRequiredOnlyWhenStudentsValuesAndCommonValuesAreAllEmpty) {
    const struct {
        const char* fill;
        bool withStudents;
        const char* values;
        const char* common;
        bool refused;
    } cases[] = {
        {"nothing at all", false, "{}", "{}", true},
        {"one common value", false, "{}", R"({"date":"2024-06-01"})", false},
        {"only per-student values", false, R"({"s1":{"f1":1}})", "{}", false},
        {"students without values", true, "{}", "{}", false},
    };
    int storedCount = 0;
    for (const auto& row : cases) {
        SavedRecordFill fill = fillOf(templateWith("t1", {fieldOf("f1", FormFieldType::textInput)}));
        if (!row.withStudents) fill.students.clear();
        fill.values.valuesByStudentId = Json::parse(row.values);
        fill.values.commonValues = Json::parse(row.common);
        const auto created = service->createSavedRecord(fill);
        EXPECT_EQ(test::errorOf(created), row.refused ? std::optional(SavedRecordError::studentsRequired) : std::nullopt)
            << row.fill;

        // Starts from the record just created, so that the import has complete snapshots. The
        // refused row has none to borrow and starts from an empty record, which is enough because
        // the import is to be refused as well.
        SavedRecord content = created.isSuccess() ? created.value() : SavedRecord{};
        content.students = row.withStudents ? content.students : QList<StudentSnapshot>{};
        content.valuesByStudentId = fill.values.valuesByStudentId;
        content.commonValues = fill.values.commonValues;
        const auto imported = service->createSavedRecordFromSnapshots(content);
        EXPECT_EQ(test::errorOf(imported), row.refused ? std::optional(SavedRecordError::studentsRequired) : std::nullopt)
            << row.fill;
        // An accepted row stores two records, one for each way in, although the imported content
        // is a copy of the created record. Three accepted rows make six, and the store, the queue
        // and the usage count must all agree on that number.
        if (!row.refused) storedCount += 2;
    }
    EXPECT_EQ(layer->savedRecords().getAll().value().size(), static_cast<std::size_t>(storedCount));
    EXPECT_EQ(queued().size(), static_cast<std::size_t>(storedCount));
    EXPECT_EQ(usageCount("records_saved"), storedCount);
}

// The composer and service are built anew here because both must use the local-zone clock; the
// store, outbox and usage log stay those of the fixture. The time ends in 123456 microseconds, so
// any rounding to milliseconds or seconds would be noticed.
TEST_F(SavedRecordCompositionTest, ANewRecordIsSavedAtTheClocksMomentInUtcAndIsQueuedAndCounted) {
    LocalZoneClock localClock(Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'123'456));
    SavedRecordComposer localComposer(layer->groups(), *attachments, sizer, localClock, ids);
    SavedRecordService localService(layer->savedRecords(), localComposer, *outbox, localClock, usage.get());
    FormTemplate formTemplate = templateWith("t1", {fieldOf("f1", FormFieldType::textInput, " Answer ")});
    formTemplate.title = " Kehadiran ";
    SavedRecordFill fill = fillOf(formTemplate);
    fill.values.notesByStudentId = {{"s1", "Late"}};

    const auto first = localService.createSavedRecord(fill, QStringLiteral("transit_table:tt1"));
    ASSERT_TRUE(first.isSuccess());
    const SavedRecord& record = first.value();
    EXPECT_EQ(record.savedAt, Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'123'456));
    // Asked apart from the moment itself: the clock gives local time, so the conversion to UTC has
    // to happen while the record is made.
    EXPECT_TRUE(record.savedAt.isUtc());
    EXPECT_EQ(record.status, RecordStatus::complete);
    EXPECT_EQ(record.source, RecordSource::manual);
    EXPECT_EQ(record.sourceReference, "transit_table:tt1");
    EXPECT_EQ(record.templateRefId, "t1");
    EXPECT_EQ(record.classRefId, "c1");
    EXPECT_EQ(record.classSnapshot, ClassSnapshot{"5A"});
    ASSERT_EQ(record.students.size(), 2);
    EXPECT_EQ(record.students[1], (StudentSnapshot{"s2", "Siti", "A-s2", 0xFF112233, 0xFF445566}));
    EXPECT_EQ(record.notesByStudentId, fill.values.notesByStudentId);
    EXPECT_EQ(record.templateSnapshot.fields[0].label, "Answer");
    EXPECT_EQ(record.vasoRecFileSizeBytes, std::nullopt) << "measured when it is first asked for";
    EXPECT_EQ(stored(record.id), record);

    ASSERT_EQ(queued().size(), 1u);
    EXPECT_EQ(queued()[0].entityKind, "saved_record");
    EXPECT_EQ(queued()[0].entityId, record.id);
    // The queued payload is compared as text with one built from the returned record, so the queue
    // carries the same content that the caller got.
    EXPECT_EQ(dumpJson(queued()[0].payload), dumpJson(savedRecordSyncPayload(record)));
    EXPECT_EQ(usageCount("records_saved"), 1);
    // The usage label joins the form title and the class name, "Kehadiran - 5A", and the title's
    // outer spaces are gone.
    EXPECT_EQ(usage->getState().recentEvents.front().subjectLabel, "Kehadiran - 5A");

    // Composing the same fill again gives a record with a new id, but nothing is queued: the count
    // stays at the 1 left by the save above.
    const auto second = localService.composeSavedRecord(fill);
    ASSERT_TRUE(second.isSuccess());
    EXPECT_NE(second.value().id, record.id);
    EXPECT_EQ(second.value().vasoRecFileSizeBytes, std::nullopt);
    EXPECT_EQ(queued().size(), 1u);
}

// Covers a dropdown whose group exists, one whose group is missing and a text field with
// suggestions from a group. For the existing group the name, version and items are read at the
// time of saving and written into the field's options.
TEST_F(SavedRecordCompositionTest, AGroupBackedDropdownKeepsTheGroupAsItWasWhenTheRecordWasSaved) {
    ASSERT_TRUE(layer->groups().create(storedGroup("g1", "Houses", 4, {"Red", "Blue"})).isSuccess());
    FormField dropdown = test::groupDropdown("g1", QStringLiteral("House"));
    // A leftover list of plain choices on a field backed by a group. It must not reach the record,
    // where it would stand beside the group's real items.
    dropdown.options["choices"] = Json::array({"Stale"});
    // No group "gone" is stored, so there is nothing to read. The name and items already kept on
    // the field are then carried into the record unchanged.
    FormField orphan = test::groupDropdown("gone", QStringLiteral("Club"));
    orphan.id = "orphan";
    orphan.options["optionSourceNameSnapshot"] = "Clubs";
    orphan.options["optionSourceItemsSnapshot"] = Json::array({"Chess"});
    const SavedRecord record =
        saved(fillOf(templateWith("t1", {dropdown, orphan, test::groupSuggestions("g1", QStringLiteral("Note"))})));

    const Json frozen = fieldNamed(record, dropdown.id).options;
    EXPECT_EQ(frozen["optionSourceType"], "group");
    EXPECT_EQ(frozen["optionSourceId"], "g1");
    EXPECT_EQ(frozen["optionSourceNameSnapshot"], "Houses");
    EXPECT_EQ(frozen["optionSourceVersionSnapshot"], 4);
    EXPECT_EQ(dumpJson(frozen["optionSourceItemsSnapshot"]), R"(["Red","Blue"])");
    EXPECT_FALSE(frozen.contains("choices"));
    EXPECT_EQ(fieldNamed(record, "orphan").options["optionSourceNameSnapshot"], "Clubs");
    EXPECT_EQ(dumpJson(fieldNamed(record, "orphan").options["optionSourceItemsSnapshot"]), R"(["Chess"])");
    EXPECT_EQ(fieldNamed(record, "text-g1").options["textSuggestionSourceNameSnapshot"], "Houses");

    // The group is renamed, given other items and deleted after the save. The record read back
    // must still equal the one first returned, with "Houses", "Red" and "Blue", so reading a
    // record must not look the group up again.
    ASSERT_TRUE(layer->groups().update(storedGroup("g1", "Teams", 5, {"Green"})).isSuccess());
    ASSERT_TRUE(layer->groups().deleteById("g1").isSuccess());
    reopen();
    const SavedRecord readBack = stored(record.id);
    EXPECT_EQ(readBack, record);
    EXPECT_EQ(fieldNamed(readBack, dropdown.id).options["optionSourceNameSnapshot"], "Houses");
    EXPECT_EQ(dumpJson(fieldNamed(readBack, dropdown.id).options["optionSourceItemsSnapshot"]), R"(["Red","Blue"])");
}

// A selector with version 3 and one made of slots are frozen differently. For the first, the label
// in the options wins over the field's own, so " Hadir " becomes "Hadir" and "Attendance" is not
// used. For the second, the extra keys go into the options and each slot gets a frozen label.
TEST_F(SavedRecordCompositionTest, ClassSelectorsFreezeTheirLabelsByTheirLayout) {
    FormField current = fieldOf("current", FormFieldType::classSelector, " Attendance ",
                                Json{{"version", 3}, {"fieldType", "attendance"}, {"label", " Hadir "}});
    current.description = "Who came";
    current.moreInfo = "Tick each";
    FormField legacy = fieldOf("legacy", FormFieldType::classSelector, "Old grid",
                               Json{{"slotA", {{"type", "textInput"}, {"label", "Nota"}}}, {"slotB", {{"type", "rating"}}}});
    legacy.description = " Before ";
    const SavedRecord record = saved(fillOf(templateWith("t1", {current, legacy})));

    const Json currentOptions = fieldNamed(record, "current").options;
    EXPECT_EQ(currentOptions["version"], 3);
    EXPECT_EQ(currentOptions["frozenLabel"], "Hadir");
    // The field does have a description and more info, so their absence here comes from the layout
    // and not from empty values.
    for (const char* key : {"hasExplicitLabel", "description", "moreInfo", "fieldRequired"})
        EXPECT_FALSE(currentOptions.contains(key)) << key;

    const Json legacyOptions = fieldNamed(record, "legacy").options;
    EXPECT_EQ(legacyOptions["hasExplicitLabel"], true);
    EXPECT_EQ(legacyOptions["description"], "Before");
    // The slot-based field was given no more info, and an empty value adds no key.
    EXPECT_FALSE(legacyOptions.contains("moreInfo"));
    EXPECT_EQ(legacyOptions["slotA"]["frozenLabel"], "Nota");
    // A slot without a label of its own falls back to the display name of its type, while slotA
    // above keeps "Nota".
    EXPECT_EQ(legacyOptions["slotB"]["frozenLabel"], toJson(displayName(FormFieldType::rating)));
    EXPECT_EQ(fieldNamed(record, "legacy").description, "Before");
}

// The statistics field freezes the label of the field it reads from. That source has a blank label
// and none in its options, so the display name of its type is used. Requiredness is frozen for
// text inputs but not for a fields list.
TEST_F(SavedRecordCompositionTest, StatisticsTextInputsAndFieldsListsFreezeTheKeysOfTheirKind) {
    const FormField source = fieldOf("grid", FormFieldType::classSelector, "  ",
                                     Json{{"version", 3}, {"fieldType", "attendance"}});
    const FormField statistics = fieldOf("stats", FormFieldType::statistics, "Summary", Json{{"sourceFieldId", "grid"}});
    FormField text = fieldOf("text", FormFieldType::textInput, "Name");
    text.setRequiredness(FormFieldRequirementState::required);
    FormField optionalText = fieldOf("optional", FormFieldType::textInput);
    const FormField list = fieldOf("list", FormFieldType::fieldsList, "Items");
    const SavedRecord record = saved(fillOf(templateWith("t1", {source, statistics, text, optionalText, list})));

    const Json statisticsOptions = fieldNamed(record, "stats").options;
    EXPECT_EQ(statisticsOptions["sourceFieldId"], "grid");
    EXPECT_EQ(statisticsOptions["frozenSourceLabel"], toJson(displayName(FormFieldType::classSelector)));
    EXPECT_FALSE(statisticsOptions.contains("hasExplicitLabel"));
    EXPECT_EQ(fieldNamed(record, "text").options["fieldRequired"], true);
    EXPECT_EQ(fieldNamed(record, "text").options["fieldRequiredness"], "required");
    EXPECT_EQ(fieldNamed(record, "optional").options["fieldRequiredness"], "optional");
    // An empty label stays empty in the snapshot and is marked as not explicit; no display name is
    // put in its place, unlike the source label of the statistics field.
    EXPECT_EQ(fieldNamed(record, "optional").options["hasExplicitLabel"], false);
    EXPECT_EQ(fieldNamed(record, "optional").label, "");
    EXPECT_FALSE(fieldNamed(record, "list").options.contains("fieldRequired"));
    EXPECT_FALSE(fieldNamed(record, "list").options.contains("fieldRequiredness"));
}

// Picked artwork replaces the template's when the form allows picking, the fill names its draft
// and the header is not a custom one. The last two rows each break one of these conditions and
// fall back to the template's image.
TEST_F(SavedRecordCompositionTest, HeaderArtworkPickedWhileFillingReplacesTheTemplatesArtwork) {
    FormTemplate formTemplate = templateWith("t1", {fieldOf("f1", FormFieldType::textInput)});
    formTemplate.headerEnabled = true;
    formTemplate.headerImagePickEnabled = true;
    formTemplate.headerImage = QByteArray("template header");
    formTemplate.footerEnabled = true;
    formTemplate.footerImage = QByteArray("template footer");
    const QString draft = "draft:t1";
    // A PDF and then an image are attached under the same header field. The picked image is
    // expected, so an attachment that is no image must not become the artwork even though it was
    // added first.
    for (const auto& [bytes, mime] : {std::pair{QByteArray("%PDF-1.4"), "application/pdf"},
                                      std::pair{QByteArray("picked header"), "image/png"}}) {
        ASSERT_TRUE(attachments
                        ->addAttachment({draft, kPageArtworkRuntimeHeaderImageFieldId, bytes, mime, std::nullopt,
                                         std::nullopt, std::nullopt})
                        .isSuccess());
    }
    // The footer gets a valid image as well, but picking is never switched on for it. Its
    // attachment must therefore be ignored in every row, even where the header's is used.
    ASSERT_TRUE(attachments
                    ->addAttachment({draft, kPageArtworkRuntimeFooterImageFieldId, QByteArray("picked footer"),
                                     "image/png", std::nullopt, std::nullopt, std::nullopt})
                    .isSuccess());

    const struct {
        const char* fill;
        QString draftId;
        bool customHeader;
        QByteArray header;
    } cases[] = {
        {"picked image", draft, false, "picked header"},
        {"no draft", QString(), false, "template header"},
        {"custom header blocks", draft, true, "template header"},
    };
    for (const auto& row : cases) {
        // The fill is built afresh for each row, so a custom header or a draft id set in one row
        // cannot leak into the next.
        SavedRecordFill fill = fillOf(formTemplate);
        fill.draftAttachmentRecordId = row.draftId;
        fill.formTemplate.customHeaderEnabled = row.customHeader;
        const auto composed = service->composeSavedRecord(fill);
        ASSERT_TRUE(composed.isSuccess()) << row.fill;
        EXPECT_EQ(composed.value().templateSnapshot.headerImage, row.header) << row.fill;
        // The footer does not allow picking, so its artwork is the template's.
        EXPECT_EQ(composed.value().templateSnapshot.footerImage, QByteArray("template footer")) << row.fill;
    }
}

}  // namespace
}  // namespace saved_record_composition_test
}  // namespace sk
