/*
 * Collects, as texts for the user, the problems that keep a form template from being saved. One
 * helper per part of the template returns its own list, and validateFormTemplate joins these in a
 * fixed order without stopping at the first problem. Header and footer are first turned into
 * runtime form fields, so they pass through the same schema check as the template's own fields.
 */
#include "domain/schema/form_template_validation.h"

#include "domain/common/json_reader.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/footer_runtime_fields.h"
#include "domain/entities/header_runtime_fields.h"
#include "domain/schema/field_schema_validation.h"

#include <QRegularExpression>
#include <QSet>

namespace sk {
namespace {

// An absent or blank code is no problem. The length and character checks are independent, so
// "ab_12" reports both: five characters, and an underscore.
QStringList codeProblems(const std::optional<QString>& storedCode) {
    if (!storedCode) return {};
    const QString code = trimUnicode(*storedCode);
    if (code.isEmpty()) return {};
    QStringList problems;
    if (code.size() > 3) problems << QStringLiteral("Code must be 3 characters or less");
    static const QRegularExpression allowed(QStringLiteral("^[A-Z0-9-]+$"));
    // Matched in upper case, so "ab1" passes as "AB1" would.
    if (!allowed.match(code.toUpper()).hasMatch())
        problems << QStringLiteral("Code must contain only letters, numbers, or dashes");
    return problems;
}

// Repeats are found by comparing set sizes with the field count: ids a, a, b leave a set of 2 for
// 3 fields. Each kind of repeat is therefore reported once, however many fields share a value.
QStringList fieldListProblems(const QList<FormField>& fields) {
    QStringList problems;
    QSet<QString> ids;
    QSet<std::int64_t> orders;
    qsizetype classSelectors = 0;
    for (const FormField& field : fields) {
        ids.insert(field.id);
        orders.insert(field.order);
        if (field.type == FormFieldType::classSelector) ++classSelectors;
    }
    if (ids.size() < fields.size()) problems << QStringLiteral("Duplicate field IDs found");
    if (classSelectors > 1) problems << QStringLiteral("Only one Class Selector field is allowed per form");
    if (orders.size() < fields.size()) problems << QStringLiteral("Duplicate field orders found");
    // The whole list goes along with each field, so the schema check can look at the field's
    // siblings.
    for (const FormField& field : fields) problems << validateFormFieldTemplateSchema(field, fields);
    return problems;
}

QStringList footerProblems(const CustomFooterSettings& settings) {
    QStringList problems;
    // Runtime fields are checked with an empty sibling list, since they do not belong to the
    // template's fields.
    for (const FormField& field : buildVisibleFooterRuntimeFields(settings))
        problems << validateFormFieldTemplateSchema(field, {});
    return problems;
}

// Side images are printed in square frames.
bool hasNonSquareSideImage(const HeaderContentBlock& block) {
    if (block.position == HeaderContentBlockPosition::center ||
        block.field.type != HeaderContentFieldType::image)
        return false;
    // Sanitised options hold only an asset that reads.
    const Json& options = block.field.options;
    // A block without a readable asset has no sizes to compare and is not reported here.
    const std::optional<HeaderImageAsset> asset =
        headerImageAssetFromJson(jsonMember(options, "asset"));
    return asset && asset->width != asset->height;
}

// Works on a sanitised copy, leaving the stored settings as they are. When sanitising throws, that
// one problem is the whole result, because there are no settings left to check.
QStringList headerProblems(const CustomHeaderSettings& stored) {
    QStringList problems;
    CustomHeaderSettings settings;
    try {
        settings = sanitizeCustomHeaderSettings(stored);
    } catch (const JsonError& error) {
        // An image asset whose sizes are not numbers cannot be sanitised or printed.
        return {QStringLiteral("Custom header has an invalid configuration: ") + error.message};
    }
    // Ids are compared over all blocks, hidden ones included, whereas the loop below looks at
    // visible blocks only.
    QSet<QString> blockIds;
    for (const HeaderContentBlock& block : settings.blocks) blockIds.insert(block.id);
    if (blockIds.size() < settings.blocks.size())
        problems << QStringLiteral("Duplicate custom header block IDs found");
    for (const HeaderContentBlock& block : settings.visibleBlocks()) {
        // A block may yield no runtime field; the square image check below still runs for it.
        if (const std::optional<FormField> field =
                buildHeaderRuntimeField(block, headerBlockRuntimeLabel(block)))
            problems << validateFormFieldTemplateSchema(*field, {});
        if (hasNonSquareSideImage(block))
            problems << QStringLiteral("Custom header ") +
                            headerContentBlockPositionStorageValue(block.position) +
                            QStringLiteral(" image block must use a square image");
    }
    return problems;
}

// All ids are gathered before the first lookup, so a field may depend on one that comes later in
// the list.
QStringList conditionalFieldProblems(const QList<FormField>& fields) {
    QSet<QString> ids;
    for (const FormField& field : fields) ids.insert(field.id);
    QStringList problems;
    for (const FormField& field : fields) {
        if (!field.conditionalFieldId || ids.contains(*field.conditionalFieldId)) continue;
        // A field without a label is named by the display name of its type, so the message still
        // points at something.
        problems << QStringLiteral("Field \"") + field.label.value_or(displayName(field.type)) +
                        QStringLiteral("\" references non-existent conditional field");
    }
    return problems;
}

}  // namespace

QStringList validateFormTemplate(const FormTemplate& formTemplate) {
    QStringList problems;
    if (isBlank(formTemplate.title)) problems << QStringLiteral("Title is required");
    problems << codeProblems(formTemplate.code);
    problems << formTemplate.formNote.validate();
    problems << fieldListProblems(formTemplate.fields);
    if (formTemplate.customFooterEnabled) problems << footerProblems(formTemplate.customFooterSettings);
    if (formTemplate.customHeaderEnabled) problems << headerProblems(formTemplate.customHeaderSettings);
    // Both bounds are allowed: 35.0 and 55.0 pass, 34.9 is reported. An absent height is no
    // problem.
    if (const std::optional<double> height = formTemplate.oneLineExportHeightPt;
        height && (*height < 35.0 || *height > 55.0))
        problems << QStringLiteral("One-line export height must be between 35.0 and 55.0 points");
    problems << conditionalFieldProblems(formTemplate.fields);
    return problems;
}

}  // namespace sk
