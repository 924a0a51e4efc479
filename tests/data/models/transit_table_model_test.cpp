/*
 * Checks how a transit table survives storage: as the model TransitTableEntityMapper builds, as
 * the bytes written for that model, and as the entity TransitTableModelMapper reads back. Some
 * tests go through a binary writer and reader or a reopened box; others call the two mappers
 * alone, where the byte form does not matter. Two ways of treating bad data are pinned here:
 * missing fields, unmatched names and a blank table code fall back to defaults, while damaged JSON
 * texts make the reading throw.
 */
#include "data/models/transit_table_model.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "data/data_store_fixture.h"
#include "data/mappers/json_text.h"
#include "data/mappers/transit_table_mapper.h"
#include "data/transit_samples.h"
#include "domain/entities/transit/transit_star_choices.h"

#include <cstdint>
#include <vector>

namespace sk {
namespace transit_table_model_test {
namespace {

class TransitTableModelTest : public test::DataStoreFixture {
protected:
    // Writer and reader both work from the fixture's store. The caller gets a new object built
    // from the bytes, so a test sees what a stored record would give and not the object it passed
    // in.
    std::shared_ptr<TransitTableModel> roundTrip(const std::shared_ptr<TransitTableModel>& model) const {
        borv::BinaryWriterImpl writer(*store);
        writer.write(borv::Value(model));
        const auto written = writer.toBytes();
        const std::vector<std::uint8_t> bytes(written.begin(), written.end());
        borv::BinaryReaderImpl reader(bytes, *store);
        return reader.read().object<TransitTableModel>();
    }
};

TEST_F(TransitTableModelTest, TheAdapterWritesTheTwentyFiveIndexesInItsFixedOrder) {
    borv::BinaryWriterImpl writer(*store);
    writer.write(borv::Value(TransitTableEntityMapper::toModel(test::sampleTransitTable())));
    const auto written = writer.toBytes();
    const std::vector<std::uint8_t> bytes(written.begin(), written.end());
    borv::BinaryReaderImpl reader(bytes, *store);
    EXPECT_EQ(reader.readByte(), 30 + 32);
    // The layout is one leading byte, 62, then a count, then that many pairs of an index byte and
    // a value. The count is asserted because the loop below reads 25 pairs without looking for the
    // end.
    ASSERT_EQ(reader.readByte(), 25);
    std::vector<int> indexes;
    for (int i = 0; i < 25; ++i) {
        indexes.push_back(reader.readByte());
        // The value itself is not compared; it has to be read so that the reader stands on the
        // next index byte.
        reader.read();
    }
    // Each index from 0 to 24 occurs once, but not in rising order: 23 and 24 come straight after
    // 1. A change to the order of the adapter's writes has to show up here.
    EXPECT_EQ(indexes, (std::vector<int>{0,  1,  23, 24, 2, 15, 16, 21, 22, 3,  4,  17, 18,
                                         19, 20, 5,  6,  7, 8,  9,  10, 11, 12, 13, 14}));
}

TEST_F(TransitTableModelTest, TableReadsBackEqualAfterTheStoreIsReopened) {
    const TransitTable original = test::sampleTransitTable();
    {
        // The block ends the life of this box handle, so the box is closed and let go before the
        // store is reopened.
        auto box = open<TransitTableModel>("transitTables");
        ASSERT_TRUE(box->put(borv::Key("table-1"), TransitTableEntityMapper::toModel(original)));
        box->close();
    }
    reopen();
    const auto stored = open<TransitTableModel>("transitTables")->read(borv::Key("table-1"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(TransitTableModelMapper::toEntity(*stored), original);
}

// What an older version wrote: only the indexes it knew.
TEST_F(TransitTableModelTest, ARecordWithoutTheLaterIndexesReadsWithTheirDefaults) {
    borv::BinaryWriterImpl writer(*store);
    writer.writeByte(30 + 32);
    // Five pairs follow, with the indexes 0, 1, 15, 5 and 6. Index 15 stands before 5, so values
    // must be placed by their index and not by their position.
    writer.writeByte(5);
    writer.writeByte(0);
    writer.write(borv::Value("t1"));
    writer.writeByte(1);
    writer.write(borv::Value("c1"));
    writer.writeByte(15);
    writer.write(borv::Value("Plants"));
    writer.writeByte(5);
    writer.write(borv::Value(std::make_shared<borv::DateTime>(1'000'000, true)));
    writer.writeByte(6);
    writer.write(borv::Value(std::make_shared<borv::DateTime>(2'000'000, true)));
    const auto written = writer.toBytes();
    const std::vector<std::uint8_t> bytes(written.begin(), written.end());
    borv::BinaryReaderImpl reader(bytes, *store);
    const auto model = reader.read().object<TransitTableModel>();
    ASSERT_NE(model, nullptr);

    const TransitTable table = TransitTableModelMapper::toEntity(*model);
    EXPECT_EQ(table.templateName, "");
    EXPECT_EQ(table.tableCode, "Plants");
    EXPECT_FALSE(table.isPinned);
    EXPECT_FALSE(table.archived);
    // The absent flags do not share one default: this one reads as true, the two above as false.
    EXPECT_TRUE(table.formDetailsExpanded);
    EXPECT_EQ(table.schemaVersion, 1);
    EXPECT_EQ(table.tableType, TransitTableType::studentGrowth);
    EXPECT_EQ(table.tableLanguage, TransitTableLanguage::bahasaMelayu);
    EXPECT_TRUE(table.subtopics.isEmpty());
    EXPECT_TRUE(table.headerOverrides.isEmpty());
}

TEST_F(TransitTableModelTest, StoredNamesThatMatchNoValueReadAsTheDefaultsAndAreStoredResolved) {
    struct Case {
        // No expected type is listed, because all three rows must read as studentGrowth; only the
        // language differs.
        const char* storedType;
        const char* storedLanguage;
        TransitTableLanguage language;
    };
    // In the first row the type falls back while the language stays english, so one unmatched name
    // does not reset the other.
    for (const Case& row : {Case{"borangTransit", "english", TransitTableLanguage::english},
                            Case{"somethingNew", "", TransitTableLanguage::bahasaMelayu},
                            Case{"studentGrowth", "klingon", TransitTableLanguage::bahasaMelayu}}) {
        SCOPED_TRACE(row.storedType);
        auto model = TransitTableEntityMapper::toModel(test::sampleTransitTable());
        model->tableType = QString::fromLatin1(row.storedType);
        model->tableLanguage = QString::fromLatin1(row.storedLanguage);
        const TransitTable table = TransitTableModelMapper::toEntity(*roundTrip(model));
        EXPECT_EQ(table.tableType, TransitTableType::studentGrowth);
        EXPECT_EQ(table.tableLanguage, row.language);
        // Mapping the entity back writes the resolved names, so a text such as "klingon" does not
        // survive the next save.
        const auto resaved = TransitTableEntityMapper::toModel(table);
        EXPECT_EQ(resaved->tableType, "studentGrowth");
        EXPECT_EQ(resaved->tableLanguage, transitTableLanguageName(row.language));
    }
}

TEST_F(TransitTableModelTest, ABlankTableCodeReadsAsTheTopicName) {
    auto model = TransitTableEntityMapper::toModel(test::sampleTransitTable());
    model->tableCode = QStringLiteral("   ");
    EXPECT_EQ(TransitTableModelMapper::toEntity(*model).tableCode, "Plants");
}

TEST_F(TransitTableModelTest, EmptySettingsAreStoredAsTheDefaultsAndOverridesNormalised) {
    TransitTable table = test::sampleTransitTable();
    // Keys and values are trimmed and an override left blank is dropped: " header.no " becomes
    // "header.no", " Bil " becomes "Bil", and the entry for header.name disappears.
    table.headerOverrides = {{QStringLiteral(" header.no "), QStringLiteral(" Bil ")},
                             {QStringLiteral("header.name"), QStringLiteral("   ")}};
    const TransitTable read = TransitTableModelMapper::toEntity(*TransitTableEntityMapper::toModel(table));
    EXPECT_EQ(read.subtopicStarChoiceSettings,
              defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage::english));
    EXPECT_EQ(read.tpStarChoiceSettings, defaultTransitTpStarChoiceSettings());
    EXPECT_EQ(read.headerOverrides,
              (QMap<QString, QString>{{QStringLiteral("header.no"), QStringLiteral("Bil")}}));
}

TEST_F(TransitTableModelTest, DamagedJsonTextsMakeTheTableUnreadable) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*damage)(TransitTableModel&);
    };
    // Only the first text fails to parse. The others are valid JSON of the wrong shape, so the
    // mapper has to check structure and value types as well as syntax.
    const Case cases[] = {
        {"subtopics not JSON", [](TransitTableModel& m) { m.subtopicsJson = QStringLiteral("[{"); }},
        {"subtopics not a list", [](TransitTableModel& m) { m.subtopicsJson = QStringLiteral("{}"); }},
        {"subtopic without label",
         [](TransitTableModel& m) { m.subtopicsJson = QStringLiteral(R"([{"id":"s","order":0}])"); }},
        {"page order a text",
         [](TransitTableModel& m) {
             m.topicPagesJson = QStringLiteral(R"([{"id":"p","title":"T","order":"1"}])");
         }},
        {"settings a list", [](TransitTableModel& m) { m.tpStarChoiceSettingsJson = QStringLiteral("[]"); }},
        {"override not a text",
         [](TransitTableModel& m) { m.headerOverridesJson = QStringLiteral(R"({"a":1})"); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // A fresh sample for each row means that one damaged text alone must cause the throw.
        auto model = TransitTableEntityMapper::toModel(test::sampleTransitTable());
        row.damage(*model);
        EXPECT_THROW(TransitTableModelMapper::toEntity(*model), JsonError);
    }
}

}  // namespace
}  // namespace transit_table_model_test
}  // namespace sk
