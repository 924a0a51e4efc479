#pragma once

#include "borvstore/binary/binary_reader.h"
#include "borvstore/binary/binary_writer.h"
#include "borvstore/binary/value.h"
#include "core/time/timestamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace sk {

// A stored value of the wrong kind, or a missing one where the record cannot do without it.
class RecordCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes one stored record: the field count as a byte, then each field as its index byte and a
// typed value. Every field is written, a null one as the null value, in index order.
class RecordWriter {
public:
    RecordWriter(borv::BinaryWriter& writer, int fieldCount);
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Each call writes the next index.
    RecordWriter& value(const borv::Value& value);
    // For layouts not written in index order: the next value goes under this index.
    RecordWriter& at(int index);
    RecordWriter& text(const QString& text);
    RecordWriter& text(const std::optional<QString>& text);
    RecordWriter& integer(std::int64_t number);
    RecordWriter& integer(const std::optional<std::int64_t>& number);
    RecordWriter& real(const std::optional<double>& number);
    RecordWriter& boolean(bool flag);
    RecordWriter& boolean(const std::optional<bool>& flag);
    RecordWriter& dateTime(const Timestamp& time);
    RecordWriter& dateTime(const std::optional<Timestamp>& time);
    RecordWriter& bytes(const std::optional<QByteArray>& bytes);
    RecordWriter& texts(const QStringList& texts);
    RecordWriter& object(const std::shared_ptr<borv::Object>& object);  // null writes the null value
    RecordWriter& objects(const std::vector<std::shared_ptr<borv::Object>>& objects);

private:
    borv::BinaryWriter& writer_;
    int fieldCount_;
    int next_ = 0;
    int written_ = 0;
};

// The fields of one stored record as read: a later pair with an index already seen replaces the
// earlier value, and indexes the record does not know are kept but never asked for. "Absent"
// covers a missing index and a stored null. The required readers throw RecordCastError for an
// absent value; every reader throws it for a value of the wrong kind. Integers are read from any
// stored number, truncated toward zero; reals from any stored number.
class RecordFields {
public:
    static RecordFields read(borv::BinaryReader& reader);

    // Whether the value at the index is present and of that kind, for records whose layout
    // changed over time.
    bool holdsText(int index) const;
    bool holdsDateTime(int index) const;

    QString text(int index) const;
    std::optional<QString> optionalText(int index) const;
    std::int64_t integer(int index) const;
    std::int64_t integer(int index, std::int64_t fallback) const;
    std::optional<std::int64_t> optionalInteger(int index) const;
    std::optional<double> optionalReal(int index) const;
    bool boolean(int index, bool fallback) const;
    std::optional<bool> optionalBoolean(int index) const;
    Timestamp dateTime(int index) const;
    std::optional<Timestamp> optionalDateTime(int index) const;
    std::optional<QByteArray> optionalBytes(int index) const;
    QStringList texts(int index) const;
    // A nested stored object of type T; the optional reader gives null when it is absent.
    template <class T>
    std::shared_ptr<T> optionalObject(int index) const {
        const borv::Value* value = present(index);
        if (!value) return nullptr;
        auto object = value->object<T>();
        if (!object) throw RecordCastError(castMessage(index, "a stored record"));
        return object;
    }
    template <class T>
    std::shared_ptr<T> object(int index) const {
        auto object = optionalObject<T>(index);
        if (!object) throw RecordCastError(castMessage(index, "a stored record"));
        return object;
    }
    // The list's elements as stored objects of type T; an absent list is empty.
    template <class T>
    std::vector<std::shared_ptr<T>> objects(int index) const {
        std::vector<std::shared_ptr<T>> result;
        for (const borv::Value& item : listItems(index)) {
            auto object = item.object<T>();
            if (!object) throw RecordCastError(castMessage(index, "a stored record"));
            result.push_back(std::move(object));
        }
        return result;
    }

private:
    const borv::Value* present(int index) const;
    const std::vector<borv::Value>& listItems(int index) const;
    static std::string castMessage(int index, const char* expected);

    std::map<int, borv::Value> values_;
};

}  // namespace sk
