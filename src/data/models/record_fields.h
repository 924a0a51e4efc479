#pragma once

#include "borvstore/binary/binary_reader.h"
#include "borvstore/binary/binary_writer.h"
#include "borvstore/binary/value.h"
#include "core/time/timestamp.h"
#include "data/models/stored_record_error.h"
#include "data/models/stored_utf8.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace sk {

// A field of a stored record, named by the record's own `Field` enum, whose numbers are the
// stored indexes and whose `count` is the number of fields the record declares. The readers and
// the writer take only such enums, so a record's layout is written down in one place.
class RecordField {
public:
    template <class Field>
    requires std::is_enum_v<Field>
    constexpr RecordField(Field field) : index_(static_cast<int>(field)) {}  // NOLINT: implicit by design

    constexpr int index() const { return index_; }

private:
    int index_;
};

// Writes one stored record: the declared field count as a byte, then each field as its index
// byte and a typed value, in the order of the calls (part of the format: keep it), a null one as
// the null value. `finish` must end every record: it throws std::logic_error unless every
// declared field was written exactly once, so a writer that leaves a field out, or writes one
// twice, fails at its first use instead of storing a record that reads back wrong. Writing a
// field beyond the declared count throws at once.
class RecordWriter {
public:
    // `fieldCount` is the record's `Field::count`.
    RecordWriter(borv::BinaryWriter& writer, RecordField fieldCount);
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    RecordWriter& value(RecordField field, const borv::Value& value);
    RecordWriter& text(RecordField field, const QString& text);
    RecordWriter& text(RecordField field, const std::optional<QString>& text);
    // A text already in UTF-8, which must be valid UTF-8.
    RecordWriter& utf8Text(RecordField field, QByteArrayView utf8);
    RecordWriter& integer(RecordField field, std::int64_t number);
    RecordWriter& integer(RecordField field, const std::optional<std::int64_t>& number);
    RecordWriter& real(RecordField field, const std::optional<double>& number);
    RecordWriter& boolean(RecordField field, bool flag);
    RecordWriter& boolean(RecordField field, const std::optional<bool>& flag);
    RecordWriter& dateTime(RecordField field, const Timestamp& time);
    RecordWriter& dateTime(RecordField field, const std::optional<Timestamp>& time);
    RecordWriter& bytes(RecordField field, const std::optional<QByteArray>& bytes);
    RecordWriter& texts(RecordField field, const QStringList& texts);
    // A null object writes the null value.
    RecordWriter& object(RecordField field, const std::shared_ptr<borv::Object>& object);
    RecordWriter& objects(RecordField field, const std::vector<std::shared_ptr<borv::Object>>& objects);

    void finish() const;

private:
    borv::BinaryWriter& writer_;
    std::vector<bool> written_;
};

// The fields of one stored record as read: a later pair with an index already seen replaces the
// earlier value, and indexes the record does not know are kept but never asked for. "Absent"
// covers a missing index and a stored null. The required readers throw StoredRecordError for an
// absent value; every reader throws it for a value of the wrong kind. Integers are read from any
// stored number, truncated toward zero; reals from any stored number.
class RecordFields {
public:
    static RecordFields read(borv::BinaryReader& reader);
    // The same, the values at the `shared` indexes read through this thread's SharedStoredValues:
    // for nested parts that many records repeat byte for byte.
    static RecordFields read(borv::BinaryReader& reader, std::initializer_list<RecordField> shared);
    // The same, the texts at the `utf8` indexes kept as their stored UTF-8 bytes (checked as UTF-8
    // as the store checks a text) instead of through a text of their own: for long texts a record
    // keeps as bytes. They are read in place where the store keeps its bytes in memory
    // (BinaryReader::bytesHolder), else copied once. Only holdsText and optionalUtf8Text see a
    // text read so.
    static RecordFields read(borv::BinaryReader& reader, std::initializer_list<RecordField> shared,
                             std::initializer_list<RecordField> utf8);
    // The fields up to `last` alone, read from the start of a record that a RecordWriter wrote
    // (every field once, in index order), without decoding the rest; none unless the record
    // starts with exactly those fields in index order, so that only a whole read can tell.
    static std::optional<RecordFields> readLeading(borv::BinaryReader& reader, RecordField last);

    // Whether the value at the index is present and of that kind, for records whose layout
    // changed over time.
    bool holdsText(RecordField field) const;
    bool holdsDateTime(RecordField field) const;

    QString text(RecordField field) const;
    std::optional<QString> optionalText(RecordField field) const;
    // The text as the store holds it, in UTF-8.
    std::optional<StoredUtf8> optionalUtf8Text(RecordField field) const;
    std::int64_t integer(RecordField field) const;
    std::int64_t integer(RecordField field, std::int64_t fallback) const;
    std::optional<std::int64_t> optionalInteger(RecordField field) const;
    std::optional<double> optionalReal(RecordField field) const;
    bool boolean(RecordField field, bool fallback) const;
    std::optional<bool> optionalBoolean(RecordField field) const;
    Timestamp dateTime(RecordField field) const;
    std::optional<Timestamp> optionalDateTime(RecordField field) const;
    std::optional<QByteArray> optionalBytes(RecordField field) const;
    QStringList texts(RecordField field) const;
    // A nested stored object of type T; the optional reader gives null when it is absent.
    template <class T>
    std::shared_ptr<T> optionalObject(RecordField field) const {
        const borv::Value* value = present(field);
        if (!value) return nullptr;
        auto object = value->object<T>();
        if (!object) throw castError(field, "a stored record");
        return object;
    }
    template <class T>
    std::shared_ptr<T> object(RecordField field) const {
        auto object = optionalObject<T>(field);
        if (!object) throw castError(field, "a stored record");
        return object;
    }
    // The list's elements as stored objects of type T; an absent list is empty.
    template <class T>
    std::vector<std::shared_ptr<T>> objects(RecordField field) const {
        const std::vector<borv::Value>& items = listItems(field);
        std::vector<std::shared_ptr<T>> result;
        result.reserve(items.size());
        for (const borv::Value& item : items) {
            auto object = item.object<T>();
            if (!object) throw castError(field, "a stored record");
            result.push_back(std::move(object));
        }
        return result;
    }

    // objects(field) as a list shared with the one this gave last on this thread when it holds
    // the very same objects (the students that records read in turn repeat, SharedStoredValues),
    // else a new one.
    template <class T>
    std::shared_ptr<const std::vector<std::shared_ptr<T>>> sharedObjects(RecordField field) const {
        thread_local std::shared_ptr<const std::vector<std::shared_ptr<T>>> last;
        const std::vector<borv::Value>& items = listItems(field);
        const auto same = [](const borv::Value& item, const std::shared_ptr<T>& object) {
            const auto* held = item.getIf<std::shared_ptr<borv::Object>>();
            return held && held->get() == static_cast<const borv::Object*>(object.get());
        };
        if (!last || last->size() != items.size() || !std::equal(items.begin(), items.end(), last->begin(), same))
            last = std::make_shared<const std::vector<std::shared_ptr<T>>>(objects<T>(field));
        return last;
    }

private:
    // A field as read: a value of the store's own kinds, a text, a text kept as its stored UTF-8
    // bytes, or a value read through SharedStoredValues, held where that keeps it.
    using Stored = std::variant<borv::Value, QString, StoredUtf8, std::shared_ptr<const borv::Value>>;
    // The fields of a record of 18 (a saved record) stay within the 1,032 bytes of the blocks
    // glibc's allocator caches for each thread: a larger block, made and freed for every record a
    // list reads, goes through the allocator's bins instead, sorted and merged every time.
    static_assert(sizeof(Stored) <= 48);

    // The field's value when present; a text answers as a stored text, so that asking it for
    // another kind fails as for any text. A text kept as UTF-8 is not present.
    const borv::Value* present(RecordField field) const;
    const Stored* storedAt(RecordField field) const;
    const std::vector<borv::Value>& listItems(RecordField field) const;
    static StoredRecordError castError(RecordField field, const char* expected);

    // By index; a field never stored is a null value.
    std::vector<Stored> fields_;
};

}  // namespace sk
