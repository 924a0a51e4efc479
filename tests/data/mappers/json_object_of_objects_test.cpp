#include "data/mappers/json_object_of_objects.h"

#include "data/mappers/stored_json_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace sk {
namespace json_object_of_objects_test {
namespace {

struct ShapeCase {
    const char16_t* text;
    bool taken;
};

// What the JSON reader takes, and what it refuses, in the places a hand-written reader goes wrong.
const ShapeCase kCases[] = {
    {u"{}", true},
    {u" \t\r\n{ } \n", true},
    {uR"({"s1":{},"s2":{"f":1}})", true},
    {uR"({"s1":{"a":[1,-2.5,3e10,-0.0,1E-5,true,false,null,"x",[],{}],"b":{"c":{"d":[[]]}}}})", true},
    {uR"({"s1":{"t":"\"\\\/\b\f\n\r\t\u00e9\uD83D\uDE00 é 😀"}})", true},
    {uR"({"s\u0041":{}})", true},
    {uR"({"s1":{"a":-1.5e+99,"b":2E-99}})", true},
    {u"", false},
    {u"   ", false},
    {u"[]", false},
    {u"1", false},
    {uR"({"s1":1})", false},
    {uR"({"s1":[]})", false},
    {uR"({"s1":"x"})", false},
    {uR"({"s1":null})", false},
    {uR"({"s1":{},})", false},
    {uR"({"s1":{"a":[1,]}})", false},
    {uR"({"s1":{"a":01}})", false},
    {uR"({"s1":{"a":1.}})", false},
    {uR"({"s1":{"a":.5}})", false},
    {uR"({"s1":{"a":-}})", false},
    {uR"({"s1":{"a":1e}})", false},
    {uR"({"s1":{"a":+1}})", false},
    {uR"({"s1":{"a":tru}})", false},
    {uR"({"s1":{"a":"\x"}})", false},
    {uR"({"s1":{"a":"\u12"}})", false},
    {uR"({"s1":{"a":"\uDE00"}})", false},
    {uR"({"s1":{"a":"\uD83D"}})", false},
    {uR"({"s1":{"a":"\uD83Dx"}})", false},
    {u"{\"s1\":{\"a\":\"\t\"}}", false},
    {uR"({"s1":{"a":"open}})", false},
    {uR"({"s1":{}} {})", false},
    {uR"({"s1" {}})", false},
    {uR"({s1:{}})", false},
    {uR"({"s1":{"a":1e400}})", false},
    // Refused here though the reader takes them: the caller decodes these at once.
    {uR"({"s1":{"a":1e100}})", false},
};

TEST(JsonObjectOfObjectsTest, TakesWhatTheJsonReaderTakesAsAnObjectOfObjects) {
    for (const ShapeCase& c : kCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(isJsonObjectOfObjects(text), c.taken) << text.toStdString();
        EXPECT_EQ(isJsonObjectOfObjects(QByteArrayView(text.toUtf8())), c.taken) << text.toStdString();
        // Whatever is taken, the reader reads as an object of objects.
        if (c.taken) {
            EXPECT_NO_THROW(studentValuesFromStoredText(text, "test")) << text.toStdString();
            EXPECT_EQ(deferredStudentValuesFromStoredUtf8(text.toUtf8(), "test").get(),
                      studentValuesFromStoredText(text, "test"))
                << text.toStdString();
        }
    }
}

// Each width of vector compares this processor has.
std::vector<JsonVectorWidth> processorWidths() {
    std::vector<JsonVectorWidth> widths;
    for (const JsonVectorWidth width : {JsonVectorWidth::bits128, JsonVectorWidth::bits256, JsonVectorWidth::bits512})
        if (width <= widestJsonVectorWidth()) widths.push_back(width);
    return widths;
}

// The UTF-8 reader takes 64 bytes at a time, and with narrower vector compares than 512 bits
// compares 16 such blocks at a time, with vector compares of each width the processor has:
// spaces before or after a text move each of its tokens, strings, numbers and literals across
// the edges of those blocks, and leave the answer.
TEST(JsonObjectOfObjectsTest, EveryTextGivesTheSameAnswerWhereverItFallsInTheBlocks) {
    const std::vector<JsonVectorWidth> widths = processorWidths();
    std::vector<std::pair<QByteArray, bool>> texts;
    for (const ShapeCase& c : kCases) texts.emplace_back(QString::fromUtf16(c.text).toUtf8(), c.taken);
    texts.emplace_back(R"({"s1":{"a":")" + QByteArray(150, 'x') + R"("},"s2":{"b":"é"}})", true);
    texts.emplace_back(R"({"s1":{"a":)" + QByteArray(200, '7') + "}}", true);
    texts.emplace_back(R"({"s1":{"a":)" + QByteArray(201, '7') + "}}", false);
    texts.emplace_back(R"({"s1":{"a":")" + QByteArray(150, 'x') + R"(}})", false);
    texts.emplace_back(R"({"s1":{"a":true,"b":[null,false,-12.5e-3]}})", true);
    texts.emplace_back(R"({"s1":{"a":truex}})", false);
    // Past the 1,024 bytes of 16 blocks: a string across their edge, open or closed, and members
    // on either side of it.
    texts.emplace_back(R"({"s1":{"a":")" + QByteArray(1100, 'x') + R"("}})", true);
    texts.emplace_back(R"({"s1":{"a":")" + QByteArray(1100, 'x') + R"(}})", false);
    QByteArray members = "{";
    for (int student = 0; student < 60; ++student)
        members += (student ? ",\"s" : "\"s") + QByteArray::number(student) + R"(":{"a":12,"b":"x","c":[true]})";
    texts.emplace_back(members + "}", true);
    texts.emplace_back(members + ",}", false);
    for (const JsonVectorWidth width : widths) {
        for (const auto& [text, taken] : texts) {
            for (int spaces = 0; spaces <= 130; ++spaces) {
                const QByteArray before = QByteArray(spaces, ' ') + text;
                const QByteArray after = text + QByteArray(spaces, '\n');
                EXPECT_EQ(isJsonObjectOfObjects(QByteArrayView(before), width), taken)
                    << static_cast<int>(width) << ", " << spaces << " before " << text.toStdString();
                EXPECT_EQ(isJsonObjectOfObjects(QByteArrayView(after), width), taken)
                    << static_cast<int>(width) << ", " << spaces << " after " << text.toStdString();
            }
        }
    }
}

// The UTF-8 reader answers as the UTF-16 one, which reads the text one character at a time, for
// every text one byte away from a few objects of objects: each byte left out, doubled or changed
// into a byte the grammar turns on, with the text at each place in a block. Whatever it takes, the
// JSON reader reads.
TEST(JsonObjectOfObjectsTest, TextsOneByteAwayGetTheAnswerOfTheCharacterByCharacterReader) {
    const QByteArray texts[] = {
        R"({"s1":{"f0":"A short answer","f1":47,"f2":0,"f3":-1.5e3,"f4":true,"f5":false,"f6":null,)"
        R"("f7":{"x":[1,"y",{}],"z":{"w":[]}},"f8":{}},"s2":{},"s3":{"a":"b","c":9}})",
        "{ \"s1\" : { \"a\" : 10 , \"b\" : \"x y\" } ,\n  \"s2\" : {\"c\":[ true , null ]} }",
        R"({"s0":{"f0":"A short answer","f1":40,"f2":"Good","f3":1,"f4":true,"f5":"A short answer",)"
        R"("f6":46},"s1":{"f0":"A short answer","f1":41,"f2":"Good","f3":2,"f4":false}})",
    };
    const char changes[] = {'{', '}', '[', ']', ':', ',', '"', '0', '1', '-', '.', 'e', 't', ' ', '\n', '\\', 'x'};
    std::vector<QByteArray> variants;
    for (const QByteArray& text : texts) {
        variants.push_back(text);
        for (qsizetype at = 0; at < text.size(); ++at) {
            variants.push_back(QByteArray(text).remove(at, 1));
            variants.push_back(QByteArray(text).insert(at, text[at]));
            for (const char change : changes) {
                if (change != text[at]) variants.push_back(QByteArray(text).replace(at, 1, &change, 1));
            }
        }
    }
    const std::vector<JsonVectorWidth> widths = processorWidths();
    int taken = 0;
    for (const QByteArray& variant : variants) {
        const bool expected = isJsonObjectOfObjects(QString::fromUtf8(variant));
        if (expected) {
            ++taken;
            EXPECT_NO_THROW(studentValuesFromStoredUtf8(QByteArrayView(variant), "test")) << variant.toStdString();
        }
        for (int spaces = 0; spaces < 64; ++spaces) {
            const QByteArray placed = QByteArray(spaces, ' ') + variant;
            for (const JsonVectorWidth width : widths)
                ASSERT_EQ(isJsonObjectOfObjects(QByteArrayView(placed), width), expected)
                    << static_cast<int>(width) << ", " << spaces << " before " << variant.toStdString();
        }
    }
    // The table holds texts taken as well as refused.
    EXPECT_GT(taken, 20);
    EXPECT_LT(taken, static_cast<int>(variants.size()) / 2);
}

TEST(JsonObjectOfObjectsTest, AByteOrderMarkIsLeftToTheReader) {
    const QString text = QChar(0xFEFF) + QStringLiteral(R"({"s1":{}})");
    EXPECT_FALSE(isJsonObjectOfObjects(text));
    EXPECT_FALSE(isJsonObjectOfObjects(QByteArrayView(text.toUtf8())));
    EXPECT_EQ(deferredStudentValuesFromStoredUtf8(text.toUtf8(), "test").get(), Json::parse(R"({"s1":{}})"));
}

TEST(JsonObjectOfObjectsTest, AStringsLoneSurrogateIsRefused) {
    for (const char16_t unit : {char16_t(0xD800), char16_t(0xDC00)}) {
        QString text = QStringLiteral(R"({"s1":{"a":"x"}})");
        text[12] = QChar(unit);
        EXPECT_FALSE(isJsonObjectOfObjects(text));
    }
}

TEST(JsonObjectOfObjectsTest, DeepValuesAreLeftToTheReader) {
    const QString deep = QStringLiteral(R"({"s1":{"a":)") + QString(300, '[') + QString(300, ']') + "}}";
    EXPECT_FALSE(isJsonObjectOfObjects(deep));
    EXPECT_FALSE(isJsonObjectOfObjects(QByteArrayView(deep.toUtf8())));
    const DeferredJson values = deferredStudentValuesFromStoredUtf8(deep.toUtf8(), "test");
    EXPECT_TRUE(values->at("s1").at("a").is_array());
    // Objects in objects are counted as lists are: 256 open at once are taken, one more is not.
    for (const int opened : {256, 257}) {
        QByteArray objects = "{";
        for (int depth = 1; depth < opened; ++depth) objects += R"("a":{)";
        objects += QByteArray(opened, '}');
        for (const JsonVectorWidth width : processorWidths())
            EXPECT_EQ(isJsonObjectOfObjects(QByteArrayView(objects), width), opened == 256) << opened;
        EXPECT_EQ(isJsonObjectOfObjects(QString::fromUtf8(objects)), opened == 256) << opened;
        EXPECT_NO_THROW(studentValuesFromStoredUtf8(QByteArrayView(objects), "test"));
    }
}

}  // namespace
}  // namespace json_object_of_objects_test
}  // namespace sk
