/*
 * Gathers a source field's members into two sets of slots, one for trimmed texts and one for raw
 * JSON values, and builds the field from them at the end. Members can arrive from a whole map or
 * singly from a reader, in whatever order; a key finds its slot through a table indexed by key
 * length, built at compile time. Nothing is required while members are taken: finish() checks
 * them, and it empties the slots, so it is the last call on a reading.
 */
#include "application/catalog/template_catalog_source_field_reading.h"

#include "application/catalog/template_catalog_json_values.h"

#include <array>
#include <cstdint>
#include <utility>

namespace sk::catalog_json {
namespace {

// The values index texts_, so they must follow the order of kTextKeys: kId is 0 and
// kConditionalFieldId is 6.
enum TextKey { kId, kType, kRequiredness, kLabel, kDescription, kMoreInfo, kConditionalFieldId };
enum OtherKey { kOrder, kRequired, kOptions, kDefaultValue, kConditionalValue };

constexpr std::array<std::string_view, 7> kTextKeys{"id",          "type",     "requiredness",      "label",
                                                    "description", "moreInfo", "conditionalFieldId"};
// Kept apart from the text keys because lengths clash between the lists: "order" and "label" both
// have 5 characters, "required" and "moreInfo" both 8.
constexpr std::array<std::string_view, 5> kOtherKeys{"order", "required", "options", "defaultValue",
                                                     "conditionalValue"};

// The keys of a list by their lengths, which differ within each list, so that a member's name is
// compared with one key at most (a field's members are looked up some 500 times a package). A list
// with two keys of one length does not compile.
constexpr std::size_t kLongestKey = 24;
template <std::size_t count>
constexpr std::array<std::int8_t, kLongestKey + 1> placesByLength(
    const std::array<std::string_view, count>& keys) {
    std::array<std::int8_t, kLongestKey + 1> places{};
    places.fill(-1);
    for (std::size_t place = 0; place < count; ++place) {
        // A throw reached in constant evaluation stops the build, also for a key longer than
        // kLongestKey.
        if (keys[place].size() > kLongestKey || places[keys[place].size()] != -1) throw "keys of one length";
        places[keys[place].size()] = std::int8_t(place);
    }
    return places;
}
constexpr auto kTextPlaces = placesByLength(kTextKeys);
constexpr auto kOtherPlaces = placesByLength(kOtherKeys);

// For example, "label" has length 5, the text table gives place 3, and the key there matches.
// "order" also leads to place 3, but the comparison fails and nothing is returned.
template <std::size_t count>
std::optional<std::size_t> placeIn(const std::array<std::string_view, count>& keys,
                                   const std::array<std::int8_t, kLongestKey + 1>& places,
                                   std::string_view key) {
    // The table ends at index 24, so a longer key must be turned away before the lookup.
    if (key.size() > kLongestKey) return std::nullopt;
    const std::int8_t place = places[key.size()];
    if (place < 0 || keys[std::size_t(place)] != key) return std::nullopt;
    return std::size_t(place);
}

// A value that counts as present: JSON null counts as absent.
std::optional<Json> presentValue(Json&& value) {
    // Only null is dropped: false, 0 and an empty text stay as values.
    if (value.is_null()) return std::nullopt;
    return std::move(value);
}

}  // namespace

bool SourceFieldReading::readsText(std::string_view key) {
    return placeIn(kTextKeys, kTextPlaces, key).has_value();
}

std::optional<std::size_t> SourceFieldReading::otherPlace(std::string_view key) {
    return placeIn(kOtherKeys, kOtherPlaces, key);
}

SourceFieldReading SourceFieldReading::of(const Json& map) {
    SourceFieldReading reading;
    if (map.is_object())
        for (const auto& [key, value] : map.get_ref<const Json::object_t&>()) reading.take(key, value);
    return reading;
}

// An empty list gives an empty vector, which callers can tell from the nullopt of a value that is
// no list.
std::optional<std::vector<SourceFieldReading>> SourceFieldReading::ofList(const Json& list) {
    if (!list.is_array()) return std::nullopt;
    std::vector<SourceFieldReading> readings;
    readings.reserve(list.size());
    for (const Json& item : list)
        if (item.is_object()) readings.push_back(of(item));
    return readings;
}

void SourceFieldReading::takeText(std::string_view key, const std::string& utf8) {
    if (const std::optional<std::size_t> place = placeIn(kTextKeys, kTextPlaces, key))
        texts_[*place] = optionalTrimmed(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

void SourceFieldReading::take(std::string_view key, const Json& value) {
    if (const std::optional<std::size_t> place = placeIn(kTextKeys, kTextPlaces, key))
        texts_[*place] = optionalText(value);
    else if (const std::optional<std::size_t> other = otherPlace(key))
        others_[*other] = value;
}

// Texts are converted, not kept, so they go to the const overload; without std::as_const this call
// would choose itself again and never end.
void SourceFieldReading::take(std::string_view key, Json& value) {
    if (const std::optional<std::size_t> other = otherPlace(key))
        others_[*other] = std::move(value);
    else
        take(key, std::as_const(value));
}

// The order of the reads decides which failure is reported: a field with a bad id and a bad type
// fails on the id.
TemplateCatalogSourceField SourceFieldReading::finish() && {
    TemplateCatalogSourceField field;
    field.id = requiredTrimmed(texts_[kId].value_or(QString()), "id");
    field.type = requiredTrimmed(texts_[kType].value_or(QString()), "type");
    field.order = numberValue(others_[kOrder], "order").value_or(0);
    field.required = flagValue(others_[kRequired], "required").value_or(false);
    field.requiredness = std::move(texts_[kRequiredness]);
    // Options of another shape, such as a list, are dropped without a failure.
    if (others_[kOptions].is_object()) field.options = std::move(others_[kOptions]);
    field.label = std::move(texts_[kLabel]);
    field.description = std::move(texts_[kDescription]);
    field.moreInfo = std::move(texts_[kMoreInfo]);
    field.defaultValue = presentValue(std::move(others_[kDefaultValue]));
    field.conditionalFieldId = std::move(texts_[kConditionalFieldId]);
    field.conditionalValue = presentValue(std::move(others_[kConditionalValue]));
    return field;
}

}  // namespace sk::catalog_json
