/*
 * Checks the strict reading of hexadecimal colour text into a 32-bit ARGB value.
 */
#include "domain/schema/field_color_text.h"

#include <QString>

#include <gtest/gtest.h>

namespace sk {
namespace field_color_text_test {
namespace {

// Blanks around the text are trimmed, then one lowercase "0x" and one "#" may follow in that
// order. Six digits get an opaque alpha, while other lengths up to eight are taken as the number
// itself, so "#123" is 0x00000123. Nine digits, a sign or an inner blank give no colour.
TEST(FieldColorText, ReadsHexadecimalColoursStrictly) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> expected;
    };
    for (const Case& row : {
             Case{" #ff8800 ", 0xFFFF8800u},
             Case{"ff8800", 0xFFFF8800u},
             Case{"FF8800", 0xFFFF8800u},
             Case{"0xff8800", 0xFFFF8800u},
             Case{"0x#Ff8800", 0xFFFF8800u},
             Case{"0x80FF0000", 0x80FF0000u},
             Case{"#80FF0000", 0x80FF0000u},
             Case{"#00000000", 0x00000000u},
             Case{"#123", 0x00000123u},
             Case{"0XFF0000", std::nullopt},
             Case{"blue", std::nullopt},
             Case{"", std::nullopt},
             Case{"#", std::nullopt},
             Case{"0x", std::nullopt},
             Case{"#ff 8800", std::nullopt},
             Case{"+ff8800", std::nullopt},
             Case{"#1FF880000", std::nullopt},
             Case{"##ff8800", std::nullopt},
             Case{"0x0xff8800", std::nullopt},
         }) {
        EXPECT_EQ(parseFieldColorArgb(QString::fromUtf8(row.text)), row.expected) << row.text;
    }
}

}  // namespace
}  // namespace field_color_text_test
}  // namespace sk
