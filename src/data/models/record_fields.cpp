#include "data/models/record_fields.h"

#include "borvstore/adapters/date_time.h"

#include <cmath>
#include <string>

namespace sk {

namespace {

borv::Value textValue(const QString& text) { return borv::Value(text.toStdString()); }

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

RecordWriter::RecordWriter(borv::BinaryWriter& writer, int fieldCount)
    : writer_(writer), fieldCount_(fieldCount) {
    writer_.writeByte(fieldCount);
}

RecordWriter& RecordWriter::value(const borv::Value& value) {
    if (written_++ >= fieldCount_) throw std::logic_error("More fields written than the record declares.");
    writer_.writeByte(next_++);
    writer_.write(value);
    return *this;
}

RecordWriter& RecordWriter::at(int index) {
    next_ = index;
    return *this;
}

RecordWriter& RecordWriter::text(const QString& text) { return value(textValue(text)); }

RecordWriter& RecordWriter::text(const std::optional<QString>& text) {
    return value(text ? textValue(*text) : borv::Value());
}

RecordWriter& RecordWriter::integer(std::int64_t number) { return value(borv::Value(number)); }

RecordWriter& RecordWriter::integer(const std::optional<std::int64_t>& number) {
    return value(number ? borv::Value(*number) : borv::Value());
}

RecordWriter& RecordWriter::real(const std::optional<double>& number) {
    return value(number ? borv::Value(*number) : borv::Value());
}

RecordWriter& RecordWriter::boolean(bool flag) { return value(borv::Value(flag)); }

RecordWriter& RecordWriter::boolean(const std::optional<bool>& flag) {
    return value(flag ? borv::Value(*flag) : borv::Value());
}

RecordWriter& RecordWriter::dateTime(const Timestamp& time) {
    return value(borv::Value(std::make_shared<borv::DateTime>(time.microsecondsSinceEpoch(), time.isUtc())));
}

RecordWriter& RecordWriter::dateTime(const std::optional<Timestamp>& time) {
    return time ? dateTime(*time) : value(borv::Value());
}

RecordWriter& RecordWriter::bytes(const std::optional<QByteArray>& bytes) {
    if (!bytes) return value(borv::Value());
    return value(borv::Value(borv::Bytes(bytes->begin(), bytes->end())));
}

RecordWriter& RecordWriter::texts(const QStringList& texts) {
    borv::List list{borv::ElementType::String, {}};
    for (const QString& text : texts) list.items.push_back(textValue(text));
    return value(borv::Value(std::move(list)));
}

RecordWriter& RecordWriter::object(const std::shared_ptr<borv::Object>& object) {
    return value(object ? borv::Value(object) : borv::Value());
}

RecordWriter& RecordWriter::objects(const std::vector<std::shared_ptr<borv::Object>>& objects) {
    borv::List list{borv::ElementType::Any, {}};
    for (const auto& object : objects) list.items.push_back(borv::Value(object));
    return value(borv::Value(std::move(list)));
}

RecordFields RecordFields::read(borv::BinaryReader& reader) {
    RecordFields fields;
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
        const int index = reader.readByte();
        fields.values_[index] = reader.read();
    }
    return fields;
}

const borv::Value* RecordFields::present(int index) const {
    const auto found = values_.find(index);
    if (found == values_.end() || found->second.isNull()) return nullptr;
    return &found->second;
}

std::string RecordFields::castMessage(int index, const char* expected) {
    return "Field " + std::to_string(index) + " of the stored record is not " + expected + ".";
}

bool RecordFields::holdsText(int index) const {
    const borv::Value* value = present(index);
    return value && value->getIf<std::string>();
}

bool RecordFields::holdsDateTime(int index) const {
    const borv::Value* value = present(index);
    return value && value->object<borv::DateTime>();
}

std::optional<QString> RecordFields::optionalText(int index) const {
    const borv::Value* value = present(index);
    if (!value) return std::nullopt;
    const auto* text = value->getIf<std::string>();
    if (!text) throw RecordCastError(castMessage(index, "a text"));
    return fromUtf8(*text);
}

QString RecordFields::text(int index) const {
    auto text = optionalText(index);
    if (!text) throw RecordCastError(castMessage(index, "a text"));
    return *text;
}

std::optional<std::int64_t> RecordFields::optionalInteger(int index) const {
    const auto real = optionalReal(index);
    if (!real) return std::nullopt;
    if (const auto* integer = present(index)->getIf<std::int64_t>()) return *integer;
    if (!std::isfinite(*real)) throw RecordCastError(castMessage(index, "a finite number"));
    return static_cast<std::int64_t>(std::trunc(*real));
}

std::int64_t RecordFields::integer(int index) const {
    const auto number = optionalInteger(index);
    if (!number) throw RecordCastError(castMessage(index, "a number"));
    return *number;
}

std::int64_t RecordFields::integer(int index, std::int64_t fallback) const {
    return optionalInteger(index).value_or(fallback);
}

std::optional<double> RecordFields::optionalReal(int index) const {
    const borv::Value* value = present(index);
    if (!value) return std::nullopt;
    if (const auto* real = value->getIf<double>()) return *real;
    if (const auto* integer = value->getIf<std::int64_t>()) return static_cast<double>(*integer);
    throw RecordCastError(castMessage(index, "a number"));
}

std::optional<bool> RecordFields::optionalBoolean(int index) const {
    const borv::Value* value = present(index);
    if (!value) return std::nullopt;
    const auto* flag = value->getIf<bool>();
    if (!flag) throw RecordCastError(castMessage(index, "a boolean"));
    return *flag;
}

bool RecordFields::boolean(int index, bool fallback) const {
    return optionalBoolean(index).value_or(fallback);
}

std::optional<Timestamp> RecordFields::optionalDateTime(int index) const {
    const borv::Value* value = present(index);
    if (!value) return std::nullopt;
    const auto time = value->object<borv::DateTime>();
    if (!time) throw RecordCastError(castMessage(index, "a date-time"));
    return Timestamp::fromMicrosecondsSinceEpoch(time->microsecondsSinceEpoch(), time->isUtc());
}

Timestamp RecordFields::dateTime(int index) const {
    const auto time = optionalDateTime(index);
    if (!time) throw RecordCastError(castMessage(index, "a date-time"));
    return *time;
}

std::optional<QByteArray> RecordFields::optionalBytes(int index) const {
    const borv::Value* value = present(index);
    if (!value) return std::nullopt;
    const auto* bytes = value->getIf<borv::Bytes>();
    if (!bytes) throw RecordCastError(castMessage(index, "a byte array"));
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
}

const std::vector<borv::Value>& RecordFields::listItems(int index) const {
    static const std::vector<borv::Value> none;
    const borv::Value* value = present(index);
    if (!value) return none;
    const auto* list = value->getIf<borv::List>();
    if (!list) throw RecordCastError(castMessage(index, "a list"));
    return list->items;
}

QStringList RecordFields::texts(int index) const {
    QStringList result;
    for (const borv::Value& item : listItems(index)) {
        const auto* text = item.getIf<std::string>();
        if (!text) throw RecordCastError(castMessage(index, "a list of texts"));
        result.push_back(fromUtf8(*text));
    }
    return result;
}

}  // namespace sk
