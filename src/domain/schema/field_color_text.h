#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

namespace sk {

// A colour as field options write it ("color" of a divider, the colours of the settings editors),
// read strictly as ARGB32. White space around is ignored; then one leading "0x" (lower case only)
// and one leading "#" are dropped; six digits left are an opaque colour (0xFF in front), other
// counts of one to eight digits are read as they stand ("#123" gives 0x00000123). Digits in
// either case. None for anything else: no digits, more than eight, a sign, "0X", a colour name.
std::optional<std::uint32_t> parseFieldColorArgb(QStringView text);

}  // namespace sk
