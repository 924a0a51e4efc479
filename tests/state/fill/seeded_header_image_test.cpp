/*
 * Checks the file name given to a picture taken from a header block: the block's label, cleaned
 * up, with an extension chosen by MIME type.
 */
#include "state/fill/seeded_header_image.h"

#include <gtest/gtest.h>

namespace sk {
namespace seeded_header_image_test {
namespace {

// A block's position and label and the picture's type go in; fileName is the exact name expected.
struct NameCase {
    const char* name;
    HeaderContentBlockPosition position;
    QString label;
    QString mimeType;
    QString fileName;
};
// Lets a failure show the row's name instead of raw bytes.
void PrintTo(const NameCase& row, std::ostream* out) { *out << row.name; }

class SeededHeaderImageTest : public testing::TestWithParam<NameCase> {};

TEST_P(SeededHeaderImageTest, NamesThePictureAfterTheBlockSafely) {
    const NameCase& c = GetParam();
    HeaderContentBlock block;
    block.position = c.position;
    block.label = c.label;
    EXPECT_EQ(seededHeaderImageFileName(block, c.mimeType), c.fileName);
}

// Dropping the separators from "../..\etc/passwd" leaves "....etcpasswd", and dropping the leading
// dots gives "etcpasswd". The bell character and the zero-width space vanish without leaving a
// dash. A label with nothing left falls back to the position. GIF gets the extension jpg. The cut
// to 100 characters applies to the label alone, so the longest name here has 104 with ".png".
INSTANTIATE_TEST_SUITE_P(
    Labels, SeededHeaderImageTest,
    testing::Values(NameCase{"BlanksBecomeOneDash", HeaderContentBlockPosition::left, " Class  Logo ",
                             "image/png", "Class-Logo.png"},
                    NameCase{"BlankLabelNamesThePosition", HeaderContentBlockPosition::right, "  ",
                             "image/jpeg", "right-header-image.jpg"},
                    NameCase{"WebpKeepsItsExtension", HeaderContentBlockPosition::left, "Crest", "image/webp",
                             "Crest.webp"},
                    NameCase{"SeparatorsAndLeadingDotsGo", HeaderContentBlockPosition::left,
                             "../..\\etc/passwd", "image/png", "etcpasswd.png"},
                    NameCase{"ControlCharactersGo", HeaderContentBlockPosition::left,
                             QStringLiteral("Lo\ago\u200B"), "image/gif", "Logo.jpg"},
                    NameCase{"NothingLeftNamesThePosition", HeaderContentBlockPosition::left, "...",
                             "image/png", "left-header-image.png"},
                    NameCase{"LongLabelsAreCut", HeaderContentBlockPosition::left,
                             QString(150, QLatin1Char('a')), "image/png",
                             QString(100, QLatin1Char('a')) + ".png"}),
    [](const testing::TestParamInfo<NameCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace seeded_header_image_test
}  // namespace sk
