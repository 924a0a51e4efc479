#include "state/startup/license_registry.h"

#include <gtest/gtest.h>

namespace sk {
namespace license_registry_test {
namespace {

// The counter stays at 0 until gather is called, so adding a collector costs no work at start-up.
TEST(LicenseRegistryTest, CollectorsRunOnlyWhenTheListIsGatheredAndInTheirOrder) {
    LicenseRegistry registry;
    int runs = 0;
    registry.addCollector([&] {
        ++runs;
        return std::vector<LicenseEntry>{{{"First"}, {{"one", 0}}}};
    });
    // Returns two entries, so the joined list has three and Third is at index 2.
    registry.addCollector([] { return std::vector<LicenseEntry>{{{"Second"}, {{"two", 0}}}, {{"Third"}, {{"three", 1}}}}; });
    EXPECT_EQ(runs, 0);
    const std::vector<LicenseEntry> entries = registry.gather();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].packages, QStringList{"First"});
    EXPECT_EQ(entries[2].paragraphs, (std::vector<LicenseParagraph>{{"three", 1}}));
}

TEST(LicenseRegistryTest, ANotesParagraphsAreSplitAtBlankLinesAndTheirLinesJoined) {
    struct Case {
        const char* text;
        QStringList paragraphs;
    };
    // A line holding only spaces and tabs also counts as blank, and several blank lines in a row
    // give no empty paragraph between them. Windows line ends split alike, and runs of spaces
    // shrink to one, as in "Next  paragraph.".
    const Case cases[] = {
        {"", {}},
        {"One line.", {"One line."}},
        {"First line\nsecond line.\n\nNext  paragraph.\n", {"First line second line.", "Next paragraph."}},
        {"A\r\n\r\nB", {"A", "B"}},
        {"A\n  \t\n\n\nB", {"A", "B"}},
    };
    for (const Case& c : cases) {
        QStringList texts;
        for (const LicenseParagraph& paragraph : licenseParagraphs(QString(c.text))) {
            EXPECT_EQ(paragraph.indent, 0);
            texts << paragraph.text;
        }
        EXPECT_EQ(texts, c.paragraphs) << c.text;
    }
}

// Each field line becomes a paragraph of its own at indent 0, even where two follow each other
// directly or repeat. Lines that start with a space continue the field above: they are joined into
// paragraphs at indent 1, and a line with just a dot ends one paragraph and starts the next.
TEST(LicenseRegistryTest, ADebianCopyrightFileGivesItsFieldsAndTheirTextsSetIn) {
    const QString copyright = QStringLiteral(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "Upstream-Name: qrencode\n"
        "\n"
        "Files: *\n"
        "Copyright: (C) 2006-2017 Kentaro Fukuchi\n"
        "License: LGPL-2.1+\n"
        "\n"
        "License: LGPL-2.1+\n"
        " This library is free software; you can\n"
        " redistribute it.\n"
        " .\n"
        " On Debian systems, see `/usr/share/common-licenses/LGPL-2.1'.\n");
    const std::vector<LicenseParagraph> expected{
        {"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/", 0},
        {"Upstream-Name: qrencode", 0},
        {"Files: *", 0},
        {"Copyright: (C) 2006-2017 Kentaro Fukuchi", 0},
        {"License: LGPL-2.1+", 0},
        {"License: LGPL-2.1+", 0},
        {"This library is free software; you can redistribute it.", 1},
        {"On Debian systems, see `/usr/share/common-licenses/LGPL-2.1'.", 1},
    };
    EXPECT_EQ(debianCopyrightParagraphs(copyright), expected);
}

}  // namespace
}  // namespace license_registry_test
}  // namespace sk
