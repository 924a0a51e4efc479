/*
 * Names form fields for a chooser in one pass, with one running counter for each entry of the type
 * list.
 */
#include "application/compiler/records_compiler_field_names.h"

#include "domain/common/unicode_text.h"

#include <algorithm>

namespace sk {

OrderedMap<QString> namedConnectableFields(const QList<FormField>& fields,
                                           const QList<std::pair<FormFieldType, QString>>& typeNames) {
    QList<int> unlabelledSoFar(typeNames.size(), 0);
    OrderedMap<QString> names;
    for (const FormField& field : fields) {
        // The first entry of the field's type wins, and its position also picks the counter below.
        const auto typeName = std::find_if(typeNames.begin(), typeNames.end(),
                                           [&field](const auto& each) { return each.first == field.type; });
        if (typeName == typeNames.end()) continue;
        const QString label = trimUnicode(field.label.value_or(QString()));
        if (!label.isEmpty()) {
            names.insert(field.id, label);
            continue;
        }
        // With the type name "Date", fields labelled "", "Born" and " " become "Date - 1", "Born"
        // and "Date - 2".
        const int count = ++unlabelledSoFar[typeName - typeNames.begin()];
        names.insert(field.id, typeName->second + QStringLiteral(" - ") + QString::number(count));
    }
    return names;
}

}  // namespace sk
