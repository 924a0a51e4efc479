/*
 * Checks the older class selector layout, in which options hold two slots, each with its own type,
 * label, required flag and settings. Options are split into a pair of slot configs, and the pair
 * can be written back into one object. Missing or malformed slots become empty ones instead of
 * failing.
 */
#include "domain/schema/class_selector/legacy_slots.h"

#include <gtest/gtest.h>

namespace sk {
namespace legacy_slots_test {
namespace {

TEST(LegacySlots, RatingSlotBesideAMissingOne) {
    const auto [slotA, slotB] = extractSlotConfigs(
        Json::parse(R"({"slotA":{"type":"rating","label":"","required":true,"settings":{}}})"));
    EXPECT_EQ(slotA.type, FormFieldType::rating);
    EXPECT_EQ(slotA.effectiveLabel(), QStringLiteral("Rating"));
    EXPECT_TRUE(slotA.required);
    EXPECT_FALSE(slotB.type.has_value());
    EXPECT_TRUE(slotB.effectiveLabel().isEmpty());
    // The absent second slot is written out in full with the type "none", so the result holds both
    // keys although the input had one.
    EXPECT_EQ(buildSlotOptions(slotA, slotB).dump(),
              R"({"slotA":{"type":"rating","label":"","required":true,"settings":{}},)"
              R"("slotB":{"type":"none","label":"","required":false,"settings":{}}})");
}

TEST(LegacySlots, TypeNames) {
    // A missing type or "none" leaves the slot empty, while a name that is unknown or not allowed
    // in a slot becomes a text input. Letter case matters, so "Rating" counts as unknown.
    const struct {
        const char* slot;
        std::optional<FormFieldType> type;
    } rows[] = {
        {R"({"type":"sectionHeader"})", FormFieldType::textInput},
        {R"({"type":"classSelector"})", FormFieldType::textInput},
        {R"({"type":"Rating"})", FormFieldType::textInput},
        {R"({"type":"classesDropdown"})", FormFieldType::classesDropdown},
        {R"({"type":"none"})", std::nullopt},
        {R"({"label":"x"})", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SlotConfig::fromMap(Json::parse(row.slot)).type, row.type) << row.slot;
}

TEST(LegacySlots, SlotThatIsNotAMapIsEmpty) {
    // The text "text" in slotB is not read as a type name; a slot has to be an object.
    const auto pair = extractSlotConfigs(Json::parse(R"({"slotA":{"type":"date"},"slotB":"text"})"));
    EXPECT_FALSE(pair.second.type.has_value());
    EXPECT_FALSE(SlotConfig::fromMap(Json()).type.has_value());
}

TEST(LegacySlots, EffectiveLabelIsNotTrimmed) {
    // Just an empty label falls back to the type's display name. Two spaces are kept as they are,
    // unlike in the newer config, where a blank label is passed over.
    EXPECT_EQ(SlotConfig::fromMap(Json::parse(R"({"type":"date","label":"  "})")).effectiveLabel(),
              QStringLiteral("  "));
    EXPECT_EQ(SlotConfig::fromMap(Json::parse(R"({"type":"dateTime"})")).effectiveLabel(),
              QStringLiteral("Date & Time"));
}

TEST(LegacySlots, DefaultSettings) {
    // Types without special settings, and an empty slot, get an empty object instead of null.
    EXPECT_EQ(SlotConfig::defaultSettingsFor(FormFieldType::radioGroup), Json::object());
    EXPECT_EQ(SlotConfig::defaultSettingsFor(std::nullopt), Json::object());
    EXPECT_EQ(
        SlotConfig::defaultSettingsFor(FormFieldType::file).dump(),
        R"({"maxCount":1,"compressed":true,"allowedExtensions":["pdf"],"defaultFiles":[],"allowDefaultEdits":true})");
    EXPECT_EQ(SlotConfig::defaultSettingsFor(FormFieldType::checkboxGroup).dump(),
              R"({"minSelections":0,"maxSelections":null})");
}

TEST(LegacySlots, FrozenLabelIsNeitherReadNorWritten) {
    const Json slot =
        Json::parse(R"({"type":"number","label":"Marks","required":false,"settings":{"min":0}})");
    // The copy differs from slot by the frozenLabel key alone, so equality after a round trip
    // shows that the key was dropped and the rest kept.
    Json frozen = slot;
    frozen["frozenLabel"] = "Old marks";
    EXPECT_EQ(SlotConfig::fromMap(frozen).toMap(), slot);
}

}  // namespace
}  // namespace legacy_slots_test
}  // namespace sk
