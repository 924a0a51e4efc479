/*
 * Brings a compiled snapshot or a saved record into the same short form for chips and tiles. The
 * snapshot path reads values frozen earlier, while the saved path asks the service for them now;
 * both end in buildCompilerRecordPreview, which alone shapes the texts. The last two functions
 * give the two texts of a student's tile.
 */
#include "features/fill/class_selector/compiler/compiler_record_preview.h"

#include "application/compiler/records_compiler_dates.h"
#include "domain/text/compiled_class_selector_text.h"

#include <QRegularExpression>

namespace sk {

// A field id of only spaces counts as no field, so the preview then has no code at all rather than
// "ERROR".
bool usesCustomLabel(const ClassSelectorRecordsCompilerConfig& config) {
    return config.useCustomLabel && config.customLabelFieldId && !config.customLabelFieldId->trimmed().isEmpty();
}

CompilerRecordPreview buildCompilerRecordPreview(const std::optional<Timestamp>& connectedDate,
                                                 const std::optional<QString>& customLabel,
                                                 const QString& recordTypeLabel, bool customLabelUsed) {
    CompilerRecordPreview preview;
    preview.typeLabel = recordTypeLabel.trimmed();
    preview.dateText = compactCompilerPreviewDate(connectedDate);
    if (!customLabelUsed) return preview;
    static const QRegularExpression notCodeCharacter(QStringLiteral("[^A-Za-z0-9.]"));
    // value_or gives a copy, so the caller's label stays whole. "Unit-3 B.12" is stripped to
    // "Unit3B.12" and cut to "Unit3"; "--" strips to nothing and becomes "ERROR".
    const QString code = customLabel.value_or(QString()).remove(notCodeCharacter);
    preview.isError = code.isEmpty();
    preview.code = preview.isError ? QStringLiteral("ERROR") : code.left(5);
    return preview;
}

CompilerRecordPreview compiledRecordPreview(const ClassSelectorRecordsCompilerConfig& config,
                                            const ClassSelectorCompiledRecordSnapshot& record) {
    return buildCompilerRecordPreview(record.connectedDate, record.customLabel, record.recordTypeLabel,
                                      usesCustomLabel(config));
}

CompilerRecordPreview savedRecordPreview(const ClassSelectorRecordsCompilerConfig& config, const SavedRecord& record,
                                         const ClassSelectorRecordsCompilerService& service) {
    const bool labelled = usesCustomLabel(config);
    return buildCompilerRecordPreview(
        service.resolveConnectedDateValue(record, config.connectedDateFieldId),
        labelled ? service.resolveCustomLabelValue(record, config.customLabelFieldId) : std::nullopt,
        service.resolveRecordTypeLabel(record), labelled);
}

QString compiledStudentValue(const ClassSelectorCompiledRecordSnapshot& record, const QString& studentId) {
    const QString* value = record.valuesByStudentId.find(studentId);
    return formatCompiledClassSelectorStudentDisplayValue(value ? std::optional<QString>(*value) : std::nullopt);
}

QString compiledRecordMetadata(const ClassSelectorRecordsCompilerConfig& config,
                               const ClassSelectorCompiledRecordSnapshot& record) {
    // The switch alone decides here: with it on, a record without a label gives an empty text and
    // does not fall back to its date.
    if (config.useCustomLabel) return record.customLabel.value_or(QString()).trimmed();
    if (config.showDate) return compactCompilerDate(record.connectedDate);
    return QString();
}

}  // namespace sk
