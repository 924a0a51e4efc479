/*
 * Saves, reads and clears drafts of half-filled forms through the service and checks what the
 * store then holds. A draft is kept under its template id, so a second save for a template
 * replaces the first and leaves other templates alone. The tests also reopen the store from its
 * files, use a clock in local time and make the store refuse writes, to pin down what lasts, how
 * it is stamped and which error comes back.
 */
#include "application/records/form_draft_service.h"

#include "application/data_layer_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_draft_service_test {
namespace {

// A clock that reads the time in the computer's zone, as a system clock might.
class LocalTimeClock final : public Clock {
public:
    // The false marks the time as not UTC. The instant is 14:00 UTC on 1 June 2024 plus 123,456
    // microseconds, so rounding to milliseconds would show.
    Timestamp now() const override { return Timestamp::fromMicrosecondsSinceEpoch(1'717'250'400'123'456, false); }
};

class FormDraftServiceTest : public test::DataLayerFixture {
protected:
    FormDraftServiceTest() : service(layer->formDrafts(), clock) {}

    // A fill of two students with a note and an input state.
    static SaveFormDraftInput fillOf(const QString& templateId) {
        // The values sit where a copy could lose something: the score is 5.0 and must not turn
        // into 5, and s2 has an entry with no values that must not be dropped.
        SaveFormDraftInput input;
        input.templateId = templateId;
        input.templateVersion = 4;
        input.selectedClassId = QStringLiteral("class-5a");
        input.commonValues = Json::parse(R"({"topic":"Fractions","score":5.0})");
        input.valuesByStudentId = Json::parse(R"({"s1":{"field":true},"s2":{}})");
        input.notesByStudentId = {{QStringLiteral("s1"), QStringLiteral("Came late")}};
        FieldInputStates states;
        states.insert(QStringLiteral("field"), {true, Timestamp::fromMicrosecondsSinceEpoch(1'717'243'100'000'000)});
        input.inputStatesByStudentId.insert(QStringLiteral("s1"), states);
        return input;
    }

    // Closes the store and opens it again from its files, as the next start of the program does.
    void restart() {
        // The order matters: what works on the layer goes before the layer, and the layer before
        // the store. The new store then opens the same files with no older one still holding them.
        activity.reset();
        usage.reset();
        outbox.reset();
        layer.reset();
        store.reset();
        store = std::make_unique<borv::BorvImpl>(files);
        // The layer is a new object, while service was built over the old one. After a restart a
        // test must make its own service, and activity, usage and outbox stay null.
        layer = DataLayer::initialize(*store, directories, clock, qtEventDispatcher());
    }

    FormDraftService service;
};

// Having no draft is a success with an empty value, so a caller must check both before it uses the
// draft.
TEST_F(FormDraftServiceTest, ATemplateWithoutADraftHasNone) {
    const auto draft = service.getDraft("t1");
    ASSERT_TRUE(draft.isSuccess());
    EXPECT_FALSE(draft.value().has_value());
}

TEST_F(FormDraftServiceTest, ASavedDraftHoldsTheFillStampedNowAndOutlivesARestart) {
    SaveFormDraftInput input = fillOf("t1");
    const auto saved = service.saveDraft(input);
    ASSERT_TRUE(saved.isSuccess());
    // The input is changed after the save. Neither the answered draft nor the stored one may
    // follow, or a form still being edited would alter what was saved.
    input.commonValues["topic"] = "changed after the call";
    input.notesByStudentId.clear();

    const FormDraft& draft = saved.value();
    EXPECT_EQ(draft.templateId, "t1");
    EXPECT_EQ(draft.templateVersion, 4);
    EXPECT_EQ(draft.selectedClassId, "class-5a");
    EXPECT_EQ(dumpJson(draft.commonValues), R"({"topic":"Fractions","score":5.0})");
    EXPECT_EQ(dumpJson(draft.valuesByStudentId), R"({"s1":{"field":true},"s2":{}})");
    EXPECT_EQ(draft.notesByStudentId.value("s1"), "Came late");
    EXPECT_EQ(draft.inputStatesByStudentId, fillOf("t1").inputStatesByStudentId);
    EXPECT_EQ(draft.updatedAt, clock.now());
    EXPECT_TRUE(draft.updatedAt.isUtc());

    EXPECT_TRUE(queuedChanges().isEmpty()) << "drafts stay on this device";

    restart();
    // A new service over the reopened layer, so the draft comes from the files and not from
    // memory.
    const auto read = FormDraftService(layer->formDrafts(), clock).getDraft("t1");
    ASSERT_TRUE(read.isSuccess());
    EXPECT_EQ(read.value(), draft) << "the stored draft is the one answered, untouched by later changes";
}

TEST_F(FormDraftServiceTest, SavingAgainReplacesTheDraftOfThatTemplateOnly) {
    ASSERT_TRUE(service.saveDraft(fillOf("t1")).isSuccess());
    ASSERT_TRUE(service.saveDraft(fillOf("t2")).isSuccess());
    // Moves the clock on, so the stamp of the second save differs from that of the first.
    clock.advanceMilliseconds(1500);
    SaveFormDraftInput later = fillOf("t1");
    // The later fill has no class and no common values. Both must end up empty, which shows that a
    // save replaces the draft and does not merge into it.
    later.selectedClassId.reset();
    later.commonValues = Json::object();
    ASSERT_TRUE(service.saveDraft(later).isSuccess());

    const auto all = layer->formDrafts().getAll();
    ASSERT_EQ(all.value().size(), 2u);
    // t1 comes first although it was saved last: replacing a draft does not move it behind t2.
    const FormDraft& kept = all.value().front();
    EXPECT_EQ(kept.templateId, "t1");
    EXPECT_FALSE(kept.selectedClassId.has_value());
    EXPECT_TRUE(kept.commonValues.empty());
    EXPECT_EQ(kept.updatedAt, clock.now());
    EXPECT_EQ(all.value().back().commonValues["topic"], "Fractions");
}

TEST_F(FormDraftServiceTest, TheSaveTimeIsInUtcWhateverZoneTheClockReads) {
    const LocalTimeClock localClock;
    FormDraftService local(layer->formDrafts(), localClock);
    const auto saved = local.saveDraft(fillOf("t1"));
    ASSERT_TRUE(saved.isSuccess());
    EXPECT_TRUE(saved.value().updatedAt.isUtc());
    // Only the zone changes. The instant stays the same to the microsecond.
    EXPECT_EQ(saved.value().updatedAt.microsecondsSinceEpoch(), 1'717'250'400'123'456);
    // Read through the other service, which has a different clock, so the UTC mark must come from
    // the stored draft.
    EXPECT_TRUE(service.getDraft("t1").value()->updatedAt.isUtc());
}

// The second clear of t1 finds nothing and still succeeds, so a caller need not check for a draft
// first. The draft of t2 is untouched.
TEST_F(FormDraftServiceTest, ClearingRemovesTheDraftAndSucceedsWhenThereIsNone) {
    ASSERT_TRUE(service.saveDraft(fillOf("t1")).isSuccess());
    ASSERT_TRUE(service.saveDraft(fillOf("t2")).isSuccess());
    EXPECT_TRUE(service.clearDraft("t1").isSuccess());
    EXPECT_TRUE(service.clearDraft("t1").isSuccess());
    EXPECT_FALSE(service.getDraft("t1").value().has_value());
    EXPECT_TRUE(service.getDraft("t2").value().has_value());
}

// Ids are not trimmed: two spaces are an ordinary id that can be saved, read and cleared, and just
// the empty text is refused.
TEST_F(FormDraftServiceTest, AnEmptyTemplateIdIsRefusedByEveryCallButSpacesAreAnId) {
    EXPECT_EQ(test::errorOf(service.getDraft("")), FormDraftError::templateIdRequired);
    EXPECT_EQ(test::errorOf(service.saveDraft(fillOf(""))), FormDraftError::templateIdRequired);
    EXPECT_EQ(test::errorOf(service.clearDraft("")), FormDraftError::templateIdRequired);
    // The refused save left nothing behind in the store.
    EXPECT_TRUE(layer->formDrafts().getAll().value().empty());

    ASSERT_TRUE(service.saveDraft(fillOf("  ")).isSuccess());
    EXPECT_TRUE(service.getDraft("  ").value().has_value());
    EXPECT_TRUE(service.clearDraft("  ").isSuccess());
}

TEST_F(FormDraftServiceTest, AWriteTheStoreRefusesIsAStorageError) {
    // Saved before any refusal is set, so that the clear below has a draft to remove and must
    // really write.
    ASSERT_TRUE(service.saveDraft(fillOf("t1")).isSuccess());
    refuseNextWriteTo("formdrafts");
    EXPECT_EQ(test::errorOf(service.saveDraft(fillOf("t2"))), FormDraftError::storageError);
    // A refusal covers one write and was used up by the save, so it is set again for the clear.
    refuseNextWriteTo("formdrafts");
    EXPECT_EQ(test::errorOf(service.clearDraft("t1")), FormDraftError::storageError);
    EXPECT_EQ(toText(FormDraftError::storageError), "FormDraftError.storageError");
}

}  // namespace
}  // namespace form_draft_service_test
}  // namespace sk
