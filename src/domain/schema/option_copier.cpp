/*
 * Builds a new options map by copying chosen keys from a source map, each through a method that
 * fixes the kind of value accepted. A value of the wrong kind leaves its key out, and keys nobody
 * asks for never reach the result. copyTextInputOptions shows the intended use: a run of calls on
 * one copier, where the result of one can decide whether the next is made.
 */
#include "domain/schema/option_copier.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"

namespace sk {
namespace {

// source() returns a reference, so a missing key needs a null that outlives the call.
const Json kNull;

}  // namespace

// A source that is not an object becomes an empty one, so every lookup simply finds nothing.
OptionCopier::OptionCopier(const Json& source, Texts texts)
    : source_(source.is_object() ? source : Json::object()), texts_(texts) {}

const Json& OptionCopier::source(const std::string& key) const {
    const auto found = source_.find(key);
    return found == source_.end() ? kNull : *found;
}

// Numbers and booleans are accepted as well and stored as text; null, lists and maps are skipped.
void OptionCopier::text(const std::string& key) {
    const Json& value = source(key);
    if (!value.is_string() && !value.is_number() && !value.is_boolean()) return;
    if (texts_ == Texts::asStored) {
        result_[key] = toJson(textForm(value));
    } else if (const auto trimmed = trimmedString(value)) {
        result_[key] = toJson(*trimmed);
    }
}

void OptionCopier::integer(const std::string& key) {
    const Json& value = source(key);
    if (!value.is_number() && !value.is_string()) return;
    if (const auto number = asInt(value)) result_[key] = *number;
}

void OptionCopier::boolean(const std::string& key) {
    if (const Json& value = source(key); value.is_boolean()) result_[key] = value;
}

void OptionCopier::raw(const std::string& key) {
    if (const Json& value = source(key); !value.is_null()) result_[key] = value;
}

// False is never written: an absent key stands for it. The return value lets the caller make other
// keys depend on this one.
bool OptionCopier::onlyTrue(const std::string& key) {
    const Json& value = source(key);
    const bool set = value.is_boolean() && value.get<bool>();
    if (set) result_[key] = true;
    return set;
}

void OptionCopier::set(const std::string& key, Json value) { result_[key] = std::move(value); }

void copyTextInputOptions(OptionCopier& copier) {
    for (const char* key : {"placeholder", "hintText", "textboxName"}) copier.text(key);
    copier.integer("minLength");
    copier.integer("maxLength");
    copier.boolean("reuse");
    copier.boolean("allowUseGroup");
    for (const char* key :
         {"textSuggestionSourceType", "textSuggestionSourceId", "textSuggestionSourceNameSnapshot"})
        copier.raw(key);
    // At most one of the two filters is kept; when both are true, "alphabetsOnly" wins.
    if (!copier.onlyTrue("alphabetsOnly")) copier.onlyTrue("numbersOnly");
    // The pattern is copied only while its filter is on, so switching the filter off also drops
    // the pattern.
    if (copier.onlyTrue("regexFilterEnabled")) copier.text("regexPattern");
}

}  // namespace sk
