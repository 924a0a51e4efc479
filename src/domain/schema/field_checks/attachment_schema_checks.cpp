/*
 * Collects the problems in the options of attachment fields, as phrases a caller can put after the
 * field's name. One entry point serves fields with files or images and another serves mixed ones;
 * both read maxCount once and pass it to shared helpers that append to the same list. The checks
 * do not stop at the first problem, so one field can return several, in the order in which they
 * run.
 */
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/default_attachments.h"
#include "domain/schema/field_checks/field_schema_checks.h"
#include "domain/schema/image_grid_presets.h"

#include <QRegularExpression>

#include <algorithm>

namespace sk {
namespace {

// The count checks every attachment field shares, then the size limit.
void appendCountAndSizeProblems(const FormField& field, std::optional<std::int64_t> maxCount,
                                QStringList& problems, bool withQuality) {
    // An absent maxCount adds no problem; 1 and 9 themselves are allowed.
    if (maxCount && *maxCount < 1) problems << QStringLiteral("must allow at least 1 attachment");
    if (maxCount && *maxCount > 9) problems << QStringLiteral("must allow at most 9 attachments");
    if (withQuality) {
        const std::optional<std::int64_t> quality = asInt(field.option("compressionQuality"));
        if (quality && (*quality < 0 || *quality > 100))
            problems << QStringLiteral("must use compressionQuality between 0 and 100");
    }
    if (const std::optional<std::int64_t> maxSize = asInt(field.option("maxSizeMB")); maxSize && *maxSize < 1)
        problems << QStringLiteral("must have a positive maxSizeMB");
}

// Counts the defaults that would really be loaded, not the stored entries: with maxCount 2, three
// stored entries of which one is unreadable pass, while three readable ones are reported. The
// parser returns at most nine, so a maxCount of 9 or more is never reported here.
void appendDefaultAttachmentProblems(const FormField& field, std::optional<std::int64_t> maxCount,
                                     QStringList& problems) {
    const std::optional<std::string> key = defaultAttachmentsOptionKey(field.type);
    if (!key || !maxCount) return;
    if (*maxCount < parseDefaultAttachments(field.option(*key), field.type).size())
        problems << QStringLiteral("has more default attachments than its maxCount allows");
}

bool hasInvalidGridType(const FormField& field, std::optional<std::int64_t> maxCount) {
    const Json stored = field.option("gridType");
    if (stored.is_null()) return false;
    // Anything other than exactly "list" is handled as "grid", an absent style included.
    const QString style =
        field.option("displayStyle") == Json("list") ? QStringLiteral("list") : QStringLiteral("grid");
    // Clamping before the cast keeps a huge stored number from overflowing int: absent or 0 gives
    // 1, and 12 gives 9.
    const int count = static_cast<int>(std::clamp<std::int64_t>(maxCount.value_or(1), 1, 9));
    // A stored preset is ignored while the selector is not shown for this style and count, so a
    // leftover value raises no problem.
    if (!shouldShowImageGridTypeSelector(style, count)) return false;
    // The preset is valid exactly when sanitising it changes nothing.
    return textForm(stored) != sanitizeImageGridType(stored, style, count);
}

}  // namespace

QStringList normalizedExtensions(const Json& value) {
    if (!value.is_array()) return {};
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]+$"));
    QStringList extensions;
    for (const Json& item : value) {
        QString extension = trimUnicode(textForm(item)).toLower();
        // Only the first dot is removed: " .PDF " becomes "pdf" and "tar.gz" becomes "targz", but
        // "a.b.c" becomes "ab.c" and is dropped by the pattern.
        if (const qsizetype dot = extension.indexOf(u'.'); dot >= 0) extension.remove(dot, 1);
        if (!extension.isEmpty() && plain.match(extension).hasMatch() && !extensions.contains(extension))
            extensions << extension;
    }
    return extensions;
}

QStringList attachmentSchemaProblems(const FormField& field) {
    QStringList problems;
    const std::optional<std::int64_t> maxCount = asInt(field.option("maxCount"));
    appendCountAndSizeProblems(field, maxCount, problems, true);
    // A missing key is no problem, so its presence is tested first. A stored list with nothing
    // usable, such as ["*"], or a value that is not a list is reported.
    if (field.type == FormFieldType::file && field.options.is_object() &&
        field.options.contains("allowedExtensions") &&
        normalizedExtensions(field.option("allowedExtensions")).isEmpty())
        problems << QStringLiteral("has an empty allowed extension list");
    if (field.type == FormFieldType::image && hasInvalidGridType(field, maxCount))
        problems << QStringLiteral("has an invalid gridType preset");
    appendDefaultAttachmentProblems(field, maxCount, problems);
    return problems;
}

QStringList mixedAttachmentSchemaProblems(const FormField& field) {
    QStringList problems;
    const std::optional<std::int64_t> maxCount = asInt(field.option("maxCount"));
    // Mixed fields skip the compression quality check, and the extension and grid checks do not
    // apply to them.
    appendCountAndSizeProblems(field, maxCount, problems, false);
    appendDefaultAttachmentProblems(field, maxCount, problems);
    return problems;
}

}  // namespace sk
