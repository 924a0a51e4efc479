/*
 * Normalises optional template texts and the export height, and tests image size; an absent value
 * passes through as absent, except that an author name gets a default.
 */
#include "application/templates/template_value_rules.h"

#include "domain/common/unicode_text.h"
#include "domain/schema/layout_sanitizers.h"

namespace sk {
namespace {

// The limit itself is allowed: 2,097,152 bytes (2 × 1024 × 1024) pass, 2,097,153 exceed it.
constexpr qsizetype kMaxImageBytes = 2'097'152;

}  // namespace

std::optional<QString> normalizeOptionalText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString trimmed = trimUnicode(*text);
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

QString createdAuthorName(const std::optional<QString>& name) {
    return normalizeOptionalText(name).value_or(QStringLiteral("Anonymous"));
}

bool exceedsTemplateImageLimit(const std::optional<QByteArray>& image) {
    return image && image->size() > kMaxImageBytes;
}

std::optional<double> limitedOneLineExportHeight(const std::optional<double>& heightPt) {
    if (!heightPt) return std::nullopt;
    return sanitizeTemplateOneLineExportHeightPt(heightPt);
}

}  // namespace sk
