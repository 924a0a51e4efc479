/*
 * Converts date-times, big integers and durations to and from their stored fields. Times are
 * written as whole milliseconds; the microseconds left over are handed to the writer apart from
 * them and added back from the reader. Each read takes its fields in the order in which the
 * matching write put them.
 */
#include "borvstore/adapters/built_in_adapters.h"

#include "borvstore/binary/binary_reader.h"
#include "borvstore/binary/binary_writer.h"
#include "borvstore/borv_error.h"

namespace borv {
namespace {

constexpr std::int64_t kMaxMilliseconds = 8'640'000'000'000'000;

bool isDateTimeInRange(std::int64_t milliseconds) {
    return milliseconds >= -kMaxMilliseconds && milliseconds <= kMaxMilliseconds;
}

std::int64_t readMilliseconds(BinaryReader& reader) {
    const std::int64_t milliseconds = reader.readInt();
    // The check also keeps the callers' conversion to microseconds within 64 bits: the limit times
    // 1000 is 8.64e18, below the maximum of about 9.22e18.
    if (!isDateTimeInRange(milliseconds))
        throw RangeError("DateTime is outside valid range: " + std::to_string(milliseconds));
    return milliseconds;
}

// The reader refuses a date-time outside the range, so one would be written and then lost.
void writeMilliseconds(BinaryWriter& writer, const DateTime& value) {
    const std::int64_t milliseconds = value.millisecondsSinceEpoch();
    if (!isDateTimeInRange(milliseconds))
        throw BorvError("Cannot write a DateTime outside the valid range: " + std::to_string(milliseconds) +
                        " ms.");
    writer.writeInt(milliseconds);
    // Milliseconds are rounded down, so the rest is 0 to 999 even before the epoch: -1 us counts
    // as -1 ms and leaves -1 + 1000 = 999.
    writer.keepSubMilliseconds(static_cast<std::int32_t>(value.microsecondsSinceEpoch() - milliseconds * 1000));
}

}  // namespace

std::shared_ptr<DateTime> DateTimeWithTimezoneAdapter::read(BinaryReader& reader) const {
    const std::int64_t milliseconds = readMilliseconds(reader);
    // Any non-zero byte reads as UTC.
    const bool utc = reader.readByte() != 0;
    return std::make_shared<DateTime>(milliseconds * 1000 + reader.keptSubMilliseconds(), utc);
}

void DateTimeWithTimezoneAdapter::write(BinaryWriter& writer, const DateTime& value) const {
    writeMilliseconds(writer, value);
    writer.writeBool(value.isUtc());
}

std::shared_ptr<DateTimeWithoutTZ> DateTimeAdapter::read(BinaryReader& reader) const {
    const std::int64_t milliseconds = readMilliseconds(reader);
    return std::make_shared<DateTimeWithoutTZ>(milliseconds * 1000 + reader.keptSubMilliseconds());
}

void DateTimeAdapter::write(BinaryWriter& writer, const DateTimeWithoutTZ& value) const {
    // No zone byte follows, because a DateTimeWithoutTZ is constructed as local time.
    writeMilliseconds(writer, value);
}

std::shared_ptr<BigInt> BigIntAdapter::read(BinaryReader& reader) const {
    const std::uint8_t length = reader.readByte();
    // Parsing validates the stored text again and normalises it, so a stored "-007" is read as
    // "-7" and anything but digits after the sign fails with FormatError.
    return BigInt::parse(reader.readString(length));
}

void BigIntAdapter::write(BinaryWriter& writer, const BigInt& value) const {
    const std::string& text = value.decimal();
    // The length must fit in one byte. The minus sign counts towards it, so a negative number can
    // have at most 254 digits.
    if (text.size() > 255)
        throw BorvError("Cannot write a big integer of more than 255 characters: it has " +
                        std::to_string(text.size()) + ".");
    writer.writeByte(static_cast<int>(text.size()));
    writer.writeString(text, false);
}

std::shared_ptr<Duration> DurationAdapter::read(BinaryReader& reader) const {
    const std::int64_t milliseconds = reader.readInt();
    std::int64_t microseconds = 0;
    // Durations have no range check of their own, so the multiplication is checked instead. The
    // largest count that fits is 9,223,372,036,854,775 ms.
    if (__builtin_mul_overflow(milliseconds, 1000, &microseconds))
        throw FormatError("A stored duration of " + std::to_string(milliseconds) +
                          " ms does not fit in 64-bit microseconds.");
    return std::make_shared<Duration>(microseconds + reader.keptSubMilliseconds());
}

void DurationAdapter::write(BinaryWriter& writer, const Duration& value) const {
    writer.writeInt(value.milliseconds());
    // Duration rounds toward zero, unlike DateTime, so the rest carries the sign: -1500 us is
    // written as -1 ms with -500 us kept.
    writer.keepSubMilliseconds(static_cast<std::int32_t>(value.microseconds() - value.milliseconds() * 1000));
}

}  // namespace borv
