#pragma once

#include "borvstore/adapters/big_int.h"
#include "borvstore/adapters/date_time.h"
#include "borvstore/registry/type_adapter.h"

namespace borv {

// The adapters every store has. Their ids are internal and written as one byte: 16 to 20.

// Milliseconds since the epoch (as an integer), then 1 for UTC or 0 for local time. Moments
// outside +-8,640,000,000,000,000 ms are refused both ways (BorvError on writing, RangeError on
// reading).
class DateTimeWithTimezoneAdapter final : public TypeAdapter<DateTime> {
public:
    int typeId() const override { return 18; }
    std::shared_ptr<DateTime> read(BinaryReader& reader) const override;
    void write(BinaryWriter& writer, const DateTime& value) const override;
};

// Milliseconds since the epoch; read back in local time.
class DateTimeAdapter final : public TypeAdapter<DateTimeWithoutTZ> {
public:
    int typeId() const override { return 16; }
    std::shared_ptr<DateTimeWithoutTZ> read(BinaryReader& reader) const override;
    void write(BinaryWriter& writer, const DateTimeWithoutTZ& value) const override;
};

// A length byte, then that many characters of decimal text. Longer texts are refused on writing.
class BigIntAdapter final : public TypeAdapter<BigInt> {
public:
    int typeId() const override { return 17; }
    std::shared_ptr<BigInt> read(BinaryReader& reader) const override;
    void write(BinaryWriter& writer, const BigInt& value) const override;
};

// Whole milliseconds as an integer. A stored count whose microseconds overflow 64 bits fails the
// read (FormatError).
class DurationAdapter final : public TypeAdapter<Duration> {
public:
    int typeId() const override { return 20; }
    std::shared_ptr<Duration> read(BinaryReader& reader) const override;
    void write(BinaryWriter& writer, const Duration& value) const override;
};

}  // namespace borv
