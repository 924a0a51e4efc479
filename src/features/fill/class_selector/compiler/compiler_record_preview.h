#pragma once

#include "application/compiler/class_selector_records_compiler_service.h"

#include <QString>

#include <optional>

namespace sk {

// The short description of one record that its chip and its picker tile show.
struct CompilerRecordPreview {
    QString typeLabel;  // trimmed
    QString dateText;   // the connected date as local "M/d", "—" without one
    // One to five of the custom label's letters, digits and periods, or "ERROR" when the label
    // gives none; none when the compiler uses no custom label.
    std::optional<QString> code;
    bool isError = false;
    bool operator==(const CompilerRecordPreview&) const = default;
};

// Whether the compiler names its records by a custom label: switched on with a field chosen.
bool usesCustomLabel(const ClassSelectorRecordsCompilerConfig& config);

CompilerRecordPreview buildCompilerRecordPreview(const std::optional<Timestamp>& connectedDate,
                                                 const std::optional<QString>& customLabel,
                                                 const QString& recordTypeLabel, bool customLabelUsed);
// Of a compiled record, from what it froze.
CompilerRecordPreview compiledRecordPreview(const ClassSelectorRecordsCompilerConfig& config,
                                            const ClassSelectorCompiledRecordSnapshot& record);
// Of a saved record in the picker, as it would compile now.
CompilerRecordPreview savedRecordPreview(const ClassSelectorRecordsCompilerConfig& config, const SavedRecord& record,
                                         const ClassSelectorRecordsCompilerService& service);

// What a student's tile of a compiled record shows: the value ("-" when missing or blank, else its
// first five characters), and under it the record's custom label (with the custom label on) or
// its compact date (with the date shown), else nothing.
QString compiledStudentValue(const ClassSelectorCompiledRecordSnapshot& record, const QString& studentId);
QString compiledRecordMetadata(const ClassSelectorRecordsCompilerConfig& config,
                               const ClassSelectorCompiledRecordSnapshot& record);

}  // namespace sk
