#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace sk {

// How many bytes at the start of `bytes` form one whole stored value, as docs/box-format.md lays
// them out, with the data layer's records (type ids from 32 on) in their record layout: a field
// count, then an index and a value per field. Nothing is decoded or checked but the layout: 0 when
// the bytes run out before the value ends, or it holds an unknown type byte or nests deeper than
// this measures.
std::size_t storedValueLength(std::span<const std::uint8_t> bytes);

}  // namespace sk
