/*
 * Encodes records as a field count followed by pairs of index byte and value, and decodes them
 * again with type checks. The writer emits the count first, then each field as it is given, and
 * its closing check proves that the promised fields were all written. The reader fills a table
 * indexed by field number, in which a slot holds a plain value, a shared value, a ready QString or
 * raw UTF-8 bytes. The typed getters hide those forms, treat null and absent alike, and throw when
 * the type is wrong. Two per-thread stores let repeated values share memory.
 */
#include "data/models/record_fields.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/type_ids.h"
#include "borvstore/util/utf8.h"
#include "data/models/shared_stored_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace sk {

namespace {

borv::Value textValue(const QString& text) { return borv::Value(text.toStdString()); }

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The next value's bytes when it is a stored text (a type byte, a u32 byte count, the bytes, as
// docs/box-format.md lays it out), with the store's error for bytes that are not UTF-8; none, and
// nothing read, for any other value.
std::optional<std::span<const std::uint8_t>> readTextBytes(borv::BinaryReader& reader) {
    // One type byte plus the four bytes of the count.
    constexpr std::size_t kHead = 5;
    // The callback returns how many bytes to take, and 0 takes none. A text of 3 bytes needs 8
    // bytes left and takes all 8. The head's size is checked before the subtraction, which would
    // otherwise wrap around; a text cut short also returns 0 and is left to the general read.
    const auto stored = reader.readMeasured([](std::span<const std::uint8_t> left) -> std::size_t {
        if (left.size() < kHead || left[0] != borv::type_id::kString) return 0;
        std::uint32_t count = 0;
        std::memcpy(&count, left.data() + 1, 4);
        return left.size() - kHead >= count ? kHead + count : 0;
    });
    // An empty text still measures 5 bytes, so it passes this test and comes back as an empty
    // span, distinct from "not a text".
    if (stored.empty()) return std::nullopt;
    const auto text = stored.subspan(kHead);
    // The strict decoding runs only for bytes already known to be invalid, and only for the error
    // it raises; its result is dropped.
    if (borv::utf8::firstInvalid(text) != text.size()) (void)borv::utf8::decodeStrict(text);
    return text;
}

// The text's bytes where the store keeps them in memory, else a copy.
StoredUtf8 storedUtf8(const borv::BinaryReader& reader, std::span<const std::uint8_t> text) {
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    // The holder goes along with the view, because the bytes are not copied and have to outlive
    // this read.
    if (std::shared_ptr<const void> holder = reader.bytesHolder()) return StoredUtf8::heldBy(std::move(holder), bytes);
    return StoredUtf8(bytes.toByteArray());
}

// The short texts read lately on this thread, by their stored bytes. The records of one class and
// form read in turn repeat their references and their empty JSON maps, which then share one text
// instead of one each (a QString is implicitly shared: handing one out costs a reference). A new
// text takes the place of the one used longest ago, so the texts that every record repeats stay
// while each record's own id passes through.
class RecentlyReadTexts {
public:
    QString text(std::span<const std::uint8_t> utf8) {
        const std::string_view bytes(reinterpret_cast<const char*>(utf8.data()), utf8.size());
        // Empty texts must not reach the search: an unused slot has empty bytes too and would
        // count as a match. Long texts bypass the slots, which caps the keys at 8 times 64 bytes.
        if (bytes.empty() || bytes.size() > kLongest) return fromUtf8(bytes);
        // One pass looks for a match and, in case there is none, for the slot with the smallest
        // use number. Unused slots have 0 and so are filled first. Once all eight are taken, a
        // text survives seven other new texts between two uses; the eighth takes its slot.
        Kept* oldest = &kept_.front();
        for (Kept& kept : kept_) {
            if (kept.bytes == bytes) {
                kept.used = ++uses_;
                return kept.text;
            }
            if (kept.used < oldest->used) oldest = &kept;
        }
        oldest->bytes.assign(bytes);
        oldest->text = fromUtf8(bytes);
        oldest->used = ++uses_;
        return oldest->text;
    }

    // One instance per thread, so the slots and the use counter need no lock.
    static RecentlyReadTexts& ofThisThread() {
        thread_local RecentlyReadTexts texts;
        return texts;
    }

private:
    static constexpr std::size_t kLongest = 64;

    static QString fromUtf8(std::string_view bytes) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    struct Kept {
        std::string bytes;
        QString text;
        std::uint64_t used = 0;  // when it was given last, in uses_
    };
    std::array<Kept, 8> kept_;
    std::uint64_t uses_ = 0;
};

}  // namespace

// The count goes out before any field, since the reader sizes its table from it. It is a promise
// that finish() checks later, with one flag per declared field.
RecordWriter::RecordWriter(borv::BinaryWriter& writer, RecordField fieldCount)
    : writer_(writer), written_(static_cast<std::size_t>(fieldCount.index()), false) {
    writer_.writeByte(fieldCount.index());
}

// Both checks come before the first byte of the field, so a refused field adds nothing to the
// output. Fields may come in any order for read(), as each carries its index, but readLeading()
// accepts only records whose first fields were written as 0, 1, 2 and so on.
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

// Writes nothing and only checks the flags. A chain that ends without this call would let a
// missing field go unnoticed, although the count already written includes it.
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

// Nullopt becomes a stored null, while an empty text stays a text, so the two remain distinct when
// read back.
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

// The UTC flag is stored beside the microseconds, so that optionalDateTime() can restore the same
// kind of time.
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

// Fields named in shared go through the thread's shared values, and this wins if a field is also
// named in utf8. A text field named in utf8 keeps its stored bytes and must be fetched with
// optionalUtf8Text(), as the other getters take it for absent.
RecordFields RecordFields::read(borv::BinaryReader& reader, std::initializer_list<RecordField> shared,
                                std::initializer_list<RecordField> utf8) {
    const auto holds = [](std::initializer_list<RecordField> fields, int index) {
        return std::any_of(fields.begin(), fields.end(), [index](RecordField field) { return field.index() == index; });
    };
    RecordFields fields;
    const int count = reader.readByte();
    fields.fields_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int index = reader.readByte();
        const auto at = static_cast<std::size_t>(index);
        // The count is only a first guess at the size: a record declaring 2 fields with indexes 0
        // and 5 grows the table to 6 slots. The slot's reference is taken after this, because
        // growing may move the table. An index that occurs twice keeps its later value.
        if (at >= fields.fields_.size()) fields.fields_.resize(at + 1);
        Stored& field = fields.fields_[at];
        if (holds(shared, index)) {
            field = SharedStoredValues::ofThisThread().read(reader);
        } else if (const auto text = readTextBytes(reader)) {
            // Texts go straight from the stored bytes into what the record keeps.
            if (holds(utf8, index))
                field = storedUtf8(reader, *text);
            else
                field = RecentlyReadTexts::ofThisThread().text(*text);
        } else {
            field = reader.read();
        }
    }
    return fields;
}

// Reads only fields 0 to last and leaves the rest of the record unread. With last at 2, the count
// must be at least 3 and the index bytes must run 0, 1, 2; otherwise the result is nullopt, with
// the reader already moved past the bytes it looked at.
std::optional<RecordFields> RecordFields::readLeading(borv::BinaryReader& reader, RecordField last) {
    RecordFields fields;
    const int count = reader.readByte();
    const auto wanted = static_cast<std::size_t>(last.index()) + 1;
    if (static_cast<std::size_t>(count) < wanted) return std::nullopt;
    fields.fields_.resize(wanted);
    for (std::size_t index = 0; index < wanted; ++index) {
        if (reader.readByte() != index) return std::nullopt;
        fields.fields_[index] = reader.read();
    }
    return fields;
}

// A field beyond the table gives a null pointer, which is how records with fewer fields than the
// current layout stay readable.
const RecordFields::Stored* RecordFields::storedAt(RecordField field) const {
    const auto index = static_cast<std::size_t>(field.index());
    return index < fields_.size() ? &fields_[index] : nullptr;
}

// Gives null for an absent or null field and for one kept as UTF-8 bytes. For a ready QString it
// returns a placeholder text that carries only the type, so that asking for a number or a date
// there fails as a wrong type. Getters that want the content have to look at the slot first.
const borv::Value* RecordFields::present(RecordField field) const {
    static const borv::Value aText{std::string()};
    const Stored* stored = storedAt(field);
    if (!stored) return nullptr;
    if (const auto* value = std::get_if<borv::Value>(stored)) return value->isNull() ? nullptr : value;
    if (const auto* shared = std::get_if<std::shared_ptr<const borv::Value>>(stored))
        return (*shared)->isNull() ? nullptr : shared->get();
    return std::holds_alternative<QString>(*stored) ? &aText : nullptr;
}

// Builds the error without throwing it; the callers throw.
StoredRecordError RecordFields::castError(RecordField field, const char* expected) {
    return StoredRecordError(
        QStringLiteral("field %1").arg(field.index()),
        "Field " + std::to_string(field.index()) + " of the stored record is not " + expected + ".");
}

bool RecordFields::holdsText(RecordField field) const {
    const Stored* stored = storedAt(field);
    // Needs its own test, because present() reports UTF-8 bytes as absent.
    if (stored && std::holds_alternative<StoredUtf8>(*stored)) return true;
    const borv::Value* value = present(field);
    return value && value->getIf<std::string>();
}

bool RecordFields::holdsDateTime(RecordField field) const {
    const borv::Value* value = present(field);
    return value && value->object<borv::DateTime>();
}

std::optional<QString> RecordFields::optionalText(RecordField field) const {
    // Has to come before present(), whose placeholder would otherwise be returned instead of the
    // real text.
    if (const Stored* stored = storedAt(field))
        if (const auto* text = std::get_if<QString>(stored)) return *text;
    const borv::Value* value = present(field);
    if (!value) return std::nullopt;
    const auto* text = value->getIf<std::string>();
    if (!text) throw castError(field, "a text");
    return fromUtf8(*text);
}

// Accepts a text in whichever form the slot has it: stored bytes are handed on as they are, a
// QString is encoded again, and a plain value is copied.
std::optional<StoredUtf8> RecordFields::optionalUtf8Text(RecordField field) const {
    if (const Stored* stored = storedAt(field)) {
        if (const auto* utf8 = std::get_if<StoredUtf8>(stored)) return *utf8;
        if (const auto* text = std::get_if<QString>(stored)) return text->toUtf8();
    }
    const borv::Value* value = present(field);
    if (!value) return std::nullopt;
    const auto* text = value->getIf<std::string>();
    if (!text) throw castError(field, "a text");
    return QByteArray(text->data(), static_cast<qsizetype>(text->size()));
}

// Null, absent and wrongly typed fields all end in the same error here.
QString RecordFields::text(RecordField field) const {
    auto text = optionalText(field);
    if (!text) throw castError(field, "a text");
    return *text;
}

std::optional<std::int64_t> RecordFields::optionalInteger(RecordField field) const {
    const auto real = optionalReal(field);
    if (!real) return std::nullopt;
    // optionalReal() has already proved that the field is a number. A stored integer is then taken
    // from the value itself, because a double cannot hold every integer above 2^53. A stored real
    // loses its fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* integer = present(field)->getIf<std::int64_t>()) return *integer;
    if (!std::isfinite(*real)) throw castError(field, "a finite number");
    return static_cast<std::int64_t>(std::trunc(*real));
}

std::int64_t RecordFields::integer(RecordField field) const {
    const auto number = optionalInteger(field);
    if (!number) throw castError(field, "a number");
    return *number;
}

// The fallback covers null and absent only; a value of another type throws.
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

// The reference points into this table, or to a static empty list when the field is null or
// absent, so it must not be used after the table is gone.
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
        // One item of another type fails the whole list rather than being skipped.
        if (!text) throw castError(field, "a list of texts");
        result.push_back(fromUtf8(*text));
    }
    return result;
}

}  // namespace sk
