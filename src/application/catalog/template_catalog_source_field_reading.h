#pragma once

#include "application/catalog/template_catalog_entry.h"
#include "domain/common/json.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk::catalog_json {

// A source field's members as they are met, one at a time, in a map or in a text read member by
// member; finish() applies the field's rules in their order, so both readings fail alike. A
// repeated key keeps its last value, as in a map; members the field has no use for are dropped.
class SourceFieldReading {
public:
    // Whether the member under the key is one of the field's texts, which can be taken as text.
    static bool readsText(std::string_view key);
    // The members of a map (none of a value that is no map).
    static SourceFieldReading of(const Json& map);
    // The readings of a list's maps (items that are no maps left out); none of a value that is no list.
    static std::optional<std::vector<SourceFieldReading>> ofList(const Json& list);

    // A text member's value given as the text of a JSON string.
    void takeText(std::string_view key, const std::string& utf8);
    void take(std::string_view key, const Json& value);
    // The same, the value moved out when it is kept.
    void take(std::string_view key, Json& value);
    // The field (throws TemplateCatalogReadFailure as readSourceField does); its values are moved out.
    TemplateCatalogSourceField finish() &&;

    bool operator==(const SourceFieldReading&) const = default;

private:
    // The place of the key's member among the members that are no texts; none for a text or a key of no use.
    static std::optional<std::size_t> otherPlace(std::string_view key);

    // The texts trimmed, none when absent or blank, by their place in the list of text keys.
    std::array<std::optional<QString>, 7> texts_;
    // The members that are no texts, as given (null when absent), by their place in their list.
    std::array<Json, 5> others_;
};

}  // namespace sk::catalog_json
