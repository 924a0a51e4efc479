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
    // A scanner moved from reads nothing until it is restarted.
    JsonScanner(JsonScanner&&) noexcept;
    JsonScanner& operator=(JsonScanner&&) noexcept;

    // Reads another text from its start, as a scanner made for it would, keeping the buffers that
    // this one grew: for a reader of many small texts.
    void restart(std::string_view utf8);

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
    // Whether the open list has another item that is a map, which is entered; items that are no
    // maps are read and passed over. False at the list's end, which leaves it, or on a failure.
    bool nextMapItem();
    // Whether a text comes next; it is read into `utf8` when it does (false on a failure too).
    bool text(std::string& utf8);
    // The value that comes next, whole; none on a failure.
    std::optional<Json> value();
    // The value that comes next read and checked as value() reads it, without making it; false
    // on a failure.
    bool passOver();
    // The JSON text of the value that comes next, checked as `value` reads it but made into no
    // value; a view into the scanned text. None on a failure.
    std::optional<std::string_view> valueText();

    bool failed() const;
    // The text is read to its end, nothing but blanks after the first value, and nothing failed.
    bool finished();

    // The open map's members, to its end, into a reading of them: a member whose key
    // `reading.readsText(key)` names and whose value is a text goes to `reading.takeText(key,
    // utf8)`, any other to `reading.take(key, value)` as a JSON value of its own. False on a failure.
    // `reading.take` may move the value out. The key and the text are read into buffers the
    // scanner keeps from one map to the next.
    template <class MemberReading>
    bool readMembers(MemberReading& reading) {
        while (nextMember(key_)) {
            if (reading.readsText(key_) && text(text_)) {
                reading.takeText(key_, text_);
                continue;
            }
            std::optional<Json> member = value();
            if (!member) return false;
            reading.take(key_, *member);
        }
        return !failed();
    }

private:
    struct Reading;
    std::unique_ptr<Reading> reading_;
    std::string key_;
    std::string text_;
};

}  // namespace sk
