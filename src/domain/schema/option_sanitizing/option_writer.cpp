/*
 * Copies stored field options into a new map, with one method for each way of reading a value. The
 * constructor keeps its own copy of the stored map, the copy methods look values up through
 * stored() and put what they accept into result_, and take() moves result_ out at the end. Source
 * and result stay separate, so a rule reads the original value even after its key has been
 * written.
 */
#include "domain/schema/option_sanitizing/option_writer.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/schema/date_field_language.h"

#include <algorithm>

namespace sk {
namespace {

// Lives as long as the program, so the lookups can return a reference to it when a key is missing.
const Json kNull;
constexpr std::int64_t kMaxAttachmentCount = 9;

}  // namespace

// With a list, text or null replaced by an empty map, the later lookups can rely on an object.
OptionWriter::OptionWriter(const Json& stored) : stored_(stored.is_object() ? stored : Json::object()) {}

// The reference points into this writer or to the shared null, so it must not outlive the writer.
const Json& OptionWriter::stored(const std::string& key) const {
    const auto found = stored_.find(key);
    return found == stored_.end() ? kNull : *found;
}

bool OptionWriter::isStored(const std::string& key) const { return stored_.contains(key); }

bool OptionWriter::storedIsTrue(const std::string& key) const {
    const Json& value = stored(key);
    return value.is_boolean() && value.get<bool>();
}

// The reference points into the result; do not hold it across further writes or take().
const Json& OptionWriter::written(const std::string& key) const {
    const auto found = result_.find(key);
    return found == result_.end() ? kNull : *found;
}

void OptionWriter::text(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (const auto value = trimmedString(stored(key))) result_[key] = toJson(*value);
    }
}

void OptionWriter::integer(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (const auto value = asInt(stored(key))) result_[key] = *value;
    }
}

void OptionWriter::number(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (auto value = asNum(stored(key))) result_[key] = std::move(*value);
    }
}

void OptionWriter::boolean(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (const auto value = asBool(stored(key))) result_[key] = *value;
    }
}

// Goes through the lenient reader, so the text "true" sets the flag too, whereas isTrue accepts
// only the boolean.
bool OptionWriter::trueOnly(const char* key) {
    const bool set = asBool(stored(key)).value_or(false);
    if (set) result_[key] = true;
    return set;
}

void OptionWriter::isTrue(const char* key) { result_[key] = storedIsTrue(key); }

// A missing key, a null and the text "false" all give true.
void OptionWriter::notFalse(const char* key) {
    const Json& value = stored(key);
    result_[key] = !(value.is_boolean() && !value.get<bool>());
}

void OptionWriter::choices(const char* key) { result_[key] = choiceListJson(stored(key)); }

int OptionWriter::attachmentCount(const char* key) {
    const int count = sanitizeAttachmentCount(stored(key));
    result_[key] = count;
    return count;
}

// Tells a missing key from a stored null, which stored() alone cannot: the first writes nothing,
// the second an empty text.
void OptionWriter::separator(const char* key) {
    if (!isStored(key)) return;
    const Json& value = stored(key);
    result_[key] = value.is_null() ? Json(std::string()) : toJson(textForm(value));
}

void OptionWriter::dateLanguage(const char* key) {
    const std::optional<QString> language = normalizeDateFieldLanguageOption(stored(key));
    if (language == QLatin1String("en") || language == QLatin1String("ms")) result_[key] = toJson(*language);
}

void OptionWriter::set(const std::string& key, Json value) { result_[key] = std::move(value); }

int sanitizeAttachmentCount(const Json& value) {
    const std::optional<std::int64_t> count = asInt(value);
    if (!count || *count < 1) return 1;
    // The upper limit is applied in 64 bits before the cast, so a huge stored number becomes 9 and
    // cannot overflow the int.
    return static_cast<int>(std::min(*count, kMaxAttachmentCount));
}

Json choiceListJson(const Json& value) {
    Json list = Json::array();
    for (const QString& choice : normalizedChoices(value)) list.push_back(toJson(choice));
    return list;
}

}  // namespace sk
