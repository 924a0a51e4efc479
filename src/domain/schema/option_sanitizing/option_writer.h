#pragma once

#include "domain/common/json.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <string>

namespace sk {

// Builds the sanitised options of a field from its stored ones, one key at a time. Each call
// applies one copy rule, reading the stored value through the lenient option readers, and the
// written map keeps the keys in the order of the calls. Stored options that are not a map read
// as an empty map. No rule fails: a value its reader cannot take is left out.
class OptionWriter {
public:
    explicit OptionWriter(const Json& stored);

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
    Json result_ = Json::object();
};

// The number of attachments a field takes: the value read as an integer when at least 1, at
// most 9; 1 otherwise.
int sanitizeAttachmentCount(const Json& value);

// The choice list of a stored value as a JSON list of texts.
Json choiceListJson(const Json& value);

}  // namespace sk
