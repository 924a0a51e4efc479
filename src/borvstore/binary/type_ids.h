#pragma once

#include <cstdint>

namespace borv {

// The type byte in front of every stored value. These numbers are written into box files and
// never change meaning.
namespace type_id {
inline constexpr int kNull = 0;
inline constexpr int kInt = 1;
inline constexpr int kDouble = 2;
inline constexpr int kBool = 3;
inline constexpr int kString = 4;
inline constexpr int kByteList = 5;
inline constexpr int kIntList = 6;
inline constexpr int kDoubleList = 7;
inline constexpr int kBoolList = 8;
inline constexpr int kStringList = 9;
inline constexpr int kList = 10;
inline constexpr int kMap = 11;
inline constexpr int kBorvList = 12;
inline constexpr int kIntSet = 13;
inline constexpr int kDoubleSet = 14;
inline constexpr int kStringSet = 15;
inline constexpr int kSet = 19;
// Followed by a u16 stored id, for ids above 255.
inline constexpr int kExtendedTypeId = 21;
}  // namespace type_id

// The first byte of a key in a frame.
namespace key_type {
inline constexpr std::uint8_t kInt = 0;
inline constexpr std::uint8_t kString = 1;
}  // namespace key_type

}  // namespace borv
