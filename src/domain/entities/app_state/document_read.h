#pragma once

#include "domain/common/json.h"
#include "domain/common/json_error.h"
#include "domain/common/json_reader.h"
#include "domain/common/result.h"

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace sk {

// Each problem is a JsonError under the path of the value that could not be read as it stands
// ("recentEvents[3].metadata", empty for the document itself).

// Reads a JSON object strictly: the first value that `readObject(const Json&,
// JsonProblems&) -> T` reports (or a value that is no object) fails the whole read.
template <typename ReadObject>
auto readDocumentStrictly(const Json& json, ReadObject&& readObject)
    -> Result<std::invoke_result_t<ReadObject, const Json&, JsonProblems&>, JsonError> {
    if (!json.is_object())
        return Failure(JsonError{QString(), QStringLiteral("is not a JSON object")});
    JsonProblems problems;
    auto value = readObject(json, problems);
    if (!problems.isEmpty()) return Failure(problems.list().front());
    return Success(std::move(value));
}

// The document's "schemaVersion": a number cut to an integer, 1 when absent or null. Another
// kind is reported and reads as 1.
int readSchemaVersion(const JsonReader& document);

// What reading a settings document from its stored text gave.
//
// `value` is always usable. When `damaged` is set, the stored text could not be read in full
// (not JSON, not an object, or some values skipped, listed in `problems`), and `originalText`
// holds it unchanged: the caller must keep that text under backupKeyFor(the document's key)
// before it stores anything over the document, so the user's data can still be recovered.
template <typename T>
struct SettingsDocumentRead {
    T value;
    bool damaged = false;
    QString originalText;
    std::vector<JsonError> problems;
};

// The settings key under which the unreadable original text of `documentKey` is kept:
// the key followed by ".damaged_backup".
QString backupKeyFor(const QString& documentKey);

// Reads stored settings text leniently. Missing or blank text gives `empty`, not damaged.
// Text that is not a JSON object gives `empty`, damaged. An object goes to
// `readObject(const Json&, JsonProblems&) -> T`, which skips only what it cannot read.
template <typename T, typename ReadObject>
SettingsDocumentRead<T> readSettingsDocument(const std::optional<QString>& storedText, T empty,
                                             ReadObject&& readObject) {
    if (!storedText || storedText->trimmed().isEmpty()) return {std::move(empty)};
    const std::optional<Json> parsed = parseJson(*storedText);
    if (!parsed || !parsed->is_object()) {
        return {std::move(empty),
                true,
                *storedText,
                {{QString(), QStringLiteral("the stored text is not a JSON object")}}};
    }
    JsonProblems problems;
    T value = readObject(*parsed, problems);
    if (problems.isEmpty()) return {std::move(value)};
    return {std::move(value), true, *storedText, problems.list()};
}

}  // namespace sk
