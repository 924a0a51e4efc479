/*
 * Covers the stored values of a fields list: reading them into maps keyed by row id, and bringing
 * those maps in line with the rows of a configuration. The helpers build the two inputs from short
 * literals, and synchronizeFieldsListValuePayload joins them. It drops what belongs to removed
 * rows and gives rows without an entry the row default. An entry that holds null still counts as
 * present.
 */
#include "domain/entities/fields_list_value_payload.h"
#include "domain/schema/fields_list/fields_list_config.h"

#include <gtest/gtest.h>

namespace sk {
namespace fields_list_payload_test {
namespace {

// Pass at least one id, because normalized turns an empty row list into the default rows. The id
// doubles as the label.
FieldsListFieldConfig configWithRows(const char* settings, const QStringList& ids) {
    FieldsListFieldConfig config;
    config.type = ClassSelectorFieldType::multiCheckbox;
    config.settings = Json::parse(settings);
    config.items.clear();
    for (const QString& id : ids) config.items.append({id, id, 0});
    return config.normalized();
}

FieldsListValuePayload payloadOf(const char* json) {
    return extractFieldsListValuePayload(Json::parse(json));
}

// Text, number, list and null give three empty maps instead of an error, so callers get a usable
// payload from any of them.
TEST(FieldsListPayload, NonMapsReadAsTheEmptyPayload) {
    for (const Json& value : {Json("x"), Json(3), Json::array({1}), Json()}) {
        const FieldsListValuePayload payload = extractFieldsListValuePayload(value);
        EXPECT_TRUE(payload.valuesByItemId.empty());
        EXPECT_TRUE(payload.notesByItemId.isEmpty());
        EXPECT_TRUE(payload.inputStatesByItemId.isEmpty());
    }
}

TEST(FieldsListPayload, WrittenAndReadBack) {
    const char* stored =
        R"({"version":1,"valuesByItemId":{"r2":["A"],"r1":null},"notesByItemId":{"r1":"late","r2":""},)"
        R"("inputStatesByItemId":{"r2":{"touched":true,"lastChangedAt":"2025-03-04T14:05:00.000Z"}}})";
    EXPECT_EQ(payloadOf(stored).toMap(), Json::parse(stored));
    // The stored version 7 is replaced by the writer's own 1. A null note turns into an empty
    // text, but its key stays.
    EXPECT_EQ(payloadOf(R"({"version":7,"notesByItemId":{"r1":null}})").toMap().dump(),
              R"({"version":1,"valuesByItemId":{},"notesByItemId":{"r1":""},"inputStatesByItemId":{}})");
}

// Row r2 appears in values, notes and input states but not in the configuration, so it has to
// vanish from all three.
TEST(FieldsListPayload, SynchronisingDropsRemovedRows) {
    const FieldsListFieldConfig config = configWithRows(R"({"choices":["A","B"]})", {QStringLiteral("r1")});
    const FieldsListValuePayload synced = synchronizeFieldsListValuePayload(
        config, payloadOf(R"({"valuesByItemId":{"r1":["A"],"r2":["B"]},"notesByItemId":{"r2":"x","r1":"y"},)"
                          R"("inputStatesByItemId":{"r2":{"touched":true}}})"));
    EXPECT_EQ(
        synced.toMap().dump(),
        R"({"version":1,"valuesByItemId":{"r1":["A"]},"notesByItemId":{"r1":"y"},"inputStatesByItemId":{}})");
}

TEST(FieldsListPayload, AddedRowsGetTheRowDefault) {
    const FieldsListFieldConfig withDefault = configWithRows(R"({"choices":["A","B"],"defaultValue":["A"]})",
                                                             {QStringLiteral("r1"), QStringLiteral("r2")});
    const FieldsListValuePayload synced =
        synchronizeFieldsListValuePayload(withDefault, payloadOf(R"({"valuesByItemId":{"r1":null}})"));
    // The null of r1 is kept as an existing answer, while r2 has no entry and receives ["A"].
    EXPECT_EQ(synced.valuesByItemId.dump(), R"({"r1":null,"r2":["A"]})");

    // A numeric field without a defaultValue has no row default, so the rows stay absent from the
    // map instead of being added as null.
    FieldsListFieldConfig numeric = withDefault;
    numeric.type = ClassSelectorFieldType::numeric;
    numeric.settings = Json::object();
    EXPECT_TRUE(synchronizeFieldsListValuePayload(numeric.normalized(), FieldsListValuePayload{})
                    .valuesByItemId.empty());
}

TEST(FieldsListPayload, EveryRowGetsItsOwnCopyOfTheDefault) {
    const FieldsListFieldConfig config = configWithRows(R"({"choices":["A","B"],"defaultValue":["A"]})",
                                                        {QStringLiteral("r1"), QStringLiteral("r2")});
    FieldsListValuePayload payload = config.defaultValue();
    // Changing the list of r1 must not reach r2, which would happen if the rows shared one default
    // list.
    payload.valuesByItemId["r1"].push_back("B");
    EXPECT_EQ(payload.valuesByItemId["r2"], Json::array({"A"}));
    EXPECT_TRUE(payload.notesByItemId.isEmpty());
}

}  // namespace
}  // namespace fields_list_payload_test
}  // namespace sk
