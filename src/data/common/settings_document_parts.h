#pragma once

#include "borvstore/box/box.h"
#include "domain/common/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace sk {

// Where the numbered items of a document run: from `first` up to, not including, `next`.
struct NumberedItems {
    std::int64_t first = 0;
    std::int64_t next = 0;

    std::int64_t count() const { return next - first; }
};

// A settings document of a settings box that grows by one item at a time (an event, a
// log entry) and is kept in parts, so that adding an item writes a few small values, whatever
// the document already holds. Each part is a JSON object stored as its compact text:
// - "<document key>#summary": the document's own values and where its items run;
// - "<document key>/<kind>/<number>": one item or one smaller part, numbers as twelve digits.
// Earlier versions kept the whole document as one text under the document key; the owner reads
// that text while there is no summary, and its first change moves it into parts.
//
// Reads throw what the box throws when a value cannot be read, and StoredPartError for a part
// that is stored but is no JSON object. Every change goes in one batch: all of it or none.
// Main thread only.
class SettingsDocumentParts {
public:
    // Thrown for a part whose text is no JSON object.
    class StoredPartError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // What one change writes and removes, in one batch; for a key both written and removed, the
    // later call holds.
    class Change {
    public:
        void put(const QString& key, const Json& part);
        void remove(const QString& key);
        bool isEmpty() const { return parts_.empty(); }

    private:
        friend class SettingsDocumentParts;
        std::map<QString, std::optional<QString>> parts_;  // none: removed
    };

    SettingsDocumentParts(std::shared_ptr<borv::Box<borv::Value>> settings, QString documentKey);

    const std::shared_ptr<borv::Box<borv::Value>>& settings() const { return settings_; }
    const QString& documentKey() const { return documentKey_; }
    QString summaryKey() const;
    QString partKey(const char* kind, std::int64_t number) const;
    QString partKey(const char* kind, const QString& name) const;

    // The text stored under the key; none when nothing (or no text) is stored there.
    std::optional<QString> text(const QString& key) const;
    // The part under the key; none when nothing is stored there.
    std::optional<Json> part(const QString& key) const;
    // The names of the stored parts of that kind, in key order. It looks through every key of the
    // box, so it serves the rare steps (a new day), not each item.
    QStringList partNames(const char* kind) const;
    // The items of that kind from the newest (next - 1) to the oldest (first). One that is gone
    // or is no JSON object is left out with a warning under `logComponent`.
    Json itemsNewestFirst(const char* kind, const NumberedItems& items, const QString& logComponent) const;

    // Adds the item as number `items.next` and removes the oldest while more than `limit` remain;
    // `items` follows.
    void appendItem(Change& change, const char* kind, NumberedItems& items, const Json& item,
                    std::int64_t limit) const;
    // Removes every part and the text of earlier versions, whatever the summary says.
    void removeEverything(Change& change) const;

    // Stores the change; throws StoreFailure when the box refuses it.
    void apply(Change change) const;

private:
    std::shared_ptr<borv::Box<borv::Value>> settings_;
    QString documentKey_;
};

// The two numbers of a summary's "items" member, [first, next]; none for anything else.
std::optional<NumberedItems> numberedItemsFromJson(const Json& value);
Json numberedItemsToJson(const NumberedItems& items);

}  // namespace sk
