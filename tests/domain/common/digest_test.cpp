#include "domain/common/digest.h"

#include <gtest/gtest.h>

namespace sk {
namespace digest_test {
namespace {

TEST(Digest, LowerCaseHexOfUtf8) {
    EXPECT_EQ(sha1Hex(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(sha256Hex(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(sha256Hex(QByteArrayView()),
              QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST(Digest, FileNamesAcceptOnlyLowerCaseSha256) {
    const QString good = sha256Hex(QStringLiteral("abc"));
    EXPECT_TRUE(isSha256Hex(good));
    EXPECT_FALSE(isSha256Hex(good.toUpper()));
    EXPECT_FALSE(isSha256Hex(good.left(63)));
    EXPECT_FALSE(isSha256Hex(good.left(62) + QStringLiteral("/.")));
}

}  // namespace
}  // namespace digest_test
}  // namespace sk
