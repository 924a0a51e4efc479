/*
 * Turns the text of a colour option into a 32-bit ARGB number, one hex digit at a time, or into
 * none.
 */
#include "domain/schema/field_color_text.h"

namespace sk {

std::optional<std::uint32_t> parseFieldColorArgb(QStringView text) {
    QStringView digits = text.trimmed();
    if (digits.startsWith(u"0x")) digits = digits.mid(2);
    if (digits.startsWith(u'#')) digits = digits.mid(1);
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    // The six shifts below carry this 0xFF up into the alpha byte, so "#336699" ends as
    // 0xFF336699.
    std::uint32_t argb = digits.size() == 6 ? 0xFFu : 0u;
    for (const QChar c : digits) {
        const char16_t unit = c.unicode();
        std::uint32_t nibble = 0;
        if (unit >= u'0' && unit <= u'9') nibble = unit - u'0';
        else if (unit >= u'a' && unit <= u'f') nibble = unit - u'a' + 10;
        else if (unit >= u'A' && unit <= u'F') nibble = unit - u'A' + 10;
        else return std::nullopt;
        argb = (argb << 4) | nibble;
    }
    return argb;
}

}  // namespace sk
