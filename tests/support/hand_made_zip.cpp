/*
 * Builds ZIP archives in memory from raw deflate pieces, so that long runs of zeros and false
 * declared sizes come cheap. Each member is written as a local header followed by its data, and
 * the same header lambda adds the matching entry to a central directory kept aside. The directory
 * and the end record go in last, since their offsets and sizes are known only once the members are
 * written.
 */
#include "support/hand_made_zip.h"

#include <QtEndian>

#include <zlib.h>

#include <stdexcept>

namespace sk::test {
namespace {

constexpr std::int64_t kZeroPiece = 1024 * 1024;

// `input` deflated as blocks that end on a full flush, so that copies of them may follow each other.
QByteArray deflatedPiece(const QByteArray& input) {
    z_stream stream{};
    // Window bits of -15 ask for raw deflate without the zlib header and checksum, the form in
    // which a ZIP holds its members.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(input.size())) + 64), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // A full flush ends on a byte boundary and resets the compression state, so nothing in a later
    // piece refers back to an earlier one.
    const int flushed = deflate(&stream, Z_FULL_FLUSH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    // Z_BUF_ERROR says that no progress was possible and is not fatal in zlib, so it is let
    // through; input left over does fail the call.
    if ((flushed != Z_OK && flushed != Z_BUF_ERROR) || stream.avail_in != 0) throw std::runtime_error("deflate");
    return out;
}

struct Deflated {
    QByteArray data;
    quint32 crc = 0;
    std::int64_t size = 0;
};

Deflated deflatedMember(const HandMadeMember& member) {
    Deflated deflated;
    deflated.data = deflatedPiece(member.bytes);
    deflated.crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(member.bytes.constData()),
                                              static_cast<uInt>(member.bytes.size())));
    deflated.size = member.bytes.size();
    std::int64_t left = member.zeros;
    const QByteArray zeros(static_cast<qsizetype>(std::min(left, kZeroPiece)), '\0');
    const QByteArray piece = deflatedPiece(zeros);
    const auto pieceCrc = crc32(0, reinterpret_cast<const Bytef*>(zeros.constData()), static_cast<uInt>(zeros.size()));
    // Example: 2.5 MiB of zeros append the same piece twice and leave 524288 bytes for the step
    // below. The check for an empty buffer keeps a member without zeros from looping for ever, as
    // 0 >= 0 holds.
    for (; left >= zeros.size() && !zeros.isEmpty(); left -= zeros.size()) {
        deflated.data += piece;
        // Works out the joint checksum from the two values and the length of the second part,
        // without reading the repeated zeros again.
        deflated.crc = static_cast<quint32>(crc32_combine(deflated.crc, pieceCrc, zeros.size()));
    }
    if (left > 0) {
        const QByteArray rest(static_cast<qsizetype>(left), '\0');
        deflated.data += deflatedPiece(rest);
        deflated.crc = static_cast<quint32>(
            crc32_combine(deflated.crc, crc32(0, reinterpret_cast<const Bytef*>(rest.constData()), static_cast<uInt>(left)), left));
    }
    deflated.size += member.zeros;
    // None of the flushed pieces is marked as the last block, so the stream needs this one to end.
    // It adds no plain data, which leaves size and CRC as they are.
    deflated.data += QByteArray("\x03\x00", 2);  // the last block: empty, fixed codes
    return deflated;
}

// ZIP fields are little-endian whatever the host's order is. The type named at the call fixes the
// width of the field.
template <class T>
void put(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

}  // namespace

QByteArray handMadeZip(const std::vector<HandMadeMember>& members) {
    QByteArray zip;
    QByteArray directory;
    for (const HandMadeMember& member : members) {
        const Deflated deflated = deflatedMember(member);
        const QByteArray name = member.path.toUtf8();
        // A false size goes into both headers alike, while the CRC and the compressed size stay
        // true.
        const auto size = member.declaredSize.value_or(static_cast<std::uint32_t>(deflated.size));
        // Taken before the local header is appended, so that the directory entry points at the
        // start of that header.
        const auto offset = static_cast<quint32>(zip.size());
        const auto header = [&](QByteArray& out, bool central) {
            put<quint32>(out, central ? 0x02014B50 : 0x04034B50);
            if (central) put<quint16>(out, 20);  // made by
            put<quint16>(out, 20);               // needed to extract
            put<quint16>(out, 0x0800);           // names in UTF-8
            put<quint16>(out, 8);                // deflated
            put<quint16>(out, 0);                // time
            put<quint16>(out, 0x5C21);           // date
            put<quint32>(out, deflated.crc);
            put<quint32>(out, static_cast<quint32>(deflated.data.size()));
            put<quint32>(out, size);
            put<quint16>(out, static_cast<quint16>(name.size()));
            put<quint16>(out, 0);  // extra field
            if (central) {
                put<quint16>(out, 0);  // comment
                put<quint16>(out, 0);  // disk
                put<quint16>(out, 0);  // internal attributes
                put<quint32>(out, 0);  // external attributes
                put<quint32>(out, offset);
            }
            out += name;
        };
        header(zip, false);
        zip += deflated.data;
        header(directory, true);
    }
    const auto directoryOffset = static_cast<quint32>(zip.size());
    zip += directory;
    // The end record: disk numbers of 0, the entry count for this disk and in total, the
    // directory's size and offset, and an empty archive comment.
    put<quint32>(zip, 0x06054B50);
    put<quint16>(zip, 0);
    put<quint16>(zip, 0);
    put<quint16>(zip, static_cast<quint16>(members.size()));
    put<quint16>(zip, static_cast<quint16>(members.size()));
    put<quint32>(zip, static_cast<quint32>(directory.size()));
    put<quint32>(zip, directoryOffset);
    put<quint16>(zip, 0);
    return zip;
}

}  // namespace sk::test
