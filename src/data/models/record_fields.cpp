#include "data/models/record_fields.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/type_ids.h"
#include "borvstore/util/utf8.h"
#include "data/models/shared_stored_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

namespace sk {

namespace {

borv::Value textValue(const QString& text) { return borv::Value(text.toStdString()); }

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The next value's bytes when it is a stored text (a type byte, a u32 byte count, the bytes, as
// docs/box-format.md lays it out), with the store's error for bytes that are not UTF-8; none, and
// nothing read, for any other value.
std::optional<StoredUtf8> readStoredUtf8(borv::BinaryReader& reader) {
    constexpr std::size_t kHead = 5;
    const auto stored = reader.readMeasured([](std::span<const std::uint8_t> left) -> std::size_t {
        if (left.size() < kHead || left[0] != borv::type_id::kString) return 0;
        std::uint32_t count = 0;
        std::memcpy(&count, left.data() + 1, 4);
        return left.size() - kHead >= count ? kHead + count : 0;
    });
    if (stored.empty()) return std::nullopt;
    const auto text = stored.subspan(kHead);
    if (borv::utf8::firstInvalid(text) != text.size()) (void)borv::utf8::decodeStrict(text);
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    if (std::shared_ptr<const void> holder = reader.bytesHolder()) return StoredUtf8::heldBy(std::move(holder), bytes);
    return StoredUtf8(bytes.toByteArray());
}

}  // namespace

RecordWriter::RecordWriter(borv::BinaryWriter& writer, RecordField fieldCount)
    : writer_(writer), written_(static_cast<std::size_t>(fieldCount.index()), false) {
    writer_.writeByte(fieldCount.index());
}

RecordWriter& RecordWriter::value(RecordField field, const borv::Value& value) {
    const auto index = static_cast<std::size_t>(field.index());
    if (index >= written_.size())
        throw std::logic_error("Field " + std::to_string(index) + " lies beyond the " +
                               std::to_string(written_.size()) + " fields the record declares.");
    if (written_[index]) throw std::logic_error("Field " + std::to_string(index) + " was written twice.");
    written_[index] = true;
    writer_.writeByte(field.index());
    writer_.write(value);
    return *this;
}

void RecordWriter::finish() const {
    for (std::size_t index = 0; index < written_.size(); ++index) {
        if (!written_[index])
            throw std::logic_error("Field " + std::to_string(index) + " of the " +
                                   std::to_string(written_.size()) +
                                   " fields the record declares was not written.");
    }
}

RecordWriter& RecordWriter::text(RecordField field, const QString& text) {
    return value(field, textValue(text));
}

RecordWriter& RecordWriter::text(RecordField field, const std::optional<QString>& text) {
    return value(field, text ? textValue(*text) : borv::Value());
}

RecordWriter& RecordWriter::utf8Text(RecordField field, QByteArrayView utf8) {
    return value(field, borv::Value(std::string(utf8.data(), static_cast<std::size_t>(utf8.size()))));
}

RecordWriter& RecordWriter::integer(RecordField field, std::int64_t number) {
    return value(field, borv::Value(number));
}

RecordWriter& RecordWriter::integer(RecordField field, const std::optional<std::int64_t>& number) {
    return value(field, number ? borv::Value(*number) : borv::Value());
}

RecordWriter& RecordWriter::real(RecordField field, const std::optional<double>& number) {
    return value(field, number ? borv::Value(*number) : borv::Value());
}

RecordWriter& RecordWriter::boolean(RecordField field, bool flag) { return value(field, borv::Value(flag)); }

RecordWriter& RecordWriter::boolean(RecordField field, const std::optional<bool>& flag) {
    return value(field, flag ? borv::Value(*flag) : borv::Value());
}

RecordWriter& RecordWriter::dateTime(RecordField field, const Timestamp& time) {
    return value(field,
                 borv::Value(std::make_shared<borv::DateTime>(time.microsecondsSinceEpoch(), time.isUtc())));
}

RecordWriter& RecordWriter::dateTime(RecordField field, const std::optional<Timestamp>& time) {
    return time ? dateTime(field, *time) : value(field, borv::Value());
}

RecordWriter& RecordWriter::bytes(RecordField field, const std::optional<QByteArray>& bytes) {
    if (!bytes) return value(field, borv::Value());
    return value(field, borv::Value(borv::Bytes(bytes->begin(), bytes->end())));
}

RecordWriter& RecordWriter::texts(RecordField field, const QStringList& texts) {
    borv::List list{borv::ElementType::String, {}};
    for (const QString& text : texts) list.items.push_back(textValue(text));
    return value(field, borv::Value(std::move(list)));
}

RecordWriter& RecordWriter::object(RecordField field, const std::shared_ptr<borv::Object>& object) {
    return value(field, object ? borv::Value(object) : borv::Value());
}

RecordWriter& RecordWriter::objects(RecordField field,
                                    const std::vector<std::shared_ptr<borv::Object>>& objects) {
    borv::List list{borv::ElementType::Any, {}};
    for (const auto& object : objects) list.items.push_back(borv::Value(object));
    return value(field, borv::Value(std::move(list)));
}

RecordFields RecordFields::read(borv::BinaryReader& reader) { return read(reader, {}, {}); }

RecordFields RecordFields::read(borv::BinaryReader& reader, std::initializer_list<RecordField> shared) {
    return read(reader, shared, {});
}

RecordFields RecordFields::read(borv::BinaryReader& reader, std::initializer_list<RecordField> shared,
                                std::initializer_list<RecordField> utf8) {
    const auto holds = [](std::initializer_list<RecordField> fields, int index) {
        return std::any_of(fields.begin(), fields.end(), [index](RecordField field) { return field.index() == index; });
    };
    RecordFields fields;
    const int count = reader.readByte();
    fields.values_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int index = reader.readByte();
        const auto at = static_cast<std::size_t>(index);
        if (at >= fields.values_.size()) fields.values_.resize(at + 1);
        const auto ofIndex = [index](const auto& value) { return value.first == index; };
        std::erase_if(fields.utf8_, ofIndex);
        std::erase_if(fields.shared_, ofIndex);
        fields.values_[at] = borv::Value();
        if (holds(utf8, index)) {
            if (auto text = readStoredUtf8(reader)) {
                fields.utf8_.emplace_back(index, std::move(*text));
                continue;
            }
        }
        if (holds(shared, index))
            fields.shared_.emplace_back(index, SharedStoredValues::ofThisThread().read(reader));
        else
            fields.values_[at] = reader.read();
    }
    return fields;
}

std::optional<RecordFields> RecordFields::readLeading(borv::BinaryReader& reader, RecordField last) {
    RecordFields fields;
    const int count = reader.readByte();
    const auto wanted = static_cast<std::size_t>(last.index()) + 1;
    if (static_cast<std::size_t>(count) < wanted) return std::nullopt;
    fields.values_.resize(wanted);
    for (std::size_t index = 0; index < wanted; ++index) {
        if (reader.readByte() != index) return std::nullopt;
        fields.values_[index] = reader.read();
    }
    return fields;
}

const borv::Value* RecordFields::present(RecordField field) const {
    const auto index = static_cast<std::size_t>(field.index());
    if (index < values_.size() && !values_[index].isNull()) return &values_[index];
    for (const auto& [at, value] : shared_)
        if (at == field.index()) return value->isNull() ? nullptr : value.get();
    return nullptr;
}

StoredRecordError RecordFields::castError(RecordField field, const char* expected) {
    return StoredRecordError(
        QStringLiteral("field %1").arg(field.index()),
        "Field " + std::to_string(field.index()) + " of the stored record is not " + expected + ".");
}

bool RecordFields::holdsText(RecordField field) const {
    if (utf8TextAt(field)) return true;
    const borv::Value* value = present(field);
    return value && value->getIf<std::string>();
}

bool RecordFields::holdsDateTime(RecordField field) const {
    const borv::Value* value = present(field);
    return value && value->object<borv::DateTime>();
}

std::optional<QString> RecordFields::optionalText(RecordField field) const {
    const borv::Value* value = present(field);
    if (!value) return std::nullopt;
    const auto* text = value->getIf<std::string>();
    if (!text) throw castError(field, "a text");
    return fromUtf8(*text);
}

const StoredUtf8* RecordFields::utf8TextAt(RecordField field) const {
    for (const auto& [index, text] : utf8_)
        if (index == field.index()) return &text;
    return nullptr;
}

std::optional<StoredUtf8> RecordFields::optionalUtf8Text(RecordField field) const {
    if (const StoredUtf8* text = utf8TextAt(field)) return *text;
    const borv::Value* value = present(field);
    if (!value) return std::nullopt;
    const auto* text = value->getIf<std::string>();
    if (!text) throw castError(field, "a text");
    return QByteArray(text->data(), static_cast<qsizetype>(text->size()));
}

QString RecordFields::text(RecordField field) const {
    auto text = optionalText(field);
    if (!text) throw castError(field, "a text");
    return *text;
}

std::optional<std::int64_t> RecordFields::optionalInteger(RecordField field) const {
    const auto real = optionalReal(field);
    if (!real) return std::nullopt;
    if (const auto* integer = present(field)->getIf<std::int64_t>()) return *integer;
    if (!std::isfinite(*real)) throw castError(field, "a finite number");
    return static_cast<std::int64_t>(std::trunc(*real));
}

std::int64_t RecordFields::integer(RecordField field) const {
    const auto number = optionalInteger(field);
    if (!number) throw castError(field, "a number");
    return *number;
}

std::int64_t RecordFields::integer(RecordField field, std::int64_t fallback) const {
    return optionalInteger(field).value_or(fallback);
}

std::optional<double> RecordFields::optionalReal(RecordField field) const {
    const borv::Value* value = present(field);
    if (!value) return std::nullopt;
    if (const auto* real = value->getIf<double>()) return *real;
    if (const auto* integer = value->getIf<std::int64_t>()) return static_cast<double>(*integer);
    throw castError(field, "a number");
}

std::optional<bool> RecordFields::optionalBoolean(RecordField field) const {
    const borv::Value* value = present(field);
    if (!value) return std::nullopt;
    const auto* flag = value->getIf<bool>();
    if (!flag) throw castError(field, "a boolean");
    return *flag;
}

bool RecordFields::boolean(RecordField field, bool fallback) const {
    return optionalBoolean(field).value_or(fallback);
}

std::optional<Timestamp> RecordFields::optionalDateTime(RecordField field) const {
    const borv::Value* value = present(field);
    if (!value) return std::nullopt;
    const auto time = value->object<borv::DateTime>();
    if (!time) throw castError(field, "a date-time");
    return Timestamp::fromMicrosecondsSinceEpoch(time->microsecondsSinceEpoch(), time->isUtc());
}

Timestamp RecordFields::dateTime(RecordField field) const {
    const auto time = optionalDateTime(field);
    if (!time) throw castError(field, "a date-time");
    return *time;
}

std::optional<QByteArray> RecordFields::optionalBytes(RecordField field) const {
    const borv::Value* value = present(field);
    if (!value) return std::nullopt;
    const auto* bytes = value->getIf<borv::Bytes>();
    if (!bytes) throw castError(field, "a byte array");
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
}

const std::vector<borv::Value>& RecordFields::listItems(RecordField field) const {
    static const std::vector<borv::Value> none;
    const borv::Value* value = present(field);
    if (!value) return none;
    const auto* list = value->getIf<borv::List>();
    if (!list) throw castError(field, "a list");
    return list->items;
}

QStringList RecordFields::texts(RecordField field) const {
    QStringList result;
    for (const borv::Value& item : listItems(field)) {
        const auto* text = item.getIf<std::string>();
        if (!text) throw castError(field, "a list of texts");
        result.push_back(fromUtf8(*text));
    }
    return result;
}

}  // namespace sk
