/*
 * Checks the JSON text that holds a group's items, both through the encode and decode functions
 * and through GroupModelMapper. Decoding keeps the entries it can read and reports what kind of
 * damage it met; the mapper returns the same items and turns the damage into one log line.
 */
#include "data/mappers/group_mapper.h"

#include "data/mappers/group_items_json.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace group_mapper_test {
namespace {

TEST(GroupItemsJsonTest, ItemsAreWrittenCompactlyWithIdThenValue) {
    EXPECT_EQ(encodeGroupItems({}), "[]");
    EXPECT_EQ(encodeGroupItems({{"i1", "Merah"}, {"i2", "Hijau \"tua\""}}),
              R"([{"id":"i1","value":"Merah"},{"id":"i2","value":"Hijau \"tua\""}])");
}

TEST(GroupItemsJsonTest, DamagedTextReadsAsTheItemsThatCanBeRead) {
    struct Case {
        const char* text;
        QList<GroupItem> items;
        GroupItemsDamage damage;
        const char* logLine;  // under "GroupModelMapper"; null for none
    };
    // Numbers are taken in their text form, so id 7 with value 2.5 gives "7" and "2.5". An entry
    // with a null or missing value is dropped, and the entries after it are still read. Empty text
    // counts as not JSON, unlike "[]", which is an undamaged empty list.
    const Case cases[] = {
        {R"([{"id":"a","value":"A"}])", {{"a", "A"}}, GroupItemsDamage::none, nullptr},
        {"[]", {}, GroupItemsDamage::none, nullptr},
        {R"({"id":"a","value":"A"})",
         {},
         GroupItemsDamage::notList,
         "Ignoring corrupted group items payload because it was not a JSON list."},
        {R"([5,{"id":"a"}])",
         {},
         GroupItemsDamage::droppedEntries,
         "Dropped corrupted group item entries while decoding stored JSON."},
        {R"([{"id":7,"value":2.5},{"id":"b","value":null},{"id":"c","value":"C"}])",
         {{"7", "2.5"}, {"c", "C"}},
         GroupItemsDamage::droppedEntries,
         "Dropped corrupted group item entries while decoding stored JSON."},
        {"[{\"id\":",
         {},
         GroupItemsDamage::notJson,
         "Failed to decode stored group items JSON. Falling back to an empty list."},
        {"",
         {},
         GroupItemsDamage::notJson,
         "Failed to decode stored group items JSON. Falling back to an empty list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GroupItemsReading reading = decodeGroupItems(QString::fromUtf8(c.text));
        EXPECT_EQ(reading.items, c.items);
        EXPECT_EQ(reading.damage, c.damage);

        // Made anew for each case and after the direct decode, so the records counted come from
        // the mapper alone.
        test::LogCapture logs;
        GroupModel model;
        model.itemsJson = QString::fromUtf8(c.text);
        EXPECT_EQ(GroupModelMapper::toEntity(model).items, c.items);
        if (!c.logLine) {
            EXPECT_TRUE(logs.records().isEmpty());
            continue;
        }
        // Stops the test here if there is no record, because the next lines index the first one.
        ASSERT_EQ(logs.records().size(), 1);
        EXPECT_EQ(logs.records()[0].message, c.logLine);
        EXPECT_EQ(logs.records()[0].component, "GroupModelMapper");
    }
}

}  // namespace
}  // namespace group_mapper_test
}  // namespace sk
