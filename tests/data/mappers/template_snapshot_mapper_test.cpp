/*
 * Checks that template snapshots mapped while a RepeatedSnapshotMapping is alive store the same
 * bytes as snapshots mapped without one, and that two snapshots share a model exactly when their
 * bytes match. The fixture supplies a freshly built snapshot and turns a model into bytes. One
 * test runs pairs of snapshots through both ways of mapping, the other follows how long a kept
 * model lasts. The mapping object is never passed to toModel: it works through its scope, so where
 * it is created and destroyed in a test decides which calls can share.
 */
#include "data/mappers/template_snapshot_mapper.h"

#include "borvstore/binary/binary_writer_impl.h"
#include "data/data_store_fixture.h"
#include "data/saved_record_sample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sk {
namespace template_snapshot_mapper_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class RepeatedSnapshotMappingTest : public test::DataStoreFixture {
protected:
    // Writes the model through a binary writer bound to the fixture's store, so two models can be
    // compared by what would be stored instead of by address.
    Bytes stored(const std::shared_ptr<TemplateSnapshotModel>& model) const {
        borv::BinaryWriterImpl writer(*store);
        writer.write(borv::Value(model));
        const auto bytes = writer.toBytes();
        return {bytes.begin(), bytes.end()};
    }
    // Builds a new value on each call, so changing one copy leaves the other alone. The sample is
    // given the values the cases later alter: an integer 12 and an integer 40 in block options,
    // and real zeros whose sign can be flipped.
    static TemplateSnapshot snapshot() {
        TemplateSnapshot snapshot = test::sampleSavedRecord().templateSnapshot;
        HeaderContentBlock& header = snapshot.customHeaderSettings.blocks[1];
        header.field.options = Json{{"text", "SK Taman Melati"}, {"fontSize", 12}};
        FooterContentBlock& footer = snapshot.customFooterSettings.blocks[0];
        footer.field1.options = Json{{"height", 40}};
        snapshot.fields[0].options["step"] = 0.0;
        snapshot.headerHeightPt = 0.0;
        return snapshot;
    }
};

// Snapshots mapped while a mapping is open are stored as the same bytes as when each is mapped
// alone, whether they are equal, equal only by content, or different.
TEST_F(RepeatedSnapshotMappingTest, EverySnapshotIsStoredAsWhenMappedAlone) {
    struct Case {
        const char* name;
        // Applied to the second snapshot of the pair; the first keeps the values from snapshot().
        std::function<void(TemplateSnapshot&)> change;
        // Whether the two are stored alike; none where sanitising the page settings decides.
        std::optional<bool> storedAlike;
    };
    // Several pairs differ in ways an ordinary comparison can miss. In C++ -0.0 == 0.0 holds, yet
    // the two are stored with different bytes, so sharing a model between them would change what
    // is written. The order of keys in a field's options counts in the same way.
    const std::vector<Case> cases{
        {"the same snapshot", [](TemplateSnapshot&) {}, true},
        {"a field's whole number written as a real",
         [](TemplateSnapshot& s) { s.fields[0].options["max"] = 100.0; }, false},
        {"a field's options in another order",
         [](TemplateSnapshot& s) { s.fields[0].options = Json::parse(R"({"max":100,"min":0,"fieldRequired":true,"step":0.0})"); },
         false},
        {"a field's real zero negative", [](TemplateSnapshot& s) { s.fields[0].options["step"] = -0.0; }, false},
        {"the header's height as negative zero", [](TemplateSnapshot& s) { s.headerHeightPt = -0.0; }, false},
        {"the footer's height in another real", [](TemplateSnapshot& s) { s.footerHeightPt = 36.000001; }, false},
        {"a header block's number as a real",
         [](TemplateSnapshot& s) { s.customHeaderSettings.blocks[1].field.options["fontSize"] = 12.0; }, std::nullopt},
        {"a footer slot's options in another order",
         [](TemplateSnapshot& s) {
             s.customFooterSettings.blocks[0].field1.options = Json{{"height", 40}};
             s.customFooterSettings.blocks[2].field2.options = Json::parse(R"({"b":1,"a":2})");
         },
         std::nullopt},
        {"a footer slot's integer as a real",
         [](TemplateSnapshot& s) { s.customFooterSettings.blocks[0].field1.options["height"] = 40.0; }, std::nullopt},
        {"the title", [](TemplateSnapshot& s) { s.title = QStringLiteral("Ujian Akhir"); }, false},
        {"the creation time marked local", [](TemplateSnapshot& s) { s.createdAt = s.createdAt->toLocal(); }, false},
        {"a field's label", [](TemplateSnapshot& s) { s.fields[1].label = QStringLiteral("Nota"); }, false},
        {"the note", [](TemplateSnapshot& s) { s.formNote.blocks.clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemplateSnapshot first = snapshot();
        TemplateSnapshot second = snapshot();
        c.change(second);
        // These reference bytes must be taken before the mapping below is opened. Taken after it,
        // they could come from a shared model and the comparison would prove nothing.
        const Bytes firstAlone = stored(TemplateSnapshotEntityMapper::toModel(first));
        const Bytes secondAlone = stored(TemplateSnapshotEntityMapper::toModel(second));

        const RepeatedSnapshotMapping mapping;
        const auto firstModel = TemplateSnapshotEntityMapper::toModel(first);
        const auto secondModel = TemplateSnapshotEntityMapper::toModel(second);
        EXPECT_EQ(stored(firstModel), firstAlone);
        EXPECT_EQ(stored(secondModel), secondAlone);
        // A case with no fixed expectation skips this check alone; the pointer check that follows
        // still ties sharing to whatever the bytes turned out to be.
        if (c.storedAlike) EXPECT_EQ(secondAlone == firstAlone, *c.storedAlike);
        // One model for the two exactly when they are stored alike.
        EXPECT_EQ(firstModel == secondModel, secondAlone == firstAlone);
        // Mapped again, each gets the model it got first.
        EXPECT_EQ(TemplateSnapshotEntityMapper::toModel(second), secondModel);
        // Asked for after the second snapshot, so a mapping that remembered just the latest form
        // would fail here whenever the two differ.
        EXPECT_EQ(TemplateSnapshotEntityMapper::toModel(first), firstModel);
    }
}

// Follows one model through a nested mapping, through eviction by other forms and past the end of
// the outer mapping, comparing addresses for identity and bytes for content.
TEST_F(RepeatedSnapshotMappingTest, KeepsOnlyWhileOpenAndOnlyTheLatestForms) {
    const TemplateSnapshot first = snapshot();
    // Holding the first model here keeps its address in use, so a later model cannot land on the
    // same address and make the inequality checks fail by chance.
    std::shared_ptr<TemplateSnapshotModel> kept;
    {
        const RepeatedSnapshotMapping mapping;
        kept = TemplateSnapshotEntityMapper::toModel(first);
        {
            // Opening and closing a second mapping inside the first must neither hide nor drop
            // what the outer one keeps; the check after this block repeats the lookup once the
            // nested object is gone.
            const RepeatedSnapshotMapping nested;  // the outer one stays in charge
            EXPECT_EQ(TemplateSnapshotEntityMapper::toModel(first), kept);
        }
        EXPECT_EQ(TemplateSnapshotEntityMapper::toModel(first), kept);
        // Eight other forms in turn push the first one out.
        for (int form = 0; form < 8; ++form) {
            // The title alone changes, from "Form 0" to "Form 7", which is enough to make eight
            // distinct forms.
            TemplateSnapshot other = snapshot();
            other.title = QStringLiteral("Form %1").arg(form);
            (void)TemplateSnapshotEntityMapper::toModel(other);
        }
        // The evicted form is mapped afresh: a new object, but with the same stored bytes.
        const auto again = TemplateSnapshotEntityMapper::toModel(first);
        EXPECT_NE(again, kept);
        EXPECT_EQ(stored(again), stored(kept));
    }
    // The outer mapping has ended by now. Mapping another snapshot and then the first again must
    // give a new model, which shows that nothing is kept once the scope is left.
    TemplateSnapshot other = snapshot();
    other.title = QStringLiteral("Another");
    (void)TemplateSnapshotEntityMapper::toModel(other);
    const auto afterwards = TemplateSnapshotEntityMapper::toModel(first);
    EXPECT_NE(afterwards, kept);
    EXPECT_EQ(stored(afterwards), stored(kept));
}

}  // namespace
}  // namespace template_snapshot_mapper_test
}  // namespace sk
