#pragma once

#include <QString>

#include <cstdint>

namespace sk {

// One use of a form template as the source ("record type") of another template's records
// compiler: which template and which of its class selector fields would be left without a
// source. A plain value; the forms screens list these before a delete, the builder before a save.
struct FormTemplateDependencyUsage {
    QString templateId;  // the using template
    QString templateTitle;
    std::int64_t templateVersion = 0;
    bool templateArchived = false;
    QString fieldId;  // the class selector field that runs the compiler
    // Its label trimmed, or "Class Selector" when it has none or only blanks.
    QString fieldLabel;

    bool operator==(const FormTemplateDependencyUsage&) const = default;
};

}  // namespace sk
