#pragma once

#include "borvstore/binary/binary_writer_impl.h"

namespace borv {

// Writes values for an inspector client. Built-in kinds look exactly as in box files; a value of
// one of the program's adapters also carries an enumeration flag byte and its data's byte count
// (signed 32-bit), so a client without the adapter can step over it.
class RawObjectWriter : public BinaryWriterImpl {
public:
    using BinaryWriterImpl::BinaryWriterImpl;
    void write(const Value& value) override;
};

}  // namespace borv
