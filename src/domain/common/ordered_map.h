#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace sk {

// A text-keyed map that keeps its entries in the order they were first inserted, as the JSON
// maps it is read from and written to do. Lookups walk the entries: these maps hold one entry
// per student, row or field, a few dozen at most.
template <typename V>
class OrderedMap {
public:
    using Entry = std::pair<QString, V>;

    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }

    // The value under the key, or nullptr; valid until the map changes.
    const V* find(const QString& key) const {
        for (const Entry& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    bool contains(const QString& key) const { return find(key) != nullptr; }
    // The value under the key to change in place, or nullptr; valid until the map changes.
    V* findToChange(const QString& key) {
        for (Entry& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }

    // A key already present keeps its place and takes the new value; a new key goes last.
    void insert(const QString& key, V value) {
        for (Entry& entry : entries_) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        entries_.append(Entry(key, std::move(value)));
    }

    // Adds the entry last without walking the map: for a key it is known not to hold yet (one of a
    // list of unique ids, each added once), which keeps the keys unique as `insert` does.
    void appendNew(const QString& key, V value) { entries_.append(Entry(key, std::move(value))); }
    void reserve(qsizetype size) { entries_.reserve(size); }

    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    // Equal when the same keys hold equal values in the same order.
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    QList<Entry> entries_;
};

}  // namespace sk
