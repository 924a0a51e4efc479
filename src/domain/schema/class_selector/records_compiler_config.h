#pragma once

#include "domain/common/json.h"

#include <QString>

#include <optional>

namespace sk {

// How a class selector compiles saved records of another form (its "Record Type" source) into
// its grid instead of taking typed answers. Stored under "recordsCompiler" of the class
// selector's options. Edit a copy, then take `normalized()` of it.
struct ClassSelectorRecordsCompilerConfig {
    bool enabled = false;
    int maxRecords = 3;  // 1..9
    std::optional<QString> sourceTemplateId;
    // Finds the source form when no id is set.
    std::optional<QString> sourceTemplateTitle;
    bool showDate = false;
    std::optional<QString> connectedDateFieldId;
    std::optional<QString> filterFieldId;
    bool useCustomLabel = false;
    // Kept only while useCustomLabel is set.
    std::optional<QString> customLabelFieldId;
    std::optional<QString> recordTypeHeaderLabel;
    std::optional<QString> dateHeaderLabel;
    std::optional<QString> customLabelHeaderLabel;

    // Anything but a non-empty map gives the default configuration. Flags hold only for the
    // boolean true, texts are trimmed (blank gives none), the count is clamped to 1..9 (3 when
    // it does not read), and the custom label field is read only when useCustomLabel is true.
    static ClassSelectorRecordsCompilerConfig fromMap(const Json& map);

    // Keys in a fixed order; the flags and the count always, each text only when present.
    Json toMap() const;

    // The same rules as fromMap applied to the values held: the result of every edit. A
    // custom label field dropped here does not come back when useCustomLabel is set again.
    ClassSelectorRecordsCompilerConfig normalized() const;

    // The texts the screens and exports use; none means they pick their own fallback wording.
    std::optional<QString> effectiveSourceTemplateTitle() const;
    std::optional<QString> effectiveConnectedDateFieldId() const;
    std::optional<QString> effectiveFilterFieldId() const;
    std::optional<QString> effectiveCustomLabelFieldId() const;
    std::optional<QString> effectiveRecordTypeHeaderLabel() const;
    std::optional<QString> effectiveDateHeaderLabel() const;
    std::optional<QString> effectiveCustomLabelHeaderLabel() const;
};

}  // namespace sk
