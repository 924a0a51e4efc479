#include "domain/common/digest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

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

// Bytes handed in pieces of any size, and a file read from disk in blocks, hash as the whole
// bytes do; a file that cannot be read has no digest.
TEST(Digest, Sha256InPiecesAndOfFilesIsTheWholeBytesOwn) {
    QByteArray bytes((3 << 20) + 17, Qt::Uninitialized);
    for (qsizetype n = 0; n < bytes.size(); ++n) bytes[n] = char((n * 131 + 7) % 251);
    const QString whole = sha256Hex(bytes);
    for (const qsizetype piece : {1, 63, 64, 4096, 1 << 20, (3 << 20) + 17}) {
        Sha256Stream hash;
        for (qsizetype at = 0; at < bytes.size(); at += piece) hash.addData(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        EXPECT_EQ(hash.hexResult(), whole) << piece;
    }
    EXPECT_EQ(Sha256Stream().hexResult(), sha256Hex(QByteArrayView()));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("photo.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    EXPECT_EQ(fileSha256(path), whole);
    const QString empty = folder.filePath(QStringLiteral("empty.bin"));
    QFile emptyFile(empty);
    ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.close();
    EXPECT_EQ(fileSha256(empty), sha256Hex(QByteArrayView()));
    EXPECT_EQ(fileSha256(folder.filePath(QStringLiteral("missing.bin"))), std::nullopt);
    EXPECT_EQ(fileSha256(folder.path()), std::nullopt);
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
