/*
 * Checks how the input state of each student's fields is read from JSON and written back. Single
 * states are tested first: which values count as touched, and how times are parsed and put into
 * UTC. Whole maps of students follow, where unreadable entries fall away and the order of
 * insertion is kept. The last tests compare the writers with each other: the JSON tree, the
 * encoder for one student's fields, and the text written without a tree must all give the same
 * result.
 */
#include "domain/entities/student_field_input_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace sk {
namespace student_field_input_state_test {
namespace {

// The text must be a valid time, as the result is dereferenced without a check.
Timestamp utc(const char* iso) { return *Timestamp::parseIso8601(QString::fromLatin1(iso)); }

// Neither the text "true" nor the number 1 is converted; anything but a boolean true reads as
// untouched.
TEST(StudentFieldInputState, TouchedOnlyForTheBooleanTrue) {
    const struct {
        Json map;
        bool touched;
    } rows[] = {
        {Json::object(), false},
        {Json::parse(R"({"touched":true})"), true},
        {Json::parse(R"({"touched":"true"})"), false},
        {Json::parse(R"({"touched":1})"), false},
    };
    for (const auto& row : rows) {
        const StudentFieldInputState state = StudentFieldInputState::fromMap(row.map);
        EXPECT_EQ(state.touched, row.touched) << row.map.dump();
        EXPECT_FALSE(state.lastChangedAt.has_value());
    }
}

// A bad time costs only the time: the touched flag beside it is still read.
TEST(StudentFieldInputState, TimeThatDoesNotParseIsLeftUnset) {
    const auto state =
        StudentFieldInputState::fromMap(Json::parse(R"({"touched":true,"lastChangedAt":"soon"})"));
    EXPECT_TRUE(state.touched);
    EXPECT_FALSE(state.lastChangedAt.has_value());
}

// Spaces around the time are ignored. 22:05 at +08:00 is 14:05 in UTC, and it is written with
// three decimals and a Z even though the input had neither.
TEST(StudentFieldInputState, OffsetTimeIsReadAndWrittenInUtc) {
    const auto state =
        StudentFieldInputState::fromMap(Json::parse(R"({"lastChangedAt":" 2025-03-04T22:05:00+08:00 "})"));
    ASSERT_TRUE(state.lastChangedAt.has_value());
    EXPECT_EQ(*state.lastChangedAt, utc("2025-03-04T14:05:00Z"));
    EXPECT_EQ(state.toMap(), Json::parse(R"({"touched":false,"lastChangedAt":"2025-03-04T14:05:00.000Z"})"));
}

TEST(StudentInputStates, NonMapsDecodeAsEmpty) {
    // A list, a text and null stand for the kinds of value that are no map; each gives an empty
    // result and not an error.
    for (const Json& value : {Json::array({1}), Json("x"), Json()}) {
        EXPECT_TRUE(decodeStudentInputStates(value).isEmpty()) << value.dump();
    }
}

// The state of "s1" is a text, so nothing readable is left and the student goes too. An empty map
// for "s2" is readable: it gives a state with its defaults, so that student stays.
TEST(StudentInputStates, StudentsWithoutReadableStatesAreLeftOut) {
    const StudentInputStates states =
        decodeStudentInputStates(Json::parse(R"({"s1":{"f1":"x"},"s2":{"f1":{}},"s3":7})"));
    ASSERT_EQ(states.size(), 1);
    const FieldInputStates* s2 = states.find(QStringLiteral("s2"));
    ASSERT_NE(s2, nullptr);
    ASSERT_TRUE(s2->contains(QStringLiteral("f1")));
    EXPECT_EQ(*s2->find(QStringLiteral("f1")), StudentFieldInputState{});
}

TEST(StudentInputStates, EncodeThenDecodeGivesAnEqualMapInOrder) {
    FieldInputStates second;
    // Inserted against alphabetical order, "f2" before "f1" and below "s9" before "s1", so that a
    // writer that sorts its keys would fail the comparison of texts.
    second.insert(QStringLiteral("f2"), {true, utc("2024-01-02T03:04:05.000006Z")});
    second.insert(QStringLiteral("f1"), {false, std::nullopt});
    FieldInputStates first;
    first.insert(QStringLiteral("f1"), {true, std::nullopt});
    StudentInputStates states;
    states.insert(QStringLiteral("s9"), second);
    states.insert(QStringLiteral("s1"), first);

    const Json encoded = encodeStudentInputStates(states);
    // Six decimals appear because the time has microseconds, and a state without a time has no
    // lastChangedAt member at all.
    EXPECT_EQ(encoded.dump(), R"({"s9":{"f2":{"touched":true,"lastChangedAt":"2024-01-02T03:04:05.000006Z"},)"
                              R"("f1":{"touched":false}},"s1":{"f1":{"touched":true}}})");
    EXPECT_EQ(decodeStudentInputStates(encoded), states);
}

// Students stamped at one time, another time between them and a state without one: each state
// keeps its own time.
TEST(StudentInputStates, EncodeWritesEachStatesOwnTime) {
    const Timestamp first = utc("2025-03-04T14:05:00.000Z");
    // One microsecond after the first time, so a writer that compared times to the millisecond
    // would take the two for the same.
    const Timestamp later = utc("2025-03-04T14:05:00.000001Z");
    StudentInputStates states;
    // The sequence is first, first, later, none, first. Text kept from an earlier student would
    // show up wrongly at "s3", at "s4", or when the first time returns at "s5".
    for (const auto& [student, time] : std::vector<std::pair<QString, std::optional<Timestamp>>>{
             {"s1", first}, {"s2", first}, {"s3", later}, {"s4", std::nullopt}, {"s5", first}}) {
        FieldInputStates fields;
        fields.insert(QStringLiteral("field"), {true, time});
        states.insert(student, fields);
    }
    const QString firstText =
        QStringLiteral(R"({"field":{"touched":true,"lastChangedAt":"2025-03-04T14:05:00.000Z"}})");
    // Every %1 is replaced by the same text, which states that the three students with the first
    // time are written alike.
    EXPECT_EQ(QString::fromStdString(encodeStudentInputStates(states).dump()),
              QStringLiteral(R"({"s1":%1,"s2":%1,"s3":{"field":{"touched":true,)"
                             R"("lastChangedAt":"2025-03-04T14:05:00.000001Z"}},)"
                             R"("s4":{"field":{"touched":true}},"s5":%1})")
                  .arg(firstText));
    ASSERT_NE(states.find(QStringLiteral("s3")), nullptr);
    EXPECT_EQ(encodeFieldInputStates(*states.find(QStringLiteral("s3"))).dump(),
              R"({"field":{"touched":true,"lastChangedAt":"2025-03-04T14:05:00.000001Z"}})");
}

// The text written straight is the text of the JSON: every state's form, ids that need escaping
// or are not ASCII, students without fields, and times repeated or not.
TEST(StudentInputStates, TextIsTheTextOfTheJson) {
    // Covers touched and untouched, each with and without a time, and an id with quotes and a
    // backslash, which JSON has to escape.
    FieldInputStates fields;
    fields.insert(QStringLiteral("f1"), {true, utc("2025-03-04T14:05:00Z")});
    fields.insert(QStringLiteral("f \"2\"\\"), {false, std::nullopt});
    fields.insert(QStringLiteral("f3"), {true, std::nullopt});
    fields.insert(QStringLiteral("f4"), {false, utc("2025-03-04T14:05:00Z")});
    fields.insert(QStringLiteral("f5"), {true, utc("2025-03-05T01:00:00.250Z")});
    // Left empty on purpose: it stands for the case with no students in the loop below.
    StudentInputStates states;
    StudentInputStates one;
    one.insert(QStringLiteral("s1"), fields);
    StudentInputStates several = one;
    several.insert(QStringLiteral("Ahmad \u00e9\n"), fields);
    // A student without fields is still written, with an empty map, when the states are encoded
    // from memory.
    several.insert(QStringLiteral("s3"), FieldInputStates{});
    for (const StudentInputStates& each : {states, one, several}) {
        const std::string expected = encodeStudentInputStates(each).dump();
        SCOPED_TRACE(expected);
        // The tree's own dump is the measure, so the direct writer has to match it in escapes,
        // separators and order, character for character.
        EXPECT_EQ(encodeStudentInputStatesText(each), expected);
    }
}

}  // namespace
}  // namespace student_field_input_state_test
}  // namespace sk
