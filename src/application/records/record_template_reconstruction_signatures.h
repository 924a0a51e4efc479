#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>

namespace sk {

// How a saved record's fields are paired with the fields of a live form. A record keeps copies
// of its form's fields; these rules decide when a live form still has the same fields, and which
// live field takes the value of each record field.

// The field a record's field snapshot stands for, sanitised; none when its type is unknown or its
// options cannot be read.
std::optional<FormField> sanitizedFieldOfSnapshot(const FieldSnapshot& snapshot);

// Record field id -> live field id.
using TemplateFieldIdMap = QMap<QString, QString>;

// The option keys that hold snapshot copies and labels: they differ between a record and its
// live form even when the form is the same, so comparisons leave them out.
extern const QStringList kIgnoredFieldOptionKeys;

// The value with the ignored keys removed at every depth: in nested maps and in maps that are
// list elements.
Json stripIgnoredOptionKeys(const Json& value);

// The value with every map's keys sorted (byte order of their UTF-8), at every depth; lists keep
// their order. Two canonical values are alike exactly when they compare equal.
Json canonicalJson(const Json& value);

// The comparable description of fields[index] within its own list, a map with the keys "type",
// "label" (the trimmed label, else the effective label of a class selector or fields list),
// "description", "required", "requiredness", "conditionalFieldIndex" (only for a field with a
// condition: the position of the first field of the list with that id, -1 for none),
// "conditionalValue" and "options" (canonical, without the ignored keys). The fields are
// compared as given: callers pass them sanitised.
Json fieldSignature(const QList<FormField>& fields, qsizetype index);

// The referenced form's pairing: each record field that the live form still has with the same id
// and the same type maps to itself. None when no field pairs so.
std::optional<TemplateFieldIdMap> fieldIdMapByIdAndType(const QList<FormField>& recordFields,
                                                const QList<FormField>& liveFields);

// Any other form's pairing: the lists must be equally long and field i of each have the same
// signature; then record field i maps to live field i (two empty lists give an empty map).
// Otherwise the reason, for diagnostics: "field_count_mismatch: snapshot=<n>, live=<m>", or
// "signature_mismatch_index_<i>: snapshot=<signature>, live=<signature>" for the first field that
// differs, signatures in their text form ("{key: value, ...}").
std::variant<TemplateFieldIdMap, QString> fieldIdMapBySignature(const QList<FormField>& recordFields,
                                                        const QList<FormField>& liveFields);

}  // namespace sk
