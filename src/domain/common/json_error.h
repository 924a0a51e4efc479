#pragma once

#include <QString>

#include <stdexcept>
#include <utility>
#include <vector>

namespace sk {

// A JSON value that is not what its reader expected: where it sits (`path`: "recentEvents[3]",
// "contentCount", "custom header of the template"; empty for the document itself) and the whole
// sentence that says what was wrong with it (`message`, also the exception's what()). The strict
// readers throw it, the reporting readers collect it, and results that fail on JSON carry it.
struct JsonError : std::runtime_error {
    JsonError(QString path, QString message)
        : std::runtime_error(message.toStdString()), path(std::move(path)), message(std::move(message)) {}

    QString path;
    QString message;

    bool operator==(const JsonError& other) const { return path == other.path && message == other.message; }
};

inline QString toText(const JsonError& error) { return error.message; }

// What a reporting reader met that it could not take. Readers report and read on with the
// value's default (or without the entry), so one damaged value costs only itself; the caller
// decides whether any report makes the whole read a failure.
class JsonProblems {
public:
    // Adds "path: problem" under the path ("problem" alone for the document itself).
    void report(const QString& path, const QString& problem);
    bool isEmpty() const { return problems_.empty(); }
    const std::vector<JsonError>& list() const { return problems_; }

private:
    std::vector<JsonError> problems_;
};

}  // namespace sk
