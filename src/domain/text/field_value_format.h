#pragma once

#include "core/time/system_time_zone.h"
#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QString>
#include <QTimeZone>

namespace sk {

// The short text that record views, the record editor, the exports and summaries show for one
// stored value of a field, by the field's type:
// - an absent value (JSON null) gives `empty`, whatever the type;
// - the value is first brought to its stored form (normalizeFieldValueForPersistence), so a
//   time "7:05" shows as "07:05" and a toggle stored as "true" as "Yes"; a value that has no
//   stored form is shown as it is;
// - toggle "Yes" or "No"; checkbox its "checkedLabel" or "uncheckedLabel" (trimmed), else
//   "Yes" or "No";
// - checkbox group: the items joined with "; "; dropdown and classes dropdown: a list's items
//   joined with fieldValueSeparator;
// - image and file: "1 image attached", "2 files attached" (`empty` for no attachment);
// - date, time and date-time: in the field's "format" pattern (CLDR letters, through ICU) and
//   its date language; without a pattern as "yyyy-MM-dd", "HH:mm" and "yyyy-MM-dd HH:mm";
//   a text that reads as no date or time is shown as it is stored. A date-time with a zone ("Z"
//   or an offset) names an instant and is shown on the wall clock of `zone` (pattern letters for
//   a zone name then say "UTC"); one without is a wall-clock time and is shown as written (a date
//   is stored without its time, so it shows its stored day);
// - every other type: the value's text form.
// Times follow the default formatting locale: "14:30" in "h:mm a" is "2:30 PM" in English and
// in Malay. Pure apart from reading that locale and the local time zone; safe on any thread.
QString formatFormFieldDisplayValue(const FormField& field, const Json& value, const QString& empty = QString(),
                                    const QTimeZone& zone = systemTimeZone());

}  // namespace sk
