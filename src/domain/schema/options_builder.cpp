/*
 * Turns stored options into a new map that holds only the keys the caller asks for. Lookups go to
 * a private copy of the stored map, each rule writes its outcome to a separate result, and take()
 * moves that result out, so it belongs last. Two groups of rules stand side by side: lenient ones
 * that also accept a value given as text, and exact ones that check the JSON kind first.
 */
#include "domain/schema/options_builder.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/schema/date_field_language.h"

#include <algorithm>

namespace sk {
namespace {

// Returned by reference for missing keys, so it has to outlive each call.
const Json kNull;
constexpr std::int64_t kMaxAttachmentCount = 9;

}  // namespace

// Anything but a map is replaced by an empty one, so the lookups need no kind check. The text rule
// chosen here affects copiedText alone.
OptionsBuilder::OptionsBuilder(const Json& stored, CopiedTexts copiedTexts)
    : stored_(stored.is_object() ? stored : Json::object()), copiedTexts_(copiedTexts) {}

// A missing key and a stored null look the same here; isStored tells them apart.
const Json& OptionsBuilder::stored(const std::string& key) const {
    const auto found = stored_.find(key);
    return found == stored_.end() ? kNull : *found;
}

bool OptionsBuilder::isStored(const std::string& key) const { return stored_.contains(key); }

bool OptionsBuilder::storedIsTrue(const std::string& key) const {
    const Json& value = stored(key);
    return value.is_boolean() && value.get<bool>();
}

// Lets a later step depend on an earlier one. It sees a key only after the call that writes it.
const Json& OptionsBuilder::written(const std::string& key) const {
    const auto found = result_.find(key);
    return found == result_.end() ? kNull : *found;
}

// Keys that yield no text are skipped, not written as null, so absence is the one sign of "not
// set".
void OptionsBuilder::text(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (const auto value = trimmedString(stored(key))) result_[key] = toJson(*value);
    }
}

void OptionsBuilder::integer(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (const auto value = asInt(stored(key))) result_[key] = *value;
    }
}

void OptionsBuilder::number(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (auto value = asNum(stored(key))) result_[key] = std::move(*value);
    }
}

void OptionsBuilder::boolean(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (const auto value = asBool(stored(key))) result_[key] = *value;
    }
}

// An unreadable value counts as false, and false is never written, so the key is either true or
// absent.
bool OptionsBuilder::trueOnly(const char* key) {
    const bool set = asBool(stored(key)).value_or(false);
    if (set) result_[key] = true;
    return set;
}

// The kind check comes first, so lists, maps and null are dropped under both text rules. For a
// stored " a " the trimmed rule writes "a" and the other keeps the spaces; a blank text is dropped
// by the first and kept by the second.
void OptionsBuilder::copiedText(const std::string& key) {
    const Json& value = stored(key);
    if (!value.is_string() && !value.is_number() && !value.is_boolean()) return;
    if (copiedTexts_ == CopiedTexts::asStored) {
        result_[key] = toJson(textForm(value));
    } else if (const auto trimmed = trimmedString(value)) {
        result_[key] = toJson(*trimmed);
    }
}

void OptionsBuilder::exactBoolean(const std::string& key) {
    if (const Json& value = stored(key); value.is_boolean()) result_[key] = value;
}

// Stricter than trueOnly: the text "true" does not set it.
bool OptionsBuilder::exactTrueOnly(const std::string& key) {
    const bool set = storedIsTrue(key);
    if (set) result_[key] = true;
    return set;
}

void OptionsBuilder::raw(const std::string& key) {
    if (const Json& value = stored(key); !value.is_null()) result_[key] = value;
}

void OptionsBuilder::isTrue(const char* key) { result_[key] = storedIsTrue(key); }

// Only a stored boolean false gives false, so an option that is on by default stays on when
// missing or unreadable.
void OptionsBuilder::notFalse(const char* key) {
    const Json& value = stored(key);
    result_[key] = !(value.is_boolean() && !value.get<bool>());
}

void OptionsBuilder::choices(const char* key) { result_[key] = choiceListJson(stored(key)); }

int OptionsBuilder::attachmentCount(const char* key) {
    const int count = sanitizeAttachmentCount(stored(key));
    result_[key] = count;
    return count;
}

// A key that was never stored stays absent, while a stored null becomes an empty text.
void OptionsBuilder::separator(const char* key) {
    if (!isStored(key)) return;
    const Json& value = stored(key);
    result_[key] = value.is_null() ? Json(std::string()) : toJson(textForm(value));
}

// An unrecognised language yields no match and writes nothing, the same result as following the
// program.
void OptionsBuilder::dateLanguage(const char* key) {
    const std::optional<QString> language = normalizeDateFieldLanguageOption(stored(key));
    if (language == QLatin1String("en") || language == QLatin1String("ms")) result_[key] = toJson(*language);
}

void OptionsBuilder::set(const std::string& key, Json value) { result_[key] = std::move(value); }

// Unreadable values, 0 and negative numbers give 1; 5 stays 5; 12 gives 9. The limit is applied
// before the cast, so the narrowing loses nothing.
int sanitizeAttachmentCount(const Json& value) {
    const std::optional<std::int64_t> count = asInt(value);
    if (!count || *count < 1) return 1;
    return static_cast<int>(std::min(*count, kMaxAttachmentCount));
}

Json choiceListJson(const Json& value) {
    Json list = Json::array();
    for (const QString& choice : normalizedChoices(value)) list.push_back(toJson(choice));
    return list;
}

}  // namespace sk
