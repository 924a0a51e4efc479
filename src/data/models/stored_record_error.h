#pragma once

#include <QString>

#include <stdexcept>
#include <string>
#include <utility>

namespace sk {

// A stored record that cannot be read as it stands: a value of the wrong kind, a missing one the
// record cannot do without, or a stored code outside its list. `path` names what was wrong
// ("field 3", "status"); the message says it in a whole sentence. A JSON text inside a record
// that cannot be read fails with JsonError instead, under the path of that text.
class StoredRecordError : public std::runtime_error {
public:
    StoredRecordError(QString path, const std::string& message)
        : std::runtime_error(message), path(std::move(path)) {}

    QString path;
};

}  // namespace sk
