#include "borvstore/util/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace borv {
namespace utf8_test {
namespace {

std::size_t firstInvalidOf(const std::string& text) {
    return utf8::firstInvalid({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

struct Sequence {
    const char* what;
    std::string bytes;
    bool wellFormed;
};

// Plain ASCII is passed in whole blocks, and the rest byte by byte: each sequence, at every place
// of a long ASCII text (inside a block, across the end of one, in the tail after the last), must
// be found where it starts when it is not well-formed, and passed when it is.
TEST(Utf8, FindsTheFirstBadSequenceAtEveryPlaceOfALongAsciiText) {
    const std::vector<Sequence> sequences = {
        {"two bytes", "\xC3\xA9", true},
        {"three bytes", "\xE2\x82\xAC", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"the highest code point", "\xF4\x8F\xBF\xBF", true},
        {"a lone continuation byte", "\x80", false},
        {"a lead byte that no sequence has", "\xFF", false},
        {"an overlong two-byte form", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"a UTF-16 surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a lead byte without its continuation", "\xC3(", false},
    };
    constexpr std::size_t kLength = 200;
    for (const Sequence& sequence : sequences) {
        for (std::size_t at = 0; at + sequence.bytes.size() <= kLength; ++at) {
            std::string text(kLength, 'a');
            text.replace(at, sequence.bytes.size(), sequence.bytes);
            EXPECT_EQ(firstInvalidOf(text), sequence.wellFormed ? text.size() : at)
                << sequence.what << " at byte " << at;
        }
    }
}

TEST(Utf8, TakesAsciiTextsOfEveryLengthAndRefusesATruncatedSequenceAtTheirEnd) {
    for (std::size_t length = 0; length <= 200; ++length) {
        const std::string text(length, 'z');
        EXPECT_EQ(firstInvalidOf(text), length);
        EXPECT_EQ(firstInvalidOf(text + "\xE2\x82"), length) << "after " << length << " bytes";
    }
}

}  // namespace
}  // namespace utf8_test
}  // namespace borv
