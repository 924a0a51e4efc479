/*
 * Looks up C functions by name in shared libraries, with zlib as the one expected to be installed.
 * find() reports a miss to its caller, whereas require() ends the process.
 */
#include "core/libraries/lazy_library.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace sk {
namespace {

using VersionFunction = const char* (*)();

TEST(LazyLibraryTest, FindsTheFunctionsOfAnInstalledLibraryAndSaysWhenOneIsMissing) {
    LazyLibrary zlib(QStringLiteral("z"), 1);
    VersionFunction version = nullptr;
    ASSERT_TRUE(zlib.find("zlibVersion", version));
    EXPECT_TRUE(QByteArray(version()).startsWith("1.")) << version();
    EXPECT_TRUE(zlib.allFound());

    // Starts from a valid pointer, so the null check below proves that a failed find() clears its
    // output instead of leaving the old address.
    VersionFunction missing = version;
    EXPECT_FALSE(zlib.find("noSuchFunction", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_FALSE(zlib.allFound()) << "one lookup missed";
}

TEST(LazyLibraryTest, ALibraryThatIsNotInstalledFindsNothing) {
    LazyLibrary absent(QStringLiteral("sk_no_such_library"), 7);
    VersionFunction function = nullptr;
    EXPECT_FALSE(absent.find("anything", function));
    EXPECT_FALSE(absent.allFound());
}

TEST(LazyLibraryTest, AMissingRequiredFunctionStopsTheProgram) {
    LazyLibrary zlib(QStringLiteral("z"), 1);
    VersionFunction function = nullptr;
    EXPECT_DEATH(zlib.require("noSuchFunction", function), "libz: ");
}

}  // namespace
}  // namespace sk
