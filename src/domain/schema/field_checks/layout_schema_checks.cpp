/*
 * Refuses divider and spacer settings that fall outside a fixed set of words or a fixed span of
 * heights; an option that is not stored passes, and the divider can report both of its options at
 * once.
 */
#include "domain/common/option_readers.h"
#include "domain/schema/field_checks/field_schema_checks.h"
#include "domain/schema/layout_sanitizers.h"

namespace sk {
namespace {

// The match is exact and case-sensitive: "dashed" passes, "Dashed" is refused.
bool isBlankOrOneOf(const std::optional<QString>& text, std::initializer_list<const char*> allowed) {
    if (!text) return true;
    return std::any_of(allowed.begin(), allowed.end(),
                       [&](const char* name) { return *text == QLatin1String(name); });
}

}  // namespace

QStringList dividerSchemaProblems(const FormField& field) {
    QStringList problems;
    if (!isBlankOrOneOf(trimmedString(field.option("style")), {"line", "dashed", "space"}))
        problems << QStringLiteral("has an invalid divider style");
    if (!isBlankOrOneOf(trimmedString(field.option("alignment")), {"left", "center", "right"}))
        problems << QStringLiteral("has an invalid divider alignment");
    return problems;
}

QStringList spacerSchemaProblems(const FormField& field) {
    const Json stored = field.option("height");
    if (stored.is_null()) return {};  // the default height
    const std::optional<double> height = readSpacerHeightPx(stored);
    if (!height) return {QStringLiteral("has a non-numeric spacer height")};
    // Both ends are allowed, so 5 and 35 pass and 35.5 is refused.
    if (*height < 5 || *height > 35) return {QStringLiteral("must have a spacer height between 5 and 35")};
    return {};
}

}  // namespace sk
