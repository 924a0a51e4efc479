#pragma once

#include "domain/common/json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

// Reads a JSON text from its start one member or item at a time, for a reader that takes apart
// the maps it knows without making them and takes every other value whole. It reads what the
// quick reading of parseJsonText reads and fails on anything else (a text that is no JSON among
// them); a reader that meets a failure reads the whole text with parseJsonText instead. It
// borrows the text, which must outlive it.
class JsonScanner {
public:
    explicit JsonScanner(std::string_view utf8);
    ~JsonScanner();
    JsonScanner(const JsonScanner&) = delete;
    JsonScanner& operator=(const JsonScanner&) = delete;

    // Whether a map comes next; it is entered when it does.
    bool enterObject();
    // Whether a list comes next; it is entered when it does.
    bool enterArray();
    // The key of the open map's next member, whose value is read next; false at the map's end,
    // which leaves the map, or on a failure.
    bool nextMember(std::string& key);
    // Whether the open list has another item, which is read next; false at the list's end,
    // which leaves the list, or on a failure.
    bool nextItem();
    // Whether a text comes next; it is read into `utf8` when it does (false on a failure too).
    bool text(std::string& utf8);
    // The value that comes next, whole; none on a failure.
    std::optional<Json> value();

    bool failed() const;
    // The text is read to its end, nothing but blanks after the first value, and nothing failed.
    bool finished();

private:
    struct Reading;
    std::unique_ptr<Reading> reading_;
};

}  // namespace sk
