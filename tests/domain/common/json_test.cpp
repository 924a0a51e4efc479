#include "domain/common/json.h"

#include "domain/common/json_scanner.h"
#include "domain/common/json_write.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sk {
namespace json_test {
namespace {

TEST(Json, RoundTripKeepsKeyOrderAndRealsApartFromIntegers) {
    const QString text =
        QStringLiteral(R"({"zeta":5.0,"alpha":5,"mid":{"b":[1,2.5],"a":null},"name":"Ahmad Zaki é"})");
    const auto parsed = parseJson(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE((*parsed)["zeta"].is_number_float());
    EXPECT_TRUE((*parsed)["alpha"].is_number_integer());
    EXPECT_EQ(dumpJson(*parsed), text);
}

TEST(Json, WritesNonAsciiAsUtf8) {
    const Json value = {{"label", toJson(QStringLiteral("Kehadiran ✓"))}};
    EXPECT_EQ(dumpJson(value), QStringLiteral(R"({"label":"Kehadiran ✓"})"));
    EXPECT_EQ(jsonString(value["label"]), QStringLiteral("Kehadiran ✓"));
    EXPECT_FALSE(jsonString(Json(3)).has_value());
}

TEST(Json, BrokenTextIsNone) {
    EXPECT_FALSE(parseJson(QStringLiteral("{\"a\":")).has_value());
    EXPECT_FALSE(parseJson(QString()).has_value());
}

TEST(Json, ContentEqualityIgnoresKeyOrder) {
    const Json a = Json::parse(R"({"a":1,"b":{"x":[1,{"p":true,"q":false}]}})");
    const Json b = Json::parse(R"({"b":{"x":[1,{"q":false,"p":true}]},"a":1})");
    EXPECT_TRUE(jsonContentEquals(a, b));
    EXPECT_FALSE(jsonContentEquals(Json::parse("[1,2]"), Json::parse("[2,1]")));
    EXPECT_FALSE(jsonContentEquals(Json::parse(R"({"a":1})"), Json::parse(R"({"a":1,"b":2})")));
    EXPECT_FALSE(jsonContentEquals(Json("5"), Json(5)));
}

// The texts Json::parse reads, and those it refuses, read alike.
TEST(Json, ReadsUtf8TextAsTheLibraryParserDoes) {
    const std::string deep = std::string(300, '[') + R"({"a":[1,{"b":2}]})" + std::string(300, ']');
    std::vector<std::string> texts{
        R"({"mutations":[{"revision":1,"payload":{"id":"s-1","tags":["a","b"],"n":{"x":1}},"createdAt":"2024-06-01T12:00:00.000Z"}],"hasMore":false})",
        R"({"a":1,"b":2,"a":{"c":3},"d":[],"e":{}})",
        R"({"k":{"x":1,"y":2,"x":[3]},"k":{"z":null}})",
        R"([1,-2,3.5,1e300,-0.0,18446744073709551615,-9223372036854775808,true,false,null,"\u00e9\ud83d\ude00\n"])",
        R"( "text" )", "5", "5.0", "null", "[]", "{}", "  {\"a\" : [ ] }\n", deep,
        R"({"a":)", R"({"a":1,})", "[1 2]", "{} x", "", "   ", "nul", R"({"a":"\uZZZZ"})", "\xEF\xBB\xBF{}",
        "{\"bad\":\"\xC3\"}"};
    // Strings: every escape, surrogate pairs and lone halves, UTF-8 at the edges of what is
    // well formed, control characters.
    const std::vector<std::string> strings{
        R"(["\"\\\/\b\f\n\r\t","\u0000","\u007f\u0080\u07FF\u0800\uFFFF","\uD800\uDC00\uDBFF\uDFFF"])",
        R"(["\uD800"])", R"(["\uDC00"])", R"(["\uD800\u0041"])", R"(["\uD800x"])", R"(["\u12"])", R"(["\x"])",
        "[\"\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\"]",
        "[\"\xC1\xBF\"]", "[\"\xE0\x9F\xBF\"]", "[\"\xED\xA0\x80\"]", "[\"\xF0\x8F\xBF\xBF\"]",
        "[\"\xF4\x90\x80\x80\"]", "[\"\xF5\x80\x80\x80\"]", "[\"\x80\"]", "[\"\xE2\x82\"]",
        "[\"a\x01" "b\"]", "[\"tab\there\"]", std::string("[\"nul\0\"]", 8), std::string("5\0x", 3), "\"open"};
    texts.insert(texts.end(), strings.begin(), strings.end());
    // Numbers: the grammar's edges, integers at and past 64 bits, reals that round, overflow
    // and underflow.
    const std::vector<std::string> numbers{
        "0", "-0", "01", "-", "-a", "1.", ".5", "1e", "1e+", "1E5", "1e-5", "-1.5E+3", "0.1", "2.2250738585072014e-308",
        "4.9e-324", "1e-400", "1e400", "123456789012345678901234567890", "9223372036854775807", "9223372036854775808",
        "-9223372036854775809", "18446744073709551616", "[1,-1,1.0,-0.5,3e2]", "[0.30000000000000004,1.7976931348623157e308]",
        "+1", "0x10", "[1,]", "[,1]", "{\"a\"}", "{\"a\":1 \"b\":2}", "{1:2}", "[true false]", "truex", "[nulll]"};
    texts.insert(texts.end(), numbers.begin(), numbers.end());
    // A map with many members, some repeated, and nesting past where the quick reader recurses.
    std::string wide = "{";
    for (int index = 0; index < 60; ++index) wide += "\"k" + std::to_string(index % 40) + "\":" + std::to_string(index) + ",";
    wide += "\"k3\":{\"x\":1,\"x\":2}}";
    texts.push_back(wide);
    std::string deepMap;
    for (int level = 0; level < 250; ++level) deepMap += "{\"a\":";
    texts.push_back(deepMap + "1" + std::string(250, '}'));
    texts.push_back("[" + std::string(260, '[') + std::string(260, ']') + "]");
    texts.push_back(" \t\r\n[ 1 , { \"a\" : \"b\" } ]\r\n");
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        const Json expected = Json::parse(text, nullptr, false);
        const std::optional<Json> read = parseJsonUtf8(text);
        ASSERT_EQ(read.has_value(), !expected.is_discarded());
        if (!read) {
            std::string expectedError;
            try {
                (void)Json::parse(text);
            } catch (const Json::exception& error) {
                expectedError = error.what();
            }
            try {
                (void)parseJsonText(text);
                ADD_FAILURE() << "no error";
            } catch (const Json::exception& error) {
                EXPECT_EQ(error.what(), expectedError);
            }
            continue;
        }
        EXPECT_TRUE(jsonIdentical(*read, expected));
        EXPECT_EQ(read->dump(), expected.dump());
        EXPECT_TRUE(jsonIdentical(parseJsonText(text), expected));
    }
}

// Long texts are read eight bytes at a time: whatever ends a plain run (the closing quote, an
// escape, a control character, a UTF-8 sequence well formed or not) is found at every place
// within a word, and the text reads as Json::parse reads it.
TEST(Json, LongTextsReadAsJsonParseWhereverTheirStopsFall) {
    const std::vector<std::string> stops{"",          "\\\"",     "\\n",      "\\u00e9",      "\\uD83D\\uDE00",
                                         "\xC3\xA9",  "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x01", "\xC3",
                                         "\x80",      "\xED\xA0\x80", "\xFF",       "\t",           "~\x7F"};
    for (const std::string& stop : stops) {
        for (std::size_t before = 0; before < 18; ++before) {
            for (const std::size_t after : {std::size_t(0), std::size_t(3), std::size_t(11)}) {
                const std::string text = "{\"k" + std::string(before, 'a') + "\":\"" + std::string(before, 'b') + stop +
                                         std::string(after, 'c') + "\",\"n\":1}";
                SCOPED_TRACE(testing::PrintToString(text));
                const Json expected = Json::parse(text, nullptr, false);
                const std::optional<Json> read = parseJsonUtf8(text);
                ASSERT_EQ(read.has_value(), !expected.is_discarded());
                if (read) EXPECT_EQ(read->dump(), expected.dump());
            }
        }
    }
    // A text that ends inside its last word, and one cut off within a long run.
    EXPECT_EQ(parseJsonUtf8("\"" + std::string(13, 'x') + "\"")->get<std::string>(), std::string(13, 'x'));
    EXPECT_FALSE(parseJsonUtf8("\"" + std::string(21, 'x')).has_value());
}

// The quicker reader gives what Json::parse gives: the same kinds, key order and values, and
// the same error for text that is not JSON.
TEST(Json, TextReaderReadsAsJsonParse) {
    const std::vector<std::string> documents = {
        R"({"zeta":5.0,"alpha":5,"mid":{"b":[1,2.5],"a":null},"name":"Ahmad Zaki \u00e9 é"})",
        R"([{"id":"f1","options":{"choices":["a","b"],"nested":{"deep":[[],{}]}}},{"id":"f2"},[],{}])",
        R"({"a":1,"b":2,"a":{"x":3},"c":[1,{"a":4,"a":5}]})",
        R"(  "text"  )",
        "-12.5e3",
        "18446744073709551615",
        "-9223372036854775808",
        "true",
        "null",
        R"({"":"","\"":"\\\n\t"})",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        const Json expected = Json::parse(document);
        const Json read = parseJsonText(document);
        EXPECT_TRUE(jsonIdentical(read, expected));
        EXPECT_EQ(read.dump(), expected.dump());
        EXPECT_EQ(read.type(), expected.type());
    }
    const std::vector<std::string> broken = {"", "{", R"({"a":)", "[1,2", R"({"a" 1})", "[1] x", "1e999",
                                             "\"\xff\"", R"({"a":[1,}])"};
    for (const std::string& document : broken) {
        SCOPED_TRACE(document);
        std::string expected;
        try {
            (void)Json::parse(document);
        } catch (const Json::exception& error) {
            expected = error.what();
        }
        ASSERT_FALSE(expected.empty());
        try {
            (void)parseJsonText(document);
            ADD_FAILURE() << "read as JSON";
        } catch (const Json::exception& error) {
            EXPECT_EQ(error.what(), expected);
        }
        // A QString holds no bytes that are not UTF-8: from one, that text is a replacement character.
        if (document.find('\xff') == std::string::npos)
            EXPECT_FALSE(parseJson(QString::fromStdString(document)).has_value());
    }
}

// A text read one member or item at a time gives each value as the whole text holds it, and a
// text that is no JSON fails where it stops being JSON.
TEST(Json, ScannerReadsMembersAndItemsOneAtATime) {
    const std::string text = R"( {"a": [1, {"b": null}], "c": "d", "e": {"f": [true, 2.5]}} )";
    JsonScanner scanner(text);
    std::string key;
    ASSERT_TRUE(scanner.enterObject());
    ASSERT_TRUE(scanner.nextMember(key));
    EXPECT_EQ(key, "a");
    ASSERT_TRUE(scanner.enterArray());
    ASSERT_TRUE(scanner.nextItem());
    EXPECT_EQ(scanner.value(), Json(1));
    ASSERT_TRUE(scanner.nextItem());
    EXPECT_EQ(scanner.value(), Json::parse(R"({"b":null})"));
    EXPECT_FALSE(scanner.nextItem());
    ASSERT_TRUE(scanner.nextMember(key));
    EXPECT_EQ(key, "c");
    EXPECT_FALSE(scanner.enterObject());
    EXPECT_EQ(scanner.value(), Json("d"));
    ASSERT_TRUE(scanner.nextMember(key));
    EXPECT_EQ(key, "e");
    EXPECT_EQ(scanner.value(), Json::parse(R"({"f":[true,2.5]})"));
    EXPECT_FALSE(scanner.nextMember(key));
    EXPECT_FALSE(scanner.failed());
    EXPECT_TRUE(scanner.finished());

    for (const char* broken : {R"({"a" 1})", R"({"a":1 "b":2})", R"({"a":1,})", R"({"a":)"}) {
        SCOPED_TRACE(broken);
        JsonScanner reading(broken);
        ASSERT_TRUE(reading.enterObject());
        while (reading.nextMember(key) && reading.value()) {
        }
        EXPECT_TRUE(reading.failed());
        EXPECT_FALSE(reading.finished());
    }
}

// A value's text is checked as its value is read and handed over as it lies; a text that the
// value's reading fails on fails the scanner.
TEST(Json, ScannerGivesTheTextOfAValueAsItLies) {
    const std::string text = R"({"a": {"b": ["c\"d", 1.5e3, true]} , "e": "f", "g": [null,{}]})";
    JsonScanner scanner(text);
    std::string key;
    std::vector<std::string> texts;
    ASSERT_TRUE(scanner.enterObject());
    while (scanner.nextMember(key)) {
        const std::optional<std::string_view> value = scanner.valueText();
        ASSERT_TRUE(value.has_value());
        texts.emplace_back(*value);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{R"({"b": ["c\"d", 1.5e3, true]})", R"("f")", "[null,{}]"}));
    EXPECT_TRUE(scanner.finished());

    for (const char* broken : {R"({"a": {"b" 1}})", R"({"a": [1,]})", R"({"a": "\q"})", R"({"a": 1.})",
                               "{\"a\": \"\xff\"}", R"({"a": [1)"}) {
        SCOPED_TRACE(broken);
        JsonScanner reading(broken);
        ASSERT_TRUE(reading.enterObject());
        ASSERT_TRUE(reading.nextMember(key));
        EXPECT_EQ(reading.valueText(), std::nullopt);
        EXPECT_TRUE(reading.failed());
    }
}

// A scanner restarted reads its next text as a new scanner would, whatever the last one left open.
TEST(Json, AScannerRestartedReadsTheNextTextAfresh) {
    JsonScanner scanner(R"({"a": [1, {"b": [2,)");
    std::string key;
    ASSERT_TRUE(scanner.enterObject());
    ASSERT_TRUE(scanner.nextMember(key));
    EXPECT_EQ(scanner.value(), std::nullopt);
    EXPECT_TRUE(scanner.failed());

    scanner.restart(R"( {"c": [3, {"d": "e"}]} )");
    EXPECT_FALSE(scanner.failed());
    ASSERT_TRUE(scanner.enterObject());
    ASSERT_TRUE(scanner.nextMember(key));
    EXPECT_EQ(key, "c");
    EXPECT_EQ(scanner.value(), Json::parse(R"([3,{"d":"e"}])"));
    EXPECT_FALSE(scanner.nextMember(key));
    EXPECT_TRUE(scanner.finished());
}

// The maps of a list are entered one after another, every other item passed over whole; a
// broken item fails the reading.
TEST(Json, ScannerEntersTheMapsOfAListAndPassesOverTheRest) {
    const std::string text = R"([1, {"a": 2}, [3, {"x": 4}], "s", null, {"b": [5]}])";
    JsonScanner scanner(text);
    std::string key;
    std::vector<std::string> keys;
    ASSERT_TRUE(scanner.enterArray());
    while (scanner.nextMapItem()) {
        while (scanner.nextMember(key) && scanner.value()) keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(scanner.finished());

    JsonScanner broken(R"([1, [2,], {"a": 1}])");
    ASSERT_TRUE(broken.enterArray());
    EXPECT_FALSE(broken.nextMapItem());
    EXPECT_TRUE(broken.failed());
}

// A value passed over is read and checked as a value taken whole: the same texts read, the same
// ones fail, and the reading goes on after it at the same place.
TEST(Json, ScannerPassesOverWhatItWouldTakeWhole) {
    for (const char* value : {R"({"a": [1, {"b": null}], "c": "d\u00e9\n"})", "[]", "{}", "\"x\"", "-2.5e3", "18446744073709551615",
                              "true", "null", R"([1, [2,], 3])", R"({"a" 1})", "\"\xff\"", "[[[[]]]]", "tru", "-"}) {
        SCOPED_TRACE(value);
        const std::string text = std::string("[") + value + R"(, {"after": 1}])";
        JsonScanner taking(text);
        JsonScanner passing(text);
        ASSERT_TRUE(taking.enterArray() && taking.nextItem());
        ASSERT_TRUE(passing.enterArray() && passing.nextItem());
        const bool taken = taking.value().has_value();
        EXPECT_EQ(passing.passOver(), taken);
        EXPECT_EQ(passing.failed(), taking.failed());
        if (!taken) continue;
        std::string key;
        ASSERT_TRUE(passing.nextMapItem() && passing.nextMember(key));
        EXPECT_EQ(key, "after");
        EXPECT_EQ(passing.value(), Json(1));
        EXPECT_FALSE(passing.nextMember(key));
        EXPECT_FALSE(passing.nextItem());
        EXPECT_TRUE(passing.finished());
    }
}

// The compact writer writes what the library's strict dump writes, and refuses what it refuses
// with the same error.
TEST(Json, CompactWriterWritesAsTheLibraryDump) {
    std::string controls;
    for (char byte = 0; byte < 0x20; ++byte) controls += byte;
    controls += "\"\\/\x7f";
    Json wide = Json::object();
    for (int index = 0; index < 50; ++index) wide["k" + std::to_string(index)] = {{"v", index}, {"s", "x"}};
    const std::vector<Json> documents{
        Json::parse(R"({"zeta":5.0,"alpha":5,"mid":{"b":[1,2.5,-0.0,1e300,0.1],"a":null},"t":true,"f":false})"),
        Json(controls),
        Json("Kehadiran \u2713 \u00e9 \U0001F600 end"),
        Json("\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"),
        Json(std::string("nul\0inside", 10)),
        Json::parse(R"({"":"","\"key\"":["",[],{}],"n":-9223372036854775808,"u":18446744073709551615})"),
        Json(std::int64_t{-42}), Json(std::uint64_t{7}), Json(3.25), Json(nullptr), Json::array(), Json::object(),
        Json::binary({1, 2, 3}, 9),
        wide,
    };
    for (const Json& document : documents) {
        const std::string expected = document.dump(-1, ' ', false, Json::error_handler_t::strict);
        SCOPED_TRACE(expected.substr(0, 80));
        EXPECT_EQ(compactJsonUtf8(document), expected);
    }
    const std::vector<std::string> broken{"\xC3", "a\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF",
                                          "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\x80", "\xE2\x82", "ok\xE2\x82x"};
    for (const std::string& text : broken) {
        for (const Json& document : {Json(text), Json{{"a", "fine"}, {"b", {1, text}}}, Json{{text, 1}}}) {
            SCOPED_TRACE(text);
            std::string expected;
            try {
                (void)document.dump(-1, ' ', false, Json::error_handler_t::strict);
            } catch (const Json::exception& error) {
                expected = error.what();
            }
            ASSERT_FALSE(expected.empty());
            try {
                (void)compactJsonUtf8(document);
                ADD_FAILURE() << "written";
            } catch (const Json::exception& error) {
                EXPECT_EQ(error.what(), expected);
            }
        }
    }
}

}  // namespace
}  // namespace json_test
}  // namespace sk
