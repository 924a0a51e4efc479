/*
 * Checks the repository of form drafts, which keeps one draft per template id and stores its maps
 * as JSON texts. Tests save drafts and read them back, or put raw records into the box to see how
 * the repository takes content it would not write itself. Damaged texts, odd note values and a
 * record with two fields swapped are handled on reading, and the next save writes the normal form.
 * One test goes below the box to the binary writer and reader in order to build and inspect the
 * stored fields.
 */
#include "data/repositories/borv_form_draft_repository.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "data/common/box_key.h"
#include "data/data_store_fixture.h"
#include "data/form_template_sample.h"
#include "data/models/record_fields.h"

#include <gtest/gtest.h>

namespace sk {
namespace borv_form_draft_repository_test {
namespace {

class BorvFormDraftRepositoryTest : public test::DataStoreFixture {
protected:
    // No clock is passed, unlike in the tests of other repositories: updatedAt is whatever the
    // draft carries.
    BorvFormDraftRepositoryTest() { drafts = BorvFormDraftRepository::open(*store); }

    // Looks the box up in the current store on each call, so no handle from before a reopen is
    // kept.
    std::shared_ptr<borv::Box<FormDraftModel>> box() const {
        return store->box<FormDraftModel>(BorvFormDraftRepository::kBoxName);
    }

    // A draft with its maps left empty. Every call gives the same version and time, so two drafts
    // of one id compare equal.
    static FormDraft draftOf(const char* templateId) {
        FormDraft draft;
        draft.templateId = QString::fromLatin1(templateId);
        draft.templateVersion = 2;
        draft.updatedAt = test::sampleTime(1'700'000'000'000);
        return draft;
    }

    std::unique_ptr<BorvFormDraftRepository> drafts;
};

TEST_F(BorvFormDraftRepositoryTest, AFilledDraftReadsBackEqualAfterARestart) {
    FormDraft draft = draftOf("t1");
    draft.selectedClassId = QStringLiteral("class-1");
    draft.commonValues = Json::parse(R"({"f1":"Term 1","f2":3})");
    // s2 has an empty map, which must come back as such and not vanish, or the drafts would
    // differ.
    draft.valuesByStudentId = Json::parse(R"({"s1":{"f3":["a","b"]},"s2":{}})");
    draft.notesByStudentId.insert(QStringLiteral("s1"), QStringLiteral("Absent on Monday"));
    ASSERT_TRUE(drafts->save(draft).isSuccess());
    drafts.reset();
    reopen();
    drafts = BorvFormDraftRepository::open(*store);
    EXPECT_EQ(drafts->getByTemplateId("t1").value(), std::optional<FormDraft>(draft));
}

TEST_F(BorvFormDraftRepositoryTest, AnEmptyDraftIsStoredWithEmptyMapTexts) {
    ASSERT_TRUE(drafts->save(draftOf("t1")).isSuccess());
    // Reads the raw record, since the draft itself cannot show whether an empty map was stored as
    // "{}" or as an empty text.
    const auto stored = box()->read(boxKey("t1"));
    EXPECT_EQ(stored->selectedClassId, std::nullopt);
    for (const QString& text : {stored->commonValues, stored->valuesByStudentId, stored->notesByStudentId,
                                stored->inputStatesByStudentId}) {
        EXPECT_EQ(text, "{}");
    }
    EXPECT_EQ(drafts->getByTemplateId("t1").value(), std::optional<FormDraft>(draftOf("t1")));
}

TEST_F(BorvFormDraftRepositoryTest, SaveReplacesAndDeleteNeedsNoDraft) {
    // An absent draft is a success without a value, not an error.
    EXPECT_EQ(drafts->getByTemplateId("t1").value(), std::nullopt);
    FormDraft second = draftOf("t1");
    second.templateVersion = 3;
    ASSERT_TRUE(drafts->save(draftOf("t1")).isSuccess());
    ASSERT_TRUE(drafts->save(second).isSuccess());
    // One draft with version 3 remains: a save under the same template id replaces the earlier one
    // and adds none.
    EXPECT_EQ(drafts->getAll().value(), std::vector<FormDraft>{second});
    EXPECT_TRUE(drafts->deleteByTemplateId("t1").isSuccess());
    // Nothing is left to delete the second time, and that still counts as success.
    EXPECT_TRUE(drafts->deleteByTemplateId("t1").isSuccess());
    EXPECT_TRUE(drafts->getAll().value().empty());
}

TEST_F(BorvFormDraftRepositoryTest, NotesReadAsTheirTextForm) {
    auto record = std::make_shared<FormDraftModel>();
    record->templateId = QStringLiteral("t1");
    // Neither value is a text. The number 5 reads as "5", and null reads as an empty note under an
    // existing key, which is why the fallback "missing" is not returned below.
    record->notesByStudentId = QStringLiteral(R"({"s1":5,"s2":null})");
    ASSERT_TRUE(box()->put(boxKey("t1"), record).isOk());
    const FormDraft draft = *drafts->getByTemplateId("t1").value();
    EXPECT_EQ(draft.notesByStudentId.value("s1"), "5");
    EXPECT_EQ(draft.notesByStudentId.value("s2", "missing"), "");
}

TEST_F(BorvFormDraftRepositoryTest, ADamagedDraftFailsItsReadIsLeftOutOfTheListAndCanBeReplaced) {
    // Three kinds of damage: text that does not parse, JSON that is a list at the top, and a
    // student whose values are a list where a map belongs.
    for (const char* damage : {"{not json", "[1]", R"({"s1":[1]})"}) {
        auto record = std::make_shared<FormDraftModel>();
        record->templateId = QStringLiteral("damaged");
        record->valuesByStudentId = QString::fromLatin1(damage);
        ASSERT_TRUE(box()->put(boxKey("damaged"), record).isOk());
        ASSERT_TRUE(drafts->save(draftOf("fine")).isSuccess());
        EXPECT_EQ(drafts->getByTemplateId("damaged").error(), RepositoryError::storageError) << damage;
        // One bad record does not fail the whole list, though reading it by its id does.
        EXPECT_EQ(drafts->getAll().value(), std::vector<FormDraft>{draftOf("fine")}) << damage;
    }
    // Saving over the damaged record succeeds, so a draft that cannot be read does not block its
    // template.
    ASSERT_TRUE(drafts->save(draftOf("damaged")).isSuccess());
    EXPECT_TRUE(drafts->getByTemplateId("damaged").isSuccess());
}

TEST_F(BorvFormDraftRepositoryTest, ADraftWithTimeAndNotesSwappedIsReadAndRewrittenInTheNormalLayout) {
    borv::BinaryWriterImpl writer(*store);
    writer.writeByte(FormDraftModelAdapter::kTypeId + 32);
    // The number of fields that follow; it must match the entries below, or the reader would stop
    // early or read past them.
    writer.writeByte(8);
    // Index 5 holds the notes text and 6 the time, and the reader has to put both in their proper
    // fields. The version is written as 4.0 and must come back as the integer 4.
    const std::pair<int, borv::Value> fields[] = {
        {0, borv::Value("t1")},
        {1, borv::Value(4.0)},
        {2, borv::Value()},
        {3, borv::Value("{}")},
        {4, borv::Value("{}")},
        {5, borv::Value(R"({"s1":"Late"})")},
        {6, borv::Value(std::make_shared<borv::DateTime>(1'700'000'000'000'000, true))},
        {7, borv::Value("{}")},
    };
    for (const auto& [index, value] : fields) {
        writer.writeByte(index);
        writer.write(value);
    }
    borv::BinaryReaderImpl reader(writer.toBytes(), *store);
    const auto swapped = reader.read().object<FormDraftModel>();
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(swapped->notesByStudentId, R"({"s1":"Late"})");
    // The same moment in two units: the record holds microseconds, sampleTime takes milliseconds.
    EXPECT_EQ(swapped->updatedAt, test::sampleTime(1'700'000'000'000));

    ASSERT_TRUE(box()->put(boxKey("t1"), swapped).isOk());
    FormDraft draft = *drafts->getByTemplateId("t1").value();
    EXPECT_EQ(draft.templateVersion, 4);
    ASSERT_TRUE(drafts->save(draft).isSuccess());
    borv::BinaryWriterImpl rewritten(*store);
    // The adapter is called directly, so that the stored fields can be looked at one by one
    // without building a model, which would hide where each value lies.
    FormDraftModelAdapter().write(rewritten, *box()->read(boxKey("t1")));
    borv::BinaryReaderImpl fieldsReader(rewritten.toBytes(), *store);
    const RecordFields stored = RecordFields::read(fieldsReader);
    EXPECT_TRUE(stored.holdsDateTime(FormDraftModel::Field::updatedAt));
    EXPECT_EQ(stored.text(FormDraftModel::Field::notesByStudentId), R"({"s1":"Late"})");
}

}  // namespace
}  // namespace borv_form_draft_repository_test
}  // namespace sk
