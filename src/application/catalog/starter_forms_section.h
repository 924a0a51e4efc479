#pragma once

#include "application/catalog/template_catalog_source_field_reading.h"
#include "domain/common/json.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sk {

// What the starter reader takes from a package's forms section (a JSON list of forms; items that
// are no maps are not forms).
struct StarterFormsSection {
    std::optional<Json> firstForm;  // the members of the first form that the starter reader uses
    // The first form's fields as read, before their rules; none when its "fields" is no list.
    std::optional<std::vector<catalog_json::SourceFieldReading>> firstFormFields;
    QStringList formTitles;  // the text form of each form's "title" that is not blank, as it stands
    std::int64_t formCount = 0;

    bool operator==(const StarterFormsSection&) const = default;
};

// The section from its list read whole.
StarterFormsSection starterFormsSectionFromList(Json list);
// The section read from its text member by member, without making the forms' fields as JSON;
// none when the text is no list or the scanner cannot be sure of it (read it whole then).
std::optional<StarterFormsSection> scanStarterFormsSection(std::string_view utf8);

}  // namespace sk
