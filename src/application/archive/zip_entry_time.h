#pragma once

#include <cstdint>

namespace sk {

// The modification time of every member the program writes into a ZIP: 1 January 2026, 00:00, in
// the DOS form of ZIP headers. Written into packages teachers keep: it never changes, and with it
// the bytes of a member depend on its content alone.
inline constexpr std::uint16_t kZipEntryDosDate = 0x5C21;
inline constexpr std::uint16_t kZipEntryDosTime = 0;

}  // namespace sk
