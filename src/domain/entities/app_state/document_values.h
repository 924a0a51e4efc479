#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/entities/app_state/document_read.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace sk {

// Readers and writers of the values that the app-state documents share. Every reader takes
// the value found under a key (null when the key is absent) and the path of that value for
// its reports.

// "parent.key" ("key" at the top), and "parent[index]".
QString memberPath(const QString& parent, const char* key);
QString elementPath(const QString& parent, std::size_t index);

// A text read as an ISO-8601 time, in UTC (no zone designator counts as local time); none
// for any other value or an unparseable text.
std::optional<Timestamp> readTime(const Json& value);

// A text or null: the text, or none. Another kind is reported and reads as none.
std::optional<QString> readTextOrNull(const Json& value, const QString& path, JsonProblems& problems);

// A boolean or null: the boolean, or none. Another kind is reported and reads as none.
std::optional<bool> readBoolOrNull(const Json& value, const QString& path, JsonProblems& problems);

// A text or null holding a time: the time, or none when null or unparseable. Another kind is
// reported and reads as none.
std::optional<Timestamp> readTimeTextOrNull(const Json& value, const QString& path,
                                            JsonProblems& problems);

// Any value turned into text: a text itself, another kind its text form; none for null.
std::optional<QString> anyValueAsText(const Json& value);

// A format version: a number cut to an integer, 1 when absent or null. Another kind is
// reported and reads as 1.
int readSchemaVersion(const Json& value, const QString& path, JsonProblems& problems);

// What a list reader does with a value that is present but not an array.
enum class NonArrayValue { readsAsEmpty, isReported };

// Calls `readElement(const Json& element, const QString& elementPath)` for every object in
// the array `value`, in order, skipping other elements. Null reads as an empty list.
template <typename ReadElement>
void forEachObjectElement(const Json& value, const QString& path, NonArrayValue nonArray,
                          JsonProblems& problems, ReadElement&& readElement) {
    if (value.is_null()) return;
    if (!value.is_array()) {
        if (nonArray == NonArrayValue::isReported) problems.report(path, QStringLiteral("is not an array"));
        return;
    }
    for (std::size_t index = 0; index < value.size(); ++index) {
        if (value[index].is_object()) readElement(value[index], elementPath(path, index));
    }
}

}  // namespace sk
