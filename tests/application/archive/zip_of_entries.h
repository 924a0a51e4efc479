#pragma once

#include "application/archive/zip_archive.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace sk::test {

// The ZIP that ZipWriter makes of the members, in their order; empty (and a failed test) when it
// could not.
inline QByteArray zipOf(const std::vector<ZipEntry>& entries) {
    ZipWriter writer;
    for (const ZipEntry& entry : entries) writer.add(entry.path, entry.bytes);
    auto bytes = writer.finish();
    EXPECT_TRUE(bytes.isSuccess());
    return bytes.isSuccess() ? bytes.value() : QByteArray();
}

// Writes `size` into every local and central header's uncompressed-size field: a member whose
// headers claim less than it inflates to.
inline QByteArray withClaimedSize(QByteArray zip, quint32 size) {
    const auto patch = [&zip, size](const char* signature, int offset) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4))
            qToLittleEndian(size, zip.data() + at + offset);
    };
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    return zip;
}

// The member count of the end of central directory record set to `count`.
inline QByteArray withDeclaredCount(QByteArray zip, quint16 count) {
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    qToLittleEndian(count, zip.data() + end + 8);
    qToLittleEndian(count, zip.data() + end + 10);
    return zip;
}

}  // namespace sk::test
