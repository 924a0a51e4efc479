#pragma once

#include "domain/common/json.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <string>

namespace sk {

// Builds a fresh options map from stored options, one key at a time, so that only the keys the
// caller knows reach the new map, in the order of the calls. Each call applies one copy rule;
// the lenient ones read through the option readers, the exact ones keep a value only of the
// kind they name. Stored options that are not a map read as an empty map. No rule fails: a
// value its rule cannot take is left out. The field sanitisers and the header and footer
// settings build their options this way.
class OptionsBuilder {
public:
    // How copiedText keeps a text: trimmed and left out when empty, or as stored, empty included.
    enum class CopiedTexts { trimmed, asStored };

    explicit OptionsBuilder(const Json& stored, CopiedTexts copiedTexts = CopiedTexts::trimmed);

    // The stored value under the key; null when absent.
    const Json& stored(const std::string& key) const;
    bool isStored(const std::string& key) const;
    // Whether the stored value is exactly the boolean true (the text "true" is not).
    bool storedIsTrue(const std::string& key) const;
    // The value already written under the key; null when none.
    const Json& written(const std::string& key) const;

    // The trimmed text form; left out when blank or absent.
    void text(std::initializer_list<const char*> keys);
    // An integer, a real cut toward zero, or a whole-number text; left out otherwise.
    void integer(std::initializer_list<const char*> keys);
    // An integer or real as it is, or a number text; never a non-finite number.
    void number(std::initializer_list<const char*> keys);
    // A boolean, or the text "true" or "false" in any case; left out otherwise.
    void boolean(std::initializer_list<const char*> keys);
    // Written as true only when the value reads as true; returns whether it was written.
    bool trueOnly(const char* key);

    // A string, number or boolean in its text form under the builder's text rule; other kinds
    // are left out.
    void copiedText(const std::string& key);
    // Kept only when the value is a boolean.
    void exactBoolean(const std::string& key);
    // Written as true only when the value is the boolean true; returns whether it was written.
    bool exactTrueOnly(const std::string& key);
    // Kept unchanged when present and not null.
    void raw(const std::string& key);
    // Always written: true only for the boolean true.
    void isTrue(const char* key);
    // Always written: false only for the boolean false.
    void notFalse(const char* key);
    // Always written: the stored list read as choices; an empty list when it is not a list.
    void choices(const char* key);
    // Always written: the count of an attachment field, 1..9. Returns the count written.
    int attachmentCount(const char* key);
    // Written only when the key is stored: the value's text form untrimmed, since a separator
    // of one space is meant; an empty text for a null value.
    void separator(const char* key);
    // Written only when the stored value names a fixed date language ("en" or "ms"); following
    // the program's language is the default and is not stored.
    void dateLanguage(const char* key);

    void set(const std::string& key, Json value);
    Json take() { return std::move(result_); }

private:
    Json stored_;
    CopiedTexts copiedTexts_;
    Json result_ = Json::object();
};

// The number of attachments a field takes: the value read as an integer when at least 1, at
// most 9; 1 otherwise.
int sanitizeAttachmentCount(const Json& value);

// The choice list of a stored value as a JSON list of texts.
Json choiceListJson(const Json& value);

}  // namespace sk
