#pragma once

#include "domain/common/ordered_map.h"
#include "domain/entities/form_field.h"

#include <QList>
#include <QString>

#include <utility>

namespace sk {

// The names a chooser shows for the fields of the given types, by field id in field order: a
// labelled field its trimmed label; an unlabelled one the type's name from `typeNames`, " - "
// and how many unlabelled fields of that type have come so far, from 1 (labelled fields do not
// count). Fields of other types are left out.
OrderedMap<QString> namedConnectableFields(const QList<FormField>& fields,
                                           const QList<std::pair<FormFieldType, QString>>& typeNames);

}  // namespace sk
