#pragma once

#include "domain/common/json.h"

#include <string>

namespace sk {

// Builds a fresh options map from a stored one, key by key, so that only the keys a settings
// type knows reach the new map, in the order they are copied. The header and the footer
// settings rebuild their field options this way.
class OptionCopier {
public:
    // How copied texts are kept: trimmed and dropped when empty (header), or as stored, empty
    // texts included (footer).
    enum class Texts { trimmed, asStored };

    OptionCopier(const Json& source, Texts texts);

    // A string, number or boolean in its text form under the text rule; other kinds are dropped.
    void text(const std::string& key);
    // An integer unchanged, another number cut toward zero, a text read as a whole number.
    void integer(const std::string& key);
    // Kept only when the value is a boolean.
    void boolean(const std::string& key);
    // Kept unchanged when present and not null.
    void raw(const std::string& key);
    // Written as true when the value is the boolean true, else left out; returns whether set.
    bool onlyTrue(const std::string& key);
    void set(const std::string& key, Json value);

    const Json& source(const std::string& key) const;
    Json take() { return std::move(result_); }

private:
    Json source_;
    Texts texts_;
    Json result_ = Json::object();
};

// The keys of a text input slot, shared by the header and the footer: "placeholder",
// "hintText", "textboxName" (texts); "minLength", "maxLength" (integers); "reuse",
// "allowUseGroup" (booleans); the three suggestion source keys (raw); "alphabetsOnly", or
// only without it "numbersOnly" (only-true); "regexFilterEnabled" (only-true), followed when
// set by "regexPattern" (text).
void copyTextInputOptions(OptionCopier& copier);

}  // namespace sk
