#pragma once

#include "application/archive/zip_archive.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <utility>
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

// Writes `value` into one four-byte field of every local header (at `localOffset`) and every
// central header (at `centralOffset`).
inline QByteArray withHeaderField(QByteArray zip, quint32 value, int localOffset, int centralOffset) {
    const auto patch = [&zip, value](const char* signature, int offset) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4))
            qToLittleEndian(value, zip.data() + at + offset);
    };
    patch("PK\x03\x04", localOffset);
    patch("PK\x01\x02", centralOffset);
    return zip;
}

// Writes `size` into every local and central header's uncompressed-size field: a member whose
// headers claim other than it inflates to.
inline QByteArray withClaimedSize(QByteArray zip, quint32 size) { return withHeaderField(std::move(zip), size, 22, 24); }

// Writes `crc` into every local and central header's CRC-32 field.
inline QByteArray withClaimedCrc(QByteArray zip, quint32 crc) { return withHeaderField(std::move(zip), crc, 14, 16); }

// The first member's deflated data made to begin with a block of the reserved type, which no
// inflater takes.
inline QByteArray withBrokenDeflateData(QByteArray zip) {
    const qsizetype data =
        30 + qFromLittleEndian<quint16>(zip.constData() + 26) + qFromLittleEndian<quint16>(zip.constData() + 28);
    zip[data] = char(0x07);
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
