/*
 * Shortens an answer's text for display, replacing an absent or blank one with a hyphen before any
 * cutting.
 */
#include "domain/text/compiled_class_selector_text.h"

#include "domain/common/unicode_text.h"

#include <QStringList>

namespace sk {

QString formatCompiledClassSelectorStudentDisplayValue(const std::optional<QString>& text) {
    if (!text || isBlank(*text)) return QStringLiteral("-");
    return truncateCompiledClassSelectorStudentValue(text);
}

QString truncateCompiledClassSelectorStudentValue(const std::optional<QString>& text) {
    constexpr qsizetype kMaxCharacters = 5;
    if (!text || text->isEmpty()) return QString();
    // Counting grapheme clusters, not UTF-16 units, keeps surrogate pairs and combining marks
    // whole; "abcdefg" becomes "abcde".
    const QStringList characters = graphemeClusters(*text);
    if (characters.size() <= kMaxCharacters) return *text;
    return characters.first(kMaxCharacters).join(QString());
}

}  // namespace sk
