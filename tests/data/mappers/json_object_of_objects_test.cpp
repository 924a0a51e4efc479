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

// The UTF-8 reader takes 64 bytes at a time, and compares 16 such blocks at a time, with vector
// compares of each width the processor has: spaces before or after a text move each of its
// tokens, strings, numbers and literals across the edges of those blocks, and leave the answer.
TEST(JsonObjectOfObjectsTest, EveryTextGivesTheSameAnswerWhereverItFallsInTheBlocks) {
    std::vector<JsonVectorWidth> widths{JsonVectorWidth::bits128};
    if (widestJsonVectorWidth() != JsonVectorWidth::bits128) widths.push_back(widestJsonVectorWidth());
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
}

}  // namespace
}  // namespace json_object_of_objects_test
}  // namespace sk
