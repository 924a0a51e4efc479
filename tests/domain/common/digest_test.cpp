#include "domain/common/digest.h"

#include <QCryptographicHash>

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

// The SHA-256 of every length around the hash's 64-byte blocks and of a large buffer is the one
// Qt's own implementation gives.
TEST(Digest, Sha256OfAnyLengthIsQtsOwn) {
    for (const qsizetype length : {0, 1, 55, 56, 63, 64, 65, 119, 128, 1000, 1 << 20, (1 << 20) + 3}) {
        QByteArray bytes(length, Qt::Uninitialized);
        for (qsizetype n = 0; n < length; ++n) bytes[n] = char((n * 131 + 7) % 251);
        EXPECT_EQ(sha256Hex(bytes), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()))
            << length;
    }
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
