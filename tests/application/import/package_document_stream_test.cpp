/*
 * Feeds JSON texts to a stream in pieces of several sizes and compares what comes out with
 * Json::parse of the whole text. Each run calls feed until the text is used up or feed returns
 * false, then calls finish once for the head and count, or the error. Elements leave through a
 * callback during feeding, so the helpers collect them and put them back into the head before
 * comparing. Malformed texts must fail at every piece size. The same checks cover documents with a
 * records member, records handed on as text, and plain lists.
 */
#include "application/import/package_document_stream.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sk {
namespace {

// The error is set only when ok is false, and the head only when it is true. The records may be
// filled either way, because the callback runs before finish gives its verdict.
struct Streamed {
    bool ok = false;
    QString error;
    Json head;
    std::vector<Json> records;
};

// The document fed in pieces of `pieceSize` bytes.
Streamed stream(const std::string& text, std::size_t pieceSize) {
    Streamed streamed;
    PackageDocumentStream document([&](Json record) { streamed.records.push_back(std::move(record)); });
    // An empty text never enters this loop, so finish alone has to refuse it.
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        // The minimum shortens the last piece: 10 bytes in pieces of 7 go in as 7 and then 3. A
        // false return only ends the feeding; the error is still read from finish.
        if (!document.feed(text.data() + at, static_cast<std::int64_t>(std::min(pieceSize, text.size() - at)))) break;
    }
    auto finished = document.finish();
    streamed.ok = finished.isSuccess();
    if (finished.isSuccess()) {
        streamed.head = std::move(finished.value().head);
        EXPECT_EQ(finished.value().recordCount, streamed.records.size());
    } else {
        streamed.error = finished.error().message;
    }
    return streamed;
}

// What the streamed pieces put back together give: the document decoded whole.
Json reassembled(const Streamed& streamed) {
    Json document = streamed.head;
    // The contains check must come first, since indexing a missing key of a non-const Json inserts
    // a null and "{}" would gain a member. Records that are no array stay whole in the head, so
    // nothing is appended to them.
    if (document.contains("records") && document["records"].is_array()) {
        for (const Json& record : streamed.records) document["records"].push_back(record);
    }
    return document;
}

// Pieces of 1 byte split every escape, number and multi-byte character, while 1 << 20 exceeds
// every text here and so gives a single feed.
const std::vector<std::size_t> kPieceSizes{1, 2, 7, 64, 1 << 20};

class WellFormedDocumentTest : public ::testing::TestWithParam<std::string> {};

TEST_P(WellFormedDocumentTest, GivesWhatDecodingTheWholeTextGivesInPiecesOfAnySize) {
    const Json whole = Json::parse(GetParam());
    for (const std::size_t size : kPieceSizes) {
        const Streamed streamed = stream(GetParam(), size);
        ASSERT_TRUE(streamed.ok) << size << ": " << streamed.error.toStdString();
        // The dumped texts are compared because Json equality treats 2 and 2.0 as equal; the dump
        // keeps them apart.
        EXPECT_EQ(reassembled(streamed).dump(), whole.dump()) << size;
        if (whole.contains("records") && whole["records"].is_array())
            EXPECT_EQ(streamed.records.size(), whole["records"].size());
    }
}

// Both parameterized tests of this fixture run on each text, so a text added here must be one that
// Json::parse accepts, or it throws.
INSTANTIATE_TEST_SUITE_P(
    Documents, WellFormedDocumentTest,
    ::testing::Values(
        R"({"version":2,"exportedAt":"2025-03-04T14:05:00.000Z","records":[{"id":"a","n":1},{"id":"b","n":2.0}]})",
        // Records before the other members, with space and lines everywhere JSON allows them.
        " \r\n{ \"records\" : [ {\"id\" : \"a\"} , [1, 2] , \"text\" , 5 , -1.5e3 , true , null ] ,\n\t\"version\" : 1 }  \n",
        // Brackets, quotes and escapes inside texts; non-ASCII text.
        R"({"records":[{"t":"} ] { [ \" \\ \\\" , :","u":"\u00e9 caf\u00e9 ü 学"}],"attachments":{"links":[{"a":"]"}]}})",
        // No records, an empty object, records that is no array, a repeated member.
        R"({"version":2,"records":[]})", "{}", R"({"records":{"id":"a"},"version":3})",
        R"({"version":1,"version":2,"records":[{}]})",
        // Members whose value is a scalar right before the end.
        R"({"records":[1],"n":12})", R"({"records":[1],"b":false})"));

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BadDocument {
    const char* name;
    std::string text;
    QString error;  // empty: the parser's own text, whatever it says
};

class BadDocumentTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(BadDocumentTest, IsRefusedInPiecesOfAnySize) {
    const BadDocument& bad = GetParam();
    for (const std::size_t size : kPieceSizes) {
        const Streamed streamed = stream(bad.text, size);
        // Only the result of finish is judged, so a text may be refused during feeding or at the
        // end.
        ASSERT_FALSE(streamed.ok) << size;
        if (!bad.error.isEmpty()) EXPECT_EQ(streamed.error, bad.error) << size;
        else EXPECT_FALSE(streamed.error.isEmpty());
    }
}

// In bad_utf8 the byte C3 opens a two-byte character that 28 cannot continue. They stand at
// offsets 13 and 14, so pieces of 1, 2 and 7 part them and larger ones do not. The text of
// records_twice would pass Json::parse, yet it must be refused, whereas a repeated version is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadDocumentTest,
    ::testing::Values(BadDocument{"array_root", "[1,2]", "Root must be a JSON object"},
                      BadDocument{"text_root", "\"text\"", "Root must be a JSON object"},
                      BadDocument{"bad_utf8", "{\"records\":[\"\xC3\x28\"]}", "Invalid UTF-8 in the package document"},
                      BadDocument{"empty", "", {}}, BadDocument{"cut_short", R"({"records":[{"id":"a"},)", {}},
                      BadDocument{"trailing_comma", R"({"records":[{"id":"a"},]})", {}},
                      BadDocument{"bad_record", R"({"records":[{"id":]})", {}},
                      BadDocument{"mismatched", R"({"records":[{"id":"a"]]})", {}},
                      BadDocument{"bad_number", R"({"records":[01]})", {}},
                      BadDocument{"no_colon", R"({"version" 2})", {}},
                      BadDocument{"unquoted_key", R"({version:2})", {}},
                      BadDocument{"text_after", R"({"version":2} x)", {}},
                      BadDocument{"two_roots", R"({"version":2}{})", {}},
                      BadDocument{"records_twice", R"({"records":[],"records":[{"id":"a"}]})", {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_P(WellFormedDocumentTest, HandsOnTheRecordsTextsThatDecodeToWhatTheWholeTextGives) {
    const Json whole = Json::parse(GetParam());
    for (const std::size_t size : kPieceSizes) {
        Streamed streamed;
        // The callback parses each text on its own, so a slice that is cut short or runs on into
        // the next element throws. It holds a reference to streamed, which is declared first to
        // outlive the stream.
        PackageDocumentStream document = PackageDocumentStream::ofRecordTexts(
            [&](std::string text) { streamed.records.push_back(Json::parse(text)); });
        for (std::size_t at = 0; at < GetParam().size(); at += size) {
            ASSERT_TRUE(document.feed(GetParam().data() + at, static_cast<std::int64_t>(std::min(size, GetParam().size() - at))));
        }
        auto finished = document.finish();
        ASSERT_TRUE(finished.isSuccess()) << size;
        EXPECT_EQ(finished.value().recordCount, streamed.records.size());
        streamed.head = std::move(finished.value().head);
        EXPECT_EQ(reassembled(streamed).dump(), whole.dump()) << size;
    }
}

TEST(PackageDocumentStreamTest, HandsOnEachRecordBeforeTheNextArrives) {
    std::vector<std::string> seen;
    PackageDocumentStream document([&](Json record) { seen.push_back(record["id"].get<std::string>()); });
    const std::string first = R"({"records":[{"id":"a"},)";
    ASSERT_TRUE(document.feed(first.data(), static_cast<std::int64_t>(first.size())));
    // Checked between the two feeds: the first piece ends just after the comma, so a stream that
    // kept its records until finish would fail here.
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
    const std::string rest = R"({"id":"b"}],"version":2})";
    ASSERT_TRUE(document.feed(rest.data(), static_cast<std::int64_t>(rest.size())));
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    auto finished = document.finish();
    ASSERT_TRUE(finished.isSuccess());
    // The head keeps the records key with an empty array, which reassembled relies on to put the
    // records back.
    EXPECT_EQ(finished.value().head.dump(), R"({"records":[],"version":2})");
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

// A list fed in pieces of `pieceSize` bytes: its head and elements put back together, or none.
std::optional<Json> streamList(const std::string& text, std::size_t pieceSize) {
    std::vector<Json> elements;
    PackageDocumentStream list = PackageDocumentStream::ofList([&](Json element) { elements.push_back(std::move(element)); });
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        if (!list.feed(text.data() + at, static_cast<std::int64_t>(std::min(pieceSize, text.size() - at)))) break;
    }
    auto finished = list.finish();
    // Elements already handed on are dropped here, as with "[1]]", where the 1 may arrive before
    // the extra bracket is seen.
    if (finished.isFailure()) return std::nullopt;
    Json whole = std::move(finished.value().head);
    // An array root comes back as an empty array to be refilled; any other root comes back whole
    // in the head, with no element handed on.
    if (whole.is_array()) {
        EXPECT_TRUE(whole.empty());
        for (Json& element : elements) whole.push_back(std::move(element));
    } else {
        EXPECT_TRUE(elements.empty());
    }
    return whole;
}

TEST(PackageDocumentListTest, GivesWhatDecodingTheWholeTextGivesAndRefusesWhatItRefuses) {
    // A bare number has no closing mark: "5" is known to be complete only at finish, while in "5 "
    // the space ends it. The bracket inside the quoted text must not close the list.
    const std::vector<std::string> lists{"[]", " [ ] \n", R"([1,{"a":[2,"]"]},"x",null,-0.5])", R"({"a":1})", "5", "5 ",
                                         R"("t")"};
    const std::vector<std::string> bad{"", "[1,", "[1]]", "5 6", "[1,]", "[\"\xC3\x28\"]", "{"};
    for (const std::size_t size : kPieceSizes) {
        for (const std::string& text : lists) {
            const auto streamed = streamList(text, size);
            ASSERT_TRUE(streamed.has_value()) << text << " in pieces of " << size;
            EXPECT_EQ(streamed->dump(), Json::parse(text).dump()) << text << " in pieces of " << size;
        }
        for (const std::string& text : bad) EXPECT_FALSE(streamList(text, size).has_value()) << text << " in pieces of " << size;
    }
}

}  // namespace
}  // namespace sk
