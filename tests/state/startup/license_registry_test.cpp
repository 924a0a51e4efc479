#include "state/startup/license_registry.h"

#include <gtest/gtest.h>

namespace sk {
namespace license_registry_test {
namespace {

TEST(LicenseRegistryTest, CollectorsRunOnlyWhenTheListIsGatheredAndInTheirOrder) {
    LicenseRegistry registry;
    int runs = 0;
    registry.addCollector([&] {
        ++runs;
        return std::vector<LicenseEntry>{{{"First"}, {"one"}}};
    });
    registry.addCollector([] { return std::vector<LicenseEntry>{{{"Second"}, {"two"}}, {{"Third"}, {"three"}}}; });
    EXPECT_EQ(runs, 0);
    const std::vector<LicenseEntry> entries = registry.gather();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].packages, QStringList{"First"});
    EXPECT_EQ(entries[2].paragraphs, QStringList{"three"});
}

TEST(LicenseRegistryTest, ANotesParagraphsAreSplitAtBlankLinesAndTheirLinesJoined) {
    struct Case {
        const char* text;
        QStringList paragraphs;
    };
    const Case cases[] = {
        {"", {}},
        {"One line.", {"One line."}},
        {"First line\nsecond line.\n\nNext  paragraph.\n", {"First line second line.", "Next paragraph."}},
        {"A\r\n\r\nB", {"A", "B"}},
        {"A\n  \t\n\n\nB", {"A", "B"}},
    };
    for (const Case& c : cases) EXPECT_EQ(licenseParagraphs(QString(c.text)), c.paragraphs) << c.text;
}

}  // namespace
}  // namespace license_registry_test
}  // namespace sk
